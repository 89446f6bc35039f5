#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "util/expected.h"

namespace vornalt {

// Looks up a home directory: the current user's for an empty name, else the named user's.
using HomeLookup = std::function<Expected<std::string>(std::string_view user)>;
// Tells the current working directory.
using CwdLookup = std::function<Expected<std::string>()>;

// Canonicalises a path by the Windows rules: an empty path fails with "empty path"; a leading
// "~" up to the first backslash becomes the current user's ("~") or the named user's
// ("~name") home directory, and a failed lookup is the error; the result is made absolute
// against the working directory (asked only when needed) and cleaned: no "." or ".."
// elements, no doubled separators, forward slashes turned into backslashes, drive letters
// and UNC shares (\\server\share) kept. Symbolic links and variables are left alone.
Expected<std::string> canonicalizeWindows(std::string_view path, const CwdLookup& cwd,
                                          const HomeLookup& home);

// The same by the POSIX rules: "~" or "~name" up to the first "/", "/" as the only separator.
Expected<std::string> canonicalizePosix(std::string_view path, const CwdLookup& cwd,
                                        const HomeLookup& home);

// Canonicalises a path by the rules of this host, with its working and home directories.
Expected<std::string> canonicalize(std::string_view path);

// The first of candidates (at least one) that exists, else the first, whose absence the check
// then reports: StorCLI at its default path unless only StorCLI2 or PercCli2 is installed.
std::string firstExisting(const std::vector<std::string>& candidates,
                          const std::function<bool(const std::string&)>& exists);

}  // namespace vornalt
