#pragma once

// Test support on POSIX: whether simulator processes, known by the IDs they recorded, are
// still running, and the clean-up of those that are.

#include <signal.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace vornalt::sim {

// Whether pid names a running process. A zombie has ended: it waits only for a parent that
// may never reap it (an orphan's new parent need not).
inline bool running(long pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  if (!stat) {
    if (std::ifstream("/proc/self/stat")) return false;  // /proc is there, the process is not
    return ::kill(static_cast<pid_t>(pid), 0) == 0;
  }
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos || close + 2 >= text.size()) return false;
  const char state = text[close + 2];
  return state != 'Z' && state != 'X';
}

// The IDs among pids that still run once every one of them has ended or timeout has passed.
inline std::vector<long> stillRunning(const std::vector<long>& pids,
                                      std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    std::vector<long> left;
    for (long pid : pids) {
      if (running(pid)) left.push_back(pid);
    }
    if (left.empty() || std::chrono::steady_clock::now() >= until) return left;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Ends whatever of pids still runs, so that a failed test leaves nothing behind.
inline void killRunning(const std::vector<long>& pids) {
  for (long pid : pids) {
    if (running(pid)) ::kill(static_cast<pid_t>(pid), SIGKILL);
  }
}

}  // namespace vornalt::sim
