#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "config/params.h"

namespace vornalt {

// The four configuration file formats.
enum class ConfigFormat { Json, Xml, Yaml, Toml };

// The name of one setting in each format; the names differ between formats, not only in
// letter case.
struct KeyNames {
  std::string_view json, xml, yaml, toml;

  std::string_view in(ConfigFormat f) const;
};

// A threshold member of ParamSet, by its type.
using ParamMember =
    std::variant<std::optional<std::int64_t> ParamSet::*, std::optional<std::uint64_t> ParamSet::*,
                 std::optional<bool> ParamSet::*, std::optional<std::string> ParamSet::*>;

// One threshold: its member and its names.
struct ParamKey {
  ParamMember member;
  KeyNames names;
};

// One threshold set of StatusParams (warning or critical) and its names.
struct SetKey {
  std::optional<ParamSet> StatusParams::*member;
  KeyNames names;
};

// The threshold table, one row per ParamSet field in declaration order.
std::span<const ParamKey> paramKeys();

// The two sets of StatusParams: warning, then critical.
std::span<const SetKey> setKeys();

// The names of the explicit device list; in XML the list element holds one kDeviceXmlItem
// element per entry.
inline constexpr KeyNames kDevicesKey{"dev_x", "devExplicit", "ExplicitDevices", "ExplicitDevices"};
inline constexpr std::string_view kDeviceXmlItem = "id";

// The XML document element.
inline constexpr std::string_view kXmlRoot = "statusParams";

// The row whose name in format f equals key; where foldCase is set, a name that differs only
// in ASCII letter case is accepted when no name matches exactly. Null when nothing matches.
const ParamKey* findParamKey(std::string_view key, ConfigFormat f, bool foldCase);
const SetKey* findSetKey(std::string_view key, ConfigFormat f, bool foldCase);
bool matchesKey(const KeyNames& names, std::string_view key, ConfigFormat f, bool foldCase);

// The type word of a member for error texts: "int64", "uint64", "bool" or "string".
std::string_view typeName(const ParamMember& m);

// Makes the member absent.
void clearMember(ParamSet& set, const ParamMember& m);

}  // namespace vornalt
