#pragma once

#include <string>
#include <string_view>

#include "log/sink.h"

namespace vornalt {

// A moment broken down for the header of a log line (local time or UTC, as the flags ask).
struct LogClock {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0, microsecond = 0;
};

// The system clock now, broken down in UTC or in local time.
LogClock logClockNow(bool utc);

// One record of a line-oriented sink: the source and a blank, then as flags ask the date
// "2006/01/02 " (kLogDate), the time "15:04:05 " (kLogTime; kLogMicroseconds makes it
// "15:04:05.000123 "), the calling file and line "/src/main.cpp:42: " (kLogLongFile), then the
// severity's lower-case syslog name in brackets ("[err]", "[warning]", "[debug]") and the
// message. The line ends in exactly one line feed.
std::string formatLogLine(std::string_view source, int flags, const LogClock& when,
                          Severity severity, std::string_view file, unsigned line,
                          std::string_view message);

}  // namespace vornalt
