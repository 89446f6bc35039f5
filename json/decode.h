#pragma once

// The generic JSON decoder. Records describe themselves with a field table (fields.h);
// this walks a parsed document along those tables with StorCLI's decoding rules:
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
// Numbers beyond 64 bits reach the decoder as marked strings (numbers.h): a type error in a
// field that reads them, nothing in a key that selects no field.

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
#include "json/numbers.h"
#include "util/expected.h"
#include "util/text.h"

namespace vornalt::json {

using Element = simdjson::dom::element;

// Decoding state: the key path (for messages), the first error and what the records may still
// take.
class Ctx {
 public:
  // inputSize: the length of the JSON text being decoded, which sets the records' budget;
  // marks: how that text was parsed.
  explicit Ctx(std::size_t inputSize = 0, Marks marks = Marks::Absent);
  // A copy would share the chain of keys that live on the original's stack.
  Ctx(const Ctx&) = delete;
  Ctx& operator=(const Ctx&) = delete;

  // Counts bytes about to be taken for records. Past the budget the decode ends with an error
  // and false comes back; the caller then takes nothing.
  bool charge(std::size_t bytes);
  // How many records of each bytes the budget still affords.
  std::size_t affordable(std::size_t each) const { return budget_ / each; }

  // Remembers a type mismatch at the current key; decoding goes on.
  void typeError(const Element& e, std::string_view want);
  // The current key path as errors name it, e.g. "Controllers.Command Status.Controller".
  std::string path() const;
  // Ends the decode with err (decoders with rules of their own use this).
  void abort(Error err);

  // Ends the decode if any error has been noted so far; for decoders whose rules let no
  // error inside them pass. True when the decode has ended.
  bool abortOnError() {
    if (err_) aborted_ = true;
    return aborted_;
  }

  bool aborted() const { return aborted_; }
  Marks marks() const { return marks_; }
  const std::optional<Error>& error() const { return err_; }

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
  const Key* top_ = nullptr;
  std::optional<Error> err_;
  bool aborted_ = false;
  Marks marks_;
  std::size_t inputSize_;
  std::size_t budget_;
};

// The JSON type word of an element, as used in error texts ("string", "number", ...).
std::string_view typeWord(const Element& e, Marks marks);

// An element as type errors show it: its type word, and for a number also the number
// ("number -1", "string", "object").
std::string describe(const Element& e, Marks marks);

// A parsed document: its root and whether its text was marked (numbers.h).
struct Parsed {
  Element root;
  Marks marks = Marks::Absent;
};

// Parses bytes as exactly one JSON document. The element lives as long as the parser and does
// not point into bytes. capacity is how many bytes from bytes.data() may be read: with room for
// simdjson's read-ahead behind the text, it is parsed in place, else from a padded copy.
Expected<Parsed> parse(simdjson::dom::parser& parser, std::string_view bytes,
                       std::size_t capacity = 0);

// The parser that decode() and decodeConsuming() share on this thread, so that one document's
// memory serves the next; its document lives until the next decode.
simdjson::dom::parser& sharedParser();

template <class T>
void decodeValue(T& out, const Element& e, Ctx& c);

template <class T>
concept HasCustomDecoder = requires(T& t, const Element& e, Ctx& c) {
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
void decodeMember(typename MemberOf<decltype(M)>::Record& r, const Element& e, Ctx& c) {
  decodeValue(r.*M, e, c);
}

// field<&R::member>("JSON key"): one row of R's field table.
template <auto M>
constexpr Field<typename MemberOf<decltype(M)>::Record> field(std::string_view key) {
  return {key, &decodeMember<M>};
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

// Checks a value against a row of a table of checked keys: a wrong kind is a type error at the
// current key, a list element that is no object ends the decode, as for records.
void checkValue(const Check& row, const Element& e, Ctx& c);

template <class R>
void decodeRecord(R& out, const Element& e, Ctx& c) {
  simdjson::dom::object obj;
  if (e.get_object().get(obj) != simdjson::SUCCESS) {
    c.typeError(e, "object");
    return;
  }
  const std::span<const Field<R>> fields = jsonFields(static_cast<const R*>(nullptr));
  std::size_t guess = 0;
  for (auto [key, value] : obj) {
    const std::size_t i = findKey(fields, key, guess);
    if (i == npos) continue;
    guess = i + 1;
    Ctx::Key scope(c, fields[i].key);
    if (fields[i].decode) {
      fields[i].decode(out, value, c);
    } else {
      checkValue(fields[i].check, value, c);
    }
    if (c.aborted()) return;
  }
}

// For decoders with rules of their own: out becomes e's object, or the decode ends with a type
// error and false comes back.
bool objectOrAbort(const Element& e, Ctx& c, simdjson::dom::object& out);

void decodeScalar(std::string& out, const Element& e, Ctx& c);
void decodeScalar(std::int64_t& out, const Element& e, Ctx& c);
void decodeScalar(std::uint64_t& out, const Element& e, Ctx& c);
void decodeScalar(bool& out, const Element& e, Ctx& c);
void decodeScalar(double& out, const Element& e, Ctx& c);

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
void decodeValue(T& out, const Element& e, Ctx& c) {
  if (e.is_null()) return;
  if constexpr (IsOptional<T>::value) {
    using V = typename T::value_type;
    if constexpr (HasFieldTable<V> && !HasCustomDecoder<V>) {
      // A nested record exists only when its key holds an object.
      if (!e.is_object()) {
        c.typeError(e, "object");
        return;
      }
    }
    if (!out) out.emplace();
    decodeValue(*out, e, c);
  } else if constexpr (HasCustomDecoder<T>) {
    decodeJson(out, e, c);
  } else if constexpr (HasFieldTable<T>) {
    decodeRecord(out, e, c);
  } else if constexpr (IsVector<T>::value) {
    simdjson::dom::array arr;
    if (e.get_array().get(arr) != simdjson::SUCCESS) {
      c.typeError(e, "array");
      return;
    }
    using Item = typename T::value_type;
    out.clear();
    // Charged element by element, so that a list of things that are no records fails on its
    // first element however long it is; room for no more than the budget is ever reserved.
    out.reserve(std::min(arr.size(), c.affordable(sizeof(Item))));
    for (Element item : arr) {
      if constexpr (HasFieldTable<Item> && !HasCustomDecoder<Item>) {
        if (!item.is_object() && !item.is_null()) {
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
      if (c.aborted()) return;
    }
  } else {
    decodeScalar(out, e, c);
  }
}

// Decodes a parsed document of inputSize bytes into out.
template <class T>
Expected<void> decodeDocument(const Expected<Parsed>& doc, std::size_t inputSize, T& out) {
  if (!doc) return doc.error();
  Ctx c(inputSize, doc->marks);
  decodeValue(out, doc->root, c);
  if (c.error()) return *c.error();
  return {};
}

// Decodes bytes (exactly one JSON value) into out. A syntax error takes nothing; a type
// error leaves the other fields filled but still fails. capacity as for parse(): with room
// behind the bytes they are parsed in place.
template <class T>
Expected<void> decode(std::string_view bytes, T& out, std::size_t capacity = 0) {
  return decodeDocument(parse(sharedParser(), bytes, capacity), bytes.size(), out);
}

// decode() for bytes held in a string, which it empties: they are parsed in place when the
// string's capacity leaves room for the parser's read-ahead, and their memory is given back as
// soon as they are parsed, before the records take theirs.
template <class T>
Expected<void> decodeConsuming(std::string& bytes, T& out) {
  const std::size_t size = bytes.size();
  auto doc = parse(sharedParser(), bytes, bytes.capacity());
  std::string().swap(bytes);
  return decodeDocument(doc, size, out);
}

}  // namespace vornalt::json
