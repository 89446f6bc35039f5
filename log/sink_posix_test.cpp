/*
 * Tests the sink that createLogSink picks on POSIX, using real files in a temporary directory.
 * Each test builds options, creates the sink, writes through the LogSink interface and reads the
 * file back. Two tests change the working directory, which the whole process shares, and put it
 * back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "log/sink.h"

namespace vornalt {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// Gives each test an empty directory of its own and removes it afterwards.
class FileSinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random number and the test's name keep runs and tests apart. Leftovers are still removed
    // first, since some tests check that a file is absent or the directory is empty.
    dir_ = fs::temp_directory_path() /
           ("vornalt-sink-" + std::to_string(std::random_device{}()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string slurp(const fs::path& p) {
    // A file that cannot be opened reads as an empty string, so a missing file shows up as a text
    // mismatch.
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  LogSinkOptions options(std::string file, int flags = 0) {
    LogSinkOptions o;
    o.source = "Vornalt";
    o.flags = flags;
    o.file = std::move(file);
    return o;
  }

  fs::path dir_;
};

// Without a file asked for, records go to syslog; the working directory is left alone.
TEST_F(FileSinkTest, WithoutAFileRecordsGoToSyslog) {
  const fs::path old = fs::current_path();
  fs::current_path(dir_);
  LogSinkOptions o = options("");
  // This name would show up in dir_ if the candidates were probed here.
  o.candidateFiles = {"vornalt.log"};
  auto sink = createLogSink(o);
  // Restored before the first assertion: a failed ASSERT leaves the test at once, and later tests
  // would then run in a deleted directory.
  fs::current_path(old);
  ASSERT_TRUE(sink.ok()) << sink.error().text();
  EXPECT_EQ((*sink)->describe(), "syslog");
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(FileSinkTest, FileAskedForIsCreatedPrivate) {
  const fs::path log = dir_ / "b.log";
  auto sink = createLogSink(options(log.string()));
  ASSERT_TRUE(sink.ok()) << sink.error().text();
  EXPECT_EQ((*sink)->describe(), "file");
  ASSERT_TRUE(fs::exists(log));
  // Opening alone writes nothing, not even a header.
  EXPECT_EQ(fs::file_size(log), 0u);
  // Compares the nine permission bits with 0600: nothing for group or others.
  EXPECT_EQ(fs::status(log).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FileSinkTest, AppendsOneLinePerRecordWithTheHeader) {
  const fs::path log = dir_ / "v.log";
  { std::ofstream(log) << "earlier line\n"; }
  auto sink = createLogSink(
      options(log.string(), kLogDate | kLogTime | kLogMicroseconds | kLogLongFile | kLogUTC));
  ASSERT_TRUE(sink.ok()) << sink.error().text();
  // Taken once for both records, so the expected line number is known.
  const auto here = SourceLocation::current();
  ASSERT_TRUE((*sink)->write(Severity::Err, "main: 100% bad", here).ok());
  ASSERT_TRUE((*sink)->write(Severity::Debug, "second", here).ok());
  ASSERT_TRUE((*sink)->shutdown().ok());
  const std::string text = slurp(log);
  const std::string where = std::string(here.file_name()) + ":" + std::to_string(here.line());
  // The pattern has to match the whole text, so the earlier line must survive at the start. The
  // path is matched loosely here and exactly by the check after it.
  EXPECT_THAT(text, MatchesRegex("earlier line\n"
                                 "Vornalt [0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}"
                                 "\\.[0-9]{6} [^ ]+: \\[err\\] main: 100% bad\n"
                                 "Vornalt .* \\[debug\\] second\n"));
  EXPECT_THAT(text, HasSubstr(where + ": [err] main: 100% bad\n"));
}

TEST_F(FileSinkTest, RelativeFileIsTakenFromTheWorkingDirectoryAndReopens) {
  const fs::path old = fs::current_path();
  fs::current_path(dir_);
  // The relative name is joined to the working directory now, so a set-up after the change back
  // still opens dir_/rel.log.
  auto sink = createLogSink(options("rel.log"));
  fs::current_path(old);
  ASSERT_TRUE(sink.ok()) << sink.error().text();
  // Set up again from elsewhere: still the same file.
  ASSERT_TRUE((*sink)->setup().ok());
  ASSERT_TRUE((*sink)->write(Severity::Warning, "w", SourceLocation::current()).ok());
  // Read while the sink is still open: the record must be in the file once write returns. Flags of
  // 0 leave only source, severity and message.
  EXPECT_EQ(slurp(dir_ / "rel.log"), "Vornalt [warning] w\n");
}

// A file asked for that does not open fails the sink, and a symbolic link is not followed,
// not even to create the file it names.
TEST_F(FileSinkTest, FileThatDoesNotOpenIsAnError) {
  { std::ofstream(dir_ / "target") << "keep\n"; }
  fs::create_symlink(dir_ / "target", dir_ / "link");
  fs::create_symlink(dir_ / "created", dir_ / "dangling");
  // The reason follows two prefixes: "VORNALT_LOG " from createLogSink, then the path and ": "
  // from the sink's set-up.
  const struct {
    fs::path file;
    std::string reason;
  } cases[] = {
      {dir_ / "x" / "a.log", "No such file or directory"},
      {dir_, "Is a directory"},
      {dir_ / "link", "a symbolic link, which is not followed"},
      {dir_ / "dangling", "a symbolic link, which is not followed"},
  };
  for (const auto& c : cases) {
    auto sink = createLogSink(options(c.file.string()));
    ASSERT_FALSE(sink.ok()) << c.file;
    EXPECT_EQ(sink.error().text(), "VORNALT_LOG " + c.file.string() + ": " + c.reason);
  }
  // Neither link may have had an effect: the target keeps its text and the dangling name is not
  // created.
  EXPECT_EQ(slurp(dir_ / "target"), "keep\n");
  EXPECT_FALSE(fs::exists(dir_ / "created"));
}

TEST_F(FileSinkTest, WritingAfterShutdownFails) {
  auto sink = createLogSink(options((dir_ / "s.log").string()));
  ASSERT_TRUE(sink.ok());
  ASSERT_TRUE((*sink)->shutdown().ok());
  // The closed file turns the write into an error, while a second shutdown still succeeds.
  EXPECT_FALSE((*sink)->write(Severity::Err, "lost", SourceLocation::current()).ok());
  EXPECT_TRUE((*sink)->shutdown().ok());
}

}  // namespace
}  // namespace vornalt
