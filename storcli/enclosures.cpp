#include "storcli/enclosures.h"

#include "json/decode.h"
#include "storcli/address.h"
#include "storcli/envelope.h"

namespace vornalt::storcli {

namespace {

// Part "Information" of an enclosure. Newer StorCLI writes the partner's device ID as a
// number, older ones as a text.
constexpr json::Check kEncInfo[] = {
    json::unsignedInt("Device ID"),
    json::text("Position"),
    json::text("Connector Name"),
    json::text("Enclosure Type"),
    json::text("Status"),
    json::text("FRU Part Number"),
    json::text("Enclosure Serial Number"),
    json::text("Enclosure Zoning Mode"),
    json::any("Partner Device ID"),
    json::text("Device Type"),
    json::text("EnclLogicalID"),
};

// Part "Inquiry Data" of an enclosure.
constexpr json::Check kEncInquiry[] = {
    json::text("Vendor Identification"),
    json::text("Product Identification"),
    json::text("Product Revision Level"),
};

// One element of "EnclSasAddress".
constexpr json::Check kEncSasAddr[] = {
    json::integer("Index"),
    json::text("SAS address"),
};

// One element of "Properties".
constexpr json::Check kEncProp[] = {
    json::unsignedInt("EID"), json::text("State"),       json::unsignedInt("Slots"),
    json::unsignedInt("PD"),  json::unsignedInt("PS"),   json::unsignedInt("Fans"),
    json::unsignedInt("TSs"), json::unsignedInt("Alms"), json::unsignedInt("SIM"),
    json::text("Port#"),      json::text("ProdID"),      json::text("VendorSpecific"),
};

// The value under one enclosure key.
constexpr json::Check kEnclosure[] = {
    json::block("Information", kEncInfo),
    json::block("Inquiry Data", kEncInquiry),
    json::list("EnclSasAddress", kEncSasAddr),
    json::list("Properties", kEncProp),
};
constexpr json::Check kEnclosureValue = json::block("", kEnclosure);

// Reads "Response Data": enclosure key to enclosure value. A value's error comes before its
// key's.
void checkEnclosures(json::Value& e, json::Ctx& c) {
  const std::optional<json::Type> type = json::typeOf(e, c);
  if (type == json::Type::Null) return json::skip(e, c);
  if (!type || !json::objectOrAbort(e, c)) return;
  json::eachMember(e, c, [&](std::string_view key, json::Value& value) {
    json::Ctx::Key scope(c, key);
    json::checkValue(kEnclosureValue, value, c);
    if (c.abortOnError()) return;
    if (auto address = parseEnclosureKey(key); !address) c.abort(address.error());
  });
}

}  // namespace

std::span<const json::Field<Enclosures>> jsonFields(const Enclosures*) {
  static constexpr json::Field<Enclosures> kFields[] = {
      json::field<&Enclosures::Enclosures>("Controllers"),
  };
  return kFields;
}

void decodeJson(EncController&, json::Value& e, json::Ctx& c) {
  if (!json::objectOrAbort(e, c)) return;
  json::eachMember(e, c, [&](std::string_view key, json::Value& value) {
    if (key == "Response Data") {
      json::Ctx::Key scope(c, key);
      checkEnclosures(value, c);
    } else if (key == "Command Status") {
      json::Ctx::Key scope(c, key);
      std::optional<CmdStatus> status;
      json::decodeValue(status, value, c);
      c.abortOnError();
    } else {
      json::skip(value, c);
    }
  });
}

EnclosureSet toModel(Enclosures&& report) {
  EnclosureSet set;
  set.entries = report.Enclosures.size();
  return set;
}

}  // namespace vornalt::storcli
