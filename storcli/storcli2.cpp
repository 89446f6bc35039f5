/*
 * Decodes what StorCLI2 reports share, whatever their payload. The field tables tie JSON keys to
 * members: an entry's table leads to the command status, whose "Controller" value goes through the
 * hand-written decoder because it may be a text or a number. That decoder sets the number only on
 * success and otherwise leaves it as it was.
 */
#include "storcli/storcli2.h"

#include "json/decode.h"
#include "storcli/errors.h"
#include "storcli/storcli2_controllers.h"
#include "storcli/storcli2_drives.h"
#include "storcli/storcli2_system.h"

namespace vornalt::storcli {

void decodeJson(Ctrl2Number& out, json::Value& e, json::Ctx& c) {
  const std::optional<json::Type> type = json::typeOf(e, c);
  if (type == json::Type::String) {
    const std::optional<std::string_view> text = json::textOf(e, c);
    if (!text) return;
    auto n = parseUint64(*text);
    if (!n) {
      return c.abort(Error{"json: " + n.error().text() + " in field \"" + c.path() +
                           "\", which names a controller"});
    }
    out.value = *n;
    return;
  }
  if (type != json::Type::Number) return c.typeError(e, "string");
  const std::optional<json::Number> n = json::numberOf(e, c);
  if (!n) return;
  if (n->kind == json::Number::Kind::Uint) {
    out.value = n->u;
  } else if (n->kind == json::Number::Kind::Int && n->i >= 0) {
    // The sign test must come before this cast: -1 would turn into 18446744073709551615.
    out.value = static_cast<std::uint64_t>(n->i);
  } else {
    c.typeError(*n, "string");
  }
}

std::span<const json::Field<Cmd2Status>> jsonFields(const Cmd2Status*) {
  using S = Cmd2Status;
  // Static, because the returned span only points at the table and must outlive the call.
  static constexpr json::Field<S> kFields[] = {
      json::field<&S::CLIVer>("CLI Version"),
      json::field<&S::Controller>("Controller"),
      json::field<&S::Status>("Status"),
      json::field<&S::DetailedStatus>("Detailed Status"),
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

// The template's body is visible only in this file, so a new payload needs its own line here or
// its users fail to link.
template std::span<const json::Field<Report2<Ctrl2Data>>> jsonFields(const Report2<Ctrl2Data>*);
template std::span<const json::Field<Report2<Drv2Data>>> jsonFields(const Report2<Drv2Data>*);
template std::span<const json::Field<Report2<Sys2Data>>> jsonFields(const Report2<Sys2Data>*);

}  // namespace vornalt::storcli
