#pragma once

// The logger of a test, keeping every record it is given.

#include <string>
#include <vector>

namespace vornalt::test {

// While it lives, the process logger writes every record, debug ones included, to lines as
// "level|message" (level: debug, warning, err or other); the logger of before comes back
// with none when it goes.
class LogCapture {
 public:
  LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  ~LogCapture();

  std::vector<std::string> lines;
};

}  // namespace vornalt::test
