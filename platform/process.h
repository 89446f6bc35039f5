#pragma once

#include <optional>
#include <string>
#include <vector>

#include "util/expected.h"

namespace vornalt::platform {

// What one child process left behind.
struct ProcessOutput {
  std::optional<int> exitStatus;  // absent when the process never ran to its end
  std::string out;                // everything written to standard output
  std::string err;                // everything written to standard error
  std::string crash;  // how the process crashed, e.g. "crashed (signal 6)"; empty when it exited
};

// Runs program with args as its argument vector (no shell), standard input from the null
// device, environment and working directory inherited. Both output streams are read
// completely, whatever their sizes, and the call waits for the end of the process.
// A non-zero exit is no error; failing to start or to wait is, and `out` then holds what
// was captured so far. A crash is no error either: it has a non-zero status, and `crash` tells
// it apart for callers to whom a crash means more than a failing exit. One implementation per
// platform (process_posix.cpp, process_win.cpp).
Expected<void> runProcess(const std::string& program, const std::vector<std::string>& args,
                          ProcessOutput& out);

}  // namespace vornalt::platform
