/*
 * Runs the sink against an in-memory registry and event log, so the tests need neither Windows nor
 * administrator rights. Each test gives the sink a FakeApi that refers to a World, calls the sink,
 * and reads from the World what was asked of the API. The sink owns the fake, so the World is what
 * is left to inspect once the sink is destroyed.
 */
#include "log/eventlog_sink.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace vornalt {
namespace {

using platform::EventLogApi;
using platform::EventType;
using platform::RegistryValue;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Handle = EventLogApi::Handle;

struct Event {
  Handle handle;
  EventType type;
  std::uint16_t category;
  std::uint32_t id;
  std::u16string message;
  // Compares all five fields, so a matcher on events checks the handle and the category along with
  // type, ID and text.
  bool operator==(const Event&) const = default;
};

// What the fake registry and event log saw; outlives the sink that owns the fake.
struct World {
  std::set<std::u16string> keys;  // full key paths under HKLM
  std::vector<std::pair<std::u16string, std::vector<RegistryValue>>> created;
  std::vector<std::u16string> registered;
  std::vector<Handle> deregistered;
  std::vector<Event> events;
  // While one of these is set, the matching call returns it before recording anything; while
  // empty, the call goes ahead.
  std::optional<Error> openError, createError, registerError;
  bool createFindsKey = false;  // another process registered the source meanwhile
  // Goes up by one per registration, so the first handle equals handle(1) and the one after a
  // second setup() equals handle(2).
  std::uintptr_t nextHandle = 1;
};

class FakeApi final : public EventLogApi {
 public:
  explicit FakeApi(World& w) : w_(w) {}
  Expected<bool> keyExists(const std::u16string& parent, const std::u16string& subkey) override {
    if (w_.openError) return *w_.openError;
    return w_.keys.count(parent + u"\\" + subkey) > 0;
  }
  Expected<bool> createKey(const std::u16string& parent, const std::u16string& subkey,
                           const std::vector<RegistryValue>& values) override {
    if (w_.createError) return *w_.createError;
    // Acts out a lost race: keyExists() said no, yet creation finds the key. Nothing is added to
    // keys or created.
    if (w_.createFindsKey) return false;
    // Makes the next keyExists() answer true, so a second setup() on the same World creates
    // nothing.
    w_.keys.insert(parent + u"\\" + subkey);
    w_.created.emplace_back(parent + u"\\" + subkey, values);
    return true;
  }
  Expected<Handle> registerSource(const std::u16string& source) override {
    if (w_.registerError) return *w_.registerError;
    w_.registered.push_back(source);
    return reinterpret_cast<Handle>(w_.nextHandle++);
  }
  Expected<void> report(Handle handle, EventType type, std::uint16_t category,
                        std::uint32_t eventId, const std::u16string& message) override {
    w_.events.push_back({handle, type, category, eventId, message});
    return {};
  }
  Expected<void> deregisterSource(Handle handle) override {
    // Records every close without checking that the handle is open, so a double close shows as a
    // repeated entry.
    w_.deregistered.push_back(handle);
    return {};
  }

 private:
  World& w_;
};

Handle handle(std::uintptr_t n) {
  return reinterpret_cast<Handle>(n);
}

const std::u16string kKey = u"SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\Vornalt";
// The single quotes are part of the text, as the sink puts them around the key in its errors.
const std::string kKeyText =
    "'HKLM\\SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\Vornalt'";

// Declare w before the sink: locals are destroyed in reverse order, and the sink's destructor may
// still record a close in w.
std::unique_ptr<EventLogSink> makeSink(World& w, std::string source = "Vornalt") {
  return std::make_unique<EventLogSink>(std::make_unique<FakeApi>(w), std::move(source));
}

TEST(EventLogSink, RegistersAMissingSourceThenOpensAHandle) {
  World w;
  auto sink = makeSink(w);
  ASSERT_TRUE(sink->setup().ok());
  const std::vector<RegistryValue> values = {
      {u"CustomSource", RegistryValue::Kind::Dword, 1, u""},
      {u"EventMessageFile", RegistryValue::Kind::ExpandString, 0,
       u"%SystemRoot%\\System32\\EventCreate.exe"},
      {u"TypesSupported", RegistryValue::Kind::Dword, 7, u""},
  };
  ASSERT_EQ(w.created.size(), 1u);
  EXPECT_EQ(w.created[0].first, kKey);
  // Compares whole lists, so the order of the values counts as well as their content.
  EXPECT_EQ(w.created[0].second, values);
  EXPECT_THAT(w.registered, ElementsAre(u"Vornalt"));
  EXPECT_EQ(sink->describe(), "eventlog");
}

TEST(EventLogSink, LeavesAnExistingRegistrationAsItIs) {
  World w;
  // This key has no values recorded, yet the sink adds none: its existence alone decides.
  w.keys.insert(kKey);
  auto sink = makeSink(w);
  ASSERT_TRUE(sink->setup().ok());
  EXPECT_THAT(w.created, IsEmpty());
  EXPECT_THAT(w.registered, ElementsAre(u"Vornalt"));
}

TEST(EventLogSink, SetUpFailuresNameWhatFailed) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas below can capture nothing and work on the World
    // they are passed.
    void (*arrange)(World&);
    std::string source;
    std::string error;
  };
  const Case cases[] = {
      {"registry not readable", [](World& w) { w.openError = Error{"Access is denied."}; },
       "Vornalt", "opening registry key " + kKeyText + ": Access is denied."},
      {"no administrator rights", [](World& w) { w.createError = Error{"Access is denied."}; },
       "Vornalt", "creating registry key " + kKeyText + ": Access is denied."},
      {"registered meanwhile", [](World& w) { w.createFindsKey = true; }, "Vornalt",
       "creating registry key " + kKeyText + ": the key exists already"},
      {"event log refuses",
       [](World& w) {
         // With the key present, setup() skips creation and fails at its last step.
         w.keys.insert(kKey);
         w.registerError = Error{"The RPC server is unavailable."};
       },
       "Vornalt", "registering event source 'Vornalt': The RPC server is unavailable."},
      {"empty source", [](World&) {}, "", "invalid event source name ''"},
      {"source reaching into another key", [](World&) {}, "a\\b",
       "invalid event source name 'a\\b'"},
  };
  for (const auto& c : cases) {
    World w;
    c.arrange(w);
    auto sink = makeSink(w, c.source);
    auto r = sink->setup();
    ASSERT_FALSE(r.ok()) << c.name;
    EXPECT_EQ(r.error().text(), c.error) << c.name;
    EXPECT_THAT(w.registered, IsEmpty()) << c.name;
    // A failed setup() leaves no handle, so write() returns an error before it reaches the fake.
    EXPECT_FALSE(sink->write(Severity::Err, "x", SourceLocation::current()).ok()) << c.name;
    EXPECT_THAT(w.events, IsEmpty()) << c.name;
  }
}

TEST(EventLogSink, ReportsEachSeverityWithItsTypeAndEventId) {
  struct Case {
    Severity severity;
    EventType type;
    std::uint32_t id;
  };
  const Case cases[] = {
      {Severity::Err, EventType::Error, 16},
      {Severity::Warning, EventType::Warning, 128},
      {Severity::Debug, EventType::Information, 4},
  };
  for (const auto& c : cases) {
    World w;
    auto sink = makeSink(w);
    ASSERT_TRUE(sink->setup().ok());
    ASSERT_TRUE(sink->write(c.severity, "m", SourceLocation::current()).ok());
    // handle(1) holds for each case because every pass starts with a new World, whose numbering
    // begins again.
    EXPECT_THAT(w.events, ElementsAre(Event{handle(1), c.type, 0, c.id, u"m"}))
        << static_cast<int>(c.severity);
  }
}

TEST(EventLogSink, WritesTheBareMessageAsUtf16) {
  World w;
  auto sink = makeSink(w);
  ASSERT_TRUE(sink->setup().ok());
  // The three escaped bytes are the UTF-8 form of U+2713 and must arrive as one UTF-16 unit. The
  // percent sign, quotes, backslash and line break must pass through unchanged.
  ASSERT_TRUE(sink->write(Severity::Err, "main: 100% of 'C:\\x' \xE2\x9C\x93\nnext",
                          SourceLocation::current())
                  .ok());
  ASSERT_EQ(w.events.size(), 1u);
  EXPECT_EQ(w.events[0].message, u"main: 100% of 'C:\\x' \u2713\nnext");
}

TEST(EventLogSink, DropsAMessageWithANul) {
  World w;
  auto sink = makeSink(w);
  ASSERT_TRUE(sink->setup().ok());
  // The length 8 counts the NUL; without it the view would end there and hold just "cut".
  auto r = sink->write(Severity::Err, std::string_view("cut\0here", 8), SourceLocation::current());
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().text(), "the message contains a NUL character");
  EXPECT_THAT(w.events, IsEmpty());
  // The sink goes on working.
  EXPECT_TRUE(sink->write(Severity::Err, "after", SourceLocation::current()).ok());
  EXPECT_EQ(w.events.size(), 1u);
}

TEST(EventLogSink, SetUpAgainReplacesTheHandle) {
  World w;
  auto sink = makeSink(w);
  ASSERT_TRUE(sink->setup().ok());
  // Finds the key the first setup() created, so it only closes handle 1 and registers again, which
  // yields handle 2.
  ASSERT_TRUE(sink->setup().ok());
  EXPECT_EQ(w.created.size(), 1u);
  EXPECT_THAT(w.registered, ElementsAre(u"Vornalt", u"Vornalt"));
  EXPECT_THAT(w.deregistered, ElementsAre(handle(1)));
  ASSERT_TRUE(sink->write(Severity::Debug, "m", SourceLocation::current()).ok());
  ASSERT_EQ(w.events.size(), 1u);
  EXPECT_EQ(w.events[0].handle, handle(2));
}

TEST(EventLogSink, ShutDownClosesTheHandleOnce) {
  World w;
  auto sink = makeSink(w);
  ASSERT_TRUE(sink->setup().ok());
  EXPECT_TRUE(sink->shutdown().ok());
  // Succeeds without calling the API, since the first shutdown() emptied the handle.
  EXPECT_TRUE(sink->shutdown().ok());
  EXPECT_THAT(w.deregistered, ElementsAre(handle(1)));
  EXPECT_FALSE(sink->write(Severity::Err, "late", SourceLocation::current()).ok());
  EXPECT_THAT(w.events, IsEmpty());
  // The destructor finds no handle either, so the list still has its single entry.
  sink.reset();
  EXPECT_THAT(w.deregistered, ElementsAre(handle(1)));
  EXPECT_EQ(w.keys.count(kKey), 1u);  // the registration stays
}

TEST(EventLogSink, ClosesAnOpenHandleWhenDestroyed) {
  World w;
  auto sink = makeSink(w);
  ASSERT_TRUE(sink->setup().ok());
  // Destroyed without shutdown(), so the close recorded below can only come from the destructor.
  sink.reset();
  EXPECT_THAT(w.deregistered, ElementsAre(handle(1)));
}

}  // namespace
}  // namespace vornalt
