/*
 * Checks the value and result types and the functions that judge them: printed forms, labels,
 * target lookup, threshold tests, saturation and the overall state. Most tests walk a local table
 * of cases, and their failure messages usually name the row that broke. Tests share only the two
 * integer limits below, so they can run in any order.
 */
#include "check/results.h"

#include <gtest/gtest.h>

#include <limits>

namespace vornalt {
namespace {

// Being constexpr lets kMax be brace-initialized into a std::uint64_t further down; a non-constant
// signed value there would be a narrowing error.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

TEST(Results, StatusWordAndExitStatus) {
  const struct {
    IcingaStatus state;
    const char* word;
    int exit;
  } cases[] = {
      {IcingaStatus::Ok, "OK", 0},
      {IcingaStatus::Warn, "WARN", 1},
      {IcingaStatus::Crit, "CRITICAL", 2},
      {IcingaStatus::Unknown, "UNKNOWN", 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(statusWord(c.state), c.word);
    // A scoped enum does not convert to int by itself. The cast pins the numbers, because they
    // double as the process exit status and renumbering the enum would change what the caller
    // sees.
    EXPECT_EQ(static_cast<int>(c.state), c.exit) << c.word;
  }
}

// The unsigned maximum prints as 9223372036854775807 because the constructor clamps it; a plain
// cast would print -1. Emptiness depends on kind as well as text: the integer 0 is empty, while a
// negative number is not.
TEST(Results, MetricValuePrintedFormAndEmptiness) {
  const struct {
    MetricValue value;
    const char* text;
    bool empty;
  } cases[] = {
      {MetricValue(), "<no value>", true},
      {0, "0", true},
      {47, "47", false},
      {std::int64_t{-12}, "-12", false},
      {kMin, "-9223372036854775808", false},
      {std::numeric_limits<std::uint64_t>::max(), "9223372036854775807", false},
      {"", "", true},
      {"v7.2705.0", "v7.2705.0", false},
      {std::string("Optimal"), "Optimal", false},
      {true, "true", false},
      {false, "false", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.text(), c.text);
    EXPECT_EQ(c.value.isEmpty(), c.empty) << c.text;
  }
}

TEST(Results, MetricValueKeepsKinds) {
  // A text literal must not decay into a boolean, nor an int into a boolean.
  EXPECT_TRUE(std::holds_alternative<std::string>(MetricValue("x").value()));
  EXPECT_TRUE(std::holds_alternative<std::int64_t>(MetricValue(1).value()));
  EXPECT_TRUE(std::holds_alternative<bool>(MetricValue(true).value()));
  // Variants compare the held alternative before the value, so integer 1 differs from true, and
  // integer 0 differs from none although both count as empty.
  EXPECT_NE(MetricValue(1), MetricValue(true));
  EXPECT_NE(MetricValue(0), MetricValue());
}

// An absent path and an empty one differ: std::nullopt gives "storcli_version", while "" still
// adds the separator and gives "_storcli_version". Each blank becomes its own underscore, and a
// tab stays as it is.
TEST(Results, Label) {
  const struct {
    std::string_view name;
    std::optional<std::string> path;
    const char* label;
  } cases[] = {
      {"Disk temperature", "/c0/e252/s1", "/c0/e252/s1_disk_temperature"},
      {"Controller Temperature (ROC)", "/c0", "/c0_controller_temperature_(roc)"},
      {"S.M.A.R.T alert", "/c0/e252/s1", "/c0/e252/s1_s.m.a.r.t_alert"},
      {"StorCLI version", std::nullopt, "storcli_version"},
      {"StorCLI version", "", "_storcli_version"},
      {"Two  blanks\tTab", std::nullopt, "two__blanks\ttab"},
  };
  for (const auto& c : cases) {
    Result r;
    r.Name = c.name;
    r.Path = c.path;
    EXPECT_EQ(r.label(), c.label);
  }
}

TEST(Results, TargetByLevel) {
  Result r;
  r.TargetWarn = 40;
  r.TargetCrit = 45;
  const struct {
    IcingaStatus level;
    MetricValue target;
  } cases[] = {
      {IcingaStatus::Ok, MetricValue()},
      {IcingaStatus::Warn, 40},
      {IcingaStatus::Crit, 45},
      {IcingaStatus::Unknown, MetricValue()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(r.targetByLevel(c.level), c.target) << statusWord(c.level);
  }
}

// Both comparisons are strict and the critical one comes last. With 45 against 40 and 45, 45 > 40
// gives WARN and 45 > 45 fails, so WARN stays; 50 passes both and ends CRITICAL. A target of 0 is
// a real limit, not a missing one.
TEST(Results, ApplyThresholds) {
  using Opt = std::optional<std::int64_t>;
  constexpr IcingaStatus OK = IcingaStatus::Ok, WARN = IcingaStatus::Warn,
                         CRIT = IcingaStatus::Crit, UNKNOWN = IcingaStatus::Unknown;
  const struct {
    const char* what;
    MetricValue current;
    Opt warn, crit;
    IcingaStatus start, level;
    const char* msg;
  } cases[] = {
      {"below both", 30, 40, 45, OK, OK, "start"},
      {"equal to warn stays OK", 40, 40, 45, OK, OK, "start"},
      {"above warn, equal to crit", 45, 40, 45, OK, WARN, "is greater than"},
      {"above both", 50, 40, 45, OK, CRIT, "is greater than"},
      {"above crit only", 45, 50, 40, OK, CRIT, "is greater than"},
      {"warn set only", 41, 40, std::nullopt, OK, WARN, "is greater than"},
      {"crit set only", 46, std::nullopt, 45, OK, CRIT, "is greater than"},
      {"zero targets", 3, 0, 0, OK, CRIT, "is greater than"},
      {"negative values", -5, -10, -5, OK, WARN, "is greater than"},
      {"nothing exceeded keeps the start", 30, 40, 45, UNKNOWN, UNKNOWN, "start"},
      {"no thresholds keep the start", 99, std::nullopt, std::nullopt, UNKNOWN, UNKNOWN, "start"},
      {"no current value", MetricValue(), 40, 45, UNKNOWN, UNKNOWN, "start"},
      {"text current value", "50", 40, 45, OK, OK, "start"},
  };
  for (const auto& c : cases) {
    Result r;
    r.Current = c.current;
    // A marker text that no rule uses, so a row expecting "start" proves that Msg was left
    // untouched.
    r.Msg = "start";
    r.Level = c.start;
    applyThresholds(r, c.warn, c.crit);
    EXPECT_EQ(r.Level, c.level) << c.what;
    EXPECT_EQ(r.Msg, c.msg) << c.what;
    // An absent threshold must leave the target at none. A stored 0 would fail here, since it is
    // unequal to none.
    EXPECT_EQ(r.TargetWarn, c.warn ? MetricValue(*c.warn) : MetricValue()) << c.what;
    EXPECT_EQ(r.TargetCrit, c.crit ? MetricValue(*c.crit) : MetricValue()) << c.what;
    EXPECT_EQ(r.Current, c.current) << c.what;
  }
}

TEST(Results, SignedThresholdSaturates) {
  EXPECT_EQ(signedThreshold(std::nullopt), std::nullopt);
  EXPECT_EQ(signedThreshold(0u), 0);
  EXPECT_EQ(signedThreshold(std::uint64_t{kMax}), kMax);
  // Wrapping would turn a "never" threshold into -1 and flag every drive.
  EXPECT_EQ(signedThreshold(std::numeric_limits<std::uint64_t>::max()), kMax);
}

// The result is not the highest number: UNKNOWN is 3, yet WARN with UNKNOWN stays WARN, and
// UNKNOWN alone gives OK. Only an empty list gives UNKNOWN.
TEST(Results, OverallState) {
  const struct {
    std::vector<IcingaStatus> levels;
    IcingaStatus overall;
  } cases[] = {
      {{}, IcingaStatus::Unknown},
      {{IcingaStatus::Ok}, IcingaStatus::Ok},
      {{IcingaStatus::Unknown}, IcingaStatus::Ok},
      {{IcingaStatus::Ok, IcingaStatus::Unknown, IcingaStatus::Ok}, IcingaStatus::Ok},
      {{IcingaStatus::Ok, IcingaStatus::Warn, IcingaStatus::Unknown}, IcingaStatus::Warn},
      {{IcingaStatus::Warn, IcingaStatus::Crit}, IcingaStatus::Crit},
      {{IcingaStatus::Crit, IcingaStatus::Warn, IcingaStatus::Ok}, IcingaStatus::Crit},
  };
  for (const auto& c : cases) {
    std::vector<Result> results;
    for (IcingaStatus l : c.levels) results.push_back(Result{.Level = l});
    // A vector has no stream operator, so GoogleTest's printer formats the levels for the failure
    // message.
    EXPECT_EQ(overallState(results), c.overall) << ::testing::PrintToString(c.levels);
  }
}

}  // namespace
}  // namespace vornalt
