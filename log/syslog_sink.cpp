/*
 * Sends records to the syslog API object it owns. open_ tells whether the log is open: setup sets
 * it, write requires it, and shutdown clears it, also when called by the destructor.
 */
#include "log/syslog_sink.h"

#include <utility>

#include "util/text.h"

namespace vornalt {

namespace {

// The numbers every syslog shares: LOG_ERR 3, LOG_WARNING 4, LOG_DEBUG 7.
int syslogPriority(Severity severity) {
  // Debug leaves the switch, so it shares the final 7 with a value outside the enum.
  switch (severity) {
    case Severity::Err:
      return 3;
    case Severity::Warning:
      return 4;
    case Severity::Debug:
      break;
  }
  return 7;
}

}  // namespace

SyslogSink::SyslogSink(std::unique_ptr<platform::SyslogApi> api, const std::string& source,
                       int flags)
    : api_(std::move(api)), ident_(toLowerAscii(source)), flags_(flags) {}

SyslogSink::~SyslogSink() {
  (void)shutdown();
}

Expected<void> SyslogSink::setup() {
  (void)shutdown();
  // The shutdown before this pairs each open with a close when set-up is repeated.
  api_->open(ident_);
  open_ = true;
  return {};
}

Expected<void> SyslogSink::write(Severity severity, std::string_view message,
                                 const SourceLocation& where) {
  if (!open_) return Error{"syslog is not open"};
  std::string text;
  if (flags_ & kLogLongFile) {
    text.append(where.file_name()).append(":").append(std::to_string(where.line())).append(": ");
  }
  text.append(message);
  api_->write(syslogPriority(severity), text);
  return {};
}

Expected<void> SyslogSink::shutdown() {
  // A second call finds open_ false and closes nothing.
  if (open_) api_->close();
  open_ = false;
  return {};
}

}  // namespace vornalt
