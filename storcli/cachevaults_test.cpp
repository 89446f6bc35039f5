/*
 * Decodes inline CacheVault reports to pin how values of mixed JSON types and nearly empty entries
 * come out of json::decodeAs.
 */
#include "storcli/cachevaults.h"

#include <gtest/gtest.h>

#include "json/decode.h"

namespace vornalt::storcli {

// A number fills the first half of NumOrString and a text the second. The last two rows differ
// subtly: null leaves Value itself unset, while true gives a Value that is present but holds
// neither half. Code that reads Value has to cope with both.
TEST(CacheVaults, ValuesAreNumbersOrText) {
  auto r = json::decodeAs<CacheVaults>(R"({"Controllers":[
    {"Command Status":{"Controller":1},
     "Response Data":{"Cachevault_Info":[{"Property":"Temperature","Value":"40 C"},
                                         {"Property":"Count","Value":93},
                                         {"Property":"Empty","Value":null},
                                         {"Property":"Flag","Value":true}],
                      "Design_Info":[{"Property":"Serial Number","Value":11751}]}}]})");
  ASSERT_TRUE(r.ok()) << r.error().text();
  const CV& cv = r->Controllers.at(0);
  EXPECT_EQ(cv.GetID(), "/c1/cv");
  const auto& info = cv.Data->Info;
  ASSERT_EQ(info.size(), 4u);
  EXPECT_EQ(info[0].Value, (NumOrString{std::nullopt, "40 C"}));
  EXPECT_EQ(info[1].Value, (NumOrString{93, std::nullopt}));
  EXPECT_FALSE(info[2].Value);
  EXPECT_EQ(info[3].Value, NumOrString{});
  EXPECT_EQ(cv.Data->Design.at(0).Value, (NumOrString{11751, std::nullopt}));
  EXPECT_TRUE(cv.Data->Firmware.empty());
}

// An entry of "{}" decodes without error and keeps its place in the list; its parts are simply
// absent.
TEST(CacheVaults, EntryWithoutStatusHasNoAddress) {
  auto r = json::decodeAs<CacheVaults>(R"({"Controllers":[{}]})");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->Controllers.at(0).GetID(), "");
  EXPECT_FALSE(r->Controllers.at(0).Data);
}

}  // namespace vornalt::storcli
