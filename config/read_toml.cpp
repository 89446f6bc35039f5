#include <toml++/toml.h>

#include <string>
#include <vector>

#include "config/walker.h"
#include "util/text.h"

namespace vornalt {

namespace {

class TomlNode final : public ConfigNode {
 public:
  explicit TomlNode(const toml::node& node) : node_(node) {}

  bool isNull() const override { return false; }
  bool isMap() const override { return node_.is_table(); }
  bool isList() const override { return node_.is_array(); }

  void eachMember(const MemberVisit& visit) const override {
    for (const auto& [key, value] : *node_.as_table()) {
      if (!visit(key.str(), TomlNode(value))) return;
    }
  }

  void eachItem(const ItemVisit& visit) const override {
    for (const toml::node& item : *node_.as_array()) {
      if (!visit(TomlNode(item))) return;
    }
  }

  Expected<Scalar> scalar(const std::string&) const override {
    if (const auto* v = node_.as_integer()) return Scalar{v->get()};
    if (const auto* v = node_.as_boolean()) return Scalar{v->get()};
    if (const auto* v = node_.as_string()) return Scalar{v->get()};
    return Scalar{};
  }

  std::string location() const override {
    const toml::source_region& where = node_.source();
    if (where.begin.line == 0) return "toml: ";
    return "toml: line " + std::to_string(where.begin.line) + ": ";
  }

  std::string describe() const override {
    switch (node_.type()) {
      case toml::node_type::table:
        return "table";
      case toml::node_type::array:
        return "array";
      case toml::node_type::string:
        return "string " + quoteText(node_.as_string()->get());
      case toml::node_type::integer:
        return "integer " + std::to_string(node_.as_integer()->get());
      case toml::node_type::floating_point:
        return "float";
      case toml::node_type::boolean:
        return node_.as_boolean()->get() ? "boolean true" : "boolean false";
      case toml::node_type::date:
      case toml::node_type::time:
      case toml::node_type::date_time:
        return "date/time";
      case toml::node_type::none:
        break;
    }
    return "value";
  }

 private:
  const toml::node& node_;
};

constexpr FormatRules kToml{
    .format = ConfigFormat::Toml, .foldCase = true, .mapWord = "table", .listWord = "array"};

// toml++ parses dotted keys, table headers, arrays and inline tables by recursion, and a key of
// thousands of parts overflows the stack. A thresholds file nests two or three levels.
constexpr int kMaxDepth = 64;

// The line at which the TOML text nests deeper than kMaxDepth levels, or 0. A table header
// counts its parts; a key its parts on top of the header's; an array or inline table one
// level on top of everything open around it, plus the parts of the key it is the value of.
// Strings and comments are skipped; the text need not be valid TOML.
std::size_t tooDeepAt(std::string_view text) {
  std::size_t line = 1;
  int header = 0;         // parts of the last table header
  std::vector<int> open;  // per open array or inline table: the levels it adds
  int inBrackets = 0;     // the sum of open
  int dots = 0;           // dots since the last key, value or line began
  int pendingKey = 0;     // parts of the key whose value comes next
  bool lineStart = true;  // nothing but blanks since the line began (outside brackets)
  std::size_t i = 0;
  // Skips the string that opens at i. A single-line string ends at its line's end, where toml++
  // stops too; a multi-line one may end in up to two more quotes of its own.
  auto skipString = [&] {
    const char quote = text[i];
    const std::string_view triple = quote == '"' ? R"(""")" : "'''";
    const bool multi = text.substr(i).starts_with(triple);
    i += multi ? 3 : 1;
    while (i < text.size()) {
      if (multi ? text.substr(i).starts_with(triple) : text[i] == quote) {
        i += multi ? 3 : 1;
        for (int extra = 0; multi && extra < 2 && i < text.size() && text[i] == quote; ++extra) ++i;
        return;
      }
      if (text[i] == '\n') {
        if (!multi) return;
        ++line;
      }
      i += text[i] == '\\' && quote == '"' ? 2 : 1;
    }
  };
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      dots = 0;
      lineStart = open.empty();
      ++i;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '"' || c == '\'') {
      skipString();
      lineStart = false;
    } else if (c == '[' && lineStart) {
      // A table header: [a.b] or [[a.b]].
      int parts = 1;
      ++i;
      while (i < text.size() && text[i] != ']' && text[i] != '\n') {
        if (text[i] == '"' || text[i] == '\'') {
          skipString();
          continue;
        }
        if (text[i] == '.') ++parts;
        ++i;
      }
      if (parts > kMaxDepth) return line;
      header = parts;
      dots = 0;
      lineStart = false;
    } else {
      lineStart = false;
      ++i;
      if (c == '.') {
        ++dots;
      } else if (c == '=') {
        pendingKey = dots + 1;
        dots = 0;
        if (header + inBrackets + pendingKey > kMaxDepth) return line;
      } else if (c == '[' || c == '{') {
        open.push_back(pendingKey + 1);
        inBrackets += open.back();
        pendingKey = 0;
        dots = 0;
        if (header + inBrackets > kMaxDepth) return line;
      } else if (c == ']' || c == '}' || c == ',') {
        if (c != ',' && !open.empty()) {
          inBrackets -= open.back();
          open.pop_back();
        }
        pendingKey = 0;
        dots = 0;
      }
    }
  }
  return 0;
}

}  // namespace

Expected<void> decodeTomlConfig(std::string_view bytes, StatusParams& inOut) {
  if (const std::size_t line = tooDeepAt(bytes)) {
    return Error{"toml: line " + std::to_string(line) + ": nesting deeper than " +
                 std::to_string(kMaxDepth) + " levels"};
  }
  // toml++ reports syntax errors by throwing.
  try {
    const toml::table root = toml::parse(bytes);
    return walkConfig(TomlNode(root), kToml, inOut);
  } catch (const toml::parse_error& e) {
    return Error{"toml: line " + std::to_string(e.source().begin.line) + ": " +
                 std::string(e.description())};
  } catch (const std::exception& e) {
    return Error{std::string("toml: ") + e.what()};
  }
}

}  // namespace vornalt
