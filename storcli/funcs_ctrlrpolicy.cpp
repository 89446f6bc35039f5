/*
 * Binds JSON keys to members for a controller's policy block, the rows of its policy table, its
 * boot settings and its factory defaults. Each overload is chosen by the type of an unread pointer
 * and returns a span over its own constant array, so the calls are independent of each other and
 * of any order. Some keys occur in more than one table, and each table binds them to its own
 * struct, which keeps a current policy apart from the default of the same name.
 */
#include "json/decode.h"
#include "storcli/ctrlr_caps.h"

namespace vornalt::storcli {

// Describes a single row with three columns; the enclosing block is bound separately by the
// CtrlrPolicy overload.
std::span<const json::Field<CtrlrPolicyTbl>> jsonFields(const CtrlrPolicyTbl*) {
  // The array must be static because the span holds just a pointer and a length, not the rows.
  static constexpr json::Field<CtrlrPolicyTbl> kFields[] = {
      json::field<&CtrlrPolicyTbl::Policy>("Policy"),
      json::field<&CtrlrPolicyTbl::Current>("Current"),
      json::field<&CtrlrPolicyTbl::Default>("Default"),
  };
  // The span takes its length from the array type, three here, so adding a row needs no count to
  // be updated.
  return kFields;
}

// Mixes one table-valued entry, "Policies Table", with settings that stand beside it in the same
// JSON object.
std::span<const json::Field<CtrlrPolicy>> jsonFields(const CtrlrPolicy*) {
  // Member names drop spaces and brackets but the keys keep them exactly: "Flush Time(Default)"
  // has no space before its bracket, while "ECC Bucket Leak Rate (hrs)" has one. Evening them out
  // would change the text being matched.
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
  // Four of these keys return in the CtrlrDefaults table: hot spare restore, enclosure exposure,
  // PD fail history and online controller reset. A change to the spelling of one usually concerns
  // both tables.
  return kFields;
}

// Two entries limit drive spin-up and are easily confused: one key counts drives "at One Time",
// the other direct attached drives "in 1 min".
std::span<const json::Field<CtrlrBoot>> jsonFields(const CtrlrBoot*) {
  // The unit of a delay is stated in the key where there is one, as with "(sec)", and the member
  // carries it as a suffix. "Delay during POST" names no unit, so neither does its member.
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
  return kFields;
}

// The longest table here. "Coercion Mode" is the key in this block, while CtrlrPolicy has "Drive
// Coercion Mode", so the two rows cannot be swapped.
std::span<const json::Field<CtrlrDefaults>> jsonFields(const CtrlrDefaults*) {
  // Several keys are written without spaces, such as "EnableLDBBM", "DisableHII" and
  // "EnableCrashDump", next to spaced ones such as "Enable LED Header". Both forms are literal
  // keys, so a new row should copy its key character by character.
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
  return kFields;
}

}  // namespace vornalt::storcli
