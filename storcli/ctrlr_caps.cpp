/*
 * Supplies the tables that tie members of the controller report structs to the keys StorCLI
 * prints. Each jsonFields overload returns a view of one constant table, and the type of its
 * pointer argument alone decides which table that is. The tables describe one JSON object each, so
 * nesting is expressed through types: the policy block has a member holding a vector of rows, and
 * the row struct has its own overload. Tables are fixed at compile time and nothing here is
 * modified, so the overloads share no changing state and can be called in any order.
 */
#include "storcli/ctrlr_caps.h"

#include "json/decode.h"

namespace vornalt::storcli {

// The parameter has no name because it is never read; it exists so that overload resolution can
// choose by struct type, which a return type alone cannot do in C++. A null pointer of the right
// type is therefore enough. Since the struct lives in this namespace, argument-dependent lookup
// can find the overload from a template in another namespace through an unqualified call.
std::span<const json::Field<CtrlrAdapterOps>> jsonFields(const CtrlrAdapterOps*) {
  // The table must stay static: the returned span does not own its elements, and an automatic
  // array would be gone once the function returned. With constexpr it is a compile-time constant,
  // so the first call pays for no initialization. Keep the blanks at the end of "BGI Rate " and
  // "Support Uneven span ", because they are part of the key as StorCLI writes it. Some keys also
  // differ from their member in letter case, as "Support ForceTo512e" does from
  // SupportForceTo512E.
  static constexpr json::Field<CtrlrAdapterOps> kFields[] = {
      json::field<&CtrlrAdapterOps::RebuildRate>("Rebuild Rate"),
      json::field<&CtrlrAdapterOps::CCRate>("CC Rate"),
      json::field<&CtrlrAdapterOps::BGIRate>("BGI Rate "),
      json::field<&CtrlrAdapterOps::ReconstructRate>("Reconstruct Rate"),
      json::field<&CtrlrAdapterOps::PatrolReadRate>("Patrol Read Rate"),
      json::field<&CtrlrAdapterOps::AlarmControl>("Alarm Control"),
      json::field<&CtrlrAdapterOps::ClusterSupport>("Cluster Support"),
      json::field<&CtrlrAdapterOps::BBU>("BBU"),
      json::field<&CtrlrAdapterOps::Spanning>("Spanning"),
      json::field<&CtrlrAdapterOps::DedicatedHotSpare>("Dedicated Hot Spare"),
      json::field<&CtrlrAdapterOps::RevertibleHotSpares>("Revertible Hot Spares"),
      json::field<&CtrlrAdapterOps::ForeignConfigImport>("Foreign Config Import"),
      json::field<&CtrlrAdapterOps::SelfDiagnostic>("Self Diagnostic"),
      json::field<&CtrlrAdapterOps::AllowMixedRedundancyOnArray>("Allow Mixed Redundancy on Array"),
      json::field<&CtrlrAdapterOps::GlobalHotSpares>("Global Hot Spares"),
      json::field<&CtrlrAdapterOps::DenySCSIPassthrough>("Deny SCSI Passthrough"),
      json::field<&CtrlrAdapterOps::DenySMPPassthrough>("Deny SMP Passthrough"),
      json::field<&CtrlrAdapterOps::DenySTPPassthrough>("Deny STP Passthrough"),
      json::field<&CtrlrAdapterOps::SupportMoreThan8Phys>("Support more than 8 Phys"),
      json::field<&CtrlrAdapterOps::FWAndEventTimeInGMT>("FW and Event Time in GMT"),
      json::field<&CtrlrAdapterOps::SupportEnhancedForeignImport>(
          "Support Enhanced Foreign Import"),
      json::field<&CtrlrAdapterOps::SupportEnclosureEnumeration>("Support Enclosure Enumeration"),
      json::field<&CtrlrAdapterOps::SupportAllowedOperations>("Support Allowed Operations"),
      json::field<&CtrlrAdapterOps::AbortCCOnError>("Abort CC on Error"),
      json::field<&CtrlrAdapterOps::SupportMultipath>("Support Multipath"),
      json::field<&CtrlrAdapterOps::SupportOddEvenDriveCountInRAID1E>(
          "Support Odd & Even Drive count in RAID1E"),
      json::field<&CtrlrAdapterOps::SupportSecurity>("Support Security"),
      json::field<&CtrlrAdapterOps::SupportConfigPageModel>("Support Config Page Model"),
      json::field<&CtrlrAdapterOps::SupportTheOCEWithoutAddingDrives>(
          "Support the OCE without adding drives"),
      json::field<&CtrlrAdapterOps::SupportEKM>("Support EKM"),
      json::field<&CtrlrAdapterOps::SnapshotEnabled>("Snapshot Enabled"),
      json::field<&CtrlrAdapterOps::SupportPFK>("Support PFK"),
      json::field<&CtrlrAdapterOps::SupportPI>("Support PI"),
      json::field<&CtrlrAdapterOps::SupportLdBBMInfo>("Support Ld BBM Info"),
      json::field<&CtrlrAdapterOps::SupportShieldState>("Support Shield State"),
      json::field<&CtrlrAdapterOps::BlockSSDWriteDiskCacheChange>(
          "Block SSD Write Disk Cache Change"),
      json::field<&CtrlrAdapterOps::SupportSuspendResumeBGOps>("Support Suspend Resume BG ops"),
      json::field<&CtrlrAdapterOps::SupportEmergencySpares>("Support Emergency Spares"),
      json::field<&CtrlrAdapterOps::SupportSetLinkSpeed>("Support Set Link Speed"),
      json::field<&CtrlrAdapterOps::SupportBootTimePFKChange>("Support Boot Time PFK Change"),
      json::field<&CtrlrAdapterOps::SupportJBOD>("Support JBOD"),
      json::field<&CtrlrAdapterOps::DisableOnlinePFKChange>("Disable Online PFK Change"),
      json::field<&CtrlrAdapterOps::SupportPerfTuning>("Support Perf Tuning"),
      json::field<&CtrlrAdapterOps::SupportSSDPatrolRead>("Support SSD PatrolRead"),
      json::field<&CtrlrAdapterOps::RealTimeScheduler>("Real Time Scheduler"),
      json::field<&CtrlrAdapterOps::SupportResetNow>("Support Reset Now"),
      json::field<&CtrlrAdapterOps::SupportEmulatedDrives>("Support Emulated Drives"),
      json::field<&CtrlrAdapterOps::HeadlessMode>("Headless Mode"),
      json::field<&CtrlrAdapterOps::DedicatedHotSparesLimited>("Dedicated HotSpares Limited"),
      json::field<&CtrlrAdapterOps::PointInTimeProgress>("Point In Time Progress"),
      json::field<&CtrlrAdapterOps::ExtendedLD>("Extended LD"),
      json::field<&CtrlrAdapterOps::SupportUnevenSpan>("Support Uneven span "),
      json::field<&CtrlrAdapterOps::SupportConfigAutoBalance>("Support Config Auto Balance"),
      json::field<&CtrlrAdapterOps::SupportMaintenanceMode>("Support Maintenance Mode"),
      json::field<&CtrlrAdapterOps::SupportDiagnosticResults>("Support Diagnostic results"),
      json::field<&CtrlrAdapterOps::SupportExtEnclosure>("Support Ext Enclosure"),
      json::field<&CtrlrAdapterOps::SupportSesmonitoring>("Support Sesmonitoring"),
      json::field<&CtrlrAdapterOps::SupportSecurityonJBOD>("Support SecurityonJBOD"),
      json::field<&CtrlrAdapterOps::SupportForceFlash>("Support ForceFlash"),
      json::field<&CtrlrAdapterOps::SupportDisableImmediateIO>("Support DisableImmediateIO"),
      json::field<&CtrlrAdapterOps::SupportLargeIOSupport>("Support LargeIOSupport"),
      json::field<&CtrlrAdapterOps::SupportDrvActivityLEDSetting>("Support DrvActivityLEDSetting"),
      json::field<&CtrlrAdapterOps::SupportFlushWriteVerify>("Support FlushWriteVerify"),
      json::field<&CtrlrAdapterOps::SupportCPLDUpdate>("Support CPLDUpdate"),
      json::field<&CtrlrAdapterOps::SupportForceTo512E>("Support ForceTo512e"),
      json::field<&CtrlrAdapterOps::SupportDiscardCacheDuringLDDelete>(
          "Support discardCacheDuringLDDelete"),
      json::field<&CtrlrAdapterOps::SupportJBODWriteCache>("Support JBOD Write cache"),
      json::field<&CtrlrAdapterOps::SupportLargeQDSupport>("Support Large QD Support"),
      json::field<&CtrlrAdapterOps::SupportCtrlInfoExtended>("Support Ctrl Info Extended"),
      json::field<&CtrlrAdapterOps::SupportIButtonLess>("Support IButton less"),
      json::field<&CtrlrAdapterOps::SupportAESEncryptionAlgorithm>(
          "Support AES Encryption Algorithm"),
      json::field<&CtrlrAdapterOps::SupportEncryptedMFC>("Support Encrypted MFC"),
      json::field<&CtrlrAdapterOps::SupportSnapdump>("Support Snapdump"),
      json::field<&CtrlrAdapterOps::SupportForcePersonalityChange>(
          "Support Force Personality Change"),
      json::field<&CtrlrAdapterOps::SupportDualFwImage>("Support Dual Fw Image"),
      json::field<&CtrlrAdapterOps::SupportPSOCUpdate>("Support PSOC Update"),
      json::field<&CtrlrAdapterOps::SupportSecureBoot>("Support Secure Boot"),
      json::field<&CtrlrAdapterOps::SupportDebugQueue>("Support Debug Queue"),
      json::field<&CtrlrAdapterOps::SupportLeastLatencyMode>("Support Least Latency Mode"),
      json::field<&CtrlrAdapterOps::SupportOnDemandSnapdump>("Support OnDemand Snapdump"),
      json::field<&CtrlrAdapterOps::SupportClearSnapdump>("Support Clear Snapdump"),
      json::field<&CtrlrAdapterOps::SupportFWTriggeredSnapdump>("Support FW Triggered Snapdump"),
      json::field<&CtrlrAdapterOps::SupportPHYCurrentSpeed>("Support PHY current speed"),
      json::field<&CtrlrAdapterOps::SupportLaneCurrentSpeed>("Support Lane current speed"),
      json::field<&CtrlrAdapterOps::SupportNVMeWidth>("Support NVMe Width"),
      json::field<&CtrlrAdapterOps::SupportLaneDeviceType>("Support Lane DeviceType"),
      json::field<&CtrlrAdapterOps::SupportExtendedDrivePerformanceMonitoring>(
          "Support Extended Drive performance Monitoring"),
      json::field<&CtrlrAdapterOps::SupportNVMeRepair>("Support NVMe Repair"),
      json::field<&CtrlrAdapterOps::SupportPlatformSecurity>("Support Platform Security"),
      json::field<&CtrlrAdapterOps::SupportNoneModeParams>("Support None Mode Params"),
      json::field<&CtrlrAdapterOps::SupportExtendedControllerProperty>(
          "Support Extended Controller Property"),
      json::field<&CtrlrAdapterOps::SupportSmartPollIntervalForDirectAttached>(
          "Support Smart Poll Interval for DirectAttached"),
      json::field<&CtrlrAdapterOps::SupportWriteJournalPinning>("Support Write Journal Pinning"),
      json::field<&CtrlrAdapterOps::SupportSMPPassthruWithPortNumber>(
          "Support SMP Passthru with Port Number"),
      json::field<&CtrlrAdapterOps::SupportSnapDumpPrebootTraceBufferToggle>(
          "Support SnapDump Preboot Trace Buffer Toggle"),
      json::field<&CtrlrAdapterOps::SupportParityReadCacheBypass>(
          "Support Parity Read Cache Bypass"),
      json::field<&CtrlrAdapterOps::SupportNVMeInitErrorDeviceConnectorIndex>(
          "Support NVMe Init Error Device ConnectorIndex"),
  };
  // The array converts to a span whose length comes from the array type. The 97 entries above give
  // a span of size 97, one for each data member of CtrlrAdapterOps, and adding an entry changes
  // the length without a separate count to maintain.
  return kFields;
}

// A new member of CtrlrPdOps needs an entry here as well. The compiler rejects an entry that names
// a member the struct lacks, but it does not notice a member without an entry or a misspelled key
// string, so compare both lists by hand when editing.
std::span<const json::Field<CtrlrPdOps>> jsonFields(const CtrlrPdOps*) {
  // A key cannot be derived from its member name, since identifiers hold neither blanks nor
  // punctuation: DenyForceGoodBad stands for "Deny Force Good/Bad". "Deny Locate" is also a key in
  // the virtual drive table; the two do not collide because each table is bound to its own struct
  // type.
  static constexpr json::Field<CtrlrPdOps> kFields[] = {
      json::field<&CtrlrPdOps::ForceOnline>("Force Online"),
      json::field<&CtrlrPdOps::ForceOffline>("Force Offline"),
      json::field<&CtrlrPdOps::ForceRebuild>("Force Rebuild"),
      json::field<&CtrlrPdOps::DenyForceFailed>("Deny Force Failed"),
      json::field<&CtrlrPdOps::DenyForceGoodBad>("Deny Force Good/Bad"),
      json::field<&CtrlrPdOps::DenyMissingReplace>("Deny Missing Replace"),
      json::field<&CtrlrPdOps::DenyClear>("Deny Clear"),
      json::field<&CtrlrPdOps::DenyLocate>("Deny Locate"),
      json::field<&CtrlrPdOps::SupportPowerState>("Support Power State"),
      json::field<&CtrlrPdOps::SetPowerStateForCfg>("Set Power State For Cfg"),
      json::field<&CtrlrPdOps::SupportT10PowerState>("Support T10 Power State"),
      json::field<&CtrlrPdOps::SupportTemperature>("Support Temperature"),
      json::field<&CtrlrPdOps::NCQ>("NCQ"),
      json::field<&CtrlrPdOps::SupportMaxRateSATA>("Support Max Rate SATA"),
      json::field<&CtrlrPdOps::SupportDegradedMedia>("Support Degraded Media"),
      json::field<&CtrlrPdOps::SupportParallelFWUpdate>("Support Parallel FW Update"),
      json::field<&CtrlrPdOps::SupportDriveCryptoErase>("Support Drive Crypto Erase"),
      json::field<&CtrlrPdOps::SupportSSDWearGauge>("Support SSD Wear Gauge"),
  };
  // The elements are const, so a caller can read the shared table but not alter it through this
  // span. All 18 members of the struct are covered, in declaration order.
  return kFields;
}

// The member pointer is a template argument of json::field, so the member's type is known at
// compile time along with its position in the struct. All 21 members here are strings, and turning
// one into a number changes what the report may contain at that key, even though the entry itself
// stays the same.
std::span<const json::Field<CtrlrVdOps>> jsonFields(const CtrlrVdOps*) {
  // Key spelling is irregular and should be copied, not tidied. "Enable LDBBM" has a blank here
  // while the defaults table has "EnableLDBBM", and "Support VD discardCacheDuringLDDelete" keeps
  // a lower-case d in the middle.
  static constexpr json::Field<CtrlrVdOps> kFields[] = {
      json::field<&CtrlrVdOps::ReadPolicy>("Read Policy"),
      json::field<&CtrlrVdOps::WritePolicy>("Write Policy"),
      json::field<&CtrlrVdOps::IOPolicy>("IO Policy"),
      json::field<&CtrlrVdOps::AccessPolicy>("Access Policy"),
      json::field<&CtrlrVdOps::DiskCachePolicy>("Disk Cache Policy"),
      json::field<&CtrlrVdOps::Reconstruction>("Reconstruction"),
      json::field<&CtrlrVdOps::DenyLocate>("Deny Locate"),
      json::field<&CtrlrVdOps::DenyCC>("Deny CC"),
      json::field<&CtrlrVdOps::AllowCtrlEncryption>("Allow Ctrl Encryption"),
      json::field<&CtrlrVdOps::EnableLDBBM>("Enable LDBBM"),
      json::field<&CtrlrVdOps::SupportFastPath>("Support FastPath"),
      json::field<&CtrlrVdOps::PerformanceMetrics>("Performance Metrics"),
      json::field<&CtrlrVdOps::PowerSavings>("Power Savings"),
      json::field<&CtrlrVdOps::SupportPowersaveMaxWithCache>("Support Powersave Max With Cache"),
      json::field<&CtrlrVdOps::SupportBreakmirror>("Support Breakmirror"),
      json::field<&CtrlrVdOps::SupportSSCWriteBack>("Support SSC WriteBack"),
      json::field<&CtrlrVdOps::SupportSSCAssociation>("Support SSC Association"),
      json::field<&CtrlrVdOps::SupportVDHide>("Support VD Hide"),
      json::field<&CtrlrVdOps::SupportVDCachebypass>("Support VD Cachebypass"),
      json::field<&CtrlrVdOps::SupportVDDiscardCacheDuringLDDelete>(
          "Support VD discardCacheDuringLDDelete"),
      json::field<&CtrlrVdOps::SupportVDScsiUnmap>("Support VD Scsi Unmap"),
  };
  // Returning the span copies just a pointer and a length. Neither the entries nor their key
  // strings are duplicated, so repeated calls are cheap and refer to the same array.
  return kFields;
}

// This overload describes the element type of CtrlrPolicy::PolicyTbls, not a block of its own. The
// policy table below names only the vector, so the keys inside a row are found nowhere but here.
std::span<const json::Field<CtrlrPolicyTbl>> jsonFields(const CtrlrPolicyTbl*) {
  // These three keys belong to a single row object. The member can be called Default because C++
  // is case-sensitive and reserves only the lower-case word.
  static constexpr json::Field<CtrlrPolicyTbl> kFields[] = {
      json::field<&CtrlrPolicyTbl::Policy>("Policy"),
      json::field<&CtrlrPolicyTbl::Current>("Current"),
      json::field<&CtrlrPolicyTbl::Default>("Default"),
  };
  // The span has size 3 however many rows the report holds, because it describes the shape of a
  // row and not the rows themselves. A table of five policies would still use these same three
  // entries.
  return kFields;
}

// This is the one table here with a member that is neither text nor a number. It depends on the
// CtrlrPolicyTbl overload for the contents of that member, so a change to the row format belongs
// there.
std::span<const json::Field<CtrlrPolicy>> jsonFields(const CtrlrPolicy*) {
  // "Policies Table" is the key of the array of rows, while the remaining entries are plain values
  // stored beside that array in the same block. Spacing before a parenthesis varies between keys:
  // "Flush Time(Default)" has none, "ECC Bucket Leak Rate (hrs)" has one blank. The unit in the
  // latter is part of the key, not of the value.
  static constexpr json::Field<CtrlrPolicy> kFields[] = {
      json::field<&CtrlrPolicy::PolicyTbls>("Policies Table"),
      json::field<&CtrlrPolicy::FlushTimeDefault>("Flush Time(Default)"),
      json::field<&CtrlrPolicy::DriveCoercionMode>("Drive Coercion Mode"),
      json::field<&CtrlrPolicy::AutoRebuild>("Auto Rebuild"),
      json::field<&CtrlrPolicy::BatteryWarning>("Battery Warning"),
      json::field<&CtrlrPolicy::ECCBucketSize>("ECC Bucket Size"),
      json::field<&CtrlrPolicy::ECCBucketLeakRateHrs>("ECC Bucket Leak Rate (hrs)"),
      json::field<&CtrlrPolicy::RestoreHotSpareOnInsertion>("Restore Hot Spare on Insertion"),
      json::field<&CtrlrPolicy::ExposeEnclosureDevices>("Expose Enclosure Devices"),
      json::field<&CtrlrPolicy::MaintainPDFailHistory>("Maintain PD Fail History"),
      json::field<&CtrlrPolicy::ReorderHostRequests>("Reorder Host Requests"),
      json::field<&CtrlrPolicy::AutoDetectBackPlane>("Auto detect BackPlane"),
      json::field<&CtrlrPolicy::LoadBalanceMode>("Load Balance Mode"),
      json::field<&CtrlrPolicy::SecurityKeyAssigned>("Security Key Assigned"),
      json::field<&CtrlrPolicy::DisableOnlineControllerReset>("Disable Online Controller Reset"),
      json::field<&CtrlrPolicy::UseDriveActivityForLocate>("Use drive activity for locate"),
  };
  // The 16 entries cover one vector of rows, two integers and 13 strings. The integers are the ECC
  // bucket size and its leak rate.
  return kFields;
}

// The boot block mixes integers and strings, yet the entries look alike because json::field takes
// the type from the member. To see which kind of value a key expects, look at the member's
// declaration in the struct.
std::span<const json::Field<CtrlrBoot>> jsonFields(const CtrlrBoot*) {
  // Two keys here are easy to confuse: "Max Drives to Spinup at One Time" and "Maximum number of
  // direct attached drives to spin up in 1 min". They differ in abbreviation, in letter case and
  // in writing "Spinup" as one word or two, and they fill separate integer members.
  static constexpr json::Field<CtrlrBoot> kFields[] = {
      json::field<&CtrlrBoot::BIOSEnumerateVDs>("BIOS Enumerate VDs"),
      json::field<&CtrlrBoot::StopBIOSOnError>("Stop BIOS on Error"),
      json::field<&CtrlrBoot::DelayDuringPOST>("Delay during POST"),
      json::field<&CtrlrBoot::SpinDownMode>("Spin Down Mode"),
      json::field<&CtrlrBoot::EnableCtrlR>("Enable Ctrl-R"),
      json::field<&CtrlrBoot::EnableWebBIOS>("Enable Web BIOS"),
      json::field<&CtrlrBoot::EnablePreBootCLI>("Enable PreBoot CLI"),
      json::field<&CtrlrBoot::EnableBIOS>("Enable BIOS"),
      json::field<&CtrlrBoot::MaxDrivesToSpinupAtOneTime>("Max Drives to Spinup at One Time"),
      json::field<&CtrlrBoot::MaximumNumberOfDirectAttachedDrivesToSpinUpIn1Min>(
          "Maximum number of direct attached drives to spin up in 1 min"),
      json::field<&CtrlrBoot::DelayAmongSpinupGroupsSec>("Delay Among Spinup Groups (sec)"),
      json::field<&CtrlrBoot::AllowBootWithPreservedCache>("Allow Boot with Preserved Cache"),
  };
  // Of the 12 entries five bind integers: the BIOS drive enumeration value, the two delays and the
  // two spin-up limits. The other seven bind strings, including those whose key begins with
  // "Enable".
  return kFields;
}

// Several keys of this block occur in other blocks too. "Restore Hot Spare on Insertion", "Expose
// Enclosure Devices", "Maintain PD Fail History" and "Disable Online Controller Reset" are also in
// the policy table, and "Read Policy" and "Write Policy" in the virtual drive table. Each struct
// keeps its own copy, so a key changed in one table is not changed in the others.
std::span<const json::Field<CtrlrDefaults>> jsonFields(const CtrlrDefaults*) {
  // Some keys run words together, namely "Phy PolaritySplit", "EnableLDBBM", "DisableHII" and
  // "EnableCrashDump", while their neighbours are spaced normally. "Un-Certified Hard Disk Drives"
  // has a hyphen that the member name drops. Search for the literal key, not for a spaced form of
  // the member name, when tracing a value back to the report.
  static constexpr json::Field<CtrlrDefaults> kFields[] = {
      json::field<&CtrlrDefaults::PhyPolarity>("Phy Polarity"),
      json::field<&CtrlrDefaults::PhyPolaritySplit>("Phy PolaritySplit"),
      json::field<&CtrlrDefaults::StripSize>("Strip Size"),
      json::field<&CtrlrDefaults::WritePolicy>("Write Policy"),
      json::field<&CtrlrDefaults::ReadPolicy>("Read Policy"),
      json::field<&CtrlrDefaults::CacheWhenBBUBad>("Cache When BBU Bad"),
      json::field<&CtrlrDefaults::CachedIO>("Cached IO"),
      json::field<&CtrlrDefaults::VDPowerSavePolicy>("VD PowerSave Policy"),
      json::field<&CtrlrDefaults::DefaultSpinDownTimeMins>("Default spin down time (mins)"),
      json::field<&CtrlrDefaults::CoercionMode>("Coercion Mode"),
      json::field<&CtrlrDefaults::ZCRConfig>("ZCR Config"),
      json::field<&CtrlrDefaults::MaxChainedEnclosures>("Max Chained Enclosures"),
      json::field<&CtrlrDefaults::DirectPDMapping>("Direct PD Mapping"),
      json::field<&CtrlrDefaults::RestoreHotSpareOnInsertion>("Restore Hot Spare on Insertion"),
      json::field<&CtrlrDefaults::ExposeEnclosureDevices>("Expose Enclosure Devices"),
      json::field<&CtrlrDefaults::MaintainPDFailHistory>("Maintain PD Fail History"),
      json::field<&CtrlrDefaults::ZeroBasedEnclosureEnumeration>(
          "Zero Based Enclosure Enumeration"),
      json::field<&CtrlrDefaults::DisablePuncturing>("Disable Puncturing"),
      json::field<&CtrlrDefaults::EnableLDBBM>("EnableLDBBM"),
      json::field<&CtrlrDefaults::DisableHII>("DisableHII"),
      json::field<&CtrlrDefaults::UnCertifiedHardDiskDrives>("Un-Certified Hard Disk Drives"),
      json::field<&CtrlrDefaults::SMARTMode>("SMART Mode"),
      json::field<&CtrlrDefaults::EnableLEDHeader>("Enable LED Header"),
      json::field<&CtrlrDefaults::LEDShowDriveActivity>("LED Show Drive Activity"),
      json::field<&CtrlrDefaults::DirtyLEDShowsDriveActivity>("Dirty LED Shows Drive Activity"),
      json::field<&CtrlrDefaults::EnableCrashDump>("EnableCrashDump"),
      json::field<&CtrlrDefaults::DisableOnlineControllerReset>("Disable Online Controller Reset"),
      json::field<&CtrlrDefaults::TreatSingleSpanR1EAsR10>("Treat Single span R1E as R10"),
      json::field<&CtrlrDefaults::PowerSavingOption>("Power Saving option"),
      json::field<&CtrlrDefaults::TTYLogInFlash>("TTY Log In Flash"),
      json::field<&CtrlrDefaults::AutoEnhancedImport>("Auto Enhanced Import"),
      json::field<&CtrlrDefaults::BreakMirrorRAIDSupport>("BreakMirror RAID Support"),
      json::field<&CtrlrDefaults::DisableJoinMirror>("Disable Join Mirror"),
      json::field<&CtrlrDefaults::EnableShieldState>("Enable Shield State"),
      json::field<&CtrlrDefaults::TimeTakenToDetectCME>("Time taken to detect CME"),
  };
  // The 35 entries bind four integers and 31 strings. Integers are used for the two polarity
  // values, the spin-down time in minutes and the number of chained enclosures.
  return kFields;
}

// The overload takes the outer struct only by type, like the others, so no CtrlrCaps object has to
// exist before its table can be asked for. That lets a caller inspect the fields first and create
// the object later.
std::span<const json::Field<CtrlrCaps>> jsonFields(const CtrlrCaps*) {
  // Slashes and units appear in the keys but not always in the members: "Mix of SAS/SATA of HDD
  // type in VD" and its SSD counterpart differ in a single word, so check that each stays with the
  // matching member. A swap would compile, because both members are strings.
  static constexpr json::Field<CtrlrCaps> kFields[] = {
      json::field<&CtrlrCaps::SupportedDrives>("Supported Drives"),
      json::field<&CtrlrCaps::RAIDLevelSupported>("RAID Level Supported"),
      json::field<&CtrlrCaps::EnableJBOD>("Enable JBOD"),
      json::field<&CtrlrCaps::MixInEnclosure>("Mix in Enclosure"),
      json::field<&CtrlrCaps::MixOfSASSATAOfHDDTypeInVD>("Mix of SAS/SATA of HDD type in VD"),
      json::field<&CtrlrCaps::MixOfSASSATAOfSSDTypeInVD>("Mix of SAS/SATA of SSD type in VD"),
      json::field<&CtrlrCaps::MixOfSSDHDDInVD>("Mix of SSD/HDD in VD"),
      json::field<&CtrlrCaps::SASDisable>("SAS Disable"),
      json::field<&CtrlrCaps::MaxArmsPerVD>("Max Arms Per VD"),
      json::field<&CtrlrCaps::MaxSpansPerVD>("Max Spans Per VD"),
      json::field<&CtrlrCaps::MaxArrays>("Max Arrays"),
      json::field<&CtrlrCaps::MaxVDPerArray>("Max VD per array"),
      json::field<&CtrlrCaps::MaxNumberOfVDs>("Max Number of VDs"),
      json::field<&CtrlrCaps::MaxParallelCommands>("Max Parallel Commands"),
      json::field<&CtrlrCaps::MaxSGECount>("Max SGE Count"),
      json::field<&CtrlrCaps::MaxDataTransferSize>("Max Data Transfer Size"),
      json::field<&CtrlrCaps::MaxStripsPerIO>("Max Strips PerIO"),
      json::field<&CtrlrCaps::MaxConfigurableCacheCadeSizeGB>(
          "Max Configurable CacheCade Size(GB)"),
      json::field<&CtrlrCaps::MaxTransportableDGs>("Max Transportable DGs"),
      json::field<&CtrlrCaps::EnableSnapdump>("Enable Snapdump"),
      json::field<&CtrlrCaps::EnableSCSIUnmap>("Enable SCSI Unmap"),
      json::field<&CtrlrCaps::ReadCacheBypassEnabledForParityRAIDLDs>(
          "Read cache bypass enabled for Parity RAID LDs"),
      json::field<&CtrlrCaps::FDEDriveMixSupport>("FDE Drive Mix Support"),
      json::field<&CtrlrCaps::MinStripSize>("Min Strip Size"),
      json::field<&CtrlrCaps::MaxStripSize>("Max Strip Size"),
  };
  // The 25 entries bind ten integers and 15 strings. A key starting with "Max" does not imply a
  // number: the data transfer size and the strip size are bound to string members.
  return kFields;
}

}  // namespace vornalt::storcli
