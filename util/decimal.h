#pragma once

#include <cstdint>
#include <string_view>

namespace vornalt {

// Why a text is not a decimal integer of the wanted type.
enum class DecimalFault { None, Syntax, Range };

// A decimal integer read from text, or why it could not be read. Each caller words the fault
// itself: a StorCLI value, a device entry and a build value each have their own message.
template <class T>
struct Decimal {
  T value{};
  DecimalFault fault = DecimalFault::None;

  explicit operator bool() const { return fault == DecimalFault::None; }
};

// An optional "+" or "-", then one or more ASCII digits and nothing else, within 64 bits.
// Leading zeros are allowed; white space is not.
Decimal<std::int64_t> parseDecimalInt64(std::string_view text);

// The same for an unsigned value: an optional "+" but no "-" (not even for "-0").
Decimal<std::uint64_t> parseDecimalUint64(std::string_view text);

}  // namespace vornalt
