#include "storcli/targets.h"

namespace vornalt::storcli {

namespace {

using Id = std::vector<std::uint64_t>;

// Shared walk of every kind: the "all" target, or one target per ID that has a number.
template <class Build>
std::vector<std::string> targetsOf(DeviceIds ids, const char* all, Build build) {
  if (ids.empty()) return {all};
  std::vector<std::string> targets;
  targets.reserve(ids.size());
  for (const Id& id : ids) {
    // An empty ID would have to name a controller it does not have; it names nothing.
    if (id.empty()) continue;
    targets.push_back("/c" + std::to_string(id[0]) + build(id));
  }
  return targets;
}

std::string part(const Id& id, std::size_t i, const char* prefix) {
  return prefix + (i < id.size() ? std::to_string(id[i]) : std::string("ALL"));
}

}  // namespace

std::vector<std::string> ctrlTargets(DeviceIds ids) {
  return targetsOf(ids, "/cALL", [](const Id&) { return std::string(); });
}

std::vector<std::string> enclosureTargets(DeviceIds ids) {
  return targetsOf(ids, "/cALL/eALL", [](const Id& id) { return part(id, 1, "/e"); });
}

std::vector<std::string> slotTargets(DeviceIds ids) {
  return targetsOf(ids, "/cALL/eALL/sALL",
                   [](const Id& id) { return part(id, 1, "/e") + part(id, 2, "/s"); });
}

std::vector<std::string> bbuTargets(DeviceIds ids) {
  return targetsOf(ids, "/cALL/bbu", [](const Id&) { return std::string("/bbu"); });
}

std::vector<std::string> cvTargets(DeviceIds ids) {
  return targetsOf(ids, "/cALL/cv", [](const Id&) { return std::string("/cv"); });
}

}  // namespace vornalt::storcli
