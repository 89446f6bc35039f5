/*
 * Runs the fetch functions on scripted StorCLI answers and compares the merged set or the error
 * text, the run list and the commands that were issued. In the table tests a row builds its own
 * FakeStorcli and run list, so nothing carries over from one row to the next. A script holds the
 * replies in run order, and a fetch that stops early leaves the rest of it unused. The last test
 * takes the default runner instead and starts the simulator, which gets its answers from files and
 * its log path from the environment.
 */
#include "storcli/fetch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "json/decode.h"
#include "testing/fake_storcli.h"
#include "testing/reports.h"
#include "tools/storcli-sim/temp_scenario.h"
#include "util/test_files.h"

namespace vornalt::storcli {
namespace {

using ::testing::ElementsAre;
using vornalt::testfiles::readFile;

// A BBU report of one unit on controller ctl.
std::string unit(int ctl) {
  // The empty second argument leaves the entry without report details. A success status with a
  // controller number is enough to decode as one unit, and the tests tell units apart by that
  // number.
  return test::report(
      test::entry(R"("Controller":)" + std::to_string(ctl) + R"(,"Status":"Success")", ""));
}

// What a controller without a battery answers to its BBU target.
std::string noUnit(int ctl) {
  // The number goes in twice, as the entry's "Controller" and as the "Ctrl" of its "Detailed
  // Status", so that the two agree.
  const std::string n = std::to_string(ctl);
  return test::report(test::entry(R"("Controller":)" + n +
                                  R"(,"Status":"Failure","Description":"None",)"
                                  R"("Detailed Status":[{"Ctrl":)" +
                                  n + R"(,"Status":"Failed","ErrMsg":"use /cx/cv","ErrCd":255}])"));
}

// The controllers of the units of a set, in order.
std::vector<std::uint64_t> controllersOf(const UnitSet& set) {
  std::vector<std::uint64_t> out;
  // A unit that lost its controller shows up as 99, a number no case expects, so it fails the
  // comparison instead of vanishing from the list.
  for (const CacheUnit& u : set.units) out.push_back(u.controller.value_or(99));
  return out;
}

using test::FakeStorcli;
using test::Reply;

// The ID at position i is controller i, so a position in the run list is also a controller number.
// The check of "/c" + i below relies on this.
const std::vector<std::vector<std::uint64_t>> kThree = {{0}, {1}, {2}};

// Takes the rules of fetchAnswers one by one, through the BBU report. A non-zero exit with broken
// JSON is passed over, while the same kind of output after exit 0 ends the fetch.
TEST(FetchAnswers, RunsTargetsInOrderAndMerges) {
  const struct {
    const char* name;
    std::vector<Reply> script;
    std::optional<std::string> error;
    std::vector<std::uint64_t> units;
    // Counts the run that ended the fetch too: fetchAnswers fills a position before it calls the
    // runner, so a start failure at the second target gives 2.
    std::size_t runsMade;
  } cases[] = {
      {"merge in target order",
       {{.out = unit(0)}, {.out = unit(1)}, {.out = unit(2)}},
       {},
       {0, 1, 2},
       3},
      // StorCLI's exit status does not say whether it answered: its command status does.
      {"an answer is read whatever the exit status",
       {{.out = unit(0)}, {.exit = 46, .out = unit(1)}, {.out = unit(2)}},
       {},
       {0, 1, 2},
       3},
      {"a failed entry adds no unit",
       {{.out = unit(0)}, {.exit = 255, .out = noUnit(1)}, {.out = noUnit(2)}},
       {},
       {0},
       3},
      {"a failing exit whose output is no JSON adds nothing",
       {{.out = unit(0)}, {.exit = 2, .out = "bad"}, {.exit = 1, .out = R"({"Controllers":[)"}},
       {},
       {0},
       3},
      {"every run fails",
       {{.exit = 1, .out = ""}, {.exit = 1, .out = ""}, {.exit = 255, .out = ""}},
       {},
       {},
       3},
      {"start failure stops",
       {{.out = unit(0)}, {.startError = "fork/exec x: no such file"}, {.out = unit(2)}},
       "fork/exec x: no such file",
       {},
       2},
      {"a decode failure stops and names the command",
       {{.out = unit(0)}, {.out = "bad"}, {.out = unit(2)}},
       "StorCLI's answer to \"/c1/bbu show all nolog J\": json: ",
       {},
       2},
      {"a read key of a kind StorCLI never writes",
       {{.out = R"({"Controllers":[{"Command Status":{"Controller":"0"}}]})"}},
       "StorCLI's answer to \"/c0/bbu show all nolog J\": json: cannot unmarshal string into "
       "field \"Controllers.Command Status.Controller\" of type uint64",
       {},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeStorcli fake{.script = c.script};
    RunList runs;
    Expected<UnitSet> got = fetchBbus("storcli64", kThree, Dialect::StorCli, runs, fake.runner());
    // The list has one position per target even when the fetch stopped early, as it is sized
    // before the first run.
    ASSERT_EQ(runs.size(), kThree.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
      // The filled positions have no gaps: with runsMade 2 of 3, positions 0 and 1 hold a run and
      // position 2 is empty. It is an ASSERT because the run is read next.
      ASSERT_EQ(runs[i].has_value(), i < c.runsMade) << "position " << i;
      if (runs[i]) {
        EXPECT_EQ(runs[i]->args.front(), "/c" + std::to_string(i) + "/bbu");
      }
    }
    // Shows that no further command was started after the error, which the run list alone would
    // not prove.
    EXPECT_EQ(fake.calls.size(), c.runsMade);
    if (c.error) {
      ASSERT_FALSE(got.ok());
      // Just the start is compared, so a row may stop at "json: " and leave the wording of the
      // parse error open.
      EXPECT_THAT(got.error().text(), ::testing::StartsWith(*c.error));
    } else {
      ASSERT_TRUE(got.ok()) << got.error().text();
      EXPECT_EQ(controllersOf(*got), c.units);
    }
  }
}

// A drive report that StorCLI failed for one drive: exit status 46, the drives it could read,
// and the failed one named in the "Detailed Status".
TEST(FetchAnswers, PartialDriveReport) {
  // The entry's status is "Failure", yet it has response data for slot 0. Both have to survive:
  // the drive as a row of the set, the failure in its delivery.
  const std::string partial =
      R"({"Controllers":[{"Command Status":{"Controller":0,"Status":"Failure",)"
      R"("Description":"Show Drive Information Failed.","Detailed Status":[)"
      R"({"Drive":"/c0/e64/s3","Status":"Failure","ErrCd":46,"ErrMsg":"-"}]},)"
      R"("Response Data":{"Drive /c0/e64/s0 - Detailed Information":{)"
      R"("Drive /c0/e64/s0 State":{"Drive Temperature":"30C"}}}}]})";
  // No IDs means one target for all devices, so a single reply covers the whole fetch.
  FakeStorcli fake{.script = {{.exit = 46, .out = partial}}};
  RunList runs;
  auto got = fetchDrives("storcli64", {}, Dialect::StorCli, runs, fake.runner());
  ASSERT_TRUE(got.ok()) << got.error().text();
  ASSERT_EQ(got->drives.size(), 1u);
  // An entry counts as answered although its command status is a failure.
  EXPECT_EQ(got->delivery.answered, 1u);
  EXPECT_EQ(got->delivery.failure, "Show Drive Information Failed.");
  // The "-" that StorCLI writes as "ErrMsg" is kept as an empty message, while the error code 46
  // stays.
  EXPECT_EQ(got->delivery.failedDevices,
            (std::vector<DeviceFailure>{{"/c0/e64/s3", "Failure", 46, ""}}));
}

// A fetch without targets succeeds with an empty set and does not call the runner.
TEST(FetchAnswers, NoTargetsNoRuns) {
  FakeStorcli fake;
  // Starts with two positions to show that the fetch replaces what an earlier use left in the
  // list, down to size 0.
  RunList runs(2);
  std::vector<std::vector<std::uint64_t>> none;
  // An empty ID names nothing, so a list of them gives no target.
  none.emplace_back();
  Expected<UnitSet> got = fetchBbus("storcli64", none, Dialect::StorCli, runs, fake.runner());
  ASSERT_TRUE(got.ok());
  EXPECT_TRUE(got->units.empty());
  EXPECT_TRUE(runs.empty());
}

// The exit status plays no part for the overview: exit 1 with a report decodes, and exit 0 with
// broken JSON is the decoder's error. A start failure returns before the output is opened, so that
// row fails despite its valid report.
TEST(FetchSystem, DecodesWhateverTheStatus) {
  const std::string overview =
      R"({"Controllers":[{"Response Data":{"System Overview":[{"Ctl":3,"Hlth":"Opt"}]}}]})";
  const struct {
    const char* name;
    Reply answer;
    std::optional<std::string> error;
    std::size_t rows;
  } cases[] = {
      {"exit 1 with output", {.exit = 1, .out = overview}, {}, 1},
      {"decode error", {.out = "{"}, "StorCLI's answer to \"show all nolog J\": json: ", 0},
      {"start failure",
       {.out = overview, .startError = "fork/exec x: permission denied"},
       "fork/exec x: permission denied",
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeStorcli fake{.script = {c.answer}};
    CmdRun run;
    Expected<OverviewSet> r = fetchSystem("storcli64", Dialect::StorCli, run, fake.runner());
    // The overview has no target, so the runner is handed an empty string, and the command line
    // below begins directly with "show".
    EXPECT_THAT(fake.calls, ElementsAre(""));
    // The arguments are expected in the start failure row too, so they have to be set even when
    // the process did not start.
    EXPECT_THAT(run.args, ElementsAre("show", "all", "nolog", "J"));
    ASSERT_EQ(r.ok(), !c.error);
    if (c.error) {
      EXPECT_TRUE(r.error().text().starts_with(*c.error)) << r.error().text();
    } else {
      ASSERT_EQ(r->rows.size(), c.rows);
      // Controller 3 stands in row 0, so the number must come from "Ctl" and not from the row's
      // position.
      EXPECT_EQ(r->rows[0].controller, 3u);
    }
  }
}

// StorCLI2 answers commands it does not know with text; such an answer ends the fetch whatever
// its exit status, and is not passed to the decoder.
TEST(FetchAnswers, TextAnswerEndsTheFetch) {
  // The two statuses would part in openAnswer: with 255 an answer that is no JSON is skipped, with
  // 0 it is decoded. Neither happens here, because runTarget returns the text error first.
  for (int status : {0, 255}) {
    SCOPED_TRACE(status);
    FakeStorcli fake{
        .script = {{.out = unit(0)},
                   {.exit = status,
                    .out = "CLI Version = 008.0005.0000.0010 Feb 22, 2023\nStatus = Failure\n"
                           "Description = syntax error, unexpected TOKEN_OBJ_BBU\n"},
                   {.out = unit(2)}}};
    RunList runs;
    Expected<UnitSet> got = fetchBbus("storcli2", kThree, Dialect::StorCli, runs, fake.runner());
    ASSERT_FALSE(got.ok());
    // The message quotes the "Description" line alone; the version and status lines of the answer
    // are left out.
    EXPECT_EQ(got.error().text(),
              R"(StorCLI answered "/c1/bbu show all nolog J" with text, not JSON: )"
              "Description = syntax error, unexpected TOKEN_OBJ_BBU");
    EXPECT_EQ(fake.calls.size(), 2u);
    // The run that answered with text stays in the list for the caller to log; the third target
    // was not run.
    EXPECT_TRUE(runs[1].has_value());
    EXPECT_FALSE(runs[2].has_value());
  }
}

// The raw strings need the delimiter j because the key "ROC temperature(Degree Celsius)" ends in a
// parenthesis and a quote, which would close a plain raw string.
const std::string kCtrl007 =
    R"j({"Controllers":[{"Command Status":{"CLI Version":"007.2705.0000.0000 Aug 24, 2023",)j"
    R"j("Controller":0},"Response Data":{"HwCfg":{"ROC temperature(Degree Celsius)":58}}}]})j";

// StorCLI2's controller report of controller ctl: its chip, one enclosure and a supercap.
std::string ctrl2(int ctl) {
  // The controller number is written as a string here, where kCtrl007 has a plain number. The
  // energy pack is a supercap, which the tests expect among the CacheVaults.
  return test::report(test::entry(
      std::string(R"("CLI Version":")").append(test::kCli2) + R"(","Controller":")" +
          std::to_string(ctl) + "\"",
      R"j("HwCfg":{"Chip temperature(C)":62},"Enclosure List":[{"EID":306}],)j"
      R"j("Energy Pack Info":[{"Type":"Supercap","Temperature(C)":38,"Status":"Optimal"}])j"));
}

// The answer for a missing controller. It has no response data but still a version, so it can
// settle the dialect for the runs after it.
const std::string kNotFound2 =
    R"({"Controllers":[{"Command Status":{"CLI Version":"008.0005.0000.0010 Feb 22, 2023",)"
    R"("Controller":5,"Status":"Failure","Description":"Controller 5 not found"}}]})";

// The dialect is settled by the first answer that tells one and then holds for the whole fetch.
// Rows with an output that tells nothing either move on to the next answer or, when none is left,
// end at Dialect::StorCli.
TEST(FetchControllers, TheFirstAnswerTellsTheDialect) {
  const struct {
    const char* name;
    std::vector<Reply> script;
    std::optional<std::string> error;
    Dialect dialect;
    std::vector<std::int64_t> chips;  // the chip temperature of each controller
    std::size_t enclosureEntries, cvs;
  } cases[] = {
      {"StorCLI 007", {{.out = kCtrl007}}, {}, Dialect::StorCli, {58}, 0, 0},
      {"StorCLI2", {{.out = ctrl2(0)}}, {}, Dialect::StorCli2, {62}, 1, 1},
      {"StorCLI2 on two controllers",
       {{.out = ctrl2(0)}, {.out = ctrl2(1)}},
       {},
       Dialect::StorCli2,
       {62, 62},
       2,
       2},
      // A controller that is not there adds nothing but its dialect.
      {"StorCLI2 failing first",
       {{.exit = 255, .out = kNotFound2}, {.out = ctrl2(0)}},
       {},
       Dialect::StorCli2,
       {62},
       1,
       1},
      {"output of a failing run that is no JSON",
       {{.exit = 1, .out = "oops"}, {.out = kCtrl007}},
       {},
       Dialect::StorCli,
       {58},
       0,
       0},
      {"every run fails",
       {{.exit = 255, .out = kNotFound2}, {.exit = 1, .out = ""}},
       {},
       Dialect::StorCli2,
       {},
       0,
       0},
      {"nothing tells", {{.exit = 1, .out = ""}}, {}, Dialect::StorCli, {}, 0, 0},
      // One StorCLI answers all runs: a later report is read in the first one's dialect, which
      // knows no "ROC temperature(Degree Celsius)".
      {"the first answer's dialect decodes the rest",
       {{.out = ctrl2(0)}, {.out = kCtrl007}},
       {},
       Dialect::StorCli2,
       {62},
       1,
       1},
      {"a text answer",
       {{.exit = 255, .out = "Status = Failure\nDescription = syntax error\n"}},
       R"(StorCLI answered "/c0 show all nolog J" with text, not JSON: Description = syntax error)",
       Dialect::StorCli,
       {},
       0,
       0},
      {"JSON that does not parse",
       {{.out = "{"}},
       "StorCLI's answer to \"/c0 show all nolog J\": json: ",
       Dialect::StorCli,
       {},
       0,
       0},
  };
  // A row takes as many of these IDs as its script has replies, so a script may have at most two
  // unless this list grows.
  const std::vector<std::vector<std::uint64_t>> ids = {{0}, {1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeStorcli fake{.script = c.script};
    RunList runs;
    auto got =
        fetchControllers("storcli", DeviceIds(ids.data(), c.script.size()), runs, fake.runner());
    if (c.error) {
      ASSERT_FALSE(got.ok());
      EXPECT_TRUE(got.error().text().starts_with(*c.error)) << got.error().text();
      // There is no report to look at after an error, so the dialect, chips and counts in such a
      // row are not compared.
      continue;
    }
    ASSERT_TRUE(got.ok()) << got.error().text();
    EXPECT_EQ(got->dialect, c.dialect);
    std::vector<std::int64_t> chips;
    for (const Controller& ctl : got->controllers.controllers) {
      // A controller without a chip sensor adds no number. In the row where a 007 report follows a
      // StorCLI2 one, two answers therefore give {62} and not {62, 58}.
      if (ctl.chip && ctl.chip->sensor) chips.push_back(ctl.chip->celsius);
    }
    EXPECT_EQ(chips, c.chips);
    EXPECT_EQ(got->enclosures.delivery.answered, c.enclosureEntries);
    EXPECT_EQ(got->cvs.units.size(), c.cvs);
    // Holds for the rows with an energy pack as well: the supercap goes to cvs and must not turn
    // up as a BBU too.
    EXPECT_TRUE(got->bbus.units.empty());
  }
}

// A failed answer's "Description" is kept, so that the check can say why it found nothing.
TEST(FetchFailure, TheFirstDescriptionIsKept) {
  const std::string noController =
      R"({"Controllers":[{"Command Status":{"CLI Version":"007.1020.0000.0000 July 1, 2019",)"
      R"("Status":"Failure","Description":"No Controller found"}}]})";
  const std::string success = R"({"Controllers":[{"Command Status":{"Controller":0,)"
                              R"("Status":"Success","Description":"None"}}]})";
  // "None" counts as no description, so the search goes on: when kNotFound2 follows this answer,
  // "Controller 5 not found" is kept.
  const std::string failureWithoutWords =
      R"({"Controllers":[{"Command Status":{"Status":"Failure","Description":"None"}}]})";
  const struct {
    const char* name;
    std::vector<Reply> script;
    std::optional<std::string> failure;
  } cases[] = {
      {"failure with exit status 255", {{.exit = 255, .out = noController}}, "No Controller found"},
      {"failure with exit status 0", {{.out = noController}}, "No Controller found"},
      {"StorCLI2's failure after one without words",
       {{.exit = 255, .out = failureWithoutWords}, {.exit = 255, .out = kNotFound2}},
       "Controller 5 not found"},
      {"the first of two",
       {{.exit = 255, .out = kNotFound2}, {.exit = 255, .out = noController}},
       "Controller 5 not found"},
      {"keys written with escapes, the first of each name",
       {{.exit = 255,
         .out =
             R"({"Co\u006Etrollers":[{"Command Status":{"St\u0061tus":"Failure","Status":"Success",)"
             R"("Description":"No Controller found","Description":"None"}}]})"}},
       "No Controller found"},
      {"success", {{.out = success}}, std::nullopt},
      {"no JSON", {{.exit = 1, .out = "oops"}}, std::nullopt},
      {"nothing", {{.exit = 1, .out = ""}}, std::nullopt},
  };
  const std::vector<std::vector<std::uint64_t>> ids = {{0}, {1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      FakeStorcli fake{.script = c.script};
      RunList runs;
      auto got =
          fetchControllers("storcli", DeviceIds(ids.data(), c.script.size()), runs, fake.runner());
      // The fetch succeeds even when no controller answered; the reason is found in the delivery,
      // not in an error.
      ASSERT_TRUE(got.ok()) << got.error().text();
      EXPECT_EQ(got->controllers.delivery.failure, c.failure);
    }
    // The other sets keep it alike, whatever the exit status.
    FakeStorcli fake{.script = c.script};
    RunList runs;
    // The dialect is fixed here, unlike above, so kNotFound2 is read by the 007 records as well.
    // They accept it, as its controller is a plain number.
    auto got = fetchEnclosures("storcli", DeviceIds(ids.data(), c.script.size()), Dialect::StorCli,
                               runs, fake.runner());
    ASSERT_TRUE(got.ok()) << got.error().text();
    EXPECT_EQ(got->delivery.failure, c.failure);
  }
}

TEST(FetchDrivesAndSystem, DecodedInTheDialect) {
  // The drive's address is put together from two places: controller "0" from the command status
  // and "306:4" from "EID:Slt", which gives /c0/e306/s4.
  const std::string drives2 =
      R"j({"Controllers":[{"Command Status":{"Controller":"0"},"Response Data":{"Drives List":[)j"
      R"j({"Drive Information":{"EID:Slt":"306:4"},"Drive Detailed Information":{)j"
      R"j("Temperature(C)":41}}]}}]})j";
  FakeStorcli fake{.script = {{.out = drives2}}};
  RunList runs;
  auto drives = fetchDrives("storcli2", {}, Dialect::StorCli2, runs, fake.runner());
  ASSERT_TRUE(drives.ok()) << drives.error().text();
  ASSERT_EQ(drives->drives.size(), 1u);
  EXPECT_EQ(drives->drives[0].address->path(), "/c0/e306/s4");
  EXPECT_EQ(fake.calls, std::vector<std::string>{"/cALL/eALL/sALL"});
  // StorCLI 007's records refuse it.
  FakeStorcli again{.script = {{.out = drives2}}};
  // The records want a number as "Controller" and this answer has the string "0", so the decode
  // fails instead of returning a set without drives.
  EXPECT_FALSE(fetchDrives("storcli", {}, Dialect::StorCli, runs, again.runner()).ok());

  // The keys differ from the 007 overview above: "Ctrl" and "Status" here, "Ctl" and "Hlth" there.
  const std::string sys2 =
      R"({"Controllers":[{"Response Data":{"System Overview":[{"Ctrl":0,"Status":"Optimal",)"
      R"("EPack":"Optimal"}]}}]})";
  const struct {
    const char* name;
    Reply answer;
    std::optional<std::string> error;
  } cases[] = {
      {"overview", {.out = sys2}, {}},
      {"text answer, exit 0",
       {.out = "Status = Failure\nDescription = syntax error\n"},
       R"(StorCLI answered "show all nolog J" with text, not JSON: Description = syntax error)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeStorcli sys{.script = {c.answer}};
    CmdRun run;
    auto got = fetchSystem("storcli2", Dialect::StorCli2, run, sys.runner());
    if (c.error) {
      ASSERT_FALSE(got.ok());
      // The whole text is compared, and the quoted command has no target in front of "show".
      EXPECT_EQ(got.error().text(), *c.error);
    } else {
      ASSERT_TRUE(got.ok()) << got.error().text();
      ASSERT_EQ(got->rows.size(), 1u);
      EXPECT_TRUE(got->rows[0].health.ok);
      EXPECT_EQ(got->rows[0].health.text, "Optimal");
    }
  }
}

// Goes through real processes, so it also covers how the arguments are passed and how the exit
// status comes back.
TEST(FetchAnswers, AgainstSimulatedStorcli) {
  sim::TempScenario sc;
  sc.put("c0_bbu.json", unit(0));
  sc.put("c2_bbu.json", unit(2));  // c1 has none: the simulator fails it
  sc.use();
  sim::setEnv("STORCLI_SIM_LOG", sc.path("args.log"));
  RunList runs;
  // The IDs run downwards so that target order differs from numeric order; a merge that sorted by
  // controller would fail.
  const std::vector<std::vector<std::uint64_t>> ids = {{2}, {1}, {0}};
  // No runner is given, so execStorcli starts the simulator.
  Expected<UnitSet> got = fetchBbus(STORCLI_SIM, ids, Dialect::StorCli, runs);
  // Stands before the first ASSERT, which leaves the test when it fails; otherwise the variable
  // could keep this test's path for later tests.
  sim::setEnv("STORCLI_SIM_LOG", "");
  ASSERT_TRUE(got.ok()) << got.error().text();
  EXPECT_EQ(controllersOf(*got), (std::vector<std::uint64_t>{2, 0}));
  ASSERT_EQ(runs.size(), 3u);
  // Position 1 is controller 1, the one without a file. Its failed run stays in the list but adds
  // no unit.
  EXPECT_EQ(runs[1]->exitStatus, 255);
  // The log has one line per run with tabs between the arguments, so it proves both the order of
  // the runs and where an argument ends.
  EXPECT_EQ(readFile(sc.path("args.log")),
            "/c2/bbu\tshow\tall\tnolog\tJ\n/c1/bbu\tshow\tall\tnolog\tJ\n"
            "/c0/bbu\tshow\tall\tnolog\tJ\n");
}

}  // namespace
}  // namespace vornalt::storcli
