/*
 * Binds JSON keys to members for a controller's status block and its hardware block. Both
 * functions only return spans over constant tables, picked by the pointer type of the argument,
 * and leave reading and judging the values to others. The tables share no keys, and neither call
 * depends on the other.
 */
#include "json/decode.h"
#include "storcli/controllers.h"

namespace vornalt::storcli {

// Many of these keys are whole statements, such as "Controller has booted into safe mode". The
// value under the key tells whether the statement holds; the presence of the key alone says
// nothing.
std::span<const json::Field<CtrlrStatus>> jsonFields(const CtrlrStatus*) {
  // Capitals vary from key to key: "PD Firmware Download in progress" ends in lower case, while
  // "Support PD Firmware Download" does not. The strings follow the input and not a house style.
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
  // The array is static, so the span stays valid for every later use and repeated calls give the
  // same rows.
  return kFields;
}

// The chip's temperature takes two entries: "Temperature Sensor for ROC" tells of the sensor, and
// "ROC temperature(Degree Celsius)" gives the reading. A reading means something only together
// with the sensor entry.
std::span<const json::Field<CtrlrHwCfg>> jsonFields(const CtrlrHwCfg*) {
  // Units differ between neighbours: the CacheCade size is in GB and the firmware cache size in
  // MB, as the member suffixes say. Code that compares or adds the two has to scale one of them
  // first.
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

}  // namespace vornalt::storcli
