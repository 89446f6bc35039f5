#include "storcli/v7/slots.h"
#include "storcli/temperature.h"

#include <string>
#include <utility>

#include "json/custom.h"
#include "storcli/errors.h"
#include "util/text.h"

namespace vornalt::storcli::v7 {

namespace {

// The third blank-separated part of a detailed block's member name ("Drive /c0/e1/s2 Device
// attributes" gives "Device attributes"); empty when the name has fewer than three parts.
std::string_view partName(std::string_view name) {
  const std::size_t first = name.find(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t second = name.find(' ', first + 1);
  if (second == std::string_view::npos) return {};
  return trimSpace(name.substr(second + 1));
}

// The "State" part of a detailed block (none in null); the other parts are not read. A block
// that is no object ends the decode: it would hide the drive's state.
std::optional<SltDriveState> decodeDetail(json::Value& e, json::Ctx& c) {
  std::optional<SltDriveState> state;
  const std::optional<json::Type> type = json::typeOf(e, c);
  if (type == json::Type::Null) json::skip(e, c);
  if (!type || type == json::Type::Null || !json::objectOrAbort(e, c)) return state;
  json::eachMember(e, c, [&](std::string_view key, json::Value& value) {
    json::Ctx::Key scope(c, key);
    if (partName(key) == "State") {
      json::decodeValue(state, value, c);
      c.abortOnError();
    } else {
      json::skip(value, c);
    }
  });
  return state;
}

}  // namespace

void decodeJson(SltCounter& out, json::Value& e, json::Ctx& c) {
  if (json::typeOf(e, c) == json::Type::String) {
    const std::optional<std::string_view> text = json::textOf(e, c);
    if (!text) return;
    if (notAvailable(trimSpace(*text))) {
      out.value.reset();
    } else {
      c.typeError(json::Type::String, "uint64");
    }
    return;
  }
  std::uint64_t n = 0;
  json::decodeValue(n, e, c);
  out.value = n;
}

void decodeJson(SltData& out, json::Value& e, json::Ctx& c) {
  const std::optional<json::Type> type = json::typeOf(e, c);
  if (type == json::Type::Null) return json::skip(e, c);
  if (!type || !json::objectOrAbort(e, c)) return;
  json::eachMember(e, c, [&](std::string_view key, json::Value& value) {
    json::Ctx::Key scope(c, key);
    auto parsed = parseDriveKey(key);
    // Row lists, side blocks and keys that name no drive hold nothing the rules read.
    if (!parsed || parsed->kind != DriveKeyKind::Detail) return json::skip(value, c);
    if (!c.charge(sizeof(decltype(out.drives)::value_type) + json::kMapNodeOverhead)) return;
    std::optional<SltDriveState> state = decodeDetail(value, c);
    if (c.aborted()) return;
    // StorCLI lists drives in ascending address order, so the end is the place to look.
    out.drives.insert_or_assign(out.drives.end(), parsed->address, std::move(state));
  });
}

std::span<const json::Field<SltDriveState>> jsonFields(const SltDriveState*) {
  using S = SltDriveState;
  static constexpr json::Field<S> kFields[] = {
      json::field<&S::ShieldCounter>("Shield Counter"),
      json::field<&S::MediaErrorCount>("Media Error Count"),
      json::field<&S::OtherErrorCount>("Other Error Count"),
      json::field<&S::DriveTemperature>("Drive Temperature"),
      json::field<&S::PredictiveFailureCount>("Predictive Failure Count"),
      json::field<&S::SMARTAlertFlaggedByDrive>("S.M.A.R.T alert flagged by drive"),
  };
  return kFields;
}

DriveSet toModel(Slots&& report) {
  DriveSet set;
  for (const Report<SltData>& entry : report.Controllers) {
    noteEntry(set.delivery, entry);
    if (!entry.Data) continue;
    for (const auto& [address, state] : entry.Data->drives) {
      if (!state) continue;
      std::optional<std::string> smart = state->SMARTAlertFlaggedByDrive;
      if (smart && notAvailable(trimSpace(*smart))) smart.reset();
      std::optional<Celsius> temperature;
      if (state->DriveTemperature) temperature = driveCelsius(*state->DriveTemperature);
      set.drives.push_back(Drive{
          address,
          {},
          std::nullopt,
          DriveHealth{std::move(smart), std::move(temperature), state->MediaErrorCount.value,
                      state->OtherErrorCount.value, state->PredictiveFailureCount.value,
                      state->ShieldCounter.value},
      });
    }
  }
  return set;
}

}  // namespace vornalt::storcli::v7
