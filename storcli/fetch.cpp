#include "storcli/fetch.h"

#include "json/decode.h"

namespace vornalt::storcli {

template <class Set>
Expected<void> decodeReport(std::string_view bytes, Set& out) {
  return json::decode(bytes, out);
}

template Expected<void> decodeReport(std::string_view, Controllers&);
template Expected<void> decodeReport(std::string_view, Enclosures&);
template Expected<void> decodeReport(std::string_view, Slots&);
template Expected<void> decodeReport(std::string_view, BBUs&);
template Expected<void> decodeReport(std::string_view, CacheVaults&);
template Expected<void> decodeReport(std::string_view, System&);

Expected<Controllers> FetchCtrls(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                                 const Runner& runner) {
  return fetchSet(storCliPath, ctrlTargets(ids), &Controllers::Controllers,
                  decodeReport<Controllers>, runs, runner);
}

Expected<Enclosures> FetchEnclosures(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                                     const Runner& runner) {
  return fetchSet(storCliPath, enclosureTargets(ids), &Enclosures::Enclosures,
                  decodeReport<Enclosures>, runs, runner);
}

Expected<Slots> FetchSlots(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                           const Runner& runner) {
  return fetchSet(storCliPath, slotTargets(ids), &Slots::Slots, decodeReport<Slots>, runs, runner);
}

Expected<BBUs> FetchBBUs(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                         const Runner& runner) {
  return fetchSet(storCliPath, bbuTargets(ids), &BBUs::Controllers, decodeReport<BBUs>, runs,
                  runner);
}

Expected<CacheVaults> FetchCVs(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                               const Runner& runner) {
  return fetchSet(storCliPath, cvTargets(ids), &CacheVaults::Controllers, decodeReport<CacheVaults>,
                  runs, runner);
}

Expected<void> FetchSystem(const std::string& storCliPath, System& out, CmdRun& run,
                           const Runner& runner) {
  return fetchWithoutTarget(storCliPath, decodeReport<System>, out, run, runner);
}

}  // namespace vornalt::storcli
