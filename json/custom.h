#pragma once

// For code that reads JSON by rules of its own: decoders that a record table cannot express
// (they declare decodeJson, fields.h) and lookups of a few values in an open document. The
// decoder's rules (decode.h) hold here too: whatever takes a value reads it to its end, and a
// malformed text is noted in the Ctx, whose syntax error then wins.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/decode.h"
#include "json/function_ref.h"

namespace vornalt::json {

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

// e's type, e left unread; none where the text is malformed (noted in c).
std::optional<Type> typeOf(Value& e, Ctx& c);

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

// True when e is an object, else the decode ends with a type error and false comes back.
bool objectOrAbort(Value& e, Ctx& c);

// Calls visit(key, value) for each member of the object e (typeOf said so) in text order,
// until the decode ends. visit reads the value to its end.
void eachMember(Value& e, Ctx& c, FunctionRef<void(std::string_view, Value&)> visit);

// Calls visit(item) for each element of the array e (typeOf said so) in text order, until the
// decode ends. visit reads the element to its end.
void eachItem(Value& e, Ctx& c, FunctionRef<void(Value&)> visit);

// What a std::map node takes besides its value: the tree links and the colour.
inline constexpr std::size_t kMapNodeOverhead = 4 * sizeof(void*);

// Lookups as a whole parse makes them, letter for letter: a key finds the first member whose
// key (as JSON means it) is equal. Nothing is decoded or kept, no Ctx is involved, and a
// malformed text ends a lookup as if the value sought were not there. Values that a lookup
// passes by are read only as far as the search needs.
namespace lookup {

// The value under key in the root object of doc, which is rewound first; false when the root
// is no object or has no such member.
bool root(Document& doc, std::string_view key, Value& out);

// The value under key in the object e; false when e is no object or has no such member.
bool member(Value& e, std::string_view key, Value& out);

// Calls visit(element) for each element of the array e until visit returns false; element is
// null where the parser could not read one. False when e is no array.
bool eachElement(Value& e, FunctionRef<bool(Value* element)> visit);

// Calls visit(key, value) for each member of the object e, until one cannot be read. False
// when e is no object.
bool eachMember(Value& e, FunctionRef<void(std::string_view, Value&)> visit);

// e's text when it is a string, read; none for any other value.
std::optional<std::string_view> text(Value& e);

// Whether e is a string, left unread.
bool isString(Value& e);

}  // namespace lookup

}  // namespace vornalt::json
