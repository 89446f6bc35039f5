/*
 * Words the faults of the decimal parser for both integer types: Range becomes "is out of range",
 * any other fault "invalid number", and each message quotes the text exactly as it was passed in.
 */
#include "storcli/errors.h"

#include <string>

namespace vornalt::storcli {

namespace {

template <class T>
Expected<T> withWording(const Decimal<T>& d, std::string_view text) {
  if (d) return d.value;
  if (d.fault == DecimalFault::Range) {
    return Error{"number \"" + std::string(text) + "\" is out of range"};
  }
  return Error{"invalid number \"" + std::string(text) + "\""};
}

}  // namespace

Expected<std::uint64_t> parseUint64(std::string_view text) {
  return withWording(parseDecimalUint64(text), text);
}

Expected<std::int64_t> parseInt64(std::string_view text) {
  return withWording(parseDecimalInt64(text), text);
}

}  // namespace vornalt::storcli
