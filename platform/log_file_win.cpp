/*
 * Builds one ordered list of candidates, the caller's paths first and the default places last, and
 * walks it until a file opens. The handle is closed at once, so the lasting effect is at most one
 * new empty file.
 */
#include "platform/log_file.h"
#include "platform/win_util.h"

namespace vornalt::platform {
namespace {

// The default places of a log file: the all-users profile folder, then the user's local
// application-data folder.
std::vector<std::wstring> defaultLogFiles(const std::wstring& name) {
  std::vector<std::wstring> files;
  DWORD size = 0;
  // The first call only reports the needed length in size; the second fills the buffer.
  GetAllUsersProfileDirectoryW(nullptr, &size);
  std::wstring allUsers(size, L'\0');
  if (size > 0 && GetAllUsersProfileDirectoryW(allUsers.data(), &size)) {
    // c_str() stops at the terminator, which the sized buffer includes and which would otherwise
    // end up inside the path.
    files.push_back(allUsers.c_str() + (L"\\" + name));
  }
  wchar_t* localAppData = nullptr;
  if (SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &localAppData) == S_OK) {
    files.push_back(localAppData + (L"\\" + name));
  }
  CoTaskMemFree(localAppData);
  return files;
}

}  // namespace

void probeLogFiles(const std::vector<std::string>& paths, const std::string& fileName) {
  std::vector<std::wstring> candidates;
  for (const auto& file : paths) {
    if (file.find('\0') == std::string::npos) candidates.push_back(widen(file));
  }
  for (auto& file : defaultLogFiles(widen(fileName))) candidates.push_back(std::move(file));
  for (const auto& file : candidates) {
    const DWORD size = GetFullPathNameW(file.c_str(), 0, nullptr, nullptr);
    if (size == 0) continue;
    std::wstring path(size, L'\0');
    const DWORD n = GetFullPathNameW(file.c_str(), size, path.data(), nullptr);
    // On success the count leaves out the terminator, so n is below size; a larger value means the
    // path no longer fits.
    if (n == 0 || n >= size) continue;
    path.resize(n);
    // OPEN_ALWAYS creates a missing file but never truncates an existing one.
    HANDLE h = CreateFileW(path.c_str(), FILE_APPEND_DATA,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      CloseHandle(h);
      return;
    }
  }
}

}  // namespace vornalt::platform
