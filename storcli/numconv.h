#pragma once

#include <cstdint>
#include <string_view>

#include "util/expected.h"

namespace vornalt::storcli {

// Reads text as an unsigned decimal integer: digits only, no sign, no blanks, within 64 bits.
// Errors quote the text: invalid number "eX", number "99999999999999999999" is out of range.
Expected<std::uint64_t> parseUint64(std::string_view text);

// Reads text as a signed decimal integer: an optional "+" or "-", then digits only, within
// 64 bits. Errors read as for parseUint64.
Expected<std::int64_t> parseInt64(std::string_view text);

}  // namespace vornalt::storcli
