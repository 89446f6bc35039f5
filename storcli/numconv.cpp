#include "storcli/numconv.h"

#include <charconv>
#include <string>
#include <system_error>

namespace vornalt::storcli {

namespace {

Error invalid(std::string_view text) {
  return Error{"invalid number \"" + std::string(text) + "\""};
}

Error outOfRange(std::string_view text) {
  return Error{"number \"" + std::string(text) + "\" is out of range"};
}

bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char ch : s) {
    if (ch < '0' || ch > '9') return false;
  }
  return true;
}

// Converts the digits of s (already checked) into T, which from_chars range-checks.
template <class T>
Expected<T> convert(std::string_view digits, std::string_view whole) {
  T v{};
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (ec == std::errc::result_out_of_range) return outOfRange(whole);
  if (ec != std::errc{} || end != digits.data() + digits.size()) return invalid(whole);
  return v;
}

}  // namespace

Expected<std::uint64_t> parseUint64(std::string_view text) {
  if (!allDigits(text)) return invalid(text);
  return convert<std::uint64_t>(text, text);
}

Expected<std::int64_t> parseInt64(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  if (!allDigits(digits)) return invalid(text);
  // from_chars takes "-" but not "+"; let it see the minus so INT64_MIN stays in range.
  std::string_view signedDigits = text.front() == '+' ? digits : text;
  return convert<std::int64_t>(signedDigits, text);
}

}  // namespace vornalt::storcli
