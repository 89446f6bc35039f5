/*
 * Checks the two converters, mostly with tables of samples whose name is shown on failure.
 * Well-formed text must survive both directions; malformed UTF-8 goes one way, since a U+FFFD no
 * longer tells which bytes it replaced.
 */
#include "platform/utf16.h"

#include <gtest/gtest.h>

namespace vornalt::platform {
namespace {

struct Utf8Case {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

TEST(Utf16, ConvertsWellFormedTextBothWays) {
  // The NUL case passes its length, 3, because a bare literal would end at the NUL and test just
  // "a".
  const Utf8Case cases[] = {
      {"empty", "", u""},
      {"ascii", "C:\\Icinga\\storcli64.exe", u"C:\\Icinga\\storcli64.exe"},
      {"two bytes",
       "Gr\xC3\xBC\xC3\x9F"
       "e",
       u"Gr\u00FC\u00DFe"},
      {"three bytes", "\xE2\x9C\x93 \xEF\xBF\xBD", u"\u2713 \uFFFD"},
      {"surrogate pair", "\xF0\x9F\x98\x80!", u"\U0001F600!"},
      {"largest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"embedded NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.name;
    EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.name;
  }
}

// The number of U+FFFD shows where decoding resumes. C0 can start no sequence, so C0 AF gives two;
// E2 9C is a valid beginning cut short and gives one; in E2 C3 BC the C3 is not swallowed and
// still yields U+00FC.
TEST(Utf16, ReplacesEachMalformedSequenceOnce) {
  const Utf8Case cases[] = {
      {"stray continuation byte", "a\x80z", u"a\uFFFDz"},
      {"invalid lead byte", "\xFF\xC0\xC1", u"\uFFFD\uFFFD\uFFFD"},
      {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"truncated at the end", "ok\xE2\x9C", u"ok\uFFFD"},
      {"truncated before ASCII", "\xF0\x9F\x98z", u"\uFFFDz"},
      {"truncated before a new sequence", "\xE2\xC3\xBC", u"\uFFFD\u00FC"},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.name;
}

TEST(Utf16, ReplacesUnpairedSurrogates) {
  EXPECT_EQ(utf16ToUtf8(u"a\xD800z"), "a\xEF\xBF\xBDz");
  EXPECT_EQ(utf16ToUtf8(u"\xDC00"), "\xEF\xBF\xBD");
  EXPECT_EQ(utf16ToUtf8(u"\xD83D"), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace vornalt::platform
