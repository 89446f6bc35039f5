/*
 * Drives file sinks made by createLogSink against real files in a scratch folder, checking the
 * returned results and, where files matter, their content and permissions. SetUp() makes the
 * folder afresh, options() confines the candidates to the ones a test names, and TearDown()
 * removes everything.
 */
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log_sink.h"

namespace vornalt::platform {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

class FileSinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process ID and the test name keep tests that run in parallel out of each other's
    // folders.
    dir_ = fs::temp_directory_path() /
           ("vornalt-sink-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short may have left a folder of the same name, because process IDs are
    // reused.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  // Without flags a line carries no time or file position, so a test can compare it as a whole.
  LogSinkOptions options(std::vector<std::string> files, int flags = 0) {
    LogSinkOptions o;
    o.source = "Vornalt";
    o.flags = flags;
    o.candidateFiles = std::move(files);
    // Keeps the test away from log files outside its scratch folder.
    o.useDefaultFiles = false;
    return o;
  }

  fs::path dir_;
};

TEST_F(FileSinkTest, FirstCandidateThatOpensWinsAndIsCreatedPrivate) {
  // The parent folder does not exist, which makes this candidate fail and the next one count.
  const fs::path missingDir = dir_ / "no-such-dir" / "a.log";
  const fs::path log = dir_ / "b.log";
  auto sink = createLogSink(options({missingDir.string(), log.string()}));
  ASSERT_TRUE(sink.ok()) << sink.error().text();
  EXPECT_EQ((*sink)->describe(), "file");
  ASSERT_TRUE(fs::exists(log));
  EXPECT_EQ(fs::file_size(log), 0u);
  // The mask leaves just the nine read, write and execute bits, so the comparison means mode 0600
  // exactly.
  EXPECT_EQ(fs::status(log).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // A failed candidate must not have its folder created for it.
  EXPECT_FALSE(fs::exists(missingDir.parent_path()));
}

TEST_F(FileSinkTest, AppendsOneLinePerRecordWithTheHeader) {
  const fs::path log = dir_ / "v.log";
  { std::ofstream(log) << "earlier line\n"; }
  auto sink = createLogSink(
      options({log.string()}, kLogDate | kLogTime | kLogMicroseconds | kLogLongFile | kLogUTC));
  ASSERT_TRUE(sink.ok()) << sink.error().text();
  // Both writes share this one location, so the expected file and line can be built from it below.
  const auto here = std::source_location::current();
  ASSERT_TRUE((*sink)->write(Severity::Err, "main: 100% bad", here).ok());
  ASSERT_TRUE((*sink)->write(Severity::Debug, "second", here).ok());
  ASSERT_TRUE((*sink)->shutdown().ok());
  const std::string text = slurp(log);
  const std::string where = std::string(here.file_name()) + ":" + std::to_string(here.line());
  // The pattern has to match the whole text, which proves that the earlier line survived and
  // nothing else was written. The percent sign shows that a message is not taken as a format
  // string.
  EXPECT_THAT(text, MatchesRegex("earlier line\n"
                                 "Vornalt [0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}"
                                 "\\.[0-9]{6} [^ ]+: \\[err\\] main: 100% bad\n"
                                 "Vornalt .* \\[debug\\] second\n"));
  // The exact position is checked as plain text, because a path may hold characters that mean
  // something in a pattern.
  EXPECT_THAT(text, HasSubstr(where + ": [err] main: 100% bad\n"));
}

TEST_F(FileSinkTest, RelativeCandidateIsTakenFromTheWorkingDirectoryAndReopens) {
  const fs::path old = fs::current_path();
  fs::current_path(dir_);
  auto sink = createLogSink(options({"rel.log"}));
  // Restored before the first assertion: a failing ASSERT leaves the test at once, and the process
  // would stay in a folder that TearDown() deletes.
  fs::current_path(old);
  ASSERT_TRUE(sink.ok()) << sink.error().text();
  // Set up again from elsewhere: still the same file.
  ASSERT_TRUE((*sink)->setup().ok());
  ASSERT_TRUE((*sink)->write(Severity::Warning, "w", std::source_location::current()).ok());
  EXPECT_EQ(slurp(dir_ / "rel.log"), "Vornalt [warning] w\n");
}

TEST_F(FileSinkTest, NoCandidateOpensIsAnErrorNamingEachTry) {
  const fs::path a = dir_ / "x" / "a.log";
  const fs::path b = dir_;  // a folder cannot be opened for writing
  auto sink = createLogSink(options({a.string(), b.string()}));
  ASSERT_FALSE(sink.ok());
  // Compares the full text, so the order of the tries and the reason given for each are both
  // fixed.
  EXPECT_EQ(sink.error().text(), "no log file could be opened for appending (" + a.string() +
                                     ": No such file or directory; " + b.string() +
                                     ": Is a directory)");
}

TEST_F(FileSinkTest, WritingAfterShutdownFails) {
  auto sink = createLogSink(options({(dir_ / "s.log").string()}));
  ASSERT_TRUE(sink.ok());
  ASSERT_TRUE((*sink)->shutdown().ok());
  EXPECT_FALSE((*sink)->write(Severity::Err, "lost", std::source_location::current()).ok());
  // A repeated shutdown has nothing left to close and must still succeed.
  EXPECT_TRUE((*sink)->shutdown().ok());
}

}  // namespace
}  // namespace vornalt::platform
