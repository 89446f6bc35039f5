/*
 * Checks parseUint64 and parseInt64 against tables of texts, down to the exact wording of each
 * error. In both tests err picks the branch: when it is null the parsed value must equal want,
 * otherwise parsing must fail with that text and want is ignored.
 */
#include "storcli/numconv.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace vornalt::storcli {

TEST(NumConv, Unsigned) {
  struct Case {
    const char* text;
    std::uint64_t want;
    const char* err;  // null: success
  };
  // The two long rows sit on either side of the limit: 2^64 - 1 still fits, while one more is all
  // digits and so reaches from_chars, which reports the overflow. A sign is refused earlier, by
  // the digit check.
  const Case cases[] = {
      {"0", 0, nullptr},
      {"252", 252, nullptr},
      {"007", 7, nullptr},
      {"18446744073709551615", std::numeric_limits<std::uint64_t>::max(), nullptr},
      {"18446744073709551616", 0, R"(number "18446744073709551616" is out of range)"},
      {"", 0, R"(invalid number "")"},
      {"x", 0, R"(invalid number "x")"},
      {"-1", 0, R"(invalid number "-1")"},
      {"+1", 0, R"(invalid number "+1")"},
      {" 1", 0, R"(invalid number " 1")"},
      {"1 ", 0, R"(invalid number "1 ")"},
      {"12a", 0, R"(invalid number "12a")"},
      {"0x10", 0, R"(invalid number "0x10")"},
  };
  for (const Case& c : cases) {
    auto r = parseUint64(c.text);
    if (c.err) {
      ASSERT_FALSE(r.ok()) << c.text;
      EXPECT_EQ(r.error().text(), c.err);
    } else {
      ASSERT_TRUE(r.ok()) << c.text << ": " << r.error().text();
      EXPECT_EQ(*r, c.want) << c.text;
    }
  }
}

TEST(NumConv, Signed) {
  struct Case {
    const char* text;
    std::int64_t want;
    const char* err;
  };
  // The negative range reaches one further than the positive, so 9223372036854775808 passes with a
  // minus and fails without. Only one sign is stripped: "+-1" leaves "-1", which fails the digit
  // check.
  const Case cases[] = {
      {"0", 0, nullptr},
      {"-5", -5, nullptr},
      {"+5", 5, nullptr},
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max(), nullptr},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min(), nullptr},
      {"9223372036854775808", 0, R"(number "9223372036854775808" is out of range)"},
      {"-9223372036854775809", 0, R"(number "-9223372036854775809" is out of range)"},
      {"", 0, R"(invalid number "")"},
      {"-", 0, R"(invalid number "-")"},
      {"+-1", 0, R"(invalid number "+-1")"},
      {"--1", 0, R"(invalid number "--1")"},
      {"1.5", 0, R"(invalid number "1.5")"},
  };
  for (const Case& c : cases) {
    auto r = parseInt64(c.text);
    if (c.err) {
      ASSERT_FALSE(r.ok()) << c.text;
      EXPECT_EQ(r.error().text(), c.err);
    } else {
      ASSERT_TRUE(r.ok()) << c.text << ": " << r.error().text();
      EXPECT_EQ(*r, c.want) << c.text;
    }
  }
}

}  // namespace vornalt::storcli
