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

std::optional<std::string> failureDescription(const simdjson::dom::element& report) {
  simdjson::dom::array entries;
  if (report["Controllers"].get_array().get(entries) != simdjson::SUCCESS) return std::nullopt;
  for (simdjson::dom::element entry : entries) {
    std::string_view status, description;
    if (entry["Command Status"]["Status"].get_string().get(status) != simdjson::SUCCESS ||
        !equalFoldAscii(status, "Failure")) {
      continue;
    }
    if (entry["Command Status"]["Description"].get_string().get(description) != simdjson::SUCCESS) {
      return std::nullopt;
    }
    description = trimSpace(description);
    if (description.empty() || equalFoldAscii(description, "None")) return std::nullopt;
    return std::string(description);
  }
  return std::nullopt;
}

std::optional<std::string> failureDescription(std::string_view output) {
  // A parser of its own: a failed answer is small, and the shared one may hold a document.
  simdjson::dom::parser parser;
  auto doc = json::parse(parser, output);
  if (!doc) return std::nullopt;
  return failureDescription(doc->root);
}

void decodeJson(NumOrString& out, const simdjson::dom::element& e, json::Ctx& c) {
  switch (e.type()) {
    case simdjson::dom::element_type::STRING:
      if (auto s = json::stringValue(e, c.marks())) {
        out.Number.reset();
        out.String = std::string(*s);
        return;
      }
      // A number beyond 64 bits.
      out = NumOrString{};
      return;
    case simdjson::dom::element_type::INT64:
      out.String.reset();
      out.Number = e.get_int64().value_unsafe();
      return;
    default:
      // Fractions and numbers beyond the signed range carry no integer; like booleans,
      // arrays and objects they leave both halves absent.
      out = NumOrString{};
      return;
  }
}

}  // namespace vornalt::storcli
