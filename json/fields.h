#pragma once

// The light half of the JSON decoder: what a record header needs to declare its table, without
// pulling in simdjson. The templates that walk the tables live in decode.h and are included only
// by the .cpp files that define tables.

#include <cstdint>
#include <span>
#include <string_view>

namespace vornalt::json {

class Ctx;
class Value;
class Document;

// What a key must hold when nothing reads it. StorCLI's reports carry far more than the check
// evaluates; such keys are still checked, so that a malformed report fails as it would if every
// value were read, but their values are not kept.
enum class Kind : std::uint8_t {
  Text,   // a string
  Int,    // an integer within 64 signed bits
  Uint,   // an integer within 64 unsigned bits, not negative
  Any,    // any value: StorCLI writes some as a number on one controller, a text on another
  Block,  // an object whose members are checked against a nested table (none: any members)
  List,   // an array of objects, each checked against a nested table
};

// One row of a table of checked keys: StorCLI's key, letter for letter, and what it must hold.
struct Check {
  std::string_view key;
  Kind kind;
  std::span<const Check> members{};  // Block and List: the table of their members
};

constexpr Check text(std::string_view key) {
  return {key, Kind::Text};
}
constexpr Check integer(std::string_view key) {
  return {key, Kind::Int};
}
constexpr Check unsignedInt(std::string_view key) {
  return {key, Kind::Uint};
}
constexpr Check any(std::string_view key) {
  return {key, Kind::Any};
}
constexpr Check block(std::string_view key, std::span<const Check> members = {}) {
  return {key, Kind::Block, members};
}
constexpr Check list(std::string_view key, std::span<const Check> members) {
  return {key, Kind::List, members};
}

// One row of a record's table: either a key whose value fills a member (built with
// field<&R::member>("key"), decode.h) or a key that is only checked (a Check).
template <class R>
struct Field {
  using Decode = void (*)(R&, Value&, Ctx&);

  constexpr Field(std::string_view k, Decode d) : key(k), decode(d) {}
  constexpr Field(const Check& c)  // NOLINT: a checked key stands in a table as it is
      : key(c.key), decode(nullptr), check(c) {}

  std::string_view key;
  Decode decode;  // null for a checked key
  Check check{};
};

// A record opts into table-driven decoding by declaring, next to its type,
//   std::span<const json::Field<R>> jsonFields(const R*);
// and defining it in the source file of that header. A type with decoding rules of its own
// declares instead
//   void decodeJson(R&, json::Value&, json::Ctx&);

}  // namespace vornalt::json
