#include <string>

#include "platform/win_util.h"
#include "tools/storcli-sim/helper.h"

namespace vornalt::sim {

// The helper is this program again, given our standard handles to inherit. It stays in
// whatever job object we run in, as any child does unless it breaks away.
bool leaveHelper(int seconds) {
  std::wstring self(32768, L'\0');
  const DWORD n = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
  if (n == 0 || n >= self.size()) return false;
  self.resize(n);
  std::wstring line =
      L"\"" + self + L"\" " + platform::widen(kHelperArg) + L" " + std::to_wstring(seconds);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  for (HANDLE h : {startup.hStdOutput, startup.hStdError}) {
    if (h != nullptr && h != INVALID_HANDLE_VALUE) {
      SetHandleInformation(h, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    }
  }
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(self.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                      nullptr, &startup, &info)) {
    return false;
  }
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  recordProcessId(static_cast<long>(info.dwProcessId));
  return true;
}

bool runsAsRoot() {
  return true;
}

long processId() {
  return static_cast<long>(GetCurrentProcessId());
}

}  // namespace vornalt::sim
