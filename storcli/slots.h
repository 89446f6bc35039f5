#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "json/fields.h"
#include "storcli/envelope.h"
#include "util/expected.h"

namespace vornalt::storcli {

// The kind of drive data a slot report key labels.
using slotDataType = unsigned;
inline constexpr slotDataType SltDataTypeBasic = 0;     // the short row list
inline constexpr slotDataType SltDataTypeDetailed = 1;  // the detailed block

// A drive address and the kind of data it labels. StorCLI names drives by key, e.g.
// "Drive /c0/e252/s1" (basic) and "Drive /c0/e252/s1 - Detailed Information" (detailed).
// Ordered by controller, enclosure, slot, then kind, so a map visits drives in address order.
struct SlotID {
  std::uint64_t ControllerID = 0;
  std::uint64_t EnclosureID = 0;
  std::uint64_t SlotID = 0;
  slotDataType DataType = SltDataTypeBasic;

  friend bool operator==(const struct SlotID&, const struct SlotID&) = default;
  friend auto operator<=>(const struct SlotID&, const struct SlotID&) = default;
};

// Parses a drive key such as "Drive /c0/e252/s1", "DRIVE /C0/E252/S1 - Detailed Information"
// or "0/252/1". A key that begins with a double quote is read as a JSON string first. A key
// without exactly three address parts fails with ErrBadIdStr; a part that is not a decimal
// number fails with the number's error.
Expected<SlotID> parseSlotID(std::string_view key);

// True for a key that names a drive followed by words other than " - Detailed Information",
// such as "Drive /c0/e64/s5 Hot Spare Information": StorCLI adds such blocks beside the drive
// data, and they are not drive data.
bool isDriveSideBlock(std::string_view key);

// Drive data under one drive key: the basic row list or the detailed block.
class SlotDataIface {
 public:
  virtual ~SlotDataIface() = default;
  // "/c%d/e%d/s%d" of the drive's address.
  virtual std::string GetID() const = 0;
  // SltDataTypeBasic or SltDataTypeDetailed.
  virtual slotDataType GetSlotDataType() const = 0;
  // A copy of the drive's address.
  virtual struct SlotID GetSlotID() const = 0;
};

// One row of a basic drive value.
struct SltDiskData {
  std::string EIDSlt;
  std::uint64_t DID = 0;
  std::string State;
  // StorCLI prints "-" for drives outside any drive group.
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
};
std::span<const json::Field<SltDiskData>> jsonFields(const SltDiskData*);

// The value under a key "Drive /c%d/e%d/s%d": a list of rows.
class SltDataBasic : public SlotDataIface {
 public:
  std::vector<SltDiskData> Disks;
  struct SlotID ID;

  std::string GetID() const override;
  slotDataType GetSlotDataType() const override { return SltDataTypeBasic; }
  struct SlotID GetSlotID() const override {
    return ID;
  }
};

// The detailed part whose key ends in "State"; the drive rules read it.
struct SltDataDetailedState {
  std::uint64_t ShieldCounter = 0;
  std::uint64_t MediaErrorCount = 0;
  std::uint64_t OtherErrorCount = 0;
  std::string DriveTemperature;
  std::uint64_t PredictiveFailureCount = 0;
  std::string SMARTAlertFlaggedByDrive;
};
std::span<const json::Field<SltDataDetailedState>> jsonFields(const SltDataDetailedState*);

// The detailed part whose key ends in "Device attributes".
struct SltDataDetailedDevAttrs {
  std::string SN;
  std::string ManufacturerId;
  std::string ModelNumber;
  std::string NANDVendor;
  std::string WWN;
  std::string FirmwareRevision;
  std::string FirmwareReleaseNumber;
  std::string RawSize;
  std::string CoercedSize;
  std::string NonCoercedSize;
  std::string DeviceSpeed;
  std::string LinkSpeed;
  std::string WriteCache;
  std::string LogicalSectorSize;
  std::string PhysicalSectorSize;
  std::string ConnectorName;
};
std::span<const json::Field<SltDataDetailedDevAttrs>> jsonFields(const SltDataDetailedDevAttrs*);

// One element of "Port Information".
struct SltDataDetailedPolPort {
  std::int64_t Port = 0;
  std::string Status;
  std::string Linkspeed;
  std::string SASAddress;
};
std::span<const json::Field<SltDataDetailedPolPort>> jsonFields(const SltDataDetailedPolPort*);

// The detailed part whose key ends in "Policies/Settings".
struct SltDataDetailedPolicies {
  std::string DrivePosition;
  // Older StorCLI writes the enclosure position as a number.
  std::optional<NumOrString> EnclosurePosition;
  std::string ConnectedPortNumber;
  std::uint64_t SequenceNumber = 0;
  std::string CommissionedSpare;
  std::string EmergencySpare;
  std::uint64_t LastPredictiveFailureEventSequenceNumber = 0;
  std::string SuccessfulDiagnosticsCompletionOn;
  std::string FDEType;
  std::string SEDCapable;
  std::string SEDEnabled;
  std::string Secured;
  std::string CryptographicEraseCapable;
  std::string SanitizeSupport;
  std::string Locked;
  std::string NeedsEKMAttention;
  std::string PIEligible;
  std::string Certified;
  std::string WidePortCapable;
  std::string UnmapCapable;
  std::string UnmapCapableForLDs;
  std::string Multipath;
  std::vector<SltDataDetailedPolPort> Ports;
};
std::span<const json::Field<SltDataDetailedPolicies>> jsonFields(const SltDataDetailedPolicies*);

// The value under a key "Drive /c%d/e%d/s%d - Detailed Information". Its parts are named
// after the drive ("Drive /c0/e252/s1 State"); the words after the drive's path pick the part.
class SltDataDetailed : public SlotDataIface {
 public:
  std::optional<SltDataDetailedState> State;
  std::optional<SltDataDetailedDevAttrs> DeviceAttrs;
  std::optional<SltDataDetailedPolicies> Policies;
  std::optional<std::string> Inquiry;
  struct SlotID ID;

  std::string GetID() const override;
  slotDataType GetSlotDataType() const override { return SltDataTypeDetailed; }
  struct SlotID GetSlotID() const override {
    return ID;
  }
};

// Decoders of the two kinds of drive data; they leave the address alone.
void decodeJson(SltDataBasic& out, const simdjson::dom::element& e, json::Ctx& c);
void decodeJson(SltDataDetailed& out, const simdjson::dom::element& e, json::Ctx& c);

// The detailed data behind data, or null for basic data.
const SltDataDetailed* asDetailed(const SlotDataIface& data);

// Decodes the JSON text of one drive value under its key into basic or detailed data, as the
// key's kind says, with the address taken from the key.
Expected<std::unique_ptr<SlotDataIface>> slotDataFromBytes(std::string_view bytes,
                                                           std::string_view key);

// One controller entry of a slot report. Data is absent without "Response Data" and empty when
// it is an empty object or null; a drive with a row and a detailed block has two entries.
// Two keys naming the same address and kind keep the later one.
using SltSlot = Report<std::map<struct SlotID, std::unique_ptr<SlotDataIface>>>;
// Any member other than "Command Status" and "Response Data" (letter case counts) fails with
// ErrUnknownSlotData; any error fails the whole decode and leaves out unchanged.
void decodeJson(SltSlot& out, const simdjson::dom::element& e, json::Ctx& c);

// The slot report (/cALL/eALL/sALL show all J): one entry per controller.
struct Slots {
  std::vector<SltSlot> Slots;
};
std::span<const json::Field<Slots>> jsonFields(const Slots*);

}  // namespace vornalt::storcli
