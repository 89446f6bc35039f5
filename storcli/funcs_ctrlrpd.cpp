/*
 * Supplies the tables that bind JSON keys to struct members for four kinds of listed rows: JBOD
 * drives, physical drives, enclosures and cache vaults. The overloads share one name and differ
 * only in the pointer type they take, so generic code can ask for the table of whichever struct it
 * holds. They share no state, and each returned span views a constant array that lives as long as
 * the program.
 */
#include "json/decode.h"
#include "storcli/controllers.h"

namespace vornalt::storcli {

// Eight of these keys also stand in the CtrlrPD table; "ID", "Vendor" and "Port" do not.
std::span<const json::Field<CtrlrJbod>> jsonFields(const CtrlrJbod*) {
  static constexpr json::Field<CtrlrJbod> kFields[] = {
      json::field<&CtrlrJbod::ID>("ID"),       json::field<&CtrlrJbod::EIDSlt>("EID:Slt"),
      json::field<&CtrlrJbod::DID>("DID"),     json::field<&CtrlrJbod::State>("State"),
      json::field<&CtrlrJbod::Intf>("Intf"),   json::field<&CtrlrJbod::Med>("Med"),
      json::field<&CtrlrJbod::Size>("Size"),   json::field<&CtrlrJbod::SeSz>("SeSz"),
      json::field<&CtrlrJbod::Model>("Model"), json::field<&CtrlrJbod::Vendor>("Vendor"),
      json::field<&CtrlrJbod::Port>("Port"),
  };
  return kFields;
}

std::span<const json::Field<CtrlrPD>> jsonFields(const CtrlrPD*) {
  // A colon cannot be part of a C++ name, so the member for "EID:Slt" drops it while the key keeps
  // it.
  static constexpr json::Field<CtrlrPD> kFields[] = {
      json::field<&CtrlrPD::EIDSlt>("EID:Slt"), json::field<&CtrlrPD::DID>("DID"),
      json::field<&CtrlrPD::State>("State"),    json::field<&CtrlrPD::DG>("DG"),
      json::field<&CtrlrPD::Size>("Size"),      json::field<&CtrlrPD::Intf>("Intf"),
      json::field<&CtrlrPD::Med>("Med"),        json::field<&CtrlrPD::SED>("SED"),
      json::field<&CtrlrPD::PI>("PI"),          json::field<&CtrlrPD::SeSz>("SeSz"),
      json::field<&CtrlrPD::Model>("Model"),    json::field<&CtrlrPD::Sp>("Sp"),
      json::field<&CtrlrPD::Type>("Type"),
  };
  return kFields;
}

std::span<const json::Field<CtrlrEnc>> jsonFields(const CtrlrEnc*) {
  // The key here is "Port#", whereas CtrlrJbod binds its Port member to plain "Port"; a row copied
  // between the two tables needs its key adapted.
  static constexpr json::Field<CtrlrEnc> kFields[] = {
      json::field<&CtrlrEnc::EID>("EID"),
      json::field<&CtrlrEnc::State>("State"),
      json::field<&CtrlrEnc::Slots>("Slots"),
      json::field<&CtrlrEnc::PD>("PD"),
      json::field<&CtrlrEnc::PS>("PS"),
      json::field<&CtrlrEnc::Fans>("Fans"),
      json::field<&CtrlrEnc::TSs>("TSs"),
      json::field<&CtrlrEnc::Alms>("Alms"),
      json::field<&CtrlrEnc::SIM>("SIM"),
      json::field<&CtrlrEnc::Port>("Port#"),
      json::field<&CtrlrEnc::ProdID>("ProdID"),
      json::field<&CtrlrEnc::VendorSpecific>("VendorSpecific"),
  };
  return kFields;
}

std::span<const json::Field<CtrlrCacheVault>> jsonFields(const CtrlrCacheVault*) {
  static constexpr json::Field<CtrlrCacheVault> kFields[] = {
      json::field<&CtrlrCacheVault::Model>("Model"),
      json::field<&CtrlrCacheVault::State>("State"),
      json::field<&CtrlrCacheVault::Temp>("Temp"),
      json::field<&CtrlrCacheVault::Mode>("Mode"),
      json::field<&CtrlrCacheVault::MfgDate>("MfgDate"),
  };
  return kFields;
}

}  // namespace vornalt::storcli
