#include "json/decode.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "json/custom.h"
#include "json/dom.h"
#include "json/numbers.h"
#include "json/ondemand.h"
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

simdjson::ondemand::value& raw(Value& v) {
  return Access::raw(v);
}

// typeOf, inlined where the walk asks for types most: skip and the fields.
inline std::optional<Type> readType(Value& e, Ctx& c) {
  simdjson::ondemand::json_type type;
  if (auto err = raw(e).type().get(type)) {
    c.malformed(parseError(err));
    return std::nullopt;
  }
  switch (type) {
    case simdjson::ondemand::json_type::object:
      return Type::Object;
    case simdjson::ondemand::json_type::array:
      return Type::Array;
    case simdjson::ondemand::json_type::number:
      return Type::Number;
    case simdjson::ondemand::json_type::string:
      return Type::String;
    case simdjson::ondemand::json_type::boolean:
      return Type::Bool;
    case simdjson::ondemand::json_type::null:
      return Type::Null;
  }
  c.malformed(parseError(simdjson::INCORRECT_TYPE));
  return std::nullopt;
}

// Counts one more open object or array for as long as it lives.
class Nest {
 public:
  explicit Nest(Ctx& c) : depth_(Access::depth(c)) { ++depth_; }
  ~Nest() { --depth_; }
  Nest(const Nest&) = delete;
  Nest& operator=(const Nest&) = delete;

 private:
  std::size_t& depth_;
};

// Whether a member or element may stand in the innermost open object or array. A whole parse
// refuses anything inside one nested as deep as its limit (an empty one is no deeper than its
// parent), so the decoder does too.
bool roomInside(Ctx& c) {
  if (Access::depth(c) < simdjson::DEFAULT_MAX_DEPTH) return true;
  c.malformed(parseError(simdjson::DEPTH_ERROR));
  return false;
}

// The loop over the members of the object e (typeOf said so), in text order, until the decode
// ends: visit(member) for each, which reads its value to its end.
template <class Visit>
void eachField(Value& e, Ctx& c, Visit&& visit) {
  simdjson::ondemand::object obj;
  if (auto err = raw(e).get_object().get(obj)) return c.malformed(parseError(err));
  const Nest nest(c);
  for (auto next : obj) {
    simdjson::ondemand::field member;
    if (auto err = std::move(next).get(member)) return c.malformed(parseError(err));
    if (!roomInside(c)) return;
    visit(member);
    if (c.aborted()) return;
  }
}

// The loop over the elements of the array e (typeOf said so), in text order, until the decode
// ends: visit(item) for each, which reads it to its end.
template <class Visit>
void eachElementOf(Value& e, Ctx& c, Visit&& visit) {
  simdjson::ondemand::array arr;
  if (auto err = raw(e).get_array().get(arr)) return c.malformed(parseError(err));
  const Nest nest(c);
  for (auto next : arr) {
    simdjson::ondemand::value item;
    if (auto err = std::move(next).get(item)) return c.malformed(parseError(err));
    if (!roomInside(c)) return;
    Value value(Access::unset());
    Access::place(value, item);
    visit(value);
    if (c.aborted()) return;
  }
}

// Whether the key of member is text letter for letter, without reading the key whole; a key
// with escapes never is. simdjson keeps a key as it stands, up to its closing quote, which lies
// before the value.
bool rawKeyIs(simdjson::ondemand::field& member, std::string_view text) {
  const char* const raw = member.key().raw();
  const char* const value = member.value().raw_json_token().data();
  return static_cast<std::size_t>(value - raw) > text.size() &&
         std::memcmp(raw, text.data(), text.size()) == 0 && raw[text.size()] == '"';
}

constexpr std::size_t npos = static_cast<std::size_t>(-1);

std::string_view keyAt(const detail::Keys& keys, std::size_t i) {
  // The rows are Field<R>s, keys.stride bytes apart; the key is each row's first member.
  return *reinterpret_cast<const std::string_view*>(reinterpret_cast<const char*>(keys.first) +
                                                    i * keys.stride);
}

// The row that key selects: an equal key first, then one that differs only in letter
// case (the first such row in table order); npos when none does.
std::size_t findKey(const detail::Keys& keys, std::string_view key, std::size_t guess) {
  if (guess < keys.count && keyAt(keys, guess) == key) return guess;
  std::size_t folded = npos;
  for (std::size_t i = 0; i < keys.count; ++i) {
    const std::string_view k = keyAt(keys, i);
    if (k.size() != key.size()) continue;
    if (k == key) return i;
    if (folded == npos && equalFoldAscii(k, key)) folded = i;
  }
  return folded;
}

}  // namespace

Value::Value() {
  new (raw_) simdjson::ondemand::value();
}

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
  const std::optional<Type> type = readType(e, *this);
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

void Ctx::malformed(ParseError err) {
  if (!malformed_) malformed_ = err;
  aborted_ = true;
}

std::optional<Type> typeOf(Value& e, Ctx& c) {
  return readType(e, c);
}

std::optional<std::string_view> textOf(Value& e, Ctx& c) {
  std::string_view text;
  if (auto err = raw(e).get_string().get(text)) {
    c.malformed(parseError(err));
    return std::nullopt;
  }
  return text;
}

std::optional<std::string_view> stringValue(Value& e, Ctx& c) {
  const std::optional<Type> type = readType(e, c);
  if (type != Type::String) return std::nullopt;
  return textOf(e, c);
}

std::optional<Number> numberOf(Value& e, Ctx& c) {
  Number n;
  n.text = raw(e).raw_json_token();
  simdjson::ondemand::number number;
  if (raw(e).get_number().get(number) == simdjson::SUCCESS) {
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
  c.malformed(parseError(simdjson::NUMBER_ERROR));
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
      c.malformed(parseError(err));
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
  if (const std::optional<Type> type = readType(e, c)) skipAs(e, *type, c);
}

void eachMember(Value& e, Ctx& c, FunctionRef<void(std::string_view, Value&)> visit) {
  eachField(e, c, [&](simdjson::ondemand::field& member) {
    std::string_view key;
    if (!memberKey(member, c, key)) return;
    Value value(Access::unset());
    Access::place(value, member.value());
    visit(key, value);
  });
}

void eachItem(Value& e, Ctx& c, FunctionRef<void(Value&)> visit) {
  eachElementOf(e, c, visit);
}

void skipAs(Value& e, Type type, Ctx& c) {
  switch (type) {
    case Type::Object:
      eachField(e, c, [&](simdjson::ondemand::field& member) {
        std::string_view key;
        if (!memberKey(member, c, key)) return;
        Value value(Access::unset());
        Access::place(value, member.value());
        skip(value, c);
      });
      return;
    case Type::Array:
      eachElementOf(e, c, [&](Value& item) { skip(item, c); });
      return;
    case Type::Number:
      numberOf(e, c);
      return;
    case Type::String: {
      // A text without escapes needs no unescaping to be known well-formed.
      const std::string_view token = raw(e).raw_json_token();
      if (std::memchr(token.data(), '\\', token.size()) != nullptr) {
        textOf(e, c);
      } else {
        simdjson::ondemand::raw_json_string text;
        if (auto err = raw(e).get_raw_json_string().get(text)) c.malformed(parseError(err));
      }
      return;
    }
    case Type::Bool: {
      bool b = false;
      if (auto err = raw(e).get_bool().get(b)) c.malformed(parseError(err));
      return;
    }
    case Type::Null: {
      bool null = false;
      if (auto err = raw(e).is_null().get(null)) {
        c.malformed(parseError(err));
      } else if (!null) {
        c.malformed(parseError(simdjson::N_ATOM_ERROR));
      }
      return;
    }
  }
}

bool objectOrAbort(Value& e, Ctx& c) {
  const std::optional<Type> type = readType(e, c);
  if (!type) return false;
  if (*type == Type::Object) return true;
  c.typeError(e, "object");
  c.abortOnError();
  return false;
}

namespace {

// The scalar field types' rules, for a value whose type is read.
void scalarAs(std::string& out, Value& e, Type type, Ctx& c) {
  if (type != Type::String) return c.typeError(e, "string");
  if (auto text = textOf(e, c)) out = *text;
}

void scalarAs(std::int64_t& out, Value& e, Type type, Ctx& c) {
  if (type != Type::Number) return c.typeError(e, "int64");
  const std::optional<Number> n = numberOf(e, c);
  if (!n) return;
  if (n->kind != Number::Kind::Int) return c.typeError(*n, "int64");
  out = n->i;
}

void scalarAs(std::uint64_t& out, Value& e, Type type, Ctx& c) {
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

void scalarAs(bool& out, Value& e, Type type, Ctx& c) {
  if (type != Type::Bool) return c.typeError(e, "bool");
  if (auto err = raw(e).get_bool().get(out)) c.malformed(parseError(err));
}

void scalarAs(double& out, Value& e, Type type, Ctx& c) {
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

// A scalar field from e; null leaves it as it was.
template <class T>
void scalar(T& out, Value& e, Ctx& c) {
  const std::optional<Type> type = readType(e, c);
  if (!type) return;
  if (*type == Type::Null) return skipAs(e, *type, c);
  scalarAs(out, e, *type, c);
}

}  // namespace

namespace detail {

bool present(Value& e, Ctx& c, Want want) {
  const std::optional<Type> type = readType(e, c);
  if (!type) return false;
  if (*type == Type::Null) {
    skipAs(e, *type, c);
    return false;
  }
  if (want == Want::Object && *type != Type::Object) {
    c.typeError(e, "object");
    return false;
  }
  if (want == Want::Array && *type != Type::Array) {
    c.typeError(e, "array");
    return false;
  }
  return true;
}

void eachRowMember(Keys keys, Value& e, Ctx& c, FunctionRef<void(std::size_t, Value&)> visit) {
  std::size_t guess = 0;
  eachField(e, c, [&](simdjson::ondemand::field& member) {
    std::size_t i = guess;
    if (guess >= keys.count || !rawKeyIs(member, keyAt(keys, guess))) {
      std::string_view key;
      if (!memberKey(member, c, key)) return;
      i = findKey(keys, key, guess);
    }
    Value value(Access::unset());
    Access::place(value, member.value());
    if (i == npos) return skip(value, c);
    guess = i + 1;
    visit(i, value);
  });
}

bool eachListItem(Value& e, Ctx& c, std::size_t itemBytes, bool records,
                  FunctionRef<void(Value&)> decode) {
  bool charged = true;
  std::size_t index = 0;
  eachElementOf(e, c, [&](Value& item) {
    if (records) {
      const std::optional<Type> itemType = readType(item, c);
      if (!itemType) return;
      if (*itemType != Type::Object && *itemType != Type::Null) {
        // Appended piecewise: g++ 12 at -O3 misreports "[" + std::string as an overlapping copy.
        std::string key = "[";
        key += std::to_string(index);
        key += ']';
        const Ctx::Key scope(c, key);
        c.typeError(item, "object");
        c.abortOnError();
        return;
      }
    }
    if (!c.charge(itemBytes)) {
      charged = false;
      return;
    }
    ++index;
    decode(item);
  });
  return charged;
}

void decodeScalar(std::string& out, Value& e, Ctx& c) {
  scalar(out, e, c);
}
void decodeScalar(std::int64_t& out, Value& e, Ctx& c) {
  scalar(out, e, c);
}
void decodeScalar(std::uint64_t& out, Value& e, Ctx& c) {
  scalar(out, e, c);
}
void decodeScalar(bool& out, Value& e, Ctx& c) {
  scalar(out, e, c);
}
void decodeScalar(double& out, Value& e, Ctx& c) {
  scalar(out, e, c);
}

}  // namespace detail

namespace {

simdjson::ondemand::parser& sharedParser() {
  thread_local simdjson::ondemand::parser parser = [] {
    simdjson::ondemand::parser p;
    // The decoder refuses a document as deep as a whole parse's limit (roomInside), which
    // the checks of simdjson's debug build would not let it reach: they get two levels more.
    if (p.allocate(0, simdjson::DEFAULT_MAX_DEPTH + 2) != simdjson::SUCCESS) {
      return simdjson::ondemand::parser{};
    }
    return p;
  }();
  return parser;
}

}  // namespace

Document::Document() {
  static_assert(sizeof(doc_) >= sizeof(simdjson::ondemand::document) &&
                alignof(Document) >= alignof(simdjson::ondemand::document));
  new (doc_) simdjson::ondemand::document();
}

Document::~Document() {
  Access::raw(*this).~document();
}

bool Document::open(std::string_view bytes, std::size_t capacity) {
  open_ = true;
  bytes_ = bytes;
  capacity_ = capacity;
  scalar_ = false;
  refused_.reset();
  simdjson::ondemand::document& doc = Access::raw(*this);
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
  if (auto err = sharedParser().iterate(text).get(doc)) {
    refused_ = parseError(err);
    return false;
  }
  bool scalar = false;
  if (auto err = doc.is_scalar().get(scalar)) {
    refused_ = parseError(err);
    return false;
  }
  if (!scalar) return true;
  scalarRoot_.clear();
  scalarRoot_.reserve(bytes.size() + 2 + simdjson::SIMDJSON_PADDING);
  scalarRoot_.append("[").append(bytes).append("]");
  scalar_ = true;
  const simdjson::padded_string_view wrapped(scalarRoot_.data(), scalarRoot_.size(),
                                             scalarRoot_.capacity());
  if (auto err = sharedParser().iterate(wrapped).get(doc)) {
    refused_ = parseError(err);
    return false;
  }
  return true;
}

void Document::rewind() {
  // simdjson lets go of a text it found malformed; it is opened anew.
  simdjson::ondemand::document& doc = Access::raw(*this);
  if (doc.is_alive()) {
    doc.rewind();
  } else if (!refused_) {
    open(bytes_, capacity_);
  }
}

void Document::readRoot(Ctx& c, FunctionRef<void(Value&)> read) {
  rewind();
  if (refused_) return c.malformed(*refused_);
  simdjson::ondemand::document& doc = Access::raw(*this);
  Value value;
  if (auto err = doc.get_value().get(raw(value))) return c.malformed(parseError(err));
  if (scalar_) {
    std::size_t seen = 0;
    eachElementOf(value, c, [&](Value& item) {
      if (seen++ == 0) {
        read(item);
      } else {
        skip(item, c);
      }
    });
    if (!c.aborted() && seen != 1) c.malformed(parseError(simdjson::TAPE_ERROR));
  } else {
    read(value);
  }
  if (c.aborted()) return;
  // Nothing may follow the root.
  const char* rest = nullptr;
  if (doc.current_location().get(rest) == simdjson::SUCCESS) {
    c.malformed(parseError(simdjson::TAPE_ERROR));
  }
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
  return Error{std::string("json: ") + simdjson::error_message(c.malformation()
                                                                   ? errorCode(*c.malformation())
                                                                   : simdjson::TAPE_ERROR)};
}

}  // namespace vornalt::json
