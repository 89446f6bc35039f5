#include "storcli/slots.h"

#include <string>
#include <utility>

#include "json/decode.h"
#include "storcli/errors.h"
#include "util/text.h"

namespace vornalt::storcli {

namespace {

// One row of a drive's row list ("Drive /c0/e252/s1").
constexpr json::Check kSltDiskData[] = {
    json::text("EID:Slt"), json::unsignedInt("DID"), json::text("State"), json::any("DG"),
    json::text("Size"),    json::text("Intf"),       json::text("Med"),   json::text("SED"),
    json::text("PI"),      json::text("SeSz"),       json::text("Model"), json::text("Sp"),
    json::text("Type"),
};
// A drive's row list: the value under "Drive /c0/e252/s1".
constexpr json::Check kRowList = json::list("", kSltDiskData);

// The detailed part whose key ends in "Device attributes".
constexpr json::Check kSltDataDetailedDevAttrs[] = {
    json::text("SN"),
    json::text("Manufacturer Id"),
    json::text("Model Number"),
    json::text("NAND Vendor"),
    json::text("WWN"),
    json::text("Firmware Revision"),
    json::text("Firmware Release Number"),
    json::text("Raw size"),
    json::text("Coerced size"),
    json::text("Non Coerced size"),
    json::text("Device Speed"),
    json::text("Link Speed"),
    json::text("Write Cache"),
    json::text("Logical Sector Size"),
    json::text("Physical Sector Size"),
    json::text("Connector Name"),
};

// One element of "Port Information".
constexpr json::Check kSltDataDetailedPolPort[] = {
    json::integer("Port"),
    json::text("Status"),
    json::text("Linkspeed"),
    json::text("SAS address"),
};

// The detailed part whose key ends in "Policies/Settings". Older StorCLI writes the enclosure
// position as a number.
constexpr json::Check kSltDataDetailedPolicies[] = {
    json::text("Drive position"),
    json::any("Enclosure position"),
    json::text("Connected Port Number"),
    json::unsignedInt("Sequence Number"),
    json::text("Commissioned Spare"),
    json::text("Emergency Spare"),
    json::unsignedInt("Last Predictive Failure Event Sequence Number"),
    json::text("Successful diagnostics completion on"),
    json::text("FDE Type"),
    json::text("SED Capable"),
    json::text("SED Enabled"),
    json::text("Secured"),
    json::text("Cryptographic Erase Capable"),
    json::text("Sanitize Support"),
    json::text("Locked"),
    json::text("Needs EKM Attention"),
    json::text("PI Eligible"),
    json::text("Certified"),
    json::text("Wide Port Capable"),
    json::text("Unmap capable"),
    json::text("Unmap capable for LDs"),
    json::text("Multipath"),
    json::list("Port Information", kSltDataDetailedPolPort),
};

constexpr json::Check kDeviceAttributes = json::block("", kSltDataDetailedDevAttrs);
constexpr json::Check kPolicies = json::block("", kSltDataDetailedPolicies);

// The third blank-separated part of a detailed block's member name ("Drive /c0/e1/s2 Device
// attributes" gives "Device attributes"); empty when the name has fewer than three parts.
std::string_view partName(std::string_view name) {
  const std::size_t first = name.find(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t second = name.find(' ', first + 1);
  if (second == std::string_view::npos) return {};
  return trimSpace(name.substr(second + 1));
}

// The "State" part of a detailed block (none in null); the other parts are checked.
// "Inquiry Data" must be a text, not even null. Any error ends the decode.
std::optional<SltDriveState> decodeDetail(json::Value& e, json::Ctx& c) {
  std::optional<SltDriveState> state;
  const std::optional<json::Type> type = json::typeOf(e, c);
  if (type == json::Type::Null) json::skip(e, c);
  if (!type || type == json::Type::Null || !json::objectOrAbort(e, c)) return state;
  json::eachMember(e, c, [&](std::string_view key, json::Value& value) {
    json::Ctx::Key scope(c, key);
    if (key.starts_with("Inquiry Data")) {
      if (json::typeOf(value, c) == json::Type::String) {
        json::skip(value, c);
      } else {
        c.typeError(value, "string");
      }
    } else if (const std::string_view part = partName(key); part == "State") {
      json::decodeValue(state, value, c);
    } else if (part == "Device attributes") {
      json::checkValue(kDeviceAttributes, value, c);
    } else if (part == "Policies/Settings") {
      json::checkValue(kPolicies, value, c);
    } else {
      json::skip(value, c);
    }
    c.abortOnError();
  });
  return state;
}

// Fills drives from "Response Data": drive key to drive value.
void decodeDrives(SltDrives& drives, json::Value& e, json::Ctx& c) {
  const std::optional<json::Type> type = json::typeOf(e, c);
  if (type == json::Type::Null) return json::skip(e, c);
  if (!type || !json::objectOrAbort(e, c)) return;
  json::eachMember(e, c, [&](std::string_view key, json::Value& value) {
    json::Ctx::Key scope(c, key);
    auto parsed = parseDriveKey(key);
    if (!parsed) return c.abort(parsed.error());
    switch (parsed->kind) {
      case DriveKeyKind::SideBlock:  // e.g. "Drive /c0/e64/s5 Hot Spare Information"
        return json::skip(value, c);
      case DriveKeyKind::Rows:
        json::checkValue(kRowList, value, c);
        c.abortOnError();
        return;
      case DriveKeyKind::Detail: {
        if (!c.charge(sizeof(SltDrives::value_type) + json::kMapNodeOverhead)) return;
        std::optional<SltDriveState> state = decodeDetail(value, c);
        if (c.aborted()) return;
        // StorCLI lists drives in ascending address order, so the end is the place to look.
        drives.insert_or_assign(drives.end(), parsed->address, std::move(state));
        return;
      }
    }
  });
}

// "32C (89.60 F)" gives 32: the first word less one trailing C.
Celsius driveTemperature(std::string_view text) {
  std::string_view word = firstWord(text);
  if (!word.empty() && word.back() == 'C') word.remove_suffix(1);
  return parseInt64(word);
}

}  // namespace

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

std::span<const json::Field<Slots>> jsonFields(const Slots*) {
  static constexpr json::Field<Slots> kFields[] = {json::field<&Slots::Slots>("Controllers")};
  return kFields;
}

void decodeJson(SltSlot& out, json::Value& e, json::Ctx& c) {
  if (!json::objectOrAbort(e, c)) return;
  std::optional<CmdStatus> cmdStat;
  std::optional<SltDrives> data;
  json::eachMember(e, c, [&](std::string_view key, json::Value& value) {
    json::Ctx::Key scope(c, key);
    if (key == "Response Data") {
      if (!data) data.emplace();
      decodeDrives(*data, value, c);
    } else if (key == "Command Status") {
      json::decodeValue(cmdStat, value, c);
      c.abortOnError();
    } else {
      c.abort(errUnknownSlotData());
    }
  });
  if (c.aborted()) return;
  out.CmdStat = std::move(cmdStat);
  out.Data = std::move(data);
}

DriveSet toModel(Slots&& report) {
  DriveSet set;
  set.entries = report.Slots.size();
  for (const SltSlot& entry : report.Slots) {
    if (!entry.Data) continue;
    for (const auto& [address, state] : *entry.Data) {
      if (!state) continue;
      set.drives.push_back(Drive{
          address,
          {},
          std::nullopt,
          DriveHealth{state->SMARTAlertFlaggedByDrive, driveTemperature(state->DriveTemperature),
                      state->MediaErrorCount, state->OtherErrorCount, state->PredictiveFailureCount,
                      state->ShieldCounter},
      });
    }
  }
  return set;
}

}  // namespace vornalt::storcli
