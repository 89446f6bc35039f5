#include "storcli/fetch.h"

#include "json/decode.h"

namespace vornalt::storcli {

Expected<Controllers> FetchCtrls(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                                 const Runner& runner) {
  return fetchSet(storCliPath, ctrlTargets(ids), &Controllers::Controllers,
                  json::decode<Controllers>, runs, runner);
}

Expected<Enclosures> FetchEnclosures(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                                     const Runner& runner) {
  return fetchSet(storCliPath, enclosureTargets(ids), &Enclosures::Enclosures,
                  json::decode<Enclosures>, runs, runner);
}

Expected<Slots> FetchSlots(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                           const Runner& runner) {
  return fetchSet(storCliPath, slotTargets(ids), &Slots::Slots, json::decode<Slots>, runs, runner);
}

Expected<BBUs> FetchBBUs(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                         const Runner& runner) {
  return fetchSet(storCliPath, bbuTargets(ids), &BBUs::Controllers, json::decode<BBUs>, runs,
                  runner);
}

Expected<CacheVaults> FetchCVs(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                               const Runner& runner) {
  return fetchSet(storCliPath, cvTargets(ids), &CacheVaults::Controllers, json::decode<CacheVaults>,
                  runs, runner);
}

Expected<void> FetchSystem(const std::string& storCliPath, System& out, CmdRun& run,
                           const Runner& runner) {
  return fetchWithoutTarget(storCliPath, json::decode<System>, out, run, runner);
}

}  // namespace vornalt::storcli
