/*
 * Checks how StorCLI drive reports become typed slot data, from the smallest piece to the whole. A
 * drive key is first parsed into a SlotID, then one key and its value go through
 * slotDataFromBytes, and finally full reports go through json::decodeAs or json::decode into
 * Slots. The key decides the kind of the value: a row list is basic data, a "Detailed Information"
 * block is detailed data. The inputs are literals or strings built in the test, so no StorCLI and
 * no scenario is needed, and the tests share only constants and the report() helper.
 */
#include "storcli/slots.h"

#include <gtest/gtest.h>

#include "json/decode.h"

namespace vornalt::storcli {

namespace {

// The kind is the last part of a SlotID, so one drive address gives two different ids, one with B
// and one with D.
constexpr slotDataType B = SltDataTypeBasic;
constexpr slotDataType D = SltDataTypeDetailed;

// A slot report with one controller entry whose "Response Data" is body.
std::string report(const std::string& body) {
  // body is the inside of the object without its braces. A caller with several members joins them
  // with commas itself, and an empty body would give an empty "Response Data" object.
  return R"({"Controllers":[{"Command Status":{"Controller":0},"Response Data":{)" + body + "}}]}";
}

// A list of one row that leaves out columns such as "Size" and "Intf", so each test that expects
// it to decode also relies on absent members being accepted.
const char* kRow = R"([{"EID:Slt":"252:1","DID":4,"State":"Onln","DG":0,"Model":"X"}])";

}  // namespace

// Letter case and outer blanks do not matter, and a key in JSON quotes is unquoted first, which is
// why an unclosed quote gives a "json: " error. The short form "0/252/1" parses, while
// "/c0/e252/s1" without "Drive" does not. Number errors quote the lower-cased text: "eX" is
// reported as "x".
TEST(SlotID, ParsesDriveKeys) {
  struct Case {
    const char* key;
    SlotID want;
    const char* err;  // null: parses
    // What isDriveSideBlock must say of the same key. It is true where controller and enclosure
    // are good numbers and the slot number is followed by other words, as in "s5 Hot Spare
    // Information"; with "eX" before it the answer is false.
    bool sideBlock;
  };
  const Case cases[] = {
      {"Drive /c0/e252/s1", {0, 252, 1, B}, nullptr, false},
      {"Drive /c0/e252/s1 - Detailed Information", {0, 252, 1, D}, nullptr, false},
      {"DRIVE /C0/E252/S1", {0, 252, 1, B}, nullptr, false},
      {"drive /c0/e252/s1 - DETAILED INFORMATION", {0, 252, 1, D}, nullptr, false},
      {"0/252/1", {0, 252, 1, B}, nullptr, false},
      {"  Drive /c2 / e8 / s17  ", {2, 8, 17, B}, nullptr, false},
      {R"( "Drive /c0/e252/s1" )", {0, 252, 1, B}, nullptr, false},
      {"Drive /c0/s3", {}, "the ID string is invalid", false},
      {"/c0/e252/s1", {}, "the ID string is invalid", false},
      {"", {}, "the ID string is invalid", false},
      {"Drive /c0/eX/s1", {}, R"(invalid number "x")", false},
      {"Drive /c0/e252/s1 - Detailed", {}, R"(invalid number "1 - detailed")", true},
      {"Drive /c0/e64/s5 Hot Spare Information",
       {},
       R"(invalid number "5 hot spare information")",
       true},
      {"Drive /c0/e64/s5\u00a0Hot Spare Information",
       {},
       "invalid number \"5\u00a0hot spare information\"",
       true},
      {"Drive /c0/e64 Hot Spare Information", {}, "the ID string is invalid", false},
      {"Drive /c0/eX/s5 Hot Spare Information", {}, R"(invalid number "x")", false},
      {"Drives List", {}, "the ID string is invalid", false},
      {R"("Drive /c0)", {}, "json: ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    auto r = parseSlotID(c.key);
    if (c.err) {
      ASSERT_FALSE(r.ok());
      EXPECT_TRUE(r.error().text().starts_with(c.err)) << r.error().text();
      // The wording behind "json: " is left open here. Other errors must match in full, since a
      // prefix match alone would let extra text through.
      if (std::string_view(c.err) != "json: ") {
        EXPECT_EQ(r.error().text(), c.err);
      }
    } else {
      ASSERT_TRUE(r.ok()) << r.error().text();
      EXPECT_EQ(*r, c.want);
    }
    // Asked for keys that parse and keys that fail alike, because a side block is itself a key
    // that parseSlotID rejects.
    EXPECT_EQ(isDriveSideBlock(c.key), c.sideBlock);
  }
}

// Controller, enclosure and slot weigh in that order, and the kind only breaks a tie. So drive 1's
// detailed block comes before drive 2's rows, and a drive's rows come directly before its own
// detailed block.
TEST(SlotID, OrdersByAddressThenKind) {
  EXPECT_LT((SlotID{0, 252, 1, D}), (SlotID{0, 252, 2, B}));
  EXPECT_LT((SlotID{0, 252, 1, B}), (SlotID{0, 252, 1, D}));
  EXPECT_LT((SlotID{0, 253, 0, B}), (SlotID{1, 0, 0, B}));
  EXPECT_LT((SlotID{0, 252, 9, D}), (SlotID{0, 253, 0, B}));
}

// The part is what follows the second blank, trimmed and compared with letter case. "Drive  State"
// has two blanks and so names a part, but "Drive State" has only one and names none.
TEST(SltDataDetailed, PartsAreChosenByTheWordsAfterTheDrive) {
  enum Part { kNone, kState, kAttrs, kPolicies };
  struct Case {
    const char* name;
    Part want;
  };
  const Case cases[] = {
      {"Drive /c0/e252/s1 State", kState},
      {"Drive /c0/e252/s1 Device attributes", kAttrs},
      {"Drive /c0/e252/s1 Policies/Settings", kPolicies},
      {"Drive /c9/e9/s9 State", kState},  // the drive's path is not compared
      {"Drive  State", kState},           // two blanks: an empty middle part
      {"Drive /c0/e252/s1  State ", kState},
      {"Drive /c0/e252/s1 state", kNone},
      {"Drive /c0/e252/s1 Device Attributes", kNone},
      {"Drive /c0/e252/s1 Something", kNone},
      {"Drive State", kNone},
      {"State", kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty object is enough to make a part present, so the presence flags alone show which
    // part the name selected.
    std::string value = std::string("{\"") + c.name + "\":{}}";
    auto r = slotDataFromBytes(value, "Drive /c0/e252/s1 - Detailed Information");
    // Names marked kNone must succeed too: an unknown part is passed over and is no error.
    ASSERT_TRUE(r.ok()) << r.error().text();
    const SltDataDetailed* d = asDetailed(**r);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->State.has_value(), c.want == kState);
    EXPECT_EQ(d->DeviceAttrs.has_value(), c.want == kAttrs);
    EXPECT_EQ(d->Policies.has_value(), c.want == kPolicies);
    EXPECT_FALSE(d->Inquiry);
  }
}

TEST(SlotDataFromBytes, KindFollowsTheKey) {
  auto basic = slotDataFromBytes(kRow, "Drive /c0/e252/s1");
  ASSERT_TRUE(basic.ok()) << basic.error().text();
  EXPECT_EQ((*basic)->GetSlotDataType(), SltDataTypeBasic);
  EXPECT_EQ((*basic)->GetSlotID(), (SlotID{0, 252, 1, B}));
  EXPECT_EQ((*basic)->GetID(), "/c0/e252/s1");
  // asDetailed answers null for basic data, so callers can use it to tell the kinds apart.
  EXPECT_EQ(asDetailed(**basic), nullptr);
  // A cast to a reference throws on the wrong kind, so a wrong type fails the test instead of
  // reading through a null pointer.
  const auto& rows = dynamic_cast<const SltDataBasic&>(**basic).Disks;
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].DID, 4u);
  EXPECT_EQ(rows[0].DG, (NumOrString{0, std::nullopt}));

  auto detailed = slotDataFromBytes(
      R"({"Drive /c0/e252/s1 State":{"Media Error Count":3},"Inquiry Data":"00 01"})",
      "Drive /c0/e252/s1 - Detailed Information");
  ASSERT_TRUE(detailed.ok()) << detailed.error().text();
  EXPECT_EQ((*detailed)->GetSlotDataType(), SltDataTypeDetailed);
  // GetID leaves out the kind: both values of this drive give the same text, and only GetSlotID
  // tells them apart.
  EXPECT_EQ((*detailed)->GetID(), "/c0/e252/s1");
  const SltDataDetailed* d = asDetailed(**detailed);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->State->MediaErrorCount, 3u);
  EXPECT_EQ(d->Inquiry, "00 01");
  EXPECT_FALSE(d->DeviceAttrs);
  EXPECT_FALSE(d->Policies);

  // An empty list and null both count as a drive without rows, not as bad input.
  auto empty = slotDataFromBytes("[]", "Drive /c0/e252/s1");
  ASSERT_TRUE(empty.ok());
  auto nullRows = slotDataFromBytes("null", "Drive /c0/e252/s1");
  ASSERT_TRUE(nullRows.ok());
  EXPECT_TRUE(dynamic_cast<const SltDataBasic&>(**nullRows).Disks.empty());

  // The value is good JSON here, so the error can come only from the key, and its text arrives
  // without a "json: " prefix.
  auto badKey = slotDataFromBytes(kRow, "Drive /c0/s1");
  ASSERT_FALSE(badKey.ok());
  EXPECT_EQ(badKey.error().text(), "the ID string is invalid");
  auto badJson = slotDataFromBytes("[{", "Drive /c0/e1/s1");
  ASSERT_FALSE(badJson.ok());
  EXPECT_TRUE(badJson.error().text().starts_with("json: "));
}

TEST(Slots, DecodesBothKindsPerDriveInAddressOrder) {
  std::string body;
  // The slots are given out of order on purpose. The sorted result below then has to come from the
  // ordering of SlotID and not from the order of the input.
  for (const char* slot : {"s3", "s1", "s2"}) {
    std::string key = std::string("Drive /c0/e252/") + slot;
    if (!body.empty()) body += ",";
    body += "\"" + key + "\":" + kRow + ",";
    // The raw string needs its own delimiter x because the temperature text contains a closing
    // bracket followed by a quote, which would end a plain raw string early.
    body += "\"" + key + R"( - Detailed Information":{")" + key +
            R"x( State":{"Shield Counter":1,"Media Error Count":2,"Other Error Count":3,
            "Drive Temperature":" 28C (82.40 F)","Predictive Failure Count":4,
            "S.M.A.R.T alert flagged by drive":"No"}})x";
  }
  // StorCLI adds a block for every hot spare; it is not drive data.
  body += R"(,"Drive /c0/e252/s2 Hot Spare Information":{"Type":"Global","Revertible":"Yes"})";
  auto r = json::decodeAs<Slots>(report(body));
  ASSERT_TRUE(r.ok()) << r.error().text();
  ASSERT_EQ(r->Slots.size(), 1u);
  const SltSlot& s = r->Slots[0];
  ASSERT_TRUE(s.CmdStat);
  ASSERT_TRUE(s.Data);
  // Three drives with two kinds each make 6 entries; the hot spare block adds none.
  ASSERT_EQ(s.Data->size(), 6u);
  std::vector<std::string> seen;
  for (const auto& [id, data] : *s.Data) {
    EXPECT_EQ(data->GetSlotID(), id);
    seen.push_back(data->GetID() + (id.DataType == D ? " detailed" : " basic"));
    if (const SltDataDetailed* d = asDetailed(*data)) {
      ASSERT_TRUE(d->State);
      EXPECT_EQ(d->State->ShieldCounter, 1u);
      EXPECT_EQ(d->State->MediaErrorCount, 2u);
      EXPECT_EQ(d->State->OtherErrorCount, 3u);
      EXPECT_EQ(d->State->PredictiveFailureCount, 4u);
      // The blank in front is kept: decoding stores the temperature as written and leaves its
      // reading to later code.
      EXPECT_EQ(d->State->DriveTemperature, " 28C (82.40 F)");
      EXPECT_EQ(d->State->SMARTAlertFlaggedByDrive, "No");
    }
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"/c0/e252/s1 basic", "/c0/e252/s1 detailed",
                                            "/c0/e252/s2 basic", "/c0/e252/s2 detailed",
                                            "/c0/e252/s3 basic", "/c0/e252/s3 detailed"}));
}

TEST(Slots, DriveGroupAndEnclosurePositionTakeNumbersOrText) {
  auto r = json::decodeAs<Slots>(report(
      R"("Drive /c0/e1/s0":[{"DG":"-"}],"Drive /c0/e1/s1":[{"DG":2}],
         "Drive /c0/e1/s0 - Detailed Information":{
           "Drive /c0/e1/s0 Policies/Settings":{"Enclosure position":1,"Sequence Number":2,
             "Port Information":[{"Port":0,"Status":"Active"},{"Port":1}]}},
         "Drive /c0/e1/s1 - Detailed Information":{
           "Drive /c0/e1/s1 Policies/Settings":{"Enclosure position":"0"}})"));
  ASSERT_TRUE(r.ok()) << r.error().text();
  const auto& data = *r->Slots[0].Data;
  // at() throws when the drive or its first row is missing, so a lost entry fails the test instead
  // of being created empty.
  auto row = [&](std::uint64_t slot) {
    return dynamic_cast<const SltDataBasic&>(*data.at({0, 1, slot, B})).Disks.at(0);
  };
  // Returns a copy of the policies, so each call below works on its own temporary, which lasts
  // until the end of that statement.
  auto policies = [&](std::uint64_t slot) {
    return *asDetailed(*data.at({0, 1, slot, D}))->Policies;
  };
  EXPECT_EQ(row(0).DG, (NumOrString{std::nullopt, "-"}));
  EXPECT_EQ(row(1).DG, (NumOrString{2, std::nullopt}));
  EXPECT_EQ(policies(0).EnclosurePosition, (NumOrString{1, std::nullopt}));
  EXPECT_EQ(policies(1).EnclosurePosition, (NumOrString{std::nullopt, "0"}));
  EXPECT_EQ(policies(0).SequenceNumber, 2u);
  ASSERT_EQ(policies(0).Ports.size(), 2u);
  EXPECT_EQ(policies(0).Ports[1].Port, 1);
}

// A missing "Response Data" must stay distinguishable from one that is there but holds nothing;
// null counts as the latter.
TEST(Slots, ResponseDataPresence) {
  struct Case {
    const char* entry;
    bool hasData;
  };
  const Case cases[] = {
      {R"({"Command Status":{"Controller":0}})", false},
      {R"({"Response Data":{}})", true},
      {R"({"Response Data":null})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    auto r = json::decodeAs<Slots>(std::string(R"({"Controllers":[)") + c.entry + "]}");
    ASSERT_TRUE(r.ok()) << r.error().text();
    EXPECT_EQ(r->Slots[0].Data.has_value(), c.hasData);
    if (c.hasData) {
      EXPECT_TRUE(r->Slots[0].Data->empty());
    }
  }
  auto none = json::decodeAs<Slots>(R"({"Controllers":[]})");
  ASSERT_TRUE(none.ok());
  EXPECT_TRUE(none->Slots.empty());
}

TEST(Slots, BadInputIsAClearError) {
  // A report that decodes as it stands. The cases built from it are cut in half or given a leading
  // line, so that damage alone causes their failure.
  const std::string good = report(std::string(R"("Drive /c0/e1/s1":)") + kRow);
  struct Case {
    const char* what;
    std::string json;
    std::string err;  // exact, or a prefix when it ends in ": "
  };
  // Type errors name the whole path of member names, without list positions: a bad "DID" in the
  // first row reads "Controllers.Response Data.Drive /c0/e1/s1.DID". Errors about keys and unknown
  // members carry no path.
  const Case cases[] = {
      {"malformed JSON", R"({"Controllers":[{]})", "json: "},
      {"truncated output", good.substr(0, good.size() / 2), "json: "},
      {"text before the JSON", "Controller 0 ready\n" + good, "json: "},
      {"empty output", "", "json: "},
      {"a string where a number belongs", report(R"("Drive /c0/e1/s1 - Detailed Information":{
                   "Drive /c0/e1/s1 State":{"Media Error Count":"0"}})"),
       R"(json: cannot unmarshal string into field "Controllers.Response Data.Drive /c0/e1/s1 - Detailed Information.Drive /c0/e1/s1 State.Media Error Count" of type uint64)"},
      {"a negative drive ID", report(R"("Drive /c0/e1/s1":[{"DID":-1}])"),
       R"(json: cannot unmarshal number -1 into field "Controllers.Response Data.Drive /c0/e1/s1.DID" of type uint64)"},
      {"an unknown member in a slot entry",
       R"({"Controllers":[{"Command Status":{},"Drives List":[]}]})", "unknown slot data"},
      {"response data in lower case", R"({"Controllers":[{"response data":{}}]})",
       "unknown slot data"},
      {"a drive key with two parts", report(R"("Drive /c0/s3":[])"), "the ID string is invalid"},
      {"a drive key with a bad number", report(R"("Drive /c0/eX/s1":[])"), R"(invalid number "x")"},
      {"a side block of an unparsable drive", report(R"("Drive /c0/e64 Hot Spare Information":{})"),
       "the ID string is invalid"},
      {"inquiry data as a number",
       report(R"("Drive /c0/e1/s1 - Detailed Information":{"Inquiry Data":5})"),
       R"(json: cannot unmarshal number 5 into field "Controllers.Response Data.Drive /c0/e1/s1 - Detailed Information.Inquiry Data" of type string)"},
      {"rows as an object", report(R"("Drive /c0/e1/s1":{})"),
       R"(json: cannot unmarshal object into field "Controllers.Response Data.Drive /c0/e1/s1" of type array)"},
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
    auto r = json::decodeAs<Slots>(c.json);
    ASSERT_FALSE(r.ok());
    if (c.err.ends_with(": ")) {
      EXPECT_TRUE(r.error().text().starts_with(c.err)) << r.error().text();
    } else {
      EXPECT_EQ(r.error().text(), c.err);
    }
  }
}

// The two keys differ only in letter case and so give the same SlotID. The later list replaces the
// earlier one: 2 rows remain, where merging would leave 3.
TEST(Slots, SameAddressTwiceKeepsTheLater) {
  auto r = json::decodeAs<Slots>(
      report(R"("Drive /c0/e1/s1":[{"DID":1}],"DRIVE /C0/E1/S1":[{"DID":2},{"DID":3}])"));
  ASSERT_TRUE(r.ok()) << r.error().text();
  const auto& data = *r->Slots[0].Data;
  ASSERT_EQ(data.size(), 1u);
  EXPECT_EQ(dynamic_cast<const SltDataBasic&>(*data.begin()->second).Disks.size(), 2u);
}

// A default string_view has a null data pointer as well as length zero, unlike the empty string in
// the table above.
TEST(Slots, NoOutputAtAllIsAnError) {
  auto r = json::decodeAs<Slots>(std::string_view{});
  ASSERT_FALSE(r.ok());
  EXPECT_TRUE(r.error().text().starts_with("json: ")) << r.error().text();
}

TEST(Slots, FailedEntryKeepsNothing) {
  Slots set;
  // Decodes into an existing object, because decodeAs would hand back only the error and hide what
  // the failed decode left behind.
  auto r = json::decode(
      report(std::string(R"("Drive /c0/e1/s1":)") + kRow + R"(,"Drive /c0/e1/s2":[{"DID":"x"}])"),
      set);
  ASSERT_FALSE(r.ok());
  // The list already holds the entry when its decoding fails. The entry must be blank all the
  // same, although its "Command Status" and first drive were good and came before the bad "DID".
  ASSERT_EQ(set.Slots.size(), 1u);
  EXPECT_FALSE(set.Slots[0].CmdStat);
  EXPECT_FALSE(set.Slots[0].Data);
}

}  // namespace vornalt::storcli
