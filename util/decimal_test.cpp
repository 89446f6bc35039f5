/*
 * Runs one table of texts through both 64-bit parsers, so that the signed and the unsigned grammar
 * are checked side by side. Each result is turned into text first, which lets a single expected
 * string stand for either a value or a fault.
 */
#include "util/decimal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vornalt {
namespace {

// Value as decimal text, or the fault's name.
template <class T>
std::string show(const Decimal<T>& d) {
  // There is no default label, so a compiler that checks switches over enums can point out a new
  // fault that has no name here.
  switch (d.fault) {
    case DecimalFault::None:
      return std::to_string(d.value);
    case DecimalFault::Syntax:
      return "syntax";
    case DecimalFault::Range:
      return "range";
  }
  return "?";
}

TEST(Decimal, OneGrammarForBothTypes) {
  struct Case {
    std::string in;
    std::string asSigned, asUnsigned;
  };
  // 9223372036854775807 fits both types, and one more is a range fault for the signed parser only.
  // A minus sign is a syntax fault for the unsigned parser, even before a zero.
  const std::vector<Case> cases = {
      {"0", "0", "0"},
      {"007", "7", "7"},
      {"+42", "42", "42"},
      {"-5", "-5", "syntax"},
      {"-0", "0", "syntax"},
      {"9223372036854775807", "9223372036854775807", "9223372036854775807"},
      {"9223372036854775808", "range", "9223372036854775808"},
      {"-9223372036854775808", "-9223372036854775808", "syntax"},
      {"-9223372036854775809", "range", "syntax"},
      {"18446744073709551615", "range", "18446744073709551615"},
      {"18446744073709551616", "range", "range"},
      {"99999999999999999999999", "range", "range"},
      // A bad byte anywhere is a syntax fault, also after too many digits.
      {"99999999999999999999999x", "syntax", "syntax"},
      {"", "syntax", "syntax"},
      {"+", "syntax", "syntax"},
      {"-", "syntax", "syntax"},
      {"+-1", "syntax", "syntax"},
      {"--1", "syntax", "syntax"},
      {" 1", "syntax", "syntax"},
      {"1 ", "syntax", "syntax"},
      {"1.0", "syntax", "syntax"},
      {"0x10", "syntax", "syntax"},
      {"\xd9\xa3", "syntax", "syntax"},  // ARABIC-INDIC DIGIT THREE is no ASCII digit
  };
  for (const Case& c : cases) {
    EXPECT_EQ(show(parseDecimalInt64(c.in)), c.asSigned) << '"' << c.in << "\" signed";
    EXPECT_EQ(show(parseDecimalUint64(c.in)), c.asUnsigned) << '"' << c.in << "\" unsigned";
  }
}

}  // namespace
}  // namespace vornalt
