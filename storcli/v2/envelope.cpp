/*
 * Decodes the command status of a StorCLI2 entry. The field table hands "Controller" to the
 * hand-written decoder, because the number arrives either as a text or as a JSON number; both
 * forms end in the same unsigned value.
 */
#include "storcli/v2/envelope.h"

#include "json/custom.h"
#include "storcli/errors.h"

namespace vornalt::storcli::v2 {

void decodeJson(CtrlNumber& out, json::Value& e, json::Ctx& c) {
  const std::optional<json::Type> type = json::typeOf(e, c);
  if (type == json::Type::String) {
    const std::optional<std::string_view> text = json::textOf(e, c);
    if (!text) return;
    auto n = parseUint64(*text);
    // The error is built here so that it can carry the key's path along with the refused text.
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
    // The sign is checked before the cast: 5 is kept, while -1 would wrap to a huge number and is
    // refused below.
    out.value = static_cast<std::uint64_t>(n->i);
  } else {
    c.typeError(*n, "string");
  }
}

std::span<const json::Field<CmdStatus>> jsonFields(const CmdStatus*) {
  using S = CmdStatus;
  static constexpr json::Field<S> kFields[] = {
      json::field<&S::CLIVer>("CLI Version"),
      json::field<&S::Controller>("Controller"),
      json::field<&S::Status>("Status"),
      json::field<&S::DetailedStatus>("Detailed Status"),
  };
  return kFields;
}

}  // namespace vornalt::storcli::v2
