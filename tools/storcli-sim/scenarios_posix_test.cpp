// The scenario folders under testdata/scenarios, as the simulator serves them. The data is
// the same on every platform, so this runs on POSIX hosts only: hundreds of runs under wine
// add minutes and test nothing new.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>

#include "json/parse.h"
#include "platform/process.h"
#include "tools/storcli-sim/temp_scenario.h"

namespace vornalt::sim {
namespace {

namespace fs = std::filesystem;

// Reports that are broken on purpose.
const std::set<std::string> kBroken = {"malformed/cALL.json", "empty-output/cALL.json",
                                       "nul-in-output/cALL.json", "invalid-utf8/cALL.json"};

// The target a response file answers (the files here use no escaped characters).
std::vector<std::string> argsFor(std::string stem) {
  std::vector<std::string> args = {"show", "all", "nolog", "J"};
  if (stem == "show") return args;
  for (char& ch : stem) {
    if (ch == '_') ch = '/';
  }
  args.insert(args.begin(), "/" + stem);
  return args;
}

TEST(Scenarios, EveryReportIsServedAsOneJsonDocument) {
  int served = 0;
  for (const auto& folder : fs::directory_iterator(fs::path(VORNALT_TESTDATA) / "scenarios")) {
    if (!folder.is_directory()) continue;
    setEnv("STORCLI_SIM_SCENARIO", folder.path().string());
    for (const auto& file : fs::directory_iterator(folder.path())) {
      const fs::path& p = file.path();
      if (p.extension() != ".json") continue;
      const std::string name = folder.path().filename().string() + "/" + p.filename().string();
      SCOPED_TRACE(name);
      platform::ProcessOutput po;
      auto ran = platform::runProcess(STORCLI_SIM, argsFor(p.stem().string()), po);
      ASSERT_TRUE(ran.ok()) << ran.error().text();
      ++served;
      // Status 2 and a message on standard error: the scenario itself is broken.
      EXPECT_NE(po.exitStatus, 2);
      EXPECT_EQ(po.err, "");
      EXPECT_EQ(json::check(po.out).ok(), kBroken.count(name) == 0);
    }
  }
  EXPECT_GT(served, 0);
}

// A root-only scenario answers root alone; any other account gets StorCLI's failure for every
// command, as a StorCLI that reaches no controller does.
TEST(Simulator, RootOnlyScenarioRefusesOtherAccounts) {
  if (::geteuid() != 0 || !fs::exists("/usr/bin/setpriv")) {
    GTEST_SKIP() << "needs root and setpriv to run as another account";
  }
  TempScenario sc;
  fs::permissions(sc.dir(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  sc.put("root-only", "");
  sc.put("cALL.json", "{}\n");
  sc.use();
  const std::vector<std::string> cALL = {"/cALL", "show", "all", "nolog", "J"};
  platform::ProcessOutput asRoot, asNobody;
  ASSERT_TRUE(platform::runProcess(STORCLI_SIM, cALL, asRoot).ok());
  std::vector<std::string> dropped = {"--reuid=65534", "--regid=65534", "--clear-groups",
                                      STORCLI_SIM};
  dropped.insert(dropped.end(), cALL.begin(), cALL.end());
  ASSERT_TRUE(platform::runProcess("/usr/bin/setpriv", dropped, asNobody).ok());
  EXPECT_EQ(asRoot.out, "{}\n");
  EXPECT_EQ(asRoot.exitStatus, 0);
  EXPECT_THAT(asNobody.out, ::testing::HasSubstr("\"ErrMsg\" : \"not running as root\""));
  EXPECT_EQ(asNobody.exitStatus, 255);
}

}  // namespace
}  // namespace vornalt::sim
