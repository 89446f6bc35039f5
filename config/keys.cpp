/*
 * Translates between the key spellings of the four configuration formats and pointers to the
 * settings members they stand for. Two constant tables hold the data; a lookup takes the spelling
 * column for the format, scans the rows and returns a pointer into the table, so the result is
 * never owned by the caller. The member pointer in a found row then lets a caller reach the field,
 * or clearMember reset it, without a branch per setting.
 */
#include "config/keys.h"

#include <array>

#include "util/text.h"

namespace vornalt {

namespace {

// Names stand in the order json, xml, yaml, toml, matching KeyNames. The size must equal the row
// count: a missing row would leave a null member pointer with empty names, which an empty key
// would match.
const std::array<ParamKey, 18> kParamKeys = {{
    {&ParamSet::CtrlTemp, {"ctrl_temp", "ctrlTemp", "ControllerTemp", "CtrlTemp"}},
    {&ParamSet::Mem, {"mem", "mem", "Memory", "Memory"}},
    {&ParamSet::PhysTemp, {"phys_temp", "physTemp", "PhysicalTemp", "PhysicalTemp"}},
    {&ParamSet::BBU, {"bbu", "bbu", "BBU", "BBU"}},
    {&ParamSet::BbuTemp, {"bbu_temp", "bbuTemp", "BBUTemp", "BBUTemp"}},
    {&ParamSet::CV, {"cv", "cv", "CacheVault", "CacheVault"}},
    {&ParamSet::CVTemp, {"cv_temp", "cvTemp", "CacheVaultTemp", "CacheVaultTemp"}},
    {&ParamSet::MediaErr, {"media_err", "mediaErr", "MediaErrors", "MediaErrors"}},
    {&ParamSet::PredictFail,
     {"predict_fail", "predictFail", "PredictiveFailures", "PredictiveFailures"}},
    {&ParamSet::ShieldCount, {"shield_count", "shieldCount", "ShieldCounts", "ShieldCounts"}},
    {&ParamSet::OtherErrs, {"other_errs", "otherErrs", "OtherErrors", "OtherErrors"}},
    {&ParamSet::MinVer, {"min_ver", "minVer", "MinimumVersion", "MinimumVersion"}},
    {&ParamSet::VDState, {"vd_state", "vdState", "VirtualDriveState", "VirtualDriveState"}},
    {&ParamSet::PDState, {"pd_state", "pdState", "PhysicalDriveState", "PhysicalDriveState"}},
    {&ParamSet::BBUState, {"bbu_state", "bbuState", "BBUState", "BBUState"}},
    {&ParamSet::CVState, {"cv_state", "cvState", "CacheVaultState", "CacheVaultState"}},
    {&ParamSet::CachePreserved,
     {"cache_preserved", "cachePreserved", "CachePreserved", "CachePreserved"}},
    {&ParamSet::WriteThrough, {"write_through", "writeThrough", "WriteThrough", "WriteThrough"}},
}};

const std::array<SetKey, 2> kSetKeys = {{
    {&StatusParams::Warn, {"warns", "warnAlerts", "Warning", "Warning"}},
    {&StatusParams::Crit, {"crits", "critAlerts", "Critical", "Critical"}},
}};

template <class Row>
const Row* findRow(std::span<const Row> rows, std::string_view key, ConfigFormat f, bool foldCase) {
  for (const Row& r : rows) {
    if (r.names.in(f) == key) return &r;
  }
  // Folding waits until every exact comparison has failed, so a later exact row beats an earlier
  // folded one. With foldCase, "CTRLTEMP" finds "ctrlTemp" in XML but nothing in JSON, where
  // "ctrl_temp" has an underscore.
  if (!foldCase) return nullptr;
  for (const Row& r : rows) {
    if (equalFoldAscii(r.names.in(f), key)) return &r;
  }
  return nullptr;
}

}  // namespace

std::string_view KeyNames::in(ConfigFormat f) const {
  switch (f) {
    case ConfigFormat::Json:
      return json;
    case ConfigFormat::Xml:
      return xml;
    case ConfigFormat::Yaml:
      return yaml;
    case ConfigFormat::Toml:
      return toml;
  }
  // Reached only by a value outside the four enumerators.
  return json;
}

std::span<const ParamKey> paramKeys() {
  return kParamKeys;
}
std::span<const SetKey> setKeys() {
  return kSetKeys;
}

const ParamKey* findParamKey(std::string_view key, ConfigFormat f, bool foldCase) {
  return findRow(paramKeys(), key, f, foldCase);
}

const SetKey* findSetKey(std::string_view key, ConfigFormat f, bool foldCase) {
  return findRow(setKeys(), key, f, foldCase);
}

// Tests one name that need not be in a table, such as kDevicesKey.
bool matchesKey(const KeyNames& names, std::string_view key, ConfigFormat f, bool foldCase) {
  return names.in(f) == key || (foldCase && equalFoldAscii(names.in(f), key));
}

std::string_view typeName(const ParamMember& m) {
  // Must keep the order of the alternatives in ParamMember, because index() is the subscript: a
  // bool member has index 2.
  static constexpr std::array<std::string_view, 4> kNames = {"int64", "uint64", "bool", "string"};
  return kNames[m.index()];
}

void clearMember(ParamSet& set, const ParamMember& m) {
  // The generic lambda is instantiated for each pointer type, so every alternative must point to
  // something with reset().
  std::visit([&](auto member) { (set.*member).reset(); }, m);
}

}  // namespace vornalt
