#pragma once

// Test support on Windows: whether simulator processes, known by the IDs they recorded, have
// ended, and the clean-up of those that have not.

#include <chrono>
#include <vector>

#include "platform/win_util.h"

namespace vornalt::sim {

// Whether the process pid has ended, or ends within timeout.
inline bool endsWithin(long pid, std::chrono::milliseconds timeout) {
  HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
  if (h == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;  // no such process
  const DWORD waited = WaitForSingleObject(h, static_cast<DWORD>(timeout.count()));
  CloseHandle(h);
  return waited == WAIT_OBJECT_0;
}

// Ends whatever of pids still runs, so that a failed test leaves nothing behind.
inline void killRunning(const std::vector<long>& pids) {
  for (long pid : pids) {
    if (HANDLE h = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid))) {
      TerminateProcess(h, 1);
      CloseHandle(h);
    }
  }
}

}  // namespace vornalt::sim
