#pragma once

// Inside json/ only: simdjson's On-Demand objects behind the opaque Value, Document and
// ParseError of decode.h.

#include <simdjson.h>

#include <new>
#include <type_traits>

#include "json/decode.h"

namespace vornalt::json {

static_assert(sizeof(Value) >= sizeof(simdjson::ondemand::value) &&
              alignof(Value) >= alignof(simdjson::ondemand::value));
static_assert(std::is_trivially_destructible_v<simdjson::ondemand::value>);
static_assert(kReadAhead == simdjson::SIMDJSON_PADDING);

struct Access {
  static simdjson::ondemand::value& raw(Value& v) {
    return *std::launder(reinterpret_cast<simdjson::ondemand::value*>(v.raw_));
  }
  static simdjson::ondemand::document& raw(Document& d) {
    return *std::launder(reinterpret_cast<simdjson::ondemand::document*>(d.doc_));
  }
  static std::size_t& depth(Ctx& c) { return c.depth_; }
  // For a Value constructed Unset: places v in it.
  static Value::Unset unset() { return {}; }
  static void place(Value& into, const simdjson::ondemand::value& v) {
    new (into.raw_) simdjson::ondemand::value(v);
  }
};

inline ParseError parseError(simdjson::error_code err) {
  return static_cast<ParseError>(err);
}
inline simdjson::error_code errorCode(ParseError err) {
  return static_cast<simdjson::error_code>(err);
}

// The key of an object member: its text as JSON means it; false where the text is malformed
// (noted in c).
bool memberKey(simdjson::ondemand::field& member, Ctx& c, std::string_view& key);

// The value of the first member of obj whose key (as JSON means it) is key; false when there
// is none, or the text is malformed before it.
bool firstMember(simdjson::ondemand::object& obj, std::string_view key,
                 simdjson::ondemand::value& out);

}  // namespace vornalt::json
