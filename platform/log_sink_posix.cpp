// The POSIX sinks: syslog, the platform's counterpart of the Application event log, which
// needs no writable place and so never keeps a check from running; or, when the user asks for
// one, lines appended to a file. Never standard error: a monitoring agent may read it as part
// of the check's answer.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "platform/fs.h"
#include "platform/log_line.h"
#include "platform/log_sink.h"
#include "platform/syslog_sink.h"

namespace vornalt::platform {

namespace {

class FileSink final : public LogSink {
 public:
  FileSink(std::string path, std::string source, int flags)
      : path_(std::move(path)), source_(std::move(source)), flags_(flags) {}
  ~FileSink() override { closeFile(); }

  Expected<void> setup() override {
    closeFile();
    // A symbolic link planted where the file is expected would lead a privileged run's
    // records, and its creation of the file, anywhere.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY,
                 0600);
    if (fd_ < 0) {
      return Error{
          path_ + ": " +
          (errno == ELOOP ? "a symbolic link, which is not followed" : std::strerror(errno))};
    }
    return {};
  }

  Expected<void> write(Severity severity, std::string_view message,
                       const SourceLocation& where) override {
    if (fd_ < 0) return Error{"log file " + path_ + " is not open"};
    const std::string line =
        formatLogLine(source_, flags_, now(), severity, where.file_name(), where.line(), message);
    // One write per line keeps records whole when several processes append.
    std::string_view rest = line;
    while (!rest.empty()) {
      ssize_t n = ::write(fd_, rest.data(), rest.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return Error{"writing " + path_ + ": " + std::strerror(errno)};
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
  }

  Expected<void> shutdown() override {
    if (fd_ < 0) return {};
    int rc = ::close(fd_);
    fd_ = -1;
    if (rc != 0) return Error{"closing " + path_ + ": " + std::strerror(errno)};
    return {};
  }

  std::string describe() const override { return "file"; }

 private:
  void closeFile() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  LogClock now() const {
    const auto t = std::chrono::system_clock::now();
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch());
    const std::time_t secs = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    if (flags_ & kLogUTC) {
      gmtime_r(&secs, &tm);
    } else {
      localtime_r(&secs, &tm);
    }
    return LogClock{tm.tm_year + 1900,
                    tm.tm_mon + 1,
                    tm.tm_mday,
                    tm.tm_hour,
                    tm.tm_min,
                    tm.tm_sec,
                    static_cast<int>(((us.count() % 1000000) + 1000000) % 1000000)};
  }

  std::string path_;
  std::string source_;
  int flags_;
  int fd_ = -1;
};

}  // namespace

Expected<std::unique_ptr<LogSink>> createLogSink(const LogSinkOptions& options) {
  if (options.file.empty()) {
    auto sink = std::make_unique<SyslogSink>(createSyslogApi(), options.source, options.flags);
    (void)sink->setup();
    return std::unique_ptr<LogSink>(std::move(sink));
  }
  // Absolute, so a set-up repeated later opens the same file.
  std::string path = options.file;
  if (path[0] != '/') {
    if (auto cwd = currentDir()) path = *cwd + "/" + path;
  }
  auto sink = std::make_unique<FileSink>(path, options.source, options.flags);
  if (auto r = sink->setup(); !r) return Error{"VORNALT_LOG " + r.error().text()};
  return std::unique_ptr<LogSink>(std::move(sink));
}

}  // namespace vornalt::platform
