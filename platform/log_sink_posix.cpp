// The POSIX sink: lines appended to the first log file that opens. There is no fallback to
// standard error: a monitoring agent may read standard error as part of the check's answer,
// so when no file opens the sink fails and the program ends through its fatal path.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/fs.h"
#include "platform/log_line.h"
#include "platform/log_sink.h"

namespace vornalt::platform {

namespace {

constexpr const char* kFileName = "vornalt.log";

class FileSink final : public LogSink {
 public:
  FileSink(std::string path, std::string source, int flags)
      : path_(std::move(path)), source_(std::move(source)), flags_(flags) {}
  ~FileSink() override { closeFile(); }

  Expected<void> setup() override {
    closeFile();
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return Error{path_ + ": " + std::strerror(errno)};
    return {};
  }

  Expected<void> write(Severity severity, std::string_view message,
                       const std::source_location& where) override {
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

// Creates dir and its missing parents with mode 0700, as per-user state folders should be.
void makeDirs(const std::string& dir) {
  for (std::size_t i = 1; i <= dir.size(); ++i) {
    if (i == dir.size() || dir[i] == '/') ::mkdir(dir.substr(0, i).c_str(), 0700);
  }
}

// The per-user folder: $XDG_STATE_HOME, else ~/.local/state; "" when neither is known.
std::string userStateDir() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return state;
  if (auto home = homeDir(""); home && !home->empty()) return *home + "/.local/state";
  return "";
}

}  // namespace

Expected<std::unique_ptr<LogSink>> createLogSink(const LogSinkOptions& options) {
  std::string tried;
  auto open = [&](const std::string& path) -> std::unique_ptr<LogSink> {
    auto sink = std::make_unique<FileSink>(path, options.source, options.flags);
    auto opened = sink->setup();
    if (opened) return sink;
    tried += (tried.empty() ? "" : "; ") + opened.error().text();
    return nullptr;
  };
  auto cwd = currentDir();
  for (const auto& f : options.candidateFiles) {
    // Absolute, so a set-up repeated later opens the same file.
    if (auto sink = open(!f.empty() && f[0] != '/' && cwd ? *cwd + "/" + f : f)) return sink;
  }
  if (options.useDefaultFiles) {
    if (auto sink = open(std::string("/var/log/") + kFileName)) return sink;
    if (std::string dir = userStateDir(); !dir.empty()) {
      makeDirs(dir);
      if (auto sink = open(dir + "/" + kFileName)) return sink;
    }
  }
  return Error{"no log file could be opened for appending" +
               (tried.empty() ? std::string() : " (" + tried + ")")};
}

}  // namespace vornalt::platform
