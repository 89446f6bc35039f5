#include <toml++/toml.h>

#include "config/keys.h"
#include "util/text.h"

namespace vornalt {

namespace {

std::string at(const toml::node& node) {
  const toml::source_region& where = node.source();
  if (where.begin.line == 0) return "toml: ";
  return "toml: line " + std::to_string(where.begin.line) + ": ";
}

std::string kindWord(const toml::node& node) {
  switch (node.type()) {
    case toml::node_type::table:
      return "table";
    case toml::node_type::array:
      return "array";
    case toml::node_type::string:
      return "string " + quoteText(node.as_string()->get());
    case toml::node_type::integer:
      return "integer " + std::to_string(node.as_integer()->get());
    case toml::node_type::floating_point:
      return "float";
    case toml::node_type::boolean:
      return node.as_boolean()->get() ? "boolean true" : "boolean false";
    case toml::node_type::date:
    case toml::node_type::time:
    case toml::node_type::date_time:
      return "date/time";
    case toml::node_type::none:
      break;
  }
  return "value";
}

Error typeError(const toml::node& node, const std::string& where, std::string_view want) {
  return Error{at(node) + "cannot unmarshal " + kindWord(node) + " into field \"" + where +
               "\" of type " + std::string(want)};
}

Expected<void> setMember(ParamSet& set, const ParamMember& m, const toml::node& node,
                         const std::string& where) {
  const bool fits = std::visit(
      [&](auto member) {
        auto& field = set.*member;
        using T = typename std::remove_reference_t<decltype(field)>::value_type;
        if constexpr (std::is_same_v<T, std::int64_t>) {
          const auto* v = node.as_integer();
          if (v == nullptr) return false;
          field = v->get();
        } else if constexpr (std::is_same_v<T, std::uint64_t>) {
          const auto* v = node.as_integer();
          if (v == nullptr || v->get() < 0) return false;
          field = static_cast<std::uint64_t>(v->get());
        } else if constexpr (std::is_same_v<T, bool>) {
          const auto* v = node.as_boolean();
          if (v == nullptr) return false;
          field = v->get();
        } else {
          const auto* v = node.as_string();
          if (v == nullptr) return false;
          field = v->get();
        }
        return true;
      },
      m);
  if (!fits) return typeError(node, where, typeName(m));
  return {};
}

Expected<void> decodeSet(std::optional<ParamSet>& slot, const toml::node& node,
                         const std::string& where) {
  const toml::table* table = node.as_table();
  if (table == nullptr) return typeError(node, where, "table");
  if (!slot) slot.emplace();
  for (const auto& [key, value] : *table) {
    const ParamKey* k = findParamKey(key.str(), ConfigFormat::Toml, true);
    if (k == nullptr) continue;
    auto done = setMember(*slot, k->member, value, where + "." + std::string(k->names.toml));
    if (!done) return done;
  }
  return {};
}

Expected<void> decodeDevices(std::optional<std::vector<std::string>>& slot,
                             const toml::node& node) {
  const std::string where(kDevicesKey.toml);
  const toml::array* array = node.as_array();
  if (array == nullptr) return typeError(node, where, "array");
  std::vector<std::string> list;
  for (const toml::node& item : *array) {
    const auto* text = item.as_string();
    if (text == nullptr) {
      return typeError(item, where + "[" + std::to_string(list.size()) + "]", "string");
    }
    list.push_back(text->get());
  }
  slot = std::move(list);
  return {};
}

Expected<void> decodeRoot(const toml::table& root, StatusParams& inOut) {
  for (const auto& [key, value] : root) {
    if (const SetKey* s = findSetKey(key.str(), ConfigFormat::Toml, true)) {
      auto done = decodeSet(inOut.*s->member, value, std::string(s->names.toml));
      if (!done) return done;
    } else if (matchesKey(kDevicesKey, key.str(), ConfigFormat::Toml, true)) {
      auto done = decodeDevices(inOut.DevExplicit, value);
      if (!done) return done;
    }
  }
  return {};
}

}  // namespace

Expected<void> decodeTomlConfig(std::string_view bytes, StatusParams& inOut) {
  // toml++ reports syntax errors by throwing.
  try {
    const toml::table root = toml::parse(bytes);
    return decodeRoot(root, inOut);
  } catch (const toml::parse_error& e) {
    return Error{"toml: line " + std::to_string(e.source().begin.line) + ": " +
                 std::string(e.description())};
  } catch (const std::exception& e) {
    return Error{std::string("toml: ") + e.what()};
  }
}

}  // namespace vornalt
