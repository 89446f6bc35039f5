/*
 * Passes open, write and close on to syslog(3), whose connection belongs to the whole process, so
 * destroying one object closes it for any other as well.
 */
#include <syslog.h>

#include "platform/syslog.h"

namespace vornalt::platform {

// Callers pass bare numbers, so a platform that numbers these priorities differently must fail to
// build.
static_assert(LOG_ERR == 3 && LOG_WARNING == 4 && LOG_DEBUG == 7);

namespace {

class RealSyslog final : public SyslogApi {
 public:
  ~RealSyslog() override { ::closelog(); }
  // openlog keeps the pointer, not the text.
  void open(const std::string& ident) override {
    ident_ = ident;
    ::openlog(ident_.c_str(), LOG_PID, LOG_USER);
  }
  void write(int priority, const std::string& message) override {
    ::syslog(priority, "%s", message.c_str());
  }
  void close() override { ::closelog(); }

 private:
  std::string ident_;
};

}  // namespace

std::unique_ptr<SyslogApi> createSyslogApi() {
  return std::make_unique<RealSyslog>();
}

}  // namespace vornalt::platform
