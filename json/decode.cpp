#include "json/decode.h"

#include <cstring>
#include <memory>
#include <vector>

#include "json/numbers.h"
#include "json/parse.h"
#include "util/text.h"

namespace vornalt::json {

namespace {

// The records of a document may take this many bytes per byte of its text, and this many
// bytes whatever its size. Real StorCLI reports take less than their own size; a list of
// empty objects where wide records belong would take hundreds of times its size.
constexpr std::size_t kRecordBytesPerByte = 8;
constexpr std::size_t kRecordFloor = std::size_t{1} << 20;

// A token without the blanks that simdjson hands over with it, up to the next token: JSON's
// own four. Any other byte there (a vertical tab, say) belongs to the token and spoils it.
std::string_view trimToken(std::string_view token) {
  while (!token.empty() && (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' ||
                            token.back() == '\r')) {
    token.remove_suffix(1);
  }
  return token;
}

// A number as type errors show it, as a whole parse of the text would print it ("1e3" is
// "1000.0"): the error path parses the token on its own.
std::string numberWords(const Number& n) {
  const std::string_view text = trimToken(n.text);
  std::string got = "number ";
  if (n.kind == Number::Kind::Wide) return got.append(text);
  simdjson::dom::parser parser;
  auto parsed = parse(parser, text);
  if (!parsed) return got.append(text);
  return got.append(simdjson::minify(parsed->root));
}

}  // namespace

Ctx::Ctx(std::size_t inputSize)
    : inputSize_(inputSize), budget_(kRecordFloor + kRecordBytesPerByte * inputSize) {}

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

void Ctx::noteTypeError(const std::string& described, std::string_view want) {
  if (err_) return;
  err_ = Error{"json: cannot unmarshal " + described + " into field \"" + path() + "\" of type " +
               std::string(want)};
}

void Ctx::typeError(const Number& n, std::string_view want) {
  if (!err_) noteTypeError(numberWords(n), want);
}

namespace {

constexpr std::string_view kTypeWords[] = {"object", "array", "number", "string", "bool", "null"};

}  // namespace

void Ctx::typeError(Type read, std::string_view want) {
  if (!err_) noteTypeError(std::string(kTypeWords[static_cast<std::size_t>(read)]), want);
}

void Ctx::typeError(Value& e, std::string_view want) {
  const std::optional<Type> type = typeOf(e, *this);
  if (!type) return;
  if (*type == Type::Number) {
    if (auto n = numberOf(e, *this)) typeError(*n, want);
    return;
  }
  noteTypeError(std::string(kTypeWords[static_cast<std::size_t>(*type)]), want);
  skip(e, *this);
}

void Ctx::abort(Error err) {
  if (!err_ || !aborted_) err_ = std::move(err);
  aborted_ = true;
}

void Ctx::malformed(simdjson::error_code err) {
  if (!malformed_) malformed_ = err;
  aborted_ = true;
}

std::optional<std::string_view> textOf(Value& e, Ctx& c) {
  std::string_view text;
  if (auto err = e.raw().get_string().get(text)) {
    c.malformed(err);
    return std::nullopt;
  }
  return text;
}

std::optional<std::string_view> stringValue(Value& e, Ctx& c) {
  const std::optional<Type> type = typeOf(e, c);
  if (type != Type::String) return std::nullopt;
  return textOf(e, c);
}

std::optional<Number> numberOf(Value& e, Ctx& c) {
  Number n;
  n.text = e.raw().raw_json_token();
  simdjson::ondemand::number number;
  if (e.raw().get_number().get(number) == simdjson::SUCCESS) {
    switch (number.get_number_type()) {
      case simdjson::ondemand::number_type::signed_integer:
        n.kind = Number::Kind::Int;
        n.i = number.get_int64();
        break;
      case simdjson::ondemand::number_type::unsigned_integer:
        n.kind = Number::Kind::Uint;
        n.u = number.get_uint64();
        break;
      case simdjson::ondemand::number_type::floating_point_number:
        n.kind = Number::Kind::Double;
        n.d = number.get_double();
        break;
    }
    return n;
  }
  // simdjson leaves a number it cannot hold unread, and moves past it with the next value.
  if (wideNumber(trimToken(n.text))) {
    n.kind = Number::Kind::Wide;
    return n;
  }
  c.malformed(simdjson::NUMBER_ERROR);
  return std::nullopt;
}

bool memberKey(simdjson::ondemand::field& member, Ctx& c, std::string_view& key) {
  // The key ends at the last quote before the colon that precedes the value.
  const char* const raw = member.key().raw();
  const char* end = member.value().raw_json_token().data();
  while (*--end != ':') {
  }
  while (*--end != '"') {
  }
  key = std::string_view(raw, static_cast<std::size_t>(end - raw));
  // StorCLI's keys are plain text, taken where they stand; a key with escapes is unescaped,
  // which also checks them.
  if (std::memchr(raw, '\\', key.size()) != nullptr) {
    if (auto err = member.unescaped_key().get(key)) {
      c.malformed(err);
      return false;
    }
  }
  return true;
}

bool firstMember(simdjson::ondemand::object& obj, std::string_view key,
                 simdjson::ondemand::value& out) {
  Ctx c;
  for (auto next : obj) {
    simdjson::ondemand::field member;
    std::string_view name;
    if (std::move(next).get(member) != simdjson::SUCCESS || !memberKey(member, c, name)) {
      return false;
    }
    if (name == key) {
      out = member.value();
      return true;
    }
  }
  return false;
}

void skip(Value& e, Ctx& c) {
  if (const std::optional<Type> type = typeOf(e, c)) skipAs(e, *type, c);
}

void skipAs(Value& e, Type type, Ctx& c) {
  switch (type) {
    case Type::Object:
      eachMember(e, c, [&](std::string_view, Value& value) { skip(value, c); });
      return;
    case Type::Array:
      eachItem(e, c, [&](Value& item) { skip(item, c); });
      return;
    case Type::Number:
      numberOf(e, c);
      return;
    case Type::String: {
      // A text without escapes needs no unescaping to be known well-formed.
      const std::string_view token = e.raw().raw_json_token();
      if (std::memchr(token.data(), '\\', token.size()) != nullptr) {
        textOf(e, c);
      } else {
        simdjson::ondemand::raw_json_string raw;
        if (auto err = e.raw().get_raw_json_string().get(raw)) c.malformed(err);
      }
      return;
    }
    case Type::Bool: {
      bool b = false;
      if (auto err = e.raw().get_bool().get(b)) c.malformed(err);
      return;
    }
    case Type::Null: {
      bool null = false;
      if (auto err = e.raw().is_null().get(null)) {
        c.malformed(err);
      } else if (!null) {
        c.malformed(simdjson::N_ATOM_ERROR);
      }
      return;
    }
  }
}

bool objectOrAbort(Value& e, Ctx& c) {
  const std::optional<Type> type = typeOf(e, c);
  if (!type) return false;
  if (*type == Type::Object) return true;
  c.typeError(e, "object");
  c.abortOnError();
  return false;
}

void decodeScalar(std::string& out, Value& e, Type type, Ctx& c) {
  if (type != Type::String) return c.typeError(e, "string");
  if (auto text = textOf(e, c)) out = *text;
}

void decodeScalar(std::int64_t& out, Value& e, Type type, Ctx& c) {
  if (type != Type::Number) return c.typeError(e, "int64");
  const std::optional<Number> n = numberOf(e, c);
  if (!n) return;
  if (n->kind != Number::Kind::Int) return c.typeError(*n, "int64");
  out = n->i;
}

void decodeScalar(std::uint64_t& out, Value& e, Type type, Ctx& c) {
  if (type != Type::Number) return c.typeError(e, "uint64");
  const std::optional<Number> n = numberOf(e, c);
  if (!n) return;
  if (n->kind == Number::Kind::Uint) {
    out = n->u;
  } else if (n->kind == Number::Kind::Int && n->i >= 0) {
    out = static_cast<std::uint64_t>(n->i);
  } else {
    c.typeError(*n, "uint64");
  }
}

void decodeScalar(bool& out, Value& e, Type type, Ctx& c) {
  if (type != Type::Bool) return c.typeError(e, "bool");
  if (auto err = e.raw().get_bool().get(out)) c.malformed(err);
}

void decodeScalar(double& out, Value& e, Type type, Ctx& c) {
  if (type != Type::Number) return c.typeError(e, "float64");
  const std::optional<Number> n = numberOf(e, c);
  if (!n) return;
  switch (n->kind) {
    case Number::Kind::Int:
      out = static_cast<double>(n->i);
      return;
    case Number::Kind::Uint:
      out = static_cast<double>(n->u);
      return;
    case Number::Kind::Double:
      out = n->d;
      return;
    case Number::Kind::Wide:
      c.typeError(*n, "float64");
      return;
  }
}

namespace {

simdjson::ondemand::parser& sharedParser() {
  thread_local simdjson::ondemand::parser parser = [] {
    simdjson::ondemand::parser p;
    // The decoder refuses a document as deep as a whole parse's limit (Ctx::roomInside), which
    // the checks of simdjson's debug build would not let it reach: they get two levels more.
    if (p.allocate(0, simdjson::DEFAULT_MAX_DEPTH + 2) != simdjson::SUCCESS) {
      return simdjson::ondemand::parser{};
    }
    return p;
  }();
  return parser;
}

}  // namespace

bool Document::open(std::string_view bytes, std::size_t capacity) {
  bytes_ = bytes;
  capacity_ = capacity;
  scalar_ = false;
  refused_.reset();
  simdjson::padded_string_view text;
  if (capacity >= bytes.size() + simdjson::SIMDJSON_PADDING) {
    text = simdjson::padded_string_view(bytes.data(), bytes.size(), capacity);
  } else {
    // simdjson reads a little past the end of its input, so the bytes go into a padded copy.
    // The copy is kept per thread: left to simdjson it would be a fresh allocation (for a large
    // report, a fresh mapping) every time.
    thread_local std::unique_ptr<char[]> padded;
    thread_local std::size_t paddedSize = 0;
    if (paddedSize < bytes.size() + simdjson::SIMDJSON_PADDING) {
      paddedSize = bytes.size() + simdjson::SIMDJSON_PADDING;
      padded = std::make_unique_for_overwrite<char[]>(paddedSize);
    }
    if (!bytes.empty()) std::memcpy(padded.get(), bytes.data(), bytes.size());
    std::memset(padded.get() + bytes.size(), 0, simdjson::SIMDJSON_PADDING);
    text = simdjson::padded_string_view(padded.get(), bytes.size(), paddedSize);
  }
  if (auto err = sharedParser().iterate(text).get(doc_)) {
    refused_ = err;
    return false;
  }
  bool scalar = false;
  if (auto err = doc_.is_scalar().get(scalar)) {
    refused_ = err;
    return false;
  }
  if (!scalar) return true;
  scalarRoot_.clear();
  scalarRoot_.reserve(bytes.size() + 2 + simdjson::SIMDJSON_PADDING);
  scalarRoot_.append("[").append(bytes).append("]");
  scalar_ = true;
  const simdjson::padded_string_view wrapped(scalarRoot_.data(), scalarRoot_.size(),
                                             scalarRoot_.capacity());
  if (auto err = sharedParser().iterate(wrapped).get(doc_)) {
    refused_ = err;
    return false;
  }
  return true;
}

void Document::rewind() {
  // simdjson lets go of a text it found malformed; it is opened anew.
  if (doc_.is_alive()) {
    doc_.rewind();
  } else if (!refused_) {
    open(bytes_, capacity_);
  }
}

void Document::checkEnd(Ctx& c) {
  const char* rest = nullptr;
  if (doc_.current_location().get(rest) == simdjson::SUCCESS) c.malformed(simdjson::TAPE_ERROR);
}

bool Document::wellFormed() {
  Ctx c(bytes_.size());
  readRoot(c, [&](Value& root) { skip(root, c); });
  return !c.malformation();
}

Error Document::syntaxError(const Ctx& c) const {
  simdjson::dom::parser whole;
  auto parsed = parse(whole, bytes_);
  if (!parsed) return parsed.error();
  return Error{std::string("json: ") +
               simdjson::error_message(c.malformation().value_or(simdjson::TAPE_ERROR))};
}

}  // namespace vornalt::json
