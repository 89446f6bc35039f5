#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "platform/process.h"
#include "tools/storcli-sim/sim_pids_posix.h"
#include "tools/storcli-sim/temp_scenario.h"

namespace vornalt::platform {
namespace {

std::string readFileText(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// EXPECT rather than ASSERT, because ASSERT macros only compile in functions returning void; after
// a failed start the caller's own checks still run on what po holds.
ProcessOutput shell(const std::string& script) {
  ProcessOutput po;
  Expected<void> r = runProcess("/bin/sh", {"-c", script}, po);
  EXPECT_TRUE(r.ok()) << r.error().text();
  return po;
}

TEST(RunProcessPosix, StartFailuresNameTheProgram) {
  sim::TempScenario sc;
  // The file exists, but mode 0644 has no execute bit, so the start is refused even for root.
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
    // No program ran, so there must be no status that could be mistaken for an exit.
    EXPECT_FALSE(po.exitStatus.has_value());
  }
}

TEST(RunProcessPosix, SignalDeathCountsAsFailureStatus) {
  // $$ is the shell's own process id: it dies by SIGKILL after its first line is written, so the
  // output must survive the death. The status follows the shell convention, 128 + 9 = 137.
  ProcessOutput po = shell("echo before; kill -9 $$");
  EXPECT_EQ(po.out, "before\n");
  EXPECT_EQ(po.exitStatus, 128 + 9);
}

TEST(RunProcessPosix, ChildGetsNullInputAndNoStrayDescriptors) {
  // Opened without close-on-exec on purpose: it must still not reach the child.
  int fd = ::open("/dev/null", O_RDONLY);
  // Descriptors 0 to 2 exist in the child anyway, so a lower number would make the probe below
  // report "open" for the wrong reason.
  ASSERT_GE(fd, 3);
  const std::string n = std::to_string(fd);
  // cat returns at once only if standard input is at its end; "end" shows that the script got past
  // it.
  ProcessOutput po = shell("readlink /proc/self/fd/0; [ -e /proc/$$/fd/" + n +
                           " ] && echo open || echo closed; cat; echo end");
  ::close(fd);
  EXPECT_EQ(po.out, "/dev/null\nclosed\nend\n");
  EXPECT_EQ(po.exitStatus, 0);
}

TEST(RunProcessPosix, ArgumentsReachTheChildUnchanged) {
  ProcessOutput po;
  // "sh" becomes $0, and the loop runs over the four words after it. Another round of shell
  // parsing would split "a b", drop the empty word, expand * and empty $x.
  Expected<void> r = runProcess(
      "/bin/sh", {"-c", "for a; do echo \"[$a]\"; done", "sh", "a b", "", "*", "$x"}, po);
  ASSERT_TRUE(r.ok()) << r.error().text();
  EXPECT_EQ(po.out, "[a b]\n[]\n[*]\n[$x]\n");
}

TEST(RunProcessPosix, ChildGetsTheDefaultSigpipe) {
  // An ignored signal stays ignored across exec, so SIGPIPE is ignored here to show that the child
  // gets it reset. The old action is put back before the first assertion can leave the test.
  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &old);
  ProcessOutput po;
  Expected<void> r = runProcess("/bin/grep", {"^SigIgn:", "/proc/self/status"}, po);
  ::sigaction(SIGPIPE, &old, nullptr);
  ASSERT_TRUE(r.ok()) << r.error().text();
  // Without a colon, npos + 1 wraps to 0 and the whole output is parsed, so substr cannot throw.
  std::istringstream line(po.out.substr(po.out.find(':') + 1));
  unsigned long long ignored = ~0ull;
  line >> std::hex >> ignored;
  ASSERT_FALSE(line.fail()) << po.out;
  // Signal n is bit n - 1 of the hexadecimal mask: SIGPIPE is 13 on Linux, so the bit tested is
  // 0x1000.
  EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u) << po.out;
}

const std::vector<std::string> kShowC0 = {"/c0", "show", "all", "nolog", "J"};

// A helper that the child leaves behind with its pipes: the capture ends with the child.
TEST(RunProcessPosix, HelperHoldingThePipesDoesNotHoldTheCapture) {
  sim::TempScenario sc;
  sc.put("c0.json", "{}\n");
  sc.put("c0.helper", "300");
  sc.use();
  sim::setEnv("STORCLI_SIM_PIDS", sc.path("pids"));
  ProcessOutput po;
  Expected<void> r = runProcess(STORCLI_SIM, kShowC0, po);
  sim::unsetEnv("STORCLI_SIM_PIDS");
  // The simulator records itself, then the helper it leaves.
  const std::vector<long> pids = sim::recordedPids(sc.path("pids"));
  // Looked up before the clean-up, which in turn comes before the assertions so that a failed run
  // leaves no helper behind. A helper still alive here proves that the capture did not wait for
  // it.
  const bool helperRunning = pids.size() == 2 && sim::running(pids[1]);
  sim::killRunning(pids);
  ASSERT_TRUE(r.ok()) << r.error().text();
  EXPECT_EQ(po.out, "{}\n");
  EXPECT_EQ(po.exitStatus, 0);
  EXPECT_TRUE(helperRunning) << pids.size() << " processes recorded";
}

// A stop signal while the child runs: the child is killed and reaped, the run fails naming
// the signal, and the signal's disposition is ours again afterwards.
TEST(RunProcessPosix, StopSignalEndsTheChildAndTheRun) {
  const struct {
    int signal;
    const char* name;
  } cases[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::TempScenario sc;
    sc.put("c0.json", "{}\n");
    sc.put("c0.hang", "");
    sc.use();
    const std::string pidFile = sc.path("pids");
    sim::setEnv("STORCLI_SIM_PIDS", pidFile);
    // Waits for the first recorded id, so the signal arrives while the child is running. After 20
    // seconds it is sent regardless, so the loop cannot go on for ever.
    std::thread sender([&] {
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (sim::recordedPids(pidFile).empty() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      ::kill(::getpid(), c.signal);
    });
    ProcessOutput po;
    Expected<void> r = runProcess(STORCLI_SIM, kShowC0, po);
    // Joined before any assertion: returning with a joinable thread would end the whole test
    // program.
    sender.join();
    sim::unsetEnv("STORCLI_SIM_PIDS");
    const std::vector<long> pids = sim::recordedPids(pidFile);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().text(), std::string("received ") + c.name + " while waiting for " +
                                    STORCLI_SIM + ", which was killed");
    // A child killed because of our own signal has no status, unlike one that dies by a signal
    // itself, which gets 128 plus the number.
    EXPECT_FALSE(po.exitStatus.has_value());
    ASSERT_EQ(pids.size(), 1u);
    EXPECT_FALSE(sim::running(pids[0]));
    struct sigaction now {};
    ::sigaction(c.signal, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
    sim::killRunning(pids);
  }
}

// A child ended early with a grace gets SIGTERM first, as sudo needs to relay it; one that
// ignores it is killed once the grace is over. Without a grace it is killed at once.
TEST(RunProcessPosix, GraceSendsSigtermBeforeSigkill) {
  using namespace std::chrono_literals;
  const struct {
    const char* name;
    std::string trap;  // the child's handling of SIGTERM
    std::chrono::milliseconds grace;
    const char* note;  // what the child wrote on SIGTERM
  } cases[] = {
      {"ends on SIGTERM", "echo term >> \"$0\"; exit 0", 5000ms, "term\n"},
      {"ignores SIGTERM", "echo ignored >> \"$0\"", 300ms, "ignored\n"},
      {"no grace: SIGKILL at once", "echo term >> \"$0\"", 0ms, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::TempScenario sc;
    const std::string notes = sc.path("notes"), pidFile = sc.path("pid");
    // The shell waits in a loop of short sleeps, so that it handles the signal at once.
    const std::string script =
        "trap '" + c.trap + "' TERM; echo $$ > " + pidFile + "; while :; do sleep 0.05; done";
    ProcessOutput po;
    ProcessLimits limits{std::chrono::steady_clock::now() + 500ms, c.grace};
    Expected<void> r = runProcess("/bin/sh", {"-c", script, notes}, po, limits);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(po.timedOut);
    EXPECT_EQ(readFileText(notes), c.note);
    const long pid = std::stol("0" + readFileText(pidFile));
    ASSERT_GT(pid, 0);
    EXPECT_FALSE(sim::running(pid));
  }
}

}  // namespace
}  // namespace vornalt::platform
