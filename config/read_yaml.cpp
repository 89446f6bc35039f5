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

// What a walk may still read of a document. An alias names a node again without repeating
// its text, so a small file can make the walk read the same text thousands of times: 20,000
// aliases of one 60 KB text in a 120 KB file asked for 1.2 GB. Without aliases a walk reads
// each part of the file once, and what it reads (a member's key and one byte, an item's byte,
// a text) is at most one and a half times the bytes it stands on, YAML's escapes included.
class ReadBudget {
 public:
  explicit ReadBudget(std::size_t fileSize) : left_(2 * fileSize + kSlack) {}
  // Takes n bytes; false, for good, once the budget is spent.
  bool take(std::size_t n) {
    if (exceeded_ || n > left_) {
      exceeded_ = true;
      return false;
    }
    left_ -= n;
    return true;
  }
  bool exceeded() const { return exceeded_; }

 private:
  static constexpr std::size_t kSlack = 4096;
  std::size_t left_;
  bool exceeded_ = false;
};

class YamlNode final : public ConfigNode {
 public:
  YamlNode(const YAML::Node& node, ReadBudget& budget) : node_(node), budget_(budget) {}

  // An empty document is no node at all.
  bool isNull() const override { return !node_.IsDefined() || node_.IsNull(); }
  bool isMap() const override { return node_.IsMap(); }
  bool isList() const override { return node_.IsSequence(); }

  void eachMember(const MemberVisit& visit) const override {
    for (auto it = node_.begin(); it != node_.end(); ++it) {
      if (!it->first.IsScalar()) continue;
      if (!budget_.take(1 + it->first.Scalar().size())) return;
      if (!visit(it->first.Scalar(), YamlNode(it->second, budget_))) return;
    }
  }

  void eachItem(const ItemVisit& visit) const override {
    for (const YAML::Node& item : node_) {
      if (!budget_.take(1)) return;
      if (!visit(YamlNode(item, budget_))) return;
    }
  }

  Expected<Scalar> scalar(const std::string&) const override {
    if (!node_.IsScalar()) return Scalar{};
    if (!budget_.take(node_.Scalar().size())) return Scalar{};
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
  ReadBudget& budget_;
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
    ReadBudget budget(bytes.size());
    auto done = walkConfig(YamlNode(root, budget), kYaml, inOut);
    if (budget.exceeded()) {
      return Error{"yaml: aliases repeat more text than twice the file's size"};
    }
    return done;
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
