#include <yaml-cpp/depthguard.h>
#include <yaml-cpp/yaml.h>

#include <array>

#include "config/walker.h"
#include "util/text.h"

namespace vornalt {

namespace {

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

class YamlNode final : public ConfigNode {
 public:
  explicit YamlNode(const YAML::Node& node) : node_(node) {}

  // An empty document is no node at all.
  bool isNull() const override { return !node_.IsDefined() || node_.IsNull(); }
  bool isMap() const override { return node_.IsMap(); }
  bool isList() const override { return node_.IsSequence(); }

  void eachMember(const MemberVisit& visit) const override {
    for (auto it = node_.begin(); it != node_.end(); ++it) {
      if (!it->first.IsScalar()) continue;
      if (!visit(it->first.Scalar(), YamlNode(it->second))) return;
    }
  }

  void eachItem(const ItemVisit& visit) const override {
    for (const YAML::Node& item : node_) {
      if (!visit(YamlNode(item))) return;
    }
  }

  Expected<Scalar> scalar(const std::string&) const override {
    if (!node_.IsScalar()) return Scalar{};
    // A quoted scalar (or one tagged as a string) is text, never a number or a boolean.
    if (node_.Tag() == "!" || node_.Tag() == "tag:yaml.org,2002:str") {
      return Scalar{node_.Scalar()};
    }
    return Scalar{PlainText{node_.Scalar()}};
  }

  std::string location() const override {
    const YAML::Mark mark = node_.Mark();
    if (mark.is_null()) return "yaml: ";
    return "yaml: line " + std::to_string(mark.line + 1) + ": ";
  }

  std::string describe() const override {
    switch (node_.Type()) {
      case YAML::NodeType::Map:
        return "mapping";
      case YAML::NodeType::Sequence:
        return "sequence";
      case YAML::NodeType::Null:
        return "null";
      default:
        return quoteText(node_.Scalar());
    }
  }

 private:
  YAML::Node node_;
};

constexpr FormatRules kYaml{.format = ConfigFormat::Yaml,
                            .foldCase = false,
                            .mapWord = "mapping",
                            .listWord = "sequence",
                            .boolWord = yamlBool};

}  // namespace

Expected<void> decodeYamlConfig(std::string_view bytes, StatusParams& inOut) {
  // yaml-cpp reports syntax errors (and too deep nesting) by throwing.
  try {
    const YAML::Node root = YAML::Load(std::string(bytes));
    return walkConfig(YamlNode(root), kYaml, inOut);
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
