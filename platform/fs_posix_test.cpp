/*
 * Runs the POSIX file-system functions against a temporary folder, the real working directory and
 * the real user database. Expected values come from std::filesystem and HOME where possible, and
 * from fixed text for root and for an unknown user.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/fs.h"

namespace vornalt::platform {
namespace {

namespace fs = std::filesystem;

TEST(FsPosix, PathExists) {
  const fs::path dir = fs::temp_directory_path() / ("vornalt-fs-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "file") << "x";
  const struct {
    std::string path;
    bool exists;
  } cases[] = {
      {dir.string(), true},
      {(dir / "file").string(), true},
      {(dir / "missing").string(), false},
      {(dir / "file" / "child").string(), false},  // ENOTDIR
      {"", false},
  };
  for (const auto& c : cases) {
    auto r = pathExists(c.path);
    ASSERT_TRUE(r.ok()) << c.path << ": " << r.error().text();
    EXPECT_EQ(*r, c.exists) << c.path;
  }
  // Any other failure of the examination is an error, not a "no".
  const std::string tooLong = (dir / std::string(300, 'a')).string();
  // A single name of 300 characters is over the usual limit of 255, so stat fails with
  // ENAMETOOLONG instead of ENOENT.
  auto r = pathExists(tooLong);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().text(), "stat " + tooLong + ": File name too long");
  fs::remove_all(dir);
}

TEST(FsPosix, CurrentDir) {
  auto cwd = currentDir();
  ASSERT_TRUE(cwd.ok()) << cwd.error().text();
  EXPECT_EQ(*cwd, fs::current_path().string());
}

TEST(FsPosix, HomeDirs) {
  const char* home = std::getenv("HOME");
  // With HOME unset or empty, homeDir would ask the user database, so there is nothing to compare
  // with.
  if (home != nullptr && *home != '\0') {
    auto mine = homeDir("");
    ASSERT_TRUE(mine.ok()) << mine.error().text();
    EXPECT_EQ(*mine, home);
  }
  auto root = homeDir("root");
  ASSERT_TRUE(root.ok()) << root.error().text();
  EXPECT_EQ(*root, "/root");
  auto nobody = homeDir("no-such-user-vornalt");
  ASSERT_FALSE(nobody.ok());
  EXPECT_EQ(nobody.error().text(), "unknown user \"no-such-user-vornalt\"");
}

}  // namespace
}  // namespace vornalt::platform
