/*
 * Pins how enclosure address keys and whole enclosure reports are expected to decode. The first
 * test calls parseEnclosureID alone; the others pass JSON text through the decoder, where those
 * same keys become the keys of each controller entry's data. Together they fix which spellings
 * count as one address, when data counts as present, how errors are worded, and what remains in
 * the target after a failed decode.
 */
#include "storcli/enclosures.h"

#include <gtest/gtest.h>

#include "json/decode.h"

namespace vornalt::storcli {

TEST(EnclosureID, ParsesKeys) {
  struct Case {
    const char* key;
    EnclosureID want;
    const char* err;  // null: success
  };
  // Letter case and stray spaces don't matter, and the bare "0/252" form is accepted. Errors quote
  // the folded text, so "eX" is reported as "x". One leading "e" is taken off the enclosure part:
  // "ee1" leaves "e1", which is no number.
  const Case cases[] = {
      {"Enclosure /c0/e252", {0, 252}, nullptr},
      {"ENCLOSURE /C0/E252", {0, 252}, nullptr},
      {"0/252", {0, 252}, nullptr},
      {"Enclosure /c0/e242 ", {0, 242}, nullptr},
      {"  enclosure /c3 / e 7  ", {3, 7}, nullptr},
      {"Enclosure /c0", {}, "the ID string is invalid"},
      {"Enclosure /c0/e252/s1", {}, "the ID string is invalid"},
      {"", {}, "the ID string is invalid"},
      {"Enclosure /c0/eX", {}, R"(invalid number "x")"},
      {"Enclosure /cA/e1", {}, R"(invalid number "a")"},
      {"Enclosure/c0/e1", {}, "the ID string is invalid"},
      {"Enclosure /c0/ee1", {}, R"(invalid number "e1")"},
      {"Enclosure /c-1/e1", {}, R"(invalid number "-1")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    auto r = parseEnclosureID(c.key);
    if (c.err) {
      ASSERT_FALSE(r.ok());
      EXPECT_EQ(r.error().text(), c.err);
    } else {
      ASSERT_TRUE(r.ok()) << r.error().text();
      EXPECT_EQ(*r, c.want);
    }
  }
}

TEST(Enclosures, DecodesEntriesByAddress) {
  auto r = json::decodeAs<Enclosures>(R"({"Controllers":[{
    "Command Status":{"CLI Version":"1.2.3.4","Controller":1},
    "Something Else":[1,2],
    "Response Data":{
      "Enclosure /c1/e9":{"Information":{"Device ID":9,"Partner Device ID":"N/A"},
                          "EnclSasAddress":[{"Index":0,"SAS address":"0x5"}],
                          "Properties":[{"EID":9,"State":"OK","Slots":24,"Port#":"Multipath"}]},
      "Enclosure /c1/e2":{"Information":{"Partner Device ID":244},
                          "Inquiry Data":{"Vendor Identification":"NETAPP"}},
      "Enclosure /c1/e3":{}
    }}]})");
  ASSERT_TRUE(r.ok()) << r.error().text();
  // The size is asserted before the first element is used, since indexing an empty vector would be
  // undefined.
  ASSERT_EQ(r->Enclosures.size(), 1u);
  const EncController& ctl = r->Enclosures[0];
  ASSERT_TRUE(ctl.CmdStat);
  EXPECT_EQ(ctl.CmdStat->Controller, 1u);
  ASSERT_TRUE(ctl.Data);
  std::vector<std::string> ids;
  // The report lists e9, e2, e3, but the walk is expected to give e2, e3, e9: order follows the
  // address, not the input. Each enclosure also carries the address it is stored under.
  for (const auto& [id, encl] : *ctl.Data) {
    EXPECT_EQ(encl.ID, id);
    ids.push_back(encl.GetID());
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"/c1/e2", "/c1/e3", "/c1/e9"}));

  const Enclosure& e9 = ctl.Data->at({1, 9});
  ASSERT_TRUE(e9.Information);
  EXPECT_EQ(e9.Information->DeviceID, 9u);
  // The pair is number first, then text: "N/A" fills the text half here, while 244 in the next
  // enclosure fills the number half.
  EXPECT_EQ(e9.Information->PartnerDeviceID, (NumOrString{std::nullopt, "N/A"}));
  ASSERT_EQ(e9.SAS.size(), 1u);
  EXPECT_EQ(e9.SAS[0].SASAddress, "0x5");
  ASSERT_EQ(e9.Properties.size(), 1u);
  EXPECT_EQ(e9.Properties[0].Slots, 24u);
  EXPECT_EQ(e9.Properties[0].Port, "Multipath");
  EXPECT_FALSE(e9.Inquiry);

  const Enclosure& e2 = ctl.Data->at({1, 2});
  EXPECT_EQ(e2.Information->PartnerDeviceID, (NumOrString{244, std::nullopt}));
  ASSERT_TRUE(e2.Inquiry);
  EXPECT_EQ(e2.Inquiry->VendorIdentification, "NETAPP");

  // An empty object still makes an entry for its address, with every part checked here absent or
  // empty.
  const Enclosure& e3 = ctl.Data->at({1, 3});
  EXPECT_FALSE(e3.Information);
  EXPECT_TRUE(e3.SAS.empty());
}

// Both spellings fold to address {0, 1}, so they share one entry and the second value, "b",
// replaces "a".
TEST(Enclosures, SameAddressTwiceKeepsTheLater) {
  auto r = json::decodeAs<Enclosures>(R"({"Controllers":[{"Response Data":{
      "Enclosure /c0/e1":{"Information":{"Position":"a"}},
      "ENCLOSURE /C0/E1":{"Information":{"Position":"b"}}}}]})");
  ASSERT_TRUE(r.ok()) << r.error().text();
  const auto& data = *r->Enclosures[0].Data;
  ASSERT_EQ(data.size(), 1u);
  EXPECT_EQ(data.at({0, 1}).Information->Position, "b");
}

TEST(Enclosures, ResponseDataPresence) {
  struct Case {
    const char* entry;
    bool hasData;
  };
  // The key decides presence, not its value: null counts as present but empty. Unlike the address
  // keys, "Response Data" must match in letter case, so the lowercase spelling is ignored like an
  // unknown member.
  const Case cases[] = {
      {R"({"Command Status":{}})", false},
      {R"({"Response Data":{}})", true},
      {R"({"Response Data":null})", true},
      {R"({"response data":{"Enclosure /c0/e1":{}}})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    auto r = json::decodeAs<Enclosures>(std::string(R"({"Controllers":[)") + c.entry + "]}");
    ASSERT_TRUE(r.ok()) << r.error().text();
    ASSERT_EQ(r->Enclosures.size(), 1u);
    EXPECT_EQ(r->Enclosures[0].Data.has_value(), c.hasData);
    if (c.hasData) {
      EXPECT_TRUE(r->Enclosures[0].Data->empty());
    }
  }
}

TEST(Enclosures, ErrorsFailTheWholeDecode) {
  struct Case {
    const char* json;
    const char* err;
  };
  // Type errors carry the path of keys down to the bad value, with the address key as written and
  // no array index. Address errors stand alone without a path.
  const Case cases[] = {
      {R"({"Controllers":[{"Response Data":{"Enclosure /c0/e1":{"Information":{"Device ID":"9"}}}}]})",
       R"(json: cannot unmarshal string into field "Controllers.Response Data.Enclosure /c0/e1.Information.Device ID" of type uint64)"},
      {R"({"Controllers":[{"Response Data":{"Enclosure /c0":{}}}]})", "the ID string is invalid"},
      {R"({"Controllers":[{"Response Data":{"Enclosure /c0/eX":{}}}]})", R"(invalid number "x")"},
      {R"({"Controllers":[{"Response Data":[]}]})",
       R"(json: cannot unmarshal array into field "Controllers.Response Data" of type object)"},
      {R"({"Controllers":[{"Command Status":{"Controller":-1}}]})",
       R"(json: cannot unmarshal number -1 into field "Controllers.Command Status.Controller" of type uint64)"},
      {R"({"Controllers":["x"]})",
       R"(json: cannot unmarshal string into field "Controllers" of type object)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    auto r = json::decodeAs<Enclosures>(c.json);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().text(), c.err);
  }
}

// Decodes into a set the caller holds, so that it can be inspected after the failure. The command
// status and e1 are good and come before the bad "PD" in e2, yet neither may show: the entry stays
// in the list with both halves absent.
TEST(Enclosures, FailedEntryKeepsNothing) {
  Enclosures set;
  auto r = json::decode(R"({"Controllers":[{"Command Status":{"Controller":0},
      "Response Data":{"Enclosure /c0/e1":{},"Enclosure /c0/e2":{"Properties":[{"PD":"x"}]}}}]})",
                        set);
  ASSERT_FALSE(r.ok());
  ASSERT_EQ(set.Enclosures.size(), 1u);
  EXPECT_FALSE(set.Enclosures[0].CmdStat);
  EXPECT_FALSE(set.Enclosures[0].Data);
}

}  // namespace vornalt::storcli
