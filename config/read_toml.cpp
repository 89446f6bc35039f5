#include <toml++/toml.h>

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

}  // namespace

Expected<void> decodeTomlConfig(std::string_view bytes, StatusParams& inOut) {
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
