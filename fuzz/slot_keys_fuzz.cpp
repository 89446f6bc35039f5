// The address keys of the slot and enclosure reports: the input is a key, optionally followed
// by a NUL byte and the JSON value under it. An address read from a key reads the same again
// from the address text the program prints.

#include "fuzz/harness.h"
#include "storcli/enclosures.h"
#include "storcli/slots.h"

using namespace vornalt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::asText(data, size);
  const std::string_view key = input.substr(0, input.find('\0'));

  if (auto id = storcli::parseSlotID(key)) {
    storcli::SltDataBasic printed;
    printed.ID = *id;
    std::string again = "Drive " + printed.GetID();
    if (id->DataType == storcli::SltDataTypeDetailed) again += " - Detailed Information";
    auto reread = storcli::parseSlotID(again);
    fuzz::require(reread && *reread == *id, "a drive address reads back from its text");
  }
  (void)storcli::isDriveSideBlock(key);

  if (auto id = storcli::parseEnclosureID(key)) {
    storcli::Enclosure printed;
    printed.ID = *id;
    auto reread = storcli::parseEnclosureID("Enclosure " + printed.GetID());
    fuzz::require(reread && *reread == *id, "an enclosure address reads back from its text");
  }

  if (key.size() < input.size()) {
    (void)storcli::slotDataFromBytes(input.substr(key.size() + 1), key);
  }
  return 0;
}
