/*
 * Splits text into pieces by cutting at blanks, moving a view along the caller's text and copying
 * just the finished pieces.
 */
#include "cmd/vornalt/text_wrap.h"

namespace vornalt {

namespace {

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

std::vector<std::string> wrapText(std::string_view text, int width) {
  const std::size_t w = width < 1 ? 1 : static_cast<std::size_t>(width);
  std::vector<std::string> pieces;
  std::string_view rest = trimBlanks(text);
  while (rest.size() > w) {
    // With width 5, "ab cd ef" has its last blank within "ab cd" at 2, so "ab" is cut off and "cd
    // ef" fits as the last piece.
    std::size_t cut = rest.substr(0, w).rfind(' ');
    if (cut == std::string_view::npos) {
      cut = rest.find(' ', w);
      if (cut == std::string_view::npos) break;
    }
    pieces.emplace_back(trimBlanks(rest.substr(0, cut)));
    // Trimming keeps rest from starting with a blank. cut is therefore above 0 and the loop gets
    // shorter text each round.
    rest = trimBlanks(rest.substr(cut));
  }
  if (!rest.empty()) pieces.emplace_back(rest);
  return pieces;
}

}  // namespace vornalt
