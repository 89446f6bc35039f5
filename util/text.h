#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "util/expected.h"

namespace vornalt {

// Small text helpers shared by every room. Letter case is ASCII only (never the locale's);
// white space is Unicode white space in UTF-8: blank, tab, line feed, vertical tab, form feed,
// carriage return, U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F and
// U+3000. StorCLI writes no-break and em spaces into values such as "41C\u00a0(105.80 F)".

// c in lower case when it is an ASCII capital letter.
constexpr char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// s with its ASCII letters in lower case.
std::string toLowerAscii(std::string_view s);

// True when a and b differ at most in the letter case of ASCII letters.
bool equalFoldAscii(std::string_view a, std::string_view b);

// The byte length of the white-space character at the start of s; 0 when there is none.
std::size_t leadingSpaceLen(std::string_view s);

// s without white space at either end.
std::string_view trimSpace(std::string_view s);

// s split at runs of white space, without empty words.
std::vector<std::string_view> splitWords(std::string_view s);

// The first word of s (white space before it skipped); empty when s holds none.
std::string_view firstWord(std::string_view s);

// s split at every sep: n separators give n+1 parts, empty ones included.
std::vector<std::string_view> splitAll(std::string_view s, char sep);

// s between double quotes, with quotes, backslashes and control bytes escaped, so a value from
// the user can stand inside a message without breaking it.
std::string quoteText(std::string_view s);

// Appends the UTF-8 form of a code point (which the caller has checked to be one).
void appendUtf8(std::string& out, char32_t cp);

// The boolean words of the command line and the environment: "1", "t", "T", "TRUE", "true",
// "True" and the matching false words. The error quotes the text.
Expected<bool> parseBoolWord(std::string_view s);

}  // namespace vornalt
