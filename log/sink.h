#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "util/expected.h"
#include "util/source_location.h"

namespace vornalt {

// The severities the program writes, of syslog's eight: failures, the one warning, and
// progress with debug on.
enum class Severity { Err, Warning, Debug };

// Line-header flags of line-oriented sinks (bits, combinable).
enum LogFlags : int {
  kLogDate = 1,          // year/month/day
  kLogTime = 2,          // time of day
  kLogMicroseconds = 4,  // with microseconds
  kLogLongFile = 8,      // full source path and line of the logging call
  kLogUTC = 32,          // UTC instead of local time
};

struct LogSinkOptions {
  std::string source;                       // e.g. "Vornalt"
  int flags = 0;                            // LogFlags, for line-oriented sinks
  std::vector<std::string> candidateFiles;  // Windows: probed in order, before its own defaults
  std::string file{};  // POSIX: the log file the user asked for (VORNALT_LOG); empty: syslog
};

// Where log records go: the Windows Application event log; elsewhere syslog, or the file the
// user asked for.
class LogSink {
 public:
  virtual ~LogSink() = default;
  // Registers/opens whatever the sink needs; may be called again to reopen.
  virtual Expected<void> setup() = 0;
  // Writes one record (the message is final text, no formatting left to do).
  virtual Expected<void> write(Severity severity, std::string_view message,
                               const SourceLocation& where) = 0;
  virtual Expected<void> shutdown() = 0;
  // A short name of the sink kind, for the first debug record ("eventlog", "syslog", "file").
  virtual std::string describe() const = 0;
};

// The platform's sink (sink_posix.cpp, sink_win.cpp), already set up. On POSIX only a file
// asked for that cannot be opened fails it; on Windows the event-log registration can.
Expected<std::unique_ptr<LogSink>> createLogSink(const LogSinkOptions& options);

}  // namespace vornalt
