#include "storcli/controllers.h"

#include <string>

#include "json/decode.h"

namespace vornalt::storcli {

std::span<const json::Field<CtrlrBasics>> jsonFields(const CtrlrBasics*) {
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

std::span<const json::Field<CtrlrStatus>> jsonFields(const CtrlrStatus*) {
  static constexpr json::Field<CtrlrStatus> kFields[] = {
      json::field<&CtrlrStatus::ControllerStatus>("Controller Status"),
      json::field<&CtrlrStatus::MemoryCorrectableErrors>("Memory Correctable Errors"),
      json::field<&CtrlrStatus::MemoryUncorrectableErrors>("Memory Uncorrectable Errors"),
      json::field<&CtrlrStatus::ECCBucketCount>("ECC Bucket Count"),
      json::field<&CtrlrStatus::AnyOfflineVDCachePreserved>("Any Offline VD Cache Preserved"),
      json::field<&CtrlrStatus::BBUStatus>("BBU Status"),
      json::field<&CtrlrStatus::PDFirmwareDownloadInProgress>("PD Firmware Download in progress"),
      json::field<&CtrlrStatus::SupportPDFirmwareDownload>("Support PD Firmware Download"),
      json::field<&CtrlrStatus::LockKeyAssigned>("Lock Key Assigned"),
      json::field<&CtrlrStatus::FailedToGetLockKeyOnBootup>("Failed to get lock key on bootup"),
      json::field<&CtrlrStatus::LockKeyHasNotBeenBackedUp>("Lock key has not been backed up"),
      json::field<&CtrlrStatus::BiosWasNotDetectedDuringBoot>("Bios was not detected during boot"),
      json::field<&CtrlrStatus::ControllerMustBeRebootedToCompleteSecurityOperation>(
          "Controller must be rebooted to complete security operation"),
      json::field<&CtrlrStatus::ARollbackOperationIsInProgress>(
          "A rollback operation is in progress"),
      json::field<&CtrlrStatus::AtLeastOnePFKExistsInNVRAM>("At least one PFK exists in NVRAM"),
      json::field<&CtrlrStatus::SSCPolicyIsWB>("SSC Policy is WB"),
      json::field<&CtrlrStatus::ControllerHasBootedIntoSafeMode>(
          "Controller has booted into safe mode"),
      json::field<&CtrlrStatus::ControllerShutdownRequired>("Controller shutdown required"),
      json::field<&CtrlrStatus::ControllerHasBootedIntoCertificateProvisionMode>(
          "Controller has booted into certificate provision mode"),
      json::field<&CtrlrStatus::CurrentPersonality>("Current Personality"),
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
  static constexpr json::Field<CtrlrAdvOp> kFields[] = {
      json::field<&CtrlrAdvOp::AdvSWOpt>("Adv S/W Opt"),
      json::field<&CtrlrAdvOp::TimeRemaining>(" Time Remaining"),
      json::field<&CtrlrAdvOp::Mode>(" Mode"),
  };
  return kFields;
}

std::span<const json::Field<CtrlrHwCfg>> jsonFields(const CtrlrHwCfg*) {
  static constexpr json::Field<CtrlrHwCfg> kFields[] = {
      json::field<&CtrlrHwCfg::ChipRevision>("ChipRevision"),
      json::field<&CtrlrHwCfg::BatteryFRU>("BatteryFRU"),
      json::field<&CtrlrHwCfg::FrontEndPortCount>("Front End Port Count"),
      json::field<&CtrlrHwCfg::BackendPortCount>("Backend Port Count"),
      json::field<&CtrlrHwCfg::BBU>("BBU"),
      json::field<&CtrlrHwCfg::Alarm>("Alarm"),
      json::field<&CtrlrHwCfg::SerialDebugger>("Serial Debugger"),
      json::field<&CtrlrHwCfg::NVRAMSize>("NVRAM Size"),
      json::field<&CtrlrHwCfg::FlashSize>("Flash Size"),
      json::field<&CtrlrHwCfg::OnBoardMemorySize>("On Board Memory Size"),
      json::field<&CtrlrHwCfg::CacheVaultFlashSize>("CacheVault Flash Size"),
      json::field<&CtrlrHwCfg::TPM>("TPM"),
      json::field<&CtrlrHwCfg::UpgradeKey>("Upgrade Key"),
      json::field<&CtrlrHwCfg::OnBoardExpander>("On Board Expander"),
      json::field<&CtrlrHwCfg::TemperatureSensorForROC>("Temperature Sensor for ROC"),
      json::field<&CtrlrHwCfg::TemperatureSensorForController>("Temperature Sensor for Controller"),
      json::field<&CtrlrHwCfg::UpgradableCPLD>("Upgradable CPLD"),
      json::field<&CtrlrHwCfg::UpgradablePSOC>("Upgradable PSOC"),
      json::field<&CtrlrHwCfg::CurrentSizeOfCacheCadeGB>("Current Size of CacheCade (GB)"),
      json::field<&CtrlrHwCfg::CurrentSizeOfFWCacheMB>("Current Size of FW Cache (MB)"),
      json::field<&CtrlrHwCfg::ROCTemperatureDegreeCelsius>("ROC temperature(Degree Celsius)"),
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
  static constexpr json::Field<CtrlrSecProto> kFields[] = {
      json::field<&CtrlrSecProto::SecurityProtocol>("Security Protocol"),
  };
  return kFields;
}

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

std::span<const json::Field<CtrlrVD>> jsonFields(const CtrlrVD*) {
  static constexpr json::Field<CtrlrVD> kFields[] = {
      json::field<&CtrlrVD::DGVD>("DG/VD"),      json::field<&CtrlrVD::TYPE>("TYPE"),
      json::field<&CtrlrVD::State>("State"),     json::field<&CtrlrVD::Access>("Access"),
      json::field<&CtrlrVD::Consist>("Consist"), json::field<&CtrlrVD::Cache>("Cache"),
      json::field<&CtrlrVD::Cac>("Cac"),         json::field<&CtrlrVD::sCC>("sCC"),
      json::field<&CtrlrVD::Size>("Size"),       json::field<&CtrlrVD::Name>("Name"),
  };
  return kFields;
}

std::span<const json::Field<CtrlrPD>> jsonFields(const CtrlrPD*) {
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

std::span<const json::Field<CtrlrData>> jsonFields(const CtrlrData*) {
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
      json::field<&CtrlrData::VDs>("VD LIST"),
      json::field<&CtrlrData::NumPDs>("Physical Drives"),
      json::field<&CtrlrData::PDs>("PD LIST"),
      json::field<&CtrlrData::NumEnclosures>("Enclosures"),
      json::field<&CtrlrData::Enclosures>("Enclosure LIST"),
      json::field<&CtrlrData::CacheVaults>("Cachevault_Info"),
  };
  return kFields;
}

std::span<const json::Field<Controllers>> jsonFields(const Controllers*) {
  static constexpr json::Field<Controllers> kFields[] = {
      json::field<&Controllers::Controllers>("Controllers"),
  };
  return kFields;
}

}  // namespace vornalt::storcli
