#include "platform/eventlog_sink.h"
#include "platform/log_sink.h"
#include "platform/win_util.h"

namespace vornalt::platform {
namespace {

// The sink's own candidates after the caller's: a per-machine file in the all-users profile
// directory and a per-user file in the local application-data directory.
std::vector<std::wstring> defaultLogFiles(const std::string& source) {
  std::vector<std::wstring> files;
  const std::wstring name = L"\\" + widen(source) + L".log";
  DWORD size = 0;
  GetAllUsersProfileDirectoryW(nullptr, &size);
  std::wstring allUsers(size, L'\0');
  if (size > 0 && GetAllUsersProfileDirectoryW(allUsers.data(), &size)) {
    files.push_back(allUsers.c_str() + name);
  }
  wchar_t* localAppData = nullptr;
  if (SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &localAppData) == S_OK) {
    files.push_back(localAppData + name);
  }
  CoTaskMemFree(localAppData);
  return files;
}

// Opens each candidate, made absolute against the current directory, for appending until one
// opens; that one is created empty when missing. Records go to the event log all the same,
// so the file receives nothing and a failure to open any of them is no error.
void probeLogFiles(const LogSinkOptions& options) {
  std::vector<std::wstring> candidates;
  for (const auto& file : options.candidateFiles) {
    if (file.find('\0') == std::string::npos) candidates.push_back(widen(file));
  }
  for (auto& file : defaultLogFiles(options.source)) candidates.push_back(std::move(file));
  for (const auto& file : candidates) {
    const DWORD size = GetFullPathNameW(file.c_str(), 0, nullptr, nullptr);
    if (size == 0) continue;
    std::wstring path(size, L'\0');
    const DWORD n = GetFullPathNameW(file.c_str(), size, path.data(), nullptr);
    if (n == 0 || n >= size) continue;
    path.resize(n);
    HANDLE h = CreateFileW(path.c_str(), FILE_APPEND_DATA,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      CloseHandle(h);
      return;
    }
  }
}

}  // namespace

Expected<std::unique_ptr<LogSink>> createLogSink(const LogSinkOptions& options) {
  probeLogFiles(options);
  auto sink = std::make_unique<EventLogSink>(createWindowsEventLogApi(), options.source);
  if (auto r = sink->setup(); !r) return r.error();
  return std::unique_ptr<LogSink>(std::move(sink));
}

}  // namespace vornalt::platform
