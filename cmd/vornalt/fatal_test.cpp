#include "cmd/vornalt/fatal.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace vornalt {
namespace {

TEST(Fatal, LineFormat) {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 7;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 4;
  EXPECT_EQ(fatalLine(t, "empty path"), "2024/03/07 09:05:04 empty path\n");
  t.tm_hour = 23;
  EXPECT_EQ(fatalLine(t, ""), "2024/03/07 23:05:04 \n");
}

// The line on standard error, then the arranged hook, then status 2. The stamp is matched
// with "." only, which both of GoogleTest's regex flavours read alike; its exact form is
// LineFormat's business.
TEST(FatalDeathTest, WritesTheLineRunsTheHookAndExitsWithTwo) {
  EXPECT_EXIT(
      {
        onFatal([] { std::fputs("hook ran\n", stderr); });
        fatal(Error{"unknown config format"});
      },
      ::testing::ExitedWithCode(2), "^..../../.. ..:..:.. unknown config format\nhook ran\n$");
}

TEST(FatalDeathTest, WithoutHookAndFromInsideTheHook) {
  EXPECT_EXIT(fatal("plain text"), ::testing::ExitedWithCode(2),
              "^..../../.. ..:..:.. plain text\n$");
  // A fatal end inside the hook does not run the hook again.
  EXPECT_EXIT(
      {
        onFatal([] { fatal("again"); });
        fatal("first");
      },
      ::testing::ExitedWithCode(2), "first\n.* again\n$");
}

}  // namespace
}  // namespace vornalt
