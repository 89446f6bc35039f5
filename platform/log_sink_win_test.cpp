/*
 * Runs createLogSink against the live system, then reads back what it left in a temporary working
 * directory and in the registry. It needs the right to create keys under HKEY_LOCAL_MACHINE. The
 * checks come before the clean-up, which removes the key, the file and the folder.
 */
#include <gtest/gtest.h>

#include "platform/log_sink.h"
#include "platform/win_util.h"

namespace vornalt::platform {
namespace {

// Reads one string value and hands its registry type back through type. A value that is absent or
// larger than the 1024-byte buffer gives the marker text, which then fails the caller's
// comparison.
std::wstring regString(HKEY key, const wchar_t* name, DWORD& type) {
  wchar_t data[512];
  DWORD bytes = sizeof data;
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &bytes) !=
      ERROR_SUCCESS) {
    return L"<missing>";
  }
  // The byte count includes the terminator: "ab" is stored as 6 bytes, and 6 / 2 - 1 gives 2
  // characters.
  return std::wstring(data, bytes / sizeof(wchar_t) - 1);
}

// The real registry and event log: the source is registered, the candidate log file in the
// working directory is created empty and stays so.
TEST(CreateLogSink, RegistersTheSourceAndLeavesAnEmptyLogFile) {
  wchar_t temp[MAX_PATH + 1], saved[MAX_PATH + 1];
  ASSERT_GT(GetTempPathW(MAX_PATH + 1, temp), 0u);
  const std::wstring dir =
      std::wstring(temp) + L"vornalt-log-" + std::to_wstring(GetCurrentProcessId());
  ASSERT_TRUE(CreateDirectoryW(dir.c_str(), nullptr));
  GetCurrentDirectoryW(MAX_PATH + 1, saved);
  ASSERT_TRUE(SetCurrentDirectoryW(dir.c_str()));
  // The process ID keeps this source apart from real ones and from those of other test runs.
  const std::wstring source = L"VornaltTest" + std::to_wstring(GetCurrentProcessId());
  const std::wstring key = L"SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\" + source;

  auto sink = createLogSink({narrow(source), 0, {"vornalt.log"}});
  ASSERT_TRUE(sink.ok()) << sink.error().text();
  EXPECT_EQ((*sink)->describe(), "eventlog");
  EXPECT_TRUE(
      (*sink)->write(Severity::Err, "main: test record", SourceLocation::current()).ok());
  // Setting up a sink that is already in use has to succeed as well.
  EXPECT_TRUE((*sink)->setup().ok());
  EXPECT_TRUE((*sink)->shutdown().ok());

  WIN32_FILE_ATTRIBUTE_DATA file{};
  ASSERT_TRUE(GetFileAttributesExW((dir + L"\\vornalt.log").c_str(), GetFileExInfoStandard, &file));
  EXPECT_EQ(file.nFileSizeLow, 0u);
  EXPECT_EQ(file.nFileSizeHigh, 0u);

  HKEY h = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &h), ERROR_SUCCESS);
  DWORD type = 0, value = 0, bytes = sizeof value;
  ASSERT_EQ(
      RegQueryValueExW(h, L"CustomSource", nullptr, &type, reinterpret_cast<BYTE*>(&value), &bytes),
      ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(value, 1u);
  // The query before overwrote bytes with the size it returned, so the capacity is set again.
  bytes = sizeof value;
  ASSERT_EQ(RegQueryValueExW(h, L"TypesSupported", nullptr, &type, reinterpret_cast<BYTE*>(&value),
                             &bytes),
            ERROR_SUCCESS);
  EXPECT_EQ(value, 7u);
  // The query does not expand variables, so the stored text still shows %SystemRoot%.
  EXPECT_EQ(regString(h, L"EventMessageFile", type), L"%SystemRoot%\\System32\\EventCreate.exe");
  EXPECT_EQ(type, static_cast<DWORD>(REG_EXPAND_SZ));
  RegCloseKey(h);

  // A second sink finds the registration and keeps it.
  auto again = createLogSink({narrow(source), 0, {"vornalt.log"}});
  EXPECT_TRUE(again.ok());

  RegDeleteKeyW(HKEY_LOCAL_MACHINE, key.c_str());
  // Windows does not remove a directory that is some process's current one, so the test leaves it
  // first.
  SetCurrentDirectoryW(saved);
  DeleteFileW((dir + L"\\vornalt.log").c_str());
  RemoveDirectoryW(dir.c_str());
}

}  // namespace
}  // namespace vornalt::platform
