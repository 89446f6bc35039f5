// The POSIX sinks: syslog, the platform's counterpart of the Application event log, which
// needs no writable place and so never keeps a check from running; or, when the user asks for
// one, lines appended to a file. Never standard error: a monitoring agent may read it as part
// of the check's answer.

#include "log/line.h"
#include "log/sink.h"
#include "log/syslog_sink.h"
#include "platform/fs.h"
#include "platform/log_file.h"

namespace vornalt {

namespace {

class FileSink final : public LogSink {
 public:
  FileSink(std::string path, std::string source, int flags)
      : path_(std::move(path)), source_(std::move(source)), flags_(flags) {}

  Expected<void> setup() override {
    file_ = platform::LogFile();
    auto opened = platform::LogFile::open(path_);
    if (!opened) return Error{path_ + ": " + opened.error().text()};
    file_ = std::move(*opened);
    return {};
  }

  Expected<void> write(Severity severity, std::string_view message,
                       const SourceLocation& where) override {
    if (!file_.isOpen()) return Error{"log file " + path_ + " is not open"};
    const std::string line = formatLogLine(source_, flags_, logClockNow(flags_ & kLogUTC), severity,
                                           where.file_name(), where.line(), message);
    if (auto r = file_.append(line); !r) return Error{"writing " + path_ + ": " + r.error().text()};
    return {};
  }

  Expected<void> shutdown() override {
    if (auto r = file_.close(); !r) return Error{"closing " + path_ + ": " + r.error().text()};
    return {};
  }

  std::string describe() const override { return "file"; }

 private:
  std::string path_;
  std::string source_;
  int flags_;
  platform::LogFile file_;
};

}  // namespace

Expected<std::unique_ptr<LogSink>> createLogSink(const LogSinkOptions& options) {
  if (options.file.empty()) {
    auto sink =
        std::make_unique<SyslogSink>(platform::createSyslogApi(), options.source, options.flags);
    (void)sink->setup();
    return std::unique_ptr<LogSink>(std::move(sink));
  }
  // Absolute, so a set-up repeated later opens the same file.
  std::string path = options.file;
  if (path[0] != '/') {
    if (auto cwd = platform::currentDir()) path = *cwd + "/" + path;
  }
  auto sink = std::make_unique<FileSink>(path, options.source, options.flags);
  if (auto r = sink->setup(); !r) return Error{"VORNALT_LOG " + r.error().text()};
  return std::unique_ptr<LogSink>(std::move(sink));
}

}  // namespace vornalt
