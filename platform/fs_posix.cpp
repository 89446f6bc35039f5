/*
 * Answers home directory, current directory and existence queries with POSIX calls, and turns
 * failures into Errors that name the failed step. homeDir picks its source: HOME, the user id or
 * the given name; the last two share passwdHome, which takes the lookup as a callable.
 */
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/fs.h"

namespace vornalt::platform {

namespace {

std::string errnoText(int err) {
  return std::strerror(err);
}

// getpwnam_r/getpwuid_r with a buffer that grows until the entry fits.
template <class Lookup>
Expected<std::string> passwdHome(const std::string& who, Lookup lookup) {
  // sysconf gives -1 when there is no fixed limit; 1024 is then the starting size.
  long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buf(hint > 0 ? static_cast<std::size_t>(hint) : 1024);
  while (true) {
    passwd entry{};
    passwd* found = nullptr;
    int rc = lookup(&entry, buf.data(), buf.size(), &found);
    // Doubling stops at 1 MiB: from 1024 that is ten steps, after which ERANGE is returned as an
    // error.
    if (rc == ERANGE && buf.size() < (1u << 20)) {
      buf.resize(buf.size() * 2);
      continue;
    }
    if (rc != 0) return Error{"looking up user " + who + ": " + errnoText(rc)};
    // A return code of 0 without an entry means that no such user was found.
    if (found == nullptr) return Error{"unknown user " + who};
    return std::string(found->pw_dir);
  }
}

}  // namespace

Expected<std::string> homeDir(std::string_view user) {
  if (user.empty()) {
    // $HOME wins for the current user, as shells do for a bare "~".
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
      return std::string(home);
    const uid_t uid = getuid();
    return passwdHome("id " + std::to_string(uid),
                      [uid](passwd* e, char* b, std::size_t n, passwd** r) {
                        return getpwuid_r(uid, e, b, n, r);
                      });
  }
  const std::string name(user);
  return passwdHome("\"" + name + "\"", [&name](passwd* e, char* b, std::size_t n, passwd** r) {
    return getpwnam_r(name.c_str(), e, b, n, r);
  });
}

Expected<std::string> currentDir() {
  std::vector<char> buf(4096);
  while (getcwd(buf.data(), buf.size()) == nullptr) {
    if (errno != ERANGE) return Error{"getcwd: " + errnoText(errno)};
    buf.resize(buf.size() * 2);
  }
  return std::string(buf.data());
}

Expected<bool> pathExists(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) return true;
  // ENOTDIR means that a leading part of the path is not a directory, so nothing can exist below
  // it.
  if (errno == ENOENT || errno == ENOTDIR) return false;
  return Error{"stat " + path + ": " + errnoText(errno)};
}

}  // namespace vornalt::platform
