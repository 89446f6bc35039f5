#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vornalt::storcli {

// Explicit device IDs, each holding numbers in the order controller, enclosure, slot (numbers
// after the third are ignored). An empty list means all devices.
using DeviceIds = std::span<const std::vector<std::uint64_t>>;

// The StorCLI targets of one fetch kind: the single "all" target when ids is empty, else one
// target per ID in ID order (two IDs giving the same target give it twice). An ID without
// any number names no device and gives no target, in every kind alike.

// "/cALL", or "/c<c>" per ID.
std::vector<std::string> ctrlTargets(DeviceIds ids);
// "/cALL/eALL", or "/c<c>/eALL" for an ID of one number, "/c<c>/e<e>" for longer ones.
std::vector<std::string> enclosureTargets(DeviceIds ids);
// "/cALL/eALL/sALL", or per ID "/c<c>" extended by "/eALL" or "/e<e>", then by "/sALL" or
// "/s<s>", as far as the ID has numbers.
std::vector<std::string> slotTargets(DeviceIds ids);
// "/cALL/bbu", or "/c<c>/bbu" per ID.
std::vector<std::string> bbuTargets(DeviceIds ids);
// "/cALL/cv", or "/c<c>/cv" per ID.
std::vector<std::string> cvTargets(DeviceIds ids);

}  // namespace vornalt::storcli
