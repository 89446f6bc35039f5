/*
 * Checks how a version text is turned into numbers, a date and a semantic version, and what its
 * failures say. One table holds texts that must parse and compares the fields of the result; a
 * second holds texts that must fail and tells a bad number from a bad date by the error text. The
 * last test calls the date parser directly to pin its exact message.
 */
#include "storcli/verinfo.h"

#include <gtest/gtest.h>

#include <chrono>

#include "storcli/errors.h"

namespace vornalt::storcli {

namespace {

using namespace std::chrono;

// The date must exist: the conversion to sys_days doesn't reject a bad day but counts on from the
// first of the month, so 30 February 2019 would become 2 March.
std::optional<sys_seconds> on(int y, unsigned m, unsigned d) {
  return sys_seconds{sys_days{year{y} / month{m} / day{d}}.time_since_epoch()};
}

const char* kDateErr = "date";  // marks "the date parser's error", checked by prefix

}  // namespace

TEST(VerToSemVer, Table) {
  struct Case {
    const char* text;
    std::array<std::uint64_t, 4> ver;
    std::optional<sys_seconds> date;
    const char* semVer;
  };
  // The word count decides whether a date is read: exactly four words mean number, month, day and
  // year. One, two, three or five words leave the date absent, so "a b c d" is ignored rather than
  // refused. The build number is padded to at least four digits but never cut: 0 gives "+0000",
  // 12345 stays "+12345".
  const Case cases[] = {
      {"007.1017.0000.0000 May 10, 2019",
       {7, 1017, 0, 0},
       on(2019, 5, 10),
       "7.1017.0+0000.20190510"},
      {"1.2.3.4", {1, 2, 3, 4}, std::nullopt, "1.2.3"},
      {"1.2.3.4 extra", {1, 2, 3, 4}, std::nullopt, "1.2.3"},
      {"1.2.3.4 two extra", {1, 2, 3, 4}, std::nullopt, "1.2.3"},
      {"1.2.3.4 a b c d", {1, 2, 3, 4}, std::nullopt, "1.2.3"},
      {"1.2.3.12345 May 10, 2019", {1, 2, 3, 12345}, on(2019, 5, 10), "1.2.3+12345.20190510"},
      {"  7.2705.0.0 \t AUG  24,   2023 ",
       {7, 2705, 0, 0},
       on(2023, 8, 24),
       "7.2705.0+0000.20230824"},
      {"007.3703.0000.0000 jan 16, 2026",
       {7, 3703, 0, 0},
       on(2026, 1, 16),
       "7.3703.0+0000.20260116"},
      // StorCLI2 and PercCli2 number their versions as StorCLI 007 does.
      {"008.0005.0000.0010 Feb 22, 2023", {8, 5, 0, 10}, on(2023, 2, 22), "8.5.0+0010.20230222"},
      {"008.0011.0000.0014 Sep 26, 2024", {8, 11, 0, 14}, on(2024, 9, 26), "8.11.0+0014.20240926"},
      {"008.0004.0000.0022 Apr 28, 2023", {8, 4, 0, 22}, on(2023, 4, 28), "8.4.0+0022.20230428"},
      {"", {}, std::nullopt, ""},
      {" \t\n", {}, std::nullopt, ""},
      // PercCli writes the month in full and the day without a leading zero.
      {"007.1020.0000.0000 July 1, 2019",
       {7, 1020, 0, 0},
       on(2019, 7, 1),
       "7.1020.0+0000.20190701"},
      {"007.2703.0000.0000 July 03, 2023",
       {7, 2703, 0, 0},
       on(2023, 7, 3),
       "7.2703.0+0000.20230703"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Expected<VerInfo> got = verToSemVer(c.text);
    // Fatal, because the lines below read the value, which a failed result doesn't have.
    ASSERT_TRUE(got.ok()) << got.error().text();
    const VerInfo& v = *got;
    EXPECT_EQ(v.ver, c.ver);
    EXPECT_EQ(v.major, c.ver[0]);
    EXPECT_EQ(v.minor, c.ver[1]);
    EXPECT_EQ(v.patch, c.ver[2]);
    EXPECT_EQ(v.build, c.ver[3]);
    EXPECT_EQ(v.buildDate, c.date);
    EXPECT_EQ(v.semVer, c.semVer);
  }
}

TEST(VerToSemVer, Failures) {
  // Must outlive the table below, which keeps only pointers into this string.
  const std::string badVer = errBadVerStr().text();
  const struct {
    const char* text;
    const char* err;
  } cases[] = {
      {"1.2.3 May 10, 2019", badVer.c_str()},
      {"1.2.3.4.5", badVer.c_str()},
      {"1.2.x.4", badVer.c_str()},
      {"1..3.4", badVer.c_str()},
      {"1.2.3.-4", badVer.c_str()},
      {"1.2.3.99999999999999999999", badVer.c_str()},
      {"1.2.3.4 Foo 10, 2019", kDateErr},
      {"1.2.3.4 Ju 10, 2019", kDateErr},
      {"1.2.3.4 Julyy 10, 2019", kDateErr},
      {"1.2.3.4 May 100, 2019", kDateErr},
      {"1.2.3.4 May 10 2019", kDateErr},
      {"1.2.3.4 May 10, 19", kDateErr},
      {"1.2.3.4 Feb 30, 2019", kDateErr},
      {"1.2.3.4 May xx, 2019", kDateErr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Expected<VerInfo> got = verToSemVer(c.text);
    ASSERT_FALSE(got.ok());
    // Compares addresses, not characters, so date rows have to use kDateErr itself and not a
    // literal with the same letters.
    if (c.err == kDateErr) {
      EXPECT_TRUE(got.error().text().starts_with("invalid release date ")) << got.error().text();
    } else {
      EXPECT_EQ(got.error().text(), c.err);
    }
  }
}

TEST(VerToSemVer, DateErrorNamesTheText) {
  auto r = parseReleaseDate("Foo 10, 2019");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(
      r.error().text(),
      R"(invalid release date "Foo 10, 2019": unknown month (want a date like "May 10, 2019"))");
}

}  // namespace vornalt::storcli
