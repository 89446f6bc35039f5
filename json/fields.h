#pragma once

// The light half of the JSON decoder: what a record header needs to declare its field
// table, without pulling in simdjson. The templates that walk the tables live in
// decode.h and are included only by the .cpp files that define tables.

#include <span>
#include <string>
#include <string_view>

namespace simdjson::dom {
class element;
}

namespace vornalt::json {

class Ctx;

// One row of a record's field table: StorCLI's JSON key, letter for letter, and the function
// that decodes a JSON value into the member it names. Build rows with field<&R::member>("key").
template <class R>
struct Field {
  std::string_view key;
  void (*decode)(R&, const simdjson::dom::element&, Ctx&);
};

// Raw JSON text of a value whose shape StorCLI does not fix (kept, not interpreted).
struct Raw {
  std::string text;
  bool operator==(const Raw&) const = default;
};
void decodeJson(Raw& out, const simdjson::dom::element& e, Ctx& c);

// A record opts into table-driven decoding by declaring, next to its type,
//   std::span<const json::Field<R>> jsonFields(const R*);
// and defining it in the source file of that header. A type with decoding rules of its own
// declares instead
//   void decodeJson(R&, const simdjson::dom::element&, json::Ctx&);

}  // namespace vornalt::json
