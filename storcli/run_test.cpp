#include "storcli/run.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "tools/storcli-sim/temp_scenario.h"
#include "util/test_files.h"

namespace vornalt::storcli {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using vornalt::testfiles::readFile;

std::string join(const std::vector<std::string>& v, char sep) {
  std::string s;
  for (std::size_t i = 0; i < v.size(); ++i) s += (i ? std::string(1, sep) : "") + v[i];
  return s;
}

TEST(ExecStorcli, ArgumentsOutputAndStatus) {
  const std::string json = "{\"Controllers\":[]}\n";
  const struct {
    std::string target, file;
    std::vector<std::string> args;
    std::string out;
    int status;
  } cases[] = {
      {"/cALL/eALL/sALL",
       "cALL_eALL_sALL.json",
       {"/cALL/eALL/sALL", "show", "all", "nolog", "J"},
       json,
       0},
      {"", "show.json", {"show", "all", "nolog", "J"}, json, 0},
      // A blank inside a target does not split it.
      {"/c0/e252 x", "c0_e252%20x.json", {"/c0/e252 x", "show", "all", "nolog", "J"}, json, 0},
      // StorCLI exits 1 after printing JSON: no error, status and output kept.
      {"/c0/bbu", "c0_bbu.json", {"/c0/bbu", "show", "all", "nolog", "J"}, json, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    sim::TempScenario sc;
    sc.put(c.file, c.out);
    // The status goes into a file named like the answer, with the five characters of ".json"
    // replaced: "c0_bbu.json" gives "c0_bbu.exit".
    if (c.status != 0)
      sc.put(c.file.substr(0, c.file.size() - 5) + ".exit", std::to_string(c.status));
    sc.use();
    sim::setEnv("STORCLI_SIM_LOG", sc.path("args.log"));
    CmdRun run;
    Expected<void> r = execStorcli(STORCLI_SIM, c.target, run);
    // Reset before the first ASSERT, which would leave the function on failure and let later tests
    // inherit this log path.
    sim::setEnv("STORCLI_SIM_LOG", "");
    ASSERT_TRUE(r.ok()) << r.error().text();
    EXPECT_EQ(run.program, STORCLI_SIM);
    EXPECT_EQ(run.args, c.args);
    EXPECT_EQ(run.text(), std::string(STORCLI_SIM) + " " + join(c.args, ' '));
    // The log separates arguments by tabs, so it shows "/c0/e252 x" arriving as one argument;
    // text() joins with blanks and cannot tell.
    EXPECT_EQ(readFile(sc.path("args.log")), join(c.args, '\t') + "\n");
    EXPECT_EQ(run.exitStatus, c.status);
    EXPECT_EQ(run.out, c.out);
  }
}

// The scenario holds no file for this target, yet the run succeeds: callers must look at the exit
// status and the JSON to see the failure.
TEST(ExecStorcli, UnknownTargetAnswersWithFailure) {
  sim::TempScenario sc;
  sc.use();
  CmdRun run;
  ASSERT_TRUE(execStorcli(STORCLI_SIM, "/c1/bbu", run).ok());
  EXPECT_EQ(run.exitStatus, 255);
  EXPECT_THAT(run.out, HasSubstr("\"Status\" : \"Failure\""));
  EXPECT_THAT(run.out, HasSubstr("\"Controller\" : 1,"));
}

// A crash is no answer about the target, unlike a failing exit: it is an error naming the
// command, and what StorCLI wrote before is kept.
TEST(ExecStorcli, CrashIsAnError) {
  const std::string json = "{\"Controllers\":[]}\n";
  sim::TempScenario sc;
  sc.put("cALL.json", json);
  sc.put("cALL.crash", "");
  sc.use();
  CmdRun run;
  Expected<void> r = execStorcli(STORCLI_SIM, "/cALL", run);
  ASSERT_FALSE(r.ok());
  EXPECT_THAT(r.error().text(), ::testing::StartsWith(std::string(STORCLI_SIM) +
                                                      " /cALL show all nolog J: crashed ("));
  // Output is moved into run before the crash is checked, so it survives the error return.
  EXPECT_EQ(run.out, json);
  ASSERT_TRUE(run.exitStatus.has_value());
  EXPECT_NE(*run.exitStatus, 0);
}

TEST(ExecStorcli, StartFailureStillFillsTheRun) {
  sim::TempScenario sc;
  // Nothing is put at this path, so the process cannot start.
  const std::string bin = sc.path("storcli64");
  CmdRun run;
  run.exitStatus = 7;  // left over from an earlier use of the record
  Expected<void> r = execStorcli(bin, "/cALL", run);
  ASSERT_FALSE(r.ok());
  EXPECT_THAT(r.error().text(), HasSubstr(bin));
  EXPECT_EQ(run.program, bin);
  EXPECT_THAT(run.args, ElementsAre("/cALL", "show", "all", "nolog", "J"));
  // execStorcli overwrites the whole record before starting the process, so the stale 7 must be
  // gone.
  EXPECT_EQ(run.exitStatus, std::nullopt);
  EXPECT_EQ(run.text(), bin + " /cALL show all nolog J");
}

// The whole run's limit: a StorCLI that does not answer in time is ended, and the line says
// which command and which limit; a run whose limit passed before it starts is not started.
TEST(Runner, TimeLimitNamesTheCommand) {
  using std::chrono::seconds;
  const struct {
    const char* name;
    bool hang;
    seconds startedAgo;
    std::string unanswered;
  } cases[] = {
      {"hangs", true, seconds(0), "StorCLI did not answer \"/cALL show all nolog J\" within 1 s"},
      {"limit passed before the run", false, seconds(5),
       "StorCLI did not answer \"/cALL show all nolog J\" within 1 s"},
      {"answers in time", false, seconds(0), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::TempScenario sc;
    sc.put("cALL.json", "{}\n");
    if (c.hang) sc.put("cALL.hang", "");
    sc.use();
    sim::setEnv("STORCLI_SIM_LOG", sc.path("args.log"));
    std::string unanswered;
    const Runner runner =
        makeRunner(RunSettings{false, seconds(1), std::chrono::steady_clock::now() - c.startedAgo},
                   unanswered);
    CmdRun run;
    Expected<void> r = runner(STORCLI_SIM, "/cALL", run);
    sim::setEnv("STORCLI_SIM_LOG", "");
    EXPECT_EQ(unanswered, c.unanswered);
    EXPECT_EQ(run.text(), std::string(STORCLI_SIM) + " /cALL show all nolog J");
    // Started only when the limit had not passed.
    EXPECT_EQ(std::filesystem::exists(sc.path("args.log")), c.startedAgo == seconds(0));
    if (c.unanswered.empty()) {
      ASSERT_TRUE(r.ok()) << r.error().text();
      EXPECT_EQ(run.out, "{}\n");
    } else {
      ASSERT_FALSE(r.ok());
      EXPECT_EQ(r.error().text(), c.unanswered);
      EXPECT_EQ(run.exitStatus, std::nullopt);
    }
  }
}

// sudo's own last word, and only when nothing else can have said it.
TEST(SudoRefusal, Table) {
  const struct {
    const char* name;
    std::optional<int> status;
    std::string out, err;
    std::optional<std::string> line;
  } cases[] = {
      {"password wanted", 1, "", "sudo: a password is required\n", "sudo: a password is required"},
      {"no rule for the command", 1, "",
       "Sorry, user nagios is not allowed to execute '/x /cALL show all nolog J' as root on db1.\n",
       "Sorry, user nagios is not allowed to execute '/x /cALL show all nolog J' as root on db1."},
      {"warning before the refusal", 1, "",
       "sudo: unable to resolve host db1\r\nsudo: a terminal is required\r\n\n",
       "sudo: a terminal is required"},
      {"StorCLI failed with JSON", 1, "{}", "sudo: a password is required\n", std::nullopt},
      {"StorCLI's own status", 255, "", "sudo: a password is required\n", std::nullopt},
      {"StorCLI's stderr", 1, "", "storcli: cannot open device\n", std::nullopt},
      {"nothing on stderr", 1, "", "", std::nullopt},
      {"never ended", std::nullopt, "", "sudo: a password is required\n", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CmdRun run{"/x", storcliArgs("/cALL"), c.status, c.out, c.err};
    EXPECT_EQ(sudoRefusal(run), c.line);
  }
}

#ifndef _WIN32
// Through sudo (as root, who needs no rule): sudo runs the StorCLI path with StorCLI's own
// arguments, and the command line is logged as it was started. sudo clears the environment,
// so a script at the StorCLI path hands the simulator its scenario.
TEST(Runner, SudoStartsStorcliWithItsArguments) {
  if (::geteuid() != 0 || !std::filesystem::exists(kSudoPath)) {
    GTEST_SKIP() << "needs root and " << kSudoPath;
  }
  sim::TempScenario sc;
  sc.put("cALL.json", "{}\n");
  const std::string bin = sc.path("storcli64");
  sc.put("storcli64", "#!/bin/sh\nSTORCLI_SIM_SCENARIO='" + sc.dir().string() +
                          "' STORCLI_SIM_LOG='" + sc.path("args.log") + "' exec '" + STORCLI_SIM +
                          "' \"$@\"\n");
  std::filesystem::permissions(bin, std::filesystem::perms::owner_all);
  std::string unanswered;
  const Runner runner = makeRunner(RunSettings{true, std::nullopt, {}}, unanswered);
  CmdRun run;
  Expected<void> r = runner(bin, "/cALL", run);
  ASSERT_TRUE(r.ok()) << r.error().text();
  EXPECT_EQ(unanswered, "");
  EXPECT_EQ(run.out, "{}\n");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.program, bin);
  EXPECT_THAT(run.launcher, ElementsAre(kSudoPath, "-n", "--"));
  EXPECT_THAT(run.args, ElementsAre("/cALL", "show", "all", "nolog", "J"));
  EXPECT_EQ(run.text(), std::string(kSudoPath) + " -n -- " + bin + " /cALL show all nolog J");
  EXPECT_EQ(readFile(sc.path("args.log")), "/cALL\tshow\tall\tnolog\tJ\n");
}
#endif

}  // namespace
}  // namespace vornalt::storcli
