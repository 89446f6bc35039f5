#pragma once

// The capability, supported-operation, policy, boot and default blocks of StorCLI's controller
// report. Nothing evaluates them; they are decoded with the rest of the report, so a value of
// the wrong type in them still fails the decode.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "json/fields.h"

namespace vornalt::storcli {

// Block "Supported Adapter Operations". StorCLI writes "BGI Rate " and "Support Uneven
// span " with a trailing blank, and older builds "BBU " too.
struct CtrlrAdapterOps {
  std::string RebuildRate;                        // "Rebuild Rate"
  std::string CCRate;                             // "CC Rate"
  std::string BGIRate;                            // "BGI Rate "
  std::string ReconstructRate;                    // "Reconstruct Rate"
  std::string PatrolReadRate;                     // "Patrol Read Rate"
  std::string AlarmControl;                       // "Alarm Control"
  std::string ClusterSupport;                     // "Cluster Support"
  std::string BBU;                                // "BBU"
  std::string Spanning;                           // "Spanning"
  std::string DedicatedHotSpare;                  // "Dedicated Hot Spare"
  std::string RevertibleHotSpares;                // "Revertible Hot Spares"
  std::string ForeignConfigImport;                // "Foreign Config Import"
  std::string SelfDiagnostic;                     // "Self Diagnostic"
  std::string AllowMixedRedundancyOnArray;        // "Allow Mixed Redundancy on Array"
  std::string GlobalHotSpares;                    // "Global Hot Spares"
  std::string DenySCSIPassthrough;                // "Deny SCSI Passthrough"
  std::string DenySMPPassthrough;                 // "Deny SMP Passthrough"
  std::string DenySTPPassthrough;                 // "Deny STP Passthrough"
  std::string SupportMoreThan8Phys;               // "Support more than 8 Phys"
  std::string FWAndEventTimeInGMT;                // "FW and Event Time in GMT"
  std::string SupportEnhancedForeignImport;       // "Support Enhanced Foreign Import"
  std::string SupportEnclosureEnumeration;        // "Support Enclosure Enumeration"
  std::string SupportAllowedOperations;           // "Support Allowed Operations"
  std::string AbortCCOnError;                     // "Abort CC on Error"
  std::string SupportMultipath;                   // "Support Multipath"
  std::string SupportOddEvenDriveCountInRAID1E;   // "Support Odd & Even Drive count in RAID1E"
  std::string SupportSecurity;                    // "Support Security"
  std::string SupportConfigPageModel;             // "Support Config Page Model"
  std::string SupportTheOCEWithoutAddingDrives;   // "Support the OCE without adding drives"
  std::string SupportEKM;                         // "Support EKM"
  std::string SnapshotEnabled;                    // "Snapshot Enabled"
  std::string SupportPFK;                         // "Support PFK"
  std::string SupportPI;                          // "Support PI"
  std::string SupportLdBBMInfo;                   // "Support Ld BBM Info"
  std::string SupportShieldState;                 // "Support Shield State"
  std::string BlockSSDWriteDiskCacheChange;       // "Block SSD Write Disk Cache Change"
  std::string SupportSuspendResumeBGOps;          // "Support Suspend Resume BG ops"
  std::string SupportEmergencySpares;             // "Support Emergency Spares"
  std::string SupportSetLinkSpeed;                // "Support Set Link Speed"
  std::string SupportBootTimePFKChange;           // "Support Boot Time PFK Change"
  std::string SupportJBOD;                        // "Support JBOD"
  std::string DisableOnlinePFKChange;             // "Disable Online PFK Change"
  std::string SupportPerfTuning;                  // "Support Perf Tuning"
  std::string SupportSSDPatrolRead;               // "Support SSD PatrolRead"
  std::string RealTimeScheduler;                  // "Real Time Scheduler"
  std::string SupportResetNow;                    // "Support Reset Now"
  std::string SupportEmulatedDrives;              // "Support Emulated Drives"
  std::string HeadlessMode;                       // "Headless Mode"
  std::string DedicatedHotSparesLimited;          // "Dedicated HotSpares Limited"
  std::string PointInTimeProgress;                // "Point In Time Progress"
  std::string ExtendedLD;                         // "Extended LD"
  std::string SupportUnevenSpan;                  // "Support Uneven span "
  std::string SupportConfigAutoBalance;           // "Support Config Auto Balance"
  std::string SupportMaintenanceMode;             // "Support Maintenance Mode"
  std::string SupportDiagnosticResults;           // "Support Diagnostic results"
  std::string SupportExtEnclosure;                // "Support Ext Enclosure"
  std::string SupportSesmonitoring;               // "Support Sesmonitoring"
  std::string SupportSecurityonJBOD;              // "Support SecurityonJBOD"
  std::string SupportForceFlash;                  // "Support ForceFlash"
  std::string SupportDisableImmediateIO;          // "Support DisableImmediateIO"
  std::string SupportLargeIOSupport;              // "Support LargeIOSupport"
  std::string SupportDrvActivityLEDSetting;       // "Support DrvActivityLEDSetting"
  std::string SupportFlushWriteVerify;            // "Support FlushWriteVerify"
  std::string SupportCPLDUpdate;                  // "Support CPLDUpdate"
  std::string SupportForceTo512E;                 // "Support ForceTo512e"
  std::string SupportDiscardCacheDuringLDDelete;  // "Support discardCacheDuringLDDelete"
  std::string SupportJBODWriteCache;              // "Support JBOD Write cache"
  std::string SupportLargeQDSupport;              // "Support Large QD Support"
  std::string SupportCtrlInfoExtended;            // "Support Ctrl Info Extended"
  std::string SupportIButtonLess;                 // "Support IButton less"
  std::string SupportAESEncryptionAlgorithm;      // "Support AES Encryption Algorithm"
  std::string SupportEncryptedMFC;                // "Support Encrypted MFC"
  std::string SupportSnapdump;                    // "Support Snapdump"
  std::string SupportForcePersonalityChange;      // "Support Force Personality Change"
  std::string SupportDualFwImage;                 // "Support Dual Fw Image"
  std::string SupportPSOCUpdate;                  // "Support PSOC Update"
  std::string SupportSecureBoot;                  // "Support Secure Boot"
  std::string SupportDebugQueue;                  // "Support Debug Queue"
  std::string SupportLeastLatencyMode;            // "Support Least Latency Mode"
  std::string SupportOnDemandSnapdump;            // "Support OnDemand Snapdump"
  std::string SupportClearSnapdump;               // "Support Clear Snapdump"
  std::string SupportFWTriggeredSnapdump;         // "Support FW Triggered Snapdump"
  std::string SupportPHYCurrentSpeed;             // "Support PHY current speed"
  std::string SupportLaneCurrentSpeed;            // "Support Lane current speed"
  std::string SupportNVMeWidth;                   // "Support NVMe Width"
  std::string SupportLaneDeviceType;              // "Support Lane DeviceType"
  std::string
      SupportExtendedDrivePerformanceMonitoring;  // "Support Extended Drive performance Monitoring"
  std::string SupportNVMeRepair;                  // "Support NVMe Repair"
  std::string SupportPlatformSecurity;            // "Support Platform Security"
  std::string SupportNoneModeParams;              // "Support None Mode Params"
  std::string SupportExtendedControllerProperty;  // "Support Extended Controller Property"
  std::string SupportSmartPollIntervalForDirectAttached;  // "Support Smart Poll Interval for
                                                          // DirectAttached"
  std::string SupportWriteJournalPinning;                 // "Support Write Journal Pinning"
  std::string SupportSMPPassthruWithPortNumber;           // "Support SMP Passthru with Port Number"
  std::string
      SupportSnapDumpPrebootTraceBufferToggle;  // "Support SnapDump Preboot Trace Buffer Toggle"
  std::string SupportParityReadCacheBypass;     // "Support Parity Read Cache Bypass"
  std::string
      SupportNVMeInitErrorDeviceConnectorIndex;  // "Support NVMe Init Error Device ConnectorIndex"

  bool operator==(const CtrlrAdapterOps&) const = default;
};
std::span<const json::Field<CtrlrAdapterOps>> jsonFields(const CtrlrAdapterOps*);

// Block "Supported PD Operations".
struct CtrlrPdOps {
  std::string ForceOnline;              // "Force Online"
  std::string ForceOffline;             // "Force Offline"
  std::string ForceRebuild;             // "Force Rebuild"
  std::string DenyForceFailed;          // "Deny Force Failed"
  std::string DenyForceGoodBad;         // "Deny Force Good/Bad"
  std::string DenyMissingReplace;       // "Deny Missing Replace"
  std::string DenyClear;                // "Deny Clear"
  std::string DenyLocate;               // "Deny Locate"
  std::string SupportPowerState;        // "Support Power State"
  std::string SetPowerStateForCfg;      // "Set Power State For Cfg"
  std::string SupportT10PowerState;     // "Support T10 Power State"
  std::string SupportTemperature;       // "Support Temperature"
  std::string NCQ;                      // "NCQ"
  std::string SupportMaxRateSATA;       // "Support Max Rate SATA"
  std::string SupportDegradedMedia;     // "Support Degraded Media"
  std::string SupportParallelFWUpdate;  // "Support Parallel FW Update"
  std::string SupportDriveCryptoErase;  // "Support Drive Crypto Erase"
  std::string SupportSSDWearGauge;      // "Support SSD Wear Gauge"

  bool operator==(const CtrlrPdOps&) const = default;
};
std::span<const json::Field<CtrlrPdOps>> jsonFields(const CtrlrPdOps*);

// Block "Supported VD Operations".
struct CtrlrVdOps {
  std::string ReadPolicy;                           // "Read Policy"
  std::string WritePolicy;                          // "Write Policy"
  std::string IOPolicy;                             // "IO Policy"
  std::string AccessPolicy;                         // "Access Policy"
  std::string DiskCachePolicy;                      // "Disk Cache Policy"
  std::string Reconstruction;                       // "Reconstruction"
  std::string DenyLocate;                           // "Deny Locate"
  std::string DenyCC;                               // "Deny CC"
  std::string AllowCtrlEncryption;                  // "Allow Ctrl Encryption"
  std::string EnableLDBBM;                          // "Enable LDBBM"
  std::string SupportFastPath;                      // "Support FastPath"
  std::string PerformanceMetrics;                   // "Performance Metrics"
  std::string PowerSavings;                         // "Power Savings"
  std::string SupportPowersaveMaxWithCache;         // "Support Powersave Max With Cache"
  std::string SupportBreakmirror;                   // "Support Breakmirror"
  std::string SupportSSCWriteBack;                  // "Support SSC WriteBack"
  std::string SupportSSCAssociation;                // "Support SSC Association"
  std::string SupportVDHide;                        // "Support VD Hide"
  std::string SupportVDCachebypass;                 // "Support VD Cachebypass"
  std::string SupportVDDiscardCacheDuringLDDelete;  // "Support VD discardCacheDuringLDDelete"
  std::string SupportVDScsiUnmap;                   // "Support VD Scsi Unmap"

  bool operator==(const CtrlrVdOps&) const = default;
};
std::span<const json::Field<CtrlrVdOps>> jsonFields(const CtrlrVdOps*);

// One row of "Policies Table": a policy with its current and default setting.
struct CtrlrPolicyTbl {
  std::string Policy;   // "Policy"
  std::string Current;  // "Current"
  std::string Default;  // "Default"

  bool operator==(const CtrlrPolicyTbl&) const = default;
};
std::span<const json::Field<CtrlrPolicyTbl>> jsonFields(const CtrlrPolicyTbl*);

// Block "Policies".
struct CtrlrPolicy {
  std::vector<CtrlrPolicyTbl> PolicyTbls;    // "Policies Table"
  std::string FlushTimeDefault;              // "Flush Time(Default)"
  std::string DriveCoercionMode;             // "Drive Coercion Mode"
  std::string AutoRebuild;                   // "Auto Rebuild"
  std::string BatteryWarning;                // "Battery Warning"
  std::int64_t ECCBucketSize = 0;            // "ECC Bucket Size"
  std::int64_t ECCBucketLeakRateHrs = 0;     // "ECC Bucket Leak Rate (hrs)"
  std::string RestoreHotSpareOnInsertion;    // "Restore Hot Spare on Insertion"
  std::string ExposeEnclosureDevices;        // "Expose Enclosure Devices"
  std::string MaintainPDFailHistory;         // "Maintain PD Fail History"
  std::string ReorderHostRequests;           // "Reorder Host Requests"
  std::string AutoDetectBackPlane;           // "Auto detect BackPlane"
  std::string LoadBalanceMode;               // "Load Balance Mode"
  std::string SecurityKeyAssigned;           // "Security Key Assigned"
  std::string DisableOnlineControllerReset;  // "Disable Online Controller Reset"
  std::string UseDriveActivityForLocate;     // "Use drive activity for locate"

  bool operator==(const CtrlrPolicy&) const = default;
};
std::span<const json::Field<CtrlrPolicy>> jsonFields(const CtrlrPolicy*);

// Block "Boot": BIOS and spin-up settings.
struct CtrlrBoot {
  std::int64_t BIOSEnumerateVDs = 0;            // "BIOS Enumerate VDs"
  std::string StopBIOSOnError;                  // "Stop BIOS on Error"
  std::int64_t DelayDuringPOST = 0;             // "Delay during POST"
  std::string SpinDownMode;                     // "Spin Down Mode"
  std::string EnableCtrlR;                      // "Enable Ctrl-R"
  std::string EnableWebBIOS;                    // "Enable Web BIOS"
  std::string EnablePreBootCLI;                 // "Enable PreBoot CLI"
  std::string EnableBIOS;                       // "Enable BIOS"
  std::int64_t MaxDrivesToSpinupAtOneTime = 0;  // "Max Drives to Spinup at One Time"
  std::int64_t MaximumNumberOfDirectAttachedDrivesToSpinUpIn1Min =
      0;  // "Maximum number of direct attached drives to spin up in 1 min"
  std::int64_t DelayAmongSpinupGroupsSec = 0;  // "Delay Among Spinup Groups (sec)"
  std::string AllowBootWithPreservedCache;     // "Allow Boot with Preserved Cache"

  bool operator==(const CtrlrBoot&) const = default;
};
std::span<const json::Field<CtrlrBoot>> jsonFields(const CtrlrBoot*);

// Block "Defaults": the controller's factory defaults.
struct CtrlrDefaults {
  std::int64_t PhyPolarity = 0;               // "Phy Polarity"
  std::int64_t PhyPolaritySplit = 0;          // "Phy PolaritySplit"
  std::string StripSize;                      // "Strip Size"
  std::string WritePolicy;                    // "Write Policy"
  std::string ReadPolicy;                     // "Read Policy"
  std::string CacheWhenBBUBad;                // "Cache When BBU Bad"
  std::string CachedIO;                       // "Cached IO"
  std::string VDPowerSavePolicy;              // "VD PowerSave Policy"
  std::int64_t DefaultSpinDownTimeMins = 0;   // "Default spin down time (mins)"
  std::string CoercionMode;                   // "Coercion Mode"
  std::string ZCRConfig;                      // "ZCR Config"
  std::int64_t MaxChainedEnclosures = 0;      // "Max Chained Enclosures"
  std::string DirectPDMapping;                // "Direct PD Mapping"
  std::string RestoreHotSpareOnInsertion;     // "Restore Hot Spare on Insertion"
  std::string ExposeEnclosureDevices;         // "Expose Enclosure Devices"
  std::string MaintainPDFailHistory;          // "Maintain PD Fail History"
  std::string ZeroBasedEnclosureEnumeration;  // "Zero Based Enclosure Enumeration"
  std::string DisablePuncturing;              // "Disable Puncturing"
  std::string EnableLDBBM;                    // "EnableLDBBM"
  std::string DisableHII;                     // "DisableHII"
  std::string UnCertifiedHardDiskDrives;      // "Un-Certified Hard Disk Drives"
  std::string SMARTMode;                      // "SMART Mode"
  std::string EnableLEDHeader;                // "Enable LED Header"
  std::string LEDShowDriveActivity;           // "LED Show Drive Activity"
  std::string DirtyLEDShowsDriveActivity;     // "Dirty LED Shows Drive Activity"
  std::string EnableCrashDump;                // "EnableCrashDump"
  std::string DisableOnlineControllerReset;   // "Disable Online Controller Reset"
  std::string TreatSingleSpanR1EAsR10;        // "Treat Single span R1E as R10"
  std::string PowerSavingOption;              // "Power Saving option"
  std::string TTYLogInFlash;                  // "TTY Log In Flash"
  std::string AutoEnhancedImport;             // "Auto Enhanced Import"
  std::string BreakMirrorRAIDSupport;         // "BreakMirror RAID Support"
  std::string DisableJoinMirror;              // "Disable Join Mirror"
  std::string EnableShieldState;              // "Enable Shield State"
  std::string TimeTakenToDetectCME;           // "Time taken to detect CME"

  bool operator==(const CtrlrDefaults&) const = default;
};
std::span<const json::Field<CtrlrDefaults>> jsonFields(const CtrlrDefaults*);

// Block "Capabilities": supported drives, RAID levels and configuration limits.
struct CtrlrCaps {
  std::string SupportedDrives;                      // "Supported Drives"
  std::string RAIDLevelSupported;                   // "RAID Level Supported"
  std::string EnableJBOD;                           // "Enable JBOD"
  std::string MixInEnclosure;                       // "Mix in Enclosure"
  std::string MixOfSASSATAOfHDDTypeInVD;            // "Mix of SAS/SATA of HDD type in VD"
  std::string MixOfSASSATAOfSSDTypeInVD;            // "Mix of SAS/SATA of SSD type in VD"
  std::string MixOfSSDHDDInVD;                      // "Mix of SSD/HDD in VD"
  std::string SASDisable;                           // "SAS Disable"
  std::int64_t MaxArmsPerVD = 0;                    // "Max Arms Per VD"
  std::int64_t MaxSpansPerVD = 0;                   // "Max Spans Per VD"
  std::int64_t MaxArrays = 0;                       // "Max Arrays"
  std::int64_t MaxVDPerArray = 0;                   // "Max VD per array"
  std::int64_t MaxNumberOfVDs = 0;                  // "Max Number of VDs"
  std::int64_t MaxParallelCommands = 0;             // "Max Parallel Commands"
  std::int64_t MaxSGECount = 0;                     // "Max SGE Count"
  std::string MaxDataTransferSize;                  // "Max Data Transfer Size"
  std::int64_t MaxStripsPerIO = 0;                  // "Max Strips PerIO"
  std::int64_t MaxConfigurableCacheCadeSizeGB = 0;  // "Max Configurable CacheCade Size(GB)"
  std::int64_t MaxTransportableDGs = 0;             // "Max Transportable DGs"
  std::string EnableSnapdump;                       // "Enable Snapdump"
  std::string EnableSCSIUnmap;                      // "Enable SCSI Unmap"
  std::string
      ReadCacheBypassEnabledForParityRAIDLDs;  // "Read cache bypass enabled for Parity RAID LDs"
  std::string FDEDriveMixSupport;              // "FDE Drive Mix Support"
  std::string MinStripSize;                    // "Min Strip Size"
  std::string MaxStripSize;                    // "Max Strip Size"

  bool operator==(const CtrlrCaps&) const = default;
};
std::span<const json::Field<CtrlrCaps>> jsonFields(const CtrlrCaps*);

}  // namespace vornalt::storcli
