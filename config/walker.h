#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "config/keys.h"
#include "config/params.h"
#include "util/expected.h"

namespace vornalt {

// Text that its format reads by the type of the field it lands in: a plain YAML scalar, the
// text of an XML element.
struct PlainText {
  std::string text;
};

// A scalar as its format gives it, before it meets a field: a typed value (JSON, TOML, and a
// quoted YAML scalar, which is a string), plain text, or monostate for what can be no threshold
// at all (a fraction, a date, null, a list or a mapping).
using Scalar =
    std::variant<std::monostate, std::int64_t, std::uint64_t, bool, std::string, PlainText>;

// One node of a parsed configuration file as the walker sees it. Each format has its own, the
// only code that knows that format's parser.
class ConfigNode {
 public:
  // A visit returns false to stop the walk.
  using MemberVisit = std::function<bool(std::string_view key, const ConfigNode& value)>;
  using ItemVisit = std::function<bool(const ConfigNode& item)>;

  virtual ~ConfigNode() = default;

  // The node's kind. An XML element is both a map (of its child elements) and a list (of its
  // entry elements), and never null.
  virtual bool isNull() const = 0;
  virtual bool isMap() const = 0;
  virtual bool isList() const = 0;

  // Calls visit for each member of a map, or each item of a list, in the order the parser
  // keeps, until a visit returns false.
  virtual void eachMember(const MemberVisit& visit) const = 0;
  virtual void eachItem(const ItemVisit& visit) const = 0;

  // The node as a scalar. Fails only where the format words a node that holds no value itself
  // (an XML element holding elements); where is the field's path for that message.
  virtual Expected<Scalar> scalar(const std::string& where) const = 0;

  // Where the node stands, as the start of a message: "json: ", "yaml: line 3: ".
  virtual std::string location() const = 0;

  // The node in a message: its kind, with its value where the format shows one ("number 5",
  // "\"-1\"", "sequence").
  virtual std::string describe() const = 0;
};

// What the walker needs to know of a format besides its nodes.
struct FormatRules {
  ConfigFormat format;                 // picks the names in the key table
  bool foldCase;                       // a key may differ in letter case when none matches exactly
  std::string_view mapWord, listWord;  // the types of a set and of the device list in messages
  std::string_view itemName = {};      // device entries are elements of this name; empty: by index
  bool listsAddUp = false;  // the device lists of one file add up; else a later one replaces
  std::optional<bool> (*boolWord)(std::string_view) = nullptr;  // booleans from plain text
};

// Lays the document at root over inOut along the key table: a null document changes nothing;
// a set the document names is created or updated field by field, the device list replaced; an
// explicit null makes a set, a field or the list absent; keys that match nothing are ignored.
// A value that does not fit its field fails with "cannot unmarshal <node> into field
// \"<path>\" of type <type>". On an error inOut may be half done.
Expected<void> walkConfig(const ConfigNode& root, const FormatRules& rules, StatusParams& inOut);

// Each format's reader: parses the bytes (its parser's errors become values here) and walks
// the document over inOut; on an error inOut may be half done.
Expected<void> decodeJsonConfig(std::string_view bytes, StatusParams& inOut);
Expected<void> decodeXmlConfig(std::string_view bytes, StatusParams& inOut);
Expected<void> decodeYamlConfig(std::string_view bytes, StatusParams& inOut);
Expected<void> decodeTomlConfig(std::string_view bytes, StatusParams& inOut);

}  // namespace vornalt
