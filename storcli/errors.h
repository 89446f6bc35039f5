#pragma once

#include <cstdint>
#include <string_view>

#include "util/decimal.h"
#include "util/expected.h"

namespace vornalt::storcli {

// An address key of an enclosure or drive does not have the shape StorCLI gives it.
inline Error errBadIdStr() {
  return Error{"the ID string is invalid"};
}

// A slot report entry holds a member that is neither the command status nor the drive data.
inline Error errUnknownSlotData() {
  return Error{"unknown slot data"};
}

// A StorCLI version text is not a four-part dotted number.
inline Error errBadVerStr() {
  return Error{"the version string was not able to be parsed"};
}

// A number StorCLI writes as text (an enclosure or slot number, a version part, a temperature)
// read with the one decimal parser; the conversion error quotes the text:
// invalid number "N/A", number "99999999999999999999" is out of range.
Expected<std::uint64_t> parseUint64(std::string_view text);
Expected<std::int64_t> parseInt64(std::string_view text);

}  // namespace vornalt::storcli
