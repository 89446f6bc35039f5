#include "storcli/v7/units.h"

#include <gtest/gtest.h>

#include "storcli/fetch.h"
#include "storcli/report_decode.h"

namespace vornalt::storcli::v7 {

TEST(BBUs, OneUnitPerEntryWithItsTemperature) {
  auto r = decodeReport<BBUs>(R"({"Controllers":[
    {"Command Status":{"Controller":2},
     "Response Data":{"BBU_Info":[{"Property":"Type","Value":"iBBU"},
                                  {"Property":"Temperature","Value":"31 C"},
                                  {"Property":"Temperature","Value":"99 C"}],
                      "BBU_Properties":[{"Property":"Auto-Learn Mode","Value":"Transparent"}]}},
    {"Response Data":{"BBU_Info":[{"Property":"temperature","Value":"1 C"},
                                  {"Property":"Temperature ","Value":"2 C"}]}},
    {"Command Status":{"Controller":0},
     "Response Data":{"BBU_Info":[{"Property":"Temperature","Value":"33C"}]}}]})");
  ASSERT_TRUE(r.ok()) << r.error().text();
  ASSERT_EQ(r->units.size(), 3u);
  // The first "Temperature" counts; the name must match exactly.
  EXPECT_EQ(r->units[0].controller, 2u);
  ASSERT_TRUE(r->units[0].temperature && *r->units[0].temperature);
  EXPECT_EQ(**r->units[0].temperature, 31);
  EXPECT_FALSE(r->units[1].controller);
  EXPECT_FALSE(r->units[1].temperature);
  // No unit letter is dropped: "33C" does not read, and the rule that reads it fails.
  ASSERT_TRUE(r->units[2].temperature);
  ASSERT_FALSE(*r->units[2].temperature);
  EXPECT_EQ(r->units[2].temperature->error().text(), R"(invalid number "33C")");
}

// Dell's PercCli writes some values as numbers ("Value": 404 in "GasGaugeStatus", 0 and 1 in
// other sections): a number reads as its digits where a rule reads it, and sections no rule
// reads hold anything.
TEST(BBUs, ValuesAsTextOrNumbers) {
  auto r = decodeReport<BBUs>(R"({"Controllers":[{"Command Status":{"Controller":0},
    "Response Data":{"BBU_Info":[{"Property":"Temperature","Value":31}],
      "BBU_Firmware_Status":[{"Property":"Replacement required","Value":0},
                             {"Property":"Learn Cycle Active","Value":1}],
      "GasGaugeStatus":[{"Property":"Fully Discharged","Value":404}],
      "BBU_Design_Info":{"odd":true}}}]})");
  ASSERT_TRUE(r.ok()) << r.error().text();
  ASSERT_EQ(r->units.size(), 1u);
  ASSERT_TRUE(r->units[0].temperature && *r->units[0].temperature);
  EXPECT_EQ(**r->units[0].temperature, 31);
  ASSERT_TRUE(r->units[0].flags);
  EXPECT_TRUE(r->units[0].flags->empty());  // neither 0 nor 1 is a "Yes"
}

// A controller without a battery answers with a failure ("use /cx/cv"): no unit.
TEST(BBUs, FailedEntryIsNoUnit) {
  auto r = decodeReport<BBUs>(R"({"Controllers":[{"Command Status":{"Controller":0,
    "Status":"Failure","Description":"None","Detailed Status":[{"Ctrl":0,"Status":"Failed",
    "Property":"-","ErrMsg":"use /cx/cv","ErrCd":255}]}}]})");
  ASSERT_TRUE(r.ok()) << r.error().text();
  EXPECT_TRUE(r->units.empty());
  EXPECT_EQ(r->delivery.answered, 0u);
  EXPECT_TRUE(r->delivery.failedDevices.empty());  // the controller row names no device
}

// The flags raised in "BBU_Firmware_Status", in report order; none without the list.
TEST(BBUs, RaisedFlags) {
  auto r = decodeReport<BBUs>(R"({"Controllers":[
    {"Command Status":{"Controller":0},
     "Response Data":{"BBU_Firmware_Status":[{"Property":"Learn Cycle Requested","Value":"Yes"},
                                             {"Property":"Learn Cycle Active","Value":"Yes"},
                                             {"Property":"Voltage","Value":"OK"},
                                             {"Property":"Remaining Capacity Low","Value":"No"},
                                             {"Property":"Replacement required","Value":"yes"}]}},
    {"Command Status":{"Controller":1},"Response Data":{"BBU_Firmware_Status":[]}},
    {"Command Status":{"Controller":2},"Response Data":{"BBU_Info":[]}}]})");
  ASSERT_TRUE(r.ok()) << r.error().text();
  ASSERT_EQ(r->units.size(), 3u);
  ASSERT_TRUE(r->units[0].flags);
  const auto& raised = *r->units[0].flags;
  ASSERT_EQ(raised.size(), 2u);
  EXPECT_EQ(raised[0].text, "learn cycle");
  EXPECT_TRUE(raised[0].learnCycle);
  EXPECT_EQ(raised[1].text, "replacement required");
  EXPECT_EQ(raised[1].health, Health::Failed);
  ASSERT_TRUE(r->units[1].flags);
  EXPECT_TRUE(r->units[1].flags->empty());
  EXPECT_FALSE(r->units[2].flags);
  EXPECT_FALSE(r->units[0].state);  // the state word is the controller report's
}

}  // namespace vornalt::storcli::v7
