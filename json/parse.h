#pragma once

// A whole parse of a JSON text, for what reads a text at random (the thresholds file, a quoted
// drive key) and for tests that hold the decoder (decode.h) to a whole parse's verdict. Numbers
// beyond 64 bits are values like any other: Wide nodes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "json/function_ref.h"
#include "util/expected.h"

namespace vornalt::json {

// One value of a parsed tree; it lives as long as the tree's parse.
class Node {
 public:
  enum class Kind : std::uint8_t { Object, Array, Int, Uint, Double, Wide, String, Bool, Null };

  Kind kind() const;
  bool isNull() const { return kind() == Kind::Null; }
  bool isObject() const { return kind() == Kind::Object; }
  bool isArray() const { return kind() == Kind::Array; }

  // The value of an Int, Uint or Bool node; others give 0 and false.
  std::int64_t int64() const;
  std::uint64_t uint64() const;
  bool boolean() const;
  // A String node's text; none for any other node.
  std::optional<std::string_view> text() const;

  // Calls visit(key, value) for each member of an Object node in text order, until visit
  // returns false. Nothing for other nodes.
  void eachMember(FunctionRef<bool(std::string_view, Node)> visit) const;
  // Calls visit(item) for each element of an Array node in order, until visit returns false.
  void eachItem(FunctionRef<bool(Node)> visit) const;

  // The JSON type word of the node, as error texts use it ("string", "number", ...).
  std::string_view typeWord() const;
  // The node as type errors show it: its type word, and for a number also the number
  // ("number -1", "string", "object").
  std::string describe() const;

 private:
  friend struct TreeAccess;
  Node() = default;
  // simdjson's element, placed here by parse.cpp (which checks the size).
  alignas(8) std::byte raw_[16]{};
  bool marked_ = false;  // the tree's text was parsed with marks (numbers.h)
};

// A parser and what it last parsed.
class Tree {
 public:
  Tree();
  ~Tree();
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;

  // Parses bytes as exactly one JSON document: its root, which does not point into bytes and
  // lives until the next parse or the tree's end; else the syntax error. capacity is how many
  // bytes from bytes.data() may be read: with room for the parser's read-ahead (kReadAhead,
  // decode.h) behind the text, it is parsed in place, else from a padded copy.
  Expected<Node> parse(std::string_view bytes, std::size_t capacity = 0);

 private:
  struct Parser;
  std::unique_ptr<Parser> parser_;
};

// Whether bytes are exactly one JSON document: nothing, else a whole parse's syntax error.
Expected<void> check(std::string_view bytes);

}  // namespace vornalt::json
