#include "storcli/storcli2.h"

#include "json/decode.h"
#include "storcli/errors.h"
#include "storcli/storcli2_controllers.h"
#include "storcli/storcli2_drives.h"
#include "storcli/storcli2_system.h"

namespace vornalt::storcli {

namespace {

// One element of "Detailed Status", which a failure adds: a drive's ("EID:Slt", "PID" "-") or
// a virtual drive's ("VD").
constexpr json::Check kCmd2Detail[] = {
    json::text("EID:Slt"), json::any("PID"),       json::integer("VD"),  json::text("Status"),
    json::text("ErrType"), json::integer("ErrCd"), json::text("ErrMsg"),
};

}  // namespace

void decodeJson(Ctrl2Number& out, const simdjson::dom::element& e, json::Ctx& c) {
  if (auto text = json::stringValue(e, c.marks())) {
    auto n = parseUint64(*text);
    if (!n) {
      c.abort(Error{"json: " + n.error().text() + " in field \"" + c.path() +
                    "\", which names a controller"});
      return;
    }
    out.value = *n;
    return;
  }
  switch (e.type()) {
    case simdjson::dom::element_type::UINT64:
      out.value = e.get_uint64().value_unsafe();
      return;
    case simdjson::dom::element_type::INT64:
      if (const std::int64_t v = e.get_int64().value_unsafe(); v >= 0) {
        out.value = static_cast<std::uint64_t>(v);
        return;
      }
      break;
    default:
      break;
  }
  c.typeError(e, "string");
}

std::span<const json::Field<Cmd2Status>> jsonFields(const Cmd2Status*) {
  using S = Cmd2Status;
  static constexpr json::Field<S> kFields[] = {
      json::field<&S::CLIVer>("CLI Version"),
      json::text("Operating system"),
      json::field<&S::Controller>("Controller"),
      json::integer("Status Code"),
      json::text("Status"),
      json::text("Description"),
      json::list("Detailed Status", kCmd2Detail),
  };
  return kFields;
}

template <class Payload>
std::span<const json::Field<Report2<Payload>>> jsonFields(const Report2<Payload>*) {
  using R = Report2<Payload>;
  static constexpr json::Field<R> kFields[] = {
      json::field<&R::CmdStat>("Command Status"),
      json::field<&R::Data>("Response Data"),
  };
  return kFields;
}

template std::span<const json::Field<Report2<Ctrl2Data>>> jsonFields(const Report2<Ctrl2Data>*);
template std::span<const json::Field<Report2<Drv2Data>>> jsonFields(const Report2<Drv2Data>*);
template std::span<const json::Field<Report2<Sys2Data>>> jsonFields(const Report2<Sys2Data>*);

}  // namespace vornalt::storcli
