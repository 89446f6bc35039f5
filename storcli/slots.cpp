#include "storcli/slots.h"

#include <string>

#include "json/decode.h"
#include "storcli/errors.h"
#include "util/text.h"

namespace vornalt::storcli {

std::span<const json::Field<SltDiskData>> jsonFields(const SltDiskData*) {
  static constexpr json::Field<SltDiskData> kFields[] = {
      json::field<&SltDiskData::EIDSlt>("EID:Slt"), json::field<&SltDiskData::DID>("DID"),
      json::field<&SltDiskData::State>("State"),    json::field<&SltDiskData::DG>("DG"),
      json::field<&SltDiskData::Size>("Size"),      json::field<&SltDiskData::Intf>("Intf"),
      json::field<&SltDiskData::Med>("Med"),        json::field<&SltDiskData::SED>("SED"),
      json::field<&SltDiskData::PI>("PI"),          json::field<&SltDiskData::SeSz>("SeSz"),
      json::field<&SltDiskData::Model>("Model"),    json::field<&SltDiskData::Sp>("Sp"),
      json::field<&SltDiskData::Type>("Type"),
  };
  return kFields;
}

std::span<const json::Field<SltDataDetailedState>> jsonFields(const SltDataDetailedState*) {
  using S = SltDataDetailedState;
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

std::span<const json::Field<SltDataDetailedDevAttrs>> jsonFields(const SltDataDetailedDevAttrs*) {
  using A = SltDataDetailedDevAttrs;
  static constexpr json::Field<A> kFields[] = {
      json::field<&A::SN>("SN"),
      json::field<&A::ManufacturerId>("Manufacturer Id"),
      json::field<&A::ModelNumber>("Model Number"),
      json::field<&A::NANDVendor>("NAND Vendor"),
      json::field<&A::WWN>("WWN"),
      json::field<&A::FirmwareRevision>("Firmware Revision"),
      json::field<&A::FirmwareReleaseNumber>("Firmware Release Number"),
      json::field<&A::RawSize>("Raw size"),
      json::field<&A::CoercedSize>("Coerced size"),
      json::field<&A::NonCoercedSize>("Non Coerced size"),
      json::field<&A::DeviceSpeed>("Device Speed"),
      json::field<&A::LinkSpeed>("Link Speed"),
      json::field<&A::WriteCache>("Write Cache"),
      json::field<&A::LogicalSectorSize>("Logical Sector Size"),
      json::field<&A::PhysicalSectorSize>("Physical Sector Size"),
      json::field<&A::ConnectorName>("Connector Name"),
  };
  return kFields;
}

std::span<const json::Field<SltDataDetailedPolPort>> jsonFields(const SltDataDetailedPolPort*) {
  using P = SltDataDetailedPolPort;
  static constexpr json::Field<P> kFields[] = {
      json::field<&P::Port>("Port"),
      json::field<&P::Status>("Status"),
      json::field<&P::Linkspeed>("Linkspeed"),
      json::field<&P::SASAddress>("SAS address"),
  };
  return kFields;
}

std::span<const json::Field<SltDataDetailedPolicies>> jsonFields(const SltDataDetailedPolicies*) {
  using P = SltDataDetailedPolicies;
  static constexpr json::Field<P> kFields[] = {
      json::field<&P::DrivePosition>("Drive position"),
      json::field<&P::EnclosurePosition>("Enclosure position"),
      json::field<&P::ConnectedPortNumber>("Connected Port Number"),
      json::field<&P::SequenceNumber>("Sequence Number"),
      json::field<&P::CommissionedSpare>("Commissioned Spare"),
      json::field<&P::EmergencySpare>("Emergency Spare"),
      json::field<&P::LastPredictiveFailureEventSequenceNumber>(
          "Last Predictive Failure Event Sequence Number"),
      json::field<&P::SuccessfulDiagnosticsCompletionOn>("Successful diagnostics completion on"),
      json::field<&P::FDEType>("FDE Type"),
      json::field<&P::SEDCapable>("SED Capable"),
      json::field<&P::SEDEnabled>("SED Enabled"),
      json::field<&P::Secured>("Secured"),
      json::field<&P::CryptographicEraseCapable>("Cryptographic Erase Capable"),
      json::field<&P::SanitizeSupport>("Sanitize Support"),
      json::field<&P::Locked>("Locked"),
      json::field<&P::NeedsEKMAttention>("Needs EKM Attention"),
      json::field<&P::PIEligible>("PI Eligible"),
      json::field<&P::Certified>("Certified"),
      json::field<&P::WidePortCapable>("Wide Port Capable"),
      json::field<&P::UnmapCapable>("Unmap capable"),
      json::field<&P::UnmapCapableForLDs>("Unmap capable for LDs"),
      json::field<&P::Multipath>("Multipath"),
      json::field<&P::Ports>("Port Information"),
  };
  return kFields;
}

std::span<const json::Field<Slots>> jsonFields(const Slots*) {
  static constexpr json::Field<Slots> kFields[] = {json::field<&Slots::Slots>("Controllers")};
  return kFields;
}

namespace {

constexpr std::string_view kDrivePrefix = "drive /c";
constexpr std::string_view kDetailedSuffix = " - detailed information";

std::string slotPath(const SlotID& id) {
  return "/c" + std::to_string(id.ControllerID) + "/e" + std::to_string(id.EnclosureID) + "/s" +
         std::to_string(id.SlotID);
}

// Keys are read in any letter case. They are compared in place rather than lowered into a
// copy: a slot report holds thousands of them.
bool startsWithFold(std::string_view s, std::string_view lowerPrefix) {
  if (s.size() < lowerPrefix.size()) return false;
  for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
    if (lowerAscii(s[i]) != lowerPrefix[i]) return false;
  }
  return true;
}

bool endsWithFold(std::string_view s, std::string_view lowerSuffix) {
  return s.size() >= lowerSuffix.size() &&
         startsWithFold(s.substr(s.size() - lowerSuffix.size()), lowerSuffix);
}

// The key as the address parser sees it: unquoted (into storage when it is a JSON string),
// trimmed, without the leading "drive /c".
Expected<std::string_view> keyBody(std::string_view key, std::string& storage) {
  std::string_view text = trimSpace(key);
  if (text.starts_with('"')) {
    simdjson::dom::parser parser;
    auto doc = json::parse(parser, text);
    if (!doc) return doc.error();
    auto s = json::stringValue(doc->root, doc->marks);
    if (!s) {
      return Error{"json: cannot unmarshal " + std::string(json::typeWord(doc->root, doc->marks)) +
                   " into a drive key of type string"};
    }
    storage.assign(*s);
    text = trimSpace(storage);
  }
  if (startsWithFold(text, kDrivePrefix)) text.remove_prefix(kDrivePrefix.size());
  return text;
}

// One number of an address: trimmed, without one leading letter (e or s), in decimal.
Expected<std::uint64_t> addressNumber(std::string_view part, char letter) {
  part = trimSpace(part);
  if (letter && !part.empty() && lowerAscii(part.front()) == letter) part.remove_prefix(1);
  part = trimSpace(part);
  auto n = parseUint64(part);
  // The message quotes the part as the lower-cased key shows it.
  if (!n) return parseUint64(toLowerAscii(part)).error();
  return n;
}

// Reads "C/eE/sS" (prefix letters optional, blanks around parts allowed) as an address.
Expected<SlotID> parseAddress(std::string_view text, slotDataType kind) {
  std::string_view parts[3];
  std::size_t n = 0;
  for (;;) {
    if (n == 3) return ErrBadIdStr();
    std::size_t at = text.find('/');
    parts[n++] = text.substr(0, at);
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  if (n != 3) return ErrBadIdStr();
  const char letters[3] = {0, 'e', 's'};
  std::uint64_t nums[3];
  for (std::size_t i = 0; i < 3; ++i) {
    auto v = addressNumber(parts[i], letters[i]);
    if (!v) return v.error();
    nums[i] = *v;
  }
  return SlotID{nums[0], nums[1], nums[2], kind};
}

// Reads a key body as a drive address; nothing for a side block that names a drive followed
// by other words.
Expected<std::optional<SlotID>> classifyKey(std::string_view text) {
  if (endsWithFold(text, kDetailedSuffix)) {
    text.remove_suffix(kDetailedSuffix.size());
    auto id = parseAddress(text, SltDataTypeDetailed);
    if (!id) return id.error();
    return std::optional<SlotID>(*id);
  }
  auto id = parseAddress(text, SltDataTypeBasic);
  if (id) return std::optional<SlotID>(*id);
  const std::string_view drive = firstWord(text);
  if (drive.size() < text.size() && parseAddress(drive, SltDataTypeBasic)) {
    return std::optional<SlotID>();
  }
  return id.error();
}

// Decodes one drive value into new drive data of the address's kind; null (with the error in
// c) when the value is bad.
std::unique_ptr<SlotDataIface> decodeSlotData(const SlotID& id, const json::Element& e,
                                              json::Ctx& c) {
  auto fill = [&](auto data) -> std::unique_ptr<SlotDataIface> {
    if (!c.charge(sizeof(*data) + sizeof(std::pair<const SlotID, std::unique_ptr<SlotDataIface>>) +
                  json::kMapNodeOverhead)) {
      return nullptr;
    }
    json::decodeValue(*data, e, c);
    if (c.abortOnError()) return nullptr;
    data->ID = id;
    return data;
  };
  if (id.DataType == SltDataTypeDetailed) return fill(std::make_unique<SltDataDetailed>());
  return fill(std::make_unique<SltDataBasic>());
}

// The third blank-separated part of a detailed block's member name ("Drive /c0/e1/s2 Device
// attributes" gives "Device attributes"); empty when the name has fewer than three parts.
std::string_view partName(std::string_view name) {
  std::size_t first = name.find(' ');
  if (first == std::string_view::npos) return {};
  std::size_t second = name.find(' ', first + 1);
  if (second == std::string_view::npos) return {};
  return trimSpace(name.substr(second + 1));
}

}  // namespace

Expected<SlotID> parseSlotID(std::string_view key) {
  std::string storage;
  auto text = keyBody(key, storage);
  if (!text) return text.error();
  std::string_view rest = *text;
  slotDataType kind = SltDataTypeBasic;
  if (endsWithFold(rest, kDetailedSuffix)) {
    rest.remove_suffix(kDetailedSuffix.size());
    kind = SltDataTypeDetailed;
  }
  return parseAddress(rest, kind);
}

bool isDriveSideBlock(std::string_view key) {
  std::string storage;
  auto text = keyBody(key, storage);
  if (!text) return false;
  auto id = classifyKey(*text);
  return id && !*id;
}

std::string SltDataBasic::GetID() const {
  return slotPath(ID);
}
std::string SltDataDetailed::GetID() const {
  return slotPath(ID);
}

const SltDataDetailed* asDetailed(const SlotDataIface& data) {
  return dynamic_cast<const SltDataDetailed*>(&data);
}

void decodeJson(SltDataBasic& out, const simdjson::dom::element& e, json::Ctx& c) {
  json::decodeValue(out.Disks, e, c);
}

void decodeJson(SltDataDetailed& out, const simdjson::dom::element& e, json::Ctx& c) {
  simdjson::dom::object obj;
  if (!json::objectOrAbort(e, c, obj)) return;
  for (auto [key, value] : obj) {
    json::Ctx::Key scope(c, key);
    if (key.starts_with("Inquiry Data")) {
      auto s = json::stringValue(value, c.marks());
      if (!s) {
        c.typeError(value, "string");
        c.abortOnError();
        return;
      }
      out.Inquiry = std::string(*s);
      continue;
    }
    std::string_view part = partName(key);
    if (part == "State") {
      json::decodeValue(out.State, value, c);
    } else if (part == "Device attributes") {
      json::decodeValue(out.DeviceAttrs, value, c);
    } else if (part == "Policies/Settings") {
      json::decodeValue(out.Policies, value, c);
    }
    if (c.abortOnError()) return;
  }
}

Expected<std::unique_ptr<SlotDataIface>> slotDataFromBytes(std::string_view bytes,
                                                           std::string_view key) {
  // A parser of its own: json::decode's parser may hold the document this value came from.
  thread_local simdjson::dom::parser parser;
  auto id = parseSlotID(key);
  if (!id) return id.error();
  auto doc = json::parse(parser, bytes);
  if (!doc) return doc.error();
  json::Ctx c(bytes.size(), doc->marks);
  auto data = decodeSlotData(*id, doc->root, c);
  if (c.error()) return *c.error();
  return data;
}

void decodeJson(SltSlot& out, const simdjson::dom::element& e, json::Ctx& c) {
  simdjson::dom::object obj;
  if (!json::objectOrAbort(e, c, obj)) return;
  Box<CmdStatus> cmdStat;
  Box<std::map<SlotID, std::unique_ptr<SlotDataIface>>> data;
  for (auto [key, value] : obj) {
    json::Ctx::Key scope(c, key);
    if (key == "Response Data") {
      if (!data) data.emplace();
      if (value.is_null()) continue;
      simdjson::dom::object drives;
      if (!json::objectOrAbort(value, c, drives)) return;
      for (auto [driveKey, driveValue] : drives) {
        json::Ctx::Key driveScope(c, driveKey);
        std::string storage;
        auto text = keyBody(driveKey, storage);
        auto id = text ? classifyKey(*text) : Expected<std::optional<SlotID>>(text.error());
        if (!id) {
          c.abort(id.error());
          return;
        }
        if (!*id) continue;  // e.g. "Drive /c0/e64/s5 Hot Spare Information"
        auto drive = decodeSlotData(**id, driveValue, c);
        if (!drive) return;
        // StorCLI lists drives in ascending address order, so the end is the place to look.
        data->insert_or_assign(data->end(), **id, std::move(drive));
      }
    } else if (key == "Command Status") {
      json::decodeValue(cmdStat, value, c);
      if (c.abortOnError()) return;
    } else {
      c.abort(ErrUnknownSlotData());
      return;
    }
  }
  out.CmdStat = std::move(cmdStat);
  out.Data = std::move(data);
}

}  // namespace vornalt::storcli
