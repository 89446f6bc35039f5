/*
 * Runs execStorcli against a simulator executable and checks the CmdRun it fills. A test puts
 * answer files into a temporary scenario, calls use() before the run, then compares arguments,
 * output and exit status. Between them the tests separate a failing exit, which is no error, from
 * a crash or a failed start, which are errors but still fill the record.
 */
#include "storcli/run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tools/storcli-sim/temp_scenario.h"
#include "util/test_files.h"

namespace vornalt::storcli {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using vornalt::testfiles::readFile;

std::string join(const std::vector<std::string>& v, char sep) {
  std::string s;
  for (std::size_t i = 0; i < v.size(); ++i) s += (i ? std::string(1, sep) : "") + v[i];
  return s;
}

TEST(ExecStorcli, ArgumentsOutputAndStatus) {
  const std::string json = "{\"Controllers\":[]}\n";
  const struct {
    std::string target, file;
    std::vector<std::string> args;
    std::string out;
    int status;
  } cases[] = {
      {"/cALL/eALL/sALL",
       "cALL_eALL_sALL.json",
       {"/cALL/eALL/sALL", "show", "all", "nolog", "J"},
       json,
       0},
      {"", "show.json", {"show", "all", "nolog", "J"}, json, 0},
      // A blank inside a target does not split it.
      {"/c0/e252 x", "c0_e252%20x.json", {"/c0/e252 x", "show", "all", "nolog", "J"}, json, 0},
      // StorCLI exits 1 after printing JSON: no error, status and output kept.
      {"/c0/bbu", "c0_bbu.json", {"/c0/bbu", "show", "all", "nolog", "J"}, json, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    sim::TempScenario sc;
    sc.put(c.file, c.out);
    // The status goes into a file named like the answer, with the five characters of ".json"
    // replaced: "c0_bbu.json" gives "c0_bbu.exit".
    if (c.status != 0)
      sc.put(c.file.substr(0, c.file.size() - 5) + ".exit", std::to_string(c.status));
    sc.use();
    sim::setEnv("STORCLI_SIM_LOG", sc.path("args.log"));
    CmdRun run;
    Expected<void> r = execStorcli(STORCLI_SIM, c.target, run);
    // Reset before the first ASSERT, which would leave the function on failure and let later tests
    // inherit this log path.
    sim::setEnv("STORCLI_SIM_LOG", "");
    ASSERT_TRUE(r.ok()) << r.error().text();
    EXPECT_EQ(run.program, STORCLI_SIM);
    EXPECT_EQ(run.args, c.args);
    EXPECT_EQ(run.text(), std::string(STORCLI_SIM) + " " + join(c.args, ' '));
    // The log separates arguments by tabs, so it shows "/c0/e252 x" arriving as one argument;
    // text() joins with blanks and cannot tell.
    EXPECT_EQ(readFile(sc.path("args.log")), join(c.args, '\t') + "\n");
    EXPECT_EQ(run.exitStatus, c.status);
    EXPECT_EQ(run.out, c.out);
  }
}

// The scenario holds no file for this target, yet the run succeeds: callers must look at the exit
// status and the JSON to see the failure.
TEST(ExecStorcli, UnknownTargetAnswersWithFailure) {
  sim::TempScenario sc;
  sc.use();
  CmdRun run;
  ASSERT_TRUE(execStorcli(STORCLI_SIM, "/c1/bbu", run).ok());
  EXPECT_EQ(run.exitStatus, 255);
  EXPECT_THAT(run.out, HasSubstr("\"Status\" : \"Failure\""));
  EXPECT_THAT(run.out, HasSubstr("\"Controller\" : 1,"));
}

// A crash is no answer about the target, unlike a failing exit: it is an error naming the
// command, and what StorCLI wrote before is kept.
TEST(ExecStorcli, CrashIsAnError) {
  const std::string json = "{\"Controllers\":[]}\n";
  sim::TempScenario sc;
  sc.put("cALL.json", json);
  sc.put("cALL.crash", "");
  sc.use();
  CmdRun run;
  Expected<void> r = execStorcli(STORCLI_SIM, "/cALL", run);
  ASSERT_FALSE(r.ok());
  EXPECT_THAT(r.error().text(), ::testing::StartsWith(std::string(STORCLI_SIM) +
                                                      " /cALL show all nolog J: crashed ("));
  // Output is moved into run before the crash is checked, so it survives the error return.
  EXPECT_EQ(run.out, json);
  ASSERT_TRUE(run.exitStatus.has_value());
  EXPECT_NE(*run.exitStatus, 0);
}

TEST(ExecStorcli, StartFailureStillFillsTheRun) {
  sim::TempScenario sc;
  // Nothing is put at this path, so the process cannot start.
  const std::string bin = sc.path("storcli64");
  CmdRun run;
  run.exitStatus = 7;  // left over from an earlier use of the record
  Expected<void> r = execStorcli(bin, "/cALL", run);
  ASSERT_FALSE(r.ok());
  EXPECT_THAT(r.error().text(), HasSubstr(bin));
  EXPECT_EQ(run.program, bin);
  EXPECT_THAT(run.args, ElementsAre("/cALL", "show", "all", "nolog", "J"));
  // execStorcli overwrites the whole record before starting the process, so the stale 7 must be
  // gone.
  EXPECT_EQ(run.exitStatus, std::nullopt);
  EXPECT_EQ(run.text(), bin + " /cALL show all nolog J");
}

}  // namespace
}  // namespace vornalt::storcli
