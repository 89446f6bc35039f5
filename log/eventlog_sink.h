#pragma once

#include <memory>
#include <optional>
#include <string>

#include "log/sink.h"
#include "platform/eventlog.h"

namespace vornalt {

// Writes records to the Windows Application event log under an event source, over the calls
// of a platform::EventLogApi. The record is the bare message; the source location is not
// written. Each severity has its event type and ID: err error and 16, warning warning and 128,
// debug information and 4.
class EventLogSink final : public LogSink {
 public:
  EventLogSink(std::unique_ptr<platform::EventLogApi> api, std::string source);
  ~EventLogSink() override;

  // Registers the source when its key under HKEY_LOCAL_MACHINE
  // "SYSTEM\CurrentControlSet\Services\EventLog\Application" is missing, with the values
  // "CustomSource" 1, "EventMessageFile" "%SystemRoot%\System32\EventCreate.exe" (its one
  // message shows the insertion string as it is) and "TypesSupported" 7 (error, warning and
  // information); then opens a fresh event-log handle (closing one already open).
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
  std::optional<platform::EventLogApi::Handle> handle_;
};

}  // namespace vornalt
