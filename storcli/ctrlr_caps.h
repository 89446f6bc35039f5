/*
 * Declares plain value structs for blocks of the controller report, each paired with a jsonFields
 * overload that yields its key table. Decoding code names a struct type, gets the table through
 * the overload and fills the members it lists; the structs themselves do no parsing and check no
 * ranges. Values stay close to the report: settings are kept as text, and only some quantities
 * become 64-bit integers. Every struct compares by value, and CtrlrPolicy reaches CtrlrPolicyTbl
 * through its vector. A member added here needs a matching entry in that struct's table.
 */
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
  // All members of this block are strings, even those whose key speaks of a rate. A
  // default-constructed object holds empty strings throughout, so an empty member says no more
  // than that no text was stored.
  std::string RebuildRate;
  std::string CCRate;
  std::string BGIRate;
  std::string ReconstructRate;
  std::string PatrolReadRate;
  std::string AlarmControl;
  std::string ClusterSupport;
  std::string BBU;
  std::string Spanning;
  std::string DedicatedHotSpare;
  std::string RevertibleHotSpares;
  std::string ForeignConfigImport;
  std::string SelfDiagnostic;
  std::string AllowMixedRedundancyOnArray;
  std::string GlobalHotSpares;
  std::string DenySCSIPassthrough;
  std::string DenySMPPassthrough;
  std::string DenySTPPassthrough;
  std::string SupportMoreThan8Phys;
  std::string FWAndEventTimeInGMT;
  std::string SupportEnhancedForeignImport;
  std::string SupportEnclosureEnumeration;
  std::string SupportAllowedOperations;
  std::string AbortCCOnError;
  std::string SupportMultipath;
  std::string SupportOddEvenDriveCountInRAID1E;
  std::string SupportSecurity;
  std::string SupportConfigPageModel;
  std::string SupportTheOCEWithoutAddingDrives;
  std::string SupportEKM;
  std::string SnapshotEnabled;
  std::string SupportPFK;
  std::string SupportPI;
  std::string SupportLdBBMInfo;
  std::string SupportShieldState;
  std::string BlockSSDWriteDiskCacheChange;
  std::string SupportSuspendResumeBGOps;
  std::string SupportEmergencySpares;
  std::string SupportSetLinkSpeed;
  std::string SupportBootTimePFKChange;
  std::string SupportJBOD;
  std::string DisableOnlinePFKChange;
  std::string SupportPerfTuning;
  std::string SupportSSDPatrolRead;
  std::string RealTimeScheduler;
  std::string SupportResetNow;
  std::string SupportEmulatedDrives;
  std::string HeadlessMode;
  std::string DedicatedHotSparesLimited;
  std::string PointInTimeProgress;
  std::string ExtendedLD;
  // The member name gives no hint of the trailing blank in its key; only the table entry carries
  // it.
  std::string SupportUnevenSpan;
  std::string SupportConfigAutoBalance;
  std::string SupportMaintenanceMode;
  std::string SupportDiagnosticResults;
  std::string SupportExtEnclosure;
  std::string SupportSesmonitoring;
  std::string SupportSecurityonJBOD;
  std::string SupportForceFlash;
  std::string SupportDisableImmediateIO;
  std::string SupportLargeIOSupport;
  std::string SupportDrvActivityLEDSetting;
  std::string SupportFlushWriteVerify;
  std::string SupportCPLDUpdate;
  std::string SupportForceTo512E;
  std::string SupportDiscardCacheDuringLDDelete;
  std::string SupportJBODWriteCache;
  std::string SupportLargeQDSupport;
  std::string SupportCtrlInfoExtended;
  std::string SupportIButtonLess;
  std::string SupportAESEncryptionAlgorithm;
  std::string SupportEncryptedMFC;
  std::string SupportSnapdump;
  std::string SupportForcePersonalityChange;
  std::string SupportDualFwImage;
  std::string SupportPSOCUpdate;
  std::string SupportSecureBoot;
  std::string SupportDebugQueue;
  std::string SupportLeastLatencyMode;
  std::string SupportOnDemandSnapdump;
  std::string SupportClearSnapdump;
  std::string SupportFWTriggeredSnapdump;
  std::string SupportPHYCurrentSpeed;
  std::string SupportLaneCurrentSpeed;
  std::string SupportNVMeWidth;
  std::string SupportLaneDeviceType;
  std::string SupportExtendedDrivePerformanceMonitoring;
  std::string SupportNVMeRepair;
  std::string SupportPlatformSecurity;
  std::string SupportNoneModeParams;
  std::string SupportExtendedControllerProperty;
  std::string SupportSmartPollIntervalForDirectAttached;
  std::string SupportWriteJournalPinning;
  std::string SupportSMPPassthruWithPortNumber;
  std::string SupportSnapDumpPrebootTraceBufferToggle;
  std::string SupportParityReadCacheBypass;
  std::string SupportNVMeInitErrorDeviceConnectorIndex;

  // The defaulted comparison goes through the members in declaration order and needs all of them
  // equal. Text is compared exactly, so "Yes" and "yes" make two objects differ. In C++20 the
  // compiler also derives != from it, and new members are included without further work.
  bool operator==(const CtrlrAdapterOps&) const = default;
};
// Only the pointer's type matters, so the call needs no object. The span refers to a table with
// static lifetime and may be kept after the call.
std::span<const json::Field<CtrlrAdapterOps>> jsonFields(const CtrlrAdapterOps*);

// Block "Supported PD Operations".
struct CtrlrPdOps {
  std::string ForceOnline;
  std::string ForceOffline;
  std::string ForceRebuild;
  // By their labels the Deny members run opposite to the Force members above: an affirmative text
  // here means that the operation is refused.
  std::string DenyForceFailed;
  std::string DenyForceGoodBad;
  std::string DenyMissingReplace;
  std::string DenyClear;
  std::string DenyLocate;
  std::string SupportPowerState;
  std::string SetPowerStateForCfg;
  std::string SupportT10PowerState;
  std::string SupportTemperature;
  std::string NCQ;
  std::string SupportMaxRateSATA;
  std::string SupportDegradedMedia;
  std::string SupportParallelFWUpdate;
  std::string SupportDriveCryptoErase;
  std::string SupportSSDWearGauge;

  bool operator==(const CtrlrPdOps&) const = default;
};
std::span<const json::Field<CtrlrPdOps>> jsonFields(const CtrlrPdOps*);

// Block "Supported VD Operations".
struct CtrlrVdOps {
  std::string ReadPolicy;
  std::string WritePolicy;
  std::string IOPolicy;
  std::string AccessPolicy;
  std::string DiskCachePolicy;
  std::string Reconstruction;
  // CtrlrPdOps has a member of the same name and key. They are separate values, one for physical
  // and one for virtual drives.
  std::string DenyLocate;
  std::string DenyCC;
  std::string AllowCtrlEncryption;
  std::string EnableLDBBM;
  std::string SupportFastPath;
  std::string PerformanceMetrics;
  std::string PowerSavings;
  std::string SupportPowersaveMaxWithCache;
  std::string SupportBreakmirror;
  std::string SupportSSCWriteBack;
  std::string SupportSSCAssociation;
  std::string SupportVDHide;
  std::string SupportVDCachebypass;
  std::string SupportVDDiscardCacheDuringLDDelete;
  std::string SupportVDScsiUnmap;

  bool operator==(const CtrlrVdOps&) const = default;
};
std::span<const json::Field<CtrlrVdOps>> jsonFields(const CtrlrVdOps*);

// One row of "Policies Table": a policy with its current and default setting.
struct CtrlrPolicyTbl {
  // Policy holds the row's name and the other two hold its settings, all as text, so rows for
  // unrelated policies can share one type.
  std::string Policy;
  std::string Current;
  std::string Default;

  bool operator==(const CtrlrPolicyTbl&) const = default;
};
// Declared apart from the CtrlrPolicy overload because rows are objects with keys of their own.
std::span<const json::Field<CtrlrPolicyTbl>> jsonFields(const CtrlrPolicyTbl*);

// Block "Policies".
struct CtrlrPolicy {
  // Rows are kept in a vector and not looked up by name, so finding one policy means scanning for
  // its Policy text. Nothing in this type prevents two rows with the same name.
  std::vector<CtrlrPolicyTbl> PolicyTbls;
  std::string FlushTimeDefault;
  std::string DriveCoercionMode;
  std::string AutoRebuild;
  std::string BatteryWarning;
  // The initializer matters: without it a default-constructed object would hold an indeterminate
  // integer, and comparing it would be undefined. A zero cannot be told apart from a zero that was
  // reported.
  std::int64_t ECCBucketSize = 0;
  std::int64_t ECCBucketLeakRateHrs = 0;
  std::string RestoreHotSpareOnInsertion;
  std::string ExposeEnclosureDevices;
  std::string MaintainPDFailHistory;
  std::string ReorderHostRequests;
  std::string AutoDetectBackPlane;
  std::string LoadBalanceMode;
  std::string SecurityKeyAssigned;
  std::string DisableOnlineControllerReset;
  std::string UseDriveActivityForLocate;

  // Comparison includes the vector, which is equal only if both sides have the same number of rows
  // with equal rows at equal positions. The same rows in another order therefore count as a
  // difference.
  bool operator==(const CtrlrPolicy&) const = default;
};
std::span<const json::Field<CtrlrPolicy>> jsonFields(const CtrlrPolicy*);

// Block "Boot": BIOS and spin-up settings.
struct CtrlrBoot {
  // An integer, although the key reads like a switch. Text at this key would be a value of the
  // wrong type and fail the decode of the report.
  std::int64_t BIOSEnumerateVDs = 0;
  std::string StopBIOSOnError;
  std::int64_t DelayDuringPOST = 0;
  std::string SpinDownMode;
  std::string EnableCtrlR;
  std::string EnableWebBIOS;
  std::string EnablePreBootCLI;
  std::string EnableBIOS;
  std::int64_t MaxDrivesToSpinupAtOneTime = 0;
  std::int64_t MaximumNumberOfDirectAttachedDrivesToSpinUpIn1Min = 0;
  // Seconds, as the key states. DelayDuringPOST has no unit in its key, so do not assume that the
  // two are comparable.
  std::int64_t DelayAmongSpinupGroupsSec = 0;
  std::string AllowBootWithPreservedCache;

  bool operator==(const CtrlrBoot&) const = default;
};
std::span<const json::Field<CtrlrBoot>> jsonFields(const CtrlrBoot*);

// Block "Defaults": the controller's factory defaults.
struct CtrlrDefaults {
  std::int64_t PhyPolarity = 0;
  std::int64_t PhyPolaritySplit = 0;
  std::string StripSize;
  std::string WritePolicy;
  std::string ReadPolicy;
  std::string CacheWhenBBUBad;
  std::string CachedIO;
  std::string VDPowerSavePolicy;
  // Minutes, going by the key; the number is stored without conversion.
  std::int64_t DefaultSpinDownTimeMins = 0;
  std::string CoercionMode;
  std::string ZCRConfig;
  std::int64_t MaxChainedEnclosures = 0;
  std::string DirectPDMapping;
  std::string RestoreHotSpareOnInsertion;
  std::string ExposeEnclosureDevices;
  std::string MaintainPDFailHistory;
  std::string ZeroBasedEnclosureEnumeration;
  std::string DisablePuncturing;
  std::string EnableLDBBM;
  std::string DisableHII;
  std::string UnCertifiedHardDiskDrives;
  std::string SMARTMode;
  std::string EnableLEDHeader;
  std::string LEDShowDriveActivity;
  std::string DirtyLEDShowsDriveActivity;
  std::string EnableCrashDump;
  std::string DisableOnlineControllerReset;
  std::string TreatSingleSpanR1EAsR10;
  std::string PowerSavingOption;
  std::string TTYLogInFlash;
  std::string AutoEnhancedImport;
  std::string BreakMirrorRAIDSupport;
  std::string DisableJoinMirror;
  std::string EnableShieldState;
  // Kept as text although it describes a duration, so it cannot be compared by size without
  // parsing it first.
  std::string TimeTakenToDetectCME;

  bool operator==(const CtrlrDefaults&) const = default;
};
std::span<const json::Field<CtrlrDefaults>> jsonFields(const CtrlrDefaults*);

// Block "Capabilities": supported drives, RAID levels and configuration limits.
struct CtrlrCaps {
  std::string SupportedDrives;
  std::string RAIDLevelSupported;
  std::string EnableJBOD;
  std::string MixInEnclosure;
  std::string MixOfSASSATAOfHDDTypeInVD;
  std::string MixOfSASSATAOfSSDTypeInVD;
  std::string MixOfSSDHDDInVD;
  std::string SASDisable;
  // The limits from here on are signed 64-bit integers, apart from the sizes kept as text.
  // Signedness means that the type itself does not exclude a negative value.
  std::int64_t MaxArmsPerVD = 0;
  std::int64_t MaxSpansPerVD = 0;
  std::int64_t MaxArrays = 0;
  std::int64_t MaxVDPerArray = 0;
  std::int64_t MaxNumberOfVDs = 0;
  std::int64_t MaxParallelCommands = 0;
  std::int64_t MaxSGECount = 0;
  // A string amid integer limits. Changing it to a number would turn textual values into type
  // errors that fail the whole decode.
  std::string MaxDataTransferSize;
  std::int64_t MaxStripsPerIO = 0;
  std::int64_t MaxConfigurableCacheCadeSizeGB = 0;
  std::int64_t MaxTransportableDGs = 0;
  std::string EnableSnapdump;
  std::string EnableSCSIUnmap;
  std::string ReadCacheBypassEnabledForParityRAIDLDs;
  std::string FDEDriveMixSupport;
  // Both strip sizes are text, so < would order them by character: "64 KB" sorts after "1 MB"
  // because '6' follows '1'.
  std::string MinStripSize;
  std::string MaxStripSize;

  bool operator==(const CtrlrCaps&) const = default;
};
std::span<const json::Field<CtrlrCaps>> jsonFields(const CtrlrCaps*);

}  // namespace vornalt::storcli
