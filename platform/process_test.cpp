#include "platform/process.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "tools/storcli-sim/temp_scenario.h"
#ifdef _WIN32
#include "tools/storcli-sim/sim_pids_win.h"
#else
#include "tools/storcli-sim/sim_pids_posix.h"
#endif

namespace vornalt::platform {
namespace {

using ::testing::HasSubstr;
using namespace std::string_literals;

const std::vector<std::string> kShowC0 = {"/c0", "show", "all", "nolog", "J"};

// One row of the table below: files holds name and content pairs for the scenario, and status is
// compared only when anyFailure is false, so the crash row's 0 is ignored.
struct CaptureCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;
  std::string out, err;
  bool anyFailure;  // a crash: some non-zero status, its value is the platform's
  int status;
};

TEST(RunProcess, CapturesBothStreamsAndStatus) {
  const std::string json = "{\n\"Controllers\":[]\n}\n";
  // The s suffix keeps the embedded NUL: that content is 7 bytes long, where a plain literal would
  // end after "b".
  const CaptureCase cases[] = {
      {"both streams",
       {{"c0.json", json}, {"c0.stderr", "a warning\n"}},
       json,
       "a warning\n",
       false,
       0},
      {"non-zero exit keeps output", {{"c0.json", json}, {"c0.exit", "1\n"}}, json, "", false, 1},
      {"bytes unchanged", {{"c0.json", "a\r\nb\0c\n"s}}, "a\r\nb\0c\n"s, "", false, 0},
      {"crash keeps what was written", {{"c0.json", json}, {"c0.crash", ""}}, json, "", true, 0},
  };
  for (const CaptureCase& c : cases) {
    SCOPED_TRACE(c.name);
    sim::TempScenario sc;
    for (const auto& [name, content] : c.files) sc.put(name, content);
    sc.use();
    ProcessOutput po;
    Expected<void> r = runProcess(STORCLI_SIM, kShowC0, po);
    ASSERT_TRUE(r.ok()) << r.error().text();
    EXPECT_EQ(po.out, c.out);
    EXPECT_EQ(po.err, c.err);
    ASSERT_TRUE(po.exitStatus.has_value());
    // The crash text must be empty for an ordinary non-zero exit as well, so status 1 does not
    // count as a crash.
    EXPECT_EQ(po.crash.empty(), !c.anyFailure) << po.crash;
    if (c.anyFailure) {
      EXPECT_NE(*po.exitStatus, 0);
    } else {
      EXPECT_EQ(*po.exitStatus, c.status);
    }
  }
}

// Several MiB on each stream, written in turns: a reader that drains one stream before the
// other would wait for ever on a child blocked on the full second pipe.
TEST(RunProcess, LargeOutputOnBothStreams) {
  std::string outChunk, errChunk;
  for (int i = 0; i < 100; ++i) outChunk += "out line " + std::to_string(i) + "\n";
  for (int i = 0; i < 70; ++i) errChunk += "err line " + std::to_string(i) + "\n";
  // Based on the shorter chunk, so both streams reach about 3 MiB: errChunk is 830 bytes, which
  // gives 3790 repeats and 3,145,700 bytes; outChunk is 1190 bytes, which gives 4,510,100.
  const int repeat = 3 * 1024 * 1024 / static_cast<int>(errChunk.size());
  sim::TempScenario sc;
  sc.put("c0.json", outChunk);
  sc.put("c0.stderr", errChunk);
  sc.put("c0.repeat", std::to_string(repeat));
  sc.use();
  ProcessOutput po;
  Expected<void> r = runProcess(STORCLI_SIM, kShowC0, po);
  ASSERT_TRUE(r.ok()) << r.error().text();
  EXPECT_EQ(po.exitStatus, 0);
  ASSERT_EQ(po.out.size(), outChunk.size() * repeat);
  ASSERT_EQ(po.err.size(), errChunk.size() * repeat);
  std::string wantOut, wantErr;
  for (int i = 0; i < repeat; ++i) {
    wantOut += outChunk;
    wantErr += errChunk;
  }
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print megabytes of text on a mismatch.
  EXPECT_TRUE(po.out == wantOut);
  EXPECT_TRUE(po.err == wantErr);
}

TEST(RunProcess, MissingExecutableIsAnErrorWithoutStatus) {
  sim::TempScenario sc;
  // Nothing is put into the folder, so this path names no file.
  const std::string program = sc.path("storcli64");
  ProcessOutput po;
  Expected<void> r = runProcess(program, kShowC0, po);
  ASSERT_FALSE(r.ok());
  EXPECT_THAT(r.error().text(), HasSubstr(program));
  EXPECT_FALSE(po.exitStatus.has_value());
  EXPECT_EQ(po.out, "");
  EXPECT_EQ(po.err, "");
}

// Whether the recorded simulator has ended, waiting a little for a process that is ending.
bool ended(long pid) {
#ifdef _WIN32
  return sim::endsWithin(pid, std::chrono::seconds(5));
#else
  return sim::stillRunning({pid}, std::chrono::seconds(5)).empty();
#endif
}

// A child that never answers is ended at the deadline: the run fails, says so, and nothing of
// it runs on. One that answers in time is untouched by a deadline, and a deadline already
// passed still lets nothing run on.
TEST(RunProcess, DeadlineEndsAChildThatDoesNotAnswer) {
  using std::chrono::milliseconds;
  const struct {
    const char* name;
    bool hang;
    milliseconds limit;
  } cases[] = {
      {"hangs", true, milliseconds(300)},
      {"deadline passed at the start", true, milliseconds(-1000)},
      {"answers in time", false, milliseconds(60000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::TempScenario sc;
    sc.put("c0.json", "{}\n");
    if (c.hang) sc.put("c0.hang", "");
    sc.use();
    sim::setEnv("STORCLI_SIM_PIDS", sc.path("pids"));
    ProcessOutput po;
    Expected<void> r = runProcess(STORCLI_SIM, kShowC0, po,
                                  ProcessLimits{std::chrono::steady_clock::now() + c.limit});
    sim::unsetEnv("STORCLI_SIM_PIDS");
    const std::vector<long> pids = sim::recordedPids(sc.path("pids"));
    for (long pid : pids) EXPECT_TRUE(ended(pid)) << pid;
    sim::killRunning(pids);
    if (!c.hang) {
      ASSERT_TRUE(r.ok()) << r.error().text();
      EXPECT_FALSE(po.timedOut);
      EXPECT_EQ(po.out, "{}\n");
      EXPECT_EQ(po.exitStatus, 0);
      continue;
    }
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().text(),
              "waiting for " + std::string(STORCLI_SIM) + ": the time limit passed");
    EXPECT_TRUE(po.timedOut);
    EXPECT_FALSE(po.exitStatus.has_value());
  }
}

}  // namespace
}  // namespace vornalt::platform
