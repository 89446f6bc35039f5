#include "util/decimal.h"

#include <limits>

namespace vornalt {

namespace {

// The magnitude of the digits, no larger than limit. from_chars is not used: it takes a
// leading "-" for unsigned types and stops silently at the first non-digit.
Decimal<std::uint64_t> magnitude(std::string_view digits, std::uint64_t limit) {
  if (digits.empty()) return {0, DecimalFault::Syntax};
  std::uint64_t n = 0;
  bool overflow = false;
  for (char c : digits) {
    if (c < '0' || c > '9') return {0, DecimalFault::Syntax};
    const auto d = static_cast<std::uint64_t>(c - '0');
    if (n > (limit - d) / 10) overflow = true;
    if (!overflow) n = n * 10 + d;
  }
  // Every byte is looked at first, so "99999999999999999999x" is a syntax fault.
  if (overflow) return {0, DecimalFault::Range};
  return {n, DecimalFault::None};
}

}  // namespace

Decimal<std::int64_t> parseDecimalInt64(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  const auto m = magnitude(text, negative ? max + 1 : max);
  if (!m) return {0, m.fault};
  // Negated in unsigned arithmetic so that INT64_MIN stays defined.
  return {static_cast<std::int64_t>(negative ? ~m.value + 1 : m.value), DecimalFault::None};
}

Decimal<std::uint64_t> parseDecimalUint64(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return magnitude(text, std::numeric_limits<std::uint64_t>::max());
}

}  // namespace vornalt
