/*
 * Runs whole checks against canned StorCLI answers and compares what comes out: the targets asked
 * for and their order, the exact log lines, the returned error, and the results with the overall
 * state. Most tests fill the fake's replies, keyed by target, pass its runner to runCheck and then
 * read back the recorded calls and the captured log. The small text helpers rebuild the expected
 * messages, so a change of wording in the orchestration has to be matched in them. Later tests do
 * the same with StorCLI2 reports, and the last one feeds saved scenario files through judgeSaved
 * and compares the rendered text with golden files.
 */
#include "check/check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "check/output.h"
#include "storcli/fetch.h"
#include "storcli/report_decode.h"
#include "storcli/v7/controllers.h"
#include "storcli/v7/enclosures.h"
#include "storcli/v7/slots.h"
#include "storcli/v7/system.h"
#include "storcli/v7/units.h"
#include "testing/fake_storcli.h"
#include "testing/log_capture.h"
#include "testing/results_print.h"
#include "util/test_files.h"

namespace vornalt {
namespace {

using Lines = std::vector<std::string>;

using test::Reply;

const std::string kCtrl =
    R"({"Controllers":[{"Command Status":{"CLI Version":"007.2705.0000.0000 Aug 24, 2023",)"
    R"("Controller":0},"Response Data":{"Status":{"Memory Correctable Errors":0,)"
    R"("Memory Uncorrectable Errors":0}}}]})";
const std::string kEnc = R"({"Controllers":[{"Command Status":{"Controller":0},)"
                         R"("Response Data":{"Enclosure /c0/e252":{}}}]})";
// Drive 252:1 at 30C without an alert. The temperature is text here and becomes a number only when
// the rules are evaluated, which a later test relies on to make evaluation fail after every fetch
// has succeeded.
const std::string kSlots =
    R"({"Controllers":[{"Command Status":{"Controller":0},"Response Data":{)"
    R"("Drive /c0/e252/s1 - Detailed Information":{"Drive /c0/e252/s1 State":{)"
    R"("Drive Temperature":"30C","S.M.A.R.T alert flagged by drive":"No"}}}}]})";
// Decodes without error into a set that has no units, which suits a system with neither a BBU nor
// a CacheVault.
const std::string kNone = R"({"Controllers":[]})";
const std::string kSys =
    R"({"Controllers":[{"Response Data":{"System Overview":[{"Ctl":0,"Hlth":"Opt","BBU":"Opt"}]}}]})";

// The replies of a healthy system to the six runs over all devices.
std::map<std::string, Reply> allReplies() {
  // Each call builds a new map, so a test can overwrite one entry without touching the others'
  // replies. The empty key is the system report, which is asked for without a target.
  return {{"/cALL", {.out = kCtrl}},
          {"/cALL/eALL", {.out = kEnc}},
          {"/cALL/eALL/sALL", {.out = kSlots}},
          {"/cALL/bbu", {.out = kNone}},
          {"/cALL/cv", {.out = kNone}},
          {"", {.out = kSys}}};
}

// The error a decode of bytes gives, as the orchestration passes it on.
template <class Report>
std::string decodeError(const std::string& bytes) {
  // Takes the expected message from the decoder itself, so the tests fix how the orchestration
  // passes an error on and not how the JSON parser words it.
  auto r = storcli::decodeReport<Report>(bytes);
  // The marker for bytes that decode after all; a test that needs an error can check that it did
  // not get this text.
  return r.ok() ? "(decodes)" : r.error().text();
}

// An error about the answer to target, as the fetches name the command.
std::string answerTo(const std::string& target, const std::string& error) {
  // The separating space belongs to the target, so the system run reads "show all nolog J" and an
  // enclosure run reads "/c1/eALL show all nolog J".
  return "StorCLI's answer to \"" + (target.empty() ? "" : target + " ") +
         "show all nolog J\": " + error;
}

std::string fetching(const std::string& word) {
  return "debug|Check: " + word + " bytes were not explicitly provided; fetching.";
}

std::string cmdLine(const std::string& target) {
  // The path is fixed, so a test that compares logged commands must pass this same path to
  // runCheck.
  return "/opt/storcli64 " + (target.empty() ? "" : target + " ") + "show all nolog J";
}

std::string stdoutLine(const std::string& word, int n, const std::string& target,
                       const std::string& out) {
  // n counts from 1 within one data set, as the log does. The system set's STDOUT line carries no
  // number, so tests write that line out by hand instead of calling this.
  return "debug|Check: " + word + " bytes fetching output command " + std::to_string(n) + " ('" +
         cmdLine(target) + "') STDOUT:\n" + out;
}

std::string stderrLine(const std::string& word, int n, const std::string& target,
                       const std::string& err) {
  // Unlike STDOUT lines, STDERR lines are numbered for the system set too, so this helper also
  // serves it with n = 1.
  return "debug|Check: " + word + " bytes fetching output command " + std::to_string(n) + " ('" +
         cmdLine(target) + "') STDERR:\n" + err;
}

// Logged once the thresholds are known to exist and before the device list is read, so it comes
// first in every run that gets past the early exit.
const std::string kPerforming = "debug|Check: Performing checks.";

// GoogleTest builds a new fixture for each test, so calls, replies and log start empty. A test
// that loops over cases within one fixture has to clear them itself.
class CheckTest : public ::testing::Test {
 protected:
  test::LogCapture capture_;
  // Binds to a member of capture_ and must therefore stay declared after it, since members are
  // initialised in declaration order.
  Lines& log_ = capture_.lines;
  // Answers each target from its replies and records the targets in the order they are asked. A
  // target without a reply ends with status 1 and no output.
  test::FakeStorcli storcli_;
};

TEST_F(CheckTest, SixRunsInOrderEachLogged) {
  const StatusParams params = defaults();
  storcli_.replies = allReplies();
  auto status = runCheck("/opt/storcli64", &params, storcli_.runner());
  ASSERT_TRUE(status.ok()) << status.error().text();
  EXPECT_EQ(storcli_.calls,
            (Lines{"/cALL", "/cALL/eALL", "/cALL/eALL/sALL", "/cALL/bbu", "/cALL/cv", ""}));
  // The Status keeps the caller's pointer and no copy, so the parameters have to live as long as
  // the Status is used.
  EXPECT_EQ(status->Thresholds, &params);
  ASSERT_TRUE(status->Results);
  EXPECT_EQ(status->State, IcingaStatus::Ok);
  // Compares the complete log, so an extra line fails the test as well. Each output line directly
  // follows its set's fetching line because output is logged as the run ends.
  EXPECT_EQ(log_, (Lines{kPerforming, fetching("Controller"),
                         stdoutLine("Controller", 1, "/cALL", kCtrl), fetching("Enclosure"),
                         stdoutLine("Enclosure", 1, "/cALL/eALL", kEnc), fetching("Slot"),
                         stdoutLine("Slot", 1, "/cALL/eALL/sALL", kSlots), fetching("BBU"),
                         stdoutLine("BBU", 1, "/cALL/bbu", kNone), fetching("Cachevault"),
                         stdoutLine("Cachevault", 1, "/cALL/cv", kNone), fetching("System"),
                         "debug|Check: System bytes fetching output command ('" + cmdLine("") +
                             "') STDOUT:\n" + kSys}));
}

TEST_F(CheckTest, WithoutThresholdsBailsEarly) {
  StatusParams onlyDevices;
  // "0:x" would make the conversion to IDs fail, so a successful return also shows that the early
  // exit comes before that conversion.
  onlyDevices.DevExplicit = std::vector<std::string>{"0:x"};  // never looked at
  const struct {
    const char* what;
    // A pointer, so that one case can pass no parameters at all.
    const StatusParams* params;
  } cases[] = {
      {"no params", nullptr},
      {"neither set", &onlyDevices},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log_.clear();
    auto status = runCheck("/opt/storcli64", c.params, storcli_.runner());
    ASSERT_TRUE(status.ok()) << status.error().text();
    EXPECT_EQ(status->State, IcingaStatus::Unknown);
    EXPECT_FALSE(status->Results);
    // The "Performing checks" line is missing on purpose: the early exit comes before it.
    EXPECT_EQ(log_, Lines{"warning|Check: No configured thresholds; bailing early with UNKNOWN."});
    EXPECT_TRUE(storcli_.calls.empty());
  }
}

// The early exit needs both sets to be absent. A set that is present but holds no threshold still
// leads to a full gathering.
TEST_F(CheckTest, OneEmptySetCountsAsConfigured) {
  for (bool warning : {true, false}) {
    SCOPED_TRACE(warning ? "warning set only" : "critical set only");
    storcli_.calls.clear();
    // Only the system run needs a reply. The other five exit 1 without output and contribute
    // nothing, while the system answer is decoded whatever its exit status and so must be JSON.
    storcli_.replies = {{"", {.out = "{}"}}};
    StatusParams params;
    (warning ? params.Warn : params.Crit).emplace();
    auto status = runCheck("/opt/storcli64", &params, storcli_.runner());
    ASSERT_TRUE(status.ok()) << status.error().text();
    EXPECT_EQ(storcli_.calls.size(), 6u);
  }
}

TEST_F(CheckTest, BadExplicitDeviceFailsBeforeAnyRun) {
  StatusParams params = defaults();
  // The first entry is valid and the second is not: one bad entry rejects the whole list, and
  // controller 0 is not asked either.
  params.DevExplicit = std::vector<std::string>{"0", "0:x"};
  auto status = runCheck("/opt/storcli64", &params, storcli_.runner());
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().text(), R"(invalid integer "x")");
  EXPECT_EQ(log_, (Lines{kPerforming,
                         "err|Check: Received error rendering explicit controllers to IDs: "
                         R"(invalid integer "x")"}));
  EXPECT_TRUE(storcli_.calls.empty());
}

TEST_F(CheckTest, ExplicitDevicesGiveTargetsInOrder) {
  StatusParams params = defaults();
  params.DevExplicit = std::vector<std::string>{"0", "1:8", "2:9:3"};
  // Every target exits 1 without output: nothing to decode, nothing to log, nothing to judge.
  // The system run has no target and is decoded whatever its exit status.
  storcli_.replies = {{"", {.exit = 1, .out = "{}"}}};
  auto status = runCheck("/opt/storcli64", &params, storcli_.runner());
  ASSERT_TRUE(status.ok()) << status.error().text();
  // Each set asks for all its targets before the next set begins, and a missing part widens to
  // ALL. "1:8" gives /c1, /c1/e8 and /c1/e8/sALL, while BBU and CacheVault runs use the controller
  // alone. Three devices over five sets plus the system run make 16 calls.
  EXPECT_EQ(storcli_.calls, (Lines{"/c0", "/c1", "/c2", "/c0/eALL", "/c1/e8", "/c2/e9",
                                   "/c0/eALL/sALL", "/c1/e8/sALL", "/c2/e9/s3", "/c0/bbu",
                                   "/c1/bbu", "/c2/bbu", "/c0/cv", "/c1/cv", "/c2/cv", ""}));
  // Runs without output log no STDOUT line. With no controller answer to tell the generation, the
  // enclosure, BBU and CacheVault reports are still fetched.
  EXPECT_EQ(log_,
            (Lines{kPerforming, fetching("Controller"), fetching("Enclosure"), fetching("Slot"),
                   fetching("BBU"), fetching("Cachevault"), fetching("System"),
                   "debug|Check: System bytes fetching output command ('" + cmdLine("") +
                       "') STDOUT:\n{}",
                   "warning|Check: StorCLI reported no controller; nothing to judge, UNKNOWN."}));
  EXPECT_FALSE(status->Results);
  EXPECT_EQ(status->State, IcingaStatus::Unknown);
}

TEST_F(CheckTest, FetchedOutputIsLoggedAndEvaluated) {
  // Well-formed JSON from a run that exits 255. The exit status alone keeps it out of the BBU set.
  const std::string bbuOut = R"({"Controllers":[{"Command Status":{"Status":"Failure"}}]})";
  storcli_.replies = {
      {"/cALL", {.out = kCtrl, .err = "a warning nobody asked for"}},
      {"/cALL/eALL", {.out = kEnc}},
      {"/cALL/eALL/sALL", {.out = kSlots}},
      // A failing target contributes nothing, but what it wrote is still logged.
      {"/cALL/bbu", {.exit = 255, .out = bbuOut}},
      {"/cALL/cv", {.out = kNone}},
      {"", {.out = kSys}},
  };
  const StatusParams params = defaults();
  auto status = runCheck("/opt/storcli64", &params, storcli_.runner());
  ASSERT_TRUE(status.ok()) << status.error().text();
  EXPECT_EQ(storcli_.calls,
            (Lines{"/cALL", "/cALL/eALL", "/cALL/eALL/sALL", "/cALL/bbu", "/cALL/cv", ""}));
  // The controller run's STDERR text is absent, because STDERR is logged only for a set whose
  // fetch fails.
  EXPECT_EQ(log_, (Lines{kPerforming, fetching("Controller"),
                         stdoutLine("Controller", 1, "/cALL", kCtrl), fetching("Enclosure"),
                         stdoutLine("Enclosure", 1, "/cALL/eALL", kEnc), fetching("Slot"),
                         stdoutLine("Slot", 1, "/cALL/eALL/sALL", kSlots), fetching("BBU"),
                         stdoutLine("BBU", 1, "/cALL/bbu", bbuOut), fetching("Cachevault"),
                         stdoutLine("Cachevault", 1, "/cALL/cv", kNone), fetching("System"),
                         "debug|Check: System bytes fetching output command ('" + cmdLine("") +
                             "') STDOUT:\n" + kSys}));
  ASSERT_TRUE(status->Results);
  // The set is present but empty: a failed BBU run counts as having no units and does not leave
  // the set unfetched.
  ASSERT_TRUE(status->Source.BBUs);
  EXPECT_TRUE(status->Source.BBUs->units.empty());
  EXPECT_EQ(status->State, IcingaStatus::Ok);
}

TEST_F(CheckTest, FailingFetchStopsTheRun) {
  const std::string c0 = R"({"Controllers":[{"Command Status":{"Controller":0}}]})";
  const std::string c1 = R"({"Controllers":[{"Command Status":{"Controller":1}}]})";
  const struct {
    const char* what;
    std::map<std::string, Reply> replies;
    // The targets up to and including the one that fails; no later set is asked.
    Lines calls;
    // The bare error as returned. The "Received error fetching" prefix appears only in the log.
    std::string error;
    // STDOUT lines come as the runs end, then the error, then the STDERR of the failing set in run
    // order. The "c1 note" of the first case never shows, because it belongs to the controller
    // set, which succeeded.
    Lines log;
  } cases[] = {
      {"enclosure output does not decode",
       {{"/c0", {.out = c0}},
        {"/c1", {.out = c1, .err = "c1 note"}},
        {"/c0/eALL", {.exit = 2, .out = "enc0 out", .err = "enc0 err"}},
        {"/c1/eALL", {.out = "not json", .err = "enc1 err"}}},
       {"/c0", "/c1", "/c0/eALL", "/c1/eALL"},
       answerTo("/c1/eALL", decodeError<storcli::v7::Enclosures>("not json")),
       {kPerforming, fetching("Controller"), stdoutLine("Controller", 1, "/c0", c0),
        stdoutLine("Controller", 2, "/c1", c1), fetching("Enclosure"),
        stdoutLine("Enclosure", 1, "/c0/eALL", "enc0 out"),
        stdoutLine("Enclosure", 2, "/c1/eALL", "not json"),
        "err|Check: Received error fetching Enclosure bytes: " +
            answerTo("/c1/eALL", decodeError<storcli::v7::Enclosures>("not json")),
        stderrLine("Enclosure", 1, "/c0/eALL", "enc0 err"),
        stderrLine("Enclosure", 2, "/c1/eALL", "enc1 err")}},
      // The second position was never run and writes nothing.
      {"the first controller run cannot start",
       {{"/c0", {.err = "partial", .startError = "fork/exec /opt/storcli64: no such file"}}},
       {"/c0"},
       "fork/exec /opt/storcli64: no such file",
       {kPerforming, fetching("Controller"),
        "err|Check: Received error fetching Controller bytes: fork/exec /opt/storcli64: no such "
        "file",
        stderrLine("Controller", 1, "/c0", "partial")}},
      {"system output does not decode",
       {{"", {.exit = 1, .out = "{", .err = "sys err"}}},
       {"/c0", "/c1", "/c0/eALL", "/c1/eALL", "/c0/eALL/sALL", "/c1/eALL/sALL", "/c0/bbu",
        "/c1/bbu", "/c0/cv", "/c1/cv", ""},
       answerTo("", decodeError<storcli::v7::System>("{")),
       {kPerforming, fetching("Controller"), fetching("Enclosure"), fetching("Slot"),
        fetching("BBU"), fetching("Cachevault"), fetching("System"),
        "debug|Check: System bytes fetching output command ('" + cmdLine("") + "') STDOUT:\n{",
        "err|Check: Received error fetching System bytes: " +
            answerTo("", decodeError<storcli::v7::System>("{")),
        stderrLine("System", 1, "", "sys err")}},
  };
  StatusParams params = defaults();
  // Two controllers give each device set two positions, so the cases can tell a failure in the
  // first run from one in the second.
  params.DevExplicit = std::vector<std::string>{"0", "1"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log_.clear();
    storcli_.calls.clear();
    // Replaces the whole map, so no reply of an earlier case can answer in this one.
    storcli_.replies = c.replies;
    auto status = runCheck("/opt/storcli64", &params, storcli_.runner());
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().text(), c.error);
    EXPECT_EQ(storcli_.calls, c.calls);
    EXPECT_EQ(log_, c.log);
  }
}

TEST_F(CheckTest, EmptyOutputFailsToParse) {
  // Runs parallel to the targets below; both must keep the order in which runCheck gathers the
  // sets, because k indexes the two together.
  const std::string words[] = {"Controller", "Enclosure", "Slot", "BBU", "Cachevault", "System"};
  const std::string targets[] = {"/cALL",     "/cALL/eALL", "/cALL/eALL/sALL",
                                 "/cALL/bbu", "/cALL/cv",   ""};
  const StatusParams params = defaults();
  // One message serves all six reports, since empty bytes fail in the parser before any report's
  // own fields matter.
  const std::string emptyError = decodeError<storcli::v7::System>("");
  // Without this guard, a decoder that accepted empty bytes would put the marker text into every
  // expectation below.
  ASSERT_NE(emptyError, "(decodes)");
  for (std::size_t k = 0; k < 6; ++k) {
    SCOPED_TRACE(words[k]);
    log_.clear();
    storcli_.calls.clear();
    // The runs before k answer as a healthy system does, run k with nothing at all.
    storcli_.replies = allReplies();
    storcli_.replies[targets[k]] = Reply{};
    // Grows with k: two lines for each set that worked, then the fetching line and the error of
    // set k. For k = 2 that makes 1 + 4 + 2 = 7 lines. The empty output itself leaves no STDOUT
    // line.
    Lines want{kPerforming};
    for (std::size_t j = 0; j < k; ++j) {
      want.push_back(fetching(words[j]));
      // The system set is last and so never among the sets before k, which is why the numbered
      // form fits each line here.
      want.push_back(stdoutLine(words[j], 1, targets[j], storcli_.replies[targets[j]].out));
    }
    want.push_back(fetching(words[k]));
    want.push_back("err|Check: Received error fetching " + words[k] +
                   " bytes: " + answerTo(targets[k], emptyError));

    auto status = runCheck("/opt/storcli64", &params, storcli_.runner());
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().text(), answerTo(targets[k], emptyError));
    EXPECT_EQ(log_, want);
    EXPECT_EQ(storcli_.calls.size(), k + 1);
  }
}

TEST_F(CheckTest, FailingEvaluationIsLogged) {
  storcli_.replies = allReplies();
  // "hot" is a valid JSON string, so the drive report decodes. The error appears only when the
  // temperature rule needs a number, after all six fetches have succeeded.
  storcli_.replies["/cALL/eALL/sALL"].out =
      R"({"Controllers":[{"Command Status":{"Controller":0},"Response Data":{)"
      R"("Drive /c0/e252/s1 - Detailed Information":{"Drive /c0/e252/s1 State":{)"
      R"("Drive Temperature":"hot"}}}}]})";
  const StatusParams params = defaults();
  auto status = runCheck("/opt/storcli64", &params, storcli_.runner());
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().text(), R"(invalid number "hot")");
  ASSERT_FALSE(log_.empty());
  // Checks the last line only, since the output lines of six successful fetches stand before it.
  EXPECT_EQ(log_.back(), R"(err|Check: Received error checking thresholds: invalid number "hot")");
}

// An explicit drive fetches its whole controller report; the state rules keep that one drive.
// List entries the rules cannot read are skipped with a debug record.
TEST_F(CheckTest, DeviceStatesOfTheExplicitDevicesOnly) {
  // Holds what must be ignored around the one wanted drive 252:1: a failed neighbour 252:0,
  // virtual drives, a place without a slot, an entry without a state, and a second controller
  // entry that has no command status and claims 252:1 has failed.
  const std::string ctrl =
      R"({"Controllers":[{"Command Status":{"CLI Version":"007.2705.0000.0000 Aug 24, 2023",)"
      R"("Controller":0},"Response Data":{)"
      R"("VD LIST":[{"DG/VD":"0/0","State":"Dgrd"},{"DG/VD":"0","State":"OfLn"}],)"
      R"("PD LIST":[{"EID:Slt":"252:0","State":"Failed"},{"EID:Slt":"252:1","State":"Rbld"},)"
      R"({"EID:Slt":"252","State":"Failed"},{"EID:Slt":"252:2"}]}},)"
      R"({"Response Data":{"PD LIST":[{"EID:Slt":"252:1","State":"Failed"}]}}]})";
  storcli_.replies = {
      {"/c0", {.out = ctrl}},
      {"/c0/e252", {.out = kEnc}},
      {"/c0/e252/s1", {.out = kSlots}},
      {"", {.out = kSys}},
  };
  StatusParams params = defaults();
  // Both levels are switched on for both kinds of state, so an absent virtual drive result comes
  // from the device selection and not from a disabled rule.
  params.Warn->VDState = params.Warn->PDState = true;
  params.Crit->VDState = params.Crit->PDState = true;
  params.DevExplicit = std::vector<std::string>{"0:252:1"};
  auto status = runCheck("/opt/storcli64", &params, storcli_.runner());
  ASSERT_TRUE(status.ok()) << status.error().text();
  std::vector<std::string> states;
  for (const Result& r : *status->Results) {
    // Picks the state rules out by their name ending; the other rules also give results for these
    // reports.
    if (r.Name.ends_with(" state")) {
      states.push_back(*r.Path + " " + r.Current.text() + " " + std::string(statusWord(r.Level)));
    }
  }
  // Drive 252:1 rebuilds and gives WARN. Had the failed neighbour or the entry without a command
  // status been judged, a further line would appear here.
  EXPECT_EQ(states, Lines{"/c0/e252/s1 Rbld WARN"});
  EXPECT_EQ(status->State, IcingaStatus::Warn);
  Lines skipped;
  for (const std::string& line : log_) {
    if (line.find("Skipping") != std::string::npos) skipped.push_back(line);
  }
  // One record for the entry without a command status and one for each unreadable drive entry.
  // "252" lacks the slot; "252:2" has a place but no state, so the state is printed as an empty
  // text.
  EXPECT_EQ(skipped,
            (Lines{"debug|Check: Skipping the virtual drive and drive lists of a controller entry "
                   "without a command status.",
                   R"(debug|Check: Skipping a "PD LIST" entry of /c0 without a drive place or )"
                   R"(state: "EID:Slt" "252", "State" "Failed".)",
                   R"(debug|Check: Skipping a "PD LIST" entry of /c0 without a drive place or )"
                   R"(state: "EID:Slt" "252:2", "State" "".)"}));
}

// StorCLI2's reports: the controller report holds the enclosures and the energy pack.
const std::string kV2Controllers =
    R"j({"Controllers":[{"Command Status":{"CLI Version":"008.0005.0000.0010 Feb 22, 2023",)j"
    R"j("Controller":"0","Status":"Success"},"Response Data":{)j"
    R"j("Status":{"Memory Correctable Errors":0,"Memory Uncorrectable Errors":0},)j"
    R"j("HwCfg":{"Temperature Sensor for Chip":"Present","Chip temperature(C)":62},)j"
    R"j("VD LIST":[{"DG/VD":"0/1","State":"Optl","CurrentCache":"NR,WB","DefaultCache":"NR,WB"}],)j"
    R"j("PD LIST":[{"EID:Slt":"306:1","State":"Conf","Status":"Rebuild"}],)j"
    R"j("Enclosure List":[{"EID":306}],)j"
    R"j("Energy Pack Info":[{"Type":"Battery","Temperature(C)":35,"Status":"Optimal"}]}}]})j";
// The drive is named by its "EID:Slt" value inside the entry, where StorCLI 007 puts the path
// /c0/e252/s1 into the key. The temperature is already a number.
const std::string kV2Drives =
    R"j({"Controllers":[{"Command Status":{"Controller":"0"},"Response Data":{"Drives List":[)j"
    R"j({"Drive Information":{"EID:Slt":"306:1"},"Drive Detailed Information":{)j"
    R"j("Shield Counter":0,"Temperature(C)":39,"LU/NS Properties":{"Media Error Count":0}}}]}}]})j";
const std::string kV2System =
    R"({"Controllers":[{"Response Data":{"System Overview":[{"Ctrl":0,"Status":"Optimal",)"
    R"("EPack":"Optimal"}]}}]})";

std::string carried(const std::string& word) {
  // Takes the place of the fetching line for a set that the controller report brings along, and no
  // STDOUT line follows it.
  return "debug|Check: " + word + " bytes come with StorCLI2's controller report; not fetching.";
}

// Three runs where StorCLI 007 needs six; the sets StorCLI2 has no report of come from the
// controller report, and the rules read them as they read StorCLI 007's.
TEST_F(CheckTest, Storcli2ThreeRunsInOrderEachLogged) {
  StatusParams params = defaults();
  params.Warn->PDState = params.Crit->PDState = true;
  storcli_.replies = {{"/cALL", {.out = kV2Controllers}},
                      {"/cALL/eALL/sALL", {.out = kV2Drives}},
                      {"", {.out = kV2System}}};
  auto status = runCheck("/opt/storcli64", &params, storcli_.runner());
  ASSERT_TRUE(status.ok()) << status.error().text();
  // No run for enclosures, BBUs or CacheVaults, although the sets are still gathered in the usual
  // order, as the log below shows.
  EXPECT_EQ(storcli_.calls, (Lines{"/cALL", "/cALL/eALL/sALL", ""}));
  EXPECT_EQ(log_, (Lines{kPerforming, fetching("Controller"),
                         stdoutLine("Controller", 1, "/cALL", kV2Controllers), carried("Enclosure"),
                         fetching("Slot"), stdoutLine("Slot", 1, "/cALL/eALL/sALL", kV2Drives),
                         carried("BBU"), carried("Cachevault"), fetching("System"),
                         "debug|Check: System bytes fetching output command ('" + cmdLine("") +
                             "') STDOUT:\n" + kV2System,
                         // StorCLI2 has no S.M.A.R.T alert flag: no result says it is fine.
                         "debug|Check: /c0/e306/s1 reports no S.M.A.R.T alert flag; it gets no "
                         "S.M.A.R.T alert result."}));
  ASSERT_TRUE(status->Results);
  Lines results;
  for (const Result& r : *status->Results) results.push_back(test::brief(r));
  // Shows how StorCLI2 fields reach the common rules: the chip temperature 62 becomes the ROC
  // temperature, and the battery pack becomes the BBU at 35. "Conf" and "Rebuild" join into one
  // drive state, whose WARN is the only level above OK and so sets the overall state. The version
  // 008.0005.0000.0010 of Feb 22, 2023 reads v8.5.0+0010.20230222.
  EXPECT_EQ(results,
            (Lines{"/c0 Controller operational health Optimal OK", "/c0 BBU health Optimal OK",
                   "/c0 Controller Temperature (ROC) 62 OK", "/c0 Uncorrectable memory errors 0 OK",
                   "/c0 Correctable memory errors 0 OK", "/c0/e306/s1 Disk temperature 39 OK",
                   "/c0/e306/s1 Media error count 0 OK", "/c0/e306/s1 Predictive failures 0 OK",
                   "/c0/e306/s1 Shield counter 0 OK", "/c0/e306/s1 Uncategorized errors 0 OK",
                   "/c0/e306/s1 Drive state Conf Rebuild WARN", "/c0/bbu BBU true OK",
                   "/c0/bbu BBU temperature 35 OK", "- StorCLI version v8.5.0+0010.20230222 OK"}));
  EXPECT_EQ(status->State, IcingaStatus::Warn);
}

TEST_F(CheckTest, Storcli2ExplicitDevicesGiveTargetsInOrder) {
  StatusParams params = defaults();
  params.DevExplicit = std::vector<std::string>{"0", "0:306:1"};
  storcli_.replies = {{"/c0", {.out = kV2Controllers}},
                      {"/c0/eALL/sALL", {.out = kV2Drives}},
                      {"/c0/e306/s1", {.out = kV2Drives}},
                      {"", {.out = kV2System}}};
  auto status = runCheck("/opt/storcli64", &params, storcli_.runner());
  ASSERT_TRUE(status.ok()) << status.error().text();
  // Both devices lie on controller 0 and each asks for it: repeated targets are run again and not
  // merged.
  EXPECT_EQ(storcli_.calls, (Lines{"/c0", "/c0", "/c0/eALL/sALL", "/c0/e306/s1", ""}));
  // Each controller run brings its own copy of the sets, as StorCLI 007's unit runs do.
  ASSERT_TRUE(status->Source.BBUs && status->Source.CVs && status->Source.Enclosures);
  EXPECT_EQ(status->Source.BBUs->units.size(), 2u);
  // Present but empty, because the only energy pack is of type "Battery" and counts as a BBU.
  EXPECT_TRUE(status->Source.CVs->units.empty());
  EXPECT_EQ(status->Source.Enclosures->delivery.answered, 2u);
}

// A plain-text answer to a report the check needs ends the check like any other StorCLI
// failure: the error names the command and quotes the description line.
TEST_F(CheckTest, Storcli2TextAnswerEndsTheRun) {
  const std::string text =
      "CLI Version = 008.0005.0000.0010 Feb 22, 2023\nStatus = Failure\n"
      "Description = syntax error, unexpected TOKEN_SLOT\n";
  // Only the description line is quoted; the version and status lines of the answer are dropped.
  // Exit status 255 does not turn this answer into an empty set, as it does for a BBU run that
  // fails with JSON.
  const std::string error =
      R"(StorCLI answered "/cALL/eALL/sALL show all nolog J" with text, not JSON: )"
      "Description = syntax error, unexpected TOKEN_SLOT";
  storcli_.replies = {{"/cALL", {.out = kV2Controllers}},
                      {"/cALL/eALL/sALL", {.exit = 255, .out = text}},
                      {"", {.out = kV2System}}};
  const StatusParams params = defaults();
  auto status = runCheck("/opt/storcli64", &params, storcli_.runner());
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().text(), error);
  // The system report is not asked for once the drive set has failed.
  EXPECT_EQ(storcli_.calls, (Lines{"/cALL", "/cALL/eALL/sALL"}));
  EXPECT_EQ(log_.back(), "err|Check: Received error fetching Slot bytes: " + error);
}

}  // namespace
}  // namespace vornalt

namespace vornalt {
namespace {

// A scenario of the simulated StorCLI as saved answers: each "<stem>.json" answers the target
// the simulator names it after ("cALL_eALL_sALL" answers "/cALL/eALL/sALL", "show" no target),
// with the exit status of its "<stem>.exit".
SavedAnswers scenarioAnswers(const std::string& name) {
  namespace fs = std::filesystem;
  SavedAnswers answers;
  // The directory may be listed in any order; the map keyed by target makes that irrelevant.
  for (const auto& file : fs::directory_iterator(fs::path(VORNALT_TESTDATA) / "scenarios" / name)) {
    if (file.path().extension() != ".json") continue;
    const std::string stem = file.path().stem().string();
    std::string target = stem == "show" ? "" : "/" + stem;
    std::replace(target.begin(), target.end(), '_', '/');
    // Creates the entry with exit status 0, which stays when the scenario has no ".exit" file for
    // this stem.
    SavedAnswer& a = answers[target];
    a.out = testfiles::readFile(file.path());
    fs::path exit = file.path();
    exit.replace_extension(".exit");
    // std::stoi stops at the first character after the digits, so a line end in the file does no
    // harm; a file without a number would throw.
    if (fs::exists(exit)) a.exit = std::stoi(testfiles::readFile(exit));
  }
  return answers;
}

// The plugin's output for saved answers is one call, whichever generation saved them.
TEST(JudgeSaved, EitherGenerationInOneCall) {
  // Declared outside the loop because each Status points to it.
  const StatusParams params = defaults();
  for (const auto& [scenario, golden] :
       {std::pair{"demo", "demo.txt"}, std::pair{"storcli2", "storcli2.txt"}}) {
    SCOPED_TRACE(scenario);
    Expected<Status> status = judgeSaved(scenarioAnswers(scenario), params);
    ASSERT_TRUE(status.ok()) << status.error().text();
    // The goldens hold the status lines with bare line feeds.
    std::string got = renderOutput(*status);
    std::erase(got, '\r');
    EXPECT_EQ(got, testfiles::readFile(std::filesystem::path(VORNALT_TESTDATA) / "e2e" / golden));
    EXPECT_EQ(status->State, IcingaStatus::Ok);
  }
}

}  // namespace
}  // namespace vornalt
