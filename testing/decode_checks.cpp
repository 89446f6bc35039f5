/*
 * Parses the text a second time with json::check and requires both failures to carry the same
 * error text.
 */
#include "testing/decode_checks.h"

#include <gtest/gtest.h>

#include "json/parse.h"

namespace vornalt::test {

void expectWholeParseError(std::string_view text, const Expected<void>& decoded) {
  const Expected<void> parsed = json::check(text);
  ASSERT_FALSE(parsed.ok());
  ASSERT_FALSE(decoded.ok());
  EXPECT_EQ(decoded.error().text(), parsed.error().text());
}

}  // namespace vornalt::test
