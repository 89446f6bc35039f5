/*
 * Checks SyslogSink by the calls it makes on a fake API, which notes each one as text in a vector
 * owned by the test. Comparing the whole vector pins order as well as content, including the close
 * calls made by destructors.
 */
#include "log/syslog_sink.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace vornalt {
namespace {

using platform::SyslogApi;

// Records the calls the sink makes, in order.
struct FakeSyslog : SyslogApi {
  // Must outlive the sink, whose destructor may still add "close"; the tests declare the vector
  // first for that reason.
  std::vector<std::string>* calls;
  void open(const std::string& ident) override { calls->push_back("open " + ident); }
  void write(int priority, const std::string& message) override {
    calls->push_back(std::to_string(priority) + " " + message);
  }
  void close() override { calls->push_back("close"); }
};

std::unique_ptr<SyslogApi> fake(std::vector<std::string>& calls) {
  auto api = std::make_unique<FakeSyslog>();
  api->calls = &calls;
  return api;
}

TEST(SyslogSink, EachSeverityGoesOutAtItsSyslogPriority) {
  std::vector<std::string> calls;
  SyslogSink sink(fake(calls), "Vornalt", 0);
  ASSERT_TRUE(sink.setup().ok());
  for (Severity severity : {Severity::Err, Severity::Warning, Severity::Debug}) {
    ASSERT_TRUE(sink.write(severity, "m", SourceLocation::current()).ok());
  }
  // No "close" yet, because the sink is still open when the calls are compared.
  EXPECT_EQ(calls, (std::vector<std::string>{"open vornalt", "3 m", "4 m", "7 m"}));
}

// Records go out under the lower-case source; syslog stamps them itself, so only the file
// and line of the call are added, and only when the flags ask for them.
TEST(SyslogSink, WritesUnderTheSourceWithTheCallersPlaceWhenAsked) {
  std::vector<std::string> calls;
  const auto here = SourceLocation::current();
  {
    // All the time flags are set, yet the expected record is just "3 main: 100% bad".
    SyslogSink plain(fake(calls), "Vornalt", kLogDate | kLogTime | kLogMicroseconds | kLogUTC);
    ASSERT_TRUE(plain.setup().ok());
    ASSERT_TRUE(plain.write(Severity::Err, "main: 100% bad", here).ok());
    // Both sinks share one vector and stay open to the end of the block, so the two "close"
    // entries come last, one from each destructor.
    SyslogSink debug(fake(calls), "Vornalt", kLogLongFile);
    ASSERT_TRUE(debug.setup().ok());
    ASSERT_TRUE(debug.write(Severity::Debug, "Check: Performing checks.", here).ok());
  }
  const std::string where = std::string(here.file_name()) + ":" + std::to_string(here.line());
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "open vornalt",
                       "3 main: 100% bad",
                       "open vornalt",
                       "7 " + where + ": Check: Performing checks.",
                       "close",
                       "close",
                   }));
}

TEST(SyslogSink, SetupReopensAndShutdownCloses) {
  std::vector<std::string> calls;
  SyslogSink sink(fake(calls), "Vornalt", 0);
  EXPECT_EQ(sink.describe(), "syslog");
  ASSERT_TRUE(sink.setup().ok());
  ASSERT_TRUE(sink.setup().ok());
  ASSERT_TRUE(sink.shutdown().ok());
  // Refused before it reaches the API, so it leaves no entry.
  EXPECT_FALSE(sink.write(Severity::Err, "lost", SourceLocation::current()).ok());
  EXPECT_TRUE(sink.shutdown().ok());
  // The second set-up adds "close" and "open vornalt", the first shutdown the last "close", the
  // second shutdown nothing.
  EXPECT_EQ(calls, (std::vector<std::string>{"open vornalt", "close", "open vornalt", "close"}));
}

}  // namespace
}  // namespace vornalt
