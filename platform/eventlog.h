#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "util/expected.h"

namespace vornalt::platform {

// Event types of the Windows event log.
enum class EventType : std::uint16_t { Error = 1, Warning = 2, Information = 4 };

// One registry value written when an event source is registered.
struct RegistryValue {
  enum class Kind { Dword, ExpandString };
  std::u16string name;
  Kind kind = Kind::Dword;
  std::uint32_t dword = 0;  // for Dword
  std::u16string text;      // for ExpandString
  bool operator==(const RegistryValue&) const = default;
};

// The registry and event-log calls the event-log sink makes, so that tests can see exactly
// what would be registered and reported. Key paths are relative to HKEY_LOCAL_MACHINE; texts
// are UTF-16 without NUL characters. Errors carry the system's message text.
class EventLogApi {
 public:
  using Handle = void*;

  virtual ~EventLogApi() = default;
  // Opens parent for reading, then its subkey: true when present, false when not found; any
  // other failure is an error.
  virtual Expected<bool> keyExists(const std::u16string& parent, const std::u16string& subkey) = 0;
  // Creates subkey under parent and writes values into it. False, with nothing written, when
  // the subkey exists already.
  virtual Expected<bool> createKey(const std::u16string& parent, const std::u16string& subkey,
                                   const std::vector<RegistryValue>& values) = 0;
  // RegisterEventSourceW on the local machine.
  virtual Expected<Handle> registerSource(const std::u16string& source) = 0;
  // ReportEventW with no user identifier, one insertion string and no raw data.
  virtual Expected<void> report(Handle handle, EventType type, std::uint16_t category,
                                std::uint32_t eventId, const std::u16string& message) = 0;
  // DeregisterEventSource.
  virtual Expected<void> deregisterSource(Handle handle) = 0;
};

// The real calls. Exists only in the Windows build (eventlog_win.cpp).
std::unique_ptr<EventLogApi> createWindowsEventLogApi();

}  // namespace vornalt::platform
