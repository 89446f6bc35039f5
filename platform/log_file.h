#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "util/expected.h"

namespace vornalt::platform {

// A file that log lines are appended to. Exists only in the POSIX build (log_file_posix.cpp).
class LogFile {
 public:
  // Not open.
  LogFile() = default;
  LogFile(LogFile&& other) noexcept;
  LogFile& operator=(LogFile&& other) noexcept;
  ~LogFile();

  // Opens path for appending, creating it readable and writable by its owner only when
  // missing. A symbolic link is refused, not followed, not even to create the file it names.
  // The error is the reason alone, without the path.
  static Expected<LogFile> open(const std::string& path);

  // Appends data, in one write unless the system takes less, so that lines of processes
  // appending at the same time stay whole. The error is the reason alone.
  Expected<void> append(std::string_view data);

  // Closes the file; closing one that is not open does nothing. The error is the reason alone.
  Expected<void> close();

  bool isOpen() const { return fd_ >= 0; }

 private:
  explicit LogFile(int fd) : fd_(fd) {}
  int fd_ = -1;
};

// Opens each path (UTF-8), made absolute against the working directory, for appending until
// one opens, creating it empty when missing, and closes it again; then, if none did, the file
// name in the all-users profile folder and in the user's local application-data folder.
// Nothing is written, and a path that does not open is no error. Exists only in the Windows
// build (log_file_win.cpp).
void probeLogFiles(const std::vector<std::string>& paths, const std::string& fileName);

}  // namespace vornalt::platform
