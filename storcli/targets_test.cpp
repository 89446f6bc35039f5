/*
 * Runs the target builders over a table of ID lists and compares the whole result, order and
 * duplicates included. The cases cover no IDs at all, IDs shorter or longer than the kind uses,
 * and IDs without numbers.
 */
#include "storcli/targets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vornalt::storcli {
namespace {

using Ids = std::vector<std::vector<std::uint64_t>>;
using Targets = std::vector<std::string>;

TEST(Targets, PerKindAndIdShape) {
  // The function pointer lets all kinds share one loop. For slots, {0, 252} is filled up to
  // "/c0/e252/sALL", and {0, 252, 5, 9} loses its fourth number and gives "/c0/e252/s5". The ID
  // 18446744073709551615 is the largest 64-bit value and must print unsigned.
  const struct {
    const char* kind;
    std::vector<std::string> (*build)(DeviceIds);
    Ids ids;
    Targets want;
  } cases[] = {
      {"ctrl", ctrlTargets, {}, {"/cALL"}},
      {"ctrl", ctrlTargets, {{0}, {1, 252}, {0, 252, 1}}, {"/c0", "/c1", "/c0"}},
      {"ctrl", ctrlTargets, {{0, 252, 1}, {0, 252, 2}}, {"/c0", "/c0"}},
      {"enclosure", enclosureTargets, {}, {"/cALL/eALL"}},
      {"enclosure",
       enclosureTargets,
       {{0}, {1, 252}, {0, 252, 1}},
       {"/c0/eALL", "/c1/e252", "/c0/e252"}},
      {"slot", slotTargets, {}, {"/cALL/eALL/sALL"}},
      {"slot",
       slotTargets,
       {{0}, {0, 252}, {0, 252, 1}, {0, 252, 5, 9}},
       {"/c0/eALL/sALL", "/c0/e252/sALL", "/c0/e252/s1", "/c0/e252/s5"}},
      {"slot", slotTargets, {{18446744073709551615u, 0, 7}}, {"/c18446744073709551615/e0/s7"}},
      {"bbu", bbuTargets, {}, {"/cALL/bbu"}},
      {"bbu", bbuTargets, {{0}, {1, 252, 3}}, {"/c0/bbu", "/c1/bbu"}},
      {"cv", cvTargets, {}, {"/cALL/cv"}},
      {"cv", cvTargets, {{1}, {0, 252}}, {"/c1/cv", "/c0/cv"}},
      // An ID without numbers names no device; the others keep their places.
      {"ctrl", ctrlTargets, {{}, {2}}, {"/c2"}},
      {"enclosure", enclosureTargets, {{3}, {}}, {"/c3/eALL"}},
      {"slot", slotTargets, {{}}, {}},
      {"bbu", bbuTargets, {{}}, {}},
      {"cv", cvTargets, {{}, {}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // Prints the IDs on failure, since the trace holds only the kind, which several rows share.
    EXPECT_EQ(c.build(c.ids), c.want) << ::testing::PrintToString(c.ids);
  }
}

}  // namespace
}  // namespace vornalt::storcli
