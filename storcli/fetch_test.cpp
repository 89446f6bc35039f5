#include "storcli/fetch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "json/decode.h"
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

void merge(Numbers& into, Numbers&& from) {
  into.Items.insert(into.Items.end(), from.Items.begin(), from.Items.end());
}

// "1,2,3" decodes to those numbers; "bad" is a decode error.
Expected<Numbers> decodeNumbers(std::string& bytes) {
  if (bytes == "bad") return Error{"bad data"};
  Numbers out;
  std::istringstream in(bytes);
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
  std::vector<std::string> asked;

  Runner runner() {
    return
        [this](const std::string& bin, const std::string& target, CmdRun& run) -> Expected<void> {
          const Answer& a = script.at(asked.size());
          asked.push_back(target);
          run = CmdRun{bin, storcliArgs(target), std::nullopt, a.out, ""};
          if (a.startError) return Error{*a.startError};
          run.exitStatus = a.status;
          return {};
        };
  }
};

TEST(FetchSet, RunsTargetsInOrderAndMerges) {
  const std::vector<std::string> three = {"/c0", "/c1", "/c2"};
  const struct {
    const char* name;
    std::vector<Answer> script;
    std::optional<std::string> error;
    std::vector<int> items;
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
  RunList runs(2);
  Expected<Numbers> got = fetchSet<Numbers>("storcli64", {}, decodeNumbers, runs, fake.runner());
  ASSERT_TRUE(got.ok());
  EXPECT_TRUE(got->Items.empty());
  EXPECT_TRUE(runs.empty());
}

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
    Expected<OverviewSet> r = fetchSystem("storcli64", run, fake.runner());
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

// A small response set decoded by the real JSON decoder, fetched from the simulated StorCLI.
struct Unit {
  std::string Name;
};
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

TEST(FetchSet, AgainstSimulatedStorcli) {
  sim::TempScenario sc;
  sc.put("c0_bbu.json", R"({"Controllers":[{"Name":"a"},{"Name":"b"}]})");
  sc.put("c2_bbu.json", R"({"Controllers":[{"Name":"c"}]})");  // c1 has none: failure
  sc.use();
  sim::setEnv("STORCLI_SIM_LOG", sc.path("args.log"));
  RunList runs;
  Expected<Units> got =
      fetchSet<Units>(STORCLI_SIM, {"/c2/bbu", "/c1/bbu", "/c0/bbu"}, decodeUnits, runs);
  sim::setEnv("STORCLI_SIM_LOG", "");
  ASSERT_TRUE(got.ok()) << got.error().text();
  std::vector<std::string> names;
  for (const Unit& u : got->Controllers) names.push_back(u.Name);
  EXPECT_THAT(names, ElementsAre("c", "a", "b"));
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1]->exitStatus, 255);
  EXPECT_EQ(readFile(sc.path("args.log")),
            "/c2/bbu\tshow\tall\tnolog\tJ\n/c1/bbu\tshow\tall\tnolog\tJ\n"
            "/c0/bbu\tshow\tall\tnolog\tJ\n");
}

}  // namespace
}  // namespace vornalt::storcli
