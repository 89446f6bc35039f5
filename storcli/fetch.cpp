#include "storcli/fetch.h"

#include "json/decode.h"

namespace vornalt::storcli {

template <class Set>
Expected<void> decodeReport(std::string_view bytes, Set& out, std::size_t capacity) {
  return json::decode(bytes, out, capacity);
}

template Expected<void> decodeReport(std::string_view, Controllers&, std::size_t);
template Expected<void> decodeReport(std::string_view, Enclosures&, std::size_t);
template Expected<void> decodeReport(std::string_view, Slots&, std::size_t);
template Expected<void> decodeReport(std::string_view, BBUs&, std::size_t);
template Expected<void> decodeReport(std::string_view, CacheVaults&, std::size_t);
template Expected<void> decodeReport(std::string_view, System&, std::size_t);

// The fetches decode each run's output with json::decodeConsuming: in place, and the bytes are
// let go once parsed.

Expected<Controllers> FetchCtrls(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                                 const Runner& runner, const RunSeen& seen) {
  return fetchSet(storCliPath, ctrlTargets(ids), &Controllers::Controllers,
                  json::decodeConsuming<Controllers>, runs, runner, seen);
}

Expected<Enclosures> FetchEnclosures(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                                     const Runner& runner, const RunSeen& seen) {
  return fetchSet(storCliPath, enclosureTargets(ids), &Enclosures::Enclosures,
                  json::decodeConsuming<Enclosures>, runs, runner, seen);
}

Expected<Slots> FetchSlots(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                           const Runner& runner, const RunSeen& seen) {
  return fetchSet(storCliPath, slotTargets(ids), &Slots::Slots, json::decodeConsuming<Slots>, runs,
                  runner, seen);
}

Expected<BBUs> FetchBBUs(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                         const Runner& runner, const RunSeen& seen) {
  return fetchSet(storCliPath, bbuTargets(ids), &BBUs::Controllers, json::decodeConsuming<BBUs>,
                  runs, runner, seen);
}

Expected<CacheVaults> FetchCVs(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                               const Runner& runner, const RunSeen& seen) {
  return fetchSet(storCliPath, cvTargets(ids), &CacheVaults::Controllers,
                  json::decodeConsuming<CacheVaults>, runs, runner, seen);
}

Expected<void> FetchSystem(const std::string& storCliPath, System& out, CmdRun& run,
                           const Runner& runner, const RunSeen& seen) {
  return fetchWithoutTarget(storCliPath, json::decodeConsuming<System>, out, run, runner, seen);
}

}  // namespace vornalt::storcli
