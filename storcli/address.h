#pragma once

// Device addresses: how StorCLI names controllers, enclosures and drives in its reports, and
// how the check prints them. Every form is read and written here and nowhere else.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "util/expected.h"

namespace vornalt::storcli {

// A controller, an enclosure on it, or a drive. A drive attached without an enclosure has a
// slot and no enclosure. Ordered by controller, enclosure (none first) and slot.
struct DeviceAddress {
  std::uint64_t controller = 0;
  std::optional<std::uint64_t> enclosure;
  std::optional<std::uint64_t> slot;

  // StorCLI's path: "/c0", "/c0/e252", "/c0/e252/s1", or "/c0/s24" without an enclosure.
  std::string path() const;

  friend bool operator==(const DeviceAddress&, const DeviceAddress&) = default;
  friend auto operator<=>(const DeviceAddress&, const DeviceAddress&) = default;
};

// The path of a unit of a controller: "/c0" followed by suffix, e.g. "/bbu", "/cv", "/v0".
std::string controllerPath(std::uint64_t controller, std::string_view suffix = {});

// What a key of the drive report names: the drive's row list ("Drive /c0/e252/s1"), its
// detailed block ("Drive /c0/e252/s1 - Detailed Information"), or a block StorCLI adds beside
// them ("Drive /c0/e64/s5 Hot Spare Information").
enum class DriveKeyKind { Rows, Detail, SideBlock };

struct DriveKey {
  DeviceAddress address;
  DriveKeyKind kind = DriveKeyKind::Rows;

  friend bool operator==(const DriveKey&, const DriveKey&) = default;
};

// Reads a drive key in any letter case: "Drive /c0/e252/s1", "DRIVE /C0/E252/S1 - Detailed
// Information", the bare "0/252/1", "Drive /c1/s4" for a drive without an enclosure, or a side
// block. A key that begins with a double quote is read as a JSON string first. A key of other
// than three address parts (or two, the second an "s" part) fails with errBadIdStr; a part
// that is not a decimal number fails with the number's error.
Expected<DriveKey> parseDriveKey(std::string_view key);

// Reads an enclosure key in any letter case: "Enclosure /c0/e252", "ENCLOSURE /C0/E252 " or
// "0/252". Fails like parseDriveKey, for exactly two parts.
Expected<DeviceAddress> parseEnclosureKey(std::string_view key);

// The drive at "EID:Slt" of a controller's drive list: "252:1", or " :24" for a drive without
// an enclosure; none for any other shape.
std::optional<DeviceAddress> parsePlace(std::uint64_t controller, std::string_view eidSlt);

// The virtual drive number of a "DG/VD" text such as "0/239"; none for any other shape.
std::optional<std::uint64_t> parseVirtualDriveNumber(std::string_view dgvd);

}  // namespace vornalt::storcli
