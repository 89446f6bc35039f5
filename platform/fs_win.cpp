/*
 * Answers home directory, current directory and existence queries through the wide Windows calls,
 * converting names on the way in and results to UTF-8 on the way out. Where a result's size is not
 * known beforehand, a call first asks for it, or is repeated with a larger buffer.
 */
#include <vector>

#include "platform/fs.h"
#include "platform/win_util.h"

namespace vornalt::platform {
namespace {

// The current user's profile comes from the process token. Another user's is looked up by
// name: the account's SID, then the profile path that Windows records for that SID under
// ProfileList (an account that never logged on has none).
Expected<std::string> currentUserHome() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
    return Error{"reading the process token: " + lastErrorText()};
  }
  DWORD size = 0;
  // This first call is expected to fail; it only stores the needed size, in characters with the
  // NUL.
  GetUserProfileDirectoryW(token, nullptr, &size);
  std::wstring dir(size, L'\0');
  const bool ok = size > 0 && GetUserProfileDirectoryW(token, dir.data(), &size);
  // Saved before CloseHandle, which could overwrite the last-error value that the message needs.
  const DWORD error = GetLastError();
  CloseHandle(token);
  if (!ok) return Error{"finding the current user's profile directory: " + errorText(error)};
  dir.resize(dir.find(L'\0') == std::wstring::npos ? dir.size() : dir.find(L'\0'));
  return narrow(dir);
}

Expected<std::string> namedUserHome(std::string_view user) {
  auto name = widenForCall(user, "the user name");
  if (!name) return name.error();
  const std::string who = "user '" + std::string(user) + "'";
  DWORD sidSize = 0, domainSize = 0;
  SID_NAME_USE use{};
  LookupAccountNameW(nullptr, name->c_str(), nullptr, &sidSize, nullptr, &domainSize, &use);
  std::vector<BYTE> sid(sidSize);
  std::wstring domain(domainSize, L'\0');
  if (sidSize == 0 || !LookupAccountNameW(nullptr, name->c_str(), sid.data(), &sidSize,
                                          domain.data(), &domainSize, &use)) {
    return Error{"looking up " + who + ": " + lastErrorText()};
  }
  wchar_t* sidText = nullptr;
  if (!ConvertSidToStringSidW(sid.data(), &sidText)) {
    return Error{"looking up " + who + ": " + lastErrorText()};
  }
  const std::wstring key =
      L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList\\" + std::wstring(sidText);
  LocalFree(sidText);
  // RRF_RT_REG_SZ also takes the REG_EXPAND_SZ value that Windows writes there, expanded.
  std::wstring dir(MAX_PATH, L'\0');
  LSTATUS status = ERROR_MORE_DATA;
  while (status == ERROR_MORE_DATA) {
    // Set anew for each try, since the call overwrites it with the size of the data.
    DWORD bytes = static_cast<DWORD>(dir.size() * sizeof(wchar_t));
    status = RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), L"ProfileImagePath", RRF_RT_REG_SZ,
                          nullptr, dir.data(), &bytes);
    // Converts bytes to characters and adds one: 600 bytes give 300 + 1 = 301, so the next try has
    // room to spare.
    if (status == ERROR_MORE_DATA) dir.resize(bytes / sizeof(wchar_t) + 1);
  }
  if (status != ERROR_SUCCESS) {
    return Error{"finding the profile directory of " + who + ": " +
                 errorText(static_cast<DWORD>(status))};
  }
  dir.resize(dir.find(L'\0') == std::wstring::npos ? dir.size() : dir.find(L'\0'));
  return narrow(dir);
}

}  // namespace

Expected<std::string> homeDir(std::string_view user) {
  return user.empty() ? currentUserHome() : namedUserHome(user);
}

Expected<std::string> currentDir() {
  // Size 0 asks for the length with the NUL, whereas the second call returns the length without
  // it. A result of n >= size therefore means that the directory changed to a longer one in
  // between.
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  std::wstring dir(size, L'\0');
  const DWORD n = size > 0 ? GetCurrentDirectoryW(size, dir.data()) : 0;
  if (n == 0 || n >= size) return Error{"reading the current directory: " + lastErrorText()};
  dir.resize(n);
  return narrow(dir);
}

Expected<bool> pathExists(const std::string& path) {
  auto wide = widenForCall(path, "the path");
  if (!wide) return wide.error();
  if (GetFileAttributesW(wide->c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  const DWORD error = GetLastError();
  // Both codes are needed: the first is for a missing last part, the second for a missing folder
  // on the way.
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return false;
  return Error{path + ": " + errorText(error)};
}

}  // namespace vornalt::platform
