#pragma once

// Inside json/ only: a whole parse with simdjson's DOM, as parse.h's Tree and the decoder's
// syntax errors make it. Numbers beyond 64 bits come as marked strings (numbers.h).

#include <simdjson.h>

#include <optional>
#include <string>
#include <string_view>

#include "json/numbers.h"
#include "util/expected.h"

namespace vornalt::json {

// A parsed document: its root and whether its text was marked (numbers.h).
struct Parsed {
  simdjson::dom::element root;
  Marks marks = Marks::Absent;
};

// Parses bytes as exactly one JSON document. The element lives as long as the parser and does
// not point into bytes. capacity is how many bytes from bytes.data() may be read: with room for
// simdjson's read-ahead behind the text, it is parsed in place, else from a padded copy.
Expected<Parsed> parse(simdjson::dom::parser& parser, std::string_view bytes,
                       std::size_t capacity = 0);

// The text of a marked number ("18446744073709551616"); nothing for any other element.
std::optional<std::string_view> markedNumber(const simdjson::dom::element& e, Marks marks);

// A string element's text with its mark undone; nothing for a marked number and for elements
// that are no strings.
std::optional<std::string_view> stringValue(const simdjson::dom::element& e, Marks marks);

// The JSON type word of an element, as used in error texts ("string", "number", ...).
std::string_view typeWord(const simdjson::dom::element& e, Marks marks);

// An element as type errors show it: its type word, and for a number also the number
// ("number -1", "string", "object").
std::string describe(const simdjson::dom::element& e, Marks marks);

}  // namespace vornalt::json
