/*
 * Checks runProcess on Windows by starting a small test child whose first argument selects what it
 * does, and the simulator for the case with a helper. The child echoes its arguments, fills both
 * streams or reports on its input and console, so each test compares captured text with what the
 * child was told to do. The Console tests use the same route to observe stdio modes from outside.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "platform/process.h"
#include "platform/win_util.h"
#include "tools/storcli-sim/sim_pids_win.h"
#include "tools/storcli-sim/temp_scenario.h"

namespace vornalt::platform {
namespace {

const std::string kChild = TEST_CHILD;

// Matches the child's "args" output: a NUL after each word keeps empty words and word boundaries
// visible. {"", "a"} gives "\0a\0", and no words give an empty string.
std::string nulJoined(const std::vector<std::string>& words) {
  std::string joined;
  for (const auto& w : words) joined.append(w).push_back('\0');
  return joined;
}

TEST(RunProcess, ArgumentsArriveUnchanged) {
  // Words that command-line quoting can damage: empty ones, blanks, quotes and trailing
  // backslashes. "C:\my dir\" needs quotes, and its last backslash would escape the closing one
  // unless doubled. The split literal stops the "e" from being read as part of the hex escape
  // before it.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"/c0/e252/s1", "show", "all", "nolog", "J"},
      {"", "two words", "", "tab\there"},
      {"say \"hi\"", "\"", "\"\"", "a\\\"b"},
      {"C:\\dir\\", "C:\\my dir\\", "\\\\server\\share\\", "\\"},
      {"Gr\xC3\xBC\xC3\x9F"
       "e \xE2\x9C\x93",
       "\xF0\x9F\x98\x80"},
      {"%PATH%", "^&|<>", "*?"},
  };
  for (const auto& words : cases) {
    std::vector<std::string> args = {"args"};
    args.insert(args.end(), words.begin(), words.end());
    ProcessOutput out;
    auto r = runProcess(kChild, args, out);
    ASSERT_TRUE(r.ok()) << r.error().text();
    EXPECT_EQ(out.exitStatus, 0);
    EXPECT_EQ(out.out, nulJoined(words));
    EXPECT_EQ(out.err, "");
  }
}

TEST(RunProcess, CapturesLargeOutputOnBothStreamsAndTheExitStatus) {
  struct Case {
    long outBytes, errBytes;
    int status;
  };
  // Equal, lopsided and empty streams. The child alternates chunks of up to 4096 bytes, so with 3
  // MiB against 5 bytes stderr falls silent after the first of 768 rounds.
  const Case cases[] = {{0, 0, 0}, {1 << 20, 1 << 20, 1}, {3 << 20, 5, 2}, {7, 2 << 20, 255}};
  for (const auto& c : cases) {
    ProcessOutput out;
    auto r = runProcess(
        kChild,
        {"spew", std::to_string(c.outBytes), std::to_string(c.errBytes), std::to_string(c.status)},
        out);
    ASSERT_TRUE(r.ok()) << r.error().text();
    EXPECT_EQ(out.exitStatus, c.status);
    EXPECT_EQ(out.out, std::string(static_cast<std::size_t>(c.outBytes), 'x'));
    EXPECT_EQ(out.err, std::string(static_cast<std::size_t>(c.errBytes), 'x'));
  }
}

TEST(RunProcess, StandardInputIsEmpty) {
  ProcessOutput out;
  // The child counts bytes until end of file, so inherited input could give another number or keep
  // it waiting.
  ASSERT_TRUE(runProcess(kChild, {"stdin"}, out).ok());
  EXPECT_EQ(out.out, "0");
}

TEST(RunProcess, MissingProgramIsAnErrorWithoutExitStatus) {
  // The child's own folder exists, so a missing file in it and a missing folder below it give two
  // different system errors.
  const std::string folder = kChild.substr(0, kChild.find_last_of("/\\"));
  struct Case {
    std::string program;
    DWORD error;
  };
  const Case cases[] = {
      {folder + "\\storcli64.exe", ERROR_FILE_NOT_FOUND},
      {folder + "\\no such folder\\storcli64.exe", ERROR_PATH_NOT_FOUND},
  };
  for (const auto& c : cases) {
    ProcessOutput out;
    // Left over on purpose: a failed start must still clear what an earlier run stored.
    out.out = "stale";
    auto r = runProcess(c.program, {"show"}, out);
    ASSERT_FALSE(r.ok()) << c.program;
    EXPECT_EQ(r.error().text(), c.program + ": " + errorText(c.error));
    EXPECT_EQ(out.exitStatus, std::nullopt);
    EXPECT_EQ(out.out, "");
  }
}

TEST(RunProcess, ArgumentWithNulIsRefused) {
  ProcessOutput out;
  // The length is given because the constructor would otherwise stop at the NUL. A command line
  // ends there too, so the child would see only "a".
  auto r = runProcess(kChild, {"args", std::string("a\0b", 3)}, out);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().text(), "an argument contains a NUL character");
  EXPECT_EQ(out.exitStatus, std::nullopt);
}

// A helper that the child leaves behind with its pipes does not hold the capture: the run ends
// with the child, and the job object takes the helper along.
TEST(RunProcess, HelperLeftBehindEndsWithTheRun) {
  sim::TempScenario sc;
  sc.put("c0.json", "{}\n");
  sc.put("c0.helper", "300");
  sc.use();
  sim::setEnv("STORCLI_SIM_PIDS", sc.path("pids"));
  ProcessOutput out;
  auto r = runProcess(STORCLI_SIM, {"/c0", "show", "all", "nolog", "J"}, out);
  sim::unsetEnv("STORCLI_SIM_PIDS");
  // The simulator records itself, then the helper it leaves.
  const std::vector<long> pids = sim::recordedPids(sc.path("pids"));
  // Termination may still be under way when the run returns, hence the wait of up to 10 seconds.
  // The clean-up comes before the assertions so that a failure leaves nothing running.
  const bool helperEnded = pids.size() == 2 && sim::endsWithin(pids[1], std::chrono::seconds(10));
  sim::killRunning(pids);
  ASSERT_TRUE(r.ok()) << r.error().text();
  EXPECT_EQ(out.out, "{}\n");
  EXPECT_EQ(out.exitStatus, 0);
  EXPECT_TRUE(helperEnded) << pids.size() << " processes recorded";
}

// The C runtime writes "\n" as "\r\n" until the streams are switched to binary mode.
TEST(Console, BinaryStdioKeepsLineEndsAsWritten) {
  ProcessOutput text, binary;
  ASSERT_TRUE(runProcess(kChild, {"text"}, text).ok());
  ASSERT_TRUE(runProcess(kChild, {"text", "binary"}, binary).ok());
  // Text mode puts "\r" before each "\n" and leaves an existing "\r" alone, so "b\r\n" becomes
  // "b\r\r\n".
  EXPECT_EQ(text.out, "a\r\nb\r\r\n");
  EXPECT_EQ(binary.out, "a\nb\r\n");
  EXPECT_EQ(binary.err, "a\nb\r\n");
}

// The child's stdout is the capture pipe, so there is no console to measure.
TEST(Console, WidthIsZeroWhenStdoutIsAPipe) {
  ProcessOutput out;
  ASSERT_TRUE(runProcess(kChild, {"width"}, out).ok());
  EXPECT_EQ(out.out, "0");
}

}  // namespace
}  // namespace vornalt::platform
