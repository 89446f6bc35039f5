#include "storcli/envelope.h"

#include "json/decode.h"

namespace vornalt::storcli {

std::span<const json::Field<CmdStatus>> jsonFields(const CmdStatus*) {
  static constexpr json::Field<CmdStatus> kFields[] = {
      json::field<&CmdStatus::CLIVer>("CLI Version"),
      json::field<&CmdStatus::Controller>("Controller"),
      json::field<&CmdStatus::OS>("Operating system"),
      json::field<&CmdStatus::StatCode>("Status Code"),
      json::field<&CmdStatus::Status>("Status"),
      json::field<&CmdStatus::Desc>("Desciption"),
  };
  return kFields;
}

void decodeJson(NumOrString& out, const simdjson::dom::element& e, json::Ctx&) {
  switch (e.type()) {
    case simdjson::dom::element_type::STRING:
      out.Number.reset();
      out.String = std::string(e.get_string().value_unsafe());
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
