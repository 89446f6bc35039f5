/*
 * Keeps at most one descriptor per LogFile, with -1 meaning not open. open() hands a new
 * descriptor to the object, append() writes through it, and close(), a move or the destructor
 * gives it up, so it is closed once.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/log_file.h"

namespace vornalt::platform {

LogFile::LogFile(LogFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

LogFile& LogFile::operator=(LogFile&& other) noexcept {
  if (this != &other) {
    // The descriptor held so far would leak if it were merely overwritten.
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

LogFile::~LogFile() {
  if (fd_ >= 0) ::close(fd_);
}

Expected<LogFile> LogFile::open(const std::string& path) {
  // A symbolic link planted where the file is expected would lead a privileged run's
  // records, and its creation of the file, anywhere.
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
  if (fd < 0) {
    return Error{errno == ELOOP ? "a symbolic link, which is not followed" : std::strerror(errno)};
  }
  return LogFile(fd);
}

Expected<void> LogFile::append(std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd_, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Error{std::strerror(errno)};
    // After a short write only the rest is sent: 60 of 100 bytes taken leaves 40 for the next
    // round.
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

Expected<void> LogFile::close() {
  if (fd_ < 0) return {};
  // fd_ is -1 before the result is known, so the destructor cannot close the same number again
  // after a failure.
  const int rc = ::close(std::exchange(fd_, -1));
  if (rc != 0) return Error{std::strerror(errno)};
  return {};
}

}  // namespace vornalt::platform
