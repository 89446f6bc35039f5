/*
 * Holds the parts of the JSON decoder that do not depend on a struct: parsing with simdjson, key
 * lookup, scalar conversion and error collection. A document from parse is walked element by
 * element; FieldIndex finds the field for a key, and a decodeScalar overload stores the value or
 * reports a mismatch to the shared Ctx. Ctx keeps one error for the whole run.
 */
#include "storcli/json_decode.h"

#include <limits>

namespace vornalt::storcli::json {

namespace {

std::string foldCase(std::string_view s) {
  std::string out(s);
  for (char& ch : out) {
    // Folds ASCII letters only, independent of the locale; other bytes, UTF-8 included, pass
    // unchanged.
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return out;
}

}  // namespace

std::string_view typeWord(const Element& e) {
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

void Ctx::typeError(const Element& e, std::string_view want) {
  // The first mismatch wins; later ones are dropped.
  if (err_) return;
  std::string where;
  // Path parts "a" and "b" become "a.b" in the message.
  for (std::string_view k : path_) {
    if (!where.empty()) where += '.';
    where += k;
  }
  std::string got(typeWord(e));
  if (e.is_number()) got += " " + simdjson::minify(e);
  err_ = Error{"json: cannot unmarshal " + got + " into field \"" + where + "\" of type " +
               std::string(want)};
}

void Ctx::abort(Error err) {
  // An abort replaces an earlier type error but not an earlier abort.
  if (!err_ || !aborted_) err_ = std::move(err);
  aborted_ = true;
}

void FieldIndex::add(std::string_view key, std::size_t i) {
  exact_.emplace(key, i);
  folded_.emplace(foldCase(key), i);
}

std::size_t FieldIndex::find(std::string_view key) const {
  // The exact match goes first, so keys that differ only in case can still reach their own fields.
  if (auto it = exact_.find(key); it != exact_.end()) return it->second;
  if (auto it = folded_.find(foldCase(key)); it != folded_.end()) return it->second;
  return npos;
}

Expected<Element> parse(simdjson::dom::parser& parser, std::string_view bytes) {
  Element doc;
  // The true lets simdjson copy the input into a padded buffer. The element points into the
  // parser, which must outlive it and not parse again meanwhile.
  auto err = parser.parse(bytes.data(), bytes.size(), true).get(doc);
  if (err != simdjson::SUCCESS) {
    return Error{std::string("json: ") + simdjson::error_message(err)};
  }
  return doc;
}

void decodeJson(Raw& out, const Element& e, Ctx&) { out.text = simdjson::minify(e); }

void decodeScalar(std::string& out, const Element& e, Ctx& c) {
  std::string_view s;
  if (e.get_string().get(s) != simdjson::SUCCESS) {
    c.typeError(e, "string");
    return;
  }
  out.assign(s);
}

void decodeScalar(std::int64_t& out, const Element& e, Ctx& c) {
  // Fractions and integers above the int64 maximum have other types and are refused.
  if (e.type() != simdjson::dom::element_type::INT64) {
    c.typeError(e, "int64");
    return;
  }
  out = e.get_int64().value_unsafe();
}

void decodeScalar(std::uint64_t& out, const Element& e, Ctx& c) {
  switch (e.type()) {
    case simdjson::dom::element_type::UINT64:
      out = e.get_uint64().value_unsafe();
      return;
    case simdjson::dom::element_type::INT64: {
      std::int64_t v = e.get_int64().value_unsafe();
      // simdjson reports small positive integers as INT64, so 5 arrives here; -1 falls through to
      // the error.
      if (v >= 0) {
        out = static_cast<std::uint64_t>(v);
        return;
      }
      break;
    }
    default:
      break;
  }
  c.typeError(e, "uint64");
}

void decodeScalar(bool& out, const Element& e, Ctx& c) {
  if (e.get_bool().get(out) != simdjson::SUCCESS) c.typeError(e, "bool");
}

void decodeScalar(double& out, const Element& e, Ctx& c) {
  // Integers are accepted too: simdjson converts 5 to 5.0.
  if (e.get_double().get(out) != simdjson::SUCCESS) c.typeError(e, "float64");
}

}  // namespace vornalt::storcli::json
