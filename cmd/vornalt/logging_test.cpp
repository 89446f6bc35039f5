/*
 * Checks the header flags for both debug settings, and that getLogger hands its settings to the
 * sink factory, through a factory that records the options and then declines to make a sink.
 */
#include "cmd/vornalt/logging.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vornalt {
namespace {

// Takes the options the program's logger asks its sink for.
struct OptionsTaker {
  LogSinkOptions options;

  // The returned factory writes through this, so the taker must outlive its use.
  LogSinkFactory factory() {
    return [this](const LogSinkOptions& o) -> Expected<std::unique_ptr<LogSink>> {
      options = o;
      return Error{"no sink in this test"};
    };
  }
};

TEST(LogFlags, ByDebugOption) {
  EXPECT_EQ(stdlibLogFlags(true), 47);
  EXPECT_EQ(stdlibLogFlags(false), 39);
}

TEST(GetLogger, ProgramSettingsReachTheSink) {
  OptionsTaker t;
  // Getting the factory's own error back shows that it was called.
  EXPECT_EQ(getLogger(false, t.factory(), "").error().text(), "no sink in this test");
  EXPECT_EQ(t.options.source, "Vornalt");
  EXPECT_EQ(t.options.flags, 39);
  EXPECT_EQ(t.options.candidateFiles, std::vector<std::string>{"vornalt.log"});
  EXPECT_EQ(t.options.file, "");
  (void)getLogger(true, t.factory(), "/var/tmp/v.log");
  EXPECT_EQ(t.options.flags, 47);
  EXPECT_EQ(t.options.file, "/var/tmp/v.log");
}

}  // namespace
}  // namespace vornalt
