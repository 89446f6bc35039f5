#include "cmd/vornalt/paths.h"

#include "platform/fs.h"
#include "platform/host.h"

namespace vornalt {

namespace {

bool isWinSep(char c) {
  return c == '\\' || c == '/';
}
bool isPosixSep(char c) {
  return c == '/';
}

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Splits the first element off a Windows path (without its separator); false when no
// separator follows it.
bool cutElement(std::string_view& rest, std::string_view& element) {
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (isWinSep(rest[i])) {
      element = rest.substr(0, i);
      rest.remove_prefix(i + 1);
      return true;
    }
  }
  element = rest;
  rest = {};
  return false;
}

// The length of the leading volume name: "C:", "\\server\share", or a device path such as
// "\\.\C:" and "\\?\UNC\server\share".
std::size_t volumeNameLen(std::string_view path) {
  if (path.size() < 2) return 0;
  if (path[1] == ':' && isLetter(path[0])) return 2;
  if (!isWinSep(path[0]) || !isWinSep(path[1])) return 0;
  std::string_view rest = path.substr(2), first, second, skip;
  cutElement(rest, first);
  if (!cutElement(rest, second)) return path.size();
  if (first != "." && first != "?") return path.size() - rest.size() - 1;  // \\server\share
  if (second.size() == 3 && upper(second[0]) == 'U' && upper(second[1]) == 'N' &&
      upper(second[2]) == 'C') {
    cutElement(rest, skip);  // server
    if (!cutElement(rest, skip)) return path.size();
  }
  return path.size() - rest.size() - 1;
}

// Lexical cleaning of everything after the volume name: the shortest equivalent path.
std::string cleanAfterVolume(std::string_view volume, std::string_view path, char sep,
                             bool (*isSep)(char)) {
  const bool rooted = !path.empty() && isSep(path[0]);
  std::string out;
  std::size_t dotdot = 0;  // out before this index cannot be backtracked by ".."
  if (rooted) {
    out += sep;
    dotdot = 1;
  }
  std::size_t r = 0;
  const std::size_t n = path.size();
  while (r < n) {
    if (isSep(path[r])) {
      ++r;
    } else if (path[r] == '.' && (r + 1 == n || isSep(path[r + 1]))) {
      ++r;
    } else if (path[r] == '.' && path[r + 1] == '.' && (r + 2 == n || isSep(path[r + 2]))) {
      r += 2;
      if (out.size() > dotdot) {
        std::size_t w = out.size() - 1;
        while (w > dotdot && !isSep(out[w])) --w;
        out.resize(w);
      } else if (!rooted) {
        if (!out.empty()) out += sep;
        out += "..";
        dotdot = out.size();
      }
    } else {
      if ((rooted && out.size() != 1) || (!rooted && !out.empty())) out += sep;
      for (; r < n && !isSep(path[r]); ++r) out += path[r];
    }
  }
  // push_back rather than = ".": g++ 12 at -O3 misreports that as an overlapping copy.
  if (out.empty()) out.push_back('.');
  std::string result(volume);
  result += out;
  return result;
}

std::string cleanWindows(std::string_view path) {
  const std::size_t vol = volumeNameLen(path);
  std::string cleaned;
  if (vol == path.size() && vol > 1 && isWinSep(path[0])) {
    cleaned = std::string(path);  // a bare UNC share
  } else {
    cleaned = cleanAfterVolume(path.substr(0, vol), path.substr(vol), '\\', isWinSep);
  }
  for (char& c : cleaned) {
    if (c == '/') c = '\\';
  }
  return cleaned;
}

// Replaces "~" or "~name" up to the first sep by that user's home directory.
Expected<std::string> expandHome(std::string_view path, char sep, const HomeLookup& home) {
  if (path.empty() || path[0] != '~') return std::string(path);
  const std::size_t end = path.find(sep);
  const std::string_view user = path.substr(1, end == std::string_view::npos ? end : end - 1);
  auto dir = home(user);
  if (!dir) return dir.error();
  return *dir + std::string(end == std::string_view::npos ? "" : path.substr(end));
}

}  // namespace

Expected<std::string> canonicalizeWindows(std::string_view path, const CwdLookup& cwd,
                                          const HomeLookup& home) {
  if (path.empty()) return Error{"empty path"};
  auto expanded = expandHome(path, '\\', home);
  if (!expanded) return expanded.error();
  const std::string& p = *expanded;
  const std::size_t vol = volumeNameLen(p);
  const bool unc = vol > 1 && isWinSep(p[0]);
  const bool rooted = vol < p.size() && isWinSep(p[vol]);
  if (unc || (vol > 0 && rooted)) return cleanWindows(p);

  auto dir = cwd();
  if (!dir) return dir.error();
  const std::string& wd = *dir;
  const std::size_t wdVol = volumeNameLen(wd);
  if (vol == 2) {
    // "D:rel" is relative to the working directory only on that same drive; elsewhere the
    // drive's own working directory is unknown, so its root is taken.
    if (wdVol == 2 && upper(wd[0]) == upper(p[0])) return cleanWindows(wd + "\\" + p.substr(2));
    return cleanWindows(p.substr(0, 2) + "\\" + p.substr(2));
  }
  if (rooted) return cleanWindows(wd.substr(0, wdVol) + p);  // "\dir" on the current volume
  return cleanWindows(wd + "\\" + p);
}

Expected<std::string> canonicalizePosix(std::string_view path, const CwdLookup& cwd,
                                        const HomeLookup& home) {
  if (path.empty()) return Error{"empty path"};
  auto expanded = expandHome(path, '/', home);
  if (!expanded) return expanded.error();
  std::string p = *expanded;
  if (p.empty() || p[0] != '/') {
    auto dir = cwd();
    if (!dir) return dir.error();
    p = *dir + "/" + p;
  }
  return cleanAfterVolume("", p, '/', isPosixSep);
}

Expected<std::string> canonicalize(std::string_view path) {
  const CwdLookup cwd = [] { return platform::currentDir(); };
  const HomeLookup home = [](std::string_view user) { return platform::homeDir(user); };
  return platform::windowsPaths() ? canonicalizeWindows(path, cwd, home)
                                  : canonicalizePosix(path, cwd, home);
}

std::string firstExisting(const std::vector<std::string>& candidates,
                          const std::function<bool(const std::string&)>& exists) {
  for (const std::string& path : candidates) {
    if (exists(path)) return path;
  }
  return candidates.front();
}

}  // namespace vornalt
