#include "util/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vornalt {
namespace {

using Words = std::vector<std::string_view>;

TEST(Text, WhiteSpaceIsUnicodeWhiteSpace) {
  EXPECT_EQ(trimSpace(" \t\r\n\v\fx y\u00a0\u3000"), "x y");
  EXPECT_EQ(trimSpace("\u2003"
                      "33 C"),
            "33 C");
  EXPECT_EQ(trimSpace("\u0085\u1680\u2028\u2029\u202f\u205f"), "");
  // Zero-width space and the byte order mark are no white space.
  EXPECT_EQ(trimSpace("\u200bx\ufeff"), "\u200bx\ufeff");
  // A lone byte of a multi-byte character is kept, not taken for part of a space.
  EXPECT_EQ(trimSpace("x\xa0"), "x\xa0");

  EXPECT_EQ(splitWords("41C\u00a0(105.80 F)"), (Words{"41C", "(105.80", "F)"}));
  EXPECT_EQ(splitWords("  a \u2003\u2003b  "), (Words{"a", "b"}));
  EXPECT_EQ(splitWords(" \u00a0 "), Words{});
  EXPECT_EQ(firstWord("\u200333 C"), "33");
  EXPECT_EQ(firstWord("caf\xc3\xa9 x"), "caf\xc3\xa9");
  EXPECT_EQ(firstWord(""), "");
}

TEST(Text, SplitAllKeepsEmptyParts) {
  EXPECT_EQ(splitAll("a..b", '.'), (Words{"a", "", "b"}));
  EXPECT_EQ(splitAll("", '.'), Words{""});
}

TEST(Text, CaseFoldingIsAsciiOnly) {
  EXPECT_EQ(toLowerAscii("Drive /C0/E252 \xc3\x89"), "drive /c0/e252 \xc3\x89");
  EXPECT_TRUE(equalFoldAscii("Desciption", "DESCIPTION"));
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
  for (char32_t cp : {U'A', U'\u00e9', U'\u20ac', U'\U0001F600'}) appendUtf8(s, cp);
  EXPECT_EQ(s, "A\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
}

TEST(Text, BoolWords) {
  for (const char* w : {"1", "t", "T", "TRUE", "true", "True"}) EXPECT_TRUE(*parseBoolWord(w));
  for (const char* w : {"0", "f", "F", "FALSE", "false", "False"}) EXPECT_FALSE(*parseBoolWord(w));
  auto bad = parseBoolWord("yes");
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error().text(), R"(invalid boolean value "yes")");
}

}  // namespace
}  // namespace vornalt
