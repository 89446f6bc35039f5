/*
 * Checks the text helpers against literal inputs, with the weight on bytes outside ASCII: wide
 * spaces, look-alikes, accented letters and encoded code points. Between them, the trim cases use
 * every wide space the helpers know.
 */
#include "util/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vornalt {
namespace {

using Words = std::vector<std::string_view>;

TEST(Text, TrimSpace) {
  // The lone \xC2 is the first byte of U+0085 and U+00A0 without its second, so it matches neither
  // and stays.
  const struct {
    std::string_view in, out;
  } cases[] = {
      {"", ""},
      {" \t\n\v\f\r", ""},
      {"\r\nx\r\n", "x"},
      {"\u0085x\u0085", "x"},
      {"\u00A0x\u00A0", "x"},
      {"\u1680\u2000\u2001\u2002\u2003\u2004x\u2005\u2006\u2007\u2008\u2009\u200A", "x"},
      {"\u2028\u2029x\u202F\u205F\u3000", "x"},
      {" \u00A0 a \u3000 b \u2029\r\n", "a \u3000 b"},
      {"\u00A0\u00A0", ""},
      // Look-alikes that are not white space stay: zero-width space, U+00A1, U+2010.
      {"\u200Bx\u00A1", "\u200Bx\u00A1"},
      {"x\u2010", "x\u2010"},
      {"\xC2", "\xC2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(trimSpace(c.in), c.out) << ::testing::PrintToString(std::string(c.in));
  }
}

TEST(Text, SplitsAtUnicodeWhiteSpace) {
  EXPECT_EQ(splitWords("41C\u00a0(105.80 F)"), (Words{"41C", "(105.80", "F)"}));
  EXPECT_EQ(splitWords("  a \u2003\u2003b  "), (Words{"a", "b"}));
  EXPECT_EQ(splitWords(" \u00a0 "), Words{});
  EXPECT_EQ(firstWord("\u200333 C"), "33");
  EXPECT_EQ(firstWord("caf\xc3\xa9 x"), "caf\xc3\xa9");
  EXPECT_EQ(firstWord(""), "");
}

TEST(Text, SplitAllKeepsEmptyParts) {
  EXPECT_EQ(splitAll("a..b", '.'), (Words{"a", "", "b"}));
  // No separator still means one part, unlike splitWords, which gives no words for blank text.
  EXPECT_EQ(splitAll("", '.'), Words{""});
}

TEST(Text, CaseFoldingIsAsciiOnly) {
  EXPECT_EQ(toLowerAscii("Drive /C0/E252 \xc3\x89"), "drive /c0/e252 \xc3\x89");
  EXPECT_TRUE(equalFoldAscii("Desciption", "DESCIPTION"));
  // These two letters differ only in a byte above 0x7F, which is compared as it is.
  EXPECT_FALSE(equalFoldAscii("\xc3\x89", "\xc3\xa9"));
  EXPECT_FALSE(equalFoldAscii("ab", "abc"));
}

TEST(Text, QuoteTextEscapesWhatWouldBreakAMessage) {
  EXPECT_EQ(quoteText("a\"b\\c"), R"("a\"b\\c")");
  EXPECT_EQ(quoteText(std::string("\t\r\n\x01\x7f", 5)), R"("\t\r\n\x01\x7f")");
  EXPECT_EQ(quoteText("caf\xC3\xA9"), "\"caf\xC3\xA9\"");
}

TEST(Text, Utf8OfEachLength) {
  std::string s;
  // One code point for each branch, from one byte to four.
  for (char32_t cp : {U'A', U'\u00e9', U'\u20ac', U'\U0001F600'}) appendUtf8(s, cp);
  EXPECT_EQ(s, "A\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
}

TEST(Text, BoolWords) {
  // Dereferencing needs a value, so a rejected word cannot pass for a false one below.
  for (const char* w : {"1", "t", "T", "TRUE", "true", "True"}) EXPECT_TRUE(*parseBoolWord(w));
  for (const char* w : {"0", "f", "F", "FALSE", "false", "False"}) EXPECT_FALSE(*parseBoolWord(w));
  auto bad = parseBoolWord("yes");
  // error() may be called only on a failed result, so the test has to stop here otherwise.
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error().text(), R"(invalid boolean value "yes")");
}

}  // namespace
}  // namespace vornalt
