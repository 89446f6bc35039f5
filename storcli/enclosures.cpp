#include "storcli/enclosures.h"

#include <string>

#include "json/decode.h"
#include "storcli/errors.h"
#include "util/text.h"

namespace vornalt::storcli {

std::span<const json::Field<EncInfo>> jsonFields(const EncInfo*) {
  static constexpr json::Field<EncInfo> kFields[] = {
      json::field<&EncInfo::DeviceID>("Device ID"),
      json::field<&EncInfo::Position>("Position"),
      json::field<&EncInfo::ConnectorName>("Connector Name"),
      json::field<&EncInfo::EnclosureType>("Enclosure Type"),
      json::field<&EncInfo::Status>("Status"),
      json::field<&EncInfo::FRUPartNumber>("FRU Part Number"),
      json::field<&EncInfo::EnclosureSerialNumber>("Enclosure Serial Number"),
      json::field<&EncInfo::EnclosureZoningMode>("Enclosure Zoning Mode"),
      json::field<&EncInfo::PartnerDeviceID>("Partner Device ID"),
      json::field<&EncInfo::DeviceType>("Device Type"),
      json::field<&EncInfo::EnclLogicalID>("EnclLogicalID"),
  };
  return kFields;
}

std::span<const json::Field<EncInquiry>> jsonFields(const EncInquiry*) {
  static constexpr json::Field<EncInquiry> kFields[] = {
      json::field<&EncInquiry::VendorIdentification>("Vendor Identification"),
      json::field<&EncInquiry::ProductIdentification>("Product Identification"),
      json::field<&EncInquiry::ProductRevisionLevel>("Product Revision Level"),
  };
  return kFields;
}

std::span<const json::Field<EncSasAddr>> jsonFields(const EncSasAddr*) {
  static constexpr json::Field<EncSasAddr> kFields[] = {
      json::field<&EncSasAddr::Index>("Index"),
      json::field<&EncSasAddr::SASAddress>("SAS address"),
  };
  return kFields;
}

std::span<const json::Field<EncProp>> jsonFields(const EncProp*) {
  static constexpr json::Field<EncProp> kFields[] = {
      json::field<&EncProp::EID>("EID"),
      json::field<&EncProp::State>("State"),
      json::field<&EncProp::Slots>("Slots"),
      json::field<&EncProp::PD>("PD"),
      json::field<&EncProp::PS>("PS"),
      json::field<&EncProp::Fans>("Fans"),
      json::field<&EncProp::TSs>("TSs"),
      json::field<&EncProp::Alms>("Alms"),
      json::field<&EncProp::SIM>("SIM"),
      json::field<&EncProp::Port>("Port#"),
      json::field<&EncProp::ProdID>("ProdID"),
      json::field<&EncProp::VendorSpecific>("VendorSpecific"),
  };
  return kFields;
}

std::span<const json::Field<Enclosure>> jsonFields(const Enclosure*) {
  static constexpr json::Field<Enclosure> kFields[] = {
      json::field<&Enclosure::Information>("Information"),
      json::field<&Enclosure::Inquiry>("Inquiry Data"),
      json::field<&Enclosure::SAS>("EnclSasAddress"),
      json::field<&Enclosure::Properties>("Properties"),
  };
  return kFields;
}

std::span<const json::Field<Enclosures>> jsonFields(const Enclosures*) {
  static constexpr json::Field<Enclosures> kFields[] = {
      json::field<&Enclosures::Enclosures>("Controllers"),
  };
  return kFields;
}

std::string Enclosure::GetID() const {
  return "/c" + std::to_string(ID.ControllerID) + "/e" + std::to_string(ID.EnclosureID);
}

Expected<EnclosureID> parseEnclosureID(std::string_view key) {
  std::string lowered = toLowerAscii(key);
  std::string_view text = trimSpace(lowered);
  constexpr std::string_view kPrefix = "enclosure /c";
  if (text.starts_with(kPrefix)) text.remove_prefix(kPrefix.size());

  auto parts = splitAll(text, '/');
  if (parts.size() != 2) return ErrBadIdStr();
  std::string_view ctrl = trimSpace(parts[0]);
  std::string_view encl = trimSpace(parts[1]);
  if (encl.starts_with('e')) encl.remove_prefix(1);

  auto c = parseUint64(trimSpace(ctrl));
  if (!c) return c.error();
  auto e = parseUint64(trimSpace(encl));
  if (!e) return e.error();
  return EnclosureID{*c, *e};
}

namespace {

// Fills data from "Response Data": enclosure key to enclosure value.
void decodeEnclosureMap(std::map<EnclosureID, Enclosure>& data, const json::Element& e,
                        json::Ctx& c) {
  if (e.is_null()) return;
  simdjson::dom::object obj;
  if (!json::objectOrAbort(e, c, obj)) return;
  for (auto [key, value] : obj) {
    json::Ctx::Key scope(c, key);
    if (!c.charge(sizeof(std::pair<const EnclosureID, Enclosure>) + json::kMapNodeOverhead)) {
      return;
    }
    Enclosure encl;
    json::decodeValue(encl, value, c);
    if (c.abortOnError()) return;
    auto id = parseEnclosureID(key);
    if (!id) {
      c.abort(id.error());
      return;
    }
    encl.ID = *id;
    data.insert_or_assign(*id, std::move(encl));
  }
}

}  // namespace

void decodeJson(EncController& out, const simdjson::dom::element& e, json::Ctx& c) {
  simdjson::dom::object obj;
  if (!json::objectOrAbort(e, c, obj)) return;
  Box<CmdStatus> cmdStat;
  Box<std::map<EnclosureID, Enclosure>> data;
  for (auto [key, value] : obj) {
    if (key == "Response Data") {
      json::Ctx::Key scope(c, key);
      if (!data) data.emplace();
      decodeEnclosureMap(*data, value, c);
    } else if (key == "Command Status") {
      json::Ctx::Key scope(c, key);
      json::decodeValue(cmdStat, value, c);
      c.abortOnError();
    }
    if (c.aborted()) return;
  }
  out.CmdStat = std::move(cmdStat);
  out.Data = std::move(data);
}

}  // namespace vornalt::storcli
