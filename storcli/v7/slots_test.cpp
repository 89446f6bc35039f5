/*
 * Checks how a drive report is decoded, at two depths. Tests that go through records() stop at the
 * raw records and can see which keys were kept and which drives have an entry without a state;
 * those that call decodeReport<Slots> carry on through toModel and see temperatures, absent values
 * and delivery counts. Reports are built as text from report(), detail() and kRow, so a test
 * spells out little beyond the part it is about. Type errors are compared in full, because their
 * key path is what locates the bad value.
 */
#include "storcli/v7/slots.h"

#include <gtest/gtest.h>

#include "json/decode.h"
#include "storcli/fetch.h"
#include "storcli/report_decode.h"
#include "testing/reports.h"

namespace vornalt::storcli::v7 {

namespace {

// A drive report with one controller entry whose "Response Data" is body.
std::string report(const std::string& body) {
  // Both arguments are the inside of a JSON object without its braces, so body can be several
  // members joined by commas.
  return test::report(test::entry(R"("Controller":0)", body));
}

// The row has a "State" column of its own, but it sits under a row-list key, which the decoder
// skips whole, so it is never taken for the detailed state part.
const char* kRow = R"([{"EID:Slt":"252:1","DID":4,"State":"Onln","DG":0,"Model":"X"}])";

// A drive's detailed block holding its state part and anything in more.
std::string detail(const std::string& drive, const std::string& state,
                   const std::string& more = "") {
  // The first use of drive is the key the address is parsed from; the second only names the part.
  // state is a member list without braces, and more lands right after the closing brace, so it
  // must bring its own leading comma.
  return "\"Drive " + drive + " - Detailed Information\":{\"Drive " + drive + " State\":{" + state +
         "}" + more + "}";
}

// The controller is fixed at 0: at(252, 1) is /c0/e252/s1.
DeviceAddress at(std::uint64_t e, std::uint64_t s) {
  return {0, e, s};
}

// The records of a drive report, or the decode's error.
Expected<Slots> records(std::string_view json) {
  Slots set;
  // Stops before toModel, which drops drives without a state part; here they stay visible as
  // entries holding nothing.
  if (auto r = json::decode(json, set); !r) return r.error();
  return set;
}

}  // namespace

TEST(Slots, KeepsTheStatePartOfEachDriveInAddressOrder) {
  std::string body;
  // Out of order on purpose. The decoder inserts with the map's end as a hint, which is wrong for
  // s1 and s2 after s3; the hint may only cost time, not change the order.
  for (const char* slot : {"s3", "s1", "s2"}) {
    const std::string drive = std::string("/c0/e252/") + slot;
    if (!body.empty()) body += ",";
    body += "\"Drive " + drive + "\":" + kRow + ",";
    // The raw string needs the x delimiter because the temperature text contains a parenthesis
    // followed by a quote, which would end a plain one.
    body += detail(drive, R"x("Shield Counter":1,"Media Error Count":2,"Other Error Count":3,
            "Drive Temperature":" 28C (82.40 F)","Predictive Failure Count":4,
            "S.M.A.R.T alert flagged by drive":"No")x");
  }
  // StorCLI adds a block for every hot spare; it is not drive data. A drive listed with its
  // rows only has nothing to keep.
  body += R"(,"Drive /c0/e252/s2 Hot Spare Information":{"Type":"Global","Revertible":"Yes"})";
  // s7 must be missing from the paths expected below, since only a detailed block creates an
  // entry.
  body += std::string(R"(,"Drive /c0/e252/s7":)") + kRow;
  auto r = records(report(body));
  ASSERT_TRUE(r.ok()) << r.error().text();
  ASSERT_EQ(r->Controllers.size(), 1u);
  const Report<SltData>& s = r->Controllers[0];
  ASSERT_TRUE(s.CmdStat && s.Data);
  std::vector<std::string> seen;
  for (const auto& [address, state] : s.Data->drives) {
    seen.push_back(address.path());
    ASSERT_TRUE(state);
    EXPECT_EQ(state->ShieldCounter.value, 1u);
    EXPECT_EQ(state->MediaErrorCount.value, 2u);
    EXPECT_EQ(state->OtherErrorCount.value, 3u);
    EXPECT_EQ(state->PredictiveFailureCount.value, 4u);
    // The records keep the text as written, leading blank included; it is parsed later, in
    // toModel.
    EXPECT_EQ(state->DriveTemperature, " 28C (82.40 F)");
    EXPECT_EQ(state->SMARTAlertFlaggedByDrive, "No");
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"/c0/e252/s1", "/c0/e252/s2", "/c0/e252/s3"}));
}

// The part name is what follows the second blank, trimmed. "Drive  State" has its blanks at
// positions 5 and 6, which leaves "State"; "Drive State" has one blank and so no part name. The
// comparison is case-sensitive.
TEST(Slots, PartsAreChosenByTheWordsAfterTheDrive) {
  const struct {
    const char* name;
    bool state;  // read as the state part
  } cases[] = {
      {"Drive /c0/e252/s1 State", true},
      {"Drive /c9/e9/s9 State", true},  // the drive's path is not compared
      {"Drive  State", true},           // two blanks: an empty middle part
      {"Drive /c0/e252/s1  State ", true},
      {"Drive /c0/e252/s1 state", false},
      {"Drive /c0/e252/s1 Device attributes", false},
      {"Drive /c0/e252/s1 Policies/Settings", false},
      {"Drive State", false},
      {"State", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto decode = [&](const std::string& value) {
      // The address comes from the outer key, so the drive is found at 252, 1 whatever the part
      // inside is called.
      return records(report(std::string(R"("Drive /c0/e252/s1 - Detailed Information":{")") +
                            c.name + "\":" + value + "}"));
    };
    auto r = decode(R"({"Media Error Count":3})");
    ASSERT_TRUE(r.ok()) << r.error().text();
    const auto& state = r->Controllers[0].Data->drives.at(at(252, 1));
    // The entry exists in either case; only the optional inside it tells whether the part was read
    // as the state.
    EXPECT_EQ(state.has_value(), c.state);
    if (state) {
      EXPECT_EQ(state->MediaErrorCount.value, 3u);
    }
    // The other parts are not read: any value passes there.
    EXPECT_EQ(decode(R"({"WWN":1,"Sequence Number":"2"})").ok(), true);
  }
}

// Keys that no rule reads hold anything: values of another kind than usual, keys that name no
// drive, rows of another shape. StorCLI writes such variants on HBAs, old builds and Dell's
// tools, and they must not fail the report.
TEST(Slots, KeysNoRuleReadsFailNothing) {
  auto r = records(report(
      R"("Drive /c0/e1/s0":[{"DG":"-","DID":-1},3],"Drive /c0/e1/s1":{"DG":2},
         "Drive /c0/eX/s1":[],"Drive /c0/e64 Hot Spare Information":{},"Something":1,
         "Drive /c0/e1/s0 - Detailed Information":{
           "Drive /c0/e1/s0 Policies/Settings":{"Enclosure position":1,"Sequence Number":"2",
             "Port Information":[{"Port":"0","Status":"Active"},7]},"Inquiry Data":5},
         "Drive /c0/e1/s1 - Detailed Information":{"Inquiry Data":null,
           "Drive /c0/e1/s1 Policies/Settings":{"Enclosure position":"0"}})"));
  ASSERT_TRUE(r.ok()) << r.error().text();
  // Detailed blocks without a state part have an entry and nothing to read.
  const auto& data = r->Controllers[0].Data->drives;
  // Only the two "Detailed Information" keys make entries. "/c0/eX/s1" does not parse as a drive,
  // and the row lists and the hot spare block are of another kind.
  ASSERT_EQ(data.size(), 2u);
  EXPECT_FALSE(data.at(at(1, 0)));
  EXPECT_FALSE(data.at(at(1, 1)));

  // The same tolerance one and two levels up: unread keys beside "Response Data" and beside
  // "Controllers".
  auto extra = records(R"({"Controllers":[{"Command Status":{},"Drives List":[],
                           "Response Data":{}}],"Other":[1]})");
  ASSERT_TRUE(extra.ok()) << extra.error().text();
}

// A drive attached without an enclosure is named "Drive /c1/s4".
TEST(Slots, DriveWithoutAnEnclosure) {
  auto set = decodeReport<Slots>(
      R"({"Controllers":[{"Command Status":{"Controller":1},"Response Data":{"Drive /c1/s4":[],)" +
      detail("/c1/s4", R"x("Drive Temperature":"30C (86.00 F)")x") + "}}]}");
  ASSERT_TRUE(set.ok()) << set.error().text();
  // The empty row list under "Drive /c1/s4" adds no drive; the one counted comes from the detailed
  // block.
  ASSERT_EQ(set->drives.size(), 1u);
  EXPECT_EQ(set->drives[0].address->path(), "/c1/s4");
}

// An IT-mode HBA writes "N/A" for the counters and the S.M.A.R.T flag of its drives, and may
// write no temperature: none of them is reported. Any other text is no counter.
TEST(Slots, ValuesStorcliDoesNotHave) {
  // "na" is accepted like "N/A". Absent is not the same as zero: a counter whose key is missing
  // keeps its default of 0, while one of these texts resets it to no value.
  auto set = decodeReport<Slots>(report(detail(
      "/c0/e23/s0", R"("Shield Counter":"N/A","Media Error Count":"N/A","Other Error Count":"na",
      "Predictive Failure Count":"N/A","S.M.A.R.T alert flagged by drive":"N/A")")));
  ASSERT_TRUE(set.ok()) << set.error().text();
  const DriveHealth& h = *set->drives.at(0).health;
  // These are optionals, so a counter reported as 0 would count as present and fail the check.
  EXPECT_FALSE(h.shieldCounter || h.mediaErrors || h.otherErrors || h.predictiveFailures);
  EXPECT_FALSE(h.smartAlert);
  // The key is missing here, so no text is parsed at all; an empty text would give a temperature
  // holding an error instead.
  EXPECT_FALSE(h.temperature);

  auto bad = decodeReport<Slots>(report(detail("/c0/e23/s0", R"("Shield Counter":"none")")));
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(
      bad.error().text(),
      R"(json: cannot unmarshal string into field "Controllers.Response Data.Drive /c0/e23/s0 - Detailed Information.Drive /c0/e23/s0 State.Shield Counter" of type uint64)");
}

// StorCLI fails a drive report for a drive it cannot read, and lists the others: the entry is
// answered, and its "Detailed Status" names the failed drive.
TEST(Slots, PartialAnswer) {
  auto set = decodeReport<Slots>(
      R"({"Controllers":[{"Command Status":{"Controller":0,"Status":"Failure",
          "Description":"Show Drive Information Failed.","Detailed Status":[
            {"Drive":"/c0/e64/s0","Status":"Success","ErrCd":0,"ErrMsg":"-"},
            {"Drive":"/c0/e64/s3","Status":"Failure","ErrCd":46,"ErrMsg":"-"}]},
          "Response Data":{)" +
      detail("/c0/e64/s0", R"("Drive Temperature":"30C")") + "}}]}");
  ASSERT_TRUE(set.ok()) << set.error().text();
  EXPECT_EQ(set->drives.size(), 1u);
  EXPECT_EQ(set->delivery.answered, 1u);
  // The device that succeeded is not listed, and the "-" written for its message arrives as an
  // empty text.
  EXPECT_EQ(set->delivery.failedDevices,
            (std::vector<DeviceFailure>{{"/c0/e64/s3", "Failure", 46, ""}}));
}

TEST(Slots, ResponseDataPresence) {
  struct Case {
    const char* entry;
    bool hasData;
  };
  // A missing key and a null both leave Data empty, and toModel skips such an entry's drives. An
  // empty object is data that happens to list none.
  const Case cases[] = {
      {R"({"Command Status":{"Controller":0}})", false},
      {R"({"Response Data":{}})", true},
      {R"({"Response Data":null})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    auto r = records(std::string(R"({"Controllers":[)") + c.entry + "]}");
    ASSERT_TRUE(r.ok()) << r.error().text();
    EXPECT_EQ(r->Controllers[0].Data.has_value(), c.hasData);
    if (c.hasData) {
      EXPECT_TRUE(r->Controllers[0].Data->drives.empty());
    }
  }
  auto none = records(R"({"Controllers":[]})");
  ASSERT_TRUE(none.ok());
  EXPECT_TRUE(none->Controllers.empty());
}

TEST(Slots, BadInputIsAClearError) {
  // A valid report, so that the cases which cut it in half or put text before it fail for that
  // reason alone.
  const std::string good = report(std::string(R"("Drive /c0/e1/s1":)") + kRow);
  struct Case {
    const char* what;
    std::string json;
    std::string err;  // exact, or a prefix when it ends in ": "
  };
  const Case cases[] = {
      {"malformed JSON", R"({"Controllers":[{]})", "json: "},
      {"truncated output", good.substr(0, good.size() / 2), "json: "},
      {"text before the JSON", "Controller 0 ready\n" + good, "json: "},
      {"empty output", "", "json: "},
      {"a string where a number belongs", report(detail("/c0/e1/s1", R"("Media Error Count":"0")")),
       R"(json: cannot unmarshal string into field "Controllers.Response Data.Drive /c0/e1/s1 - Detailed Information.Drive /c0/e1/s1 State.Media Error Count" of type uint64)"},
      {"a detailed block as an array", report(R"("Drive /c0/e1/s1 - Detailed Information":[])"),
       R"(json: cannot unmarshal array into field "Controllers.Response Data.Drive /c0/e1/s1 - Detailed Information" of type object)"},
      {"a state part as text",
       report(R"("Drive /c0/e1/s1 - Detailed Information":{"Drive /c0/e1/s1 State":"ok"})"),
       R"(json: cannot unmarshal string into field "Controllers.Response Data.Drive /c0/e1/s1 - Detailed Information.Drive /c0/e1/s1 State" of type object)"},
      {"response data as an array", R"({"Controllers":[{"Response Data":[]}]})",
       R"(json: cannot unmarshal array into field "Controllers.Response Data" of type object)"},
      {"a controller given as text", R"({"Controllers":[{"Command Status":{"Controller":"0"}}]})",
       R"(json: cannot unmarshal string into field "Controllers.Command Status.Controller" of type uint64)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = records(c.json);
    ASSERT_FALSE(r.ok());
    // Parser errors are checked by prefix only. The full messages end in a type name, so the
    // trailing colon and blank cannot match one of them by accident.
    if (c.err.ends_with(": ")) {
      EXPECT_TRUE(r.error().text().starts_with(c.err)) << r.error().text();
    } else {
      EXPECT_EQ(r.error().text(), c.err);
    }
  }
}

TEST(Slots, SameAddressTwiceKeepsTheLater) {
  // The two keys differ as JSON text, but addresses are parsed without regard to case, so both
  // name one drive and the second block replaces the first.
  auto r = records(report(detail("/c0/e1/s1", R"("Media Error Count":1)") + "," +
                          detail("/C0/E1/S1", R"("Media Error Count":2)")));
  ASSERT_TRUE(r.ok()) << r.error().text();
  const auto& data = r->Controllers[0].Data->drives;
  ASSERT_EQ(data.size(), 1u);
  EXPECT_EQ(data.begin()->second->MediaErrorCount.value, 2u);
}

TEST(Slots, WrongKindOfACounterFailsTheReport) {
  // The first drive is fine, yet nothing of it is returned: one bad counter fails the whole
  // decode, and the path in the error names the second drive.
  auto r = decodeReport<Slots>(report(detail("/c0/e1/s1", R"("Media Error Count":1)") + "," +
                                      detail("/c0/e1/s2", R"("Media Error Count":"x")")));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(
      r.error().text(),
      R"(json: cannot unmarshal string into field "Controllers.Response Data.Drive /c0/e1/s2 - Detailed Information.Drive /c0/e1/s2 State.Media Error Count" of type uint64)");
}

TEST(Slots, WhatTheCheckReads) {
  const std::string second =
      R"({"Command Status":{"Controller":1},"Response Data":{)" +
      detail("/c1/e8/s0", R"("Drive Temperature":"+45C","S.M.A.R.T alert flagged by drive":"Yes",
                             "Media Error Count":7)") +
      "}}";
  // s2 is written before s1, s3 has rows only, and the middle entry has no "Command Status" and no
  // drives.
  auto set = decodeReport<Slots>(
      R"({"Controllers":[{"Command Status":{"Controller":0},"Response Data":{)" +
      detail("/c0/e252/s2", R"x("Drive Temperature":"32C (89.60 F)")x") + "," +
      detail("/c0/e252/s1", R"("Drive Temperature":"N/A")") + R"(,"Drive /c0/e252/s3":[]}},)" +
      R"({"Response Data":{}},)" + second + "]}");
  ASSERT_TRUE(set.ok()) << set.error().text();
  // The entry without drives counts as answered too, so three entries answered and three drives is
  // a coincidence of 2 + 0 + 1.
  EXPECT_EQ(set->delivery.answered, 3u);
  ASSERT_EQ(set->drives.size(), 3u);

  std::vector<std::string> paths;
  for (const Drive& d : set->drives) {
    ASSERT_TRUE(d.address && d.health);
    // The "State" part fills the health record; toModel leaves the drive's own state empty.
    EXPECT_FALSE(d.state);
    paths.push_back(d.address->path());
  }
  // Sorted by address within an entry, with the entries themselves in report order.
  EXPECT_EQ(paths, (std::vector<std::string>{"/c0/e252/s1", "/c0/e252/s2", "/c1/e8/s0"}));
  // "N/A" reports no temperature.
  EXPECT_FALSE(set->drives[0].health->temperature);
  // The first dereference opens the optional, the second the parsed result, which may hold an
  // error.
  EXPECT_EQ(**set->drives[1].health->temperature, 32);
  const DriveHealth& flagged = *set->drives[2].health;
  EXPECT_EQ(**flagged.temperature, 45);
  EXPECT_EQ(flagged.smartAlert, "Yes");
  EXPECT_EQ(flagged.mediaErrors, 7u);
}

TEST(Slots, DriveTemperatureTexts) {
  const struct {
    const char* text;
    std::optional<std::int64_t> celsius;  // none: an error
  } cases[] = {
      {"32C (89.60 F)", 32},
      {" 28C (82.40 F)", 28},
      {"45", 45},
      {"+45C", 45},
      {"-3C", -3},
      {"31C\u00a0(87.80 F)", 31},
      {"C", std::nullopt},
      {"45CC", std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto set = decodeReport<Slots>(
        report(detail("/c0/e1/s1", std::string(R"("Drive Temperature":")") + c.text + "\"")));
    // A temperature that cannot be parsed does not fail the report; the error stays with that
    // drive's reading.
    ASSERT_TRUE(set.ok()) << set.error().text();
    // Present even for the empty text: only a missing key or an "N/A" gives no temperature.
    ASSERT_TRUE(set->drives.at(0).health->temperature);
    const Celsius& t = *set->drives.at(0).health->temperature;
    ASSERT_EQ(t.ok(), c.celsius.has_value());
    if (c.celsius) {
      EXPECT_EQ(*t, *c.celsius);
    }
  }
}

}  // namespace vornalt::storcli::v7
