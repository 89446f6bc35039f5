#include "storcli/fetch.h"

#include "json/decode.h"
#include "storcli/bbus.h"
#include "storcli/cachevaults.h"
#include "storcli/controllers.h"
#include "storcli/enclosures.h"
#include "storcli/slots.h"
#include "storcli/system.h"

namespace vornalt::storcli {

template <class Report>
Expected<typename SetOf<Report>::type> decodeReport(std::string_view bytes, std::size_t capacity) {
  Report report{};
  if (auto r = json::decode(bytes, report, capacity); !r) return r.error();
  return toModel(std::move(report));
}

template Expected<ControllerSet> decodeReport<Controllers>(std::string_view, std::size_t);
template Expected<EnclosureSet> decodeReport<Enclosures>(std::string_view, std::size_t);
template Expected<DriveSet> decodeReport<Slots>(std::string_view, std::size_t);
template Expected<UnitSet> decodeReport<BBUs>(std::string_view, std::size_t);
template Expected<UnitSet> decodeReport<CacheVaults>(std::string_view, std::size_t);
template Expected<OverviewSet> decodeReport<System>(std::string_view, std::size_t);

namespace {

// The fetches decode each run's output in place, and the bytes are let go once parsed, before
// the records take their memory.
template <class Report>
Expected<typename SetOf<Report>::type> consume(std::string& bytes) {
  Report report{};
  if (auto r = json::decodeConsuming(bytes, report); !r) return r.error();
  return toModel(std::move(report));
}

}  // namespace

Expected<ControllerSet> fetchControllers(const std::string& storCliPath, DeviceIds ids,
                                         RunList& runs, const Runner& runner, const RunSeen& seen) {
  return fetchSet<ControllerSet>(storCliPath, ctrlTargets(ids), consume<Controllers>, runs, runner,
                                 seen);
}

Expected<EnclosureSet> fetchEnclosures(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                                       const Runner& runner, const RunSeen& seen) {
  return fetchSet<EnclosureSet>(storCliPath, enclosureTargets(ids), consume<Enclosures>, runs,
                                runner, seen);
}

Expected<DriveSet> fetchDrives(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                               const Runner& runner, const RunSeen& seen) {
  return fetchSet<DriveSet>(storCliPath, slotTargets(ids), consume<Slots>, runs, runner, seen);
}

Expected<UnitSet> fetchBbus(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                            const Runner& runner, const RunSeen& seen) {
  return fetchSet<UnitSet>(storCliPath, bbuTargets(ids), consume<BBUs>, runs, runner, seen);
}

Expected<UnitSet> fetchCacheVaults(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                                   const Runner& runner, const RunSeen& seen) {
  return fetchSet<UnitSet>(storCliPath, cvTargets(ids), consume<CacheVaults>, runs, runner, seen);
}

Expected<OverviewSet> fetchSystem(const std::string& storCliPath, CmdRun& run, const Runner& runner,
                                  const RunSeen& seen) {
  Expected<void> ran = runner(storCliPath, std::string(), run);
  if (seen) seen(0, run);
  if (!ran) return ran.error();
  return consume<System>(run.out);
}

}  // namespace vornalt::storcli
