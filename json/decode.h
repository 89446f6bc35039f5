#pragma once

// The generic JSON decoder. Records describe themselves with a field table (fields.h);
// this walks a JSON text along those tables with StorCLI's decoding rules:
//  - a key selects the field with an equal key, else one that differs only in letter case;
//    keys that select nothing are ignored;
//  - null leaves a field as it was;
//  - a nested record is created only for an object, a list only from an array;
//  - integers must be written as integers within range, unsigned ones not negative, and text
//    fields take only strings. A value of the wrong type is remembered as the decode's error
//    but the other fields are still filled, so callers must treat the decode as failed;
//  - a type with rules of its own may abort the whole decode with its own error;
//  - a list element that is not an object (nor null) where a record belongs ends the decode:
//    it would be a record of nothing;
//  - the records a document decodes into may take at most a fixed multiple of its size (plus
//    a floor for small documents); past that the decode ends. Real reports take about their
//    own size, so only a document made to blow up reaches it.
//
// The text is read once, front to back, with simdjson's On-Demand front end, and no parsed form
// of the whole document is built: a report costs little more than its own text and what its
// records keep. Every value is read to its end, also those nothing keeps, so the decoder takes
// exactly the texts that a whole parse takes. A text that does not decode is parsed whole once
// more (parse.h), and when that parse fails its error is the decode's: a syntax error anywhere
// comes before any type error.
//
// Numbers beyond 64 bits are numbers like any other: a type error in a field that reads them,
// nothing under a key that selects no field.

#include <simdjson.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "json/fields.h"
#include "util/expected.h"
#include "util/text.h"

namespace vornalt::json {

// One value of the text being decoded. It is read once: whatever takes it reads it to its end
// (typeError and skip do that for a value that is not wanted).
class Value {
 public:
  Value() = default;
  explicit Value(simdjson::ondemand::value v) : v_(v) {}
  simdjson::ondemand::value& raw() { return v_; }

 private:
  simdjson::ondemand::value v_;
};

// The JSON types of values (typeError names them in this order).
enum class Type : std::uint8_t { Object, Array, Number, String, Bool, Null };

// A number as the text writes it, read: an integer within 64 signed bits, one within 64
// unsigned bits beyond the signed ones, a double, or a number beyond all of them (Wide).
struct Number {
  enum class Kind : std::uint8_t { Int, Uint, Double, Wide };
  Kind kind = Kind::Int;
  std::int64_t i = 0;
  std::uint64_t u = 0;
  double d = 0;
  std::string_view text;  // as written, e.g. "1e3", with the blanks that follow it
};

// Decoding state: the key path (for messages), the first error and what the records may still
// take.
class Ctx {
 public:
  // inputSize: the length of the JSON text being decoded, which sets the records' budget.
  explicit Ctx(std::size_t inputSize = 0);
  // A copy would share the chain of keys that live on the original's stack.
  Ctx(const Ctx&) = delete;
  Ctx& operator=(const Ctx&) = delete;

  // Counts bytes about to be taken for records. Past the budget the decode ends with an error
  // and false comes back; the caller then takes nothing.
  bool charge(std::size_t bytes);

  // Reads e to its end and remembers a type mismatch at the current key; decoding goes on.
  void typeError(Value& e, std::string_view want);
  // The same for a number already read.
  void typeError(const Number& n, std::string_view want);
  // The same for a value of another type than a number, already read.
  void typeError(Type read, std::string_view want);
  // The current key path as errors name it, e.g. "Controllers.Command Status.Controller".
  std::string path() const;
  // Ends the decode with err (decoders with rules of their own use this).
  void abort(Error err);
  // Ends the decode where the text is no JSON; the text's own syntax error is then reported.
  void malformed(simdjson::error_code err);

  // Ends the decode if any error has been noted so far; for decoders whose rules let no
  // error inside them pass. True when the decode has ended.
  bool abortOnError() {
    if (err_) aborted_ = true;
    return aborted_;
  }

  bool aborted() const { return aborted_; }
  const std::optional<Error>& error() const { return err_; }
  // Whether the decode found the text malformed, and how simdjson said so.
  const std::optional<simdjson::error_code>& malformation() const { return malformed_; }

  // Counts one more open object or array for as long as it lives.
  class Nest {
   public:
    explicit Nest(Ctx& c) : c_(c) { ++c_.depth_; }
    ~Nest() { --c_.depth_; }
    Nest(const Nest&) = delete;
    Nest& operator=(const Nest&) = delete;

   private:
    Ctx& c_;
  };
  // Whether a member or element may stand in the innermost open object or array. A whole parse
  // refuses anything inside one nested as deep as its limit (an empty one is no deeper than its
  // parent), so the decoder does too.
  bool roomInside() {
    if (depth_ < simdjson::DEFAULT_MAX_DEPTH) return true;
    malformed(simdjson::DEPTH_ERROR);
    return false;
  }

  // Pushes a key onto the path for as long as it lives. A key "[N]" names a list element and
  // follows the list's key without a dot. The path is a chain through the Keys on the stack:
  // every field decoded pushes one, and only an error ever reads it.
  class Key {
   public:
    Key(Ctx& c, std::string_view k) : c_(c), key_(k), up_(c.top_) { c_.top_ = this; }
    ~Key() { c_.top_ = up_; }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

   private:
    friend class Ctx;
    Ctx& c_;
    std::string_view key_;
    const Key* up_;
  };

 private:
  void noteTypeError(const std::string& described, std::string_view want);

  const Key* top_ = nullptr;
  std::size_t depth_ = 0;
  std::optional<Error> err_;
  std::optional<simdjson::error_code> malformed_;
  bool aborted_ = false;
  std::size_t inputSize_;
  std::size_t budget_;
};

// e's type, e left unread; none where the text is malformed (noted in c).
inline std::optional<Type> typeOf(Value& e, Ctx& c) {
  simdjson::ondemand::json_type type;
  if (auto err = e.raw().type().get(type)) {
    c.malformed(err);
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
  c.malformed(simdjson::INCORRECT_TYPE);
  return std::nullopt;
}

// Reads e to its end, taking nothing, so that a malformed value fails as in a whole parse.
void skip(Value& e, Ctx& c);
// The same for a value whose type is known.
void skipAs(Value& e, Type type, Ctx& c);
// Reads the string e (typeOf said so): its text; none where it is malformed (noted in c).
std::optional<std::string_view> textOf(Value& e, Ctx& c);
// Reads the number e (typeOf said so); none where it is malformed (noted in c).
std::optional<Number> numberOf(Value& e, Ctx& c);
// e's text when it is a string, read; none for any other value, which stays unread.
std::optional<std::string_view> stringValue(Value& e, Ctx& c);

// The key of an object member: its text as JSON means it; false where the text is malformed
// (noted in c).
bool memberKey(simdjson::ondemand::field& member, Ctx& c, std::string_view& key);

// For lookups as a whole parse makes them, letter for letter: the value of the first member of
// obj whose key (as JSON means it) is key; false when there is none, or the text is malformed
// before it.
bool firstMember(simdjson::ondemand::object& obj, std::string_view key,
                 simdjson::ondemand::value& out);

// The loop over the members of the object e (typeOf said so), in text order, until the decode
// ends: visit(member) for each, which reads its value to its end.
template <class Visit>
void eachField(Value& e, Ctx& c, Visit&& visit) {
  simdjson::ondemand::object obj;
  if (auto err = e.raw().get_object().get(obj)) return c.malformed(err);
  const Ctx::Nest nest(c);
  for (auto next : obj) {
    simdjson::ondemand::field member;
    if (auto err = std::move(next).get(member)) return c.malformed(err);
    if (!c.roomInside()) return;
    visit(member);
    if (c.aborted()) return;
  }
}

// Calls visit(key, value) for each member of the object e (typeOf said so) in text order,
// until the decode ends. visit reads the value to its end.
template <class Visit>
void eachMember(Value& e, Ctx& c, Visit&& visit) {
  eachField(e, c, [&](simdjson::ondemand::field& member) {
    std::string_view key;
    if (!memberKey(member, c, key)) return;
    Value value(member.value());
    visit(key, value);
  });
}

// Whether the key of member is text letter for letter, without reading the key whole; a key
// with escapes never is. simdjson keeps a key as it stands, up to its closing quote, which lies
// before the value.
inline bool rawKeyIs(simdjson::ondemand::field& member, std::string_view text) {
  const char* const raw = member.key().raw();
  const char* const value = member.value().raw_json_token().data();
  return static_cast<std::size_t>(value - raw) > text.size() &&
         std::memcmp(raw, text.data(), text.size()) == 0 && raw[text.size()] == '"';
}

// The row that key selects: an equal key first, then one that differs only in letter
// case (the first such row in table order); npos when none does. StorCLI writes keys in a fixed
// order, so the caller passes the row after its last match as a first guess.
inline constexpr std::size_t npos = static_cast<std::size_t>(-1);
template <class Row>
std::size_t findKey(std::span<const Row> rows, std::string_view key, std::size_t guess) {
  if (guess < rows.size() && rows[guess].key == key) return guess;
  std::size_t folded = npos;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string_view k = rows[i].key;
    if (k.size() != key.size()) continue;
    if (k == key) return i;
    if (folded == npos && equalFoldAscii(k, key)) folded = i;
  }
  return folded;
}

// eachMember for an object whose keys select rows of a table: calls visit(i, value) with the
// row that each key selects (findKey; npos for none). The row after the last match is tried
// first, on the key as it stands.
template <class Row, class Visit>
void eachRowMember(std::span<const Row> rows, Value& e, Ctx& c, Visit&& visit) {
  std::size_t guess = 0;
  eachField(e, c, [&](simdjson::ondemand::field& member) {
    std::size_t i = guess;
    if (guess >= rows.size() || !rawKeyIs(member, rows[guess].key)) {
      std::string_view key;
      if (!memberKey(member, c, key)) return;
      i = findKey(rows, key, guess);
    }
    if (i != npos) guess = i + 1;
    Value value(member.value());
    visit(i, value);
  });
}

// Calls visit(item) for each element of the array e (typeOf said so) in text order, until the
// decode ends. visit reads the element to its end.
template <class Visit>
void eachItem(Value& e, Ctx& c, Visit&& visit) {
  simdjson::ondemand::array arr;
  if (auto err = e.raw().get_array().get(arr)) return c.malformed(err);
  const Ctx::Nest nest(c);
  for (auto next : arr) {
    simdjson::ondemand::value item;
    if (auto err = std::move(next).get(item)) return c.malformed(err);
    if (!c.roomInside()) return;
    Value value(item);
    visit(value);
    if (c.aborted()) return;
  }
}

template <class T>
void decodeValue(T& out, Value& e, Ctx& c);

template <class T>
concept HasCustomDecoder = requires(T& t, Value& e, Ctx& c) {
  decodeJson(t, e, c);
};

template <class T>
concept HasFieldTable = requires(const T* p) {
  jsonFields(p);
};

template <class>
struct MemberOf;
template <class R, class M>
struct MemberOf<M R::*> {
  using Record = R;
};

template <auto M>
void decodeMember(typename MemberOf<decltype(M)>::Record& r, Value& e, Ctx& c) {
  decodeValue(r.*M, e, c);
}

// field<&R::member>("JSON key"): one row of R's field table.
template <auto M>
constexpr Field<typename MemberOf<decltype(M)>::Record> field(std::string_view key) {
  return {key, &decodeMember<M>};
}

template <class R>
void decodeRecord(R& out, Value& e, Ctx& c) {
  const std::span<const Field<R>> fields = jsonFields(static_cast<const R*>(nullptr));
  eachRowMember(fields, e, c, [&](std::size_t i, Value& value) {
    if (i == npos) return skip(value, c);
    Ctx::Key scope(c, fields[i].key);
    fields[i].decode(out, value, c);
  });
}

// For decoders with rules of their own: true when e is an object, else the decode ends with a
// type error and false comes back.
bool objectOrAbort(Value& e, Ctx& c);

// A scalar field from e, whose type is type.
void decodeScalar(std::string& out, Value& e, Type type, Ctx& c);
void decodeScalar(std::int64_t& out, Value& e, Type type, Ctx& c);
void decodeScalar(std::uint64_t& out, Value& e, Type type, Ctx& c);
void decodeScalar(bool& out, Value& e, Type type, Ctx& c);
void decodeScalar(double& out, Value& e, Type type, Ctx& c);

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
// What a std::map node takes besides its value: the tree links and the colour.
inline constexpr std::size_t kMapNodeOverhead = 4 * sizeof(void*);

template <class T>
void decodeValue(T& out, Value& e, Ctx& c) {
  const std::optional<Type> type = typeOf(e, c);
  if (!type) return;
  if (*type == Type::Null) return skipAs(e, *type, c);
  if constexpr (IsOptional<T>::value) {
    using V = typename T::value_type;
    if constexpr (HasFieldTable<V> && !HasCustomDecoder<V>) {
      // A nested record exists only when its key holds an object.
      if (*type != Type::Object) return c.typeError(e, "object");
    }
    if (!out) out.emplace();
    decodeValue(*out, e, c);
  } else if constexpr (HasCustomDecoder<T>) {
    decodeJson(out, e, c);
  } else if constexpr (HasFieldTable<T>) {
    if (*type != Type::Object) return c.typeError(e, "object");
    decodeRecord(out, e, c);
  } else if constexpr (IsVector<T>::value) {
    if (*type != Type::Array) return c.typeError(e, "array");
    using Item = typename T::value_type;
    out.clear();
    // Charged element by element, so that a list of things that are no records fails on its
    // first element however long it is.
    eachItem(e, c, [&](Value& item) {
      if constexpr (HasFieldTable<Item> && !HasCustomDecoder<Item>) {
        const std::optional<Type> itemType = typeOf(item, c);
        if (!itemType) return;
        if (*itemType != Type::Object && *itemType != Type::Null) {
          // Appended piecewise: g++ 12 at -O3 misreports "[" + std::string as an overlapping copy.
          std::string index = "[";
          index += std::to_string(out.size());
          index += ']';
          Ctx::Key scope(c, index);
          c.typeError(item, "object");
          c.abortOnError();
          return;
        }
      }
      if (!c.charge(sizeof(Item))) {
        T().swap(out);  // what the list took goes back at once
        return;
      }
      decodeValue(out.emplace_back(), item, c);
    });
  } else {
    decodeScalar(out, e, *type, c);
  }
}

// A JSON text opened for reading with the parser that this thread's decodes share, so that one
// text's memory serves the next. The text must outlive the document; a second open ends the
// first.
class Document {
 public:
  // Opens bytes, which must be one JSON value. capacity is how many bytes from bytes.data() may
  // be read: with room for simdjson's read-ahead behind the text it is read in place, else from
  // a padded copy. False when simdjson refuses the text outright.
  bool open(std::string_view bytes, std::size_t capacity);

  // The text, for the lookups of decoders with rules of their own; rewind() before each.
  simdjson::ondemand::document& raw() { return doc_; }
  // Back to the start of the text, also after simdjson gave up on it.
  void rewind();

  // Whether the whole text is one well-formed JSON value and nothing else.
  bool wellFormed();

  // Decodes the whole text into out, as decode() does.
  template <class T>
  Expected<void> decode(T& out);

 private:
  // Reads the root with read(value), then checks that nothing follows it.
  template <class Read>
  void readRoot(Ctx& c, Read&& read);
  // Notes in c when anything follows the root.
  void checkEnd(Ctx& c);
  // The syntax error of a text that c found malformed, as a whole parse of the text names it.
  Error syntaxError(const Ctx& c) const;

  std::string_view bytes_;
  std::size_t capacity_ = 0;
  // simdjson reads a text whose root is no object nor array through calls of its own; such a
  // text is read as the one element of an array around it, this copy in brackets.
  std::string scalarRoot_;
  simdjson::ondemand::document doc_;
  bool scalar_ = false;
  std::optional<simdjson::error_code> refused_;
};

template <class Read>
void Document::readRoot(Ctx& c, Read&& read) {
  rewind();
  if (refused_) return c.malformed(*refused_);
  simdjson::ondemand::value root;
  if (auto err = doc_.get_value().get(root)) return c.malformed(err);
  Value value(root);
  if (scalar_) {
    std::size_t seen = 0;
    eachItem(value, c, [&](Value& item) {
      if (seen++ == 0) {
        read(item);
      } else {
        skip(item, c);
      }
    });
    if (!c.aborted() && seen != 1) c.malformed(simdjson::TAPE_ERROR);
  } else {
    read(value);
  }
  if (!c.aborted()) checkEnd(c);
}

template <class T>
Expected<void> Document::decode(T& out) {
  Ctx c(bytes_.size());
  // A syntax error takes nothing, and the text shows one only as it is read.
  T work = out;
  readRoot(c, [&](Value& root) { decodeValue(work, root, c); });
  if (!c.malformation() && (!c.error() || wellFormed())) {
    out = std::move(work);
    if (c.error()) return *c.error();
    return {};
  }
  work = T{};  // its memory back before the whole parse takes its own
  return syntaxError(c);
}

// Decodes bytes (exactly one JSON value) into out. A syntax error takes nothing; a type
// error leaves the other fields filled but still fails. capacity as for Document::open(): with
// room behind the bytes they are read in place.
template <class T>
Expected<void> decode(std::string_view bytes, T& out, std::size_t capacity = 0) {
  Document doc;
  doc.open(bytes, capacity);
  return doc.decode(out);
}

// decode() for bytes held in a string, which it empties: they are read in place when the
// string's capacity leaves room for the parser's read-ahead, and their memory is given back as
// soon as the records hold what they keep.
template <class T>
Expected<void> decodeConsuming(std::string& bytes, T& out) {
  Expected<void> r = decode(bytes, out, bytes.capacity());
  std::string().swap(bytes);
  return r;
}

}  // namespace vornalt::json
