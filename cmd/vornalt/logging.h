#pragma once

#include <string>

#include "log/logger.h"
#include "log/sink.h"
#include "util/expected.h"

namespace vornalt {

// Line-header flags handed to the sink by the debug option: date, time with microseconds, in
// UTC, and with debug on also the full path and line of the logging call (47 on, 39 off).
constexpr int stdlibLogFlags(bool debug) {
  constexpr int base = kLogDate | kLogTime | kLogMicroseconds | kLogUTC;
  return debug ? base | kLogLongFile : base;
}

// Creates the program's logger: source "Vornalt", the header flags of stdlibLogFlags(debug),
// the candidate log file "vornalt.log" (probed on Windows), and the log file the user asked
// for (VORNALT_LOG; empty: none).
Expected<Logger> getLogger(bool debug, const LogSinkFactory& factory, const std::string& file);

}  // namespace vornalt
