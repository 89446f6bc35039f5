#include "log/eventlog_sink.h"
#include "log/sink.h"
#include "platform/eventlog.h"
#include "platform/log_file.h"

namespace vornalt {

// Records go to the event log; the log files are only probed, and the one that opens, created
// empty when missing, receives nothing.
Expected<std::unique_ptr<LogSink>> createLogSink(const LogSinkOptions& options) {
  platform::probeLogFiles(options.candidateFiles, options.source + ".log");
  auto sink = std::make_unique<EventLogSink>(platform::createWindowsEventLogApi(), options.source);
  if (auto r = sink->setup(); !r) return r.error();
  return std::unique_ptr<LogSink>(std::move(sink));
}

}  // namespace vornalt
