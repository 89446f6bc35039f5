/*
 * Turns the version text that StorCLI prints into numbers, an optional build date and a semantic
 * version string. VersionInfo passes the text from a command status to VerToSemVer, which calls
 * parseReleaseDate when three date words follow the version. Failures travel in the err member of
 * the result, so callers must look there before they use the numbers.
 */
#include <cstdio>
#include <string>

#include "storcli/errors.h"
#include "storcli/numconv.h"
#include "storcli/text.h"
#include "storcli/verinfo.h"

namespace vornalt::storcli {

namespace {

constexpr std::string_view kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};

}  // namespace

Expected<std::chrono::sys_seconds> parseReleaseDate(std::string_view text) {
  // Copies the text into the message, so the error does not depend on the caller's buffer.
  auto bad = [&](std::string_view why) {
    return Error{"invalid release date \"" + std::string(text) + "\": " + std::string(why) +
                 " (want a date like \"May 10, 2019\")"};
  };
  // Fixed layout "Mon DD, YYYY": 12 characters.
  if (text.size() != 12 || text[3] != ' ' || text[6] != ',' || text[7] != ' ') {
    return bad("not in the form \"Mon DD, YYYY\"");
  }
  // Lowering the case lets "May", "MAY" and "may" all match the table.
  const std::string abbr = toLower(text.substr(0, 3));
  // Months count from 1, which leaves 0 free to mean that no name matched.
  unsigned m = 0;
  for (unsigned i = 0; i < 12; ++i) {
    if (abbr == kMonths[i]) m = i + 1;
  }
  if (m == 0) return bad("unknown month");
  std::string_view dd = text.substr(4, 2);
  std::string_view yyyy = text.substr(8, 4);
  auto d = parseUint64(dd);
  auto y = parseUint64(yyyy);
  if (!d || !y) return bad("day or year is not a number");

  using namespace std::chrono;
  const year_month_day ymd{year{static_cast<int>(*y)}, month{m}, day{static_cast<unsigned>(*d)}};
  // Catches dates that are well formed but do not exist, such as "Feb 30, 2019".
  if (!ymd.ok()) return bad("no such day");
  return sys_seconds{sys_days{ymd}.time_since_epoch()};
}

VerInfo VerToSemVer(std::string_view storCliVer) {
  VerInfo out;
  // A blank text is treated as no version at all, like an empty one.
  auto words = splitWords(trimSpace(storCliVer));
  if (words.empty()) return out;

  // Any other word count, such as two or five, leaves the date unset without an error; only the
  // first word is then used.
  if (words.size() == 4) {
    std::string date =
        std::string(words[1]) + " " + std::string(words[2]) + " " + std::string(words[3]);
    auto when = parseReleaseDate(date);
    if (!when) {
      out.err = when.error();
      return out;
    }
    out.buildDate = *when;
  }

  auto parts = splitAll(words[0], '.');
  if (parts.size() != 4) {
    out.err = ErrBadVerStr();
    return out;
  }
  // Numbers gather in a local array first, so a bad fourth part does not leave the first three in
  // the result.
  std::array<std::uint64_t, 4> ver{};
  for (std::size_t i = 0; i < 4; ++i) {
    auto n = parseUint64(parts[i]);
    if (!n) {
      out.err = ErrBadVerStr();
      return out;
    }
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

VerInfo VersionInfo(const std::optional<CmdStatus>& status) {
  if (!status) return {};
  return VerToSemVer(status->CLIVer);
}

}  // namespace vornalt::storcli
