#include "storcli/unit_flags.h"

#include <string>

#include "util/text.h"

namespace vornalt::storcli {

namespace {

struct Flag {
  std::string_view property;
  std::string_view text;  // as the state shows it
  Health health;
  bool learnCycle = false;
};

// A pack that must be replaced, is gone, or cannot take the cache has failed; the other
// conditions leave the cache protected for now. A running learn cycle is no fault at all.
constexpr Flag kFlags[] = {
    {"Replacement required", "replacement required", Health::Failed},
    {"Pack is about to fail & should be replaced", "pack is about to fail", Health::Failed},
    {"Battery Pack Missing", "battery pack missing", Health::Failed},
    {"No space to cache offload", "no space to cache offload", Health::Failed},
    {"Learn Cycle Active", "learn cycle", Health::Ok, true},
    {"Learn Cycle Timeout", "learn cycle timeout", Health::Degraded},
    {"Remaining Capacity Low", "remaining capacity low", Health::Degraded},
    {"I2C Errors Detected", "I2C errors detected", Health::Degraded},
    {"Module microcode update required", "module microcode update required", Health::Degraded},
    {"Cache Offload premium feature required", "cache offload premium feature required",
     Health::Degraded},
};

}  // namespace

std::optional<UnitCondition> raisedFlag(std::string_view property, std::string_view value) {
  if (!equalFoldAscii(trimSpace(value), "Yes")) return std::nullopt;
  for (const Flag& f : kFlags) {
    if (f.property == property) return UnitCondition{std::string(f.text), f.health, f.learnCycle};
  }
  return std::nullopt;
}

}  // namespace vornalt::storcli
