/*
 * Checks that an enclosure report is decoded for its entries alone: decodeReport runs on inline
 * JSON, and the tests look at the count of answered entries or at the error text. What lies inside
 * the response data may have any shape, while the parts around it must have the right kind.
 */
#include "storcli/v7/enclosures.h"

#include <gtest/gtest.h>

#include "json/decode.h"
#include "storcli/fetch.h"
#include "storcli/report_decode.h"

namespace vornalt::storcli::v7 {

TEST(Enclosures, CountsEntriesAndReadsNoEnclosure) {
  // The second entry has no response data and the third has no command status and a lower-case
  // key; all three still count as answered.
  auto r = decodeReport<Enclosures>(R"({"Controllers":[{
    "Command Status":{"CLI Version":"1.2.3.4","Controller":1},
    "Something Else":[1,2],
    "Response Data":{
      "Enclosure /c1/e9":{"Information":{"Device ID":9,"Partner Device ID":"N/A"},
                          "EnclSasAddress":[{"Index":0,"SAS address":"0x5"}],
                          "Properties":[{"EID":9,"State":"OK","Slots":24,"Port#":"Multipath"}]},
      "Enclosure /c1/e2":{"Information":{"Partner Device ID":244},
                          "Inquiry Data":{"Vendor Identification":"NETAPP"}},
      "Enclosure /c1/e3":{},
      "Enclosure /c1/e4":null
    }},
    {"Command Status":{"Controller":2}},
    {"response data":{"Enclosure /c0":7}}]})");
  ASSERT_TRUE(r.ok()) << r.error().text();
  EXPECT_EQ(r->delivery.answered, 3u);
}

// No rule reads the enclosures: values of any kind and keys that name no enclosure fail nothing.
TEST(Enclosures, WhatNoRuleReadsFailsNothing) {
  for (const char* data : {
           R"({"Enclosure /c0/e1":{"Information":{"Device ID":"9"}}})",
           R"({"Enclosure /c0/e1":{"Properties":[{"PD":-2}]}})",
           R"({"Enclosure /c0/e1":{"Inquiry Data":"x"}})",
           R"({"Enclosure /c0/e1":[]})",
           R"({"Enclosure /c0":{"EnclSasAddress":{}}})",
           R"({"Enclosure /c0/eX":{}})",
       }) {
    SCOPED_TRACE(data);
    // Starting from a std::string makes each + join text; two plain character pointers could not
    // be added.
    auto r = decodeReport<Enclosures>(std::string(R"({"Controllers":[{"Response Data":)") + data +
                                      "}]}");
    ASSERT_TRUE(r.ok()) << r.error().text();
    // An entry without a command status reports no failure, so it counts as answered.
    EXPECT_EQ(r->delivery.answered, 1u);
  }
}

TEST(Enclosures, ErrorsFailTheWholeDecode) {
  struct Case {
    const char* json;
    const char* err;
  };
  // The response data must be an object even though nothing in it is read. An entry of the wrong
  // kind is named by its index, "Controllers[0]", while errors deeper inside leave the index out.
  const Case cases[] = {
      {R"({"Controllers":[{"Response Data":[]}]})",
       R"(json: cannot unmarshal array into field "Controllers.Response Data" of type object)"},
      {R"({"Controllers":[{"Command Status":{"Controller":-1}}]})",
       R"(json: cannot unmarshal number -1 into field "Controllers.Command Status.Controller" of type uint64)"},
      {R"({"Controllers":[{"Command Status":[]}]})",
       R"(json: cannot unmarshal array into field "Controllers.Command Status" of type object)"},
      {R"({"Controllers":["x"]})",
       R"(json: cannot unmarshal string into field "Controllers[0]" of type object)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    auto r = decodeReport<Enclosures>(c.json);
    // The error may be read only after a failed decode, so the test stops here otherwise.
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().text(), c.err);
  }
}

}  // namespace vornalt::storcli::v7
