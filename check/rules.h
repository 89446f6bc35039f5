#pragma once

// The rule groups of the evaluation pass (Status::check). Each group is a function over the
// model and the thresholds that appends its results; the table in rules.cpp lists the groups
// in the order the output keeps, each with the most results it can append, so that the result
// list is allocated once. The reports as wholes sit in rules.cpp, readings, counters and
// presences in rules_metrics.cpp, state words in rules_states.cpp. A new rule goes into its
// group; a new group is a function and its bound here and one row of the table.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "check/results.h"
#include "check/source.h"
#include "config/params.h"
#include "storcli/model.h"
#include "util/expected.h"

namespace vornalt::rules {

// The devices the rules cover. The controller report is fetched per controller whatever an
// explicit device names, so its lists hold every device of that controller and are narrowed
// here: a controller ID selects its virtual drives and drives, an enclosure ID the drives in
// that enclosure, a drive ID that drive. As in the fetches, numbers after the third are
// ignored; without IDs everything is selected.
class DeviceFilter {
 public:
  explicit DeviceFilter(std::span<const DeviceId> ids) : ids_(ids) {}

  bool controller(std::uint64_t ctl) const;
  bool virtualDrives(std::uint64_t ctl) const;
  bool drive(const storcli::DeviceAddress& at) const;

 private:
  template <class Pred>
  bool any(Pred pred) const;

  std::span<const DeviceId> ids_;
};

// The controllers of the controller report by number, each once: explicit devices on one
// controller fetch its report once per device, and every copy holds the same lists. Entries
// without data or without a number are not in it.
using ControllerIndex = std::map<std::uint64_t, const storcli::Controller*>;

// What every group reads. The filter and the index are made once per run; a set the run did
// not gather is absent, and its groups append nothing.
struct Input {
  const Source& src;
  const ParamSet& warn;
  const ParamSet& crit;
  const DeviceFilter& devices;
  const ControllerIndex& controllers;

  // A state key turns its group on when it is true in either set; false or absent tests
  // nothing.
  bool on(std::optional<bool> ParamSet::*key) const {
    return (warn.*key).value_or(false) || (crit.*key).value_or(false);
  }
};

using Results = std::vector<Result>;

struct Group {
  // Appends the group's results; fails when a rule cannot read its value.
  Expected<void> (*run)(const Input& in, Results& out);
  // The most results run appends for src.
  std::size_t (*bound)(const Source& src);
};

// The groups in output order.
std::span<const Group> groups();

// The most results the groups append for src: the sum of their bounds.
std::size_t resultBound(const Source& src);

// rules.cpp: the reports as wholes. A report the check needs (controllers, drives, system
// overview) that StorCLI delivered for no controller entry is an UNKNOWN result of its own;
// a device that a report's "Detailed Status" names as failed is a CRITICAL one.
Expected<void> unansweredReports(const Input& in, Results& out);
std::size_t unansweredReportsBound(const Source& src);
Expected<void> failedDevices(const Input& in, Results& out);
std::size_t failedDevicesBound(const Source& src);

// How many of the reports the check needs StorCLI delivered for no entry: as many results as
// unansweredReports appends.
std::size_t unansweredCount(const Source& src);

// Why nothing at all could be judged, from the first needed report missing: "StorCLI reported
// no controller", with StorCLI's words in parentheses where it gave them; none when every
// needed report was delivered.
std::optional<std::string> unjudged(const Source& src);

// rules_metrics.cpp: readings and counters against numeric thresholds, presences, the
// StorCLI version.
Expected<void> systemHealth(const Input& in, Results& out);
std::size_t systemHealthBound(const Source& src);
Expected<void> controllerMetrics(const Input& in, Results& out);
std::size_t controllerMetricsBound(const Source& src);
Expected<void> driveMetrics(const Input& in, Results& out);
std::size_t driveMetricsBound(const Source& src);
Expected<void> bbus(const Input& in, Results& out);
std::size_t bbusBound(const Source& src);
Expected<void> cacheVaults(const Input& in, Results& out);
std::size_t cacheVaultsBound(const Source& src);
Expected<void> storcliVersion(const Input& in, Results& out);
std::size_t storcliVersionBound(const Source& src);

// rules_states.cpp: StorCLI's state words against the state switches.
Expected<void> deviceStates(const Input& in, Results& out);
std::size_t deviceStatesBound(const Source& src);
Expected<void> cacheStates(const Input& in, Results& out);
std::size_t cacheStatesBound(const Source& src);

// A unit without a controller number has no address: its results carry no path rather than
// an empty one, which would print as a stray blank and label.
std::optional<std::string> unitPath(const std::optional<std::uint64_t>& controller,
                                    std::string_view suffix);

}  // namespace vornalt::rules
