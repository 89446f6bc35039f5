#include "config/walker.h"
#include "json/parse.h"

namespace vornalt {

namespace {

using Element = simdjson::dom::element;
using simdjson::dom::element_type;

class JsonNode final : public ConfigNode {
 public:
  // marks: how the document was parsed; document: the node is the whole document, which
  // messages name by its type alone.
  JsonNode(Element e, json::Marks marks, bool document = false)
      : e_(e), marks_(marks), document_(document) {}

  bool isNull() const override { return e_.is_null(); }
  bool isMap() const override { return e_.is_object(); }
  bool isList() const override { return e_.is_array(); }

  void eachMember(const MemberVisit& visit) const override {
    simdjson::dom::object object;
    if (e_.get_object().get(object)) return;
    for (auto [key, value] : object) {
      if (!visit(key, JsonNode(value, marks_))) return;
    }
  }

  void eachItem(const ItemVisit& visit) const override {
    simdjson::dom::array array;
    if (e_.get_array().get(array)) return;
    for (Element item : array) {
      if (!visit(JsonNode(item, marks_))) return;
    }
  }

  Expected<Scalar> scalar(const std::string&) const override {
    // Integers above the signed range come as UINT64 and fit only unsigned fields.
    switch (e_.type()) {
      case element_type::INT64:
        return Scalar{e_.get_int64().value_unsafe()};
      case element_type::UINT64:
        return Scalar{e_.get_uint64().value_unsafe()};
      case element_type::BOOL:
        return Scalar{e_.get_bool().value_unsafe()};
      case element_type::STRING:
        // A number beyond 64 bits comes as a marked string and fits no field.
        if (auto s = json::stringValue(e_, marks_)) return Scalar{std::string(*s)};
        return Scalar{};
      default:
        return Scalar{};
    }
  }

  std::string location() const override { return "json: "; }

  std::string describe() const override {
    // The document as a whole is named by its type alone.
    return document_ ? std::string(json::typeWord(e_, marks_)) : json::describe(e_, marks_);
  }

 private:
  Element e_;
  json::Marks marks_;
  bool document_;
};

constexpr FormatRules kJson{
    .format = ConfigFormat::Json, .foldCase = true, .mapWord = "object", .listWord = "array"};

}  // namespace

Expected<void> decodeJsonConfig(std::string_view bytes, StatusParams& inOut) {
  simdjson::dom::parser parser;
  auto doc = json::parse(parser, bytes);
  if (!doc) return doc.error();
  return walkConfig(JsonNode(doc->root, doc->marks, true), kJson, inOut);
}

}  // namespace vornalt
