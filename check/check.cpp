#include "check/check.h"

#include <string_view>
#include <vector>

#include "json/decode.h"
#include "log/logger.h"
#include "storcli/fetch.h"

namespace vornalt {

namespace {

// Logs the captured output of every run made, numbered from 1. The system set has a single
// run and its standard-output line carries no number.
void logRuns(std::string_view word, const storcli::RunList& runs, bool numbered) {
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const auto& run = runs[i];
    if (!run || run->out.empty()) continue;
    if (numbered) {
      logger().debug(std::string("Check: ") + std::string(word) +
                         " bytes fetching output command %d ('%s') STDOUT:\n%s",
                     i + 1, run->text(), run->out);
    } else {
      logger().debug(std::string("Check: ") + std::string(word) +
                         " bytes fetching output command ('%s') STDOUT:\n%s",
                     run->text(), run->out);
    }
  }
}

void logRunErrors(std::string_view word, const storcli::RunList& runs) {
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const auto& run = runs[i];
    if (!run || run->err.empty()) continue;
    logger().debug(std::string("Check: ") + std::string(word) +
                       " bytes fetching output command %d ('%s') STDERR:\n%s",
                   i + 1, run->text(), run->err);
  }
}

// Fills one data set from its saved input, or by fetching it.
template <class Set, class Fetch>
Expected<void> gather(std::string_view word, const std::optional<std::string>& input,
                      std::optional<Set>& slot, bool numberedOutput, Fetch fetch) {
  const std::string w(word);
  if (input) {
    logger().debug("Check: " + w + " bytes were explicitly provided; parsing:\n%s", *input);
    slot.emplace();
    if (auto r = json::decode(*input, *slot); !r) {
      logger().err("Check: Received error parsing " + w + " bytes: %v", r.error());
      return r;
    }
    return {};
  }
  logger().debug("Check: " + w + " bytes were not explicitly provided; fetching.");
  storcli::RunList runs;
  Expected<void> fetched = fetch(slot, runs);
  logRuns(word, runs, numberedOutput);
  if (!fetched) {
    logger().err("Check: Received error fetching " + w + " bytes: %v", fetched.error());
    logRunErrors(word, runs);
    return fetched;
  }
  return {};
}

}  // namespace

Expected<Status> Check(const CheckInputs& in, const std::string& storcliPath,
                       const StatusParams* params, const storcli::Runner& runner) {
  Status status;
  status.Thresholds = params;
  if (!params || (!params->Warn && !params->Crit)) {
    logger().warning("Check: No configured thresholds; bailing early with UNKNOWN.");
    status.State = IcingaStatusUnknown;
    return status;
  }
  logger().debug("Check: Performing checks.");

  auto ids = ToIds(*params);
  if (!ids) {
    logger().err("Check: Received error rendering explicit controllers to IDs: %v", ids.error());
    return ids.error();
  }
  const storcli::DeviceIds devices = *ids;

  // Adapts a fetch of the five per-target kinds to gather().
  auto perTarget = [&](auto fetchFn) {
    return [&, fetchFn](auto& slot, storcli::RunList& runs) -> Expected<void> {
      auto set = fetchFn(storcliPath, devices, runs, runner);
      if (!set) return set.error();
      slot = std::move(*set);
      return {};
    };
  };

  vornalt::Source& src = status.Source;
  if (auto r = gather("Controller", in.Ctrl, src.Controller, true, perTarget(storcli::FetchCtrls));
      !r)
    return r.error();
  if (auto r =
          gather("Enclosure", in.Enc, src.Enclosures, true, perTarget(storcli::FetchEnclosures));
      !r)
    return r.error();
  if (auto r = gather("Slot", in.Slot, src.Slots, true, perTarget(storcli::FetchSlots)); !r)
    return r.error();
  if (auto r = gather("BBU", in.Bbu, src.BBUs, true, perTarget(storcli::FetchBBUs)); !r)
    return r.error();
  if (auto r = gather("Cachevault", in.Cv, src.CVs, true, perTarget(storcli::FetchCVs)); !r)
    return r.error();
  auto fetchSystem = [&](std::optional<storcli::System>& slot,
                         storcli::RunList& runs) -> Expected<void> {
    // The system set is kept even when its decode fails, as the fetch hands it back.
    slot.emplace();
    runs.assign(1, std::nullopt);
    return storcli::FetchSystem(storcliPath, *slot, runs[0].emplace(), runner);
  };
  if (auto r = gather("System", in.Sys, src.System, false, fetchSystem); !r) return r.error();

  if (auto r = status.Check(); !r) {
    logger().err("Check: Received error checking thresholds: %v", r.error());
    return r.error();
  }
  return status;
}

}  // namespace vornalt
