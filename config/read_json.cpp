#include <limits>

#include "config/keys.h"
#include "json/decode.h"

namespace vornalt {

namespace {

using json::Element;

Error typeError(const Element& e, const std::string& where, std::string_view want) {
  std::string got(json::typeWord(e));
  if (e.is_number()) got += " " + simdjson::minify(e);
  return Error{"json: cannot unmarshal " + got + " into field \"" + where + "\" of type " +
               std::string(want)};
}

Expected<void> setMember(ParamSet& set, const ParamMember& m, const Element& e,
                         const std::string& where) {
  if (e.is_null()) {
    clearMember(set, m);
    return {};
  }
  const bool fits = std::visit(
      [&](auto member) {
        auto& field = set.*member;
        using T = typename std::remove_reference_t<decltype(field)>::value_type;
        if constexpr (std::is_same_v<T, std::int64_t>) {
          std::int64_t v = 0;
          if (e.type() != simdjson::dom::element_type::INT64 || e.get_int64().get(v)) return false;
          field = v;
        } else if constexpr (std::is_same_v<T, std::uint64_t>) {
          // Non-negative integers may come as INT64 or, above its range, as UINT64.
          std::uint64_t v = 0;
          const auto t = e.type();
          if ((t != simdjson::dom::element_type::INT64 &&
               t != simdjson::dom::element_type::UINT64) ||
              e.get_uint64().get(v)) {
            return false;
          }
          field = v;
        } else if constexpr (std::is_same_v<T, bool>) {
          bool v = false;
          if (e.get_bool().get(v)) return false;
          field = v;
        } else {
          std::string_view v;
          if (e.get_string().get(v)) return false;
          field = std::string(v);
        }
        return true;
      },
      m);
  if (!fits) return typeError(e, where, typeName(m));
  return {};
}

Expected<void> decodeSet(std::optional<ParamSet>& slot, const Element& e,
                         const std::string& where) {
  if (e.is_null()) {
    slot.reset();
    return {};
  }
  simdjson::dom::object obj;
  if (e.get_object().get(obj)) return typeError(e, where, "object");
  if (!slot) slot.emplace();
  for (auto [key, value] : obj) {
    const ParamKey* k = findParamKey(key, ConfigFormat::Json, true);
    if (k == nullptr) continue;
    auto done = setMember(*slot, k->member, value,
                          where + "." + std::string(k->names.in(ConfigFormat::Json)));
    if (!done) return done;
  }
  return {};
}

Expected<void> decodeDevices(std::optional<std::vector<std::string>>& slot, const Element& e) {
  const std::string where(kDevicesKey.json);
  if (e.is_null()) {
    slot.reset();
    return {};
  }
  simdjson::dom::array arr;
  if (e.get_array().get(arr)) return typeError(e, where, "array");
  std::vector<std::string> list;
  for (Element item : arr) {
    std::string_view v;
    if (item.get_string().get(v)) {
      return typeError(item, where + "[" + std::to_string(list.size()) + "]", "string");
    }
    list.emplace_back(v);
  }
  slot = std::move(list);
  return {};
}

}  // namespace

Expected<void> decodeJsonConfig(std::string_view bytes, StatusParams& inOut) {
  simdjson::dom::parser parser;
  auto doc = json::parse(parser, bytes);
  if (!doc) return doc.error();
  // A document that is only null leaves everything as it was.
  if (doc->is_null()) return {};
  simdjson::dom::object root;
  if (doc->get_object().get(root)) {
    return Error{"json: cannot unmarshal " + std::string(json::typeWord(*doc)) +
                 " into the configuration, which is an object"};
  }
  for (auto [key, value] : root) {
    if (const SetKey* s = findSetKey(key, ConfigFormat::Json, true)) {
      auto done = decodeSet(inOut.*s->member, value, std::string(s->names.json));
      if (!done) return done;
    } else if (matchesKey(kDevicesKey, key, ConfigFormat::Json, true)) {
      auto done = decodeDevices(inOut.DevExplicit, value);
      if (!done) return done;
    }
  }
  return {};
}

}  // namespace vornalt
