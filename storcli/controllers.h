#pragma once

// The records of StorCLI's controller report ("/cN show all J"): one entry per controller
// with its command status and a large object of named blocks. The controller rules read the
// ROC temperature and the memory error counters; everything else is carried unevaluated.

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
  std::int64_t Controller = 0;            // "Controller"
  std::string Model;                      // "Model"
  std::string SerialNumber;               // "Serial Number"
  std::string CurrentControllerDateTime;  // "Current Controller Date/Time"
  std::string CurrentSystemDateTime;      // "Current System Date/time"
  std::string SASAddress;                 // "SAS Address"
  std::string PCIAddress;                 // "PCI Address"
  std::string MfgDate;                    // "Mfg Date"
  std::string ReworkDate;                 // "Rework Date"
  std::string RevisionNo;                 // "Revision No"

  bool operator==(const CtrlrBasics&) const = default;
};
std::span<const json::Field<CtrlrBasics>> jsonFields(const CtrlrBasics*);

// Block "Version": firmware, BIOS and driver versions.
struct CtrlrVersion {
  std::string FirmwarePackageBuild;  // "Firmware Package Build"
  std::string FirmwareVersion;       // "Firmware Version"
  std::string NVDATAVersion;         // "NVDATA Version"
  std::string CBBVersion;            // "CBB Version"
  std::string BiosVersion;           // "Bios Version"
  std::string HIIVersion;            // "HII Version"
  std::string HIIAVersion;           // "HIIA Version"
  std::string DriverName;            // "Driver Name"
  std::string DriverVersion;         // "Driver Version"

  bool operator==(const CtrlrVersion&) const = default;
};
std::span<const json::Field<CtrlrVersion>> jsonFields(const CtrlrVersion*);

// Block "Bus": PCI identifiers and bus location of the controller.
struct CtrlrBus {
  std::int64_t VendorId = 0;        // "Vendor Id"
  std::int64_t DeviceId = 0;        // "Device Id"
  std::int64_t SubVendorId = 0;     // "SubVendor Id"
  std::int64_t SubDeviceId = 0;     // "SubDevice Id"
  std::string HostInterface;        // "Host Interface"
  std::string DeviceInterface;      // "Device Interface"
  std::int64_t BusNumber = 0;       // "Bus Number"
  std::int64_t DeviceNumber = 0;    // "Device Number"
  std::int64_t FunctionNumber = 0;  // "Function Number"
  std::int64_t DomainID = 0;        // "Domain ID"

  bool operator==(const CtrlrBus&) const = default;
};
std::span<const json::Field<CtrlrBus>> jsonFields(const CtrlrBus*);

// Block "Status": controller health flags. The controller rules read the two memory
// error counters; "BBU Status" is a number on some firmware and a text ("NA") on others.
struct CtrlrStatus {
  std::string ControllerStatus;                // "Controller Status"
  std::int64_t MemoryCorrectableErrors = 0;    // "Memory Correctable Errors"
  std::int64_t MemoryUncorrectableErrors = 0;  // "Memory Uncorrectable Errors"
  std::int64_t ECCBucketCount = 0;             // "ECC Bucket Count"
  std::string AnyOfflineVDCachePreserved;      // "Any Offline VD Cache Preserved"
  std::optional<NumOrString> BBUStatus;        // "BBU Status"
  std::string PDFirmwareDownloadInProgress;    // "PD Firmware Download in progress"
  std::string SupportPDFirmwareDownload;       // "Support PD Firmware Download"
  std::string LockKeyAssigned;                 // "Lock Key Assigned"
  std::string FailedToGetLockKeyOnBootup;      // "Failed to get lock key on bootup"
  std::string LockKeyHasNotBeenBackedUp;       // "Lock key has not been backed up"
  std::string BiosWasNotDetectedDuringBoot;    // "Bios was not detected during boot"
  std::string
      ControllerMustBeRebootedToCompleteSecurityOperation;  // "Controller must be rebooted to
                                                            // complete security operation"
  std::string ARollbackOperationIsInProgress;               // "A rollback operation is in progress"
  std::string AtLeastOnePFKExistsInNVRAM;                   // "At least one PFK exists in NVRAM"
  std::string SSCPolicyIsWB;                                // "SSC Policy is WB"
  std::string ControllerHasBootedIntoSafeMode;  // "Controller has booted into safe mode"
  std::string ControllerShutdownRequired;       // "Controller shutdown required"
  std::string ControllerHasBootedIntoCertificateProvisionMode;  // "Controller has booted into
                                                                // certificate provision mode"
  std::string CurrentPersonality;                               // "Current Personality"

  bool operator==(const CtrlrStatus&) const = default;
};
std::span<const json::Field<CtrlrStatus>> jsonFields(const CtrlrStatus*);

// Block "Enterprise Key management".
struct CtrlrKeyMgmt {
  std::string Capability;  // "Capability"
  std::string BootAgent;   // "Boot Agent"
  std::string Configured;  // "Configured"

  bool operator==(const CtrlrKeyMgmt&) const = default;
};
std::span<const json::Field<CtrlrKeyMgmt>> jsonFields(const CtrlrKeyMgmt*);

// One element of "Advanced Software Option". StorCLI writes two of its keys with a
// leading blank.
struct CtrlrAdvOp {
  std::string AdvSWOpt;       // "Adv S/W Opt"
  std::string TimeRemaining;  // " Time Remaining"
  std::string Mode;           // " Mode"

  bool operator==(const CtrlrAdvOp&) const = default;
};
std::span<const json::Field<CtrlrAdvOp>> jsonFields(const CtrlrAdvOp*);

// Block "HwCfg": hardware configuration. The controller rules read the ROC temperature
// sensor state and, unless it reads "Absent", the temperature.
struct CtrlrHwCfg {
  std::string ChipRevision;                      // "ChipRevision"
  std::string BatteryFRU;                        // "BatteryFRU"
  std::int64_t FrontEndPortCount = 0;            // "Front End Port Count"
  std::int64_t BackendPortCount = 0;             // "Backend Port Count"
  std::string BBU;                               // "BBU"
  std::string Alarm;                             // "Alarm"
  std::string SerialDebugger;                    // "Serial Debugger"
  std::string NVRAMSize;                         // "NVRAM Size"
  std::string FlashSize;                         // "Flash Size"
  std::string OnBoardMemorySize;                 // "On Board Memory Size"
  std::string CacheVaultFlashSize;               // "CacheVault Flash Size"
  std::string TPM;                               // "TPM"
  std::string UpgradeKey;                        // "Upgrade Key"
  std::string OnBoardExpander;                   // "On Board Expander"
  std::string TemperatureSensorForROC;           // "Temperature Sensor for ROC"
  std::string TemperatureSensorForController;    // "Temperature Sensor for Controller"
  std::string UpgradableCPLD;                    // "Upgradable CPLD"
  std::string UpgradablePSOC;                    // "Upgradable PSOC"
  std::int64_t CurrentSizeOfCacheCadeGB = 0;     // "Current Size of CacheCade (GB)"
  std::int64_t CurrentSizeOfFWCacheMB = 0;       // "Current Size of FW Cache (MB)"
  std::int64_t ROCTemperatureDegreeCelsius = 0;  // "ROC temperature(Degree Celsius)"

  bool operator==(const CtrlrHwCfg&) const = default;
};
std::span<const json::Field<CtrlrHwCfg>> jsonFields(const CtrlrHwCfg*);

// Block "High Availability".
struct CtrlrHA {
  std::string TopologyType;      // "Topology Type"
  std::string ClusterPermitted;  // "Cluster Permitted"
  std::string ClusterActive;     // "Cluster Active"

  bool operator==(const CtrlrHA&) const = default;
};
std::span<const json::Field<CtrlrHA>> jsonFields(const CtrlrHA*);

// Block "Scheduled Tasks". Controllers in IT mode write the text "NA" instead of a block,
// which fails the decode.
struct CtrlrSchedTasks {
  std::string ConsistencyCheckReoccurrence;  // "Consistency Check Reoccurrence"
  std::string NextConsistencyCheckLaunch;    // "Next Consistency check launch"
  std::string PatrolReadReoccurrence;        // "Patrol Read Reoccurrence"
  std::string NextPatrolReadLaunch;          // "Next Patrol Read launch"
  std::string BatteryLearnReoccurrence;      // "Battery learn Reoccurrence"
  std::string NextBatteryLearn;              // "Next Battery Learn"
  std::string OEMID;                         // "OEMID"

  bool operator==(const CtrlrSchedTasks&) const = default;
};
std::span<const json::Field<CtrlrSchedTasks>> jsonFields(const CtrlrSchedTasks*);

// Block "Secure Boot".
struct CtrlrSecBoot {
  std::string SecureBootEnabled;                 // "Secure Boot Enabled"
  std::string ControllerInSoftSecureMode;        // "Controller in Soft Secure Mode"
  std::string ControllerInHardSecureMode;        // "Controller in Hard Secure Mode"
  std::string KeyUpdatePending;                  // "Key Update Pending"
  std::int64_t RemainingSecureBootKeySlots = 0;  // "Remaining Secure Boot Key Slots"

  bool operator==(const CtrlrSecBoot&) const = default;
};
std::span<const json::Field<CtrlrSecBoot>> jsonFields(const CtrlrSecBoot*);

// Block "Security Protocol properties".
struct CtrlrSecProto {
  std::string SecurityProtocol;  // "Security Protocol"

  bool operator==(const CtrlrSecProto&) const = default;
};
std::span<const json::Field<CtrlrSecProto>> jsonFields(const CtrlrSecProto*);

// One row of "JBOD LIST": a drive the controller exposes as JBOD.
struct CtrlrJbod {
  std::int64_t ID = 0;   // "ID"
  std::string EIDSlt;    // "EID:Slt"
  std::int64_t DID = 0;  // "DID"
  std::string State;     // "State"
  std::string Intf;      // "Intf"
  std::string Med;       // "Med"
  std::string Size;      // "Size"
  std::string SeSz;      // "SeSz"
  std::string Model;     // "Model"
  std::string Vendor;    // "Vendor"
  std::string Port;      // "Port"

  bool operator==(const CtrlrJbod&) const = default;
};
std::span<const json::Field<CtrlrJbod>> jsonFields(const CtrlrJbod*);

// One row of "PD LIST", the controller's short list of physical drives. "DG" is a drive
// group number, or a text such as "-" for drives outside any group.
struct CtrlrPD {
  std::string EIDSlt;             // "EID:Slt"
  std::int64_t DID = 0;           // "DID"
  std::string State;              // "State"
  std::optional<NumOrString> DG;  // "DG"
  std::string Size;               // "Size"
  std::string Intf;               // "Intf"
  std::string Med;                // "Med"
  std::string SED;                // "SED"
  std::string PI;                 // "PI"
  std::string SeSz;               // "SeSz"
  std::string Model;              // "Model"
  std::string Sp;                 // "Sp"
  std::string Type;               // "Type"

  bool operator==(const CtrlrPD&) const = default;
};
std::span<const json::Field<CtrlrPD>> jsonFields(const CtrlrPD*);

// One row of "Enclosure LIST".
struct CtrlrEnc {
  std::int64_t EID = 0;        // "EID"
  std::string State;           // "State"
  std::int64_t Slots = 0;      // "Slots"
  std::int64_t PD = 0;         // "PD"
  std::int64_t PS = 0;         // "PS"
  std::int64_t Fans = 0;       // "Fans"
  std::int64_t TSs = 0;        // "TSs"
  std::int64_t Alms = 0;       // "Alms"
  std::int64_t SIM = 0;        // "SIM"
  std::string Port;            // "Port#"
  std::string ProdID;          // "ProdID"
  std::string VendorSpecific;  // "VendorSpecific"

  bool operator==(const CtrlrEnc&) const = default;
};
std::span<const json::Field<CtrlrEnc>> jsonFields(const CtrlrEnc*);

// One row of "Cachevault_Info" in the controller report.
struct CtrlrCacheVault {
  std::string Model;    // "Model"
  std::string State;    // "State"
  std::string Temp;     // "Temp"
  std::string Mode;     // "Mode"
  std::string MfgDate;  // "MfgDate"

  bool operator==(const CtrlrCacheVault&) const = default;
};
std::span<const json::Field<CtrlrCacheVault>> jsonFields(const CtrlrCacheVault*);

// The "Response Data" of one controller entry: one field per block of the report. Blocks
// StorCLI leaves out stay absent; blocks no field names are ignored.
struct CtrlrData {
  std::optional<CtrlrBasics> Basics;             // "Basics"
  std::optional<CtrlrVersion> Version;           // "Version"
  std::optional<CtrlrBus> Bus;                   // "Bus"
  std::map<std::string, json::Raw> PendingImgs;  // "Pending Images in Flash"
  std::optional<CtrlrStatus> Status;             // "Status"
  std::optional<CtrlrAdapterOps> AdapterOps;     // "Supported Adapter Operations"
  std::optional<CtrlrKeyMgmt> KeyMgmt;           // "Enterprise Key management"
  std::optional<CtrlrPdOps> PDOps;               // "Supported PD Operations"
  std::optional<CtrlrVdOps> VDOps;               // "Supported VD Operations"
  std::vector<CtrlrAdvOp> AdvSwOps;              // "Advanced Software Option"
  std::string SafeId;                            // "Safe ID"
  std::optional<CtrlrHwCfg> HardwareConfig;      // "HwCfg"
  std::optional<CtrlrPolicy> Policies;           // "Policies"
  std::optional<CtrlrBoot> Boot;                 // "Boot"
  std::optional<CtrlrHA> HA;                     // "High Availability"
  std::optional<CtrlrDefaults> Defaults;         // "Defaults"
  std::optional<CtrlrCaps> Capabilities;         // "Capabilities"
  std::optional<CtrlrSchedTasks> SchedTasks;     // "Scheduled Tasks"
  std::optional<CtrlrSecBoot> SecureBoot;        // "Secure Boot"
  std::optional<CtrlrSecProto> SecureProto;      // "Security Protocol properties"
  std::int64_t NumJBODs = 0;                     // "JBOD Drives"
  std::vector<CtrlrJbod> JBODs;                  // "JBOD LIST"
  std::int64_t NumPDs = 0;                       // "Physical Drives"
  std::vector<CtrlrPD> PDs;                      // "PD LIST"
  std::int64_t NumEnclosures = 0;                // "Enclosures"
  std::vector<CtrlrEnc> Enclosures;              // "Enclosure LIST"
  std::vector<CtrlrCacheVault> CacheVaults;      // "Cachevault_Info"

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
  std::vector<CtrlController> Controllers;  // "Controllers"
};
std::span<const json::Field<Controllers>> jsonFields(const Controllers*);

}  // namespace vornalt::storcli
