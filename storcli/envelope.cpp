#include "storcli/envelope.h"

#include "json/decode.h"
#include "storcli/bbus.h"
#include "storcli/cachevaults.h"
#include "storcli/controllers.h"
#include "storcli/system.h"
#include "util/text.h"

namespace vornalt::storcli {

std::span<const json::Field<CmdStatus>> jsonFields(const CmdStatus*) {
  static constexpr json::Field<CmdStatus> kFields[] = {
      json::field<&CmdStatus::CLIVer>("CLI Version"),
      json::field<&CmdStatus::Controller>("Controller"),
      json::text("Operating system"),
      json::integer("Status Code"),
      json::text("Status"),
      json::text("Desciption"),
  };
  return kFields;
}

template <class Payload>
std::span<const json::Field<Report<Payload>>> jsonFields(const Report<Payload>*) {
  using R = Report<Payload>;
  static constexpr json::Field<R> kFields[] = {
      json::field<&R::CmdStat>("Command Status"),
      json::field<&R::Data>("Response Data"),
  };
  return kFields;
}

// The reports whose entries follow the general rules; enclosure and slot entries have their own.
template std::span<const json::Field<Report<CtrlrData>>> jsonFields(const Report<CtrlrData>*);
template std::span<const json::Field<Report<BbuData>>> jsonFields(const Report<BbuData>*);
template std::span<const json::Field<Report<CvData>>> jsonFields(const Report<CvData>*);
template std::span<const json::Field<Report<SysControllerData>>> jsonFields(
    const Report<SysControllerData>*);

namespace {

// The entries of a report: the array under its "Controllers"; false without one.
bool entriesOf(json::Document& report, simdjson::ondemand::array& entries) {
  report.rewind();
  simdjson::ondemand::object root;
  simdjson::ondemand::value value;
  return report.raw().get_object().get(root) == simdjson::SUCCESS &&
         json::firstMember(root, "Controllers", value) &&
         value.get_array().get(entries) == simdjson::SUCCESS;
}

}  // namespace

std::optional<std::string> failureDescription(json::Document& report) {
  simdjson::ondemand::array entries;
  if (!entriesOf(report, entries)) return std::nullopt;
  for (auto next : entries) {
    simdjson::ondemand::object entry, status;
    simdjson::ondemand::value value;
    if (std::move(next).get_object().get(entry) != simdjson::SUCCESS ||
        !json::firstMember(entry, "Command Status", value) ||
        value.get_object().get(status) != simdjson::SUCCESS) {
      continue;
    }
    // The first "Status" and the first "Description": seen or not, and a text or not.
    std::optional<std::optional<std::string_view>> word, description;
    json::Ctx c;
    for (auto member : status) {
      simdjson::ondemand::field field;
      std::string_view key;
      if (std::move(member).get(field) != simdjson::SUCCESS || !json::memberKey(field, c, key)) {
        break;
      }
      auto* first = key == "Status" ? &word : key == "Description" ? &description : nullptr;
      if (first == nullptr || first->has_value()) continue;
      std::string_view text;
      first->emplace();
      if (field.value().get_string().get(text) == simdjson::SUCCESS) **first = text;
    }
    if (!word || !*word || !equalFoldAscii(**word, "Failure")) continue;
    if (!description || !*description) return std::nullopt;
    const std::string_view words = trimSpace(**description);
    if (words.empty() || equalFoldAscii(words, "None")) return std::nullopt;
    return std::string(words);
  }
  return std::nullopt;
}

std::optional<std::string> failureDescription(std::string_view output) {
  json::Document doc;
  if (!doc.open(output, 0) || !doc.wellFormed()) return std::nullopt;
  return failureDescription(doc);
}

void decodeJson(NumOrString& out, json::Value& e, json::Ctx& c) {
  switch (json::typeOf(e, c).value_or(json::Type::Null)) {
    case json::Type::String:
      if (auto s = json::textOf(e, c)) {
        out.Number.reset();
        out.String = std::string(*s);
      }
      return;
    case json::Type::Number: {
      const std::optional<json::Number> n = json::numberOf(e, c);
      if (n && n->kind == json::Number::Kind::Int) {
        out.String.reset();
        out.Number = n->i;
        return;
      }
      // Fractions and numbers beyond the signed range carry no integer; like booleans,
      // arrays and objects they leave both halves absent.
      out = NumOrString{};
      return;
    }
    default:
      json::skip(e, c);
      out = NumOrString{};
      return;
  }
}

}  // namespace vornalt::storcli
