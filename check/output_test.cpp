/*
 * Pins the exact bytes renderOutput produces and checks their count against outputBound. The tests
 * build Result values by hand, level included, so no threshold is evaluated here and a level need
 * not agree with its value and targets. Except for runs without results, finished() wraps them in
 * a Status, whose overall state decides the order of the status lines. Expected strings hold the
 * status text and the performance data together, so a change to either part shows up here.
 */
#include "check/output.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace vornalt {
namespace {

// Builds the Status of a run that was judged. Each Result must already carry its Level, since the
// overall state is derived from those levels.
Status finished(std::vector<Result> results) {
  Status s;
  // Must come before the move below, which leaves results with unspecified contents.
  s.State = overallState(results);
  s.Results = std::move(results);
  return s;
}

// The input order is OK, CRITICAL, WARN: the status lines are regrouped, while the fields keep the
// input order. The result c has a text value and so gets no field.
TEST(Output, WorkedExample) {
  Result a{.Name = "Uncorrectable memory errors",
           .Path = "/c0",
           .Msg = "is less than/equal to",
           .Current = 0,
           .TargetCrit = 0};
  // At level Crit the status line quotes TargetCrit, 45, and not the warning target 40; the field
  // carries both.
  Result b{.Name = "Disk temperature",
           .Path = "/c0/e252/s1",
           .Msg = "is greater than",
           .Current = 47,
           .TargetWarn = 40,
           .TargetCrit = 45,
           .Unit = "C",
           .Level = IcingaStatus::Crit};
  Result c{.Name = "StorCLI version",
           .Msg = "is less than",
           .Current = "v7.2705.0",
           .TargetWarn = "v7.2800.0",
           .Level = IcingaStatus::Warn};
  const Status s = finished({a, b, c});

  EXPECT_EQ(s.State, IcingaStatus::Crit);
  EXPECT_EQ(renderOutput(s),
            "CRITICAL: /c0/e252/s1 Disk temperature (47C) is greater than 45C\r\n"
            "WARN: StorCLI version (v7.2705.0) is less than v7.2800.0\r\n"
            "OK: /c0 Uncorrectable memory errors (0)"
            " | '/c0_uncorrectable_memory_errors'=0;;0;;"
            " '/c0/e252/s1_disk_temperature'=47C;40;45;;\n");
}

TEST(Output, Unknown) {
  // A default Status has no Results, so the reason is written as it stands and the performance
  // part shrinks to its bar and line feed.
  Status s;
  EXPECT_EQ(renderOutput(s), "UNKNOWN - No thresholds configured! |\n");
  // The raw literal ends at the first parenthesis directly followed by a quote, so the text keeps
  // its own closing parenthesis.
  s.Unjudged = R"(StorCLI reported no controller ("No Controller found"))";
  EXPECT_EQ(renderOutput(s),
            "UNKNOWN - StorCLI reported no controller (\"No Controller found\") |\n");
}

// Whole outputs of runs with one result: one line, no carriage return anywhere. Only integer
// results have a performance field.
TEST(Output, SingleResult) {
  // An integer 0 or empty text target counts as empty for the status line, yet the field tests
  // just for an integer and still prints the 0. The target is the one for the result's own level:
  // a WARN without a warning target shows none, even with a critical target of 45.
  const struct {
    const char* what;
    Result r;
    const char* out;
  } cases[] = {
      {"absent sensor prints <no value> with its unit",
       {.Name = "Controller Temperature (ROC)",
        .Path = "/c0",
        .TargetWarn = 85,
        .TargetCrit = 95,
        .Unit = "C",
        .Level = IcingaStatus::Unknown},
       "UNKNOWN: /c0 Controller Temperature (ROC) (<no value>C) |\n"},
      {"a counter at 0 is a value",
       {.Name = "Uncorrectable memory errors",
        .Path = "/c0",
        .Msg = "is less than/equal to",
        .Current = 0,
        .TargetWarn = 0,
        .TargetCrit = 0},
       "OK: /c0 Uncorrectable memory errors (0) | '/c0_uncorrectable_memory_errors'=0;0;0;;\n"},
      {"integer 0 targets stay off the status line",
       {.Name = "Correctable memory errors",
        .Path = "/c0",
        .Msg = "is greater than",
        .Current = 3,
        .TargetWarn = 0,
        .TargetCrit = 0,
        .Level = IcingaStatus::Crit},
       "CRITICAL: /c0 Correctable memory errors (3) | '/c0_correctable_memory_errors'=3;0;0;;\n"},
      {"present BBU",
       {.Name = "BBU",
        .Path = "/c0/bbu",
        .Msg = "is",
        .Current = true,
        .TargetWarn = true,
        .TargetCrit = true,
        .SuppressTarget = true},
       "OK: /c0/bbu BBU (true) |\n"},
      {"missing BBU hides its critical target",
       {.Name = "BBU",
        .Msg = "is",
        .Current = false,
        .TargetWarn = true,
        .TargetCrit = true,
        .Level = IcingaStatus::Crit,
        .SuppressTarget = true},
       "CRITICAL: BBU (false) |\n"},
      {"WARN with an empty warning target",
       {.Name = "Disk temperature",
        .Path = "/c0/e252/s1",
        .Msg = "is greater than",
        .Current = 50,
        .TargetCrit = 45,
        .Unit = "C",
        .Level = IcingaStatus::Warn},
       "WARN: /c0/e252/s1 Disk temperature (50C) | '/c0/e252/s1_disk_temperature'=50C;;45;;\n"},
      {"CRITICAL with an empty text target",
       {.Name = "StorCLI version",
        .Msg = "is less than",
        .Current = "v7.1",
        .TargetWarn = "v7.2",
        .TargetCrit = "",
        .Level = IcingaStatus::Crit},
       "CRITICAL: StorCLI version (v7.1) |\n"},
      {"negative value with unit",
       {.Name = "BBU temperature",
        .Path = "/c0/bbu",
        .Msg = "is greater than",
        .Current = -3,
        .TargetWarn = -5,
        .Unit = "C",
        .Level = IcingaStatus::Warn},
       "WARN: /c0/bbu BBU temperature (-3C) is greater than -5C"
       " | '/c0/bbu_bbu_temperature'=-3C;-5;;;\n"},
  };
  // With one result, the CR LF ending its line is also the end of the status text, so trimming
  // removes it.
  for (const auto& c : cases) EXPECT_EQ(renderOutput(finished({c.r})), c.out) << c.what;
}

TEST(Output, LinesGroupedWorstFirstFieldsInEvaluationOrder) {
  // Lines of one state keep their input order, c1 before c2. The UNKNOWN line comes last because
  // the overall state is CRITICAL; an overall UNKNOWN selects the other order.
  const Status s = finished({
      {.Name = "u1", .Current = 1, .Level = IcingaStatus::Unknown},
      {.Name = "o1", .Current = 2},
      {.Name = "c1", .Current = 3, .Level = IcingaStatus::Crit},
      {.Name = "o2", .Current = 4},
      {.Name = "w1", .Current = 5, .Level = IcingaStatus::Warn},
      {.Name = "c2", .Current = 6, .Level = IcingaStatus::Crit},
  });
  EXPECT_EQ(renderOutput(s),
            "CRITICAL: c1 (3)\r\nCRITICAL: c2 (6)\r\nWARN: w1 (5)\r\n"
            "OK: o1 (2)\r\nOK: o2 (4)\r\nUNKNOWN: u1 (1)"
            " | 'u1'=1;;;; 'o1'=2;;;; 'c1'=3;;;; 'o2'=4;;;; 'w1'=5;;;; 'c2'=6;;;;\n");
}

TEST(Output, LineFeedsInsideValuesBecomeCrLfAndEndsAreTrimmed) {
  // The feed in "two\nlines" is widened before the line's own CR LF is appended, so that ending is
  // not widened again.
  const Status s = finished({
      {.Name = "Name\u00A0", .Current = "two\nlines", .Level = IcingaStatus::Crit},
      {.Name = "StorCLI version",
       .Msg = "is less than",
       .Current = "v7.1",
       .TargetWarn = "v7.2\u00A0\u3000\t",
       .Level = IcingaStatus::Warn},
  });
  // The no-break space inside the first line stays; the white space closing the text goes.
  // Text results have no performance field; the line feed at the end stays.
  EXPECT_EQ(renderOutput(s),
            "CRITICAL: Name\u00A0 (two\r\nlines)\r\n"
            "WARN: StorCLI version (v7.1) is less than v7.2 |\n");
}

// The one buffer renderOutput writes into is never too small: the longest integers wherever
// they may stand, line feeds in every text, each kind of value and state, alone and together,
// and the UNKNOWN line of a run without results.
TEST(Output, TheBoundHoldsTheOutput) {
  // The minimum prints as 20 characters, sign included, which is exactly what the bound allows an
  // integer; the maximum takes 19.
  constexpr std::int64_t lo = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int64_t>::max();
  const std::vector<Result> kinds = {
      {.Name = "Disk temperature",
       .Path = "/c0/e252/s1",
       .Msg = "is greater than",
       .Current = lo,
       .TargetWarn = lo,
       .TargetCrit = hi,
       .Unit = "C",
       .Level = IcingaStatus::Crit},
      {.Name = "F\ne\ne\nd\ns",
       .Path = "/c0\n\n\n\n0",
       .Msg = "i\ns\n\n\nn\not",
       .Current = "a\n\n\n\nb",
       .TargetWarn = "a\n\n\n\nb",
       .Unit = "a\n\n\nb",
       .Level = IcingaStatus::Warn},
      {.Name = "Counter", .Current = lo, .TargetWarn = hi, .Unit = "\n\n"},
      {.Name = "BBU",
       .Msg = "is not valid",
       .Current = false,
       .TargetCrit = true,
       .Level = IcingaStatus::Crit},
      {.Name = "None", .Level = IcingaStatus::Unknown},
      {.Name = "State", .Path = "/c0/v0", .Current = "Dgrd", .SuppressTarget = true},
  };
  for (const Result& r : kinds) {
    SCOPED_TRACE(r.Name);
    const Status s = finished({r});
    // A bound that is too small would merely make the string reallocate, with the same output, so
    // the sizes have to be compared.
    EXPECT_LE(renderOutput(s).size(), outputBound(s)) << renderOutput(s);
  }
  std::vector<Result> many;
  // Sixty results in one run check the sum over results, and every line but the last keeps its CR
  // LF, which trimming removes from a lone result.
  for (int i = 0; i < 10; ++i) many.insert(many.end(), kinds.begin(), kinds.end());
  Status all = finished(many);
  EXPECT_LE(renderOutput(all).size(), outputBound(all)) << renderOutput(all);
  Status unknown;
  // There is no slack here: 10 characters of prefix, 300 of reason and 3 of empty performance data
  // give 313 for both the output and the bound.
  unknown.Unjudged = std::string(300, 'x');
  EXPECT_LE(renderOutput(unknown).size(), outputBound(unknown));
}

}  // namespace
}  // namespace vornalt
