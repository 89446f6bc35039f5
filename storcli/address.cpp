#include "storcli/address.h"

#include "json/parse.h"
#include "storcli/errors.h"
#include "util/decimal.h"
#include "util/text.h"

namespace vornalt::storcli {

namespace {

constexpr std::string_view kDrivePrefix = "drive /c";
constexpr std::string_view kDetailSuffix = " - detailed information";
constexpr std::string_view kEnclosurePrefix = "enclosure /c";

// Keys are read in any letter case. They are compared in place rather than lowered into a
// copy: a drive report holds thousands of them.
bool startsWithFold(std::string_view s, std::string_view lowerPrefix) {
  if (s.size() < lowerPrefix.size()) return false;
  for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
    if (lowerAscii(s[i]) != lowerPrefix[i]) return false;
  }
  return true;
}

bool endsWithFold(std::string_view s, std::string_view lowerSuffix) {
  return s.size() >= lowerSuffix.size() &&
         startsWithFold(s.substr(s.size() - lowerSuffix.size()), lowerSuffix);
}

// The key as the address parser sees it: unquoted (into storage when it is a JSON string),
// trimmed, without the leading "drive /c".
Expected<std::string_view> driveKeyBody(std::string_view key, std::string& storage) {
  std::string_view text = trimSpace(key);
  if (text.starts_with('"')) {
    simdjson::dom::parser parser;
    auto doc = json::parse(parser, text);
    if (!doc) return doc.error();
    auto s = json::stringValue(doc->root, doc->marks);
    if (!s) {
      return Error{"json: cannot unmarshal " + std::string(json::typeWord(doc->root, doc->marks)) +
                   " into a drive key of type string"};
    }
    storage.assign(*s);
    text = trimSpace(storage);
  }
  if (startsWithFold(text, kDrivePrefix)) text.remove_prefix(kDrivePrefix.size());
  return text;
}

// One number of a drive address: trimmed, without one leading letter (e or s), in decimal.
Expected<std::uint64_t> addressNumber(std::string_view part, char letter) {
  part = trimSpace(part);
  if (letter && !part.empty() && lowerAscii(part.front()) == letter) part.remove_prefix(1);
  part = trimSpace(part);
  auto n = parseUint64(part);
  // The message quotes the part as the lower-cased key shows it.
  if (!n) return parseUint64(toLowerAscii(part)).error();
  return n;
}

// Reads "C/eE/sS" (prefix letters optional, blanks around parts allowed) as a drive address,
// and "C/sS" (the letter required) as a drive attached without an enclosure.
Expected<DeviceAddress> driveAddress(std::string_view text) {
  constexpr std::size_t kParts = 3;  // controller, enclosure, slot
  std::string_view parts[kParts];
  std::size_t n = 0;
  for (;;) {
    if (n == kParts) return errBadIdStr();
    const std::size_t at = text.find('/');
    parts[n++] = text.substr(0, at);
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  const std::string_view second = n == 2 ? trimSpace(parts[1]) : std::string_view();
  if (!second.empty() && lowerAscii(second.front()) == 's') {
    auto ctl = addressNumber(parts[0], 0);
    if (!ctl) return ctl.error();
    auto slot = addressNumber(parts[1], 's');
    if (!slot) return slot.error();
    return DeviceAddress{*ctl, std::nullopt, *slot};
  }
  if (n != kParts) return errBadIdStr();
  const char letters[kParts] = {0, 'e', 's'};
  std::uint64_t nums[kParts];
  for (std::size_t i = 0; i < kParts; ++i) {
    auto v = addressNumber(parts[i], letters[i]);
    if (!v) return v.error();
    nums[i] = *v;
  }
  return DeviceAddress{nums[0], nums[1], nums[2]};
}

}  // namespace

std::string DeviceAddress::path() const {
  std::string p = controllerPath(controller);
  if (enclosure) p += "/e" + std::to_string(*enclosure);
  if (slot) p += "/s" + std::to_string(*slot);
  return p;
}

std::string controllerPath(std::uint64_t controller, std::string_view suffix) {
  std::string p = "/c" + std::to_string(controller);
  p += suffix;
  return p;
}

Expected<DriveKey> parseDriveKey(std::string_view key) {
  std::string storage;
  auto body = driveKeyBody(key, storage);
  if (!body) return body.error();
  std::string_view text = *body;
  if (endsWithFold(text, kDetailSuffix)) {
    text.remove_suffix(kDetailSuffix.size());
    auto address = driveAddress(text);
    if (!address) return address.error();
    return DriveKey{*address, DriveKeyKind::Detail};
  }
  auto address = driveAddress(text);
  if (address) return DriveKey{*address, DriveKeyKind::Rows};
  // A drive's path followed by other words names a block beside the drive's data.
  const std::string_view drive = firstWord(text);
  if (drive.size() < text.size()) {
    if (auto side = driveAddress(drive)) return DriveKey{*side, DriveKeyKind::SideBlock};
  }
  return address.error();
}

Expected<DeviceAddress> parseEnclosureKey(std::string_view key) {
  // The whole key is lowered first: a failing part is quoted in lower case.
  const std::string lowered = toLowerAscii(key);
  std::string_view text = trimSpace(lowered);
  if (text.starts_with(kEnclosurePrefix)) text.remove_prefix(kEnclosurePrefix.size());

  const auto parts = splitAll(text, '/');
  if (parts.size() != 2) return errBadIdStr();
  const std::string_view ctrl = trimSpace(parts[0]);
  std::string_view encl = trimSpace(parts[1]);
  if (encl.starts_with('e')) encl.remove_prefix(1);

  auto c = parseUint64(trimSpace(ctrl));
  if (!c) return c.error();
  auto e = parseUint64(trimSpace(encl));
  if (!e) return e.error();
  return DeviceAddress{*c, *e, std::nullopt};
}

std::optional<DeviceAddress> parsePlace(std::uint64_t controller, std::string_view eidSlt) {
  const std::vector<std::string_view> parts = splitAll(eidSlt, ':');
  if (parts.size() != 2) return std::nullopt;
  const auto slot = parseDecimalUint64(trimSpace(parts[1]));
  if (!slot) return std::nullopt;
  const std::string_view eid = trimSpace(parts[0]);
  if (eid.empty()) return DeviceAddress{controller, std::nullopt, slot.value};
  const auto enclosure = parseDecimalUint64(eid);
  if (!enclosure) return std::nullopt;
  return DeviceAddress{controller, enclosure.value, slot.value};
}

std::optional<std::uint64_t> parseVirtualDriveNumber(std::string_view dgvd) {
  const std::vector<std::string_view> parts = splitAll(dgvd, '/');
  if (parts.size() != 2 || !parseDecimalUint64(trimSpace(parts[0]))) return std::nullopt;
  const auto vd = parseDecimalUint64(trimSpace(parts[1]));
  if (!vd) return std::nullopt;
  return vd.value;
}

}  // namespace vornalt::storcli
