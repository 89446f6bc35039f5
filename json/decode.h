#pragma once

// The generic JSON decoder, for the source files that define record tables (fields.h) and for
// what opens and decodes a report. It walks a JSON text along those tables with StorCLI's
// decoding rules:
//  - a key selects the field with an equal key, else one that differs only in letter case;
//    keys that select nothing are ignored;
//  - null leaves a field as it was;
//  - a nested record is created only for an object, a list only from an array;
//  - integers must be written as integers within range, unsigned ones not negative, and text
//    fields take only strings. A value of the wrong type is remembered as the decode's error
//    but the other fields are still filled, so callers must treat the decode as failed;
//  - a type with rules of its own (custom.h) may abort the whole decode with its own error;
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
//
// simdjson stays inside json/'s source files: the templates here only choose, per type, which
// of the out-of-line steps of decode.cpp to take.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "json/fields.h"
#include "json/function_ref.h"
#include "util/expected.h"

namespace vornalt::json {

// How many bytes the parser may read behind a text: a text with this much room behind it
// (its capacity) is read in place.
inline constexpr std::size_t kReadAhead = 64;

// One value of the text being decoded. It is read once: whatever takes it reads it to its end
// (Ctx::typeError and custom.h's skip do that for a value that is not wanted).
class Value {
 public:
  Value();
  // For json/'s own loops, which place the value at once.
  class Unset {
    friend struct Access;
    Unset() = default;
  };
  explicit Value(Unset) {}
  Value(const Value&) = delete;
  Value& operator=(const Value&) = delete;

 private:
  friend struct Access;
  // simdjson's value, placed here by decode.cpp (which checks the size).
  alignas(8) std::byte raw_[24];
};

// The JSON types of values (type errors name them in this order).
enum class Type : std::uint8_t { Object, Array, Number, String, Bool, Null };

struct Number;

// How the parser said that a text is malformed (its own error codes, kept opaque here).
enum class ParseError : int;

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
  // The same for a number already read (custom.h).
  void typeError(const Number& n, std::string_view want);
  // The same for a value of another type than a number, already read.
  void typeError(Type read, std::string_view want);
  // The current key path as errors name it, e.g. "Controllers.Command Status.Controller".
  std::string path() const;
  // Ends the decode with err (decoders with rules of their own use this).
  void abort(Error err);
  // Ends the decode where the text is no JSON; the text's own syntax error is then reported.
  void malformed(ParseError err);

  // Ends the decode if any error has been noted so far; for decoders whose rules let no
  // error inside them pass. True when the decode has ended.
  bool abortOnError() {
    if (err_) aborted_ = true;
    return aborted_;
  }

  bool aborted() const { return aborted_; }
  const std::optional<Error>& error() const { return err_; }
  // Whether the decode found the text malformed, and how the parser said so.
  const std::optional<ParseError>& malformation() const { return malformed_; }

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
  friend struct Access;
  void noteTypeError(const std::string& described, std::string_view want);

  const Key* top_ = nullptr;
  std::size_t depth_ = 0;  // objects and arrays open around the value being read
  std::optional<Error> err_;
  std::optional<ParseError> malformed_;
  bool aborted_ = false;
  std::size_t inputSize_;
  std::size_t budget_;
};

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

// The steps of the walk, out of line in decode.cpp.
namespace detail {

// The keys of a field table, whatever its record: the first row's key and the distance between
// rows.
struct Keys {
  const std::string_view* first;
  std::size_t count;
  std::size_t stride;
};

template <class R>
Keys keysOf(std::span<const Field<R>> rows) {
  return {rows.empty() ? nullptr : &rows.front().key, rows.size(), sizeof(Field<R>)};
}

// What a value must be for the walk to go into it.
enum class Want : std::uint8_t { Any, Object, Array };

// Reads e's type: false, with e read to its end, when it is null, malformed, or not what want
// asks for (a type error then).
bool present(Value& e, Ctx& c, Want want);

// For each member of the object e (present said so), in text order, until the decode ends:
// visit(row, value) with the table row that its key selects, an equal key first, then one that
// differs only in letter case (the first such row in table order). Members that select no row
// are read to their end. StorCLI writes keys in a fixed order, so the row after the last match
// is tried first, on the key as it stands.
void eachRowMember(Keys keys, Value& e, Ctx& c, FunctionRef<void(std::size_t, Value&)> visit);

// For each element of the array e (present said so), until the decode ends: charges itemBytes
// and calls decode(element). With records, an element that is no object nor null ends the
// decode with a type error. False when the budget ran out; the caller then lets go of the list.
bool eachListItem(Value& e, Ctx& c, std::size_t itemBytes, bool records,
                  FunctionRef<void(Value&)> decode);

// A scalar field from e; null leaves it as it was.
void decodeScalar(std::string& out, Value& e, Ctx& c);
void decodeScalar(std::int64_t& out, Value& e, Ctx& c);
void decodeScalar(std::uint64_t& out, Value& e, Ctx& c);
void decodeScalar(bool& out, Value& e, Ctx& c);
void decodeScalar(double& out, Value& e, Ctx& c);

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// Whether T is a record decoded by its table alone: it exists only where an object stands.
template <class T>
inline constexpr bool kPlainRecord = HasFieldTable<T> && !HasCustomDecoder<T>;

}  // namespace detail

// The members of the object e into the table rows of R.
template <class R>
void decodeRecord(R& out, Value& e, Ctx& c) {
  const std::span<const Field<R>> fields = jsonFields(static_cast<const R*>(nullptr));
  detail::eachRowMember(detail::keysOf(fields), e, c, [&](std::size_t i, Value& value) {
    const Ctx::Key scope(c, fields[i].key);
    fields[i].decode(out, value, c);
  });
}

template <class T>
void decodeValue(T& out, Value& e, Ctx& c) {
  using detail::Want;
  if constexpr (detail::IsOptional<T>::value) {
    // A nested record exists only when its key holds an object.
    if (!detail::present(e, c,
                         detail::kPlainRecord<typename T::value_type> ? Want::Object : Want::Any)) {
      return;
    }
    if (!out) out.emplace();
    decodeValue(*out, e, c);
  } else if constexpr (HasCustomDecoder<T>) {
    if (detail::present(e, c, Want::Any)) decodeJson(out, e, c);
  } else if constexpr (HasFieldTable<T>) {
    if (detail::present(e, c, Want::Object)) decodeRecord(out, e, c);
  } else if constexpr (detail::IsVector<T>::value) {
    if (!detail::present(e, c, Want::Array)) return;
    using Item = typename T::value_type;
    out.clear();
    // Charged element by element, so that a list of things that are no records fails on its
    // first element however long it is.
    if (!detail::eachListItem(e, c, sizeof(Item), detail::kPlainRecord<Item>,
                              [&](Value& item) { decodeValue(out.emplace_back(), item, c); })) {
      T().swap(out);  // what the list took goes back at once
    }
  } else {
    detail::decodeScalar(out, e, c);
  }
}

// A JSON text opened for reading with the parser that this thread's decodes share, so that one
// text's memory serves the next. The text must outlive the document; a second open ends the
// first. Lookups in an open document: custom.h.
class Document {
 public:
  Document();
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // Opens bytes, which must be one JSON value. capacity is how many bytes from bytes.data() may
  // be read: with kReadAhead of room behind the text it is read in place, else from a padded
  // copy. False when the parser refuses the text outright.
  bool open(std::string_view bytes, std::size_t capacity);

  // Whether the last open took the text; a document that failed to open holds nothing to look
  // up, and its decode fails with the parser's error.
  bool opened() const { return open_ && !refused_; }

  // Back to the start of the text, also after the parser gave up on it.
  void rewind();

  // Whether the whole text is one well-formed JSON value and nothing else.
  bool wellFormed();

  // Decodes the whole text into out, as decode() does.
  template <class T>
  Expected<void> decode(T& out);

 private:
  friend struct Access;
  // Reads the root with read(value), then checks that nothing follows it.
  void readRoot(Ctx& c, FunctionRef<void(Value&)> read);
  // The syntax error of a text that c found malformed, as a whole parse of the text names it.
  Error syntaxError(const Ctx& c) const;

  std::string_view bytes_;
  std::size_t capacity_ = 0;
  // simdjson reads a text whose root is no object nor array through calls of its own; such a
  // text is read as the one element of an array around it, this copy in brackets.
  std::string scalarRoot_;
  // simdjson's document, placed here by decode.cpp (which checks the size).
  alignas(8) std::byte doc_[56];
  bool scalar_ = false;
  std::optional<ParseError> refused_;
  bool open_ = false;  // open was called
};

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

}  // namespace vornalt::json
