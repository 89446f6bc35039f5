#include <pugixml.hpp>

#include <algorithm>

#include "config/keys.h"
#include "util/text.h"

namespace vornalt {

namespace {

// Line of a byte offset in the original document, for messages.
std::size_t lineAt(std::string_view bytes, std::ptrdiff_t offset) {
  if (offset < 0) return 0;
  const auto end = std::min(bytes.size(), static_cast<std::size_t>(offset));
  return 1 + static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + end, '\n'));
}

std::string at(std::string_view bytes, const pugi::xml_node& node) {
  const std::size_t line = lineAt(bytes, node.offset_debug());
  return line == 0 ? "xml: " : "xml: line " + std::to_string(line) + ": ";
}

std::optional<bool> boolWord(std::string_view s) {
  auto b = parseBoolWord(s);
  if (!b) return std::nullopt;
  return *b;
}

// The character data of an element that holds only text, without surrounding white space.
Expected<std::string> elementText(std::string_view bytes, const pugi::xml_node& element,
                                  const std::string& where) {
  std::string text;
  for (const pugi::xml_node& child : element.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      text += child.value();
    } else if (child.type() == pugi::node_element) {
      return Error{at(bytes, child) + "field \"" + where + "\" holds element " + child.name() +
                   " where text is expected"};
    }
  }
  return std::string(trimSpace(text));
}

Expected<void> decodeSet(std::string_view bytes, ParamSet& set, const pugi::xml_node& element,
                         const std::string& where) {
  for (const pugi::xml_node& child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    const ParamKey* k = findParamKey(child.name(), ConfigFormat::Xml, false);
    if (k == nullptr) continue;
    const std::string field = where + "." + std::string(k->names.xml);
    auto text = elementText(bytes, child, field);
    if (!text) return text.error();
    if (!setFromText(set, k->member, *text, boolWord)) {
      return Error{at(bytes, child) + "cannot unmarshal " + quoteText(*text) + " into field \"" +
                   field + "\" of type " + std::string(typeName(k->member))};
    }
  }
  return {};
}

}  // namespace

Expected<void> decodeXmlConfig(std::string_view bytes, StatusParams& inOut) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size());
  if (!parsed) {
    return Error{"xml: line " + std::to_string(lineAt(bytes, parsed.offset)) + ": " +
                 parsed.description()};
  }
  const pugi::xml_node root = doc.document_element();
  if (kXmlRoot != root.name()) {
    return Error{at(bytes, root) + "expected element " + std::string(kXmlRoot) + ", got " +
                 root.name()};
  }
  // Several device lists in one file add up, in document order.
  std::optional<std::vector<std::string>> devices;
  for (const pugi::xml_node& child : root.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = child.name();
    if (const SetKey* s = findSetKey(name, ConfigFormat::Xml, false)) {
      auto& slot = inOut.*s->member;
      if (!slot) slot.emplace();
      auto done = decodeSet(bytes, *slot, child, std::string(name));
      if (!done) return done;
    } else if (name == kDevicesKey.xml) {
      if (!devices) devices.emplace();
      for (const pugi::xml_node& item : child.children()) {
        if (item.type() != pugi::node_element || kDeviceXmlItem != item.name()) continue;
        auto text = elementText(bytes, item, std::string(name) + "." + std::string(kDeviceXmlItem));
        if (!text) return text.error();
        devices->push_back(std::move(*text));
      }
    }
  }
  if (devices) inOut.DevExplicit = std::move(devices);
  return {};
}

}  // namespace vornalt
