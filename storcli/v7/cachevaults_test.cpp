/*
 * Decodes small inline JSON reports into cache vault units and checks what each entry yields: a
 * temperature, raised flags, or neither. It also separates two kinds of failure, a bad value kept
 * inside its unit and a malformed property name that fails the whole report. Each test builds its
 * own report, so they share no state.
 */
#include "storcli/v7/units.h"

#include <gtest/gtest.h>

#include "storcli/fetch.h"
#include "storcli/report_decode.h"

namespace vornalt::storcli::v7 {

TEST(CacheVaults, TemperatureAsTextOrNumber) {
  auto r = decodeReport<CacheVaults>(R"({"Controllers":[
    {"Command Status":{"Controller":1},
     "Response Data":{"Cachevault_Info":[{"Property":"Count","Value":93},
                                         {"Property":"Temperature","Value":"40 C"}],
                      "Design_Info":[{"Property":"Serial Number","Value":11751}]}},
    {"Response Data":{"Cachevault_Info":[{"Property":"Temperature","Value":38}]}},
    {"Response Data":{"Cachevault_Info":[{"Property":"Temperature","Value":true}]}},
    {}]})");
  ASSERT_TRUE(r.ok()) << r.error().text();
  // Four entries give four units: even the empty {} makes one.
  ASSERT_EQ(r->units.size(), 4u);
  EXPECT_EQ(r->units[0].controller, 1u);
  // The outer layer tells whether a "Temperature" row was found, the inner one holds the number or
  // the reading error. "40 C" reads as 40.
  EXPECT_EQ(**r->units[0].temperature, 40);
  EXPECT_FALSE(r->units[1].controller);
  EXPECT_EQ(**r->units[1].temperature, 38);
  // Neither a number nor a text: no temperature to read, which the rule reports.
  ASSERT_FALSE(*r->units[2].temperature);
  // The value true leaves no text behind, so the error quotes an empty string.
  EXPECT_EQ(r->units[2].temperature->error().text(), R"(invalid number "")");
  EXPECT_FALSE(r->units[3].temperature);
}

TEST(CacheVaults, PropertyNamesAreText) {
  // Sections no rule reads hold anything.
  auto unread = decodeReport<CacheVaults>(
      R"({"Controllers":[{"Response Data":{"Properties":[{"Property":1,"Value":1}]}}]})");
  ASSERT_TRUE(unread.ok()) << unread.error().text();
  for (const char* section : {"Cachevault_Info", "Firmware_Status"}) {
    // Both passes run the same checks, so the trace tells which section failed.
    SCOPED_TRACE(section);
    auto r = decodeReport<CacheVaults>(std::string(R"({"Controllers":[{"Response Data":{")") +
                                       section + R"(":[{"Property":1,"Value":1}]}}]})");
    // These two sections are read, so a numeric name stops the decoding instead of being skipped
    // as in "Properties".
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(
        r.error().text(),
        std::string(R"(json: cannot unmarshal number 1 into field "Controllers.Response Data.)") +
            section + R"(.Property" of type string)");
  }
}

// "Firmware_Status" values may be numbers too; only a "Yes" raises a flag.
TEST(CacheVaults, RaisedFlags) {
  auto r = decodeReport<CacheVaults>(R"({"Controllers":[
    {"Command Status":{"Controller":0},
     "Response Data":{"Firmware_Status":[{"Property":"NVCache State","Value":"OK"},
                                         {"Property":"Replacement required","Value":"Yes"},
                                         {"Property":"No space to cache offload","Value":1}]}},
    {"Command Status":{"Controller":1},"Response Data":{"Cachevault_Info":[]}}]})");
  ASSERT_TRUE(r.ok()) << r.error().text();
  ASSERT_EQ(r->units.size(), 2u);
  ASSERT_TRUE(r->units[0].flags);
  // Three rows give one flag: "OK" and the number 1 raise nothing.
  ASSERT_EQ(r->units[0].flags->size(), 1u);
  EXPECT_EQ((*r->units[0].flags)[0].text, "replacement required");
  EXPECT_EQ((*r->units[0].flags)[0].health, Health::Failed);
  // Without a "Firmware_Status" list the flags stay unset, not empty.
  EXPECT_FALSE(r->units[1].flags);
}

}  // namespace vornalt::storcli::v7
