/*
 * Tests formatMessage directly and Logger through a fake sink that stores what it receives. The
 * fixture owns the stored records and the set-up counter, and its factory gives each new sink
 * pointers to them, so a test can look at them while the Logger owns the sink. The last two tests
 * need no fixture: one has a factory that fails, the other uses the process-wide logger.
 */
#include "log/logger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace vornalt {
namespace {

// Equality compares the line too, so an expected record has to name the right one.
struct Record {
  Severity severity;
  std::string message;
  unsigned line;
  bool operator==(const Record&) const = default;
};

// Remembers what reaches it; can be told to fail its writes.
struct FakeSink : LogSink {
  // Both pointers lead into the fixture, which must outlive the sink; a Logger local to a test
  // body is gone before the fixture is.
  std::vector<Record>* records;
  int* setups;
  bool failWrites = false;

  Expected<void> setup() override {
    ++*setups;
    return {};
  }
  Expected<void> write(Severity s, std::string_view m, const SourceLocation& w) override {
    // Fails before storing, so a lost record leaves the list empty.
    if (failWrites) return Error{"disk full"};
    records->push_back({s, std::string(m), w.line()});
    return {};
  }
  Expected<void> shutdown() override { return {}; }
  std::string describe() const override { return "fake"; }
};

// Holds what the fake sinks report and builds loggers over them. make goes through the real
// Logger::create, so with debug on the list already has one record when a test starts.
class LoggingTest : public ::testing::Test {
 protected:
  // A logger of the program's kind over the fake sink.
  Expected<Logger> make(bool debug, bool failWrites = false) {
    LoggerSettings settings;
    settings.debug = debug;
    settings.source = "Vornalt";
    return Logger::create(settings, factory(failWrites));
  }

  LogSinkFactory factory(bool failWrites = false) {
    // The lambda keeps the fixture's address; Logger::create calls it at once and does not store
    // it.
    return [this, failWrites](const LogSinkOptions& o) -> Expected<std::unique_ptr<LogSink>> {
      options_ = o;
      auto s = std::make_unique<FakeSink>();
      s->records = &records_;
      s->setups = &setups_;
      s->failWrites = failWrites;
      return std::unique_ptr<LogSink>(std::move(s));
    };
  }

  std::vector<Record> records_;
  int setups_ = 0;
  LogSinkOptions options_;
};

TEST(FormatMessage, Verbs) {
  using namespace std::string_view_literals;
  // In "%x and %5d stay, %v" neither "x" nor "5" is a verb, so both stay and "y" goes to "%v". In
  // "trailing %" the last "%" is copied and the note on the extra value follows it directly, hence
  // "%%!(EXTRA z)". The two integer limits show that neither sign nor width is lost.
  const struct {
    std::string format;
    std::vector<LogValue> values;
    std::string want;
  } cases[] = {
      {"main: Received error reading config file '%v': %v",
       {"/etc/v.json"sv, Error{"open /etc/v.json: No such file or directory"}},
       "main: Received error reading config file '/etc/v.json': open /etc/v.json: No such file "
       "or directory"},
      {"%s has %d drives, %v hot", {"/c0"sv, 12, 3}, "/c0 has 12 drives, 3 hot"},
      {"%d", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
      {"%d", {std::numeric_limits<std::uint64_t>::max()}, "18446744073709551615"},
      {"100%% of %v", {"x"sv}, "100% of x"},
      {"%x and %5d stay, %v", {"y"sv}, "%x and %5d stay, y"},
      {"trailing %", {"z"sv}, "trailing %%!(EXTRA z)"},
      {"%v and %v", {"one"sv}, "one and %!v(MISSING)"},
      {"%d", {"abc"sv}, "%!d(abc)"},
      {"%v", {"a"sv, "b"sv, 7}, "a%!(EXTRA b, 7)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatMessage(c.format, c.values), c.want) << c.format;
  }
}

TEST_F(LoggingTest, DebugOffDropsOnlyDebugRecords) {
  auto l = make(false);
  ASSERT_TRUE(l.ok());
  l->debug("Check: StorCLI said %v", "{}");
  l->err("main: Received error running check: %v", Error{"boom"});
  l->warning("Check: no thresholds");
  // The line numbers are copied from the records themselves, so this compares severity, text and
  // count only; at() throws if a record is missing.
  EXPECT_EQ(records_,
            (std::vector<Record>{
                {Severity::Err, "main: Received error running check: boom", records_.at(0).line},
                {Severity::Warning, "Check: no thresholds", records_.at(1).line},
            }));
}

TEST_F(LoggingTest, DebugOnStartsWithTheSinkRecordThenKeepsEverything) {
  auto l = make(true);
  ASSERT_TRUE(l.ok());
  l->debug("Check: running %v", "storcli64 /c0 show all nolog J");
  // One record from Logger::create, one from the call above.
  ASSERT_EQ(records_.size(), 2u);
  EXPECT_EQ(records_[0].severity, Severity::Debug);
  EXPECT_EQ(records_[0].message, "Logger: writing to the fake sink for source Vornalt");
  EXPECT_EQ(records_[1].message, "Check: running storcli64 /c0 show all nolog J");
}

TEST_F(LoggingTest, WithoutValuesTheTextIsVerbatim) {
  auto l = make(false);
  ASSERT_TRUE(l.ok());
  // No values, so formatMessage is skipped and "%%" stays doubled; the next call has a value, and
  // there "%%" shrinks to "%".
  l->err("main: 100%% sure, %v unformatted %d");
  l->err("main: %d%%", 5);
  ASSERT_EQ(records_.size(), 2u);
  EXPECT_EQ(records_[0].message, "main: 100%% sure, %v unformatted %d");
  EXPECT_EQ(records_[1].message, "main: 5%");
}

TEST_F(LoggingTest, RecordsCarryTheCallersLine) {
  auto l = make(false);
  ASSERT_TRUE(l.ok());
  // The logging call must stay on the line right after this one, or the expected number is wrong.
  const unsigned line = __LINE__ + 1;
  l->err("main: here");
  ASSERT_EQ(records_.size(), 1u);
  EXPECT_EQ(records_[0].line, line);
}

TEST_F(LoggingTest, FailedWritesAreIgnoredAndSetupReopens) {
  // With debug on, the first record already fails inside create, and creation must succeed all the
  // same.
  auto l = make(true, /*failWrites=*/true);
  ASSERT_TRUE(l.ok());
  l->err("lost");
  EXPECT_TRUE(records_.empty());
  EXPECT_TRUE(l->setup().ok());
  // Counts only the call above: create does not set up the sink it gets from the factory.
  EXPECT_EQ(setups_, 1);
}

TEST(Logging, SinkFailureFailsCreation) {
  auto l = Logger::create(LoggerSettings{},
                          [](const LogSinkOptions&) -> Expected<std::unique_ptr<LogSink>> {
                            return Error{"no log file could be opened for appending"};
                          });
  ASSERT_FALSE(l.ok());
  EXPECT_EQ(l.error().text(), "no log file could be opened for appending");
}

TEST(Logging, ProcessLoggerWritesNothingUntilAssigned) {
  // The instance is shared by the whole process, so this holds only as long as nothing has
  // assigned it a logger with a sink.
  Logger& silent = logger();
  silent.err("nowhere %v", 1);  // must not crash
  EXPECT_TRUE(silent.setup().ok());
  EXPECT_TRUE(silent.shutdown().ok());
  EXPECT_EQ(&logger(), &silent);
}

}  // namespace
}  // namespace vornalt
