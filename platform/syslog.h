#pragma once

#include <memory>
#include <string>

namespace vornalt::platform {

// The syslog(3) calls, behind an interface so that tests can see what would be logged.
class SyslogApi {
 public:
  virtual ~SyslogApi() = default;
  // openlog(ident, LOG_PID, LOG_USER).
  virtual void open(const std::string& ident) = 0;
  // syslog(priority, "%s", message); the priority is a number every syslog shares (LOG_ERR 3,
  // LOG_WARNING 4, LOG_DEBUG 7).
  virtual void write(int priority, const std::string& message) = 0;
  // closelog().
  virtual void close() = 0;
};

// The real calls. Exists only in the POSIX build (syslog_posix.cpp).
std::unique_ptr<SyslogApi> createSyslogApi();

}  // namespace vornalt::platform
