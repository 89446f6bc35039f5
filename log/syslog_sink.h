#pragma once

#include <memory>
#include <string>

#include "log/sink.h"
#include "platform/syslog.h"

namespace vornalt {

// Writes records to syslog under the source's name in lower case ("vornalt"), with the
// process ID, at the priority of the severity's syslog name. Syslog stamps records itself, so of
// the line flags only kLogLongFile shows: the file and line of the logging call before the message.
// Setting it up cannot fail.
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
