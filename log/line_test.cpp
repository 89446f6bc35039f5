/*
 * Pins the exact text of formatLogLine and the fields of logClockNow. The formatting tests pass a
 * fixed LogClock, so whole lines can be compared; only the last test reads the real clock, and it
 * brackets the reading between two others.
 */
#include "log/line.h"

#include <gtest/gtest.h>

#include <chrono>

namespace vornalt {
namespace {

TEST(LogLine, HeaderFollowsTheFlags) {
  // Small numbers show the zero padding: 42 microseconds must print as ".000042", not ".42".
  const LogClock when{2024, 3, 7, 9, 5, 4, 42};
  // kLogMicroseconds alone must bring the time of day with it. kLogUTC changes no text here, since
  // the choice of zone is made in logClockNow.
  const struct {
    int flags;
    std::string want;
  } cases[] = {
      {0, "Vornalt [err] main: boom\n"},
      {kLogDate, "Vornalt 2024/03/07 [err] main: boom\n"},
      {kLogTime, "Vornalt 09:05:04 [err] main: boom\n"},
      {kLogMicroseconds, "Vornalt 09:05:04.000042 [err] main: boom\n"},
      {kLogDate | kLogTime | kLogMicroseconds | kLogUTC,
       "Vornalt 2024/03/07 09:05:04.000042 [err] main: boom\n"},
      {kLogDate | kLogTime | kLogMicroseconds | kLogLongFile | kLogUTC,
       "Vornalt 2024/03/07 09:05:04.000042 /src/cmd/main.cpp:42: [err] main: boom\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatLogLine("Vornalt", c.flags, when, Severity::Err, "/src/cmd/main.cpp", 42,
                            "main: boom"),
              c.want)
        << c.flags;
  }
}

TEST(LogLine, EndsInExactlyOneLineFeed) {
  const LogClock when{};
  // The inner line feed stays; only the end is adjusted.
  EXPECT_EQ(formatLogLine("", 0, when, Severity::Debug, "", 0, "a\nb\n"), "[debug] a\nb\n");
  EXPECT_EQ(formatLogLine("", 0, when, Severity::Warning, "", 0, ""), "[warning] \n");
}

TEST(LogLine, SeverityNames) {
  const struct {
    Severity s;
    std::string_view line;
  } cases[] = {{Severity::Err, "[err] m\n"},
               {Severity::Warning, "[warning] m\n"},
               {Severity::Debug, "[debug] m\n"}};
  for (const auto& c : cases) EXPECT_EQ(formatLogLine("", 0, LogClock{}, c.s, "", 0, "m"), c.line);
}

// The UTC clock names the moment it is read, with the full year and months from 1.
TEST(LogLine, ClockInUtcIsNow) {
  using namespace std::chrono;
  // Cut to whole seconds because the rebuilt moment has no fraction: a clock read at 10.7 s gives
  // 10, which would fall below an uncut 10.6.
  const auto before = floor<seconds>(system_clock::now());
  const LogClock c = logClockNow(true);
  const auto after = floor<seconds>(system_clock::now());
  const sys_seconds at = sys_days{year{c.year} / month{static_cast<unsigned>(c.month)} /
                                  day{static_cast<unsigned>(c.day)}} +
                         hours{c.hour} + minutes{c.minute} + seconds{c.second};
  EXPECT_GE(at, before);
  EXPECT_LE(at, after);
  EXPECT_GE(c.microsecond, 0);
  EXPECT_LT(c.microsecond, 1000000);
}

}  // namespace
}  // namespace vornalt
