#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vornalt {

// Breaks text into lines for the help text. While what is left is longer than width, it is
// broken at the last blank inside its first width characters and the blank is dropped, so a
// broken-off piece is shorter than width. A word that does not fit stands unbroken on a
// piece of its own. Widths below 1 count as 1.
std::vector<std::string> wrapText(std::string_view text, int width);

}  // namespace vornalt
