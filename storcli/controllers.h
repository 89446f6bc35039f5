#pragma once

// The records of StorCLI's controller report ("/cN show all J"): one entry per controller
// with its command status and a large object of named blocks. The controller rules read the
// ROC temperature and the memory error counters, the state rules the virtual drive and drive
// lists; everything else is carried unevaluated.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "json/fields.h"
#include "storcli/ctrlr_caps.h"
#include "storcli/envelope.h"

namespace vornalt::storcli {

// Block "Basics": the controller's identity, serial number, clocks and addresses.
struct CtrlrBasics {
  std::int64_t Controller = 0;
  std::string Model;
  std::string SerialNumber;
  std::string CurrentControllerDateTime;
  std::string CurrentSystemDateTime;
  std::string SASAddress;
  std::string PCIAddress;
  std::string MfgDate;
  std::string ReworkDate;
  std::string RevisionNo;

  bool operator==(const CtrlrBasics&) const = default;
};
std::span<const json::Field<CtrlrBasics>> jsonFields(const CtrlrBasics*);

// Block "Version": firmware, BIOS and driver versions.
struct CtrlrVersion {
  std::string FirmwarePackageBuild;
  std::string FirmwareVersion;
  std::string NVDATAVersion;
  std::string CBBVersion;
  std::string BiosVersion;
  std::string HIIVersion;
  std::string HIIAVersion;
  std::string DriverName;
  std::string DriverVersion;

  bool operator==(const CtrlrVersion&) const = default;
};
std::span<const json::Field<CtrlrVersion>> jsonFields(const CtrlrVersion*);

// Block "Bus": PCI identifiers and bus location of the controller.
struct CtrlrBus {
  std::int64_t VendorId = 0;
  std::int64_t DeviceId = 0;
  std::int64_t SubVendorId = 0;
  std::int64_t SubDeviceId = 0;
  std::string HostInterface;
  std::string DeviceInterface;
  std::int64_t BusNumber = 0;
  std::int64_t DeviceNumber = 0;
  std::int64_t FunctionNumber = 0;
  std::int64_t DomainID = 0;

  bool operator==(const CtrlrBus&) const = default;
};
std::span<const json::Field<CtrlrBus>> jsonFields(const CtrlrBus*);

// Block "Status": controller health flags. The controller rules read the two memory
// error counters; "BBU Status" is a number on some firmware and a text ("NA") on others.
struct CtrlrStatus {
  std::string ControllerStatus;
  std::int64_t MemoryCorrectableErrors = 0;
  std::int64_t MemoryUncorrectableErrors = 0;
  std::int64_t ECCBucketCount = 0;
  std::string AnyOfflineVDCachePreserved;
  std::optional<NumOrString> BBUStatus;
  std::string PDFirmwareDownloadInProgress;
  std::string SupportPDFirmwareDownload;
  std::string LockKeyAssigned;
  std::string FailedToGetLockKeyOnBootup;
  std::string LockKeyHasNotBeenBackedUp;
  std::string BiosWasNotDetectedDuringBoot;
  std::string ControllerMustBeRebootedToCompleteSecurityOperation;
  std::string ARollbackOperationIsInProgress;
  std::string AtLeastOnePFKExistsInNVRAM;
  std::string SSCPolicyIsWB;
  std::string ControllerHasBootedIntoSafeMode;
  std::string ControllerShutdownRequired;
  std::string ControllerHasBootedIntoCertificateProvisionMode;
  std::string CurrentPersonality;

  bool operator==(const CtrlrStatus&) const = default;
};
std::span<const json::Field<CtrlrStatus>> jsonFields(const CtrlrStatus*);

// Block "Enterprise Key management".
struct CtrlrKeyMgmt {
  std::string Capability;
  std::string BootAgent;
  std::string Configured;

  bool operator==(const CtrlrKeyMgmt&) const = default;
};
std::span<const json::Field<CtrlrKeyMgmt>> jsonFields(const CtrlrKeyMgmt*);

// One element of "Advanced Software Option". StorCLI writes two of its keys with a
// leading blank.
struct CtrlrAdvOp {
  std::string AdvSWOpt;
  std::string TimeRemaining;
  std::string Mode;

  bool operator==(const CtrlrAdvOp&) const = default;
};
std::span<const json::Field<CtrlrAdvOp>> jsonFields(const CtrlrAdvOp*);

// Block "HwCfg": hardware configuration. The controller rules read the ROC temperature
// sensor state and, unless it reads "Absent", the temperature.
struct CtrlrHwCfg {
  std::string ChipRevision;
  std::string BatteryFRU;
  std::int64_t FrontEndPortCount = 0;
  std::int64_t BackendPortCount = 0;
  std::string BBU;
  std::string Alarm;
  std::string SerialDebugger;
  std::string NVRAMSize;
  std::string FlashSize;
  std::string OnBoardMemorySize;
  std::string CacheVaultFlashSize;
  std::string TPM;
  std::string UpgradeKey;
  std::string OnBoardExpander;
  std::string TemperatureSensorForROC;
  std::string TemperatureSensorForController;
  std::string UpgradableCPLD;
  std::string UpgradablePSOC;
  std::int64_t CurrentSizeOfCacheCadeGB = 0;
  std::int64_t CurrentSizeOfFWCacheMB = 0;
  std::int64_t ROCTemperatureDegreeCelsius = 0;

  bool operator==(const CtrlrHwCfg&) const = default;
};
std::span<const json::Field<CtrlrHwCfg>> jsonFields(const CtrlrHwCfg*);

// Block "High Availability".
struct CtrlrHA {
  std::string TopologyType;
  std::string ClusterPermitted;
  std::string ClusterActive;

  bool operator==(const CtrlrHA&) const = default;
};
std::span<const json::Field<CtrlrHA>> jsonFields(const CtrlrHA*);

// Block "Scheduled Tasks". Controllers in IT mode write the text "NA" instead of a block,
// which fails the decode.
struct CtrlrSchedTasks {
  std::string ConsistencyCheckReoccurrence;
  std::string NextConsistencyCheckLaunch;
  std::string PatrolReadReoccurrence;
  std::string NextPatrolReadLaunch;
  std::string BatteryLearnReoccurrence;
  std::string NextBatteryLearn;
  std::string OEMID;

  bool operator==(const CtrlrSchedTasks&) const = default;
};
std::span<const json::Field<CtrlrSchedTasks>> jsonFields(const CtrlrSchedTasks*);

// Block "Secure Boot".
struct CtrlrSecBoot {
  std::string SecureBootEnabled;
  std::string ControllerInSoftSecureMode;
  std::string ControllerInHardSecureMode;
  std::string KeyUpdatePending;
  std::int64_t RemainingSecureBootKeySlots = 0;

  bool operator==(const CtrlrSecBoot&) const = default;
};
std::span<const json::Field<CtrlrSecBoot>> jsonFields(const CtrlrSecBoot*);

// Block "Security Protocol properties".
struct CtrlrSecProto {
  std::string SecurityProtocol;

  bool operator==(const CtrlrSecProto&) const = default;
};
std::span<const json::Field<CtrlrSecProto>> jsonFields(const CtrlrSecProto*);

// One row of "JBOD LIST": a drive the controller exposes as JBOD.
struct CtrlrJbod {
  std::int64_t ID = 0;
  std::string EIDSlt;
  std::int64_t DID = 0;
  std::string State;
  std::string Intf;
  std::string Med;
  std::string Size;
  std::string SeSz;
  std::string Model;
  std::string Vendor;
  std::string Port;

  bool operator==(const CtrlrJbod&) const = default;
};
std::span<const json::Field<CtrlrJbod>> jsonFields(const CtrlrJbod*);

// One row of "VD LIST", the controller's short list of virtual drives. "DG/VD" holds the
// drive group and the virtual drive number, e.g. "0/239"; the state rule reads it and "State".
struct CtrlrVD {
  std::string DGVD;
  std::string TYPE;
  std::string State;
  std::string Access;
  std::string Consist;
  std::string Cache;
  std::string Cac;
  std::string sCC;
  std::string Size;
  std::string Name;

  bool operator==(const CtrlrVD&) const = default;
};
std::span<const json::Field<CtrlrVD>> jsonFields(const CtrlrVD*);

// One row of "PD LIST", the controller's short list of physical drives. "DG" is a drive
// group number, or a text such as "-" for drives outside any group.
struct CtrlrPD {
  std::string EIDSlt;
  std::int64_t DID = 0;
  std::string State;
  std::optional<NumOrString> DG;
  std::string Size;
  std::string Intf;
  std::string Med;
  std::string SED;
  std::string PI;
  std::string SeSz;
  std::string Model;
  std::string Sp;
  std::string Type;

  bool operator==(const CtrlrPD&) const = default;
};
std::span<const json::Field<CtrlrPD>> jsonFields(const CtrlrPD*);

// One row of "Enclosure LIST".
struct CtrlrEnc {
  std::int64_t EID = 0;
  std::string State;
  std::int64_t Slots = 0;
  std::int64_t PD = 0;
  std::int64_t PS = 0;
  std::int64_t Fans = 0;
  std::int64_t TSs = 0;
  std::int64_t Alms = 0;
  std::int64_t SIM = 0;
  std::string Port;
  std::string ProdID;
  std::string VendorSpecific;

  bool operator==(const CtrlrEnc&) const = default;
};
std::span<const json::Field<CtrlrEnc>> jsonFields(const CtrlrEnc*);

// One row of "Cachevault_Info" in the controller report.
struct CtrlrCacheVault {
  std::string Model;
  std::string State;
  std::string Temp;
  std::string Mode;
  std::string MfgDate;

  bool operator==(const CtrlrCacheVault&) const = default;
};
std::span<const json::Field<CtrlrCacheVault>> jsonFields(const CtrlrCacheVault*);

// The "Response Data" of one controller entry: one field per block of the report. Blocks
// StorCLI leaves out stay absent; blocks no field names are ignored.
struct CtrlrData {
  std::optional<CtrlrBasics> Basics;
  std::optional<CtrlrVersion> Version;
  std::optional<CtrlrBus> Bus;
  std::map<std::string, json::Raw> PendingImgs;
  std::optional<CtrlrStatus> Status;
  std::optional<CtrlrAdapterOps> AdapterOps;
  std::optional<CtrlrKeyMgmt> KeyMgmt;
  std::optional<CtrlrPdOps> PDOps;
  std::optional<CtrlrVdOps> VDOps;
  std::vector<CtrlrAdvOp> AdvSwOps;
  std::string SafeId;
  std::optional<CtrlrHwCfg> HardwareConfig;
  std::optional<CtrlrPolicy> Policies;
  std::optional<CtrlrBoot> Boot;
  std::optional<CtrlrHA> HA;
  std::optional<CtrlrDefaults> Defaults;
  std::optional<CtrlrCaps> Capabilities;
  std::optional<CtrlrSchedTasks> SchedTasks;
  std::optional<CtrlrSecBoot> SecureBoot;
  std::optional<CtrlrSecProto> SecureProto;
  std::int64_t NumJBODs = 0;
  std::vector<CtrlrJbod> JBODs;
  std::vector<CtrlrVD> VDs;
  std::int64_t NumPDs = 0;
  std::vector<CtrlrPD> PDs;
  std::int64_t NumEnclosures = 0;
  std::vector<CtrlrEnc> Enclosures;
  std::vector<CtrlrCacheVault> CacheVaults;

  bool operator==(const CtrlrData&) const = default;
};
std::span<const json::Field<CtrlrData>> jsonFields(const CtrlrData*);

// One entry of the "Controllers" array of a controller response.
struct CtrlController : Report<CtrlrData> {
  // The controller's address "/cN" from the command status; empty without one.
  std::string GetID() const { return controllerPath(""); }
};

// The controller response set: one entry per controller StorCLI answered for.
struct Controllers {
  std::vector<CtrlController> Controllers;
};
std::span<const json::Field<Controllers>> jsonFields(const Controllers*);

}  // namespace vornalt::storcli
