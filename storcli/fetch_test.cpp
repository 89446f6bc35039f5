/*
 * Drives the fetch functions with scripted answers in place of a StorCLI process and checks what
 * they merge, which targets they run and when they stop. A case hands its script to a FakeRunner,
 * whose runner() goes into the fetch; the fetch asks it target by target, fills the caller's runs
 * and returns a set or an error. The tests compare that result with the runs kept and the targets
 * asked for. A fake consumes its script by position, so a second fetch needs a fresh one. The last
 * test starts the simulated StorCLI as a real process instead.
 */
#include "storcli/fetch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "json/decode.h"
#include "storcli/storcli2_controllers.h"
#include "tools/storcli-sim/temp_scenario.h"
#include "util/test_files.h"

namespace vornalt::storcli {
namespace {

using ::testing::ElementsAre;
using vornalt::testfiles::readFile;

// A tiny response set standing in for StorCLI's: a list of numbers.
struct Numbers {
  std::vector<int> Items;
};

// Appends behind what into already holds, so the result keeps target order: {1, 2} and {3} give
// {1, 2, 3}. fetchSet is given no merge function; it has to find this overload by the type of the
// set.
void merge(Numbers& into, Numbers&& from) {
  into.Items.insert(into.Items.end(), from.Items.begin(), from.Items.end());
}

// "1,2,3" decodes to those numbers; "bad" is a decode error.
Expected<Numbers> decodeNumbers(std::string& bytes) {
  if (bytes == "bad") return Error{"bad data"};
  Numbers out;
  std::istringstream in(bytes);
  // Empty text yields an empty list, since getline fails at once; "4,5" passes the loop twice,
  // with "4" and "5". An item that is no number makes std::stoi throw instead of giving an Error.
  for (std::string item; std::getline(in, item, ',');) out.Items.push_back(std::stoi(item));
  return out;
}

// One scripted StorCLI answer of the fake runner.
struct Answer {
  std::optional<std::string> startError;
  int status = 0;
  std::string out;
};

// Answers the targets in order from a script and records what it was asked.
struct FakeRunner {
  std::vector<Answer> script;
  // Its size is also the index of the next answer, so it must start empty and grow by one per run.
  std::vector<std::string> asked;

  // The returned function keeps a pointer to this fake, so the fake has to outlive it and stay
  // where it is.
  Runner runner() {
    return
        [this](const std::string& bin, const std::string& target, CmdRun& run) -> Expected<void> {
          // Read before the target is recorded, so the first run gets answer 0. A run beyond the
          // end of the script makes at() throw, which fails the test.
          const Answer& a = script.at(asked.size());
          asked.push_back(target);
          // Filled before a start failure is returned, so the arguments can be checked in both
          // outcomes. The exit status stays absent unless the start succeeds.
          run = CmdRun{bin, storcliArgs(target), std::nullopt, a.out, ""};
          if (a.startError) return Error{*a.startError};
          run.exitStatus = a.status;
          return {};
        };
  }
};

// A non-zero exit and an error differ: with "1", a run that exits 1 and "2", the fetch goes on and
// yields {1, 2}. When the middle run fails to start or does not decode, the "1" is dropped and the
// third target is not run.
TEST(FetchSet, RunsTargetsInOrderAndMerges) {
  const std::vector<std::string> three = {"/c0", "/c1", "/c2"};
  const struct {
    const char* name;
    std::vector<Answer> script;
    std::optional<std::string> error;
    std::vector<int> items;
    // Includes the run that ended the fetch, so stopping at "/c1" makes 2: positions 0 and 1 of
    // runs are filled and position 2 is empty.
    std::size_t runsMade;
  } cases[] = {
      {"merge in target order",
       {{{}, 0, "1,2"}, {{}, 0, "3"}, {{}, 0, "4,5"}},
       {},
       {1, 2, 3, 4, 5},
       3},
      {"non-zero exit adds nothing, even valid output",
       {{{}, 0, "1"}, {{}, 1, "9"}, {{}, 0, "2"}},
       {},
       {1, 2},
       3},
      {"a failing exit is not decoded",
       {{{}, 0, "1"}, {{}, 2, "bad"}, {{}, 0, "2"}},
       {},
       {1, 2},
       3},
      {"every run fails", {{{}, 1, ""}, {{}, 1, ""}, {{}, 255, ""}}, {}, {}, 3},
      {"start failure stops",
       {{{}, 0, "1"}, {"fork/exec x: no such file", 0, ""}, {{}, 0, "2"}},
       "fork/exec x: no such file",
       {},
       2},
      {"decode failure stops", {{{}, 0, "1"}, {{}, 0, "bad"}, {{}, 0, "2"}}, "bad data", {}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRunner fake{c.script, {}};
    RunList runs;
    Expected<Numbers> got =
        fetchSet<Numbers>("storcli64", three, decodeNumbers, runs, fake.runner());
    ASSERT_EQ(runs.size(), three.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
      ASSERT_EQ(runs[i].has_value(), i < c.runsMade) << "position " << i;
      if (runs[i]) {
        EXPECT_EQ(runs[i]->args.front(), three[i]);
      }
    }
    EXPECT_EQ(fake.asked.size(), c.runsMade);
    if (c.error) {
      ASSERT_FALSE(got.ok());
      EXPECT_EQ(got.error().text(), *c.error);
    } else {
      ASSERT_TRUE(got.ok()) << got.error().text();
      EXPECT_EQ(got->Items, c.items);
    }
  }
}

TEST(FetchSet, NoTargetsNoRuns) {
  FakeRunner fake;
  // Starts with two positions to show that the fetch resizes a used list to the number of targets.
  // The fake's script is empty, so a single run would make at() throw.
  RunList runs(2);
  Expected<Numbers> got = fetchSet<Numbers>("storcli64", {}, decodeNumbers, runs, fake.runner());
  ASSERT_TRUE(got.ok());
  EXPECT_TRUE(got->Items.empty());
  EXPECT_TRUE(runs.empty());
}

// Unlike in fetchSet, a run that exits 1 is still decoded. A start failure wins over output: that
// case carries a valid overview, yet the error is returned.
TEST(FetchSystem, DecodesWhateverTheStatus) {
  const std::string overview =
      R"({"Controllers":[{"Response Data":{"System Overview":[{"Ctl":3,"Hlth":"Opt"}]}}]})";
  const struct {
    const char* name;
    Answer answer;
    std::optional<std::string> error;
    std::size_t rows;
  } cases[] = {
      {"exit 1 with output", {{}, 1, overview}, {}, 1},
      {"decode error", {{}, 0, "{"}, "json: ", 0},
      {"start failure",
       {"fork/exec x: permission denied", 0, overview},
       "fork/exec x: permission denied",
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRunner fake{{c.answer}, {}};
    CmdRun run;
    Expected<OverviewSet> r = fetchSystem("storcli64", Dialect::StorCli, run, fake.runner());
    EXPECT_THAT(fake.asked, ElementsAre(""));
    EXPECT_THAT(run.args, ElementsAre("show", "all", "nolog", "J"));
    ASSERT_EQ(r.ok(), !c.error);
    if (c.error) {
      EXPECT_TRUE(r.error().text().starts_with(*c.error)) << r.error().text();
    } else {
      ASSERT_EQ(r->rows.size(), c.rows);
      EXPECT_EQ(r->rows[0].controller, 3u);
    }
  }
}

// StorCLI2 answers commands it does not know with text; such an answer ends the fetch whatever
// its exit status, and is not passed to the decoder.
TEST(FetchSet, TextAnswerEndsTheFetch) {
  // Going by the exit status alone, 0 would send the text to the decoder and 255 would skip the
  // run and go on; both must end the fetch instead.
  for (int status : {0, 255}) {
    SCOPED_TRACE(status);
    FakeRunner fake{{{{}, 0, "1"},
                     {{},
                      status,
                      "CLI Version = 008.0005.0000.0010 Feb 22, 2023\nStatus = Failure\n"
                      "Description = syntax error, unexpected TOKEN_OBJ_BBU\n"},
                     {{}, 0, "2"}},
                    {}};
    RunList runs;
    Expected<Numbers> got = fetchSet<Numbers>("storcli2", {"/c0/bbu", "/c1/bbu", "/c2/bbu"},
                                              decodeNumbers, runs, fake.runner());
    ASSERT_FALSE(got.ok());
    // The message quotes the command without the program and keeps just the Description line of
    // the answer; the version and status lines are left out.
    EXPECT_EQ(got.error().text(),
              R"(StorCLI answered "/c1/bbu show all nolog J" with text, not JSON: )"
              "Description = syntax error, unexpected TOKEN_OBJ_BBU");
    EXPECT_EQ(fake.asked.size(), 2u);
    EXPECT_TRUE(runs[1].has_value());
    EXPECT_FALSE(runs[2].has_value());
  }
}

// The chip temperature stands under a key that holds a closing parenthesis followed by a quote.
// That pair would end a plain R"( literal, hence the j in the delimiter.
const std::string kCtrl007 =
    R"j({"Controllers":[{"Command Status":{"CLI Version":"007.2705.0000.0000 Aug 24, 2023",)j"
    R"j("Controller":0},"Response Data":{"HwCfg":{"ROC temperature(Degree Celsius)":58}}}]})j";

// StorCLI2's controller report of controller ctl: its chip, one enclosure and a supercap.
std::string ctrl2(int ctl) {
  return R"({"Controllers":[{"Command Status":{"CLI Version":"008.0005.0000.0010 Feb 22, 2023",)"
         R"("Controller":")" +
         std::to_string(ctl) +
         R"j("},"Response Data":{"HwCfg":{"Chip temperature(C)":62},)j"
         R"j("Enclosure List":[{"EID":306}],)j"
         R"j("Energy Pack Info":[{"Type":"Supercap","Temperature(C)":38,"Status":"Optimal"}]}}]})j";
}

// Has no "Response Data", so it can add no controller data; its CLI Version and its Description
// are what a fetch can still use.
const std::string kNotFound2 =
    R"({"Controllers":[{"Command Status":{"CLI Version":"008.0005.0000.0010 Feb 22, 2023",)"
    R"("Controller":5,"Status":"Failure","Description":"Controller 5 not found"}}]})";

// The dialect comes from the first answer that tells one, whatever its exit status, and is StorCli
// when none does. Thus kNotFound2 settles StorCli2 although it exits 255, while "oops" from a
// failing run settles nothing and the fetch goes on.
TEST(FetchControllers, TheFirstAnswerTellsTheDialect) {
  const struct {
    const char* name;
    std::vector<Answer> script;
    std::optional<std::string> error;
    Dialect dialect;
    std::vector<std::int64_t> chips;  // the chip temperature of each controller
    std::size_t enclosureEntries, cvs;
  } cases[] = {
      {"StorCLI 007", {{{}, 0, kCtrl007}}, {}, Dialect::StorCli, {58}, 0, 0},
      {"StorCLI2", {{{}, 0, ctrl2(0)}}, {}, Dialect::StorCli2, {62}, 1, 1},
      {"StorCLI2 on two controllers",
       {{{}, 0, ctrl2(0)}, {{}, 0, ctrl2(1)}},
       {},
       Dialect::StorCli2,
       {62, 62},
       2,
       2},
      // A controller that is not there adds nothing but its dialect.
      {"StorCLI2 failing first",
       {{{}, 255, kNotFound2}, {{}, 0, ctrl2(0)}},
       {},
       Dialect::StorCli2,
       {62},
       1,
       1},
      {"output of a failing run that is no JSON",
       {{{}, 1, "oops"}, {{}, 0, kCtrl007}},
       {},
       Dialect::StorCli,
       {58},
       0,
       0},
      {"every run fails", {{{}, 255, kNotFound2}, {{}, 1, ""}}, {}, Dialect::StorCli2, {}, 0, 0},
      {"nothing tells", {{{}, 1, ""}}, {}, Dialect::StorCli, {}, 0, 0},
      // One StorCLI answers all runs: a later report is read in the first one's dialect, which
      // knows no "ROC temperature(Degree Celsius)".
      {"the first answer's dialect decodes the rest",
       {{{}, 0, ctrl2(0)}, {{}, 0, kCtrl007}},
       {},
       Dialect::StorCli2,
       {62},
       1,
       1},
      {"a text answer",
       {{{}, 255, "Status = Failure\nDescription = syntax error\n"}},
       R"(StorCLI answered "/c0 show all nolog J" with text, not JSON: Description = syntax error)",
       Dialect::StorCli,
       {},
       0,
       0},
      {"JSON that does not parse", {{{}, 0, "{"}}, "json: ", Dialect::StorCli, {}, 0, 0},
  };
  // A case uses as many of these as its script has answers, so a script may hold at most two; {0}
  // becomes the target "/c0".
  const std::vector<std::vector<std::uint64_t>> ids = {{0}, {1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRunner fake{c.script, {}};
    RunList runs;
    auto got =
        fetchControllers("storcli", DeviceIds(ids.data(), c.script.size()), runs, fake.runner());
    if (c.error) {
      ASSERT_FALSE(got.ok());
      EXPECT_TRUE(got.error().text().starts_with(*c.error)) << got.error().text();
      continue;
    }
    ASSERT_TRUE(got.ok()) << got.error().text();
    EXPECT_EQ(got->dialect, c.dialect);
    std::vector<std::int64_t> chips;
    for (const Controller& ctl : got->controllers.controllers) {
      // A controller without a chip sensor reading is left out, which is how two reports give the
      // single value 62 when the second is in the other dialect.
      if (ctl.chip && ctl.chip->sensor) chips.push_back(ctl.chip->celsius);
    }
    EXPECT_EQ(chips, c.chips);
    EXPECT_EQ(got->enclosures.entries, c.enclosureEntries);
    EXPECT_EQ(got->cvs.units.size(), c.cvs);
    // The "Supercap" energy pack is counted among the cvs units, so no case yields a BBU.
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
  // A Description of "None" counts as no words, so this failure must not take the place of a later
  // one that says why.
  const std::string failureWithoutWords =
      R"({"Controllers":[{"Command Status":{"Status":"Failure","Description":"None"}}]})";
  const struct {
    const char* name;
    std::vector<Answer> script;
    std::optional<std::string> failure;
  } cases[] = {
      {"failure with exit status 255", {{{}, 255, noController}}, "No Controller found"},
      {"failure with exit status 0", {{{}, 0, noController}}, "No Controller found"},
      {"StorCLI2's failure after one without words",
       {{{}, 255, failureWithoutWords}, {{}, 255, kNotFound2}},
       "Controller 5 not found"},
      {"the first of two",
       {{{}, 255, kNotFound2}, {{}, 255, noController}},
       "Controller 5 not found"},
      {"keys written with escapes, the first of each name",
       {{{},
         255,
         R"({"Co\u006Etrollers":[{"Command Status":{"St\u0061tus":"Failure","Status":"Success",)"
         R"("Description":"No Controller found","Description":"None"}}]})"}},
       "No Controller found"},
      {"success", {{{}, 0, success}}, std::nullopt},
      {"no JSON", {{{}, 1, "oops"}}, std::nullopt},
      {"nothing", {{{}, 1, ""}}, std::nullopt},
  };
  const std::vector<std::vector<std::uint64_t>> ids = {{0}, {1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      FakeRunner fake{c.script, {}};
      RunList runs;
      auto got =
          fetchControllers("storcli", DeviceIds(ids.data(), c.script.size()), runs, fake.runner());
      ASSERT_TRUE(got.ok()) << got.error().text();
      EXPECT_EQ(got->controllers.failure, c.failure);
    }
    // The other sets keep it from runs that exit non-zero; an exit 0 answer is decoded.
    FakeRunner fake{c.script, {}};
    RunList runs;
    auto got =
        fetchEnclosures("storcli", DeviceIds(ids.data(), c.script.size()), runs, fake.runner());
    ASSERT_TRUE(got.ok()) << got.error().text();
    // Looking at the first answer is enough, because the scripts with two answers exit 255 both
    // times.
    const bool decoded = c.script.front().status == 0;
    EXPECT_EQ(got->failure, decoded ? std::nullopt : c.failure);
  }
}

TEST(FetchDrivesAndSystem, DecodedInTheDialect) {
  const std::string drives2 =
      R"j({"Controllers":[{"Command Status":{"Controller":"0"},"Response Data":{"Drives List":[)j"
      R"j({"Drive Information":{"EID:Slt":"306:4"},"Drive Detailed Information":{)j"
      R"j("Temperature(C)":41}}]}}]})j";
  FakeRunner fake{{{{}, 0, drives2}}, {}};
  RunList runs;
  auto drives = fetchDrives("storcli2", {}, Dialect::StorCli2, runs, fake.runner());
  ASSERT_TRUE(drives.ok()) << drives.error().text();
  ASSERT_EQ(drives->drives.size(), 1u);
  EXPECT_EQ(drives->drives[0].address->path(), "/c0/e306/s4");
  EXPECT_EQ(fake.asked, std::vector<std::string>{"/cALL/eALL/sALL"});
  // StorCLI 007's records refuse it.
  FakeRunner again{{{{}, 0, drives2}}, {}};
  // The same bytes in the other dialect are an error and not an empty set, so the dialect passed
  // has to match the StorCLI that answered.
  EXPECT_FALSE(fetchDrives("storcli", {}, Dialect::StorCli, runs, again.runner()).ok());

  // StorCLI2 names the columns "Ctrl" and "Status" where the overview in the FetchSystem test has
  // "Ctl" and "Hlth".
  const std::string sys2 =
      R"({"Controllers":[{"Response Data":{"System Overview":[{"Ctrl":0,"Status":"Optimal",)"
      R"("EPack":"Optimal"}]}}]})";
  const struct {
    const char* name;
    Answer answer;
    std::optional<std::string> error;
  } cases[] = {
      {"overview", {{}, 0, sys2}, {}},
      {"text answer, exit 0",
       {{}, 0, "Status = Failure\nDescription = syntax error\n"},
       R"(StorCLI answered "show all nolog J" with text, not JSON: Description = syntax error)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRunner sys{{c.answer}, {}};
    CmdRun run;
    auto got = fetchSystem("storcli2", Dialect::StorCli2, run, sys.runner());
    if (c.error) {
      ASSERT_FALSE(got.ok());
      EXPECT_EQ(got.error().text(), *c.error);
    } else {
      ASSERT_TRUE(got.ok()) << got.error().text();
      ASSERT_EQ(got->rows.size(), 1u);
      EXPECT_TRUE(got->rows[0].health.ok);
      EXPECT_EQ(got->rows[0].health.text, "Optimal");
    }
  }
}

// A small response set decoded by the real JSON decoder, fetched from the simulated StorCLI.
struct Unit {
  std::string Name;
};
// The pointer is not used; its type picks the overload for Unit. The table is static because the
// returned span merely points at it.
std::span<const json::Field<Unit>> jsonFields(const Unit*) {
  static constexpr json::Field<Unit> kFields[] = {json::field<&Unit::Name>("Name")};
  return kFields;
}
struct Units {
  std::vector<Unit> Controllers;
};
std::span<const json::Field<Units>> jsonFields(const Units*) {
  static constexpr json::Field<Units> kFields[] = {json::field<&Units::Controllers>("Controllers")};
  return kFields;
}
void merge(Units& into, Units&& from) {
  into.Controllers.insert(into.Controllers.end(), from.Controllers.begin(), from.Controllers.end());
}
Expected<Units> decodeUnits(std::string& bytes) {
  Units out;
  if (auto r = json::decodeConsuming(bytes, out); !r) return r.error();
  return out;
}

// No runner is passed, so the default one starts STORCLI_SIM as a process. The targets run from c2
// down to c0 to show that the names follow target order, "c", "a", "b", and not controller
// numbers.
TEST(FetchSet, AgainstSimulatedStorcli) {
  sim::TempScenario sc;
  sc.put("c0_bbu.json", R"({"Controllers":[{"Name":"a"},{"Name":"b"}]})");
  sc.put("c2_bbu.json", R"({"Controllers":[{"Name":"c"}]})");  // c1 has none: failure
  sc.use();
  sim::setEnv("STORCLI_SIM_LOG", sc.path("args.log"));
  RunList runs;
  Expected<Units> got =
      fetchSet<Units>(STORCLI_SIM, {"/c2/bbu", "/c1/bbu", "/c0/bbu"}, decodeUnits, runs);
  // Done before the first ASSERT, which could leave the test early and keep the log path set for
  // later tests.
  sim::setEnv("STORCLI_SIM_LOG", "");
  ASSERT_TRUE(got.ok()) << got.error().text();
  std::vector<std::string> names;
  for (const Unit& u : got->Controllers) names.push_back(u.Name);
  EXPECT_THAT(names, ElementsAre("c", "a", "b"));
  ASSERT_EQ(runs.size(), 3u);
  // The target without an answer file exits 255, which adds nothing and does not keep /c0/bbu from
  // running.
  EXPECT_EQ(runs[1]->exitStatus, 255);
  EXPECT_EQ(readFile(sc.path("args.log")),
            "/c2/bbu\tshow\tall\tnolog\tJ\n/c1/bbu\tshow\tall\tnolog\tJ\n"
            "/c0/bbu\tshow\tall\tnolog\tJ\n");
}

}  // namespace
}  // namespace vornalt::storcli
