#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "tools/storcli-sim/helper.h"

namespace vornalt::sim {

bool leaveHelper(int seconds) {
  // Buffered output would otherwise be written twice, once by each process.
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    ::_exit(0);
  }
  recordProcessId(pid);
  return true;
}

bool runsAsRoot() {
  return ::geteuid() == 0;
}

long processId() {
  return static_cast<long>(::getpid());
}

}  // namespace vornalt::sim
