/*
 * Exercises the real registry and event log, so the process needs the right to create keys below
 * the Application log. The first test creates a source key, reads its values back with plain
 * registry calls, reports through it and deletes it; the second checks that an absent parent key
 * gives an error. regString and regDword return markers instead of failing, which lets an
 * expectation show what was found.
 */
#include <gtest/gtest.h>

#include "platform/eventlog.h"
#include "platform/win_util.h"

namespace vornalt::platform {
namespace {

const std::u16string kSources = u"SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application";

std::wstring regString(HKEY key, const wchar_t* name, DWORD& type) {
  wchar_t data[512];
  DWORD bytes = sizeof data;
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &bytes) !=
      ERROR_SUCCESS) {
    return L"<missing>";
  }
  // The byte count includes the stored NUL, which the - 1 drops: "ab" comes back as 6 bytes, and 6
  // / 2 - 1 = 2 characters.
  return std::wstring(data, bytes / sizeof(wchar_t) - 1);
}

DWORD regDword(HKEY key, const wchar_t* name, DWORD& type) {
  DWORD value = 0, bytes = sizeof value;
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &bytes) !=
      ERROR_SUCCESS) {
    // REG_NONE marks a value that could not be read, so that a missing one differs from a stored
    // 0.
    type = REG_NONE;
  }
  return value;
}

// The real registry and event log: a source key is created with its values once, found
// afterwards, and an event goes through a registered handle.
TEST(WindowsEventLogApi, RegistersASourceAndReports) {
  // The process id keeps simultaneous runs from sharing a key, since the test expects the source
  // to be absent at first.
  const std::wstring name = L"VornaltTest" + std::to_wstring(GetCurrentProcessId());
  const std::u16string source(name.begin(), name.end());
  const std::wstring key = reinterpret_cast<const wchar_t*>(kSources.c_str()) + (L"\\" + name);
  auto api = createWindowsEventLogApi();

  auto exists = api->keyExists(kSources, source);
  ASSERT_TRUE(exists.ok()) << exists.error().text();
  EXPECT_FALSE(*exists);
  const std::vector<RegistryValue> values = {
      {u"CustomSource", RegistryValue::Kind::Dword, 1, {}},
      {u"EventMessageFile", RegistryValue::Kind::ExpandString, 0,
       u"%SystemRoot%\\System32\\EventCreate.exe"},
  };
  auto created = api->createKey(kSources, source, values);
  ASSERT_TRUE(created.ok()) << created.error().text();
  EXPECT_TRUE(*created);

  HKEY h = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &h), ERROR_SUCCESS);
  DWORD type = 0;
  EXPECT_EQ(regDword(h, L"CustomSource", type), 1u);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(regString(h, L"EventMessageFile", type), L"%SystemRoot%\\System32\\EventCreate.exe");
  EXPECT_EQ(type, static_cast<DWORD>(REG_EXPAND_SZ));
  RegCloseKey(h);

  // Found now, and not created a second time.
  exists = api->keyExists(kSources, source);
  ASSERT_TRUE(exists.ok());
  EXPECT_TRUE(*exists);
  // A different value name is offered here, so the later look for Other shows whether anything was
  // written.
  created = api->createKey(kSources, source, {{u"Other", RegistryValue::Kind::Dword, 2, {}}});
  ASSERT_TRUE(created.ok());
  EXPECT_FALSE(*created);

  auto handle = api->registerSource(source);
  ASSERT_TRUE(handle.ok()) << handle.error().text();
  EXPECT_TRUE(api->report(*handle, EventType::Error, 0, 16, u"main: test record").ok());
  EXPECT_TRUE(api->deregisterSource(*handle).ok());

  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &h), ERROR_SUCCESS);
  regDword(h, L"Other", type);
  EXPECT_EQ(type, static_cast<DWORD>(REG_NONE));
  RegCloseKey(h);
  RegDeleteKeyW(HKEY_LOCAL_MACHINE, key.c_str());
}

// A parent key that cannot be opened is an error, not a missing source.
TEST(WindowsEventLogApi, UnreadableParentIsAnError) {
  auto exists = createWindowsEventLogApi()->keyExists(u"SOFTWARE\\VornaltNoSuchKey", u"x");
  ASSERT_FALSE(exists.ok());
  EXPECT_FALSE(exists.error().text().empty());
}

}  // namespace
}  // namespace vornalt::platform
