/*
 * Decodes a double-quoted string in one pass. After the outer quotes are taken off, plain
 * characters are copied, one-letter escapes are replaced in the switch, and numeric escapes share
 * a digit loop that differs by digit count and base. The first fault ends the pass with an Error
 * and the partial result is dropped.
 */
#include "cmd/vornalt/unquote.h"

#include <cstdint>

#include "util/text.h"

namespace vornalt {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Expected<std::string> unquoteDoubleQuoted(std::string_view s) {
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') {
    return Error{"missing double quote at the start or end"};
  }
  std::string_view in = s.substr(1, s.size() - 2);
  std::string out;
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
    // For "a\" the closing quote was already cut off, so the backslash is the last character and
    // has nothing to escape.
    if (i + 1 >= in.size()) return Error{"backslash at the end of the quoted value"};
    const char e = in[i + 1];
    // start stays on the backslash while i moves on, so that errors can show the escape as it was
    // written.
    const std::size_t start = i;
    i += 2;
    switch (e) {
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
      i = start + 1;
    } else {
      return Error{"unknown escape sequence " + quoteText(in.substr(start, 2)) +
                   " in the quoted value"};
    }
    // i is at most in.size() here, because the character after the backslash exists, so the
    // subtraction cannot wrap around.
    if (in.size() - i < digits) {
      return Error{"short escape sequence " + quoteText(in.substr(start)) + " in the quoted value"};
    }
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < digits; ++k) {
      const int d = hexDigit(in[i + k]);
      // hexDigit gives -1 for a character that is no digit. Comparing with base also rejects 8, 9
      // and letters in an octal escape.
      if (d < 0 || d >= base) {
        return Error{"bad escape sequence " + quoteText(in.substr(start, i + digits - start)) +
                     " in the quoted value"};
      }
      value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(d);
    }
    const std::string_view seq = in.substr(start, i + digits - start);
    i += digits;
    if (e == 'x' || base == 8) {
      if (value > 0xFF) return Error{"octal escape " + quoteText(seq) + " is above 255"};
      out += static_cast<char>(value);
    } else {
      // 0xD800 to 0xDFFF are the UTF-16 surrogates, which UTF-8 must not encode.
      if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return Error{"escape " + quoteText(seq) + " is no Unicode code point"};
      }
      appendUtf8(out, value);
    }
  }
  return out;
}

}  // namespace vornalt
