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

std::optional<std::string> failureDescription(json::Document& report) {
  report.rewind();
  simdjson::ondemand::array entries;
  if (report.raw()["Controllers"].get_array().get(entries) != simdjson::SUCCESS) {
    return std::nullopt;
  }
  for (auto next : entries) {
    simdjson::ondemand::object entry;
    if (std::move(next).get_object().get(entry) != simdjson::SUCCESS) continue;
    simdjson::ondemand::object status;
    if (entry.find_field_unordered("Command Status").get_object().get(status) !=
        simdjson::SUCCESS) {
      continue;
    }
    std::string_view word, description;
    if (status.find_field_unordered("Status").get_string().get(word) != simdjson::SUCCESS ||
        !equalFoldAscii(word, "Failure")) {
      continue;
    }
    if (status.find_field_unordered("Description").get_string().get(description) !=
        simdjson::SUCCESS) {
      return std::nullopt;
    }
    description = trimSpace(description);
    if (description.empty() || equalFoldAscii(description, "None")) return std::nullopt;
    return std::string(description);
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
