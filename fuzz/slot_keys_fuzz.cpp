// The address keys of the drive and enclosure reports: the input is a key, optionally followed
// by a NUL byte and the JSON value under it. An address read from a key reads the same again
// from the address text the program prints.

#include "fuzz/harness.h"
#include "storcli/address.h"
#include "storcli/fetch.h"
#include "storcli/report_decode.h"
#include "storcli/v7/slots.h"

using namespace vornalt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::asText(data, size);
  const std::string_view key = input.substr(0, input.find('\0'));

  if (auto drive = storcli::parseDriveKey(key);
      drive && drive->kind != storcli::DriveKeyKind::SideBlock) {
    std::string again = "Drive " + drive->address.path();
    if (drive->kind == storcli::DriveKeyKind::Detail) again += " - Detailed Information";
    auto reread = storcli::parseDriveKey(again);
    fuzz::require(reread && *reread == *drive, "a drive address reads back from its text");
  }

  if (auto enclosure = storcli::parseEnclosureKey(key)) {
    auto reread = storcli::parseEnclosureKey("Enclosure " + enclosure->path());
    fuzz::require(reread && *reread == *enclosure, "an enclosure address reads back from its text");
  }

  if (key.size() < input.size()) {
    // The value under the key, as one drive entry of a drive report.
    std::string report = R"({"Controllers":[{"Response Data":{)";
    std::string quoted;
    for (char c : key) {
      if (c == '"' || c == '\\') quoted += '\\';
      quoted += c;
    }
    report += "\"" + quoted + "\":";
    report += input.substr(key.size() + 1);
    report += "}}]}";
    (void)storcli::decodeReport<storcli::v7::Slots>(report);
  }
  return 0;
}
