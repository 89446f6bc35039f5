/*
 * Reads a temperature from report text by parsing its first word as an integer, with one rule for
 * drives and another for units such as batteries. The NumOrString overloads pass a number through
 * and hand text to their text counterparts.
 */
#include "storcli/temperature.h"

#include "storcli/errors.h"
#include "util/text.h"

namespace vornalt::storcli {

std::optional<Celsius> driveCelsius(std::string_view text) {
  if (notAvailable(trimSpace(text))) return std::nullopt;
  // "32C (89.60 F)" gives the word "32C", which reads as 32 once the "C" is gone.
  std::string_view word = firstWord(text);
  if (!word.empty() && word.back() == 'C') word.remove_suffix(1);
  return parseInt64(word);
}

std::optional<Celsius> driveCelsius(const std::optional<NumOrString>& value) {
  if (!value) return std::nullopt;
  if (value->Number) return Celsius(*value->Number);
  if (!value->String) return std::nullopt;
  return driveCelsius(*value->String);
}

Celsius unitCelsius(std::string_view text) {
  return parseInt64(firstWord(text));
}

Celsius unitCelsius(const std::optional<NumOrString>& value) {
  if (value && value->Number) return *value->Number;
  return unitCelsius(valueText(value));
}

}  // namespace vornalt::storcli
