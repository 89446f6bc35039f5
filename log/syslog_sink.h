#pragma once

#include <memory>
#include <string>

#include "log/sink.h"
#include "platform/syslog.h"

namespace vornalt {

// The syslog priority of a severity: the numbers every syslog shares, LOG_EMERG 0 to
// LOG_DEBUG 7.
int syslogPriority(Severity severity);

// Writes records to syslog under the source's name in lower case ("vornalt"), with the
// process ID. Syslog stamps records itself, so of the line flags only kLogLongFile shows:
// the file and line of the logging call before the message. Setting it up cannot fail.
class SyslogSink final : public LogSink {
 public:
  SyslogSink(std::unique_ptr<platform::SyslogApi> api, const std::string& source, int flags);
  ~SyslogSink() override;

  Expected<void> setup() override;
  Expected<void> write(Severity severity, std::string_view message,
                       const SourceLocation& where) override;
  Expected<void> shutdown() override;
  std::string describe() const override { return "syslog"; }

 private:
  std::unique_ptr<platform::SyslogApi> api_;
  std::string ident_;
  int flags_;
  bool open_ = false;
};

}  // namespace vornalt
