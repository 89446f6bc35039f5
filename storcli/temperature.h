#pragma once

// Temperatures as StorCLI writes them, read in one place. Drive reports write the unit right
// after the number ("32C (89.60 F)"), BBU and CacheVault reports and StorCLI2's energy packs
// apart from it ("28 C"); each form is read only as its reports write it, so that a text of the
// other form ("33C" in a BBU report) is no number and fails the rule that reads it.

#include <optional>
#include <string_view>

#include "storcli/envelope.h"
#include "storcli/model.h"

namespace vornalt::storcli {

// A drive's temperature: the first word less one trailing "C"; none for "N/A" (StorCLI has no
// reading).
std::optional<Celsius> driveCelsius(std::string_view text);
// The same for a value written as a number or as such a text; none when there is neither.
std::optional<Celsius> driveCelsius(const std::optional<NumOrString>& value);

// A battery's, CacheVault's or energy pack's temperature: the first word as it stands.
Celsius unitCelsius(std::string_view text);
// The same for a value written as a number or as such a text.
Celsius unitCelsius(const std::optional<NumOrString>& value);

}  // namespace vornalt::storcli
