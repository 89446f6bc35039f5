/*
 * Ties the JSON keys of a controller's capability block to the members of CtrlrCaps through one
 * constant table. Nothing is decoded here: the function hands out pairs of key text and member,
 * and its caller walks them through the returned span.
 */
#include "json/decode.h"
#include "storcli/ctrlr_caps.h"

namespace vornalt::storcli {

// The pointer has no name and is never read; its type alone selects this overload, so a null
// pointer of the right type is enough.
std::span<const json::Field<CtrlrCaps>> jsonFields(const CtrlrCaps*) {
  // Static storage keeps the rows alive after the return; with a plain local array the span would
  // dangle. The keys are data to match, so uneven spellings such as "Max Strips PerIO" beside "Max
  // VD per array" must stay as they are.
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
  return kFields;
}

}  // namespace vornalt::storcli
