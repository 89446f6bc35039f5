/*
 * Turns one record into a single text line: source, then the date, time and file position that the
 * flags ask for, then the bracketed severity and the message. Each part brings its own trailing
 * space, so an omitted part leaves no gap.
 */
#include "platform/log_line.h"

#include <cstdio>

namespace vornalt::platform {

std::string_view severityName(Severity severity) {
  switch (severity) {
    case Severity::Emerg:
      return "emerg";
    case Severity::Alert:
      return "alert";
    case Severity::Crit:
      return "crit";
    case Severity::Err:
      return "err";
    case Severity::Warning:
      return "warning";
    case Severity::Notice:
      return "notice";
    case Severity::Info:
      return "info";
    case Severity::Debug:
      return "debug";
  }
  // Reached only by a value outside the enumeration, such as one cast from an integer.
  return "unknown";
}

std::string formatLogLine(std::string_view source, int flags, const LogClock& when,
                          Severity severity, std::string_view file, unsigned line,
                          std::string_view message) {
  std::string out;
  if (!source.empty()) out.append(source).append(" ");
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
      // Padded to six digits, since 42 microseconds must read .000042 and not .42.
      std::snprintf(buf, sizeof buf, ".%06d", when.microsecond);
      out += buf;
    }
    out += ' ';
  }
  if (flags & kLogLongFile) {
    out.append(file).append(":").append(std::to_string(line)).append(": ");
  }
  out.append("[").append(severityName(severity)).append("] ").append(message);
  // A message that already ends in a newline gets no second one; newlines inside it are kept.
  if (out.empty() || out.back() != '\n') out += '\n';
  return out;
}

}  // namespace vornalt::platform
