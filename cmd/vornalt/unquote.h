#pragma once

#include <string>
#include <string_view>

#include "util/expected.h"

namespace vornalt {

// A double-quoted string with backslash escapes (\a \b \f \n \r \t \v \\ \", three octal
// digits, \xHH, \uHHHH, \UHHHHHHHH) without its quotes. Anything else fails: a missing quote,
// an unescaped quote or line feed inside, an unknown or short escape, a code point that is
// not a Unicode scalar value.
Expected<std::string> unquoteDoubleQuoted(std::string_view s);

}  // namespace vornalt
