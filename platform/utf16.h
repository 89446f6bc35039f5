#pragma once

#include <string>
#include <string_view>

namespace vornalt::platform {

// The UTF-16 form of UTF-8 text, as Windows' wide-character calls take it. Each malformed
// sequence (stray continuation byte, overlong form, encoded surrogate, truncated sequence,
// code point above U+10FFFF) becomes one U+FFFD. An embedded NUL is kept.
std::u16string utf8ToUtf16(std::string_view text);

// The UTF-8 form of UTF-16 text; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

}  // namespace vornalt::platform
