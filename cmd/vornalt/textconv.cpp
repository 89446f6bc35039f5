/*
 * Parses integers, boolean words and double-quoted strings, and quotes text for messages. A parser
 * takes the whole string and returns the value or an Error; wherever an error shows input, it goes
 * through quoteText first. The integer parsers check the characters with allDigits before
 * from_chars converts them and detects overflow. No state is kept between calls.
 */
#include "cmd/vornalt/textconv.h"

#include <array>
#include <charconv>
#include <limits>

namespace vornalt {

namespace {

constexpr std::string_view kHex = "0123456789abcdef";

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// cp must be a valid code point, which the caller checks first. The lead byte holds the top bits
// and each following byte six more: 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

Error syntaxError(std::string_view s) {
  return Error{"invalid integer " + quoteText(s)};
}
Error rangeError(std::string_view s) {
  return Error{"integer " + quoteText(s) + " out of range"};
}

// Only digits after the sign: from_chars alone would accept a leading minus for the unsigned
// parse of "-0" and stop silently at the first non-digit.
bool allDigits(std::string_view s) {
  // A sign with nothing after it arrives here as empty text, so "+" and "-" end as syntax errors.
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::string quoteText(std::string_view s) {
  std::string out = "\"";
  for (char ch : s) {
    // Where char is signed, a byte from 0x80 up would be negative, pass the test for control bytes
    // and index kHex below 0. As unsigned char it is copied unchanged, which keeps UTF-8 text
    // readable.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // 0x1B is written as \x1b: the high half picks kHex[1], the low half kHex[11].
        if (c < 0x20 || c == 0x7F) {
          out += "\\x";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
  return out;
}

Expected<std::int64_t> parseInt64(std::string_view s) {
  bool negative = false;
  // s stays whole so that an error can quote the text with its sign.
  std::string_view digits = s;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
    negative = digits[0] == '-';
    digits.remove_prefix(1);
  }
  if (!allDigits(digits)) return syntaxError(s);
  std::uint64_t magnitude = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  // A negative number may be one larger in magnitude: 9223372036854775808 is in range with a minus
  // and out of range without.
  const std::uint64_t limit =
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
  // On overflow from_chars leaves magnitude at 0, which would pass the limit, so ec has to be
  // tested as well.
  if (ec == std::errc::result_out_of_range || magnitude > limit) return rangeError(s);
  if (ec != std::errc() || end != digits.data() + digits.size()) return syntaxError(s);
  if (!negative) return static_cast<std::int64_t>(magnitude);
  // Two's complement negation in unsigned arithmetic keeps INT64_MIN defined.
  return static_cast<std::int64_t>(~magnitude + 1);
}

Expected<std::uint64_t> parseUint64(std::string_view s) {
  std::string_view digits = s;
  // A minus is left in place and then fails allDigits, so even "-0" is a syntax error here.
  if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
  if (!allDigits(digits)) return syntaxError(s);
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec == std::errc::result_out_of_range) return rangeError(s);
  if (ec != std::errc() || end != digits.data() + digits.size()) return syntaxError(s);
  return value;
}

Expected<bool> parseBoolWord(std::string_view s) {
  static constexpr std::array<std::string_view, 6> kTrue = {"1", "t", "T", "TRUE", "true", "True"};
  static constexpr std::array<std::string_view, 6> kFalse = {"0",     "f",     "F",
                                                             "FALSE", "false", "False"};
  // Words are compared whole and as they stand, so mixed forms such as "tRUE" and words such as
  // "yes" are errors.
  for (std::string_view w : kTrue) {
    if (s == w) return true;
  }
  for (std::string_view w : kFalse) {
    if (s == w) return false;
  }
  return Error{"invalid boolean value " + quoteText(s)};
}

Expected<std::string> unquoteDoubleQuoted(std::string_view s) {
  // A lone quote is both the first and the last character; the length test is what rejects it.
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') {
    return Error{"missing double quote at the start or end"};
  }
  std::string_view in = s.substr(1, s.size() - 2);
  std::string out;
  // No escape decodes to more bytes than it is written with, so the input's length is enough room.
  out.reserve(in.size());
  std::size_t i = 0;
  while (i < in.size()) {
    const char c = in[i];
    if (c == '"') return Error{"unescaped double quote inside the quoted value"};
    if (c == '\n') return Error{"line feed inside the quoted value"};
    if (c != '\\') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 >= in.size()) return Error{"backslash at the end of the quoted value"};
    const char e = in[i + 1];
    const std::size_t start = i;
    i += 2;
    switch (e) {
      // continue goes on with the while loop. An escape that needs digits leaves the switch by
      // break and is decoded below.
      case 'a':
        out += '\a';
        continue;
      case 'b':
        out += '\b';
        continue;
      case 'f':
        out += '\f';
        continue;
      case 'n':
        out += '\n';
        continue;
      case 'r':
        out += '\r';
        continue;
      case 't':
        out += '\t';
        continue;
      case 'v':
        out += '\v';
        continue;
      case '\\':
        out += '\\';
        continue;
      case '"':
        out += '"';
        continue;
      default:
        break;
    }
    std::size_t digits = 0;
    int base = 16;
    if (e == 'x') {
      digits = 2;
    } else if (e == 'u') {
      digits = 4;
    } else if (e == 'U') {
      digits = 8;
    } else if (e >= '0' && e <= '7') {
      digits = 3;
      base = 8;
      // An octal escape has no letter, so i steps back to e, its first digit. \101 then adds up as
      // 1, 8, 65, which is "A".
      i = start + 1;
    } else {
      return Error{"unknown escape sequence " + quoteText(in.substr(start, 2)) +
                   " in the quoted value"};
    }
    if (in.size() - i < digits) {
      return Error{"short escape sequence " + quoteText(in.substr(start)) + " in the quoted value"};
    }
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < digits; ++k) {
      const int d = hexDigit(in[i + k]);
      if (d < 0 || d >= base) {
        return Error{"bad escape sequence " + quoteText(in.substr(start, i + digits - start)) +
                     " in the quoted value"};
      }
      // Eight hex digits fill exactly 32 bits, so value cannot overflow.
      value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(d);
    }
    const std::string_view seq = in.substr(start, i + digits - start);
    i += digits;
    if (e == 'x' || base == 8) {
      // Two hex digits end at 255, so just an octal escape can get here, such as \400, which is
      // 256.
      if (value > 0xFF) return Error{"octal escape " + quoteText(seq) + " is above 255"};
      out += static_cast<char>(value);
    } else {
      if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return Error{"escape " + quoteText(seq) + " is no Unicode code point"};
      }
      appendUtf8(out, value);
    }
  }
  return out;
}

}  // namespace vornalt
