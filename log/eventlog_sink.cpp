/*
 * Turns log records into Windows events through the platform API object the sink owns; the
 * optional handle is the only state that changes. setup() has to succeed before write(): it checks
 * the source name, makes sure the registry key exists and only then opens the handle. shutdown()
 * empties the handle, and from then on write() returns an error until setup() succeeds again.
 */
#include "log/eventlog_sink.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/utf16.h"

namespace vornalt {
namespace {

// The registry key under HKEY_LOCAL_MACHINE that holds the Application log's event sources.
constexpr char16_t kEventSourcesKey[] =
    u"SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application";

struct EventKind {
  platform::EventType type;
  std::uint32_t id;
};

// Debug leaves the switch for the final return, so a value outside the enumerators would be
// reported as information too.
EventKind eventKindOf(Severity severity) {
  switch (severity) {
    case Severity::Err:
      return {platform::EventType::Error, 16};
    case Severity::Warning:
      return {platform::EventType::Warning, 128};
    case Severity::Debug:
      break;
  }
  return {platform::EventType::Information, 4};
}

std::vector<platform::RegistryValue> eventSourceValues() {
  return {
      {u"CustomSource", platform::RegistryValue::Kind::Dword, 1, {}},
      {u"EventMessageFile", platform::RegistryValue::Kind::ExpandString, 0,
       u"%SystemRoot%\\System32\\EventCreate.exe"},
      {u"TypesSupported", platform::RegistryValue::Kind::Dword, 7, {}},
  };
}

std::string keyText(const std::string& source) {
  return "HKLM\\" + platform::utf16ToUtf8(kEventSourcesKey) + "\\" + source;
}

}  // namespace

EventLogSink::EventLogSink(std::unique_ptr<platform::EventLogApi> api, std::string source)
    : api_(std::move(api)), source_(std::move(source)) {}

EventLogSink::~EventLogSink() {
  // A destructor has no way to return an error, so a failed close is dropped.
  if (handle_) (void)api_->deregisterSource(*handle_);
}

Expected<void> EventLogSink::setup() {
  // The source names a registry subkey: a backslash would reach into another key, a NUL
  // would cut the name short.
  if (source_.empty() || source_.find_first_of(std::string_view("\\\0", 2)) != std::string::npos) {
    return Error{"invalid event source name '" + source_ + "'"};
  }
  const std::u16string source = platform::utf8ToUtf16(source_);
  auto exists = api_->keyExists(kEventSourcesKey, source);
  if (!exists) {
    return Error{"opening registry key '" + keyText(source_) + "': " + exists.error().text()};
  }
  if (!*exists) {
    auto created = api_->createKey(kEventSourcesKey, source, eventSourceValues());
    if (!created) {
      return Error{"creating registry key '" + keyText(source_) + "': " + created.error().text()};
    }
    // False means the key appeared between keyExists() and this call. Setup stops here without
    // registering; a later setup() finds the key and goes on.
    if (!*created) {
      return Error{"creating registry key '" + keyText(source_) + "': the key exists already"};
    }
  }
  if (handle_) {
    (void)api_->deregisterSource(*handle_);
    // Emptied before registering, so that if registerSource() fails, neither write() nor the
    // destructor uses the closed handle.
    handle_.reset();
  }
  auto handle = api_->registerSource(source);
  if (!handle) {
    return Error{"registering event source '" + source_ + "': " + handle.error().text()};
  }
  handle_ = *handle;
  return {};
}

Expected<void> EventLogSink::write(Severity severity, std::string_view message,
                                   const SourceLocation&) {
  if (!handle_) return Error{"the event log is not set up"};
  if (message.find('\0') != std::string_view::npos) {
    return Error{"the message contains a NUL character"};
  }
  const EventKind kind = eventKindOf(severity);
  return api_->report(*handle_, kind.type, 0, kind.id, platform::utf8ToUtf16(message));
}

Expected<void> EventLogSink::shutdown() {
  if (!handle_) return {};
  const auto handle = *handle_;
  // Emptied before the close, so a close that fails is not tried again by a second shutdown() or
  // the destructor.
  handle_.reset();
  return api_->deregisterSource(handle);
}

}  // namespace vornalt
