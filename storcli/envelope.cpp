#include "storcli/envelope.h"

#include "json/decode.h"
#include "storcli/bbus.h"
#include "storcli/cachevaults.h"
#include "storcli/controllers.h"
#include "storcli/system.h"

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
