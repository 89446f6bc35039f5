#include "platform/env.h"
#include "platform/win_util.h"

namespace vornalt::platform {

std::optional<std::string> getEnv(std::string_view name) {
  if (name.empty() || name.find_first_of(std::string_view("=\0", 2)) != std::string_view::npos) {
    return std::nullopt;
  }
  const std::wstring key = widen(name);
  std::wstring value(64, L'\0');
  for (;;) {
    // A defined but empty variable also returns 0; only the error code tells them apart.
    SetLastError(ERROR_SUCCESS);
    const DWORD n =
        GetEnvironmentVariableW(key.c_str(), value.data(), static_cast<DWORD>(value.size()));
    if (n == 0) {
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::string();
    }
    if (n < value.size()) {
      value.resize(n);
      return narrow(value);
    }
    value.resize(n);  // n is the size needed, including the terminating NUL
  }
}

}  // namespace vornalt::platform
