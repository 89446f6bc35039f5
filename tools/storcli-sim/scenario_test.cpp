/*
 * Tests the simulator at two levels: the naming of answer files by direct calls, and the rest by
 * running the program and looking at its exit status and both output streams. Each simulator test
 * first lays out a scenario in a TempScenario, then calls simulate, so the folder must be in place
 * before the run. The cases cover inheritance between folders, failures in both dialect forms, and
 * setup mistakes, which must stay distinct from simulated failures.
 */
#include "tools/storcli-sim/scenario.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/process.h"
#include "tools/storcli-sim/temp_scenario.h"

namespace vornalt::sim {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The rows without a stem each break one rule: a missing word, a wrong letter case, an empty
// target, an extra word or no words at all. "c0" shows that the leading "/" is optional.
TEST(ResponseStem, FromArgumentVector) {
  const struct {
    std::vector<std::string> args;
    std::optional<std::string> stem;
  } cases[] = {
      {{"show", "all", "nolog", "J"}, "show"},
      {{"/cALL/eALL/sALL", "show", "all", "nolog", "J"}, "cALL_eALL_sALL"},
      {{"/c0/e252/s1", "show", "all", "nolog", "J"}, "c0_e252_s1"},
      {{"/c0/e252 x", "show", "all", "nolog", "J"}, "c0_e252%20x"},
      // "_" is escaped, else "/c0_bbu" and "/c0/bbu" would share a file.
      {{"/c0_bbu", "show", "all", "nolog", "J"}, "c0%5Fbbu"},
      {{"c0", "show", "all", "nolog", "J"}, "c0"},
      {{"/c0", "show", "all", "J"}, std::nullopt},
      {{"/c0", "show", "all", "nolog", "j"}, std::nullopt},
      {{"", "show", "all", "nolog", "J"}, std::nullopt},
      {{"/c0", "show", "all", "nolog", "J", "extra"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(responseStem(c.args), c.stem) << ::testing::PrintToString(c.args);
  }
}

struct SimRun {
  int status = -1;
  std::string out, err;
};

// A failed start is recorded without stopping, because a fatal assertion can't be used in a
// function that returns a value. A run without an exit status gives -1, which no case expects.
SimRun simulate(const std::vector<std::string>& args) {
  platform::ProcessOutput po;
  Expected<void> r = platform::runProcess(STORCLI_SIM, args, po);
  EXPECT_TRUE(r.ok()) << r.error().text();
  return {po.exitStatus.value_or(-1), po.out, po.err};
}

const std::vector<std::string> kShowC0 = {"/c0", "show", "all", "nolog", "J"};

// A variant over a base: its own files win, the base fills in the rest, sidecar by sidecar.
TEST(Simulator, BaseScenarioFillsIn) {
  TempScenario sc;
  sc.put("base/c0.json", "base c0\n");
  sc.put("base/c0.exit", "3\n");
  sc.put("base/c0.stderr", "from base\n");
  sc.put("base/show.json", "base show\n");
  sc.put("mid/base", "../base\n");
  // The chain is variant, mid, base: each name is resolved from the folder that holds the "base"
  // file, and this one also checks a Windows line end.
  sc.put("variant/base", "../mid\r\n");
  sc.put("variant/c0.json", "variant c0\n");
  // Empty but present, so it hides "from base" instead of falling through to it.
  sc.put("variant/c0.stderr", "");
  sc.use("variant");
  SimRun c0 = simulate(kShowC0);
  EXPECT_EQ(c0.out, "variant c0\n");
  EXPECT_EQ(c0.err, "");
  // Only the base has an exit file for c0, so its 3 applies although the answer itself comes from
  // the variant.
  EXPECT_EQ(c0.status, 3);
  SimRun show = simulate({"show", "all", "nolog", "J"});
  EXPECT_EQ(show.out, "base show\n");
  // No folder has an exit file for "show", which leaves the default of 0.
  EXPECT_EQ(show.status, 0);
}

TEST(Simulator, FailsLikeStorcliForUnknownTargets) {
  TempScenario sc;
  sc.use();
  const struct {
    std::vector<std::string> args;
    const char* controller;  // the "Controller" line, or nothing for a target without one
    const char* why;
  } cases[] = {
      {{"/c3/bbu", "show", "all", "nolog", "J"}, "\"Controller\" : 3,", "no such device"},
      {{"/cALL", "show", "all", "nolog", "J"}, nullptr, "no such device"},
      {{"/c0", "show"}, "\"Controller\" : 0,", "unsupported command"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    SimRun r = simulate(c.args);
    EXPECT_EQ(r.status, 255);
    EXPECT_THAT(r.out, HasSubstr("\"Status\" : \"Failure\""));
    EXPECT_THAT(r.out, HasSubstr(std::string("\"ErrMsg\" : \"") + c.why + "\""));
    if (c.controller) {
      EXPECT_THAT(r.out, HasSubstr(c.controller));
    } else {
      // The closing quote matters: the answer does contain "Controllers", which this text doesn't
      // match.
      EXPECT_THAT(r.out, ::testing::Not(HasSubstr("\"Controller\"")));
    }
  }
}

// In StorCLI2 mode a command StorCLI2 does not know is answered with text, not JSON; a device
// that is not there still fails in JSON, from StorCLI2's version.
TEST(Simulator, Storcli2AnswersUnknownCommandsWithText) {
  const struct {
    const char* dialect;
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {"storcli2\n",
       {"/cALL/cv", "show", "all", "nolog", "J"},
       "CLI Version = 008.0005.0000.0010 Feb 22, 2023\nStatus = Failure\n"
       "Description = syntax error, unexpected TOKEN_OBJ_CV\n\n"},
      {"perccli2",
       {"/c0/BBU", "show", "all", "nolog", "J"},
       "CLI Version = 008.0004.0000.0022 Apr 28, 2023\nStatus = Failure\n"
       "Description = syntax error, unexpected TOKEN_OBJ_BBU\n\n"},
      {"storcli2",
       {"/c0", "show"},
       "CLI Version = 008.0005.0000.0010 Feb 22, 2023\nStatus = Failure\n"
       "Description = syntax error\n\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    TempScenario sc;
    // The dialect lies in the base, so the rows also check that it is found through the chain,
    // with or without a line end.
    sc.put("base/dialect", c.dialect);
    sc.put("variant/base", "../base\n");
    sc.use("variant");
    SimRun r = simulate(c.args);
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
  }

  TempScenario sc;
  sc.put("dialect", "storcli2");
  sc.put("c0_cv.json", "{}");
  sc.use();
  // A scenario may still answer such a command.
  EXPECT_EQ(simulate({"/c0/cv", "show", "all", "nolog", "J"}).out, "{}");
  // Not a "bbu" or "cv" target, so the missing file gives the JSON failure even in this dialect.
  SimRun missing = simulate({"/c5", "show", "all", "nolog", "J"});
  EXPECT_EQ(missing.status, 255);
  EXPECT_THAT(missing.out, HasSubstr("\"CLI Version\" : \"008.0005.0000.0010 Feb 22, 2023\""));
  EXPECT_THAT(missing.out, HasSubstr("\"ErrMsg\" : \"no such device\""));
}

TEST(Simulator, ScenarioProblemsAreReportedOnStandardError) {
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::string scenario;  // relative to the temporary folder; "-" leaves the variable empty
    // Only a fixed part of the message, since the full text of several contains the temporary
    // folder's path.
    const char* message;
  } cases[] = {
      {"no scenario", {}, "-", "STORCLI_SIM_SCENARIO is not set"},
      {"missing folder", {}, "nowhere", "scenario folder "},
      {"missing base", {{"a/base", "../gone"}}, "a", "base folder "},
      {"base cycle", {{"a/base", "../b"}, {"b/base", "../a"}}, "a", "base chain of "},
      {"bad exit file", {{"c0.json", "{}"}, {"c0.exit", "one"}}, "", "must hold a number"},
      {"exit out of range", {{"c0.json", "{}"}, {"c0.exit", "256"}}, "", "must hold a number"},
      {"unknown dialect",
       {{"c0.json", "{}"}, {"dialect", "storcli3"}},
       "",
       "must name storcli2 or perccli2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempScenario sc;
    for (const auto& [name, content] : c.files) sc.put(name, content);
    if (c.scenario == "-") {
      setEnv("STORCLI_SIM_SCENARIO", "");
    } else {
      sc.use(c.scenario);
    }
    SimRun r = simulate(kShowC0);
    // A setup mistake exits with 2, apart from the 255 of a simulated failure. Standard output
    // stays empty even for a bad exit file, because the sidecars are read before the answer is
    // written.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_THAT(r.err, StartsWith("storcli-sim: "));
    EXPECT_THAT(r.err, HasSubstr(c.message));
  }
}

}  // namespace
}  // namespace vornalt::sim
