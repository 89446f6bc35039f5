/*
 * Supplies the field tables for sections of a controller's data, such as its basics, versions, bus
 * and scheduled tasks. A table pairs a struct member with the key StorCLI prints, and the JSON
 * decoder obtains it by calling jsonFields with a pointer whose type selects the overload. The
 * functions read nothing from that pointer and share no state, so their order does not matter. A
 * member that is left out of its table has no key to be filled from.
 */
#include "json/decode.h"
#include "storcli/controllers.h"

namespace vornalt::storcli {

// The table is constexpr and static: it is built at compile time, and the span returned here and
// in the functions below stays valid because the array outlives the call.
std::span<const json::Field<CtrlrBasics>> jsonFields(const CtrlrBasics*) {
  // The keys copy StorCLI's uneven spelling, for example "Date/Time" for the controller's clock
  // but "Date/time" for the system's. Keep such differences when editing.
  static constexpr json::Field<CtrlrBasics> kFields[] = {
      json::field<&CtrlrBasics::Controller>("Controller"),
      json::field<&CtrlrBasics::Model>("Model"),
      json::field<&CtrlrBasics::SerialNumber>("Serial Number"),
      json::field<&CtrlrBasics::CurrentControllerDateTime>("Current Controller Date/Time"),
      json::field<&CtrlrBasics::CurrentSystemDateTime>("Current System Date/time"),
      json::field<&CtrlrBasics::SASAddress>("SAS Address"),
      json::field<&CtrlrBasics::PCIAddress>("PCI Address"),
      json::field<&CtrlrBasics::MfgDate>("Mfg Date"),
      json::field<&CtrlrBasics::ReworkDate>("Rework Date"),
      json::field<&CtrlrBasics::RevisionNo>("Revision No"),
  };
  return kFields;
}

std::span<const json::Field<CtrlrVersion>> jsonFields(const CtrlrVersion*) {
  // "HII Version" and "HIIA Version" are two separate keys with a member each, despite differing
  // by one letter.
  static constexpr json::Field<CtrlrVersion> kFields[] = {
      json::field<&CtrlrVersion::FirmwarePackageBuild>("Firmware Package Build"),
      json::field<&CtrlrVersion::FirmwareVersion>("Firmware Version"),
      json::field<&CtrlrVersion::NVDATAVersion>("NVDATA Version"),
      json::field<&CtrlrVersion::CBBVersion>("CBB Version"),
      json::field<&CtrlrVersion::BiosVersion>("Bios Version"),
      json::field<&CtrlrVersion::HIIVersion>("HII Version"),
      json::field<&CtrlrVersion::HIIAVersion>("HIIA Version"),
      json::field<&CtrlrVersion::DriverName>("Driver Name"),
      json::field<&CtrlrVersion::DriverVersion>("Driver Version"),
  };
  return kFields;
}

std::span<const json::Field<CtrlrBus>> jsonFields(const CtrlrBus*) {
  // The vendor and device numbers come twice, plain and with a "Sub" prefix; swapping two members
  // of the same type would still compile and silently exchange their values.
  static constexpr json::Field<CtrlrBus> kFields[] = {
      json::field<&CtrlrBus::VendorId>("Vendor Id"),
      json::field<&CtrlrBus::DeviceId>("Device Id"),
      json::field<&CtrlrBus::SubVendorId>("SubVendor Id"),
      json::field<&CtrlrBus::SubDeviceId>("SubDevice Id"),
      json::field<&CtrlrBus::HostInterface>("Host Interface"),
      json::field<&CtrlrBus::DeviceInterface>("Device Interface"),
      json::field<&CtrlrBus::BusNumber>("Bus Number"),
      json::field<&CtrlrBus::DeviceNumber>("Device Number"),
      json::field<&CtrlrBus::FunctionNumber>("Function Number"),
      json::field<&CtrlrBus::DomainID>("Domain ID"),
  };
  return kFields;
}

std::span<const json::Field<CtrlrKeyMgmt>> jsonFields(const CtrlrKeyMgmt*) {
  static constexpr json::Field<CtrlrKeyMgmt> kFields[] = {
      json::field<&CtrlrKeyMgmt::Capability>("Capability"),
      json::field<&CtrlrKeyMgmt::BootAgent>("Boot Agent"),
      json::field<&CtrlrKeyMgmt::Configured>("Configured"),
  };
  return kFields;
}

std::span<const json::Field<CtrlrAdvOp>> jsonFields(const CtrlrAdvOp*) {
  // The blank at the start of " Time Remaining" and " Mode" is part of the key, while "Adv S/W
  // Opt" has none. Trimming it would change the name that is looked up.
  static constexpr json::Field<CtrlrAdvOp> kFields[] = {
      json::field<&CtrlrAdvOp::AdvSWOpt>("Adv S/W Opt"),
      json::field<&CtrlrAdvOp::TimeRemaining>(" Time Remaining"),
      json::field<&CtrlrAdvOp::Mode>(" Mode"),
  };
  return kFields;
}

std::span<const json::Field<CtrlrHA>> jsonFields(const CtrlrHA*) {
  static constexpr json::Field<CtrlrHA> kFields[] = {
      json::field<&CtrlrHA::TopologyType>("Topology Type"),
      json::field<&CtrlrHA::ClusterPermitted>("Cluster Permitted"),
      json::field<&CtrlrHA::ClusterActive>("Cluster Active"),
  };
  return kFields;
}

std::span<const json::Field<CtrlrSchedTasks>> jsonFields(const CtrlrSchedTasks*) {
  // A task has one key for how often it recurs and one for its next start. The capitals vary
  // between them, as in "Consistency Check Reoccurrence" and "Next Consistency check launch", and
  // the battery's next start has no "launch" at the end.
  static constexpr json::Field<CtrlrSchedTasks> kFields[] = {
      json::field<&CtrlrSchedTasks::ConsistencyCheckReoccurrence>("Consistency Check Reoccurrence"),
      json::field<&CtrlrSchedTasks::NextConsistencyCheckLaunch>("Next Consistency check launch"),
      json::field<&CtrlrSchedTasks::PatrolReadReoccurrence>("Patrol Read Reoccurrence"),
      json::field<&CtrlrSchedTasks::NextPatrolReadLaunch>("Next Patrol Read launch"),
      json::field<&CtrlrSchedTasks::BatteryLearnReoccurrence>("Battery learn Reoccurrence"),
      json::field<&CtrlrSchedTasks::NextBatteryLearn>("Next Battery Learn"),
      json::field<&CtrlrSchedTasks::OEMID>("OEMID"),
  };
  return kFields;
}

std::span<const json::Field<CtrlrSecBoot>> jsonFields(const CtrlrSecBoot*) {
  // Soft and hard secure mode are separate keys, so both members are needed to tell which mode a
  // controller reports.
  static constexpr json::Field<CtrlrSecBoot> kFields[] = {
      json::field<&CtrlrSecBoot::SecureBootEnabled>("Secure Boot Enabled"),
      json::field<&CtrlrSecBoot::ControllerInSoftSecureMode>("Controller in Soft Secure Mode"),
      json::field<&CtrlrSecBoot::ControllerInHardSecureMode>("Controller in Hard Secure Mode"),
      json::field<&CtrlrSecBoot::KeyUpdatePending>("Key Update Pending"),
      json::field<&CtrlrSecBoot::RemainingSecureBootKeySlots>("Remaining Secure Boot Key Slots"),
  };
  return kFields;
}

std::span<const json::Field<CtrlrSecProto>> jsonFields(const CtrlrSecProto*) {
  // Even a section with a single key needs a table, since the decoder works from the struct's type
  // and not from the member inside it.
  static constexpr json::Field<CtrlrSecProto> kFields[] = {
      json::field<&CtrlrSecProto::SecurityProtocol>("Security Protocol"),
  };
  return kFields;
}

}  // namespace vornalt::storcli
