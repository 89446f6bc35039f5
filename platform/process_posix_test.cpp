#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/process.h"
#include "tools/storcli-sim/temp_scenario.h"

namespace vornalt::platform {
namespace {

ProcessOutput shell(const std::string& script) {
  ProcessOutput po;
  Expected<void> r = runProcess("/bin/sh", {"-c", script}, po);
  EXPECT_TRUE(r.ok()) << r.error().text();
  return po;
}

TEST(RunProcessPosix, StartFailuresNameTheProgram) {
  sim::TempScenario sc;
  sc.put("plain", "#!/bin/sh\n");
  ::chmod(sc.path("plain").c_str(), 0644);
  const struct {
    std::string program, error;
  } cases[] = {
      {sc.path("storcli64"), "fork/exec " + sc.path("storcli64") + ": no such file or directory"},
      {sc.dir().string(), "fork/exec " + sc.dir().string() + ": permission denied"},
      {sc.path("plain"), "fork/exec " + sc.path("plain") + ": permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    ProcessOutput po;
    Expected<void> r = runProcess(c.program, {"show"}, po);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().text(), c.error);
    EXPECT_FALSE(po.exitStatus.has_value());
  }
}

TEST(RunProcessPosix, SignalDeathCountsAsFailureStatus) {
  ProcessOutput po = shell("echo before; kill -9 $$");
  EXPECT_EQ(po.out, "before\n");
  EXPECT_EQ(po.exitStatus, 128 + 9);
}

TEST(RunProcessPosix, ChildGetsNullInputAndNoStrayDescriptors) {
  // Opened without close-on-exec on purpose: it must still not reach the child.
  int fd = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(fd, 3);
  const std::string n = std::to_string(fd);
  ProcessOutput po = shell("readlink /proc/self/fd/0; [ -e /proc/$$/fd/" + n +
                           " ] && echo open || echo closed; cat; echo end");
  ::close(fd);
  EXPECT_EQ(po.out, "/dev/null\nclosed\nend\n");
  EXPECT_EQ(po.exitStatus, 0);
}

TEST(RunProcessPosix, ArgumentsReachTheChildUnchanged) {
  ProcessOutput po;
  Expected<void> r = runProcess(
      "/bin/sh", {"-c", "for a; do echo \"[$a]\"; done", "sh", "a b", "", "*", "$x"}, po);
  ASSERT_TRUE(r.ok()) << r.error().text();
  EXPECT_EQ(po.out, "[a b]\n[]\n[*]\n[$x]\n");
}

}  // namespace
}  // namespace vornalt::platform
