#include "json/parse.h"

#include <cstring>
#include <memory>

namespace vornalt::json {

namespace {

simdjson::error_code parseText(simdjson::dom::parser& parser, std::string_view bytes,
                               std::size_t capacity, simdjson::dom::element& doc) {
  if (capacity >= bytes.size() + simdjson::SIMDJSON_PADDING) {
    return parser.parse(bytes.data(), bytes.size(), false).get(doc);
  }
  // simdjson reads a little past the end of its input, so the bytes go into a padded copy.
  auto padded = std::make_unique_for_overwrite<char[]>(bytes.size() + simdjson::SIMDJSON_PADDING);
  if (!bytes.empty()) std::memcpy(padded.get(), bytes.data(), bytes.size());
  std::memset(padded.get() + bytes.size(), 0, simdjson::SIMDJSON_PADDING);
  return parser.parse(padded.get(), bytes.size(), false).get(doc);
}

}  // namespace

Expected<Parsed> parse(simdjson::dom::parser& parser, std::string_view bytes,
                       std::size_t capacity) {
  Parsed doc;
  simdjson::error_code err = parseText(parser, bytes, capacity, doc.root);
  // A number simdjson cannot hold fails the whole document; marked, it is a value like any.
  if (err == simdjson::NUMBER_ERROR) {
    if (auto marked = markNumbers(bytes)) {
      err = parseText(parser, *marked, marked->capacity(), doc.root);
      doc.marks = Marks::Present;
    }
  }
  if (err != simdjson::SUCCESS) {
    return Error{std::string("json: ") + simdjson::error_message(err)};
  }
  return doc;
}

std::string_view typeWord(const simdjson::dom::element& e, Marks marks) {
  if (markedNumber(e, marks)) return "number";
  switch (e.type()) {
    case simdjson::dom::element_type::ARRAY:
      return "array";
    case simdjson::dom::element_type::OBJECT:
      return "object";
    case simdjson::dom::element_type::INT64:
    case simdjson::dom::element_type::UINT64:
    case simdjson::dom::element_type::DOUBLE:
      return "number";
    case simdjson::dom::element_type::STRING:
      return "string";
    case simdjson::dom::element_type::BOOL:
      return "bool";
    case simdjson::dom::element_type::NULL_VALUE:
      return "null";
  }
  return "value";
}

std::string describe(const simdjson::dom::element& e, Marks marks) {
  std::string got(typeWord(e, marks));
  if (e.is_number()) {
    // Appended piecewise: g++ 12 at -O3 misreports " " + std::string as an overlapping copy.
    got += ' ';
    got += simdjson::minify(e);
  } else if (auto wide = markedNumber(e, marks)) {
    got += ' ';
    got += *wide;
  }
  return got;
}

}  // namespace vornalt::json
