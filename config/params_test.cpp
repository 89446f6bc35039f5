/*
 * Checks defaults() against a written-out copy of both threshold sets, and toIds() against a table
 * of device lists with the IDs or the error message each must give. The table loop puts each list
 * into an otherwise empty StatusParams, so the conversion is tested apart from the built-in
 * thresholds.
 */
#include "config/params.h"

#include <gtest/gtest.h>

#include <limits>

namespace vornalt {
namespace {

TEST(Defaults, Table) {
  // The sets below are filled by position, in the order ParamSet declares its fields, so a field
  // moved there shifts the values here. A 0 is a threshold that is present and compares unequal to
  // none.
  StatusParams want;
  constexpr auto none = std::nullopt;
  // CtrlTemp Mem PhysTemp BBU BbuTemp CV CVTemp Media Predict Shield Other MinVer VD PD, then
  // BBUState CVState CachePreserved WriteThrough
  want.Warn =
      ParamSet{85, 0, 40, none, 50, none, 70, 0, 0, 0, 0, none, none, none, none, none, none, none};
  want.Crit =
      ParamSet{95, 0, 45, none, 60, none, 85, 0, 0, 0, 0, none, none, none, none, none, none, none};
  EXPECT_EQ(defaults(), want);
}

TEST(ToIds, Table) {
  // Expected for the second part of "+3:-1": -1 is read as signed and keeps its bits, all of them
  // ones, which is 2^64 - 1 as an unsigned number.
  constexpr std::uint64_t kAllBits = std::numeric_limits<std::uint64_t>::max();
  struct Case {
    std::optional<std::vector<std::string>> devices;
    std::vector<DeviceId> want;  // empty: all devices
    std::string error;           // set: the conversion fails with it
  };
  const std::vector<Case> cases = {
      {std::nullopt, {}, ""},
      {std::vector<std::string>{}, {}, ""},
      {std::vector<std::string>{"0", "0:252", "0:252:1"},
       std::vector<DeviceId>{{0}, {0, 252}, {0, 252, 1}}, ""},
      {std::vector<std::string>{"+3:-1", "1:2:3:4"},
       std::vector<DeviceId>{{3, kAllBits}, {1, 2, 3, 4}}, ""},
      {std::vector<std::string>{"-9223372036854775808:9223372036854775807"},
       std::vector<DeviceId>{{std::uint64_t{1} << 63, (std::uint64_t{1} << 63) - 1}}, ""},
      {std::vector<std::string>{"0:x"}, {}, "invalid integer \"x\""},
      {std::vector<std::string>{"0", "1:y:z"}, {}, "invalid integer \"y\""},
      {std::vector<std::string>{""}, {}, "invalid integer \"\""},
      {std::vector<std::string>{"0::1"}, {}, "invalid integer \"\""},
      {std::vector<std::string>{"0:"}, {}, "invalid integer \"\""},
      {std::vector<std::string>{" 0"}, {}, "invalid integer \" 0\""},
      {std::vector<std::string>{"/c0"}, {}, "invalid integer \"/c0\""},
      {std::vector<std::string>{"18446744073709551615"},
       {},
       "integer \"18446744073709551615\" out of range"},
  };
  for (const Case& c : cases) {
    StatusParams p;
    p.DevExplicit = c.devices;
    auto got = toIds(p);
    const std::string name = c.devices && !c.devices->empty() ? c.devices->front() : "(none)";
    if (!c.error.empty()) {
      // ASSERT leaves the whole test, so the error is read only from a failed result, and no later
      // case runs after a wrong outcome.
      ASSERT_FALSE(got.ok()) << name;
      EXPECT_EQ(got.error().message, c.error) << name;
    } else {
      ASSERT_TRUE(got.ok()) << name << ": " << got.error().message;
      EXPECT_EQ(*got, c.want) << name;
    }
  }
}

}  // namespace
}  // namespace vornalt
