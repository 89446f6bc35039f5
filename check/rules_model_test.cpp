// The rule groups over model values built directly, in the shapes of both StorCLI generations:
// StorCLI 007's drives carry a S.M.A.R.T alert flag and its batteries and CacheVaults take
// their state word from the controller entry; StorCLI2's drives carry none, its energy packs
// bring a state of their own, and a chip block may come without a reading.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "testing/log_capture.h"
#include "testing/model_builder.h"
#include "testing/results_print.h"

namespace vornalt {
namespace {

using storcli::Health;
using test::at;
using test::judge;
using test::Rows;
using test::rows;
using test::state;

// Every switch on at both levels, the built-in numeric thresholds.
StatusParams everything() {
  StatusParams p = defaults();
  for (ParamSet* set : {&*p.Warn, &*p.Crit}) {
    set->VDState = set->PDState = set->BBUState = set->CVState = set->CachePreserved =
        set->WriteThrough = true;
  }
  return p;
}

// One controller of either generation with a virtual drive, two listed drives (one without an
// enclosure), their health from the drive report, one battery and one CacheVault.
Source host(bool storcli2) {
  Source src = test::minimalSource(storcli2 ? test::kCli2 : test::kCli007);
  storcli::Controller& c = src.Controller->controllers[0];
  c.chip = storcli::ChipTemperature{true, 60};
  c.memory = storcli::MemoryErrors{0, 0};
  c.preservedCache = state("No");
  c.virtualDrives = {test::virtualDrive(0, 1, state("Optl"), state("RWBD"))};
  c.drives = {test::listed(at(0, 252, 1), state("Onln")),
              test::listed(at(0, std::nullopt, 4), state("Onln"))};
  const std::optional<std::string> smart =
      storcli2 ? std::nullopt : std::optional<std::string>("No");
  src.Slots->drives = {
      test::reported(at(0, 252, 1), test::health(std::int64_t{30}, smart)),
      test::reported(at(0, std::nullopt, 4), test::health(std::int64_t{31}, smart))};
  src.System->rows = {test::overviewRow(0, {"Opt", true, "Opt"}, {"Opt", true, "Opt"})};
  if (storcli2) {
    src.BBUs.emplace().units = {test::pack(0, std::int64_t{35}, state("Optimal"))};
    src.CVs.emplace().units = {test::pack(0, std::int64_t{36}, state("Optimal"))};
  } else {
    c.bbu = storcli::UnitCondition{"Optimal"};
    c.cacheVault = storcli::UnitCondition{"Optimal"};
    src.BBUs.emplace().units = {test::unit(0, std::int64_t{28})};
    src.CVs.emplace().units = {test::unit(0, std::int64_t{29})};
  }
  return src;
}

// The groups in output order, whichever generation filled the model; only the S.M.A.R.T
// alerts are StorCLI 007's alone.
TEST(RuleGroups, OutputOrderOfBothGenerations) {
  const StatusParams params = everything();
  for (bool storcli2 : {false, true}) {
    SCOPED_TRACE(storcli2 ? "StorCLI2" : "StorCLI 007");
    test::LogCapture log;
    const test::Judged run = judge(host(storcli2), params);
    ASSERT_TRUE(run.result.ok()) << run.result.error().text();
    const Rows seen = test::names(run.status);
    Rows want = {"/c0 Controller operational health", "/c0 BBU health",
                 "/c0 Controller Temperature (ROC)", "/c0 Uncorrectable memory errors",
                 "/c0 Correctable memory errors"};
    for (const char* drive : {"/c0/e252/s1", "/c0/s4"}) {
      for (const char* name : {"S.M.A.R.T alert", "Disk temperature", "Media error count",
                               "Predictive failures", "Shield counter", "Uncategorized errors"}) {
        if (storcli2 && std::string_view(name) == "S.M.A.R.T alert") continue;
        want.push_back(std::string(drive) + " " + name);
      }
    }
    want.insert(want.end(),
                {"/c0/v1 Virtual drive state", "/c0/s4 Drive state", "/c0/e252/s1 Drive state",
                 "/c0/bbu BBU state", "/c0/cv Cachevault state", "/c0 Preserved cache",
                 "/c0/v1 Write cache", "/c0/bbu BBU", "/c0/bbu BBU temperature",
                 "/c0/cv Cachevault", "/c0/cv Cachevault temperature", "- StorCLI version"});
    EXPECT_EQ(seen, want);
    EXPECT_EQ(run.status.State, IcingaStatus::Ok);
    const std::size_t noFlag = std::count(
        log.lines.begin(), log.lines.end(),
        "debug|Check: /c0/s4 reports no S.M.A.R.T alert flag; it gets no S.M.A.R.T alert result.");
    EXPECT_EQ(noFlag, storcli2 ? 1u : 0u);
  }
}

// A StorCLI 007 unit has no state of its own: the controller entry's word with what its flags
// add. A StorCLI2 pack's own state is judged, whatever the controller entry lists.
TEST(RuleGroups, UnitStatesOfBothShapes) {
  const storcli::UnitCondition low{"remaining capacity low", Health::Degraded};
  const struct {
    const char* what;
    storcli::CacheUnit unit;
    std::optional<storcli::UnitCondition> entryWord;  // the controller entry's "BBU" word
    Rows want;
  } cases[] = {
      {"007: the entry's word",
       test::unit(0, std::nullopt),
       storcli::UnitCondition{"Optimal"},
       {R"(/c0/bbu|BBU state||"Optimal"|<no value>|<no value>|-|OK|suppress)"}},
      {"007: the word and a flag",
       test::unit(0, std::nullopt, std::vector{low}),
       storcli::UnitCondition{"Optimal"},
       {R"(/c0/bbu|BBU state||"Optimal, remaining capacity low"|<no value>|<no value>|-|WARN|suppress)"}},
      {"007: a report without flags",
       test::unit(0, std::nullopt, std::nullopt),
       storcli::UnitCondition{"Failed", Health::Failed},
       {R"(/c0/bbu|BBU state||"Failed"|<no value>|<no value>|-|CRITICAL|suppress)"}},
      {"007: the entry lists no word", test::unit(0, std::nullopt), std::nullopt, {}},
      {"StorCLI2: the pack's own state",
       test::pack(0, std::nullopt, state("Degraded (Charging)", Health::Degraded)),
       storcli::UnitCondition{"Failed", Health::Failed},
       {R"x(/c0/bbu|BBU state||"Degraded (Charging)"|<no value>|<no value>|-|WARN|suppress)x"}},
      {"StorCLI2: no controller entry needed",
       test::pack(0, std::nullopt, state("Optimal")),
       std::nullopt,
       {R"(/c0/bbu|BBU state||"Optimal"|<no value>|<no value>|-|OK|suppress)"}},
      // A unit without a controller number is skipped; the entry's word is judged alone, as
      // when the unit's own report failed.
      {"007: the report's unit has no controller number",
       test::unit(std::nullopt, std::nullopt, std::vector{low}),
       storcli::UnitCondition{"Optimal"},
       {R"(/c0/bbu|BBU state||"Optimal"|<no value>|<no value>|-|OK|suppress)"}},
      {"neither report has a unit", test::unit(std::nullopt, std::nullopt), std::nullopt, {}},
  };
  StatusParams params;
  params.Warn.emplace().BBUState = true;
  params.Crit.emplace().BBUState = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Source src = test::minimalSource();
    src.Controller->controllers[0].bbu = c.entryWord;
    src.BBUs.emplace().units = {c.unit};
    const test::Judged run = judge(std::move(src), params);
    ASSERT_TRUE(run.result.ok()) << run.result.error().text();
    EXPECT_EQ(rows(run.status, {"BBU state"}), c.want);
  }
}

// A chip block without a reading (StorCLI2 writes one) is judged like a missing sensor: UNKNOWN
// with its targets, and the overall state stays.
TEST(RuleGroups, ChipWithoutReading) {
  for (bool sensor : {true, false}) {
    SCOPED_TRACE(sensor ? "reading" : "no reading");
    Source src = test::minimalSource(test::kCli2);
    src.Controller->controllers[0].chip = storcli::ChipTemperature{sensor, 97};
    const test::Judged run = judge(std::move(src), defaults());
    ASSERT_TRUE(run.result.ok()) << run.result.error().text();
    EXPECT_EQ(
        rows(run.status, {"Controller Temperature (ROC)"}),
        Rows{sensor ? "/c0|Controller Temperature (ROC)|is greater than|97|85|95|C|CRITICAL"
                    : "/c0|Controller Temperature (ROC)|is equal to|<no value>|85|95|C|UNKNOWN"});
    EXPECT_EQ(run.status.State, sensor ? IcingaStatus::Crit : IcingaStatus::Ok);
  }
}

// Explicit devices narrow the lists of the controller report. A controller listed twice (StorCLI2
// answers /c0 once per explicit device on it) is judged once; the drive report's drives are
// those fetched.
TEST(RuleGroups, ExplicitDevicesOverRepeatedControllerEntries) {
  Source src = host(true);
  src.Controller->controllers.push_back(src.Controller->controllers[0]);
  storcli::Controller c1 = test::controller(1, test::kCli2);
  c1.virtualDrives = {test::virtualDrive(0, 0, state("OfLn", Health::Failed))};
  c1.drives = {test::listed(at(1, 8, 0), state("Offln", Health::Failed))};
  src.Controller->controllers.push_back(c1);
  StatusParams params;
  params.Crit.emplace().VDState = true;
  params.Crit->PDState = true;
  const struct {
    std::vector<std::string> devices;
    std::vector<std::string> want;  // path and level of each state result
  } cases[] = {
      {{}, {"/c0/v1 OK", "/c1/v0 CRITICAL", "/c0/s4 OK", "/c0/e252/s1 OK", "/c1/e8/s0 CRITICAL"}},
      {{"0"}, {"/c0/v1 OK", "/c0/s4 OK", "/c0/e252/s1 OK"}},
      {{"0:252:1", "1:8"}, {"/c0/e252/s1 OK", "/c1/e8/s0 CRITICAL"}},
      {{"1:8:1"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.devices));
    params.DevExplicit = c.devices;
    const test::Judged run = judge(src, params);
    ASSERT_TRUE(run.result.ok()) << run.result.error().text();
    std::vector<std::string> seen;
    for (const Result& r : *run.status.Results) {
      if (r.Name.ends_with(" state")) {
        seen.push_back(*r.Path + " " + std::string(statusWord(r.Level)));
      }
    }
    EXPECT_EQ(seen, c.want);
  }
}

// A reading a rule cannot use stops the pass with its error, in either generation: what came
// before it stays, nothing follows.
TEST(RuleGroups, UnreadableTemperaturesStopThePass) {
  const Error bad{R"(invalid number "N/A")"};
  const struct {
    const char* what;
    bool storcli2;
    bool drive;        // the second drive's temperature, else the battery's
    const char* last;  // the last result appended
  } cases[] = {
      {"StorCLI 007 drive", false, true, "/c0/s4 S.M.A.R.T alert"},
      {"StorCLI2 drive", true, true, "/c0/e252/s1 Uncategorized errors"},
      {"StorCLI 007 battery", false, false, "/c0/bbu BBU"},
      {"StorCLI2 battery", true, false, "/c0/bbu BBU"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Source src = host(c.storcli2);
    if (c.drive) {
      src.Slots->drives[1].health->temperature = bad;
    } else {
      src.BBUs->units[0].temperature = storcli::Celsius(bad);
    }
    const test::Judged run = judge(std::move(src), everything());
    ASSERT_FALSE(run.result.ok());
    EXPECT_EQ(run.result.error(), bad);
    EXPECT_EQ(run.status.State, IcingaStatus::Unknown);
    ASSERT_TRUE(run.status.Results && !run.status.Results->empty());
    const Result& last = run.status.Results->back();
    EXPECT_EQ(last.Path.value_or("-") + " " + std::string(last.Name), c.last);
  }
}

// HBAs report less: a counter or a temperature written "N/A" is absent and adds no result, and
// a controller without cache memory gets no write cache result however its virtual drives are
// set.
TEST(RuleGroups, WhatHbasDoNotReportAddsNoResult) {
  Source src = test::minimalSource();
  storcli::Controller& c = src.Controller->controllers[0];
  c.cacheless = true;
  c.virtualDrives = {test::virtualDrive(0, 0, state("Optl"), state("NRWTD", Health::Degraded))};
  storcli::DriveHealth it = test::health(std::nullopt, std::nullopt);
  it.mediaErrors = it.otherErrors = it.predictiveFailures = std::nullopt;
  it.shieldCounter = 2;
  src.Slots->drives = {test::reported(at(0, std::nullopt, 4), it)};
  const test::Judged run = judge(std::move(src), everything());
  ASSERT_TRUE(run.result.ok()) << run.result.error().text();
  EXPECT_EQ(test::names(run.status),
            (Rows{"/c0/s4 Shield counter", "/c0/v0 Virtual drive state", "- StorCLI version"}));
  EXPECT_EQ(run.status.State, IcingaStatus::Crit);  // the shield counter above 0
}

// The reports as wholes: a device a "Detailed Status" row names as failed is CRITICAL, once
// however many runs name it; a needed report StorCLI did not deliver is an UNKNOWN result that
// decides the run only when nothing is worse, and the bare UNKNOWN line is left for a run
// with nothing else to judge.
TEST(RuleGroups, ReportsAsWholes) {
  const storcli::DeviceFailure failed{"/c0/e64/s3", "Failure", 46, ""};
  const struct {
    const char* what;
    void (*edit)(Source&, const storcli::DeviceFailure&);
    Rows want;  // the results of the reports as wholes, in order
    IcingaStatus state;
    const char* unjudged;  // when no result is left
  } cases[] = {
      {"a failed drive, named twice",
       [](Source& s, const storcli::DeviceFailure& f) {
         s.Slots->delivery.failedDevices = {f, f};
       },
       {R"(/c0/e64/s3|Drive report||"StorCLI: Failure, error 46"|<no value>|<no value>|-|CRITICAL|suppress)"},
       IcingaStatus::Crit,
       nullptr},
      {"no drive report beside a failed drive",
       [](Source& s, const storcli::DeviceFailure& f) {
         s.Slots->delivery = storcli::Delivery{0, "Show Drive Information Failed.", {f}};
       },
       {R"(-|Drive report||"StorCLI reported no drive: "Show Drive Information Failed.""|<no value>|<no value>|-|UNKNOWN|suppress)",
        R"(/c0/e64/s3|Drive report||"StorCLI: Failure, error 46"|<no value>|<no value>|-|CRITICAL|suppress)"},
       IcingaStatus::Crit,
       nullptr},
      {"a failed unit, StorCLI's message without an error code",
       [](Source& s, const storcli::DeviceFailure&) {
         s.BBUs.emplace().delivery.failedDevices = {{"/c1/bbu", "Failure", std::nullopt, "x\ty"}};
       },
       {},
       IcingaStatus::Crit,
       nullptr},
      // StorCLI's words stay on the status line: a status word that could break it is quoted,
      // and no bar starts the performance data.
      {"StorCLI's words quoted",
       [](Source& s, const storcli::DeviceFailure&) {
         s.Slots->delivery.failedDevices = {{"/c0/e64/s5", "Fail|ed \"x\"", 3, "a|b"}};
       },
       {R"(/c0/e64/s5|Drive report||"StorCLI: "Fail/ed \"x\"", error 3, "a/b""|<no value>|<no value>|-|CRITICAL|suppress)"},
       IcingaStatus::Crit,
       nullptr},
      {"no system report",
       [](Source& s, const storcli::DeviceFailure&) { s.System.reset(); },
       {},
       IcingaStatus::Unknown,
       nullptr},
      {"no drive report",
       [](Source& s, const storcli::DeviceFailure&) { s.Slots.reset(); },
       {R"(-|Drive report||"StorCLI reported no drive"|<no value>|<no value>|-|UNKNOWN|suppress)"},
       IcingaStatus::Unknown,
       nullptr},
      {"no controller report",
       [](Source& s, const storcli::DeviceFailure&) {
         s.Controller->delivery = storcli::Delivery{0, "No Controller found", {}};
       },
       {},
       IcingaStatus::Unknown,
       R"(StorCLI reported no controller ("No Controller found"))"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Source src = test::minimalSource();
    c.edit(src, failed);
    const test::Judged run = judge(std::move(src), defaults());
    ASSERT_TRUE(run.result.ok()) << run.result.error().text();
    EXPECT_EQ(rows(run.status, {"Drive report", "Controller report"}), c.want);
    if (!run.status.Source.System && run.status.Results) {
      EXPECT_EQ(
          rows(run.status, {"System report", "Controller operational health"}),
          Rows{
              R"(-|System report||"StorCLI reported no system overview"|<no value>|<no value>|-|UNKNOWN|suppress)"});
    }
    if (run.status.Source.BBUs) {
      EXPECT_EQ(
          rows(run.status, {"BBU report"}),
          Rows{
              R"(/c1/bbu|BBU report||"StorCLI: Failure, "x\ty""|<no value>|<no value>|-|CRITICAL|suppress)"});
    }
    EXPECT_EQ(run.status.State, c.state);
    EXPECT_EQ(run.status.Results.has_value(), c.unjudged == nullptr);
    if (c.unjudged) {
      EXPECT_EQ(run.status.Unjudged, c.unjudged);
    }
  }
}

// The overview's health columns are judged by what the mapper made of their words: StorCLI 007
// shows "Opt" when healthy, StorCLI2 "Optimal"; the healthy word is the target.
TEST(RuleGroups, OverviewColumnsOfBothGenerations) {
  Source src = test::minimalSource();
  src.System->rows = {
      test::overviewRow(0, {"Opt", true, "Opt"}, {"N/A", true, "Opt"}),
      test::overviewRow(1, {"Needs Attention", false, "Optimal"}, {"Optimal", true, "Optimal"})};
  const test::Judged run = judge(std::move(src), StatusParams{});
  ASSERT_TRUE(run.result.ok()) << run.result.error().text();
  EXPECT_EQ(
      rows(run.status, {"Controller operational health", "BBU health"}),
      (Rows{
          R"(/c0|Controller operational health|is|"Opt"|<no value>|"Opt"|-|OK)",
          R"(/c0|BBU health|is|"N/A"|<no value>|"Opt"|-|OK)",
          R"(/c1|Controller operational health|is not|"Needs Attention"|<no value>|"Optimal"|-|CRITICAL)",
          R"(/c1|BBU health|is|"Optimal"|<no value>|"Optimal"|-|OK)"}));
  EXPECT_EQ(run.status.State, IcingaStatus::Crit);
}

// What a list row lacks for a rule is skipped with a debug record that says what StorCLI wrote,
// and the rest is judged: a virtual drive without a number, a state or a write policy, a drive
// without a place or a state, a controller entry without a number, a controller without a
// preserved cache flag.
TEST(RuleGroups, RowsWithoutWhatTheRulesNeedAreSkipped) {
  Source src = test::minimalSource();
  storcli::Controller& c = src.Controller->controllers[0];
  storcli::VirtualDrive noNumber = test::virtualDrive(0, 5, state("Dgrd", Health::Failed));
  noNumber.number.reset();
  noNumber.id = "0/x";
  c.virtualDrives = {noNumber, test::virtualDrive(0, 1, std::nullopt, state("RWBD")),
                     test::virtualDrive(0, 2, state("Rec", Health::Degraded))};
  storcli::Drive noPlace = test::listed(at(0, 252, 9), state("Failed", Health::Failed));
  noPlace.address.reset();
  noPlace.place = "252";
  c.drives = {noPlace, test::listed(at(0, 252, 2), std::nullopt),
              test::listed(at(0, 252, 4), state("Rbld", Health::Degraded))};
  storcli::Controller unnumbered = test::controller(0);
  unnumbered.number.reset();
  unnumbered.virtualDrives = {test::virtualDrive(0, 0, state("OfLn", Health::Failed))};
  src.Controller->controllers.push_back(unnumbered);
  test::LogCapture log;
  const test::Judged run = judge(std::move(src), everything());
  ASSERT_TRUE(run.result.ok()) << run.result.error().text();
  EXPECT_EQ(
      rows(run.status, {"Virtual drive state", "Drive state", "Write cache", "Preserved cache"}),
      (Rows{R"(/c0/v2|Virtual drive state||"Rec"|<no value>|<no value>|-|WARN|suppress)",
            R"(/c0/e252/s4|Drive state||"Rbld"|<no value>|<no value>|-|WARN|suppress)",
            R"(/c0/v1|Write cache||"RWBD"|<no value>|<no value>|-|OK|suppress)"}));
  Rows skipped;
  for (const std::string& line : log.lines) {
    if (line.find("Skipping") != std::string::npos) skipped.push_back(line);
  }
  EXPECT_EQ(
      skipped,
      (Rows{"debug|Check: Skipping the virtual drive and drive lists of a controller entry "
            "without a command status.",
            R"(debug|Check: Skipping a "VD LIST" entry of /c0 without a virtual drive number )"
            R"(or state: "DG/VD" "0/x", "State" "Dgrd".)",
            R"(debug|Check: Skipping a "VD LIST" entry of /c0 without a virtual drive number )"
            R"(or state: "DG/VD" "0/1", "State" "".)",
            R"(debug|Check: Skipping a "PD LIST" entry of /c0 without a drive place or )"
            R"(state: "EID:Slt" "252", "State" "Failed".)",
            R"(debug|Check: Skipping a "PD LIST" entry of /c0 without a drive place or )"
            R"(state: "EID:Slt" "252:2", "State" "".)",
            "debug|Check: Skipping the cache states of a controller entry without a command "
            "status.",
            "debug|Check: Skipping the preserved cache of /c0: no Yes or No reported.",
            R"(debug|Check: Skipping the write cache of a "VD LIST" entry of /c0 without a )"
            R"(virtual drive number or a write policy: "DG/VD" "0/x".)",
            R"(debug|Check: Skipping the write cache of a "VD LIST" entry of /c0 without a )"
            R"(virtual drive number or a write policy: "DG/VD" "0/2".)"}));
}

}  // namespace
}  // namespace vornalt
