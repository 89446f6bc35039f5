/*
 * Reads an XML document with pugixml and hands it to walkConfig as a tree of XmlNode handles. A
 * parse error or a root element of another name is returned before the walk starts and leaves
 * inOut untouched. During the walk each node answers from its child elements or its text, and
 * finds its line for messages by counting newlines up to its byte offset.
 */
#include <pugixml.hpp>

#include <algorithm>

#include "config/walker.h"
#include "util/text.h"

namespace vornalt {

namespace {

// Line of a byte offset in the original document, for messages.
std::size_t lineAt(std::string_view bytes, std::ptrdiff_t offset) {
  // pugixml gives a negative offset when it has none; the 0 then means an unknown line, which
  // location() leaves out.
  if (offset < 0) return 0;
  const auto end = std::min(bytes.size(), static_cast<std::size_t>(offset));
  return 1 + static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + end, '\n'));
}

std::optional<bool> xmlBool(std::string_view s) {
  auto b = parseBoolWord(s);
  if (!b) return std::nullopt;
  return *b;
}

// Elements only: XML has no null, attributes are ignored, and an element is read as whatever
// the walker wants of it: a set of its child elements, a list of its entry elements, or its
// text.
class XmlNode final : public ConfigNode {
 public:
  XmlNode(std::string_view bytes, pugi::xml_node element) : bytes_(bytes), element_(element) {}

  bool isNull() const override { return false; }
  // Both kinds hold for each element, so the walker's kind checks pass, and a set element with
  // nothing but text in it becomes a set with no field changed.
  bool isMap() const override { return true; }
  bool isList() const override { return true; }

  void eachMember(const MemberVisit& visit) const override {
    for (const pugi::xml_node& child : element_.children()) {
      if (child.type() != pugi::node_element) continue;
      if (!visit(child.name(), XmlNode(bytes_, child))) return;
    }
  }

  void eachItem(const ItemVisit& visit) const override {
    for (const pugi::xml_node& child : element_.children()) {
      if (child.type() != pugi::node_element || kDeviceXmlItem != child.name()) continue;
      if (!visit(XmlNode(bytes_, child))) return;
    }
  }

  Expected<Scalar> scalar(const std::string& where) const override {
    if (const pugi::xml_node inner = element_.find_child(
            [](const pugi::xml_node& n) { return n.type() == pugi::node_element; })) {
      return Error{XmlNode(bytes_, inner).location() + "field \"" + where + "\" holds element " +
                   inner.name() + " where text is expected"};
    }
    return Scalar{PlainText{text()}};
  }

  std::string location() const override {
    const std::size_t line = lineAt(bytes_, element_.offset_debug());
    return line == 0 ? "xml: " : "xml: line " + std::to_string(line) + ": ";
  }

  std::string describe() const override { return quoteText(text()); }

 private:
  // The character data of the element, without surrounding white space.
  std::string text() const {
    // A comment or CDATA section splits the text into several nodes, so the pieces are joined
    // before trimming: 8, a comment and then 5 read as 85.
    std::string text;
    for (const pugi::xml_node& child : element_.children()) {
      if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
        text += child.value();
      }
    }
    return std::string(trimSpace(text));
  }

  // A view and a handle, neither of which owns its data: the bytes and the xml_document must
  // outlive each node.
  std::string_view bytes_;
  pugi::xml_node element_;
};

constexpr FormatRules kXml{.format = ConfigFormat::Xml,
                           .foldCase = false,
                           .mapWord = "element",
                           .listWord = "element",
                           .itemName = kDeviceXmlItem,
                           .listsAddUp = true,
                           .boolWord = xmlBool};

}  // namespace

Expected<void> decodeXmlConfig(std::string_view bytes, StatusParams& inOut) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size());
  if (!parsed) {
    return Error{"xml: line " + std::to_string(lineAt(bytes, parsed.offset)) + ": " +
                 parsed.description()};
  }
  const XmlNode root(bytes, doc.document_element());
  if (kXmlRoot != doc.document_element().name()) {
    return Error{root.location() + "expected element " + std::string(kXmlRoot) + ", got " +
                 doc.document_element().name()};
  }
  return walkConfig(root, kXml, inOut);
}

}  // namespace vornalt
