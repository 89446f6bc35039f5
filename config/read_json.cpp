#include "config/walker.h"
#include "json/parse.h"

namespace vornalt {

namespace {

class JsonNode final : public ConfigNode {
 public:
  // document: the node is the whole document, which messages name by its type alone.
  explicit JsonNode(json::Node e, bool document = false) : e_(e), document_(document) {}

  bool isNull() const override { return e_.isNull(); }
  bool isMap() const override { return e_.isObject(); }
  bool isList() const override { return e_.isArray(); }

  void eachMember(const MemberVisit& visit) const override {
    e_.eachMember(
        [&](std::string_view key, json::Node value) { return visit(key, JsonNode(value)); });
  }

  void eachItem(const ItemVisit& visit) const override {
    e_.eachItem([&](json::Node item) { return visit(JsonNode(item)); });
  }

  Expected<Scalar> scalar(const std::string&) const override {
    // Integers above the signed range come as Uint and fit only unsigned fields.
    switch (e_.kind()) {
      case json::Node::Kind::Int:
        return Scalar{e_.int64()};
      case json::Node::Kind::Uint:
        return Scalar{e_.uint64()};
      case json::Node::Kind::Bool:
        return Scalar{e_.boolean()};
      case json::Node::Kind::String:
        return Scalar{std::string(*e_.text())};
      default:
        // A number beyond 64 bits fits no field.
        return Scalar{};
    }
  }

  std::string location() const override { return "json: "; }

  std::string describe() const override {
    // The document as a whole is named by its type alone.
    return document_ ? std::string(e_.typeWord()) : e_.describe();
  }

 private:
  json::Node e_;
  bool document_;
};

constexpr FormatRules kJson{
    .format = ConfigFormat::Json, .foldCase = true, .mapWord = "object", .listWord = "array"};

}  // namespace

Expected<void> decodeJsonConfig(std::string_view bytes, StatusParams& inOut) {
  json::Tree tree;
  auto root = tree.parse(bytes);
  if (!root) return root.error();
  return walkConfig(JsonNode(*root, true), kJson, inOut);
}

}  // namespace vornalt
