#include "json/decode.h"

#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "util/text.h"

namespace vornalt::json {

namespace {

// The records of a document may take this many bytes per byte of its text, and this many
// bytes whatever its size. Real StorCLI reports take less than their own size; a list of
// empty objects where wide records belong would take hundreds of times its size.
constexpr std::size_t kRecordBytesPerByte = 8;
constexpr std::size_t kRecordFloor = std::size_t{1} << 20;

}  // namespace

Ctx::Ctx(std::size_t inputSize, Marks marks)
    : marks_(marks),
      inputSize_(inputSize),
      budget_(kRecordFloor + kRecordBytesPerByte * inputSize) {}

bool Ctx::charge(std::size_t bytes) {
  if (aborted_) return false;
  if (bytes <= budget_) {
    budget_ -= bytes;
    return true;
  }
  abort(Error{"json: the records of this " + std::to_string(inputSize_) +
              "-byte document would take more than " +
              std::to_string(kRecordFloor + kRecordBytesPerByte * inputSize_) + " bytes"});
  return false;
}

std::string_view typeWord(const Element& e, Marks marks) {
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

std::string describe(const Element& e, Marks marks) {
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

std::string Ctx::path() const {
  std::vector<std::string_view> keys;
  for (const Key* k = top_; k; k = k->up_) keys.push_back(k->key_);
  std::string where;
  for (auto k = keys.rbegin(); k != keys.rend(); ++k) {
    if (!where.empty() && !k->starts_with('[')) where += '.';
    where += *k;
  }
  return where;
}

void Ctx::typeError(const Element& e, std::string_view want) {
  if (err_) return;
  err_ = Error{"json: cannot unmarshal " + describe(e, marks_) + " into field \"" + path() +
               "\" of type " + std::string(want)};
}

void Ctx::abort(Error err) {
  if (!err_ || !aborted_) err_ = std::move(err);
  aborted_ = true;
}

namespace {

// Checks the members of an object against a table; members it does not name are ignored.
void checkMembers(std::span<const Check> table, const simdjson::dom::object& obj, Ctx& c) {
  if (table.empty()) return;
  std::size_t guess = 0;
  for (auto [key, value] : obj) {
    const std::size_t i = findKey(table, key, guess);
    if (i == npos) continue;
    guess = i + 1;
    Ctx::Key scope(c, table[i].key);
    checkValue(table[i], value, c);
    if (c.aborted()) return;
  }
}

}  // namespace

void checkValue(const Check& row, const Element& e, Ctx& c) {
  if (e.is_null()) return;
  switch (row.kind) {
    case Kind::Text:
      if (!stringValue(e, c.marks())) c.typeError(e, "string");
      return;
    case Kind::Int:
      if (e.type() != simdjson::dom::element_type::INT64) c.typeError(e, "int64");
      return;
    case Kind::Uint:
      if (e.type() != simdjson::dom::element_type::UINT64 &&
          !(e.type() == simdjson::dom::element_type::INT64 && e.get_int64().value_unsafe() >= 0)) {
        c.typeError(e, "uint64");
      }
      return;
    case Kind::Any:
      return;
    case Kind::Block: {
      simdjson::dom::object obj;
      if (e.get_object().get(obj) != simdjson::SUCCESS) {
        c.typeError(e, "object");
        return;
      }
      checkMembers(row.members, obj, c);
      return;
    }
    case Kind::List: {
      simdjson::dom::array arr;
      if (e.get_array().get(arr) != simdjson::SUCCESS) {
        c.typeError(e, "array");
        return;
      }
      std::size_t index = 0;
      for (Element item : arr) {
        simdjson::dom::object obj;
        if (item.get_object().get(obj) == simdjson::SUCCESS) {
          checkMembers(row.members, obj, c);
          if (c.aborted()) return;
        } else if (!item.is_null()) {
          // Appended piecewise: g++ 12 at -O3 misreports "[" + std::string as an overlapping copy.
          std::string name = "[";
          name += std::to_string(index);
          name += ']';
          Ctx::Key scope(c, name);
          c.typeError(item, "object");
          c.abortOnError();
          return;
        }
        ++index;
      }
      return;
    }
  }
}

namespace {

simdjson::error_code parseText(simdjson::dom::parser& parser, std::string_view bytes,
                               std::size_t capacity, Element& doc) {
  if (capacity >= bytes.size() + simdjson::SIMDJSON_PADDING) {
    return parser.parse(bytes.data(), bytes.size(), false).get(doc);
  }
  // simdjson reads a little past the end of its input, so the bytes go into a padded copy.
  // The copy is kept per thread: left to simdjson it would be a fresh allocation (for a large
  // report, a fresh mapping) every time. The document does not point into it.
  thread_local std::unique_ptr<char[]> padded;
  thread_local std::size_t paddedSize = 0;
  if (paddedSize < bytes.size() + simdjson::SIMDJSON_PADDING) {
    paddedSize = bytes.size() + simdjson::SIMDJSON_PADDING;
    padded = std::make_unique_for_overwrite<char[]>(paddedSize);
  }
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

simdjson::dom::parser& sharedParser() {
  thread_local simdjson::dom::parser parser;
  return parser;
}

bool objectOrAbort(const Element& e, Ctx& c, simdjson::dom::object& out) {
  if (e.get_object().get(out) == simdjson::SUCCESS) return true;
  c.typeError(e, "object");
  c.abortOnError();
  return false;
}

void decodeScalar(std::string& out, const Element& e, Ctx& c) {
  auto s = stringValue(e, c.marks());
  if (!s) {
    c.typeError(e, "string");
    return;
  }
  out = *s;
}

void decodeScalar(std::int64_t& out, const Element& e, Ctx& c) {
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
  if (e.get_double().get(out) != simdjson::SUCCESS) c.typeError(e, "float64");
}

}  // namespace vornalt::json
