/*
 * Looks up members, walks arrays and objects and reads strings straight from simdjson's On-Demand
 * values behind the opaque Value. On-Demand parses forward as it is asked, so a visitor must use
 * its element before it returns. A value of the wrong type gives false or nothing instead of an
 * error.
 */
#include "json/custom.h"
#include "json/ondemand.h"

namespace vornalt::json::lookup {

bool root(Document& doc, std::string_view key, Value& out) {
  if (!doc.opened()) return false;
  // Rewinding lets one document be searched repeatedly, but ends the use of Values and unescaped
  // strings taken before.
  doc.rewind();
  simdjson::ondemand::object obj;
  return Access::raw(doc).get_object().get(obj) == simdjson::SUCCESS &&
         firstMember(obj, key, Access::raw(out));
}

bool member(Value& e, std::string_view key, Value& out) {
  simdjson::ondemand::object obj;
  return Access::raw(e).get_object().get(obj) == simdjson::SUCCESS &&
         firstMember(obj, key, Access::raw(out));
}

bool eachElement(Value& e, FunctionRef<bool(Value*)> visit) {
  simdjson::ondemand::array arr;
  if (Access::raw(e).get_array().get(arr) != simdjson::SUCCESS) return false;
  for (auto next : arr) {
    Value element;
    const bool read = std::move(next).get(Access::raw(element)) == simdjson::SUCCESS;
    // An unreadable element reaches visit as null, and visit decides whether to go on.
    if (!visit(read ? &element : nullptr)) break;
  }
  return true;
}

bool eachMember(Value& e, FunctionRef<void(std::string_view, Value&)> visit) {
  simdjson::ondemand::object obj;
  if (Access::raw(e).get_object().get(obj) != simdjson::SUCCESS) return false;
  // Takes the note of a malformed key and is then dropped; the walk ends there, still returning
  // true.
  Ctx c;
  for (auto next : obj) {
    simdjson::ondemand::field field;
    std::string_view key;
    if (std::move(next).get(field) != simdjson::SUCCESS || !memberKey(field, c, key)) break;
    Value value(Access::unset());
    Access::place(value, field.value());
    visit(key, value);
  }
  return true;
}

std::optional<std::string_view> text(Value& e) {
  std::string_view s;
  if (Access::raw(e).get_string().get(s) != simdjson::SUCCESS) return std::nullopt;
  return s;
}

bool isString(Value& e) {
  simdjson::ondemand::json_type type;
  return Access::raw(e).type().get(type) == simdjson::SUCCESS &&
         type == simdjson::ondemand::json_type::string;
}

}  // namespace vornalt::json::lookup
