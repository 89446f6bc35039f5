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

// "1,2,3" decodes to those numbers; "bad" is a decode error.
Expected<void> decodeNumbers(const std::string& bytes, Numbers& out) {
  if (bytes == "bad") return Error{"bad data"};
  std::istringstream in(bytes);
  for (std::string item; std::getline(in, item, ',');) out.Items.push_back(std::stoi(item));
  return {};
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
        fetchSet("storcli64", three, &Numbers::Items, decodeNumbers, runs, fake.runner());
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
  Expected<Numbers> got =
      fetchSet("storcli64", {}, &Numbers::Items, decodeNumbers, runs, fake.runner());
  ASSERT_TRUE(got.ok());
  EXPECT_TRUE(got->Items.empty());
  EXPECT_TRUE(runs.empty());
}

TEST(FetchWithoutTarget, DecodesWhateverTheStatus) {
  const struct {
    const char* name;
    Answer answer;
    std::optional<std::string> error;
    std::vector<int> items;
  } cases[] = {
      {"exit 1 with output", {{}, 1, "1,2"}, {}, {1, 2}},
      {"decode error", {{}, 0, "bad"}, "bad data", {}},
      {"start failure",
       {"fork/exec x: permission denied", 0, "7"},
       "fork/exec x: permission denied",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRunner fake{{c.answer}, {}};
    Numbers set{{42}};  // whatever the caller held before is replaced
    CmdRun run;
    Expected<void> r = fetchWithoutTarget("storcli64", decodeNumbers, set, run, fake.runner());
    EXPECT_THAT(fake.asked, ElementsAre(""));
    EXPECT_THAT(run.args, ElementsAre("show", "all", "nolog", "J"));
    EXPECT_EQ(r.ok(), !c.error);
    if (c.error) {
      EXPECT_EQ(r.error().text(), *c.error);
    }
    EXPECT_EQ(set.Items, c.items);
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

TEST(FetchSet, AgainstSimulatedStorcli) {
  sim::TempScenario sc;
  sc.put("c0_bbu.json", R"({"Controllers":[{"Name":"a"},{"Name":"b"}]})");
  sc.put("c2_bbu.json", R"({"Controllers":[{"Name":"c"}]})");  // c1 has none: failure
  sc.use();
  sim::setEnv("STORCLI_SIM_LOG", sc.path("args.log"));
  RunList runs;
  Expected<Units> got = fetchSet(STORCLI_SIM, {"/c2/bbu", "/c1/bbu", "/c0/bbu"},
                                 &Units::Controllers, json::decodeConsuming<Units>, runs);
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
