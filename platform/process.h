#pragma once

#include <chrono>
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
  bool timedOut = false;  // ended by us at the deadline
};

// How long a run may take and how it is ended early.
struct ProcessLimits {
  // When the child must have ended; absent: it may take as long as it takes. At the deadline
  // the child is ended, timedOut is set and the run fails.
  std::optional<std::chrono::steady_clock::time_point> deadline;
  // POSIX: a child ended early gets SIGTERM first and SIGKILL only after this long; zero kills
  // it at once. A child that runs StorCLI through sudo needs it: StorCLI then runs as root,
  // beyond our SIGKILL, and only sudo relays our SIGTERM to it. Windows ends the whole job.
  std::chrono::milliseconds termGrace{0};
};

// Runs program with args as its argument vector (no shell), standard input from the null
// device, environment and working directory inherited. Both output streams are read
// completely, whatever their sizes, and the call waits for the end of the process.
// A non-zero exit is no error; failing to start or to wait is, and `out` then holds what
// was captured so far. A crash is no error either: it has a non-zero status, and `crash` tells
// it apart for callers to whom a crash means more than a failing exit. One implementation per
// platform (process_posix.cpp, process_win.cpp).
Expected<void> runProcess(const std::string& program, const std::vector<std::string>& args,
                          ProcessOutput& out, const ProcessLimits& limits = {});

}  // namespace vornalt::platform
