/*
 * Tests turning a path as a user types it into an absolute canonical one, by Windows rules, by
 * Posix rules and by those of the running host. The functions for fixed rules get the working
 * directory and the home directories through callbacks, so their tables do not depend on the
 * machine and can make a lookup fail. A table row holds an input with its canonical path or its
 * exact error text, and check handles both kinds. The last tests use the real working directory
 * and the platform's StorCLI paths, then the choice among candidate files.
 */
#include "cmd/vornalt/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/host.h"

namespace vornalt {
namespace {

struct PathCase {
  std::string in;
  std::string want;  // the canonical path, or the error text
  bool ok = true;
};

// A fixed host: current user "me", one other user "bob", no one else.
HomeLookup homes(std::string myHome, std::string bobHome) {
  // Captured by copy: the two strings are parameters of homes and are gone when the returned
  // lookup runs. An empty user name stands for the current user, which is what a bare "~" asks
  // for.
  return [=](std::string_view user) -> Expected<std::string> {
    if (user.empty()) return myHome;
    if (user == "bob") return bobHome;
    return Error{"unknown user \"" + std::string(user) + "\""};
  };
}

// The ASSERT macros return from check alone. A row with the wrong outcome thus ends before its
// value or error is compared, and the loop of the calling test goes on with the next row.
void check(const PathCase& c, const Expected<std::string>& got) {
  if (c.ok) {
    ASSERT_TRUE(got.ok()) << c.in << ": " << got.error().text();
    EXPECT_EQ(*got, c.want) << c.in;
  } else {
    ASSERT_FALSE(got.ok()) << c.in << " gave " << *got;
    EXPECT_EQ(got.error().text(), c.want) << c.in;
  }
}

TEST(Paths, Windows) {
  const CwdLookup cwd = [] { return std::string("C:\\work\\dir"); };
  const HomeLookup home = homes("C:\\Users\\me", "D:\\Homes\\bob");
  const PathCase cases[] = {
      {"", "empty path", false},
      {"C:\\Icinga\\deps\\StorCLI\\storcli64.exe", "C:\\Icinga\\deps\\StorCLI\\storcli64.exe"},
      {"c:/Program Files/storcli64.exe", "c:\\Program Files\\storcli64.exe"},
      {"C:\\a\\\\b\\.\\c\\..\\d\\", "C:\\a\\b\\d"},
      {"C:\\..\\..\\x", "C:\\x"},
      {"C:\\", "C:\\"},
      {"storcli64.exe", "C:\\work\\dir\\storcli64.exe"},
      {".", "C:\\work\\dir"},
      {"..\\..\\..\\up", "C:\\up"},
      {"sub/./x/../y", "C:\\work\\dir\\sub\\y"},
      {"\\rooted\\x", "C:\\rooted\\x"},
      {"c:rel\\x", "C:\\work\\dir\\rel\\x"},  // same drive: its working directory
      {"D:rel\\x", "D:\\rel\\x"},             // other drive: its root
      {"\\\\server\\share\\x\\..\\y", "\\\\server\\share\\y"},
      {"//server/share/x", "\\\\server\\share\\x"},
      {"\\\\server\\share\\..\\..", "\\\\server\\share\\"},
      {"\\\\server\\share", "\\\\server\\share"},
      {"\\\\?\\C:\\x\\..\\y", "\\\\?\\C:\\y"},
      {"~", "C:\\Users\\me"},
      {"~\\storcli\\..\\bin\\storcli64.exe", "C:\\Users\\me\\bin\\storcli64.exe"},
      {"~bob\\x", "D:\\Homes\\bob\\x"},
      {"~nobody\\x", "unknown user \"nobody\"", false},
      // Only a backslash ends the user name.
      {"~/x", "unknown user \"/x\"", false},
      {"a~b", "C:\\work\\dir\\a~b"},
  };
  for (const auto& c : cases) check(c, canonicalizeWindows(c.in, cwd, home));
}

// Here the root is the share, not a drive. A rooted "\x" lands directly under \\srv\share, and the
// second and third ".." have nothing left to remove.
TEST(Paths, WindowsRelativeToUncWorkingDirectory) {
  const CwdLookup cwd = [] { return std::string("\\\\srv\\share\\dir"); };
  const HomeLookup home = homes("C:\\Users\\me", "");
  const PathCase cases[] = {
      {"x", "\\\\srv\\share\\dir\\x"},
      {"\\x", "\\\\srv\\share\\x"},
      {"..\\..\\..", "\\\\srv\\share\\"},
  };
  for (const auto& c : cases) check(c, canonicalizeWindows(c.in, cwd, home));
}

TEST(Paths, Posix) {
  const CwdLookup cwd = [] { return std::string("/work/dir"); };
  // bob's home ends in a slash, yet "~bob" must give /srv/bob: a home that was looked up is
  // canonicalized like the rest of the path.
  const HomeLookup home = homes("/home/me", "/srv/bob/");
  const PathCase cases[] = {
      {"", "empty path", false},
      {"/opt/MegaRAID/storcli/storcli64", "/opt/MegaRAID/storcli/storcli64"},
      {"//opt///x/./y/../z/", "/opt/x/z"},
      {"/../..", "/"},
      {"storcli64", "/work/dir/storcli64"},
      {".", "/work/dir"},
      {"../../../up", "/up"},
      {"a\\b", "/work/dir/a\\b"},  // a backslash is an ordinary character here
      {"~", "/home/me"},
      {"~/bin/../storcli64", "/home/me/storcli64"},
      {"~bob/x", "/srv/bob/x"},
      {"~bob", "/srv/bob"},
      {"~nobody/x", "unknown user \"nobody\"", false},
      {"x~", "/work/dir/x~"},
  };
  for (const auto& c : cases) check(c, canonicalizePosix(c.in, cwd, home));
}

TEST(Paths, WorkingDirectoryIsAskedOnlyForRelativePaths) {
  // This lookup fails whenever it is called, so an absolute path that still succeeds shows that it
  // does not depend on the working directory. A relative one must pass on the lookup's error text
  // unchanged.
  const CwdLookup broken = [] { return Expected<std::string>(Error{"getcwd: gone"}); };
  const HomeLookup home = homes("/home/me", "");
  check({"/abs/x", "/abs/x"}, canonicalizePosix("/abs/x", broken, home));
  check({"rel", "getcwd: gone", false}, canonicalizePosix("rel", broken, home));
  check({"C:\\x", "C:\\x"}, canonicalizeWindows("C:\\x", broken, home));
  check({"x", "getcwd: gone", false}, canonicalizeWindows("x", broken, home));
}

TEST(Paths, HostRules) {
  auto got = canonicalize("some/../file");
  ASSERT_TRUE(got.ok()) << got.error().text();
  // The ".." cancels "some", which need not exist. make_preferred switches to the host's own
  // separator, so that one expectation fits Windows and Posix.
  std::filesystem::path want = std::filesystem::current_path() / "file";
  EXPECT_EQ(*got, want.make_preferred().string());
  auto empty = canonicalize("");
  ASSERT_FALSE(empty.ok());
  EXPECT_EQ(empty.error().text(), "empty path");
  // The default StorCLI locations are already canonical on their host.
  std::vector<std::string> defaults = platform::storcli2Paths();
  defaults.push_back(platform::defaultStorcliPath());
  for (const std::string& path : defaults) {
    auto storcli = canonicalize(path);
    ASSERT_TRUE(storcli.ok());
    EXPECT_EQ(*storcli, path);
  }
}

// StorCLI at its default path wins; StorCLI2 or PercCli2 at theirs is taken when it is alone;
// with none there, StorCLI's path is the one reported missing.
TEST(Paths, DefaultStorcliIsTheFirstThatExists) {
  const std::vector<std::string> candidates = {"storcli64", "storcli2", "perccli2"};
  const struct {
    std::set<std::string> present;
    const char* want;
  } cases[] = {
      {{"storcli64", "storcli2", "perccli2"}, "storcli64"},
      {{"storcli2", "perccli2"}, "storcli2"},
      {{"perccli2"}, "perccli2"},
      {{}, "storcli64"},
  };
  for (const auto& c : cases) {
    // The predicate stands in for the disk. present sorts its names and so begins with "perccli2"
    // in the first row, but "storcli64" is wanted: the order of candidates decides.
    EXPECT_EQ(
        firstExisting(candidates, [&](const std::string& p) { return c.present.count(p) > 0; }),
        c.want);
  }
}

}  // namespace
}  // namespace vornalt
