/*
 * Table-driven checks of the address parsers and of path(), the text form they have to agree with.
 * A table row pairs an input with the address it reads as or with its refusal, and a loop runs the
 * rows under SCOPED_TRACE so that a failure names its input. The last two tests build addresses
 * directly: one prints them and reads two of them back, the other pins their order.
 */
#include "storcli/address.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vornalt::storcli {
namespace {

constexpr auto kRows = DriveKeyKind::Rows;
constexpr auto kDetail = DriveKeyKind::Detail;
constexpr auto kSide = DriveKeyKind::SideBlock;

// The three numbers fill controller, enclosure and slot in that order, and the two optionals are
// engaged even for 0. A drive without an enclosure can't be built here; such rows spell out
// DeviceAddress with std::nullopt.
DeviceAddress drive(std::uint64_t c, std::uint64_t e, std::uint64_t s) {
  return {c, e, s};
}

// parseDriveKey tries the detail suffix first, then the whole text as an address, then the first
// word alone. So "Drive /c0/e252/s1 - Detailed" is a side block: the suffix is incomplete, the
// slot part "s1 - Detailed" is no number, but the first word reads. If the first word fails too,
// the error of the whole text is the one returned.
TEST(DriveKey, ReadsEveryFormStorcliWrites) {
  struct Case {
    const char* key;
    DriveKey want;
    const char* err;  // null: reads; a text ending in ": " is a prefix
  };
  // "/c0/e252/s1" is refused because only "drive /c" is stripped: its leading slash yields an
  // empty part, four parts in all. In "eX" the letter e is dropped and the rest quoted in lower
  // case, hence "x". The slot of twenty nines is all digits but above 18446744073709551615, so it
  // is out of range rather than invalid.
  const Case cases[] = {
      {"Drive /c0/e252/s1", {drive(0, 252, 1), kRows}, nullptr},
      {"Drive /c0/e252/s1 - Detailed Information", {drive(0, 252, 1), kDetail}, nullptr},
      {"DRIVE /C0/E252/S1", {drive(0, 252, 1), kRows}, nullptr},
      {"drive /c0/e252/s1 - DETAILED INFORMATION", {drive(0, 252, 1), kDetail}, nullptr},
      {"0/252/1", {drive(0, 252, 1), kRows}, nullptr},
      {"  Drive /c2 / e8 / s17  ", {drive(2, 8, 17), kRows}, nullptr},
      {R"( "Drive /c0/e252/s1" )", {drive(0, 252, 1), kRows}, nullptr},
      // StorCLI adds such blocks beside a hot spare's data; they name the drive.
      {"Drive /c0/e64/s5 Hot Spare Information", {drive(0, 64, 5), kSide}, nullptr},
      {"Drive /c0/e64/s5\u00a0Hot Spare Information", {drive(0, 64, 5), kSide}, nullptr},
      {"Drive /c0/e252/s1 - Detailed", {drive(0, 252, 1), kSide}, nullptr},
      // A drive attached without an enclosure.
      {"Drive /c1/s4", {DeviceAddress{1, std::nullopt, 4}, kRows}, nullptr},
      {"Drive /c1/s4 - Detailed Information",
       {DeviceAddress{1, std::nullopt, 4}, kDetail},
       nullptr},
      {"Drive /c0/3", {}, "the ID string is invalid"},
      {"Drive /c0/e3", {}, "the ID string is invalid"},
      {"/c0/e252/s1", {}, "the ID string is invalid"},
      {"", {}, "the ID string is invalid"},
      {"Drive /c0/eX/s1", {}, R"(invalid number "x")"},
      {"Drive /c0/e252/s99999999999999999999",
       {},
       R"(number "99999999999999999999" is out of range)"},
      {"Drive /c0/e64 Hot Spare Information", {}, "the ID string is invalid"},
      {"Drive /c0/eX/s5 Hot Spare Information", {}, R"(invalid number "x")"},
      {"Drives List", {}, "the ID string is invalid"},
      {R"("Drive /c0)", {}, "json: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    auto r = parseDriveKey(c.key);
    if (!c.err) {
      // ASSERT leaves the whole test, not just this row, because *r below needs a value; the
      // EXPECT lines let the later rows run.
      ASSERT_TRUE(r.ok()) << r.error().text();
      EXPECT_EQ(*r, c.want);
      continue;
    }
    ASSERT_FALSE(r.ok());
    // Only the malformed JSON row takes this branch; the other refusals are compared whole.
    if (std::string_view(c.err).ends_with(": ")) {
      EXPECT_TRUE(r.error().text().starts_with(c.err)) << r.error().text();
    } else {
      EXPECT_EQ(r.error().text(), c.err);
    }
  }
}

// Exactly two parts are accepted, and one letter e is dropped from the second: "ee1" leaves "e1",
// which is no number. "Enclosure/c0/e1" lacks the blank of the prefix, so nothing is stripped and
// it splits into three parts. The controller part "A" is quoted as "a" since the key is lowered
// before it is split.
TEST(EnclosureKey, ReadsEveryFormStorcliWrites) {
  struct Case {
    const char* key;
    DeviceAddress want;
    const char* err;  // null: reads
  };
  const Case cases[] = {
      {"Enclosure /c0/e252", {0, 252, std::nullopt}, nullptr},
      {"ENCLOSURE /C0/E252", {0, 252, std::nullopt}, nullptr},
      {"0/252", {0, 252, std::nullopt}, nullptr},
      {"Enclosure /c0/e242 ", {0, 242, std::nullopt}, nullptr},
      {"  enclosure /c3 / e 7  ", {3, 7, std::nullopt}, nullptr},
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
    auto r = parseEnclosureKey(c.key);
    if (c.err) {
      ASSERT_FALSE(r.ok());
      EXPECT_EQ(r.error().text(), c.err);
    } else {
      ASSERT_TRUE(r.ok()) << r.error().text();
      EXPECT_EQ(*r, c.want);
    }
  }
}

// An empty enclosure part means a drive without one, but an empty slot part is a refusal: ":24"
// reads and "252:" does not.
TEST(Place, ReadsTheListsEidSlt) {
  const struct {
    const char* text;
    std::optional<DeviceAddress> want;
  } cases[] = {
      {"252:1", drive(3, 252, 1)},
      {" 252 : 10 ", drive(3, 252, 10)},
      {" :24", DeviceAddress{3, std::nullopt, 24}},  // a drive without an enclosure
      {":24", DeviceAddress{3, std::nullopt, 24}},
      {"252", std::nullopt},
      {"252:", std::nullopt},
      {"252:1:2", std::nullopt},
      {"252:-1", std::nullopt},
      {"x:1", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The controller comes from the argument, not the text; 3 differs from the field's default of
    // 0, so a result that ignored it would fail.
    EXPECT_EQ(parsePlace(3, c.text), c.want);
  }
}

// Only the number after the slash is returned, yet the one before it must be decimal too, so "x/1"
// gives none.
TEST(VirtualDriveNumber, ReadsTheListsDgVd) {
  const struct {
    const char* text;
    std::optional<std::uint64_t> want;
  } cases[] = {
      {"0/239", 239},        {" 1 / 2 ", 2},          {"0", std::nullopt},   {"0/", std::nullopt},
      {"x/1", std::nullopt}, {"0/1/2", std::nullopt}, {"-/1", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseVirtualDriveNumber(c.text), c.want);
  }
}

TEST(DeviceAddress, PrintsAndReadsBack) {
  EXPECT_EQ(drive(0, 252, 1).path(), "/c0/e252/s1");
  EXPECT_EQ((DeviceAddress{0, std::nullopt, 24}).path(), "/c0/s24");
  EXPECT_EQ((DeviceAddress{1, 8, std::nullopt}).path(), "/c1/e8");
  EXPECT_EQ((DeviceAddress{7, std::nullopt, std::nullopt}).path(), "/c7");
  EXPECT_EQ(controllerPath(2, "/bbu"), "/c2/bbu");

  // The largest 64-bit value goes through printing and reading, as a controller here and as an
  // enclosure below, so a narrower type on the way would show.
  const DeviceAddress d = drive(18446744073709551615u, 9, 0);
  EXPECT_EQ(parseDriveKey("Drive " + d.path())->address, d);
  const DeviceAddress e{4, 18446744073709551615u, std::nullopt};
  EXPECT_EQ(*parseEnclosureKey("Enclosure " + e.path()), e);
}

// The defaulted comparison goes through the members in the order they are declared, so moving a
// member of DeviceAddress changes the sort. An empty optional is less than an engaged one, even
// one holding 0, which is why slot 9 without an enclosure precedes 0/0/0.
TEST(DeviceAddress, OrdersByControllerEnclosureSlot) {
  const DeviceAddress direct{0, std::nullopt, 9};
  EXPECT_LT(direct, drive(0, 0, 0));  // no enclosure sorts first
  EXPECT_LT(drive(0, 252, 1), drive(0, 252, 2));
  EXPECT_LT(drive(0, 252, 9), drive(0, 253, 0));
  EXPECT_LT(drive(0, 253, 0), drive(1, 0, 0));
}

}  // namespace
}  // namespace vornalt::storcli
