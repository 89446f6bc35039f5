#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "log/sink.h"
#include "platform/eventlog.h"

namespace vornalt {

// Event IDs per severity, indexed like Severity (emerg first).
using EventIds = std::array<std::uint32_t, 8>;

// The default event IDs: emerg 8, alert 1, crit 2, err 16, warning 128, notice 64, info 32,
// debug 4.
inline constexpr EventIds kDefaultEventIds = {8, 1, 2, 16, 128, 64, 32, 4};

// The registry key under HKEY_LOCAL_MACHINE that holds the Application log's event sources.
inline constexpr char16_t kEventSourcesKey[] =
    u"SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application";

// The event type of a severity: error for emerg, crit and err; warning for alert and
// warning; information for the rest.
platform::EventType eventTypeOf(Severity severity);

// The values a newly registered event source gets: "CustomSource" 1, "EventMessageFile"
// "%SystemRoot%\System32\EventCreate.exe" (its one message shows the insertion string as it
// is) and "TypesSupported" 7 (error, warning and information).
std::vector<platform::RegistryValue> eventSourceValues();

// Writes records to the Windows Application event log under an event source, over the calls
// of a platform::EventLogApi. The record is the bare message; the source location is not written.
class EventLogSink final : public LogSink {
 public:
  EventLogSink(std::unique_ptr<platform::EventLogApi> api, std::string source,
               EventIds ids = kDefaultEventIds);
  ~EventLogSink() override;

  // Checks the event IDs, registers the source in the registry when its key is missing, and
  // opens a fresh event-log handle (closing one already open).
  Expected<void> setup() override;
  // Reports one event: the severity's type and ID, category 0, the message as the one
  // insertion string. A message with a NUL character cannot be passed and is not reported.
  Expected<void> write(Severity severity, std::string_view message,
                       const SourceLocation& where) override;
  // Closes the event-log handle; the registration stays.
  Expected<void> shutdown() override;
  std::string describe() const override { return "eventlog"; }

 private:
  std::unique_ptr<platform::EventLogApi> api_;
  std::string source_;
  EventIds ids_;
  std::optional<platform::EventLogApi::Handle> handle_;
};

}  // namespace vornalt
