#include "storcli/verinfo.h"

#include <cstdio>
#include <string>

#include "storcli/errors.h"
#include "util/text.h"

namespace vornalt::storcli {

namespace {

constexpr std::string_view kMonths[] = {"january",   "february", "march",    "april",
                                        "may",       "june",     "july",     "august",
                                        "september", "october",  "november", "december"};

// The month of a name written in full or as its first three letters, in any letter case;
// 0 when it names none.
unsigned monthNumber(std::string_view name) {
  const std::string lower = toLowerAscii(name);
  for (unsigned i = 0; i < 12; ++i) {
    if (lower == kMonths[i] || (lower.size() == 3 && kMonths[i].substr(0, 3) == lower)) {
      return i + 1;
    }
  }
  return 0;
}

}  // namespace

// StorCLI writes "May 10, 2019"; PercCli builds write the month in full and the day without
// a leading zero ("July 1, 2019"), so both forms are read rather than failing every check.
Expected<std::chrono::sys_seconds> parseReleaseDate(std::string_view text) {
  auto bad = [&](std::string_view why) {
    return Error{"invalid release date \"" + std::string(text) + "\": " + std::string(why) +
                 " (want a date like \"May 10, 2019\")"};
  };
  const auto blank = text.find(' ');
  const auto comma = text.find(", ");
  if (blank == std::string_view::npos || comma == std::string_view::npos || comma < blank ||
      comma - blank < 2 || comma - blank > 3 || text.size() != comma + 6) {
    return bad("not in the form \"Mon DD, YYYY\"");
  }
  const unsigned m = monthNumber(text.substr(0, blank));
  if (m == 0) return bad("unknown month");
  auto d = parseUint64(text.substr(blank + 1, comma - blank - 1));
  auto y = parseUint64(text.substr(comma + 2));
  if (!d || !y) return bad("day or year is not a number");

  using namespace std::chrono;
  const year_month_day ymd{year{static_cast<int>(*y)}, month{m}, day{static_cast<unsigned>(*d)}};
  if (!ymd.ok()) return bad("no such day");
  return sys_seconds{sys_days{ymd}.time_since_epoch()};
}

Expected<VerInfo> verToSemVer(std::string_view storCliVer) {
  VerInfo out;
  // A blank text is treated as no version at all, like an empty one.
  auto words = splitWords(trimSpace(storCliVer));
  if (words.empty()) return out;

  if (words.size() == 4) {
    std::string date =
        std::string(words[1]) + " " + std::string(words[2]) + " " + std::string(words[3]);
    auto when = parseReleaseDate(date);
    if (!when) return when.error();
    out.buildDate = *when;
  }

  auto parts = splitAll(words[0], '.');
  if (parts.size() != 4) return errBadVerStr();
  std::array<std::uint64_t, 4> ver{};
  for (std::size_t i = 0; i < 4; ++i) {
    auto n = parseUint64(parts[i]);
    if (!n) return errBadVerStr();
    ver[i] = *n;
  }
  out.ver = ver;
  out.major = ver[0];
  out.minor = ver[1];
  out.patch = ver[2];
  out.build = ver[3];

  out.semVer =
      std::to_string(out.major) + "." + std::to_string(out.minor) + "." + std::to_string(out.patch);
  if (out.buildDate) {
    const std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(*out.buildDate)};
    char buf[64];
    std::snprintf(buf, sizeof buf, "+%04llu.%04d%02u%02u",
                  static_cast<unsigned long long>(out.build), static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    out.semVer += buf;
  }
  // "v" + semVer is always a valid semantic version here: three plain decimal numbers without
  // leading zeros, and build metadata of digits and dots, so there is nothing left to check.
  return out;
}

}  // namespace vornalt::storcli
