/*
 * Checks the evaluation pass that turns decoded StorCLI reports and a set of thresholds into a
 * list of results and one overall state. Tests enter by two routes: evaluate() decodes JSON text
 * put together by the string helpers and then runs check(), while test::judge() takes a Source
 * filled in by hand and so skips the decoder. The results are usually flattened by rows() into
 * pipe-separated text and compared as a whole list, which pins order, wording and number together.
 * Decoding has to come before check(), and the thresholds must stay alive while it runs, since the
 * Status holds just a pointer to them. The tests on real StorCLI outputs skip themselves when
 * their folder is missing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/status.h"
#include "storcli/fetch.h"
#include "storcli/report_decode.h"
#include "storcli/v7/controllers.h"
#include "storcli/v7/enclosures.h"
#include "storcli/v7/slots.h"
#include "storcli/v7/system.h"
#include "storcli/v7/units.h"
#include "testing/model_builder.h"
#include "testing/reports.h"
#include "testing/results_print.h"
#include "util/test_files.h"

namespace vornalt {
namespace {

using test::report;

constexpr std::string_view kCliVer = test::kCli007;
// The form in which the check shows kCliVer, with the quotes that rows() puts around text values.
// Leading zeros go, and the fourth number and the release date move behind the plus sign:
// 007.2705.0000.0000 Aug 24, 2023 becomes v7.2705.0+0000.20230824. The two constants must change
// together, because versionRow() uses this one as the expected value for entries built with the
// other.
constexpr const char* kCurrentVer = R"("v7.2705.0+0000.20230824")";

// A controller entry of StorCLI's controller report; data is the inside of "Response Data".
std::string ctrlEntry(int ctl, const std::string& data, std::string_view cliVer = kCliVer) {
  // The command status carries the controller number and the CLI version. An empty data string
  // gives a controller that has a response but no blocks in it, so that the version is the one
  // thing left to judge.
  return test::entry(test::status007(ctl, cliVer), data);
}

// Returns a bare key with its object and no outer braces, so that callers can join several blocks
// with commas inside the response data. The second raw string needs the x delimiter: the key ends
// in a closing parenthesis followed by a quote, which would end a plain raw string too early.
std::string hwCfg(const std::string& sensor, int celsius) {
  return R"("HwCfg":{"Temperature Sensor for ROC":")" + sensor +
         R"x(","ROC temperature(Degree Celsius)":)x" + std::to_string(celsius) + "}";
}

// The uncorrectable count is the first argument although the correctable one is written first in
// the JSON. Both are plain ints, so swapped arguments would compile and show up just as wrong
// rows.
std::string ctrlStatus(int uncorrectable, int correctable) {
  return R"("Status":{"Memory Correctable Errors":)" + std::to_string(correctable) +
         R"(,"Memory Uncorrectable Errors":)" + std::to_string(uncorrectable) + "}";
}

// The system report with one entry holding the overview rows.
std::string sysReport(const std::string& rows) {
  // The argument is the inside of the overview array: one row object, or several joined by commas.
  // The entry reports success, so what these tests see depends on the rows alone.
  return report(test::entry(R"("Status":"Success")", R"("System Overview":[)" + rows + "]"));
}

// The drives argument is the inside of the response data, made of keyed blocks joined by commas.
// An empty string still leaves an entry that names its controller, which is enough for the drive
// report to count as delivered.
std::string slotEntry(int ctl, const std::string& drives) {
  return test::entry(R"("Controller":)" + std::to_string(ctl), drives);
}

// A drive's detailed block holding only its state part.
std::string detailed(const std::string& drive, const std::string& state) {
  // The drive's address is part of both keys. For /c0/e252/s1 the outer key is "Drive /c0/e252/s1
  // - Detailed Information" and the inner one "Drive /c0/e252/s1 State", so a block has to be
  // built with one and the same address to be found again.
  return "\"Drive " + drive + " - Detailed Information\":{\"Drive " + drive + " State\":{" + state +
         "}}";
}

// The defaults describe a drive with nothing wrong, so a test names just what it varies. The
// temperature goes into the JSON as it stands, which lets a caller pass an escape sequence for the
// decoder to resolve. The four counters are adjacent ints in the order media, predictive, shield,
// other, which is not the order in which they are written out.
std::string driveState(const std::string& temperature, const std::string& smart = "No",
                       int media = 0, int predictive = 0, int shield = 0, int other = 0) {
  return R"("Shield Counter":)" + std::to_string(shield) + R"(,"Media Error Count":)" +
         std::to_string(media) + R"(,"Other Error Count":)" + std::to_string(other) +
         R"(,"Drive Temperature":")" + temperature + R"(","Predictive Failure Count":)" +
         std::to_string(predictive) + R"(,"S.M.A.R.T alert flagged by drive":")" + smart + "\"";
}

// The value is inserted without quotes of its own, so the caller decides its JSON type: "72" gives
// a number, while a raw string holding "72 C" in quotes gives text. CachevaultTemperatureAsNumber
// relies on this to send the same reading in both forms.
std::string prop(const std::string& name, const std::string& jsonValue) {
  return R"({"Property":")" + name + R"(","Value":)" + jsonValue + "}";
}

// A BBU or CacheVault entry; infoKey names its info list.
std::string unitEntry(int ctl, const std::string& infoKey, const std::string& props) {
  // Takes zero or more prop() objects joined by commas. With an empty string the entry still holds
  // an empty info list, and UnitTemperature expects that to count as a present unit without a
  // temperature.
  return test::entry(R"("Controller":)" + std::to_string(ctl),
                     "\"" + infoKey + "\":[" + props + "]");
}

const std::string kEnc = report(test::entry(R"("Controller":0)", R"("Enclosure /c0/e252":{})"));
// A report that decodes well but holds no entry. This differs from an absent response, which
// leaves the optional set empty; RequiredDataSets runs both forms and expects the same outcome for
// controllers and for drives.
const std::string kNoEntries = report("");

// The six responses of a run as JSON; an absent one leaves its set absent. The defaults are
// the least a run needs: one controller with no blocks, one enclosure, a slot entry without
// drives and an empty system response.
struct Responses {
  // Tests override single members with designated initializers, for example {.ctrl = ..., .slots =
  // ...}. C++ wants those in declaration order, so reordering the members breaks the callers.
  // Batteries and CacheVaults are absent by default, and without a threshold on them they then add
  // no results.
  std::optional<std::string> ctrl = report(ctrlEntry(0, ""));
  std::optional<std::string> enc = kEnc;
  std::optional<std::string> slots = report(slotEntry(0, ""));
  std::optional<std::string> bbus{};
  std::optional<std::string> cvs{};
  std::optional<std::string> sys = report(R"({"Command Status":{"Status":"Success"}})");
};

// Report selects the decoder and Set is the type it fills. An absent response leaves the target
// untouched. The assertion needs a void function, which is why the result goes out through a
// parameter; on a decoding failure it leaves just this helper, so the test is marked as failed and
// carries on with the set missing.
template <class Report, class Set>
void decodeInto(const std::optional<std::string>& json, std::optional<Set>& out) {
  if (!json) return;
  auto r = storcli::decodeReport<Report>(*json);
  ASSERT_TRUE(r.ok()) << r.error().text() << "\n" << *json;
  out = std::move(*r);
}

// Keeps the outcome of the pass next to the Status, because a pass that fails still leaves
// something to inspect: the results gathered before the error and the state UNKNOWN.
struct Evaluation {
  Expected<void> result;
  Status status;
};

// The responses decoded into a Status with the given thresholds, not yet evaluated.
Status decoded(const Responses& in, const StatusParams& params) {
  Status status;
  Source& s = status.Source;
  decodeInto<storcli::v7::Controllers>(in.ctrl, s.Controller);
  decodeInto<storcli::v7::Enclosures>(in.enc, s.Enclosures);
  decodeInto<storcli::v7::Slots>(in.slots, s.Slots);
  decodeInto<storcli::v7::BBUs>(in.bbus, s.BBUs);
  decodeInto<storcli::v7::CacheVaults>(in.cvs, s.CVs);
  decodeInto<storcli::v7::System>(in.sys, s.System);
  // Stores the address and makes no copy, so the params object has to live at least until check()
  // has run on the returned Status.
  status.Thresholds = &params;
  return status;
}

// Decodes the responses into a Status and runs the evaluation pass over them.
Evaluation evaluate(const Responses& in, const StatusParams& params) {
  Evaluation run;
  run.status = decoded(in, params);
  // The explicit device texts in the thresholds are turned into ids first. If that fails, its
  // error becomes the result and check() is not called, which leaves the Status as it was decoded.
  const auto ids = toIds(params);
  run.result = ids ? run.status.check(*ids) : Expected<void>(ids.error());
  return run;
}

using test::Rows;
using test::rows;
using test::show;

// A row reads path, name, message, current value, warning limit, critical limit, unit and level;
// some rows end in an extra "suppress" field. A dash stands for a missing path or unit and <no
// value> for a missing value or limit. The version belongs to no controller, hence the leading
// dash, and in the full lists of this test program it is the last result.
std::string versionRow(const std::string& current = kCurrentVer) {
  return "-|StorCLI version|is greater than or equal to|" + current + "|<no value>|<no value>|-|OK";
}

// With no value the set itself still exists and just the key in it is missing. The temperature
// cases therefore cover an absent key, not an absent set.
ParamSet withCtrlTemp(std::optional<std::int64_t> v) {
  ParamSet p;
  p.CtrlTemp = v;
  return p;
}

// A report the check needs that StorCLI delivered for no entry is an UNKNOWN result of its own,
// and the others are still judged; only when nothing at all could be judged is the run the
// bare UNKNOWN line. No rule reads the enclosure report.
TEST(StatusCheck, RequiredDataSets) {
  const StatusParams params = defaults();
  // An entry with a command status but no response data. It decodes without an error, so it is the
  // evaluation that has to notice that no controller came with it.
  const std::string failed =
      report(R"({"Command Status":{"Status":"Failure","Description":"No Controller found"}})");
  // The shared tail of the rows for a missing report: no limits, no unit, UNKNOWN. Such a row has
  // an empty message, which is why two bars follow its name in the expected text.
  const std::string missing = "|<no value>|<no value>|-|UNKNOWN|suppress";
  // For the cases that end in the bare line, rows and state stay value-initialized and are not
  // compared. Leaving out the controllers gives the bare line even though the other responses are
  // there, while leaving out drives or the system overview gives one extra UNKNOWN row in front of
  // the version.
  const struct {
    const char* what;
    Responses in;
    const char* unjudged;  // the bare line's reason; null: evaluated
    Rows rows;
    IcingaStatus state;
  } cases[] = {
      {"every set", {}, nullptr, {versionRow()}, IcingaStatus::Ok},
      {"no enclosure set", {.enc = std::nullopt}, nullptr, {versionRow()}, IcingaStatus::Ok},
      {"no enclosure entries", {.enc = kNoEntries}, nullptr, {versionRow()}, IcingaStatus::Ok},
      // A controller entry that succeeded without data is a controller with nothing to judge.
      {"a controller entry without data",
       {.ctrl = report(R"({"Command Status":{"CLI Version":"007.2705.0000.0000 Aug 24, 2023",)"
                       R"("Controller":0,"Status":"Success"}})")},
       nullptr,
       {versionRow()},
       IcingaStatus::Ok},
      {"no controller set", {.ctrl = std::nullopt}, "StorCLI reported no controller", {}, {}},
      {"no controller entries", {.ctrl = kNoEntries}, "StorCLI reported no controller", {}, {}},
      // StorCLI's failure answer may come with exit status 0: an entry without data.
      {"only a failed controller entry",
       {.ctrl = failed},
       "StorCLI reported no controller",
       {},
       {}},
      {"no slot set",
       {.slots = std::nullopt},
       nullptr,
       {"-|Drive report||\"StorCLI reported no drive\"" + missing, versionRow()},
       IcingaStatus::Unknown},
      {"no slot entries",
       {.slots = kNoEntries},
       nullptr,
       {"-|Drive report||\"StorCLI reported no drive\"" + missing, versionRow()},
       IcingaStatus::Unknown},
      {"a system response without entries",
       {.sys = kNoEntries},
       nullptr,
       {"-|System report||\"StorCLI reported no system overview\"" + missing, versionRow()},
       IcingaStatus::Unknown},
      {"nothing at all",
       {.ctrl = std::nullopt, .enc = std::nullopt, .slots = std::nullopt, .sys = std::nullopt},
       "StorCLI reported no controller",
       {},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Evaluation run = evaluate(c.in, params);
    ASSERT_TRUE(run.result.ok()) << run.result.error().text();
    // The two outcomes exclude each other: either there is a result list and a state drawn from
    // it, or the list is absent and Unjudged holds the reason. Checking that Results is absent
    // matters, because an empty list would mean that the evaluation went ahead.
    if (!c.unjudged) {
      EXPECT_EQ(rows(run.status), c.rows);
      EXPECT_EQ(run.status.State, c.state);
    } else {
      EXPECT_FALSE(run.status.Results);
      EXPECT_EQ(run.status.State, IcingaStatus::Unknown);
      EXPECT_EQ(run.status.Unjudged, c.unjudged);
    }
  }
}

// A device that a "Detailed Status" names as failed is CRITICAL whatever the thresholds, once
// however many runs name it, with StorCLI's words kept on the status line.
TEST(StatusCheck, FailedDevicesAreCritical) {
  // The four details cover the ways a device can be named. The first has a full address, and its
  // message "-" is dropped from the text. The second gives enclosure and slot, so 64:4 joins with
  // controller 0 to /c0/e64/s4; its error code is text and the bar in its message becomes a slash.
  // The third names just a controller and yields no row, and the fourth succeeded.
  const std::string failed =
      R"({"Command Status":{"Controller":0,"Status":"Failure","Detailed Status":[)"
      R"({"Drive":"/c0/e64/s3","Status":"Failure","ErrCd":46,"ErrMsg":"-"},)"
      R"({"EID:Slt":"64:4","Status":"Failed","ErrCd":"255","ErrMsg":"No PD | found"},)"
      R"({"Ctrl":0,"Status":"Failed","ErrMsg":"use /cx/cv"},)"
      R"({"Drive":"/c0/e64/s0","Status":"Success","ErrCd":0}]},"Response Data":{}})";
  Responses in;
  // The same entry twice stands for two runs that name the same devices. The expected list still
  // has one row for each of the two failed drives.
  in.slots = report(failed + "," + failed);
  // The second round has neither a warning nor a critical set. The rows have to come out the same,
  // which shows that no limit is consulted for them.
  for (const StatusParams& params : {defaults(), StatusParams{}}) {
    Evaluation run = evaluate(in, params);
    ASSERT_TRUE(run.result.ok()) << run.result.error().text();
    // The name list is a filter: rows() returns just the results with these names, so the version
    // and other groups stay out of the comparison.
    EXPECT_EQ(rows(run.status, {"Drive report"}),
              (Rows{R"(/c0/e64/s3|Drive report||"StorCLI: Failure, error 46"|<no value>|)"
                    R"(<no value>|-|CRITICAL|suppress)",
                    R"(/c0/e64/s4|Drive report||"StorCLI: Failed, error 255, "No PD / found""|)"
                    R"(<no value>|<no value>|-|CRITICAL|suppress)"}));
    EXPECT_EQ(run.status.State, IcingaStatus::Crit);
  }
}

// A missing report never hides a WARN or CRITICAL of the others: they decide the state.
TEST(StatusCheck, MissingReportLeavesWorseStates) {
  StatusParams params = defaults();
  // With limits of 50 and 60, the reading 55 is above the first and gives WARN, and 65 is above
  // both and gives CRITICAL. At 45 the temperature is OK, so the UNKNOWN of the missing drive
  // report is what remains for the overall state. The sets can be written through directly because
  // defaults() provides both.
  params.Warn->CtrlTemp = 50;
  params.Crit->CtrlTemp = 60;
  for (const auto& [celsius, state] :
       {std::pair{55, IcingaStatus::Warn}, std::pair{65, IcingaStatus::Crit},
        std::pair{45, IcingaStatus::Unknown}}) {
    SCOPED_TRACE(celsius);
    Evaluation run = evaluate(
        {.ctrl = report(ctrlEntry(0, hwCfg("Present", celsius))), .slots = kNoEntries}, params);
    ASSERT_TRUE(run.result.ok()) << run.result.error().text();
    EXPECT_EQ(run.status.State, state);
  }
}

// What StorCLI said when it failed is quoted after the cause.
TEST(StatusCheck, UnjudgedQuotesStorcliFailure) {
  const StatusParams params = defaults();
  const struct {
    const char* what;
    Responses in;
    // The failure text is planted after decoding and before check(), since it is the evaluation
    // that builds the message from it. The lambdas capture nothing, so they convert to this plain
    // function pointer.
    void (*fail)(Source&);
    const char* unjudged;  // the bare line, or the missing report's value when it has results
  } cases[] = {
      {"controllers",
       {.ctrl = kNoEntries},
       [](Source& s) { s.Controller->delivery.failure = "No Controller found"; },
       R"(StorCLI reported no controller ("No Controller found"))"},
      {"drives beside a judged controller",
       {.slots = kNoEntries},
       [](Source& s) { s.Slots->delivery.failure = "Un-supported command"; },
       R"("StorCLI reported no drive: "Un-supported command"")"},
      // Words that would break the line or start the performance data.
      {"escaped",
       {.ctrl = kNoEntries},
       [](Source& s) { s.Controller->delivery.failure = "a \"b\"\r\nc | d=1"; },
       R"(StorCLI reported no controller ("a \"b\"\r\nc / d=1"))"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Status status = decoded(c.in, params);
    c.fail(status.Source);
    // An empty id list means that no explicit devices narrow the run. check() is called directly
    // here because evaluate() leaves no room to change the Source between decoding and judging.
    ASSERT_TRUE(status.check({}).ok());
    EXPECT_EQ(status.State, IcingaStatus::Unknown);
    // With a judged controller the text sits in the result for the missing report, which comes
    // first in the list. Without one there is no list and the text is the bare line itself.
    if (status.Results) {
      EXPECT_EQ(show(status.Results->front().Current), c.unjudged);
    } else {
      EXPECT_EQ(status.Unjudged, c.unjudged);
    }
  }
}

// The "VD LIST" of a controller entry from ("DG/VD", "State") pairs.
std::string vdList(std::initializer_list<std::pair<const char*, const char*>> vds) {
  // The comma goes in front of each element but the first, so an empty list gives valid JSON too.
  // The texts are inserted unchanged, blanks included, which lets a test check how the addresses
  // and states are trimmed. The RAID type is filler that the expected rows do not show.
  std::string list;
  for (const auto& [dgvd, state] : vds) {
    if (!list.empty()) list += ",";
    list += R"({"DG/VD":")" + std::string(dgvd) + R"(","TYPE":"RAID1","State":")" + state + "\"}";
  }
  return R"("VD LIST":[)" + list + "]";
}

// The "PD LIST" of a controller entry from ("EID:Slt", "State") pairs.
std::string pdList(std::initializer_list<std::pair<const char*, const char*>> pds) {
  // Built like vdList(), with the enclosure and slot as one text. A blank before the colon, as in
  // " :24", stands for a drive without an enclosure. The device id and the drive group are the
  // same for each entry, so the tests can tell drives apart by their address alone.
  std::string list;
  for (const auto& [eidSlt, state] : pds) {
    if (!list.empty()) list += ",";
    list +=
        R"({"EID:Slt":")" + std::string(eidSlt) + R"(","DID":1,"State":")" + state + R"(","DG":0})";
  }
  return R"("PD LIST":[)" + list + "]";
}

// Thresholds holding only the two state keys, with the same value in each set; an absent
// value leaves the set absent.
StatusParams stateKeys(std::optional<bool> warn, std::optional<bool> crit) {
  StatusParams p;
  // This asks whether a value was given, not whether it is true. stateKeys(false, true) creates a
  // warning set with both keys false, whereas stateKeys(std::nullopt, true) creates no warning
  // set; a run has to cope with both.
  if (warn) {
    p.Warn.emplace();
    p.Warn->VDState = p.Warn->PDState = *warn;
  }
  if (crit) {
    p.Crit.emplace();
    p.Crit->VDState = p.Crit->PDState = *crit;
  }
  return p;
}

// A filter for rows(). The array behind an initializer list at namespace scope lives as long as
// the list itself, so it can be passed to any number of calls.
const std::initializer_list<std::string_view> kStateNames = {"Virtual drive state", "Drive state"};

// Gives the groups named in the expected list at least one result, so that one list shows the
// whole sequence: system overview, controller, drive health, device states, battery, CacheVault
// and the version last. Users see the results in this order, so moving a group in the evaluation
// must be a deliberate change here too.
TEST(StatusCheck, GroupsRunInFixedOrder) {
  Responses in;
  in.sys = sysReport(R"({"Ctl":0,"Hlth":"Opt","BBU":"Opt"})");
  in.ctrl = report(ctrlEntry(0, hwCfg("Absent", 0) + "," + ctrlStatus(0, 0) + "," +
                                    vdList({{"0/0", "Optl"}}) + "," + pdList({{"252:1", "Onln"}})));
  in.slots = report(slotEntry(0, detailed("/c0/e252/s1", driveState("41C"))));
  in.bbus = report(unitEntry(0, "BBU_Info", prop("Temperature", R"("30 C")")));
  in.cvs = report(unitEntry(0, "Cachevault_Info", prop("Temperature", R"("30 C")")));
  StatusParams params = defaults();
  // The defaults leave the two device state groups off. Turning them on at the warning level is
  // enough to place them in the sequence.
  params.Warn->VDState = params.Warn->PDState = true;

  Evaluation run = evaluate(in, params);
  ASSERT_TRUE(run.result.ok()) << run.result.error().text();
  std::vector<std::string> names;
  for (const Result& r : *run.status.Results) names.emplace_back(r.Name);
  EXPECT_EQ(names,
            (std::vector<std::string>{
                "Controller operational health", "BBU health", "Controller Temperature (ROC)",
                "Uncorrectable memory errors", "Correctable memory errors", "S.M.A.R.T alert",
                "Disk temperature", "Media error count", "Predictive failures", "Shield counter",
                "Uncategorized errors", "Virtual drive state", "Drive state", "BBU",
                "BBU temperature", "Cachevault", "Cachevault temperature", "StorCLI version"}));
  // The disk at 41C is above its warning target; the absent ROC sensor is UNKNOWN, which
  // leaves the overall state alone.
  EXPECT_EQ(run.status.State, IcingaStatus::Warn);
  EXPECT_EQ(std::count_if(run.status.Results->begin(), run.status.Results->end(),
                          [](const Result& r) { return r.Level == IcingaStatus::Unknown; }),
            1);
}

// Both columns are compared with "Opt" to the letter: "opt" and "Opt " are CRITICAL. The battery
// column also accepts "N/A" and "na" as a controller without a battery, but "N/A" as the
// controller's own health is CRITICAL, and so is "N/A " with a trailing blank in the battery
// column.
TEST(StatusCheck, SystemOverviewHealth) {
  const struct {
    const char* row;
    Rows want;
  } cases[] = {
      {R"({"Ctl":0,"Hlth":"Opt","BBU":"Opt"})",
       {R"(/c0|Controller operational health|is|"Opt"|<no value>|"Opt"|-|OK)",
        R"(/c0|BBU health|is|"Opt"|<no value>|"Opt"|-|OK)"}},
      {R"({"Ctl":3,"Hlth":"opt","BBU":""})",
       {R"(/c3|Controller operational health|is not|"opt"|<no value>|"Opt"|-|CRITICAL)",
        R"(/c3|BBU health|is not|""|<no value>|"Opt"|-|CRITICAL)"}},
      {R"({"Ctl":1,"Hlth":"Dgd","BBU":"Opt "})",
       {R"(/c1|Controller operational health|is not|"Dgd"|<no value>|"Opt"|-|CRITICAL)",
        R"(/c1|BBU health|is not|"Opt "|<no value>|"Opt"|-|CRITICAL)"}},
      // No battery reported in the column: not a failed one.
      {R"({"Ctl":0,"Hlth":"Opt","BBU":"N/A"})",
       {R"(/c0|Controller operational health|is|"Opt"|<no value>|"Opt"|-|OK)",
        R"(/c0|BBU health|is|"N/A"|<no value>|"Opt"|-|OK)"}},
      {R"({"Ctl":0,"Hlth":"Opt","BBU":"na"})",
       {R"(/c0|Controller operational health|is|"Opt"|<no value>|"Opt"|-|OK)",
        R"(/c0|BBU health|is|"na"|<no value>|"Opt"|-|OK)"}},
      {R"({"Ctl":0,"Hlth":"N/A","BBU":"N/A "})",
       {R"(/c0|Controller operational health|is not|"N/A"|<no value>|"Opt"|-|CRITICAL)",
        R"(/c0|BBU health|is not|"N/A "|<no value>|"Opt"|-|CRITICAL)"}},
  };
  const StatusParams params = defaults();  // no threshold takes part
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    Responses in;
    in.sys = sysReport(c.row);
    Evaluation run = evaluate(in, params);
    ASSERT_TRUE(run.result.ok()) << run.result.error().text();
    EXPECT_EQ(rows(run.status, {"Controller operational health", "BBU health"}), c.want);
  }
}

// The three system entries lack the rows in different ways: no response data, an empty overview
// list, and response data without the overview key. None of them gives a health row, and unlike a
// system response without entries they do not give the UNKNOWN "System report" row either. The
// controller rules must run regardless.
TEST(StatusCheck, SystemEntriesWithoutRowsLeaveControllerRulesRunning) {
  Responses in;
  in.sys = R"({"Controllers":[{"Command Status":{}},{"Response Data":{"System Overview":[]}},)"
           R"({"Response Data":{"Number of Controllers":1}}]})";
  in.ctrl = report(ctrlEntry(0, ctrlStatus(0, 0)));
  // Without thresholds, correctable errors have no limits to exceed. Uncorrectable errors still
  // show a critical limit of 0, since that one is fixed in the rule and not configured.
  const StatusParams params;
  Evaluation run = evaluate(in, params);
  ASSERT_TRUE(run.result.ok()) << run.result.error().text();
  EXPECT_EQ(rows(run.status),
            (Rows{"/c0|Uncorrectable memory errors|is less than/equal to|0|<no value>|0|-|OK",
                  "/c0|Correctable memory errors|is less than/equal to|0|<no value>|<no "
                  "value>|-|OK",
                  versionRow()}));
}

// The limits are inclusive: against 85 and 95 the reading 85 is OK, 86 and 95 are WARN, and 96 is
// CRITICAL. Critical applies without a warning limit as well. A missing sensor is UNKNOWN and
// shows no value, although the report still holds a number. Readings that raise nothing carry the
// message "is equal to" whether they match the limit or lie below it.
TEST(StatusCheck, ControllerTemperature) {
  const struct {
    bool sensor;
    int celsius;
    std::optional<std::int64_t> warn, crit;
    std::string want;
  } cases[] = {
      {false, 50, 85, 95,
       "/c0|Controller Temperature (ROC)|is equal to|<no value>|85|95|C|UNKNOWN"},
      {false, 99, std::nullopt, std::nullopt,
       "/c0|Controller Temperature (ROC)|is equal to|<no value>|<no value>|<no value>|C|UNKNOWN"},
      {true, 85, 85, 95, "/c0|Controller Temperature (ROC)|is equal to|85|85|95|C|OK"},
      {true, 86, 85, 95, "/c0|Controller Temperature (ROC)|is greater than|86|85|95|C|WARN"},
      {true, 95, 85, 95, "/c0|Controller Temperature (ROC)|is greater than|95|85|95|C|WARN"},
      {true, 96, 85, 95, "/c0|Controller Temperature (ROC)|is greater than|96|85|95|C|CRITICAL"},
      {true, 96, std::nullopt, 95,
       "/c0|Controller Temperature (ROC)|is greater than|96|<no value>|95|C|CRITICAL"},
      {true, 70, std::nullopt, std::nullopt,
       "/c0|Controller Temperature (ROC)|is equal to|70|<no value>|<no value>|C|OK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    // The minimal source holds one controller and adds just the version row to the output.
    // Whatever else appears comes from the chip set on the next line, so the whole list can be
    // compared without a filter.
    Source src = test::minimalSource();
    src.Controller->controllers[0].chip = storcli::ChipTemperature{c.sensor, c.celsius};
    StatusParams params;
    params.Warn = withCtrlTemp(c.warn);
    params.Crit = withCtrlTemp(c.crit);
    const test::Judged run = test::judge(std::move(src), params);
    ASSERT_TRUE(run.result.ok()) << run.result.error().text();
    // Only the chip is there: no memory results.
    EXPECT_EQ(rows(run.status), (Rows{c.want, versionRow()}));
    // An UNKNOWN result leaves the overall state alone.
    if (!c.sensor) {
      EXPECT_EQ(run.status.State, IcingaStatus::Ok);
    }
  }
  // Through the decoder: only the exact word "Absent" marks the sensor as missing.
  for (const char* sensor : {"Absent", "absent"}) {
    // "absent" in small letters does not count as a missing sensor, so its reading of 70 is judged
    // against 85 and 95 and is OK. With "Absent" the same 70 is ignored.
    SCOPED_TRACE(sensor);
    Responses in;
    in.ctrl = report(ctrlEntry(0, hwCfg(sensor, 70)));
    StatusParams params;
    params.Warn = withCtrlTemp(85);
    params.Crit = withCtrlTemp(95);
    Evaluation run = evaluate(in, params);
    ASSERT_TRUE(run.result.ok()) << run.result.error().text();
    EXPECT_EQ(rows(run.status, {"Controller Temperature (ROC)"}),
              Rows{std::string_view(sensor) == "Absent"
                       ? "/c0|Controller Temperature (ROC)|is equal to|<no value>|85|95|C|UNKNOWN"
                       : "/c0|Controller Temperature (ROC)|is equal to|70|85|95|C|OK"});
  }
}

// Uncorrectable errors are CRITICAL from the first one on and never show a warning limit.
// Correctable errors use the configured pair: with 5 and 10, three errors are OK and six are WARN.
// With 0 and 0, one error is above both limits and the critical one decides. With no limits, seven
// errors are still OK.
TEST(StatusCheck, MemoryErrors) {
  const struct {
    int uncorrectable, correctable;
    std::optional<std::uint64_t> warn, crit;
    Rows want;
  } cases[] = {
      {0,
       0,
       0,
       0,
       {"/c0|Uncorrectable memory errors|is less than/equal to|0|<no value>|0|-|OK",
        "/c0|Correctable memory errors|is less than/equal to|0|0|0|-|OK"}},
      {1,
       1,
       0,
       0,
       {"/c0|Uncorrectable memory errors|is greater than|1|<no value>|0|-|CRITICAL",
        "/c0|Correctable memory errors|is greater than|1|0|0|-|CRITICAL"}},
      // Uncorrectable errors ignore the configured thresholds.
      {2,
       3,
       5,
       10,
       {"/c0|Uncorrectable memory errors|is greater than|2|<no value>|0|-|CRITICAL",
        "/c0|Correctable memory errors|is less than/equal to|3|5|10|-|OK"}},
      {0,
       6,
       5,
       10,
       {"/c0|Uncorrectable memory errors|is less than/equal to|0|<no value>|0|-|OK",
        "/c0|Correctable memory errors|is greater than|6|5|10|-|WARN"}},
      {0,
       7,
       std::nullopt,
       std::nullopt,
       {"/c0|Uncorrectable memory errors|is less than/equal to|0|<no value>|0|-|OK",
        "/c0|Correctable memory errors|is less than/equal to|7|<no value>|<no value>|-|OK"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want[1]);
    Source src = test::minimalSource();
    // The braces take the correctable count first, the reverse of the case table above. Both
    // counts differ in several cases, so a swap would show in the rows.
    src.Controller->controllers[0].memory = storcli::MemoryErrors{c.correctable, c.uncorrectable};
    StatusParams params;
    // emplace() creates the set and returns a reference to it, so the set exists even if the case
    // has no value. What varies between the cases is the key.
    params.Warn.emplace().Mem = c.warn;
    params.Crit.emplace().Mem = c.crit;
    const test::Judged run = test::judge(std::move(src), params);
    ASSERT_TRUE(run.result.ok()) << run.result.error().text();
    Rows want = c.want;
    want.push_back(versionRow());
    EXPECT_EQ(rows(run.status), want);
  }
}

TEST(StatusCheck, ControllerEntries) {
  // The version comes from the first entry; an entry without data yields nothing; one without
  // a command status has no address, so its results carry no path.
  Source src = test::minimalSource();
  // A reference into the vector. The push_back calls further down may move the elements, so
  // changes through it have to be finished before them.
  storcli::Controller& c2 = src.Controller->controllers[0];
  c2.number = 2;
  c2.memory = storcli::MemoryErrors{0, 0};
  // This entry has a different version and five uncorrectable errors but is marked as having no
  // data. If it were judged, a /c0 row would appear and be CRITICAL; if its version were taken,
  // the last row would differ.
  storcli::Controller noData = test::controller(0, "007.1017.0000.0000 May 10, 2019");
  noData.hasData = false;
  noData.memory = storcli::MemoryErrors{0, 5};
  // Left without a number, as happens when an entry has no command status. It has data, so it is
  // still judged, and its one uncorrectable error is CRITICAL under a dash instead of a path.
  storcli::Controller noStatus;
  noStatus.hasData = true;
  noStatus.memory = storcli::MemoryErrors{0, 1};
  src.Controller->controllers.push_back(noData);
  src.Controller->controllers.push_back(noStatus);
  const StatusParams params;
  const test::Judged run = test::judge(std::move(src), params);
  ASSERT_TRUE(run.result.ok()) << run.result.error().text();
  EXPECT_EQ(rows(run.status),
            (Rows{"/c2|Uncorrectable memory errors|is less than/equal to|0|<no value>|0|-|OK",
                  "/c2|Correctable memory errors|is less than/equal to|0|<no value>|<no "
                  "value>|-|OK",
                  "-|Uncorrectable memory errors|is greater than|1|<no value>|0|-|CRITICAL",
                  "-|Correctable memory errors|is less than/equal to|0|<no value>|<no "
                  "value>|-|OK",
                  versionRow()}));
}

// Letter case is ignored but blanks are not: "YES" is flagged, while " yes" and "yes " are not.
// Whatever differs from yes, the empty text included, counts as unflagged. The row shows the words
// "flagged" and "unflagged" instead of StorCLI's own, and no threshold takes part.
TEST(StatusCheck, SmartAlertFlag) {
  const struct {
    const char* flag;
    const char* want;
  } cases[] = {
      {"Yes", R"(/c0/e252/s1|S.M.A.R.T alert|is|"flagged"|<no value>|"unflagged"|-|CRITICAL)"},
      {"YES", R"(/c0/e252/s1|S.M.A.R.T alert|is|"flagged"|<no value>|"unflagged"|-|CRITICAL)"},
      {"yes", R"(/c0/e252/s1|S.M.A.R.T alert|is|"flagged"|<no value>|"unflagged"|-|CRITICAL)"},
      {"No", R"(/c0/e252/s1|S.M.A.R.T alert|is|"unflagged"|<no value>|"unflagged"|-|OK)"},
      {"", R"(/c0/e252/s1|S.M.A.R.T alert|is|"unflagged"|<no value>|"unflagged"|-|OK)"},
      {" yes", R"(/c0/e252/s1|S.M.A.R.T alert|is|"unflagged"|<no value>|"unflagged"|-|OK)"},
      {"yes ", R"(/c0/e252/s1|S.M.A.R.T alert|is|"unflagged"|<no value>|"unflagged"|-|OK)"},
  };
  const StatusParams params = defaults();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("flag '") + c.flag + "'");
    Source src = test::minimalSource();
    // The drive gets a plain temperature of 30 besides the flag. A drive's temperature is judged
    // right after its flag, and the rest of the pass then has to go through for the result to be
    // ok.
    src.Slots->drives = {
        test::reported(test::at(0, 252, 1), test::health(std::int64_t{30}, c.flag))};
    const test::Judged run = test::judge(std::move(src), params);
    ASSERT_TRUE(run.result.ok()) << run.result.error().text();
    EXPECT_EQ(rows(run.status, {"S.M.A.R.T alert"}), Rows{c.want});
  }
}

// The cases pin how a reading is taken from the text. White space in front is dropped, the text up
// to the next blank is used, and one capital C at its end is removed; what remains has to be a
// whole number, with a sign allowed. " 28C (82.40 F)" gives 28, while "45CC" leaves "45C", which
// is refused and quoted in the error. An unreadable temperature fails the whole pass rather than
// this one result.
TEST(StatusCheck, DriveTemperatureTexts) {
  const struct {
    const char* text;
    std::optional<std::int64_t> celsius;  // absent: the pass fails
    const char* error;
  } cases[] = {
      {" 28C (82.40 F)", 28, nullptr},
      {"45C", 45, nullptr},
      {"45", 45, nullptr},
      {"+45C", 45, nullptr},
      {"-5C", -5, nullptr},
      {"\\t45 C", 45, nullptr},  // a JSON escape: a tab
      {"C", std::nullopt, R"(invalid number "")"},
      {"45CC", std::nullopt, R"(invalid number "45C")"},
      {"45c", std::nullopt, R"(invalid number "45c")"},
      {"", std::nullopt, R"(invalid number "")"},
      {"   ", std::nullopt, R"(invalid number "")"},
  };
  const StatusParams params;
  const std::string smart =
      R"(/c0/e252/s1|S.M.A.R.T alert|is|"unflagged"|<no value>|"unflagged"|-|OK)";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("temperature '") + c.text + "'");
    Responses in;
    in.slots = report(slotEntry(0, detailed("/c0/e252/s1", driveState(c.text))));
    Evaluation run = evaluate(in, params);
    if (c.celsius) {
      ASSERT_TRUE(run.result.ok()) << run.result.error().text();
      EXPECT_EQ(rows(run.status, {"Disk temperature"}),
                Rows{"/c0/e252/s1|Disk temperature|is less than or equal to|" +
                     std::to_string(*c.celsius) + "|<no value>|<no value>|C|OK"});
    } else {
      ASSERT_FALSE(run.result.ok());
      EXPECT_EQ(run.result.error().text(), c.error);
      // The drive's S.M.A.R.T result came first and stays; nothing follows it.
      EXPECT_EQ(rows(run.status), Rows{smart});
      EXPECT_EQ(run.status.State, IcingaStatus::Unknown);
    }
  }
}

// With limits of 40 and 45 a reading equal to a limit has not exceeded it: 40 is OK, 41 and 45 are
// WARN, and 46 is the first CRITICAL one.
TEST(StatusCheck, DriveTemperatureThresholds) {
  const struct {
    std::int64_t celsius;
    const char* want;
  } cases[] = {
      {40, "/c0/e252/s1|Disk temperature|is less than or equal to|40|40|45|C|OK"},
      {41, "/c0/e252/s1|Disk temperature|is greater than|41|40|45|C|WARN"},
      {45, "/c0/e252/s1|Disk temperature|is greater than|45|40|45|C|WARN"},
      {46, "/c0/e252/s1|Disk temperature|is greater than|46|40|45|C|CRITICAL"},
  };
  StatusParams params;
  params.Warn.emplace().PhysTemp = 40;
  params.Crit.emplace().PhysTemp = 45;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.celsius);
    Source src = test::minimalSource();
    src.Slots->drives = {test::reported(test::at(0, 252, 1), test::health(c.celsius))};
    const test::Judged run = test::judge(std::move(src), params);
    ASSERT_TRUE(run.result.ok()) << run.result.error().text();
    EXPECT_EQ(rows(run.status, {"Disk temperature"}), Rows{c.want});
  }
}

// The raised values differ from one another, so a counter read from the wrong field or compared
// with the wrong limit changes a row. One media error is above 0 and 0 and gives CRITICAL, three
// predictive failures lie between 2 and 5 and give WARN, and two on the shield counter are above
// its critical limit of 1. Other errors have no limit, so nine are still OK.
TEST(StatusCheck, DriveCountersUseTheirOwnThresholds) {
  const struct {
    const char* what;
    int media, predictive, shield, other;
    Rows want;
  } cases[] = {
      {"all zero against the defaults",
       0,
       0,
       0,
       0,
       {"/c0/e252/s1|Media error count|is less than or equal to|0|0|0|-|OK",
        "/c0/e252/s1|Predictive failures|is less than or equal to|0|2|5|-|OK",
        "/c0/e252/s1|Shield counter|is less than or equal to|0|<no value>|1|-|OK",
        "/c0/e252/s1|Uncategorized errors|is less than or equal to|0|<no value>|<no value>|-|OK"}},
      {"each counter raised",
       1,
       3,
       2,
       9,
       {"/c0/e252/s1|Media error count|is greater than|1|0|0|-|CRITICAL",
        "/c0/e252/s1|Predictive failures|is greater than|3|2|5|-|WARN",
        "/c0/e252/s1|Shield counter|is greater than|2|<no value>|1|-|CRITICAL",
        "/c0/e252/s1|Uncategorized errors|is less than or equal to|9|<no value>|<no value>|-|OK"}},
  };
  StatusParams params;
  ParamSet& warn = params.Warn.emplace();
  ParamSet& crit = params.Crit.emplace();
  warn.MediaErr = 0;
  crit.MediaErr = 0;
  warn.PredictFail = 2;
  crit.PredictFail = 5;
  crit.ShieldCount = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    storcli::DriveHealth health = test::health(std::int64_t{30});
    health.mediaErrors = c.media;
    health.predictiveFailures = c.predictive;
    health.shieldCounter = c.shield;
    health.otherErrors = c.other;
    Source src = test::minimalSource();
    src.Slots->drives = {test::reported(test::at(0, 252, 1), health)};
    const test::Judged run = test::judge(std::move(src), params);
    ASSERT_TRUE(run.result.ok()) << run.result.error().text();
    EXPECT_EQ(rows(run.status, {"Media error count", "Predictive failures", "Shield counter",
                                "Uncategorized errors"}),
              c.want);
  }
}

TEST(StatusCheck, DrivesInAddressOrderPerSlotEntry) {
  // StorCLI's short form of a drive: a list of rows under a key without the "Detailed Information"
  // ending. It has no health values, so it must not produce results even though it names a real
  // drive.
  const std::string row = R"([{"EID:Slt":"252:1","DID":4,"State":"Onln"}])";
  Responses in;
  // Slot entries keep their order; within one, drives go by address whatever StorCLI's key
  // order. Basic rows and detailed blocks without a state part yield nothing.
  in.slots =
      report(slotEntry(1, detailed("/c1/e8/s0", driveState("30C"))) + "," +
             slotEntry(0, detailed("/c0/e252/s3", driveState("33C")) + R"(,"Drive /c0/e252/s1":)" +
                              row + "," + detailed("/c0/e252/s1", driveState("31C")) +
                              R"(,"Drive /c0/e252/s2 - Detailed Information":)"
                              R"({"Drive /c0/e252/s2 Device attributes":{"SN":"X"}})") +
             "," + slotEntry(2, R"("Drive /c2/e1/s0":)" + row));
  const StatusParams params;
  Evaluation run = evaluate(in, params);
  ASSERT_TRUE(run.result.ok()) << run.result.error().text();
  const Rows seen = test::names(run.status);
  // Three drives with six results each and the version make 19 names. /c1/e8/s0 stays first
  // because its entry comes first, whereas s1 goes before s3 although the JSON lists s3 first.
  // Drive s2 has just an attributes block and the drive of controller 2 just a short row, so both
  // are missing from the list.
  Rows want;
  for (const char* drive : {"/c1/e8/s0", "/c0/e252/s1", "/c0/e252/s3"}) {
    for (const char* name : {"S.M.A.R.T alert", "Disk temperature", "Media error count",
                             "Predictive failures", "Shield counter", "Uncategorized errors"}) {
      want.push_back(std::string(drive) + " " + name);
    }
  }
  want.push_back("- StorCLI version");
  EXPECT_EQ(seen, want);
  EXPECT_EQ(
      rows(run.status, {"Disk temperature"}),
      (Rows{"/c1/e8/s0|Disk temperature|is less than or equal to|30|<no value>|<no value>|C|OK",
            "/c0/e252/s1|Disk temperature|is less than or equal to|31|<no value>|<no value>|C|OK",
            "/c0/e252/s3|Disk temperature|is less than or equal to|33|<no value>|<no "
            "value>|C|OK"}));
}

// The BBU and the CacheVault groups are built alike; every unit case runs for both.
struct UnitGroup {
  const char* name;
  const char* temperatureName;
  const char* address;  // of controller 0
  const char* infoKey;
  // Pointers to members let one test body work on either group: in.*g.set picks the battery or the
  // CacheVault response. This one is for tests that go through the decoder; the next one names the
  // decoded set, for tests that fill the Source by hand.
  std::optional<std::string> Responses::*set;
  std::optional<storcli::UnitSet> Source::*units;
  std::optional<bool> ParamSet::*presence;
  std::optional<std::int64_t> ParamSet::*temperature;
};

// Each row has to name members of one and the same group. Mixing, say, the battery response with
// the CacheVault temperature key would make the shared tests judge one unit against the other's
// limits.
const UnitGroup kGroups[] = {
    {"BBU", "BBU temperature", "/c0/bbu", "BBU_Info", &Responses::bbus, &Source::BBUs,
     &ParamSet::BBU, &ParamSet::BbuTemp},
    {"Cachevault", "Cachevault temperature", "/c0/cv", "Cachevault_Info", &Responses::cvs,
     &Source::CVs, &ParamSet::CV, &ParamSet::CVTemp},
};

TEST(StatusCheck, UnitPresence) {
  // An absent set means that there was no such report, an empty one that the report listed no
  // unit. The cases expect the same verdict for both.
  enum Units { kAbsentSet, kEmptySet, kOneUnit };
  struct Want {
    bool path;
    const char* msg;
    const char* current;
    const char* warn;
    const char* crit;
    const char* level;
  };
  // A threshold here is the presence that is wanted, and a result is raised when the actual one
  // differs. No unit with true at both levels is CRITICAL, because the critical mismatch outranks
  // the warning one. One unit with false at warning and true at critical differs from the warning
  // value alone and gives WARN. Without a unit and without a threshold there is no row; without a
  // unit the row has no path.
  const struct {
    const char* what;
    Units units;
    std::optional<bool> warn, crit;
    std::optional<Want> want;  // absent: no results of the group at all
  } cases[] = {
      {"no set, no threshold", kAbsentSet, std::nullopt, std::nullopt, std::nullopt},
      {"no units, no threshold", kEmptySet, std::nullopt, std::nullopt, std::nullopt},
      {"no units, expected at both levels", kEmptySet, true, true,
       Want{false, "is not valid", "false", "true", "true", "CRITICAL"}},
      {"no set, expected at both levels", kAbsentSet, true, true,
       Want{false, "is not valid", "false", "true", "true", "CRITICAL"}},
      {"no units, none wanted at warning", kEmptySet, false, std::nullopt,
       Want{false, "is valid", "false", "false", "<no value>", "OK"}},
      {"no units, expected at warning", kEmptySet, true, std::nullopt,
       Want{false, "is not valid", "false", "true", "<no value>", "WARN"}},
      {"one unit, no threshold", kOneUnit, std::nullopt, std::nullopt,
       Want{true, "is valid", "true", "<no value>", "<no value>", "OK"}},
      {"one unit, none wanted at critical", kOneUnit, std::nullopt, false,
       Want{true, "is not valid", "true", "<no value>", "false", "CRITICAL"}},
      {"one unit, none wanted at warning", kOneUnit, false, true,
       Want{true, "is not valid", "true", "false", "true", "WARN"}},
      {"one unit, expected", kOneUnit, true, true,
       Want{true, "is valid", "true", "true", "true", "OK"}},
  };
  // A StorCLI 007 unit and a StorCLI2 energy pack are present alike.
  const storcli::CacheUnit shapes[] = {test::unit(0, std::int64_t{30}),
                                       test::pack(0, std::int64_t{30}, test::state("Optimal"))};
  for (const UnitGroup& g : kGroups) {
    for (const auto& c : cases) {
      for (const storcli::CacheUnit& shape : shapes) {
        // Only the StorCLI2 shape carries a state of its own, so that field tells the two apart in
        // the trace.
        SCOPED_TRACE(std::string(g.name) + ": " + c.what + (shape.state ? " (StorCLI2)" : ""));
        Source src = test::minimalSource();
        // The absent case needs no line here, since the minimal source comes without units.
        if (c.units == kEmptySet) src.*g.units = storcli::UnitSet{};
        if (c.units == kOneUnit) src.*g.units = storcli::UnitSet{{shape}, {}};
        StatusParams params;
        // The call binds tighter than the member pointer operator, so the set is created first and
        // the key is then chosen in it. An absent value leaves the key unset in an existing set.
        params.Warn.emplace().*g.presence = c.warn;
        params.Crit.emplace().*g.presence = c.crit;
        const test::Judged run = test::judge(std::move(src), params);
        ASSERT_TRUE(run.result.ok()) << run.result.error().text();
        Rows want;
        if (c.want) {
          want.push_back(std::string(c.want->path ? g.address : "-") + "|" + g.name + "|" +
                         c.want->msg + "|" + c.want->current + "|" + c.want->warn + "|" +
                         c.want->crit + "|-|" + c.want->level + "|suppress");
        }
        // A present unit reports its temperature too, whatever the presence verdict.
        if (c.units == kOneUnit) {
          want.push_back(std::string(g.address) + "|" + g.temperatureName +
                         "|is less than or equal to|30|<no value>|<no value>|C|OK");
        }
        EXPECT_EQ(rows(run.status, {g.name, g.temperatureName}), want);
      }
    }
  }
}

// Unlike a drive's temperature, a unit's text needs a blank before the C: "33 C" is 33, but "33C"
// is refused. The property name must match exactly, so "temperature" and "Temperature " leave a
// present unit with no temperature row and no error. If the name appears twice, the first one
// counts: 33 is judged and 99 ignored.
TEST(StatusCheck, UnitTemperature) {
  const struct {
    const char* what;
    std::string props;
    std::optional<std::string> want;  // the temperature row after the address and name
    const char* error;                // the pass fails with this
  } cases[] = {
      {"33 C", prop("Temperature", R"("33 C")"), "|is less than or equal to|33|50|60|C|OK",
       nullptr},
      {"55 C", prop("Temperature", R"("55 C")"), "|is greater than|55|50|60|C|WARN", nullptr},
      {"61 C", prop("Temperature", R"("61 C")"), "|is greater than|61|50|60|C|CRITICAL", nullptr},
      {"no blank before the unit", prop("Temperature", R"("33C")"), std::nullopt,
       R"(invalid number "33C")"},
      {"empty", prop("Temperature", R"("")"), std::nullopt, R"(invalid number "")"},
      {"first of two", prop("Temperature", R"("33 C")") + "," + prop("Temperature", R"("99 C")"),
       "|is less than or equal to|33|50|60|C|OK", nullptr},
      {"after other properties",
       prop("Voltage", R"("4 V")") + "," + prop("Temperature", R"("57 C")"),
       "|is greater than|57|50|60|C|WARN", nullptr},
      {"lower-case name", prop("temperature", R"("99 C")"), std::nullopt, nullptr},
      {"name with a trailing blank", prop("Temperature ", R"("99 C")"), std::nullopt, nullptr},
      {"no properties", "", std::nullopt, nullptr},
  };
  for (const UnitGroup& g : kGroups) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(g.name) + ": " + c.what);
      Responses in;
      in.*g.set = report(unitEntry(0, g.infoKey, c.props));
      // The other group's temperature field is set apart, so a mixed-up field shows.
      StatusParams params;
      // Both temperature keys start at 0, and the tested group's own key is then raised to 50 and
      // 60. A rule that read the other group's key would compare 33 with 0 and report CRITICAL
      // where OK is expected.
      ParamSet apart;
      apart.BbuTemp = 0;
      apart.CVTemp = 0;
      params.Warn = apart;
      params.Crit = apart;
      (*params.Warn).*g.temperature = 50;
      (*params.Crit).*g.temperature = 60;
      Evaluation run = evaluate(in, params);
      const std::string presence = std::string(g.address) + "|" + g.name +
                                   "|is valid|true|<no value>|<no value>|-|OK|suppress";
      if (c.error) {
        ASSERT_FALSE(run.result.ok());
        EXPECT_EQ(run.result.error().text(), c.error);
        // Presence is judged before the temperature of the unit, so its row is already in the list
        // when the unreadable text ends the pass.
        EXPECT_EQ(rows(run.status, {g.name, g.temperatureName}), Rows{presence});
        EXPECT_EQ(run.status.State, IcingaStatus::Unknown);
        continue;
      }
      ASSERT_TRUE(run.result.ok()) << run.result.error().text();
      Rows want{presence};
      if (c.want) want.push_back(std::string(g.address) + "|" + g.temperatureName + *c.want);
      EXPECT_EQ(rows(run.status, {g.name, g.temperatureName}), want);
    }
  }
}

// The reading may arrive as a JSON number or as text with its unit, and both forms of 72 must give
// the same row. The limits of 70 and 85 come from defaults(), so this test also breaks when those
// are changed.
TEST(StatusCheck, CachevaultTemperatureAsNumber) {
  const struct {
    const char* value;
    const char* want;
  } cases[] = {
      {"72", "/c0/cv|Cachevault temperature|is greater than|72|70|85|C|WARN"},
      {R"("72 C")", "/c0/cv|Cachevault temperature|is greater than|72|70|85|C|WARN"},
      {"86", "/c0/cv|Cachevault temperature|is greater than|86|70|85|C|CRITICAL"},
  };
  const StatusParams params = defaults();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Responses in;
    in.cvs = report(unitEntry(0, "Cachevault_Info", prop("Temperature", c.value)));
    Evaluation run = evaluate(in, params);
    ASSERT_TRUE(run.result.ok()) << run.result.error().text();
    EXPECT_EQ(rows(run.status, {"Cachevault temperature"}), Rows{c.want});
  }
}

TEST(StatusCheck, UnitsPerEntryInOrder) {
  // Units in report order; one without a temperature has only its presence, and one without a
  // controller number has no address, so its results carry no path.
  Source src = test::minimalSource();
  // Controller 1 stands before controller 0 on purpose: sorting the units by number would change
  // the expected order.
  src.BBUs = storcli::UnitSet{{test::unit(1, std::int64_t{31}), test::unit(0, std::nullopt),
                               test::unit(std::nullopt, std::int64_t{32})},
                              {}};
  const StatusParams params;
  const test::Judged run = test::judge(std::move(src), params);
  ASSERT_TRUE(run.result.ok()) << run.result.error().text();
  EXPECT_EQ(rows(run.status, {"BBU", "BBU temperature"}),
            (Rows{"/c1/bbu|BBU|is valid|true|<no value>|<no value>|-|OK|suppress",
                  "/c1/bbu|BBU temperature|is less than or equal to|31|<no value>|<no value>|C|OK",
                  "/c0/bbu|BBU|is valid|true|<no value>|<no value>|-|OK|suppress",
                  "-|BBU|is valid|true|<no value>|<no value>|-|OK|suppress",
                  "-|BBU temperature|is less than or equal to|32|<no value>|<no value>|C|OK"}));
}

// A version is OK if it is at least as high as the minimum. The parts compare as numbers, so 2705
// meets a minimum of 27. When both minimums are given, missing the critical one gives CRITICAL
// even if the warning one is met. A minimum may use the short or StorCLI's own long notation, but
// StorCLI's version in the short form "7.27" is refused. A text that cannot be read fails the
// pass, while an empty CLI version is merely below every valid minimum.
TEST(StatusCheck, StorcliVersion) {
  const struct {
    std::string_view cli;
    std::optional<std::string> warn, crit;
    const char* want;  // the row after the name, or the error when it starts with "!"
  } cases[] = {
      {kCliVer, "7.2705.0", std::nullopt,
       R"(is greater than or equal to|"v7.2705.0+0000.20230824"|"v7.2705.0"|<no value>|-|OK)"},
      {kCliVer, "V7.27", std::nullopt,
       R"(is greater than or equal to|"v7.2705.0+0000.20230824"|"v7.27"|<no value>|-|OK)"},
      {kCliVer, std::nullopt, "7.2800",
       R"(is less than|"v7.2705.0+0000.20230824"|<no value>|"v7.2800"|-|CRITICAL)"},
      {kCliVer, "007.2705.0000.0000", std::nullopt,
       R"(is greater than or equal to|"v7.2705.0+0000.20230824"|"v7.2705.0"|<no value>|-|OK)"},
      {kCliVer, "007.2800.0000.0000 Jan 05, 2024", std::nullopt,
       R"(is less than|"v7.2705.0+0000.20230824"|"v7.2800.0+0000.20240105"|<no value>|-|WARN)"},
      {kCliVer, std::nullopt, std::nullopt,
       R"(is greater than or equal to|"v7.2705.0+0000.20230824"|<no value>|<no value>|-|OK)"},
      {kCliVer, "7.2800", "7.2705.0",
       R"(is less than|"v7.2705.0+0000.20230824"|"v7.2800"|"v7.2705.0"|-|WARN)"},
      {kCliVer, "7.2705.0", "7.2800",
       R"(is less than|"v7.2705.0+0000.20230824"|"v7.2705.0"|"v7.2800"|-|CRITICAL)"},
      {kCliVer, "v7.2705.1-rc.1", std::nullopt,
       R"(is less than|"v7.2705.0+0000.20230824"|"v7.2705.1-rc.1"|<no value>|-|WARN)"},
      {"007.2705.0000.0000", "7.2705", std::nullopt,
       R"(is greater than or equal to|"v7.2705.0"|"v7.2705"|<no value>|-|OK)"},
      // An empty version is no valid one and falls below every valid minimum.
      {"", "7.0", std::nullopt, R"(is less than|"v"|"v7.0"|<no value>|-|WARN)"},
      {"", std::nullopt, std::nullopt,
       R"(is greater than or equal to|"v"|<no value>|<no value>|-|OK)"},
      {kCliVer, "seven", std::nullopt, "!the version string was not able to be parsed"},
      {kCliVer, std::nullopt, "1.2.3.4 Foo 10, 2019",
       R"(!invalid release date "Foo 10, 2019": unknown month (want a date like "May 10, 2019"))"},
      {"7.27", std::nullopt, std::nullopt, "!the version string was not able to be parsed"},
      // StorCLI2's own numbers, against minimums in either notation: a minimum for StorCLI
      // 007 is met by any StorCLI2.
      {"008.0005.0000.0010 Feb 22, 2023", "7.2705.0", std::nullopt,
       R"(is greater than or equal to|"v8.5.0+0010.20230222"|"v7.2705.0"|<no value>|-|OK)"},
      {"008.0005.0000.0010 Feb 22, 2023", "008.0011.0000.0014 Sep 26, 2024", std::nullopt,
       R"(is less than|"v8.5.0+0010.20230222"|"v8.11.0+0014.20240926"|<no value>|-|WARN)"},
      {"008.0004.0000.0022 Apr 28, 2023", std::nullopt, "8.4",
       R"(is greater than or equal to|"v8.4.0+0022.20230428"|<no value>|"v8.4"|-|OK)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.cli) + " / " + c.warn.value_or("-") + " / " + c.crit.value_or("-"));
    StatusParams params;
    params.Warn.emplace().MinVer = c.warn;
    params.Crit.emplace().MinVer = c.crit;
    const test::Judged run = test::judge(test::minimalSource(c.cli), params);
    const std::string_view want = c.want;
    // The leading mark turns the expected text into an error message and is cut off before the
    // comparison. The row list must then be empty, because the version is judged last, the minimal
    // source yields nothing else, and the failure comes before its result is added.
    if (want.starts_with("!")) {
      ASSERT_FALSE(run.result.ok());
      EXPECT_EQ(run.result.error().text(), want.substr(1));
      EXPECT_EQ(rows(run.status), Rows{});
      EXPECT_EQ(run.status.State, IcingaStatus::Unknown);
      continue;
    }
    ASSERT_TRUE(run.result.ok()) << run.result.error().text();
    EXPECT_EQ(rows(run.status), Rows{"-|StorCLI version|" + std::string(want)});
  }
}

// The state groups are opt-in: a key that is absent or false in both sets adds no results.
TEST(StatusCheck, DeviceStatesOnlyWhenAKeyIsTrue) {
  Responses in;
  // Both devices are in a failed state, so a group that ran without its key would add a raised row
  // and could not go unnoticed.
  in.ctrl = report(ctrlEntry(0, vdList({{"0/0", "OfLn"}}) + "," + pdList({{"252:0", "Failed"}})));
  // stateKeys() sets both critical keys, and the next line clears the one for drives. The warning
  // set stays absent, which also shows that one true key in one set is enough to turn a group on.
  StatusParams vdOnly = stateKeys(std::nullopt, true);
  vdOnly.Crit->PDState = false;
  StatusParams pdOnly;
  pdOnly.Warn.emplace().PDState = true;
  const struct {
    const char* what;
    StatusParams params;
    Rows want;
  } cases[] = {
      {"the defaults", defaults(), {}},
      {"both keys false", stateKeys(false, false), {}},
      {"virtual drives only",
       vdOnly,
       {R"(/c0/v0|Virtual drive state||"OfLn"|<no value>|<no value>|-|CRITICAL|suppress)"}},
      {"drives only",
       pdOnly,
       {R"(/c0/e252/s0|Drive state||"Failed"|<no value>|<no value>|-|WARN|suppress)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Evaluation run = evaluate(in, c.params);
    ASSERT_TRUE(run.result.ok()) << run.result.error().text();
    EXPECT_EQ(rows(run.status, kStateNames), c.want);
  }
}

// Every state class under every combination of the two levels: a warning key raises WARN for
// a degraded or failed state, a critical key CRITICAL for a failed one.
TEST(StatusCheck, DeviceStateClassesAndLevels) {
  constexpr IcingaStatus O = IcingaStatus::Ok, W = IcingaStatus::Warn, C = IcingaStatus::Crit;
  // The three levels spell out the class of a state. A good state is OK throughout. A degraded one
  // is WARN if the warning key is on and OK with the critical key alone. A failed one is CRITICAL
  // as soon as the critical key is on, and WARN when just the warning key is. An unlisted word
  // falls into the failed class, so a new StorCLI word raises a result and does not pass unseen.
  const struct {
    bool virtualDrive;
    const char* state;
    IcingaStatus warnOnly, critOnly, both;
  } cases[] = {
      {true, "Optl", O, O, O},
      {true, "Rec", W, O, W},
      {true, "Pdgd", W, O, W},
      {true, "Dgrd", W, C, C},
      {true, "OfLn", W, C, C},
      {true, "optl", W, C, C},  // letter case counts: not a known state
      {true, "Cac", W, C, C},   // any state not listed counts as failed
      {false, "Onln", O, O, O},
      {false, "UGood", O, O, O},
      {false, "GHS", O, O, O},
      {false, "DHS", O, O, O},
      {false, "JBOD", O, O, O},
      {false, "Rbld", W, O, W},
      {false, "Cpybck", W, O, W},
      {false, "Offln", W, C, C},
      {false, "Failed", W, C, C},
      {false, "UBad", W, C, C},
      {false, "Msng", W, C, C},
      {false, "UGUnsp", W, C, C},
      {false, "UBUnsp", W, C, C},
      {false, "Optl", W, C, C},  // a virtual drive's word means nothing for a drive
      {false, "Sntze", W, C, C},
  };
  for (const auto& c : cases) {
    Responses in;
    in.ctrl = report(
        ctrlEntry(0, c.virtualDrive ? vdList({{"0/0", c.state}}) : pdList({{"252:0", c.state}})));
    const struct {
      const char* keys;
      StatusParams params;
      IcingaStatus want;
    } levels[] = {
        {"warning key only (critical false)", stateKeys(true, false), c.warnOnly},
        {"critical key only (no warning set)", stateKeys(std::nullopt, true), c.critOnly},
        {"both keys", stateKeys(true, true), c.both},
    };
    for (const auto& l : levels) {
      SCOPED_TRACE(std::string(c.state) + ", " + l.keys);
      Evaluation run = evaluate(in, l.params);
      ASSERT_TRUE(run.result.ok()) << run.result.error().text();
      const std::vector<Result>& results = *run.status.Results;
      // The controller entry holds a single device and no other blocks, so exactly two results are
      // expected. The assertion also protects the indexing that follows.
      ASSERT_EQ(results.size(), 2u);  // the state, then the StorCLI version
      EXPECT_EQ(results[0].Name, c.virtualDrive ? "Virtual drive state" : "Drive state");
      EXPECT_EQ(results[0].Current, MetricValue(c.state));
      EXPECT_EQ(results[0].Level, l.want);
      EXPECT_EQ(run.status.State, l.want);
    }
  }
}

TEST(StatusCheck, DeviceStatesInControllerAndAddressOrder) {
  Responses in;
  // Controller 1 is listed before controller 0, but the results go by controller number. The
  // second number of "DG/VD" names the virtual drive, so "1/3" is v3 and comes between v0 and
  // v239. Slots are ordered as numbers, which puts s10 after s1 on enclosure 252, and " :5" has no
  // enclosure and becomes /c0/s5. Virtual drives of both controllers come before the first drive.
  in.ctrl = report(
      ctrlEntry(1, vdList({{"0/0", "Optl"}}) + "," + pdList({{"8:10", "Onln"}, {" :24", "JBOD"}})) +
      "," +
      ctrlEntry(0, vdList({{"1/3", "Pdgd"}, {"0/239", "Optl"}, {" 0 / 0 ", " Dgrd "}}) + "," +
                       pdList({{"252:1", "Rbld"},
                               {"252:0", "Onln"},
                               {" :5", "Onln"},
                               {"64:3", "Failed"},
                               {"252:10", "UGood"}})));
  const StatusParams params = stateKeys(true, true);
  Evaluation run = evaluate(in, params);
  ASSERT_TRUE(run.result.ok()) << run.result.error().text();
  // Drives without an enclosure come first on their controller. StorCLI's words are shown
  // without the white space around them.
  EXPECT_EQ(rows(run.status, kStateNames),
            (Rows{
                R"(/c0/v0|Virtual drive state||"Dgrd"|<no value>|<no value>|-|CRITICAL|suppress)",
                R"(/c0/v3|Virtual drive state||"Pdgd"|<no value>|<no value>|-|WARN|suppress)",
                R"(/c0/v239|Virtual drive state||"Optl"|<no value>|<no value>|-|OK|suppress)",
                R"(/c1/v0|Virtual drive state||"Optl"|<no value>|<no value>|-|OK|suppress)",
                R"(/c0/s5|Drive state||"Onln"|<no value>|<no value>|-|OK|suppress)",
                R"(/c0/e64/s3|Drive state||"Failed"|<no value>|<no value>|-|CRITICAL|suppress)",
                R"(/c0/e252/s0|Drive state||"Onln"|<no value>|<no value>|-|OK|suppress)",
                R"(/c0/e252/s1|Drive state||"Rbld"|<no value>|<no value>|-|WARN|suppress)",
                R"(/c0/e252/s10|Drive state||"UGood"|<no value>|<no value>|-|OK|suppress)",
                R"(/c1/s24|Drive state||"JBOD"|<no value>|<no value>|-|OK|suppress)",
                R"(/c1/e8/s10|Drive state||"Onln"|<no value>|<no value>|-|OK|suppress)",
            }));
  EXPECT_EQ(run.status.State, IcingaStatus::Crit);
}

// The controller report holds every device of a controller whatever the explicit devices
// name; the state groups keep only those named.
TEST(StatusCheck, DeviceStatesFollowTheExplicitDevices) {
  using test::at;
  using test::listed;
  using test::state;
  Source src = test::minimalSource();
  storcli::Controller& c0 = src.Controller->controllers[0];
  c0.virtualDrives = {test::virtualDrive(0, 0, state("Optl")),
                      test::virtualDrive(1, 1, state("Optl"))};
  c0.drives = {listed(at(0, 252, 0), state("Onln")), listed(at(0, 252, 1), state("Onln")),
               listed(at(0, 64, 0), state("Onln")), listed(at(0, std::nullopt, 7), state("Onln"))};
  storcli::Controller c1 = test::controller(1);
  c1.virtualDrives = {test::virtualDrive(0, 0, state("Optl"))};
  c1.drives = {listed(at(1, 8, 0), state("Onln"))};
  // Two devices on one controller make the fetch ask for its report twice.
  src.Controller->controllers.insert(src.Controller->controllers.end(), {c1, c0});
  // A device text reads controller, enclosure, slot. "0" keeps whatever belongs to controller 0,
  // "0:252" just the drives of that enclosure, and "0:252:1" a single drive; the last two select
  // no virtual drives. In {"0:252:1", "1"} the entries add up to one drive of controller 0 and all
  // of controller 1. Results keep their usual order whatever the order of the texts, as the case
  // with slots 1 and 0 shows.
  const struct {
    std::vector<std::string> devices;
    std::vector<std::string> want;
  } cases[] = {
      {{},
       {"/c0/v0", "/c0/v1", "/c1/v0", "/c0/s7", "/c0/e64/s0", "/c0/e252/s0", "/c0/e252/s1",
        "/c1/e8/s0"}},
      {{"0"}, {"/c0/v0", "/c0/v1", "/c0/s7", "/c0/e64/s0", "/c0/e252/s0", "/c0/e252/s1"}},
      {{"0:252"}, {"/c0/e252/s0", "/c0/e252/s1"}},
      {{"0:252:1", "1"}, {"/c1/v0", "/c0/e252/s1", "/c1/e8/s0"}},
      {{"0:252:1", "0:252:0"}, {"/c0/e252/s0", "/c0/e252/s1"}},
      {{"0:64:0:9"}, {"/c0/e64/s0"}},  // as in the fetches, a fourth number is ignored
      {{"0:7"}, {}},                   // no enclosure ID names a drive without an enclosure
      {{"2"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.devices));
    StatusParams params = stateKeys(true, true);
    params.DevExplicit = c.devices;
    // The source is copied and not moved here, because the following cases use it again.
    const test::Judged run = test::judge(src, params);
    ASSERT_TRUE(run.result.ok()) << run.result.error().text();
    std::vector<std::string> paths;
    for (const Result& r : *run.status.Results) {
      if (r.Name == "Virtual drive state" || r.Name == "Drive state") paths.push_back(*r.Path);
    }
    EXPECT_EQ(paths, c.want);
  }
}

// Entries that lack what the rules need are left out; the check goes on.
TEST(StatusCheck, DeviceStateEntriesWithoutTheirFieldsAreSkipped) {
  Responses in;
  in.ctrl = report(ctrlEntry(0, R"("VD LIST":[{"DG/VD":"0/1"},{"State":"Dgrd"}],)" +
                                    vdList({{"1", "Dgrd"},
                                            {"0/x", "Dgrd"},
                                            {"0/1/2", "Dgrd"},
                                            {"a/1", "Dgrd"},
                                            {"0/2", "  "},
                                            {"0/3", "Rec"}}) +
                                    R"(,"PD LIST":[{"EID:Slt":"252:1"},{"State":"Failed"}],)" +
                                    pdList({{"252", "Failed"},
                                            {"a:1", "Failed"},
                                            {"252:1:2", "Failed"},
                                            {"252:", "Failed"},
                                            {"", "Failed"},
                                            {"252:-1", "Failed"},
                                            {"252:4", "Rbld"}})) +
                   // Without a command status there is no controller to name.
                   R"(,{"Response Data":{)" + vdList({{"0/0", "OfLn"}}) + "}}");
  const StatusParams params = stateKeys(true, true);
  Evaluation run = evaluate(in, params);
  ASSERT_TRUE(run.result.ok()) << run.result.error().text();
  // One usable entry survives in each list: "0/3" and "252:4". The others lack a field, have a
  // blank state or have an address that does not read as two whole numbers. Both survivors are
  // degraded and most left-out entries would count as failed, so an overall state of CRITICAL
  // would show that one of them slipped through.
  EXPECT_EQ(rows(run.status, kStateNames),
            (Rows{R"(/c0/v3|Virtual drive state||"Rec"|<no value>|<no value>|-|WARN|suppress)",
                  R"(/c0/e252/s4|Drive state||"Rbld"|<no value>|<no value>|-|WARN|suppress)"}));
  EXPECT_EQ(run.status.State, IcingaStatus::Warn);
}

// Every real controller report published by others, with both keys on at both levels: one
// result per list entry, and all of them OK.
TEST(StatusCheck, RealControllerReportsGiveOnlyOkStates) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(VORNALT_FIXTURES) / "controllers";
  // The folder comes from the build through a macro. Without the recorded outputs the test is
  // reported as skipped and not as passed.
  if (!fs::is_directory(folder)) GTEST_SKIP() << "no real StorCLI outputs at " << folder;
  const StatusParams params = stateKeys(true, true);
  std::set<std::string> states;
  int reports = 0;
  for (const auto& file : fs::directory_iterator(folder)) {
    if (file.path().extension() != ".json") continue;
    SCOPED_TRACE(file.path().filename().string());
    ++reports;
    Responses in;
    in.ctrl = testfiles::readFile(file.path());
    Evaluation run = evaluate(in, params);
    ASSERT_TRUE(run.result.ok()) << run.result.error().text();
    std::size_t entries = 0;
    bool anyData = false;
    for (const auto& c : run.status.Source.Controller->controllers) {
      anyData = anyData || c.hasData;
      // Counts what should be judged: devices of entries that have data and a controller number.
      // Without a number there is no address, and such devices are left out of the results as
      // well. Comparing this count with the results seen catches an entry that is silently
      // dropped.
      if (c.hasData && c.number) entries += c.virtualDrives.size() + c.drives.size();
    }
    if (!anyData) {  // a failure answer ("No Controller found"): nothing judged
      EXPECT_FALSE(run.status.Results);
      EXPECT_EQ(run.status.Unjudged, "StorCLI reported no controller");
      continue;
    }
    ASSERT_TRUE(run.status.Results);
    std::size_t seen = 0;
    for (const Result& r : *run.status.Results) {
      if (r.Name != "Virtual drive state" && r.Name != "Drive state") continue;
      ++seen;
      states.insert(r.Current.text());
      EXPECT_EQ(r.Level, IcingaStatus::Ok) << *r.Path << " " << r.Current.text();
    }
    EXPECT_EQ(seen, entries);
  }
  // Guards against a folder that exists but holds no JSON file, in which case the loop would check
  // nothing.
  EXPECT_GT(reports, 0);
  // The exact set of words found in the recorded outputs. A new recording with another good state
  // has to be added here, which makes sure that someone looks at it.
  EXPECT_EQ(states, (std::set<std::string>{"GHS", "JBOD", "Onln", "Optl", "UGood"}));
}

// The "BBU_Info" or "Cachevault_Info" list of a controller entry with one row in that state.
std::string unitRow(const std::string& listKey, const std::string& state) {
  // The row stands in the controller report and carries the unit's state word. The list key
  // decides whether it is a battery or a CacheVault; the model is filler.
  return "\"" + listKey + R"(":[{"Model":"X","State":")" + state + "\"}]";
}

// A BBU or CacheVault report entry: infoKey names its info list, flagsKey its flag list;
// flags are property JSON objects, or absent for a report without the flag list.
std::string unitReportEntry(int ctl, const std::string& infoKey, const std::string& flagsKey,
                            const std::optional<std::string>& flags) {
  std::string data = "\"" + infoKey + R"(":[)" + prop("Temperature", R"("30 C")") + "]";
  // An absent value leaves the flag list out, while an empty string gives an empty list. Some
  // tests need the first form to show that a unit is still judged when its own report has no
  // flags.
  if (flags) data += ",\"" + flagsKey + "\":[" + *flags + "]";
  return R"({"Command Status":{"Controller":)" + std::to_string(ctl) + R"(},"Response Data":{)" +
         data + "}}";
}

// Thresholds holding only the four cache keys, with the same value in each set; an absent
// value leaves the set absent.
StatusParams cacheKeys(std::optional<bool> warn, std::optional<bool> crit) {
  StatusParams p;
  // Sets the four keys together through a reference, so it can work directly on the set that
  // emplace() has just created. As in stateKeys(), false creates a set with keys that are off, and
  // an absent value creates no set.
  const auto set = [](ParamSet& s, bool on) {
    s.BBUState = s.CVState = s.CachePreserved = s.WriteThrough = on;
  };
  if (warn) set(p.Warn.emplace(), *warn);
  if (crit) set(p.Crit.emplace(), *crit);
  return p;
}

const std::initializer_list<std::string_view> kCacheNames = {"BBU state", "Cachevault state",
                                                             "Preserved cache", "Write cache"};

// The battery and CacheVault kinds: the controller report's list that gives the state word,
// the unit report's lists.
struct UnitKind {
  const char* name;
  const char* address;  // of controller 0
  // The list in the controller report that gives the state word. It is kept apart from infoKey,
  // which names a list in the unit's own report; the two happen to have the same text for both
  // kinds, but they are read from different responses.
  const char* listKey;
  const char* infoKey;
  const char* flagsKey;
  std::optional<std::string> Responses::*set;
};

// The flag lists differ in more than the prefix of the unit: the battery's is
// "BBU_Firmware_Status" and the CacheVault's plain "Firmware_Status".
const UnitKind kUnitKinds[] = {
    {"BBU state", "/c0/bbu", "BBU_Info", "BBU_Info", "BBU_Firmware_Status", &Responses::bbus},
    {"Cachevault state", "/c0/cv", "Cachevault_Info", "Cachevault_Info", "Firmware_Status",
     &Responses::cvs},
};

// The state word of the controller report with the flags of the unit's report: the text
// shows the word and each raised condition, the class is the worst of them, and a learn cycle
// leaves every class but failed OK.
TEST(StatusCheck, UnitStateWordsAndFlags) {
  constexpr IcingaStatus O = IcingaStatus::Ok, W = IcingaStatus::Warn, C = IcingaStatus::Crit;
  const std::string replace = prop("Replacement required", R"("Yes")");
  const std::string learning = prop("Learn Cycle Active", R"("Yes")");
  const std::string low = prop("Remaining Capacity Low", R"("Yes")");
  // The text starts with StorCLI's word, then names the raised conditions, with the learn cycle
  // last even if its flag comes first. The worst part decides: "Optimal" with a required
  // replacement counts as failed, with low capacity as degraded. A learn cycle turns a degraded
  // result into OK, so "Degraded" with low capacity stays OK, but it does not excuse a failed one.
  // A flag counts if its value is yes in any letter case, blanks around it ignored, and its name
  // must match exactly.
  const struct {
    const char* word;
    std::string flags;
    const char* text;
    IcingaStatus warnOnly, critOnly, both;
  } cases[] = {
      {"Optimal", "", "Optimal", O, O, O},
      {" Optimal ", "", "Optimal", O, O, O},
      {"Degraded", "", "Degraded", W, O, W},
      {"Degraded (Charging)", "", "Degraded (Charging)", W, O, W},
      {"Degraded(Charging)", "", "Degraded(Charging)", W, O, W},
      {"Charging", "", "Charging", W, O, W},
      {"Failed", "", "Failed", W, C, C},
      {"Missing", "", "Missing", W, C, C},
      {"optimal", "", "optimal", W, C, C},  // letter case counts: not a known word
      {"Unknown", "", "Unknown", W, C, C},  // any other word counts as failed
      {"Optimal", replace, "Optimal, replacement required", W, C, C},
      {"Optimal", prop("Replacement required", R"(" yes ")"), "Optimal, replacement required", W, C,
       C},
      {"Optimal", prop("Replacement required", R"("No")"), "Optimal", O, O, O},
      {"Optimal", prop("replacement required", R"("Yes")"), "Optimal", O, O, O},  // not the name
      {"Optimal", low, "Optimal, remaining capacity low", W, O, W},
      {"Optimal", prop("Battery Pack Missing", R"("Yes")") + "," + low,
       "Optimal, battery pack missing, remaining capacity low", W, C, C},
      // Routine flags add nothing.
      {"Optimal",
       prop("Learn Cycle Requested", R"("Yes")") + "," +
           prop("Periodic Learn Required", R"("Yes")") + "," +
           prop("Transparent Learn", R"("Yes")"),
       "Optimal", O, O, O},
      // A learn cycle, by flag or by word: anything but failed is OK, and the text says so.
      {"Optimal", learning, "Optimal, learn cycle", O, O, O},
      {"Degraded", learning + "," + low, "Degraded, remaining capacity low, learn cycle", O, O, O},
      {"Learning", "", "Learning, learn cycle", O, O, O},
      {"Learning", learning, "Learning, learn cycle", O, O, O},
      {"Failed", learning, "Failed, learn cycle", W, C, C},
      {"Optimal", learning + "," + replace, "Optimal, replacement required, learn cycle", W, C, C},
  };
  for (const UnitKind& k : kUnitKinds) {
    for (const auto& c : cases) {
      Responses in;
      in.ctrl = report(ctrlEntry(0, unitRow(k.listKey, c.word)));
      in.*k.set = report(unitReportEntry(0, k.infoKey, k.flagsKey, c.flags));
      const struct {
        const char* keys;
        StatusParams params;
        IcingaStatus want;
      } levels[] = {
          {"warning key only (critical false)", cacheKeys(true, false), c.warnOnly},
          {"critical key only (no warning set)", cacheKeys(std::nullopt, true), c.critOnly},
          {"both keys", cacheKeys(true, true), c.both},
      };
      // The overall state is compared too. That works because nothing else in these responses can
      // raise it: there are no limits on the temperature of 30 and no wish about the unit's
      // presence.
      for (const auto& l : levels) {
        SCOPED_TRACE(std::string(k.name) + ": " + c.word + " " + c.flags + ", " + l.keys);
        Evaluation run = evaluate(in, l.params);
        ASSERT_TRUE(run.result.ok()) << run.result.error().text();
        EXPECT_EQ(rows(run.status, {k.name}), Rows{std::string(k.address) + "|" + k.name + "||\"" +
                                                   c.text + "\"|<no value>|<no value>|-|" +
                                                   std::string(statusWord(l.want)) + "|suppress"});
        EXPECT_EQ(run.status.State, l.want);
      }
    }
  }
}

// A unit is judged only when the controller report lists its state; its own report may lack
// the flags. Units go by controller, each once.
TEST(StatusCheck, UnitStatesFromWhatTheReportsCarry) {
  const std::string optimal = prop("Replacement required", R"("No")");
  for (const UnitKind& k : kUnitKinds) {
    SCOPED_TRACE(k.name);
    Responses in;
    // Controller 0 lists no unit, 1 a degraded one, 2 an optimal one; 3 is not in the
    // controller report; an entry without a command status has no address.
    in.ctrl = report(ctrlEntry(2, unitRow(k.listKey, "Optimal")) + "," + ctrlEntry(0, "") + "," +
                     ctrlEntry(1, unitRow(k.listKey, "Degraded")) + "," + R"({"Response Data":{)" +
                     unitRow(k.listKey, "Failed") + "}}");
    // Used twice in the report below, so that controller 1 has two entries for one unit. The
    // expected list has a single row for it, judged by its word since there are no flags.
    const std::string noFlags = unitReportEntry(1, k.infoKey, k.flagsKey, std::nullopt);
    in.*k.set = report(unitReportEntry(2, k.infoKey, k.flagsKey, optimal) + "," +
                       unitReportEntry(0, k.infoKey, k.flagsKey, optimal) + "," + noFlags + "," +
                       unitReportEntry(3, k.infoKey, k.flagsKey, optimal) + "," + noFlags +
                       R"(,{"Response Data":{}})");
    // Cuts off the three characters "/c0", so that the row builder can put another controller
    // number in front.
    const std::string suffix = std::string(k.address).substr(3);  // "/bbu" or "/cv"
    const auto row = [&](int ctl, const char* text, const char* level) {
      return "/c" + std::to_string(ctl) + suffix + "|" + k.name + "||\"" + text +
             "\"|<no value>|<no value>|-|" + level + "|suppress";
    };
    Evaluation run = evaluate(in, cacheKeys(true, true));
    ASSERT_TRUE(run.result.ok()) << run.result.error().text();
    // Controllers 1 and 2 appear in numeric order although 2 is listed first. Controller 0 has an
    // entry in the unit report but no state word, and controller 3 is unknown to the controller
    // report, so neither is judged. The "Failed" unit without a controller number leaves no row
    // either.
    EXPECT_EQ(rows(run.status, {k.name}),
              (Rows{row(1, "Degraded", "WARN"), row(2, "Optimal", "OK")}));

    // The explicit devices keep the units of the controllers they name.
    StatusParams narrow = cacheKeys(true, true);
    // This text names a single drive, yet the unit of its controller is kept: a battery or
    // CacheVault serves the whole controller and has no enclosure or slot to match.
    narrow.DevExplicit = std::vector<std::string>{"2:252:1"};
    run = evaluate(in, narrow);
    ASSERT_TRUE(run.result.ok()) << run.result.error().text();
    EXPECT_EQ(rows(run.status, {k.name}), (Rows{row(2, "Optimal", "OK")}));

    // A unit that the controller report lists is judged by its word alone when its own report
    // fails or lists no unit (a real MegaRAID 8708EM2 lists "Dgd (Needs Attention)").
    in.ctrl =
        report(ctrlEntry(1, unitRow(k.listKey, "Dgd (Needs Attention)")) + "," + ctrlEntry(0, ""));
    // The first report has no entry at all, the second one just an entry for controller 0. In
    // both, controller 1 has a state word but no unit report of its own. The word is not one of
    // the known ones, so the unit counts as failed.
    for (const auto& set :
         {kNoEntries, report(unitReportEntry(0, k.infoKey, k.flagsKey, optimal))}) {
      in.*k.set = set;
      run = evaluate(in, cacheKeys(true, true));
      ASSERT_TRUE(run.result.ok()) << run.result.error().text();
      EXPECT_EQ(rows(run.status, {k.name}), Rows{row(1, "Dgd (Needs Attention)", "CRITICAL")});
    }
    // Without a unit in either report there is nothing to judge.
    in.ctrl = report(ctrlEntry(0, ""));
    in.*k.set = kNoEntries;
    run = evaluate(in, cacheKeys(true, true));
    ASSERT_TRUE(run.result.ok()) << run.result.error().text();
    EXPECT_EQ(rows(run.status, {k.name}), Rows{});
  }
}

// The "VD LIST" of a controller entry from ("DG/VD", "Cache") pairs.
std::string vdCacheList(std::initializer_list<std::pair<const char*, const char*>> vds) {
  std::string list;
  for (const auto& [dgvd, cache] : vds) {
    if (!list.empty()) list += ",";
    // The state is fixed to a good one, so the cache text is the part that can raise a result.
    list += R"({"DG/VD":")" + std::string(dgvd) + R"(","State":"Optl","Cache":")" + cache + "\"}";
  }
  return R"("VD LIST":[)" + list + "]";
}

std::string preserved(const std::string& flag) {
  // The block holds the flag and no memory counters. The evaluation still judges memory for such a
  // controller and reports both counts as 0, which is why CacheStatesInTheirOrder expects memory
  // rows.
  return R"("Status":{"Any Offline VD Cache Preserved":")" + flag + "\"}";
}

TEST(StatusCheck, PreservedCacheAndWriteCache) {
  constexpr IcingaStatus O = IcingaStatus::Ok, W = IcingaStatus::Warn, C = IcingaStatus::Crit;
  // A preserved cache is judged like a failed device: "Yes" in any letter case is WARN with the
  // warning key alone and CRITICAL with the critical key. "NA" or an empty flag gives no result.
  // For the write cache, texts with WB, such as "NRAWBC" or "R-WB-D", are OK, and those with WT
  // are degraded, so they reach WARN at most. Texts with neither, including "rwbd" in small
  // letters, give no result.
  const struct {
    bool virtualDrive;
    const char* text;
    const char* shown;  // nullptr: no result
    IcingaStatus warnOnly, critOnly, both;
  } cases[] = {
      {false, "No", "No", O, O, O},        {false, " no ", "no", O, O, O},
      {false, "Yes", "Yes", W, C, C},      {false, "YES", "YES", W, C, C},
      {false, "NA", nullptr, O, O, O},     {false, "", nullptr, O, O, O},
      {true, "RWBD", "RWBD", O, O, O},     {true, "NRAWBC", "NRAWBC", O, O, O},
      {true, "R-WB-D", "R-WB-D", O, O, O}, {true, "NRWTD", "NRWTD", W, O, W},
      {true, " RWTC ", "RWTC", W, O, W},   {true, "-", nullptr, O, O, O},
      {true, "rwbd", nullptr, O, O, O},    {true, "", nullptr, O, O, O},
  };
  for (const auto& c : cases) {
    Responses in;
    in.ctrl =
        report(ctrlEntry(0, c.virtualDrive ? vdCacheList({{"0/0", c.text}}) : preserved(c.text)));
    const char* name = c.virtualDrive ? "Write cache" : "Preserved cache";
    const char* path = c.virtualDrive ? "/c0/v0" : "/c0";
    const struct {
      const char* keys;
      StatusParams params;
      IcingaStatus want;
    } levels[] = {
        {"warning key only (critical false)", cacheKeys(true, false), c.warnOnly},
        {"critical key only (no warning set)", cacheKeys(std::nullopt, true), c.critOnly},
        {"both keys", cacheKeys(true, true), c.both},
    };
    for (const auto& l : levels) {
      SCOPED_TRACE(std::string(name) + " '" + c.text + "', " + l.keys);
      Evaluation run = evaluate(in, l.params);
      ASSERT_TRUE(run.result.ok()) << run.result.error().text();
      // Without a shown text the list must be empty, and the state is then OK because the version
      // is what remains. With one, the text appears without the blanks around it but in its own
      // letter case.
      Rows want;
      if (c.shown) {
        want.push_back(std::string(path) + "|" + name + "||\"" + c.shown +
                       "\"|<no value>|<no value>|-|" + std::string(statusWord(l.want)) +
                       "|suppress");
      }
      EXPECT_EQ(rows(run.status, kCacheNames), want);
      EXPECT_EQ(run.status.State, l.want);
    }
  }
}

// Each kind only when its key is true, in a fixed order after the drive states and before the
// BBU results: batteries, CacheVaults, preserved caches by controller, then write caches by
// controller and virtual drive number.
TEST(StatusCheck, CacheStatesInTheirOrder) {
  Responses in;
  // Controller 1 is listed first. The memory rows keep that report order, whereas the state rows
  // that follow go by controller number. The virtual drives of controller 0 are listed as 1, 0 and
  // an unreadable "x"; the first two are sorted and the last one is dropped.
  in.ctrl = report(ctrlEntry(1, unitRow("Cachevault_Info", "Optimal") + "," + preserved("No") +
                                    "," + vdCacheList({{"0/0", "RWBD"}})) +
                   "," +
                   ctrlEntry(0, unitRow("BBU_Info", "Optimal") + "," + preserved("Yes") + "," +
                                    vdCacheList({{"1/1", "RWTD"}, {"0/0", "RWBD"}, {"x", "RWTD"}}) +
                                    "," + pdList({{"252:0", "Onln"}})));
  in.bbus = report(unitReportEntry(0, "BBU_Info", "BBU_Firmware_Status", ""));
  in.cvs = report(unitReportEntry(1, "Cachevault_Info", "Firmware_Status", ""));
  StatusParams all = cacheKeys(true, true);
  // Turning on the drive states as well shows where the cache group begins. The temperature and
  // presence rows of the units mark where it ends.
  all.Warn->PDState = true;
  Evaluation run = evaluate(in, all);
  ASSERT_TRUE(run.result.ok()) << run.result.error().text();
  Rows seen;
  for (const Result& r : *run.status.Results) seen.push_back(test::brief(r));
  EXPECT_EQ(seen,
            (Rows{"/c1 Uncorrectable memory errors 0 OK", "/c1 Correctable memory errors 0 OK",
                  "/c0 Uncorrectable memory errors 0 OK", "/c0 Correctable memory errors 0 OK",
                  "/c0/e252/s0 Drive state Onln OK", "/c0/bbu BBU state Optimal OK",
                  "/c1/cv Cachevault state Optimal OK", "/c0 Preserved cache Yes CRITICAL",
                  "/c1 Preserved cache No OK", "/c0/v0 Write cache RWBD OK",
                  "/c0/v1 Write cache RWTD WARN", "/c1/v0 Write cache RWBD OK",
                  "/c0/bbu BBU true OK", "/c0/bbu BBU temperature 30 OK",
                  "/c1/cv Cachevault true OK", "/c1/cv Cachevault temperature 30 OK",
                  "- StorCLI version v7.2705.0+0000.20230824 OK"}));

  // One key turns on its kind alone; false or absent keys add nothing.
  const struct {
    std::optional<bool> ParamSet::*key;
    const char* name;
  } keys[] = {
      {&ParamSet::BBUState, "BBU state"},
      {&ParamSet::CVState, "Cachevault state"},
      {&ParamSet::CachePreserved, "Preserved cache"},
      {&ParamSet::WriteThrough, "Write cache"},
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(k.name);
    // Both sets exist with their keys off, and a single critical key is then turned on. The names
    // are gathered in a set, so the comparison does not depend on how many rows a kind has.
    StatusParams one = cacheKeys(false, false);
    one.Crit.value().*k.key = true;
    run = evaluate(in, one);
    ASSERT_TRUE(run.result.ok()) << run.result.error().text();
    std::set<std::string> names;
    for (const Result& r : *run.status.Results) {
      for (std::string_view n : kCacheNames) {
        if (r.Name == n) names.insert(std::string(n));
      }
    }
    EXPECT_EQ(names, std::set<std::string>{k.name});
  }
  run = evaluate(in, defaults());
  ASSERT_TRUE(run.result.ok()) << run.result.error().text();
  EXPECT_EQ(rows(run.status, kCacheNames), Rows{});
}

// Explicit devices: a controller entry selects its preserved cache and its write caches; an
// enclosure or drive entry its controller's preserved cache and no write cache.
TEST(StatusCheck, CacheStatesFollowTheExplicitDevices) {
  Source src = test::minimalSource();
  storcli::Controller& c0 = src.Controller->controllers[0];
  c0.preservedCache = test::state("No");
  c0.virtualDrives = {test::virtualDrive(0, 0, std::nullopt, test::state("RWBD"))};
  // A copy of controller 0 that differs in its number alone, so both controllers offer the same
  // kinds of results and just the selection decides which appear. Below, controller 0 is added
  // again to stand for a report that was fetched twice.
  storcli::Controller c1 = c0;
  c1.number = 1;
  src.Controller->controllers.insert(src.Controller->controllers.end(), {c1, c0});
  // In {"1:64", "1"} the two entries overlap: the enclosure alone would give just the preserved
  // cache, and the controller entry adds the write cache without repeating the first row. In
  // {"1:64:2", "0:252"} neither entry names a whole controller, so no write cache appears, and the
  // rows go by controller number.
  const struct {
    std::vector<std::string> devices;
    std::vector<std::string> want;
  } cases[] = {
      {{},
       {"/c0 Preserved cache", "/c1 Preserved cache", "/c0/v0 Write cache", "/c1/v0 Write cache"}},
      {{"0"}, {"/c0 Preserved cache", "/c0/v0 Write cache"}},
      {{"1:64:2", "0:252"}, {"/c0 Preserved cache", "/c1 Preserved cache"}},
      {{"1:64", "1"}, {"/c1 Preserved cache", "/c1/v0 Write cache"}},
      {{"2"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.devices));
    StatusParams params = cacheKeys(true, true);
    params.DevExplicit = c.devices;
    const test::Judged run = test::judge(src, params);
    ASSERT_TRUE(run.result.ok()) << run.result.error().text();
    std::vector<std::string> seen;
    for (const Result& r : *run.status.Results) {
      if (r.Name == "Preserved cache" || r.Name == "Write cache") {
        seen.push_back(*r.Path + " " + std::string(r.Name));
      }
    }
    EXPECT_EQ(seen, c.want);
  }
}

// Every real controller report published by others: a preserved cache of "No" per
// controller, and one write cache per virtual drive; three of them write through.
TEST(StatusCheck, RealControllerReportsCacheStates) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(VORNALT_FIXTURES) / "controllers";
  if (!fs::is_directory(folder)) GTEST_SKIP() << "no real StorCLI outputs at " << folder;
  const StatusParams params = cacheKeys(true, true);
  std::set<std::string> seen;
  for (const auto& file : fs::directory_iterator(folder)) {
    if (file.path().extension() != ".json") continue;
    SCOPED_TRACE(file.path().filename().string());
    Responses in;
    in.ctrl = testfiles::readFile(file.path());
    Evaluation run = evaluate(in, params);
    ASSERT_TRUE(run.result.ok()) << run.result.error().text();
    // Without results there is nothing to count, and going on would read an absent list.
    if (!run.status.Results) continue;  // a failure answer: nothing judged (see above)
    std::size_t vds = 0, preservedFlags = 0, caches = 0;
    for (const auto& c : run.status.Source.Controller->controllers) {
      if (c.hasData && c.number) vds += c.virtualDrives.size();
    }
    for (const Result& r : *run.status.Results) {
      if (r.Name == "Preserved cache") {
        ++preservedFlags;
        EXPECT_EQ(r.Current, MetricValue("No"));
        EXPECT_EQ(r.Level, IcingaStatus::Ok);
      } else if (r.Name == "Write cache") {
        ++caches;
        // File name, path, cache text and level form one line, so the set compared after the loop
        // shows which recording a difference comes from.
        seen.insert(file.path().stem().string() + " " + *r.Path + " " + r.Current.text() + " " +
                    std::string(statusWord(r.Level)));
      }
    }
    std::size_t cacheless = 0;
    for (const auto& c : run.status.Source.Controller->controllers) {
      // Virtual drives of a controller marked as cacheless have no write cache to judge. They are
      // counted here and subtracted, so the remaining number has to match the results exactly.
      if (c.hasData && c.number && c.cacheless) cacheless += c.virtualDrives.size();
    }
    EXPECT_EQ(caches, vds - cacheless);
    // Every "Status" block (the one that holds the memory counters) carries the flag.
    std::size_t statusBlocks = 0;
    for (const auto& c : run.status.Source.Controller->controllers) {
      // The memory counters being there is taken as the sign that the entry had a "Status" block,
      // since they are read from that block.
      if (c.hasData && c.number && c.memory) ++statusBlocks;
    }
    EXPECT_EQ(preservedFlags, statusBlocks);
  }
  // An exact list: a new recording with virtual drives, or a change in how cache texts are read,
  // shows up here. The write-through drives are WARN and not CRITICAL although both keys are on,
  // because that class goes no further.
  EXPECT_EQ(seen, (std::set<std::string>{
                      "9270cv-8i /c0/v0 RWBD OK",
                      "hpe-mr216i-a /c0/v239 NRWTD WARN",
                      "perc-h740p /c0/v0 RWBD OK",
                      "perc-h755 /c0/v239 RWBD OK",
                      "praid-ep420i /c0/v0 RWBD OK",
                      "rs3dc080_c0_show-not-all_failure-with-data /c0/v1 RWTD WARN",
                      "serveraid-m5015 /c0/v0 RWBD OK",
                  }));
}

// The real report of a CacheVault card with its real CacheVault report.
TEST(StatusCheck, RealCacheVault) {
  namespace fs = std::filesystem;
  const fs::path root = VORNALT_FIXTURES;
  if (!fs::is_directory(root / "cvs")) GTEST_SKIP() << "no real StorCLI outputs at " << root;
  Responses in;
  // Both files come from the same card. The state word is read from the controller report and the
  // flags from the CacheVault report, and they are joined by controller number.
  in.ctrl = testfiles::readFile(root / "controllers" / "9270cv-8i.json");
  in.cvs = testfiles::readFile(root / "cvs" / "9270cv-8i.json");
  Evaluation run = evaluate(in, cacheKeys(true, true));
  ASSERT_TRUE(run.result.ok()) << run.result.error().text();
  // The battery name is in the filter although no row is expected for it: a card with a CacheVault
  // must not gain a battery state.
  EXPECT_EQ(rows(run.status, {"BBU state", "Cachevault state", "Preserved cache"}),
            (Rows{R"(/c0/cv|Cachevault state||"Optimal"|<no value>|<no value>|-|OK|suppress)",
                  R"(/c0|Preserved cache||"No"|<no value>|<no value>|-|OK|suppress)"}));
}

}  // namespace
}  // namespace vornalt
