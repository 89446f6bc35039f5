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

// One row of a record's table: a key whose value fills a member (built with
// field<&R::member>("key"), decode.h). A record holds what the rules read and nothing else:
// keys that no row names are read to their end, so that the text must still be JSON, and may
// hold anything.
template <class R>
struct Field {
  using Decode = void (*)(R&, Value&, Ctx&);

  constexpr Field(std::string_view k, Decode d) : key(k), decode(d) {}

  std::string_view key;
  Decode decode;
};

// A record opts into table-driven decoding by declaring, next to its type,
//   std::span<const json::Field<R>> jsonFields(const R*);
// and defining it in the source file of that header. A type with decoding rules of its own
// declares instead
//   void decodeJson(R&, json::Value&, json::Ctx&);

}  // namespace vornalt::json
