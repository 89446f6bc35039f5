#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "util/expected.h"

namespace vornalt::storcli {

// A StorCLI version text taken apart, e.g. "007.1017.0000.0000 May 10, 2019".
struct VerInfo {
  std::array<std::uint64_t, 4> ver{};  // the four parts of the dotted number
  std::uint64_t major = 0;             // ver[0]
  std::uint64_t minor = 0;             // ver[1]
  std::uint64_t patch = 0;             // ver[2]
  std::uint64_t build = 0;             // ver[3]
  // The release date at midnight UTC; absent when the text carries no date.
  std::optional<std::chrono::sys_seconds> buildDate;
  // The semantic version without a leading "v": "7.1017.0+0000.20190510", or "1.2.3" when
  // there is no date.
  std::string semVer;
};

// Reads a StorCLI version: a four-part dotted number, optionally followed by a release date
// such as "May 10, 2019". An empty or blank text gives empty results; a number of other than
// four parts, or a part that is not an unsigned decimal number, fails with errBadVerStr; a date
// that does not parse fails with the date's error.
Expected<VerInfo> verToSemVer(std::string_view storCliVer);

// Reads a release date such as "May 10, 2019" or "July 1, 2019": an English month written in
// full or as its first three letters (any letter case), a blank, the day in one or two digits,
// a comma, a blank and a four-digit year; midnight UTC of that day.
Expected<std::chrono::sys_seconds> parseReleaseDate(std::string_view text);

}  // namespace vornalt::storcli
