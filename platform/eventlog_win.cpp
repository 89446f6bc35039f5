/*
 * Implements the EventLogApi calls on the real registry and event log. Failures become Errors with
 * the system's message: the registry functions return their status, while the event-log functions
 * leave it in the last-error value. Registry keys are opened and closed within one call, so the
 * only handle a caller holds is the one from registerSource, which it passes to report and finally
 * to deregisterSource.
 */
#include "platform/eventlog.h"
#include "platform/win_util.h"

namespace vornalt::platform {
namespace {

// wchar_t is 16 bits wide on Windows, so nothing is converted; the result points into text and
// must not outlive it.
const wchar_t* wide(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

Error systemError(LSTATUS status) {
  return Error{errorText(static_cast<DWORD>(status))};
}

class WindowsEventLogApi final : public EventLogApi {
 public:
  Expected<bool> keyExists(const std::u16string& parent, const std::u16string& subkey) override {
    HKEY parentKey = nullptr;
    LSTATUS status = RegOpenKeyExW(HKEY_LOCAL_MACHINE, wide(parent), 0, KEY_READ, &parentKey);
    if (status != ERROR_SUCCESS) return systemError(status);
    HKEY key = nullptr;
    status = RegOpenKeyExW(parentKey, wide(subkey), 0, KEY_READ, &key);
    RegCloseKey(parentKey);
    // Only a missing subkey means no; a missing parent has already returned as an error above.
    if (status == ERROR_FILE_NOT_FOUND) return false;
    if (status != ERROR_SUCCESS) return systemError(status);
    RegCloseKey(key);
    return true;
  }

  Expected<bool> createKey(const std::u16string& parent, const std::u16string& subkey,
                           const std::vector<RegistryValue>& values) override {
    const std::u16string path = parent + u"\\" + subkey;
    HKEY key = nullptr;
    DWORD disposition = 0;
    LSTATUS status = RegCreateKeyExW(HKEY_LOCAL_MACHINE, wide(path), 0, nullptr, 0, KEY_WRITE,
                                     nullptr, &key, &disposition);
    if (status != ERROR_SUCCESS) return systemError(status);
    // RegCreateKeyExW also opens a key that is already there, so the disposition is what tells the
    // two outcomes apart.
    if (disposition == REG_OPENED_EXISTING_KEY) {
      RegCloseKey(key);
      return false;
    }
    for (const auto& value : values) {
      if (value.kind == RegistryValue::Kind::Dword) {
        const DWORD data = value.dword;
        status = RegSetValueExW(key, wide(value.name), 0, REG_DWORD,
                                reinterpret_cast<const BYTE*>(&data), sizeof data);
      } else {
        // The size is in bytes and counts the ending NUL: a text of two characters gives (2 + 1) *
        // 2 = 6.
        status = RegSetValueExW(key, wide(value.name), 0, REG_EXPAND_SZ,
                                reinterpret_cast<const BYTE*>(value.text.c_str()),
                                static_cast<DWORD>((value.text.size() + 1) * sizeof(char16_t)));
      }
      // Leaves the loop instead of returning, so that the key is closed below.
      if (status != ERROR_SUCCESS) break;
    }
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) return systemError(status);
    return true;
  }

  Expected<Handle> registerSource(const std::u16string& source) override {
    HANDLE handle = RegisterEventSourceW(nullptr, wide(source));
    if (handle == nullptr) return Error{lastErrorText()};
    return Handle{handle};
  }

  Expected<void> report(Handle handle, EventType type, std::uint16_t category,
                        std::uint32_t eventId, const std::u16string& message) override {
    const wchar_t* strings[] = {wide(message)};
    if (!ReportEventW(static_cast<HANDLE>(handle), static_cast<WORD>(type), category, eventId,
                      nullptr, 1, 0, strings, nullptr)) {
      return Error{lastErrorText()};
    }
    return {};
  }

  Expected<void> deregisterSource(Handle handle) override {
    if (!DeregisterEventSource(static_cast<HANDLE>(handle))) return Error{lastErrorText()};
    return {};
  }
};

}  // namespace

std::unique_ptr<EventLogApi> createWindowsEventLogApi() {
  return std::make_unique<WindowsEventLogApi>();
}

}  // namespace vornalt::platform
