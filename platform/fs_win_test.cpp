/*
 * Checks the Windows file-system functions inside a temporary folder that the FsWin fixture
 * creates and later removes, and homeDir against the real accounts of the machine. Expected paths
 * are narrowed from the wide names the test itself used, so a wrong conversion shows up as a
 * mismatch.
 */
#include <gtest/gtest.h>

#include "platform/fs.h"
#include "platform/win_util.h"

namespace vornalt::platform {
namespace {

// A fresh folder with a non-ASCII name, made the current directory while the test runs.
class FsWin : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH + 1];
    ASSERT_GT(GetTempPathW(MAX_PATH + 1, temp), 0u);
    dir_ = std::wstring(temp) + L"vornalt-fs-\u00FC-" + std::to_wstring(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryW(dir_.c_str(), nullptr));
    HANDLE f = CreateFileW((dir_ + L"\\file.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0,
                           nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    // Closed at once: the handle was opened without sharing, and TearDown has to delete the file.
    CloseHandle(f);
    DWORD n = GetCurrentDirectoryW(MAX_PATH + 1, temp);
    saved_.assign(temp, n);
    ASSERT_TRUE(SetCurrentDirectoryW(dir_.c_str()));
  }
  void TearDown() override {
    // Moves out first, because Windows does not remove a directory that is a process's current
    // one.
    SetCurrentDirectoryW(saved_.c_str());
    DeleteFileW((dir_ + L"\\file.txt").c_str());
    RemoveDirectoryW(dir_.c_str());
  }
  std::string dir() const { return narrow(dir_); }

 private:
  std::wstring dir_, saved_;
};

TEST_F(FsWin, CurrentDirIsUtf8) {
  auto cwd = currentDir();
  ASSERT_TRUE(cwd.ok()) << cwd.error().text();
  EXPECT_EQ(*cwd, dir());
  EXPECT_NE(cwd->find("vornalt-fs-\xC3\xBC-"), std::string::npos);
}

TEST_F(FsWin, PathExistsAnswersOnlyNotFoundWithFalse) {
  struct Case {
    std::string path;
    bool exists;
  };
  // The last two rows cover a missing file and a missing folder before it, which Windows reports
  // by different codes.
  const Case cases[] = {
      {dir(), true},
      {dir() + "\\file.txt", true},
      {"file.txt", true},
      {dir() + "\\missing.exe", false},
      {dir() + "\\missing\\storcli64.exe", false},
  };
  for (const auto& c : cases) {
    auto r = pathExists(c.path);
    ASSERT_TRUE(r.ok()) << c.path << ": " << r.error().text();
    EXPECT_EQ(*r, c.exists) << c.path;
  }
  // The length 6 keeps the NUL inside the string; cut there, the path would be a different one.
  auto nul = pathExists(std::string("C:\\a\0b", 6));
  ASSERT_FALSE(nul.ok());
  EXPECT_EQ(nul.error().text(), "the path contains a NUL character");

  // A name Windows rejects is a failure of the examination, not an absent file.
  const std::string invalid = dir() + "\\a<b>\\c";
  auto r = pathExists(invalid);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().text(), invalid + ": " + errorText(ERROR_INVALID_NAME));
}

TEST(HomeDir, FindsTheCurrentUsersAndANamedUsersProfile) {
  auto mine = homeDir("");
  ASSERT_TRUE(mine.ok()) << mine.error().text();
  ASSERT_FALSE(mine->empty());
  EXPECT_EQ(pathExists(*mine).ok() && *pathExists(*mine), true) << *mine;

  wchar_t name[256];
  DWORD size = 256;
  ASSERT_TRUE(GetUserNameW(name, &size));
  auto byName = homeDir(narrow(name));
  ASSERT_TRUE(byName.ok()) << byName.error().text();
  // The process token and the account lookup are separate ways to the same profile, so they must
  // agree.
  EXPECT_EQ(*byName, *mine);
}

TEST(HomeDir, UnknownUserIsAnError) {
  auto r = homeDir("no-such-user-vornalt");
  ASSERT_FALSE(r.ok());
  // Only the beginning is compared, as the rest is the system's own message.
  EXPECT_EQ(r.error().text().rfind("looking up user 'no-such-user-vornalt': ", 0), 0u)
      << r.error().text();
}

}  // namespace
}  // namespace vornalt::platform
