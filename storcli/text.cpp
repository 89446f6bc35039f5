/*
 * Trims, splits and lowercases text by ASCII rules, independent of the locale. The string_view
 * results point into the caller's text, which must outlive them, while toLower returns its own
 * copy.
 */
#include "storcli/text.h"

namespace vornalt::storcli {

namespace {

bool isSpace(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
}

}  // namespace

std::string_view trimSpace(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::string toLower(std::string_view s) {
  std::string out(s);
  for (char& ch : out) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return out;
}

std::vector<std::string_view> splitAll(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  for (;;) {
    // Without a further separator the substr below takes the whole rest. "a,,b" split at ',' gives
    // "a", "" and "b", and an empty s gives one empty part.
    std::size_t at = s.find(sep);
    parts.push_back(s.substr(0, at));
    if (at == std::string_view::npos) return parts;
    s.remove_prefix(at + 1);
  }
}

std::vector<std::string_view> splitWords(std::string_view s) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && isSpace(s[i])) ++i;
    std::size_t start = i;
    while (i < s.size() && !isSpace(s[i])) ++i;
    // After trailing white space start is already at the end of s; this test keeps that empty word
    // out.
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

}  // namespace vornalt::storcli
