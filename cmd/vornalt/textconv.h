#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "util/expected.h"

namespace vornalt {

// s between double quotes, with quotes, backslashes and control bytes escaped, so a value
// from the user can stand inside a message without breaking it.
std::string quoteText(std::string_view s);

// A decimal signed 64-bit integer with an optional sign and nothing else around it. The error
// quotes the text.
Expected<std::int64_t> parseInt64(std::string_view s);

// A decimal unsigned 64-bit integer with an optional plus sign. The error quotes the text.
Expected<std::uint64_t> parseUint64(std::string_view s);

// The boolean words of the command line: "1", "t", "T", "TRUE", "true", "True" and the
// matching false words. The error quotes the text.
Expected<bool> parseBoolWord(std::string_view s);

// A double-quoted string with backslash escapes (\a \b \f \n \r \t \v \\ \", three octal
// digits, \xHH, \uHHHH, \UHHHHHHHH) without its quotes. Anything else fails: a missing quote,
// an unescaped quote or line feed inside, an unknown or short escape, a code point that is
// not a Unicode scalar value.
Expected<std::string> unquoteDoubleQuoted(std::string_view s);

}  // namespace vornalt
