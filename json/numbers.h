#pragma once

// Numbers beyond 64 bits. JSON sets no limit on a number's size, but simdjson holds only 64-bit
// integers and doubles and rejects the whole document for one it cannot hold, such as a vendor
// counter of 20 digits under a key nothing reads. The document is then parsed again with each
// such number written as a marked string: U+0000 followed by the number's text. A string value
// of the document that itself begins with U+0000 gets a second one, so a marked number and a
// text never meet. The readers of a parsed tree (dom.h) undo the marks of a document parsed with
// them and take any other document as it is.

#include <optional>
#include <string>
#include <string_view>

namespace vornalt::json {

// Whether a document was parsed from markNumbers' text, where a leading U+0000 is a mark.
enum class Marks : bool { Absent, Present };

// text with every well-formed number that simdjson cannot hold marked, and every string value
// that begins with U+0000 given a second one; nothing when neither occurs. Object keys and
// malformed numbers stay as they are, so a malformed document stays malformed.
std::optional<std::string> markNumbers(std::string_view text);

// Whether token is a number as JSON's grammar writes one that simdjson cannot hold: an integer
// beyond 64 bits or a double that overflows ("18446744073709551616", "1e400").
bool wideNumber(std::string_view token);

}  // namespace vornalt::json
