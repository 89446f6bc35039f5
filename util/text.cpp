/*
 * Trims, splits, folds, quotes and encodes UTF-8 text byte by byte. Trimming and word splitting
 * rest on two matchers that measure one white-space character at the start or the end of a view;
 * callers repeat them until they return 0. The trimmed and split results are views into the
 * caller's text, so that text must outlive them, while quoting and lower-casing build new strings.
 * The boolean parser uses the quoting to show a rejected word in its error.
 */
#include "util/text.h"

#include <array>

namespace vornalt {

namespace {

// White space beyond ASCII, as UTF-8. None of their lead bytes can stand inside another UTF-8
// character, so a match at any position (or at the end) is a whole character.
constexpr std::array<std::string_view, 19> kWideSpaces = {
    "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003",
    "\u2004", "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A",
    "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
};

constexpr bool isAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::size_t trailingSpaceLen(std::string_view s) {
  if (s.empty()) return 0;
  if (isAsciiSpace(s.back())) return 1;
  // No wide space ends in an ASCII byte, so the table is searched only for bytes from 0x80 up. The
  // cast matters where char is signed, because such bytes are negative there.
  if (static_cast<unsigned char>(s.back()) < 0x80) return 0;
  for (std::string_view w : kWideSpaces) {
    // The whole sequence has to match: the last byte of U+00A0 (C2 A0) also ends U+00E0 (C3 A0),
    // which is a letter.
    if (s.ends_with(w)) return w.size();
  }
  return 0;
}

}  // namespace

std::string toLowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = lowerAscii(c);
  return out;
}

bool equalFoldAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

std::size_t leadingSpaceLen(std::string_view s) {
  if (s.empty()) return 0;
  if (isAsciiSpace(s.front())) return 1;
  if (static_cast<unsigned char>(s.front()) < 0x80) return 0;
  for (std::string_view w : kWideSpaces) {
    if (s.starts_with(w)) return w.size();
  }
  return 0;
}

std::string_view trimSpace(std::string_view s) {
  while (std::size_t n = leadingSpaceLen(s)) s.remove_prefix(n);
  while (std::size_t n = trailingSpaceLen(s)) s.remove_suffix(n);
  return s;
}

std::vector<std::string_view> splitWords(std::string_view s) {
  std::vector<std::string_view> words;
  while (true) {
    while (std::size_t n = leadingSpaceLen(s)) s.remove_prefix(n);
    if (s.empty()) return words;
    // s starts with a byte that is no white space here, so the word is at least one byte long and
    // each round shortens s.
    std::size_t end = 0;
    while (end < s.size() && leadingSpaceLen(s.substr(end)) == 0) ++end;
    words.push_back(s.substr(0, end));
    s.remove_prefix(end);
  }
}

std::string_view firstWord(std::string_view s) {
  while (std::size_t n = leadingSpaceLen(s)) s.remove_prefix(n);
  std::size_t end = 0;
  while (end < s.size() && leadingSpaceLen(s.substr(end)) == 0) ++end;
  return s.substr(0, end);
}

std::vector<std::string_view> splitAll(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  while (true) {
    const std::size_t at = s.find(sep);
    // Without a further sep, at is npos and substr takes the whole rest. An empty s or a sep at
    // the end therefore still gives a last, empty part.
    parts.push_back(s.substr(0, at));
    if (at == std::string_view::npos) return parts;
    s.remove_prefix(at + 1);
  }
}

std::string quoteText(std::string_view s) {
  static constexpr std::string_view kHex = "0123456789abcdef";
  std::string out = "\"";
  for (char ch : s) {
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
        // c is unsigned, so bytes from 0x80 up do not count as below 0x20 and UTF-8 passes
        // unchanged.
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

// Each continuation byte carries six bits, and the lead byte holds the rest. U+20AC takes the
// three-byte branch: 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C give E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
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

Expected<bool> parseBoolWord(std::string_view s) {
  static constexpr std::array<std::string_view, 6> kTrue = {"1", "t", "T", "TRUE", "true", "True"};
  static constexpr std::array<std::string_view, 6> kFalse = {"0",     "f",     "F",
                                                             "FALSE", "false", "False"};
  // Only exact matches count, so "tRUE" and " true" both end in the error.
  for (std::string_view w : kTrue) {
    if (s == w) return true;
  }
  for (std::string_view w : kFalse) {
    if (s == w) return false;
  }
  return Error{"invalid boolean value " + quoteText(s)};
}

}  // namespace vornalt
