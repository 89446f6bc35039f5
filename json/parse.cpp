/*
 * Parses a whole JSON text into simdjson's tree and hands it out as Nodes, which keep simdjson out
 * of the header. Tree::parse goes through json::parse to parseText, a second time with marked
 * numbers if the first attempt fails on a number. Whether marks are present is stored in the root
 * Node and copied to each child, since the readers cannot otherwise tell a marked number from a
 * string.
 */
#include "json/parse.h"

#include <simdjson.h>

#include <cstring>
#include <memory>
#include <type_traits>

#include "json/decode.h"
#include "json/dom.h"

namespace vornalt::json {

namespace {

// Parses in place only if capacity covers the text and the padding; a capacity of 0 therefore
// means a copy. The false passed to simdjson stops it from making its own copy, so the padding
// must be there already. The copy may be freed on return because the tree keeps its strings in the
// parser.
simdjson::error_code parseText(simdjson::dom::parser& parser, std::string_view bytes,
                               std::size_t capacity, simdjson::dom::element& doc) {
  if (capacity >= bytes.size() + simdjson::SIMDJSON_PADDING) {
    return parser.parse(bytes.data(), bytes.size(), false).get(doc);
  }
  // simdjson reads a little past the end of its input, so the bytes go into a padded copy.
  auto padded = std::make_unique_for_overwrite<char[]>(bytes.size() + simdjson::SIMDJSON_PADDING);
  // An empty view may hold a null pointer, which memcpy must not be given even for 0 bytes.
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
    // With nothing to mark, as for the malformed 01, the first error stands.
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

// The mark is tested before the type because simdjson sees a marked number as a string:
// 18446744073709551616 gives "number" here, and describe() appends its digits.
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

// The one way between a Node's bytes and simdjson's element. Both directions copy the bytes, which
// needs the element to be trivially copyable and to fit in raw_, as asserted here.
struct TreeAccess {
  static_assert(sizeof(Node::raw_) >= sizeof(simdjson::dom::element) &&
                alignof(Node) >= alignof(simdjson::dom::element));
  static_assert(std::is_trivially_copyable_v<simdjson::dom::element>);

  static simdjson::dom::element element(const Node& n) {
    simdjson::dom::element e;
    std::memcpy(static_cast<void*>(&e), n.raw_, sizeof e);
    return e;
  }
  static Marks marks(const Node& n) { return n.marked_ ? Marks::Present : Marks::Absent; }
  static Node node(simdjson::dom::element e, Marks marks) {
    Node n;
    std::memcpy(n.raw_, static_cast<const void*>(&e), sizeof e);
    n.marked_ = marks == Marks::Present;
    return n;
  }
};

// simdjson reports an integer as unsigned only when it is too big for int64: 9223372036854775807
// is Int, 9223372036854775808 is Uint, and 18446744073709551616, held as a marked string, is Wide.
Node::Kind Node::kind() const {
  const simdjson::dom::element e = TreeAccess::element(*this);
  switch (e.type()) {
    case simdjson::dom::element_type::ARRAY:
      return Kind::Array;
    case simdjson::dom::element_type::OBJECT:
      return Kind::Object;
    case simdjson::dom::element_type::INT64:
      return Kind::Int;
    case simdjson::dom::element_type::UINT64:
      return Kind::Uint;
    case simdjson::dom::element_type::DOUBLE:
      return Kind::Double;
    case simdjson::dom::element_type::STRING:
      return markedNumber(e, TreeAccess::marks(*this)) ? Kind::Wide : Kind::String;
    case simdjson::dom::element_type::BOOL:
      return Kind::Bool;
    case simdjson::dom::element_type::NULL_VALUE:
      return Kind::Null;
  }
  return Kind::Null;
}

std::int64_t Node::int64() const {
  std::int64_t n = 0;
  if (TreeAccess::element(*this).get_int64().get(n) != simdjson::SUCCESS) return 0;
  return n;
}

// simdjson converts between its integer types where the value fits, so an Int node of 5 gives 5
// here, while -1 gives 0.
std::uint64_t Node::uint64() const {
  std::uint64_t n = 0;
  if (TreeAccess::element(*this).get_uint64().get(n) != simdjson::SUCCESS) return 0;
  return n;
}

bool Node::boolean() const {
  bool b = false;
  if (TreeAccess::element(*this).get_bool().get(b) != simdjson::SUCCESS) return false;
  return b;
}

std::optional<std::string_view> Node::text() const {
  return stringValue(TreeAccess::element(*this), TreeAccess::marks(*this));
}

void Node::eachMember(FunctionRef<bool(std::string_view, Node)> visit) const {
  simdjson::dom::object object;
  // A nonzero error code means the node is no object. Duplicate keys are each visited, and keys
  // need no unmarking because markNumbers leaves them alone.
  if (TreeAccess::element(*this).get_object().get(object)) return;
  for (auto [key, value] : object) {
    if (!visit(key, TreeAccess::node(value, TreeAccess::marks(*this)))) return;
  }
}

void Node::eachItem(FunctionRef<bool(Node)> visit) const {
  simdjson::dom::array array;
  if (TreeAccess::element(*this).get_array().get(array)) return;
  for (simdjson::dom::element item : array) {
    if (!visit(TreeAccess::node(item, TreeAccess::marks(*this)))) return;
  }
}

std::string_view Node::typeWord() const {
  // The qualification is needed: inside the class the plain name finds this member, not the free
  // function.
  return json::typeWord(TreeAccess::element(*this), TreeAccess::marks(*this));
}

std::string Node::describe() const {
  return json::describe(TreeAccess::element(*this), TreeAccess::marks(*this));
}

struct Tree::Parser {
  simdjson::dom::parser parser;
};

Tree::Tree() : parser_(std::make_unique<Parser>()) {}
// Defined here, where Parser is complete, because unique_ptr needs the full type to delete it.
Tree::~Tree() = default;

// The parser's buffers are reused, so a new parse overwrites the tree that earlier Nodes refer to.
Expected<Node> Tree::parse(std::string_view bytes, std::size_t capacity) {
  auto parsed = json::parse(parser_->parser, bytes, capacity);
  if (!parsed) return parsed.error();
  return TreeAccess::node(parsed->root, parsed->marks);
}

Expected<void> check(std::string_view bytes) {
  simdjson::dom::parser parser;
  auto parsed = parse(parser, bytes);
  if (!parsed) return parsed.error();
  return {};
}

}  // namespace vornalt::json
