/*
 * Runs a table of quoted inputs through unquoteDoubleQuoted and compares the decoded bytes or the
 * exact error text.
 */
#include "cmd/vornalt/unquote.h"

#include <gtest/gtest.h>

#include <vector>

namespace vornalt {
namespace {

TEST(Unquote, Table) {
  struct Case {
    std::string in;
    std::string want;  // the value, or the error text when fails is set
    bool fails = false;
  };
  const std::vector<Case> cases = {
      {R"("abc")", "abc"},
      {R"("")", ""},
      {R"("C:\\Program Files\\x.exe")", "C:\\Program Files\\x.exe"},
      {R"("say \"hi\"")", "say \"hi\""},
      {R"("\a\b\f\n\r\t\v")", "\a\b\f\n\r\t\v"},
      {R"("\101\x42\u00e9\U0001F600")", "AB\xC3\xA9\xF0\x9F\x98\x80"},
      {R"("\000")", std::string(1, '\0')},
      {"\"caf\xC3\xA9\"", "caf\xC3\xA9"},
      {R"("abc)", "missing double quote at the start or end", true},
      {R"(")", "missing double quote at the start or end", true},
      {R"("a"b")", "unescaped double quote inside the quoted value", true},
      {"\"a\nb\"", "line feed inside the quoted value", true},
      {R"("a\")", "backslash at the end of the quoted value", true},
      {R"("\'")", R"(unknown escape sequence "\\'" in the quoted value)", true},
      {R"("\q")", R"(unknown escape sequence "\\q" in the quoted value)", true},
      {R"("\x4")", R"(short escape sequence "\\x4" in the quoted value)", true},
      {R"("\x4g")", R"(bad escape sequence "\\x4g" in the quoted value)", true},
      {R"("\189")", R"(bad escape sequence "\\189" in the quoted value)", true},
      {R"("\400")", R"(octal escape "\\400" is above 255)", true},
      {R"("\uD800")", R"(escape "\\uD800" is no Unicode code point)", true},
      {R"("\U00110000")", R"(escape "\\U00110000" is no Unicode code point)", true},
  };
  for (const Case& c : cases) {
    auto got = unquoteDoubleQuoted(c.in);
    if (c.fails) {
      // The ASSERT leaves the whole test, so after a row with the wrong outcome the later rows do
      // not run.
      ASSERT_FALSE(got.ok()) << c.in;
      EXPECT_EQ(got.error().message, c.want) << c.in;
    } else {
      ASSERT_TRUE(got.ok()) << c.in << ": " << got.error().message;
      EXPECT_EQ(*got, c.want) << c.in;
    }
  }
}

}  // namespace
}  // namespace vornalt
