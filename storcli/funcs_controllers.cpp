/*
 * Ties the keys of StorCLI's controller report to struct members and decodes the report through
 * them. decodeControllers hands the bytes to json::decode, which needs a field table for the type
 * it fills; the tables here lead from the top-level list through an entry's status and data down
 * to the sections of one controller. Sections that are objects themselves need their own
 * jsonFields overload.
 */
#include <string>
#include "storcli/controllers.h"

#include "json/decode.h"

namespace vornalt::storcli {

std::span<const json::Field<CtrlrData>> jsonFields(const CtrlrData*) {
  // Static because the returned span points at the array and must stay valid after the return.
  // Counts and lists have separate keys: "Physical Drives" goes to NumPDs, "PD LIST" to PDs.
  static constexpr json::Field<CtrlrData> kFields[] = {
      json::field<&CtrlrData::Basics>("Basics"),
      json::field<&CtrlrData::Version>("Version"),
      json::field<&CtrlrData::Bus>("Bus"),
      json::field<&CtrlrData::PendingImgs>("Pending Images in Flash"),
      json::field<&CtrlrData::Status>("Status"),
      json::field<&CtrlrData::AdapterOps>("Supported Adapter Operations"),
      json::field<&CtrlrData::KeyMgmt>("Enterprise Key management"),
      json::field<&CtrlrData::PDOps>("Supported PD Operations"),
      json::field<&CtrlrData::VDOps>("Supported VD Operations"),
      json::field<&CtrlrData::AdvSwOps>("Advanced Software Option"),
      json::field<&CtrlrData::SafeId>("Safe ID"),
      json::field<&CtrlrData::HardwareConfig>("HwCfg"),
      json::field<&CtrlrData::Policies>("Policies"),
      json::field<&CtrlrData::Boot>("Boot"),
      json::field<&CtrlrData::HA>("High Availability"),
      json::field<&CtrlrData::Defaults>("Defaults"),
      json::field<&CtrlrData::Capabilities>("Capabilities"),
      json::field<&CtrlrData::SchedTasks>("Scheduled Tasks"),
      json::field<&CtrlrData::SecureBoot>("Secure Boot"),
      json::field<&CtrlrData::SecureProto>("Security Protocol properties"),
      json::field<&CtrlrData::NumJBODs>("JBOD Drives"),
      json::field<&CtrlrData::JBODs>("JBOD LIST"),
      json::field<&CtrlrData::NumPDs>("Physical Drives"),
      json::field<&CtrlrData::PDs>("PD LIST"),
      json::field<&CtrlrData::NumEnclosures>("Enclosures"),
      json::field<&CtrlrData::Enclosures>("Enclosure LIST"),
      json::field<&CtrlrData::CacheVaults>("Cachevault_Info"),
  };
  return kFields;
}

std::span<const json::Field<CtrlController>> jsonFields(const CtrlController*) {
  static constexpr json::Field<CtrlController> kFields[] = {
      json::field<&CtrlController::CmdStat>("Command Status"),
      json::field<&CtrlController::Data>("Response Data"),
  };
  return kFields;
}

std::span<const json::Field<Controllers>> jsonFields(const Controllers*) {
  static constexpr json::Field<Controllers> kFields[] = {
      json::field<&Controllers::Controllers>("Controllers"),
  };
  return kFields;
}

std::string CtrlController::GetID() const {
  // Without a command status there is no controller number, so the ID is empty and not "/c0",
  // which would name a real controller. Number 1 gives "/c1".
  if (!CmdStat) return {};
  return "/c" + std::to_string(CmdStat->Controller);
}

Expected<void> decodeControllers(std::string_view bytes, Controllers& out) {
  return json::decode(bytes, out);
}

}  // namespace vornalt::storcli
