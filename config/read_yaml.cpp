#include <yaml-cpp/depthguard.h>
#include <yaml-cpp/yaml.h>

#include <array>

#include "config/keys.h"
#include "util/text.h"

namespace vornalt {

namespace {

std::string at(const YAML::Node& node) {
  const YAML::Mark mark = node.Mark();
  if (mark.is_null()) return "yaml: ";
  return "yaml: line " + std::to_string(mark.line + 1) + ": ";
}

std::string kindWord(const YAML::Node& node) {
  switch (node.Type()) {
    case YAML::NodeType::Map:
      return "mapping";
    case YAML::NodeType::Sequence:
      return "sequence";
    case YAML::NodeType::Null:
      return "null";
    default:
      return quoteText(node.Scalar());
  }
}

Error typeError(const YAML::Node& node, const std::string& where, std::string_view want) {
  return Error{at(node) + "cannot unmarshal " + kindWord(node) + " into field \"" + where +
               "\" of type " + std::string(want)};
}

// A quoted scalar (or one tagged as a string) is text, never a number or a boolean.
bool isTextScalar(const YAML::Node& node) {
  return node.Tag() == "!" || node.Tag() == "tag:yaml.org,2002:str";
}

std::optional<bool> yamlBool(std::string_view s) {
  static constexpr std::array<std::string_view, 9> kTrue = {"true", "True", "TRUE", "yes", "Yes",
                                                            "YES",  "on",   "On",   "ON"};
  static constexpr std::array<std::string_view, 9> kFalse = {"false", "False", "FALSE", "no", "No",
                                                             "NO",    "off",   "Off",   "OFF"};
  for (std::string_view w : kTrue) {
    if (s == w) return true;
  }
  for (std::string_view w : kFalse) {
    if (s == w) return false;
  }
  return std::nullopt;
}

Expected<void> setMember(ParamSet& set, const ParamMember& m, const YAML::Node& node,
                         const std::string& where) {
  if (node.IsNull()) {
    clearMember(set, m);
    return {};
  }
  const bool wantsText = std::holds_alternative<std::optional<std::string> ParamSet::*>(m);
  if (!node.IsScalar() || (!wantsText && isTextScalar(node)) ||
      !setFromText(set, m, node.Scalar(), yamlBool)) {
    return typeError(node, where, typeName(m));
  }
  return {};
}

Expected<void> decodeSet(std::optional<ParamSet>& slot, const YAML::Node& node,
                         const std::string& where) {
  if (node.IsNull()) {
    slot.reset();
    return {};
  }
  if (!node.IsMap()) return typeError(node, where, "mapping");
  if (!slot) slot.emplace();
  for (auto it = node.begin(); it != node.end(); ++it) {
    if (!it->first.IsScalar()) continue;
    const ParamKey* k = findParamKey(it->first.Scalar(), ConfigFormat::Yaml, false);
    if (k == nullptr) continue;
    auto done = setMember(*slot, k->member, it->second, where + "." + std::string(k->names.yaml));
    if (!done) return done;
  }
  return {};
}

Expected<void> decodeDevices(std::optional<std::vector<std::string>>& slot,
                             const YAML::Node& node) {
  const std::string where(kDevicesKey.yaml);
  if (node.IsNull()) {
    slot.reset();
    return {};
  }
  if (!node.IsSequence()) return typeError(node, where, "sequence");
  std::vector<std::string> list;
  for (const YAML::Node& item : node) {
    // Any scalar is the entry's text: a plain 0 is the device "0".
    if (!item.IsScalar()) {
      return typeError(item, where + "[" + std::to_string(list.size()) + "]", "string");
    }
    list.push_back(item.Scalar());
  }
  slot = std::move(list);
  return {};
}

Expected<void> decodeRoot(const YAML::Node& root, StatusParams& inOut) {
  // An empty document leaves everything as it was.
  if (!root.IsDefined() || root.IsNull()) return {};
  if (!root.IsMap()) {
    return Error{at(root) + "cannot unmarshal " + kindWord(root) +
                 " into the configuration, which is a mapping"};
  }
  for (auto it = root.begin(); it != root.end(); ++it) {
    if (!it->first.IsScalar()) continue;
    const std::string& key = it->first.Scalar();
    if (const SetKey* s = findSetKey(key, ConfigFormat::Yaml, false)) {
      auto done = decodeSet(inOut.*s->member, it->second, key);
      if (!done) return done;
    } else if (key == kDevicesKey.yaml) {
      auto done = decodeDevices(inOut.DevExplicit, it->second);
      if (!done) return done;
    }
  }
  return {};
}

}  // namespace

Expected<void> decodeYamlConfig(std::string_view bytes, StatusParams& inOut) {
  // yaml-cpp reports syntax errors (and too deep nesting) by throwing.
  try {
    const YAML::Node root = YAML::Load(std::string(bytes));
    return decodeRoot(root, inOut);
  } catch (const YAML::DeepRecursion& e) {
    // yaml-cpp's own text for this is "bad file".
    return Error{"yaml: line " + std::to_string(e.mark.line + 1) + ": nesting too deep"};
  } catch (const YAML::Exception& e) {
    if (e.mark.is_null()) return Error{"yaml: " + e.msg};
    return Error{"yaml: line " + std::to_string(e.mark.line + 1) + ": " + e.msg};
  } catch (const std::exception& e) {
    return Error{std::string("yaml: ") + e.what()};
  }
}

}  // namespace vornalt
