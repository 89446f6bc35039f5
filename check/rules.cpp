// The evaluation pass: the table of rule groups in output order, what every group shares, and
// the groups that judge the reports as wholes.

#include "check/rules.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <string>
#include <utility>

#include "check/status.h"
#include "log/logger.h"
#include "util/text.h"

namespace vornalt {

namespace rules {

template <class Pred>
bool DeviceFilter::any(Pred pred) const {
  return ids_.empty() || std::any_of(ids_.begin(), ids_.end(), pred);
}

bool DeviceFilter::controller(std::uint64_t ctl) const {
  return any([&](const DeviceId& id) { return !id.empty() && id[0] == ctl; });
}

bool DeviceFilter::virtualDrives(std::uint64_t ctl) const {
  return any([&](const DeviceId& id) { return id.size() == 1 && id[0] == ctl; });
}

bool DeviceFilter::drive(const storcli::DeviceAddress& at) const {
  return any([&](const DeviceId& id) {
    if (id.empty() || id[0] != at.controller) return false;
    if (id.size() == 1) return true;
    if (!at.enclosure || id[1] != *at.enclosure) return false;
    return id.size() == 2 || id[2] == at.slot;
  });
}

std::optional<std::string> unitPath(const std::optional<std::uint64_t>& controller,
                                    std::string_view suffix) {
  if (!controller) return std::nullopt;
  return storcli::controllerPath(*controller, suffix);
}

namespace {

// The order of the output: the reports not delivered, the overview's health columns, each
// controller's readings and counters, each drive's, the devices StorCLI names as failed, the
// virtual drive and drive states, the cache protection states, the batteries, the CacheVaults,
// the StorCLI version.
constexpr Group kGroups[] = {
    {unansweredReports, unansweredReportsBound},
    {systemHealth, systemHealthBound},
    {controllerMetrics, controllerMetricsBound},
    {driveMetrics, driveMetricsBound},
    {failedDevices, failedDevicesBound},
    {deviceStates, deviceStatesBound},
    {cacheStates, cacheStatesBound},
    {bbus, bbusBound},
    {cacheVaults, cacheVaultsBound},
    {storcliVersion, storcliVersionBound},
};

// "StorCLI reported no drive", and StorCLI's own words when it gave them: after " (" in
// parentheses, as the bare UNKNOWN line has them, or after ": " as a result's value does.
std::string nothingReported(std::string_view what, const std::optional<std::string>& failure,
                            std::string_view open) {
  std::string why = "StorCLI reported no " + std::string(what);
  if (failure) {
    // StorCLI's words, escaped so that they stay on the status line, and without the bar that
    // would start the performance data.
    std::string quoted = quoteText(*failure);
    std::ranges::replace(quoted, '|', '/');
    why += open;
    why += quoted;
    if (open == " (") why += ')';
  }
  return why;
}

// The reports the check needs, in the order the bare UNKNOWN line names the first one missing:
// a report is missing when StorCLI answered for none of its controller entries. No rule reads
// the enclosure report, so a host without enclosures is judged like any other.
struct NeededReport {
  std::string_view name;  // the result's name
  std::string_view what;  // what StorCLI reported none of
  const storcli::Delivery* (*delivery)(const vornalt::Source&);

  bool missing(const vornalt::Source& src) const {
    const storcli::Delivery* d = delivery(src);
    return !d || d->answered == 0;
  }
  std::optional<std::string> failure(const vornalt::Source& src) const {
    const storcli::Delivery* d = delivery(src);
    return d ? d->failure : std::nullopt;
  }
};
template <auto field>
const storcli::Delivery* deliveryOf(const vornalt::Source& src) {
  const auto& set = src.*field;
  return set ? &set->delivery : nullptr;
}
constexpr NeededReport kNeededReports[] = {
    {"Controller report", "controller", deliveryOf<&vornalt::Source::Controller>},
    {"Drive report", "drive", deliveryOf<&vornalt::Source::Slots>},
    {"System report", "system overview", deliveryOf<&vornalt::Source::System>},
};

// Every report, in the order its failed devices are judged.
struct AnyReport {
  std::string_view name;
  const storcli::Delivery* (*delivery)(const vornalt::Source&);
};
constexpr AnyReport kReports[] = {
    {"System report", deliveryOf<&vornalt::Source::System>},
    {"Controller report", deliveryOf<&vornalt::Source::Controller>},
    {"Enclosure report", deliveryOf<&vornalt::Source::Enclosures>},
    {"Drive report", deliveryOf<&vornalt::Source::Slots>},
    {"BBU report", deliveryOf<&vornalt::Source::BBUs>},
    {"Cachevault report", deliveryOf<&vornalt::Source::CVs>},
};

ControllerIndex indexControllers(const vornalt::Source& src) {
  ControllerIndex index;
  if (!src.Controller) return index;
  for (const storcli::Controller& c : src.Controller->controllers) {
    if (c.hasData && c.number) index.emplace(*c.number, &c);
  }
  return index;
}

// Thresholds of one level; an absent set holds nothing.
const ParamSet& levelSet(const std::optional<ParamSet>& set) {
  static const ParamSet kEmpty;
  return set ? *set : kEmpty;
}

}  // namespace

std::span<const Group> groups() {
  return kGroups;
}

std::size_t resultBound(const Source& src) {
  return std::accumulate(std::begin(kGroups), std::end(kGroups), std::size_t{0},
                         [&](std::size_t n, const Group& g) { return n + g.bound(src); });
}

// A report the check needs that StorCLI delivered for no controller entry is an UNKNOWN result
// of its own that says why, so that what the other reports show is still judged.
Expected<void> unansweredReports(const Input& in, Results& out) {
  for (const NeededReport& report : kNeededReports) {
    if (!report.missing(in.src)) continue;
    Result r;
    r.Name = report.name;
    r.Current = nothingReported(report.what, report.failure(in.src), ": ");
    r.SuppressTarget = true;
    r.Level = IcingaStatus::Unknown;
    out.push_back(std::move(r));
  }
  return {};
}

std::size_t unansweredReportsBound(const Source& src) {
  return unansweredCount(src);
}

std::size_t unansweredCount(const Source& src) {
  return static_cast<std::size_t>(std::ranges::count_if(
      kNeededReports, [&](const NeededReport& report) { return report.missing(src); }));
}

std::optional<std::string> unjudged(const Source& src) {
  for (const NeededReport& report : kNeededReports) {
    if (report.missing(src)) return nothingReported(report.what, report.failure(src), " (");
  }
  return std::nullopt;
}

// A device that StorCLI names as failed in a report's "Detailed Status" is CRITICAL whatever
// the thresholds: StorCLI could not read it, which on a drive is what a failure looks like.
Expected<void> failedDevices(const Input& in, Results& out) {
  for (const AnyReport& report : kReports) {
    const storcli::Delivery* delivery = report.delivery(in.src);
    if (!delivery) continue;
    std::vector<std::string_view> seen;  // runs of explicit targets may name a device twice
    for (const storcli::DeviceFailure& f : delivery->failedDevices) {
      if (std::ranges::find(seen, f.path) != seen.end()) continue;
      seen.push_back(f.path);
      // StorCLI's words stay on the status line and start no performance data.
      const bool plain = std::ranges::all_of(
          f.status, [](char ch) { return ch >= ' ' && ch != '|' && ch != '"' && ch != 0x7f; });
      std::string words = "StorCLI: " + (plain ? f.status : quoteText(f.status));
      if (f.errorCode) words += ", error " + std::to_string(*f.errorCode);
      if (!f.message.empty()) words += ", " + quoteText(f.message);
      std::ranges::replace(words, '|', '/');
      Result r;
      r.Name = report.name;
      r.Path = f.path;
      r.Current = std::move(words);
      r.SuppressTarget = true;
      r.Level = IcingaStatus::Crit;
      out.push_back(std::move(r));
    }
  }
  return {};
}

std::size_t failedDevicesBound(const Source& src) {
  std::size_t n = 0;
  for (const AnyReport& report : kReports) {
    if (const storcli::Delivery* d = report.delivery(src)) n += d->failedDevices.size();
  }
  return n;
}

}  // namespace rules

Expected<void> Status::check(std::span<const DeviceId> devices) {
  const vornalt::Source& s = Source;
  static const StatusParams kNone;
  const StatusParams& params = Thresholds ? *Thresholds : kNone;
  const rules::DeviceFilter filter(devices);
  const rules::ControllerIndex controllers = rules::indexControllers(s);
  const rules::Input in{s, rules::levelSet(params.Warn), rules::levelSet(params.Crit), filter,
                        controllers};
  Results.emplace();
  Results->reserve(rules::resultBound(s));
  for (const rules::Group& group : rules::groups()) {
    if (auto r = group.run(in, *Results); !r) return r;
  }
  const std::size_t unanswered = rules::unansweredCount(s);
  if (Results->size() == unanswered) {
    // Nothing at all could be judged: the first report missing says why.
    if (auto why = rules::unjudged(s)) Unjudged = std::move(*why);
    logger().warning("Check: %s; nothing to judge, UNKNOWN.", Unjudged);
    Results.reset();
    return {};
  }
  State = overallState(*Results);
  // A report that could not be read must not leave the run OK.
  if (State == IcingaStatus::Ok && unanswered > 0) State = IcingaStatus::Unknown;
  return {};
}

}  // namespace vornalt
