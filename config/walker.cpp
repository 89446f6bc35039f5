/*
 * Lays a parsed document over StatusParams without knowing its format: ConfigNode gives the
 * values, FormatRules the words and options. walkConfig sends the root's members to decodeSet or
 * decodeDevices; a set's members go on to setField, which asks the node for a scalar and lets fit
 * decide whether the field's type takes it. The first error stops the visits at each level and is
 * returned, while fields set before it keep their new values.
 */
#include "config/walker.h"

#include <type_traits>
#include <utility>
#include <vector>

#include "util/decimal.h"

namespace vornalt {

namespace {

// The members or items of a node, visited until the first error, which is returned.
Expected<void> forEachMember(
    const ConfigNode& node,
    const std::function<Expected<void>(std::string_view, const ConfigNode&)>& visit) {
  // Starts as success, so a node with no members succeeds. The node's own walk can only be told to
  // stop, so the error itself is carried out in this variable.
  Expected<void> done;
  node.eachMember([&](std::string_view key, const ConfigNode& value) {
    done = visit(key, value);
    return done.ok();
  });
  return done;
}

Expected<void> forEachItem(const ConfigNode& node,
                           const std::function<Expected<void>(const ConfigNode&)>& visit) {
  Expected<void> done;
  node.eachItem([&](const ConfigNode& item) {
    done = visit(item);
    return done.ok();
  });
  return done;
}

Error mismatch(const ConfigNode& node, const std::string& where, std::string_view want) {
  return Error{node.location() + "cannot unmarshal " + node.describe() + " into field \"" + where +
               "\" of type " + std::string(want)};
}

// The scalar in a field's type T, or nothing when it does not fit: typed values only into
// their own type (a non-negative signed integer also into an unsigned field), plain text by
// T's reading of it.
template <class T>
std::optional<T> fit(const Scalar& s, const FormatRules& rules) {
  // Plain text takes its type from the field: 85 is a number for a numeric field but stays text
  // for a string field. Without a boolWord no plain text fits a boolean.
  if (const auto* plain = std::get_if<PlainText>(&s)) {
    if constexpr (std::is_same_v<T, std::int64_t>) {
      const auto v = parseDecimalInt64(plain->text);
      return v ? std::optional<T>(v.value) : std::nullopt;
    } else if constexpr (std::is_same_v<T, std::uint64_t>) {
      const auto v = parseDecimalUint64(plain->text);
      return v ? std::optional<T>(v.value) : std::nullopt;
    } else if constexpr (std::is_same_v<T, bool>) {
      return rules.boolWord != nullptr ? rules.boolWord(plain->text) : std::nullopt;
    } else {
      return plain->text;
    }
  }
  // A signed 5 becomes an unsigned 5; a signed -1 falls through to the exact type check, finds no
  // unsigned value there and does not fit.
  if constexpr (std::is_same_v<T, std::uint64_t>) {
    const auto* v = std::get_if<std::int64_t>(&s);
    if (v != nullptr && *v >= 0) return static_cast<std::uint64_t>(*v);
  }
  if (const auto* v = std::get_if<T>(&s)) return *v;
  return std::nullopt;
}

Expected<void> setField(ParamSet& set, const ParamMember& m, const ConfigNode& node,
                        const std::string& where, const FormatRules& rules) {
  if (node.isNull()) {
    clearMember(set, m);
    return {};
  }
  auto value = node.scalar(where);
  if (!value) return value.error();
  // The lambda is compiled for each member pointer type in ParamMember, so T follows from the
  // field itself. The field is written only when the value fits.
  const bool fits = std::visit(
      [&](auto member) {
        auto& field = set.*member;
        using T = typename std::remove_reference_t<decltype(field)>::value_type;
        std::optional<T> v = fit<T>(*value, rules);
        if (!v) return false;
        field = std::move(*v);
        return true;
      },
      m);
  if (!fits) return mismatch(node, where, typeName(m));
  return {};
}

Expected<void> decodeSet(std::optional<ParamSet>& slot, const ConfigNode& node,
                         const std::string& where, const FormatRules& rules) {
  if (node.isNull()) {
    slot.reset();
    return {};
  }
  if (!node.isMap()) return mismatch(node, where, rules.mapWord);
  // A set already there is kept, so a document that gives only CtrlTemp leaves the other
  // thresholds as they were; an absent set starts with every field absent.
  if (!slot) slot.emplace();
  return forEachMember(node, [&](std::string_view key, const ConfigNode& value) -> Expected<void> {
    const ParamKey* k = findParamKey(key, rules.format, rules.foldCase);
    if (k == nullptr) return {};
    // The path uses the key table's spelling, not the document's, which may differ in letter case.
    return setField(*slot, k->member, value, where + "." + std::string(k->names.in(rules.format)),
                    rules);
  });
}

// extend: the list goes on from the one already there instead of replacing it.
Expected<void> decodeDevices(std::optional<std::vector<std::string>>& slot, bool extend,
                             const ConfigNode& node, const FormatRules& rules) {
  const std::string where(kDevicesKey.in(rules.format));
  if (node.isNull()) {
    slot.reset();
    return {};
  }
  if (!node.isList()) return mismatch(node, where, rules.listWord);
  // The list is built aside and stored only after every entry fits, so a bad entry leaves the slot
  // as it was.
  std::vector<std::string> list = extend && slot ? *slot : std::vector<std::string>{};
  std::size_t index = 0;
  auto done = forEachItem(node, [&](const ConfigNode& item) -> Expected<void> {
    const std::string at = rules.itemName.empty() ? where + "[" + std::to_string(index) + "]"
                                                  : where + "." + std::string(rules.itemName);
    ++index;
    auto value = item.scalar(at);
    if (!value) return value.error();
    std::optional<std::string> text = fit<std::string>(*value, rules);
    if (!text) return mismatch(item, at, "string");
    list.push_back(std::move(*text));
    return {};
  });
  if (!done) return done;
  slot = std::move(list);
  return {};
}

}  // namespace

Expected<void> walkConfig(const ConfigNode& root, const FormatRules& rules, StatusParams& inOut) {
  if (root.isNull()) return {};
  if (!root.isMap()) {
    // mapWord must not be empty, as front() reads its first letter: object gives "an object",
    // mapping gives "a mapping".
    const bool vowel =
        std::string_view("aeiou").find(rules.mapWord.front()) != std::string_view::npos;
    const std::string_view article = vowel ? "an " : "a ";
    return Error{root.location() + "cannot unmarshal " + root.describe() +
                 " into the configuration, which is " + std::string(article) +
                 std::string(rules.mapWord)};
  }
  // The first device list of a document replaces what inOut held, and only later ones may extend
  // it. If inOut holds 0 and an XML document has two lists, 1 and 2, the result is 1 and 2,
  // without the 0.
  bool devicesSeen = false;
  return forEachMember(root, [&](std::string_view key, const ConfigNode& value) -> Expected<void> {
    if (const SetKey* s = findSetKey(key, rules.format, rules.foldCase)) {
      return decodeSet(inOut.*s->member, value, std::string(s->names.in(rules.format)), rules);
    }
    if (matchesKey(kDevicesKey, key, rules.format, rules.foldCase)) {
      auto done = decodeDevices(inOut.DevExplicit, rules.listsAddUp && devicesSeen, value, rules);
      devicesSeen = true;
      return done;
    }
    return {};
  });
}

}  // namespace vornalt
