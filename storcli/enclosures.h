#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "json/fields.h"
#include "storcli/envelope.h"
#include "util/expected.h"

namespace vornalt::storcli {

// An enclosure address: controller and enclosure number. StorCLI names enclosures by key,
// e.g. "Enclosure /c0/e252". Ordered by controller, then enclosure.
struct EnclosureID {
  std::uint64_t ControllerID = 0;
  std::uint64_t EnclosureID = 0;

  friend bool operator==(const struct EnclosureID&, const struct EnclosureID&) = default;
  friend auto operator<=>(const struct EnclosureID&, const struct EnclosureID&) = default;
};

// Parses an enclosure key such as "Enclosure /c0/e252", "ENCLOSURE /C0/E252 " or "0/252".
// A key without exactly two address parts fails with ErrBadIdStr; a part that is not a
// decimal number fails with the number's error.
Expected<EnclosureID> parseEnclosureID(std::string_view key);

// Part "Information" of an enclosure.
struct EncInfo {
  std::uint64_t DeviceID = 0;
  std::string Position;
  std::string ConnectorName;
  std::string EnclosureType;
  std::string Status;
  std::string FRUPartNumber;
  std::string EnclosureSerialNumber;
  std::string EnclosureZoningMode;
  // Newer StorCLI writes the partner's device ID as a number, older ones as a text.
  std::optional<NumOrString> PartnerDeviceID;
  std::string DeviceType;
  std::string EnclLogicalID;
};
std::span<const json::Field<EncInfo>> jsonFields(const EncInfo*);

// Part "Inquiry Data" of an enclosure.
struct EncInquiry {
  std::string VendorIdentification;
  std::string ProductIdentification;
  std::string ProductRevisionLevel;
};
std::span<const json::Field<EncInquiry>> jsonFields(const EncInquiry*);

// One element of "EnclSasAddress".
struct EncSasAddr {
  std::int64_t Index = 0;
  std::string SASAddress;
};
std::span<const json::Field<EncSasAddr>> jsonFields(const EncSasAddr*);

// One element of "Properties".
struct EncProp {
  std::uint64_t EID = 0;
  std::string State;
  std::uint64_t Slots = 0;
  std::uint64_t PD = 0;
  std::uint64_t PS = 0;
  std::uint64_t Fans = 0;
  std::uint64_t TSs = 0;
  std::uint64_t Alms = 0;
  std::uint64_t SIM = 0;
  std::string Port;
  std::string ProdID;
  std::string VendorSpecific;
};
std::span<const json::Field<EncProp>> jsonFields(const EncProp*);

// The value under one enclosure key, with the address taken from that key.
struct Enclosure {
  std::optional<EncInfo> Information;
  std::optional<EncInquiry> Inquiry;
  std::vector<EncSasAddr> SAS;
  std::vector<EncProp> Properties;
  struct EnclosureID ID;

  // "/c%d/e%d" of the enclosure's address.
  std::string GetID() const;
};
std::span<const json::Field<Enclosure>> jsonFields(const Enclosure*);

// One controller entry of an enclosure report. Data is absent without "Response Data" and
// empty when it is an empty object or null. Two keys naming the same address (written in two
// letter cases) keep the later one.
using EncController = Report<std::map<struct EnclosureID, Enclosure>>;
// Takes only the members "Command Status" and "Response Data" (letter case counts) and
// ignores the rest; any error inside them fails the whole decode and leaves out unchanged.
void decodeJson(EncController& out, const simdjson::dom::element& e, json::Ctx& c);

// The enclosure report (/cALL/eALL show all J): one entry per controller.
struct Enclosures {
  std::vector<EncController> Enclosures;
};
std::span<const json::Field<Enclosures>> jsonFields(const Enclosures*);

}  // namespace vornalt::storcli
