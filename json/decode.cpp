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

void Ctx::typeError(const Element& e, std::string_view want) {
  if (err_) return;
  std::vector<std::string_view> path;
  for (const Key* k = top_; k; k = k->up_) path.push_back(k->key_);
  std::string where;
  for (auto k = path.rbegin(); k != path.rend(); ++k) {
    if (!where.empty() && !k->starts_with('[')) where += '.';
    where += *k;
  }
  err_ = Error{"json: cannot unmarshal " + describe(e, marks_) + " into field \"" + where +
               "\" of type " + std::string(want)};
}

void Ctx::abort(Error err) {
  if (!err_ || !aborted_) err_ = std::move(err);
  aborted_ = true;
}

std::size_t FieldIndex::scan(std::string_view key) const {
  if (key.size() < 64 ? (lengths_ >> key.size() & 1) == 0 : !anyLong_) return npos;
  // One pass: an equal key wins wherever it stands, else the first that differs in case.
  std::size_t folded = npos;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i].size() != key.size()) continue;
    if (std::memcmp(keys_[i].data(), key.data(), key.size()) == 0) return i;
    if (folded == npos && equalFoldAscii(keys_[i], key)) folded = i;
  }
  return folded;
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

void decodeJson(Raw& out, const Element& e, Ctx& c) {
  out.text = minifyUnmarked(e, c.marks());
}

void decodeScalar(std::string& out, const Element& e, Ctx& c) {
  auto s = stringValue(e, c.marks());
  if (!s) {
    c.typeError(e, "string");
    return;
  }
  // Not assign(): its general replace path (which allows the text to overlap the string's
  // own) costs more than the copy of most field values.
  out.clear();
  out.append(*s);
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
