/*
 * Turns one log record into one line of text. The caller takes the moment from logClockNow and
 * passes it to formatLogLine, which reads no clock itself, so a fixed moment gives a fixed line.
 */
#include "log/line.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace vornalt {

LogClock logClockNow(bool utc) {
  const auto t = std::chrono::system_clock::now();
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch());
  const std::time_t secs = std::chrono::system_clock::to_time_t(t);
  // Zeroed, so a conversion that returns null yields 1900/01/00 00:00:00 instead of garbage.
  std::tm tm{};
  // The program is single-threaded, so the shared buffer of these calls is safe here.
  if (const std::tm* p = utc ? std::gmtime(&secs) : std::localtime(&secs)) tm = *p;
  // tm counts years from 1900 and months from 0. The second remainder keeps microseconds in 0 to
  // 999999 before 1970 too: -1 becomes 999999.
  return LogClock{tm.tm_year + 1900,
                  tm.tm_mon + 1,
                  tm.tm_mday,
                  tm.tm_hour,
                  tm.tm_min,
                  tm.tm_sec,
                  static_cast<int>(((us.count() % 1000000) + 1000000) % 1000000)};
}

namespace {

std::string_view severityName(Severity severity) {
  switch (severity) {
    case Severity::Err:
      return "err";
    case Severity::Warning:
      return "warning";
    case Severity::Debug:
      return "debug";
  }
  return "unknown";
}

}  // namespace

std::string formatLogLine(std::string_view source, int flags, const LogClock& when,
                          Severity severity, std::string_view file, unsigned line,
                          std::string_view message) {
  std::string out;
  if (!source.empty()) out.append(source).append(" ");
  // Holds one piece at a time; even three 11-character ints with separators and terminator need
  // only 37 bytes.
  char buf[64];
  if (flags & kLogDate) {
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d ", when.year, when.month, when.day);
    out += buf;
  }
  // Microseconds imply the time of day.
  if (flags & (kLogTime | kLogMicroseconds)) {
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", when.hour, when.minute, when.second);
    out += buf;
    if (flags & kLogMicroseconds) {
      std::snprintf(buf, sizeof buf, ".%06d", when.microsecond);
      out += buf;
    }
    out += ' ';
  }
  if (flags & kLogLongFile) {
    out.append(file).append(":").append(std::to_string(line)).append(": ");
  }
  out.append("[").append(severityName(severity)).append("] ").append(message);
  // Only the last character counts: "boom" gains a line feed, "boom\n" does not.
  if (out.empty() || out.back() != '\n') out += '\n';
  return out;
}

}  // namespace vornalt
