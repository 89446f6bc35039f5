/*
 * Runs small hand-written BBU reports through json::decodeAs and looks at the decoded records or
 * the error text; toModel is not involved.
 */
#include "storcli/bbus.h"

#include <gtest/gtest.h>

#include "json/decode.h"

namespace vornalt::storcli {

// The two entries differ on purpose: the first has a controller number and filled sections, the
// second has no command status and an empty "Response Data". The sizes are asserted before
// elements are indexed, since an index past the end of a vector is undefined.
TEST(BBUs, DecodesSectionsAndAddress) {
  auto r = json::decodeAs<BBUs>(R"({"Controllers":[
    {"Command Status":{"Controller":2},
     "Response Data":{"BBU_Info":[{"Property":"Type","Value":"iBBU"},
                                  {"Property":"Temperature","Value":"31 C"}],
                      "BBU_Properties":[{"Property":"Auto-Learn Mode","Value":"Transparent"}]}},
    {"Response Data":{}}]})");
  ASSERT_TRUE(r.ok()) << r.error().text();
  ASSERT_EQ(r->Controllers.size(), 2u);
  const BBU& bbu = r->Controllers[0];
  EXPECT_EQ(bbu.GetID(), "/c2/bbu");
  ASSERT_TRUE(bbu.Data);
  ASSERT_EQ(bbu.Data->Info.size(), 2u);
  EXPECT_EQ(bbu.Data->Info[1].Property, "Temperature");
  EXPECT_EQ(bbu.Data->Info[1].Value, "31 C");
  EXPECT_EQ(bbu.Data->Properties.size(), 1u);
  EXPECT_TRUE(bbu.Data->Firmware.empty());
  EXPECT_EQ(r->Controllers[1].GetID(), "");
}

// A missing "Response Data" is not an error: the decode succeeds and Data stays unset, which is
// the case toModel tests for before it reads the sections.
TEST(BBUs, WithoutResponseDataHasNoData) {
  auto r = json::decodeAs<BBUs>(R"({"Controllers":[{"Command Status":{"Controller":0}}]})");
  ASSERT_TRUE(r.ok());
  EXPECT_FALSE(r->Controllers[0].Data);
  EXPECT_EQ(r->Controllers[0].GetID(), "/c0/bbu");
}

TEST(BBUs, NumericValueFails) {
  auto r = json::decodeAs<BBUs>(
      R"({"Controllers":[{"Response Data":{"BBU_Info":[{"Property":"Temperature","Value":31}]}}]})");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(
      r.error().text(),
      R"(json: cannot unmarshal number 31 into field "Controllers.Response Data.BBU_Info.Value" of type string)");
}

}  // namespace vornalt::storcli
