/*
 * Turns the raw text values of a build into a BuildInfo and formats it for display. readBuildInfo
 * copies the texts, parses the commit count and the build time, composes the one-line version, and
 * takes major, minor and patch from that line when it is a valid semantic version. The order
 * matters, because the line depends on the commit count and the dirty flag. detail and meta only
 * print stored fields, so the fields have to be filled first; detail ends with the text of meta.
 */
#include "version/build_info.h"

#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

#include "util/decimal.h"
#include "version/semver.h"

namespace vornalt::version {

namespace {

// Empty text counts as blank too, so an unset build value is skipped instead of parsed.
bool isBlank(std::string_view s) {
  return s.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

// A signed decimal 64-bit integer with an optional sign; the text is taken as it is, so
// surrounding blanks make it fail. what names the value in the error.
Expected<std::int64_t> parseInt64(std::string_view what, std::string_view text) {
  const auto n = parseDecimalInt64(text);
  if (n) return n.value;
  return Error{"invalid " + std::string(what) + " \"" + std::string(text) + "\": " +
               (n.fault == DecimalFault::Range ? "out of range for a 64-bit integer"
                                               : "not a decimal integer")};
}

// A component of a valid canonical version: only digits. One too large for a signed 64-bit
// integer is left at 0 rather than failing the version report.
std::uint64_t numberOrZero(std::string_view digits) {
  const auto n = parseDecimalInt64(digits);
  return n ? static_cast<std::uint64_t>(n.value) : 0;
}

std::vector<std::string_view> splitDots(std::string_view s) {
  std::vector<std::string_view> parts;
  while (true) {
    std::size_t dot = s.find('.');
    parts.push_back(s.substr(0, dot));
    if (dot == std::string_view::npos) return parts;
    s.remove_prefix(dot + 1);
  }
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian), exact over the whole int64 range.
struct Civil {
  std::int64_t year;
  unsigned month, day;
};
// Counts in years that begin on 1 March, which puts the leap day last, and in eras of 400 years,
// which are 146097 days each. Day 0 becomes 719468: era 4, day 135080 of the era, year 369 of the
// era, day 306 of that year. That gives mp 10 and day 1, so the month is January; January and
// February belong to the next civil year, hence 369 + 1600 + 1 = 1970.
Civil civilFromDays(std::int64_t z) {
  z += 719468;
  // Division truncates toward zero, so a negative z is shifted first to round down. This keeps doe
  // within 0 to 146096.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const auto day = static_cast<unsigned>(doy - (153 * mp + 2) / 5 + 1);
  const auto month = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

}  // namespace

std::string_view patchDigits(std::string_view s) {
  std::size_t n = 0;
  while (n < s.size() && s[n] >= '0' && s[n] <= '9') ++n;
  // "3" and "3-rc" both give "3", while "x" and "3x" give an empty view.
  if (n == 0) return {};
  if (n < s.size()) {
    // The suffix after "-" or "+" may be anything on the same line.
    if ((s[n] != '-' && s[n] != '+') || s.find('\n', n) != std::string_view::npos) return {};
  }
  return s.substr(0, n);
}

std::string commitIdentifier(std::string_view id) {
  // Semantic versioning forbids leading zeros in a numeric pre-release identifier, so "0123456"
  // becomes "g0123456". A lone "0" and an id with a letter, such as "01ab", stay as they are. An
  // empty id also passes this test, and the size check below keeps id[0] from being read.
  const bool digits = id.find_first_not_of("0123456789") == std::string_view::npos;
  std::string out;
  // Appended piecewise: g++ 12 at -O3 misreports "g" + std::string as an overlapping copy.
  if (digits && id.size() > 1 && id[0] == '0') out.push_back('g');
  out += id;
  return out;
}

std::string formatUtc(std::chrono::sys_seconds t) {
  const std::int64_t secs = t.time_since_epoch().count();
  std::int64_t days = secs / 86400;
  std::int64_t rem = secs % 86400;
  // Before 1970 the remainder is negative, so a day is borrowed: -1 becomes day -1 with 86399
  // seconds, which prints as 1969-12-31 23:59:59.
  if (rem < 0) {
    rem += 86400;
    --days;
  }
  const Civil c = civilFromDays(days);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u %02d:%02d:%02d +0000 UTC",
                static_cast<long long>(c.year), c.month, c.day, static_cast<int>(rem / 3600),
                static_cast<int>(rem / 60 % 60), static_cast<int>(rem % 60));
  return buf;
}

std::string toolchainVersion() {
#if defined(__clang__)
  // Clang is tested first because it usually defines __GNUC__ as well and would otherwise be
  // reported as GCC.
  std::string name = "Clang " __clang_version__;
#elif defined(__GNUC__)
  std::string name = "GCC " __VERSION__;
#elif defined(_MSC_VER)
  std::string name = "MSVC " + std::to_string(_MSC_FULL_VER);
#else
  std::string name = "unknown compiler";
#endif
#if defined(__MINGW64__)
  // The 64-bit macro comes first, since 64-bit MinGW defines __MINGW32__ too.
  name += " (MinGW-w64)";
#elif defined(__MINGW32__)
  name += " (MinGW)";
#endif
  return name;
}

Expected<void> readBuildInfo(const BuildValues& v, BuildInfo& out) {
  // Starts afresh, so nothing from an earlier call survives in a field that stays unset below.
  out = BuildInfo{};
  out.SourceControl = v.sourceControl;
  out.RepoURI = v.repoUri;
  out.ProjectVersion = v.projectVersion;
  out.TagVersion = v.version;
  out.CommitHash = v.commitHash;
  out.CommitId = v.commitShort;
  out.BuildUser = v.buildUser;
  out.RealBuildUser = v.buildSudoUser;
  out.BuildHost = v.buildHost;
  out.ToolchainVersion = toolchainVersion();

  std::optional<Error> pending;
  if (!isBlank(v.numCommitsAfterTag)) {
    auto n = parseInt64("commit count", v.numCommitsAfterTag);
    if (!n) {
      pending = n.error();
    } else if (*n < 0) {
      // Stored unsigned, a negative count would print as a huge one.
      pending = Error{"invalid commit count \"" + v.numCommitsAfterTag + "\": negative"};
    } else {
      out.PostTagCommits = static_cast<std::uint64_t>(*n);
    }
  }
  if (!isBlank(v.buildTime)) {
    auto t = parseInt64("build time", v.buildTime);
    pending.reset();
    if (t) {
      out.BuildTime = std::chrono::sys_seconds{std::chrono::seconds{*t}};
    } else {
      pending = t.error();
    }
  }
  // Only the exact text "1" means dirty; "true" or an empty value does not.
  out.Dirty = v.isDirty == "1";

  const bool tagged = !out.TagVersion.empty();
  const bool projectVersioned = !tagged && !out.ProjectVersion.empty();
  std::string line;
  // A tag wins over a project version. Tag "v1.2.3" with 4 later commits, short id "abc1234" and
  // local changes gives "v1.2.3-abc1234+4.dirty"; a clean build on the tag itself gives just
  // "v1.2.3".
  if (tagged) {
    line = out.TagVersion;
    if (out.PostTagCommits > 0) out.Pre = out.CommitId;
  } else if (projectVersioned) {
    line = out.ProjectVersion;
    // A build from a source archive knows no commit.
    out.Pre = commitIdentifier(out.CommitId);
  } else {
    line = out.SourceControl;
    out.Pre = out.CommitHash;
  }
  if (!out.Pre.empty()) line += "-" + out.Pre;
  if (out.PostTagCommits > 0 || out.Dirty) {
    out.Build = std::to_string(out.PostTagCommits) + (out.Dirty ? ".dirty" : "");
    line += "+" + out.Build;
  }
  // Stored before the "v" is added, so a project version such as "1.2.0" is shown without it.
  out.short_ = line;

  // Tags carry their "v"; the project version is a plain semantic version.
  const std::string semver = projectVersioned ? "v" + line : line;
  if (!isValid(semver)) {
    if (pending) return *pending;
    return {};
  }
  const std::string canon = canonical(semver);
  const auto parts = splitDots(canon);
  // "v1.2.3-rc.1" splits into "v1", "2", "3-rc" and "1". The first loses its "v", patchDigits cuts
  // the third to "3", and parts after it are ignored.
  out.Major = numberOrZero(parts[0].substr(1));
  out.Minor = numberOrZero(parts[1]);
  out.Patch = numberOrZero(patchDigits(parts[2]));
  return {};
}

Expected<void> readBuildInfo(BuildInfo& out) {
  return readBuildInfo(compiledBuildValues(), out);
}

std::string BuildInfo::detail() const {
  const bool tagged = !TagVersion.empty();
  const std::string commits = std::to_string(PostTagCommits);
  std::string s = short_ + "\n\n";
  s += "====\nSource Control: " + SourceControl + "\nRepo URI: " + RepoURI + "\n";
  if (!tagged) {
    s += "Version: (Unversioned)\nCommit Hash: " + CommitHash + "\n";
  } else if (PostTagCommits > 0) {
    s += "Version Base: " + TagVersion + "\nCommit Hash: " + CommitHash + "\n";
  } else {
    s += "Version: " + TagVersion + "\n";
  }
  s += "# of Commits Since " + (tagged ? TagVersion : CommitId) + ": " + commits + "\n";
  s += std::string("Uncommitted/Unstaged Changes: ") +
       (Dirty ? "yes (dirty/monkeypatched build)\n" : "no (clean build)\n");
  // With neither a tag nor a project version there is no version number to show, so this block is
  // left out.
  if (tagged || !ProjectVersion.empty()) {
    s += "====\nMajor: " + std::to_string(Major) + "\nMinor: " + std::to_string(Minor) +
         "\nPatch: " + std::to_string(Patch) + "\n";
  }
  s += "====\n";
  return s + meta();
}

std::string BuildInfo::meta() const {
  std::string s;
  // Two users are printed only when the second is known and differs; otherwise one line is enough.
  if (!RealBuildUser.empty() && RealBuildUser != BuildUser) {
    s += "Real Build User: " + RealBuildUser + "\nSudo Build User: " + BuildUser + "\n";
  } else {
    s += "Build User: " + BuildUser + "\n";
  }
  s += "Build Time: " + formatUtc(BuildTime) + "\nBuild Host: " + BuildHost + "\n";
  s += "Toolchain: " + ToolchainVersion + "\n";
  return s;
}

}  // namespace vornalt::version
