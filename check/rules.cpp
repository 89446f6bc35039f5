// The evaluation pass: every rule group, in the order the output depends on.

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "check/status.h"
#include "log/logger.h"
#include "storcli/verinfo.h"
#include "util/text.h"
#include "version/semver.h"

namespace vornalt {

namespace {

using storcli::Health;

// Thresholds of one level; an absent set holds nothing.
const ParamSet& levelSet(const std::optional<ParamSet>& set) {
  static const ParamSet kEmpty;
  return set ? *set : kEmpty;
}

// A unit without a controller number has no address: its results carry no path rather than
// an empty one, which would print as a stray blank and label.
std::optional<std::string> unitPath(const std::optional<std::uint64_t>& controller,
                                    std::string_view suffix) {
  if (!controller) return std::nullopt;
  return storcli::controllerPath(*controller, suffix);
}

// The devices of the controller report that the state rules cover. The controller report is
// fetched per controller whatever an explicit device names, so its lists hold every device of
// that controller and are narrowed here: a controller ID selects its virtual drives and
// drives, an enclosure ID the drives in that enclosure, a drive ID that drive. As in the
// fetches, numbers after the third are ignored; without IDs everything is selected.
class DeviceFilter {
 public:
  explicit DeviceFilter(std::vector<DeviceId> ids) : ids_(std::move(ids)) {}

  bool controller(std::uint64_t ctl) const {
    return any([&](const DeviceId& id) { return !id.empty() && id[0] == ctl; });
  }
  bool virtualDrives(std::uint64_t ctl) const {
    return any([&](const DeviceId& id) { return id.size() == 1 && id[0] == ctl; });
  }
  bool drive(const storcli::DeviceAddress& at) const {
    return any([&](const DeviceId& id) {
      if (id.empty() || id[0] != at.controller) return false;
      if (id.size() == 1) return true;
      if (!at.enclosure || id[1] != *at.enclosure) return false;
      return id.size() == 2 || id[2] == at.slot;
    });
  }

 private:
  template <class Pred>
  bool any(Pred pred) const {
    return ids_.empty() || std::any_of(ids_.begin(), ids_.end(), pred);
  }

  std::vector<DeviceId> ids_;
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

class Evaluator {
 public:
  Evaluator(const vornalt::Source& src, const StatusParams& params, std::vector<Result>& out)
      : src_(src),
        params_(params),
        warn_(levelSet(params.Warn)),
        crit_(levelSet(params.Crit)),
        out_(out) {}

  Expected<void> run() {
    unanswered();
    systemHealth();
    controllers();
    if (auto r = drives(); !r) return r;
    failedDevices();
    if (auto r = deviceStates(); !r) return r;
    if (auto r = cacheStates(); !r) return r;
    if (auto r = units(src_.BBUs, kBbuGroup); !r) return r;
    if (auto r = units(src_.CVs, kCvGroup); !r) return r;
    return storcliVersion();
  }

  // How many results say that a report the check needs was not delivered.
  std::size_t unansweredResults() const { return unanswered_; }

 private:
  // A report the check needs that StorCLI delivered for no controller entry is an UNKNOWN
  // result of its own that says why, so that what the other reports show is still judged.
  void unanswered() {
    for (const NeededReport& report : kNeededReports) {
      const storcli::Delivery* d = report.delivery(src_);
      if (d && d->answered > 0) continue;
      Result r;
      r.Name = report.name;
      r.Current = nothingReported(report.what, d ? d->failure : std::nullopt, ": ");
      r.SuppressTarget = true;
      r.Level = IcingaStatus::Unknown;
      out_.push_back(std::move(r));
      ++unanswered_;
    }
  }

  // A device that StorCLI names as failed in a report's "Detailed Status" is CRITICAL whatever
  // the thresholds: StorCLI could not read it, which on a drive is what a failure looks like.
  void failedDevices() {
    const struct {
      std::string_view name;
      const storcli::Delivery* delivery;
    } reports[] = {
        {"System report", src_.System ? &src_.System->delivery : nullptr},
        {"Controller report", src_.Controller ? &src_.Controller->delivery : nullptr},
        {"Enclosure report", src_.Enclosures ? &src_.Enclosures->delivery : nullptr},
        {"Drive report", src_.Slots ? &src_.Slots->delivery : nullptr},
        {"BBU report", src_.BBUs ? &src_.BBUs->delivery : nullptr},
        {"Cachevault report", src_.CVs ? &src_.CVs->delivery : nullptr},
    };
    for (const auto& report : reports) {
      if (!report.delivery) continue;
      std::vector<std::string_view> seen;  // runs of explicit targets may name a device twice
      for (const storcli::DeviceFailure& f : report.delivery->failedDevices) {
        if (std::ranges::find(seen, f.path) != seen.end()) continue;
        seen.push_back(f.path);
        std::string words = "StorCLI: " + f.status;
        if (f.errorCode) words += ", error " + std::to_string(*f.errorCode);
        if (!f.message.empty()) words += ", " + quoteText(f.message);
        Result r;
        r.Name = report.name;
        r.Path = f.path;
        r.Current = std::move(words);
        r.SuppressTarget = true;
        r.Level = IcingaStatus::Crit;
        out_.push_back(std::move(r));
      }
    }
  }

  // Controller operational health and BBU health, per row of the system overview.
  void systemHealth() {
    if (!src_.System) return;
    for (const storcli::OverviewRow& row : src_.System->rows) {
      out_.push_back(healthWord("Controller operational health", row.controller, row.health));
      out_.push_back(healthWord("BBU health", row.controller, row.bbu));
    }
  }

  static Result healthWord(std::string_view name, std::uint64_t ctl,
                           const storcli::HealthWord& word) {
    Result r;
    r.Name = name;
    r.Path = storcli::controllerPath(ctl);
    r.Msg = "is";
    r.Current = word.text;
    r.TargetCrit = word.healthy;
    if (!word.ok) {
      r.Level = IcingaStatus::Crit;
      r.Msg = "is not";
    }
    return r;
  }

  void controllers() {
    if (!src_.Controller) return;
    for (const storcli::Controller& c : src_.Controller->controllers) {
      if (!c.hasData) continue;
      const std::optional<std::string> path = unitPath(c.number, "");
      if (const auto& chip = c.chip) {
        Result r;
        r.Name = "Controller Temperature (ROC)";
        r.Path = path;
        r.Msg = "is equal to";
        r.Unit = "C";
        r.Level = IcingaStatus::Unknown;
        if (warn_.CtrlTemp) r.TargetWarn = *warn_.CtrlTemp;
        if (crit_.CtrlTemp) r.TargetCrit = *crit_.CtrlTemp;
        // Without a sensor there is no reading to judge; the targets still show.
        if (chip->sensor) {
          r.Level = IcingaStatus::Ok;
          r.Current = chip->celsius;
          applyThresholds(r, warn_.CtrlTemp, crit_.CtrlTemp);
        }
        out_.push_back(std::move(r));
      }
      if (const auto& memory = c.memory) {
        Result unc;
        unc.Name = "Uncorrectable memory errors";
        unc.Path = path;
        unc.Msg = "is less than/equal to";
        unc.Current = memory->uncorrectable;
        unc.TargetCrit = std::int64_t{0};
        if (memory->uncorrectable > 0) {
          unc.Level = IcingaStatus::Crit;
          unc.Msg = "is greater than";
        }
        out_.push_back(std::move(unc));

        Result cor;
        cor.Name = "Correctable memory errors";
        cor.Path = path;
        cor.Msg = "is less than/equal to";
        cor.Current = memory->correctable;
        applyThresholds(cor, signedThreshold(warn_.Mem), signedThreshold(crit_.Mem));
        out_.push_back(std::move(cor));
      }
    }
  }

  // Six results per drive with a detailed report (five without a S.M.A.R.T alert flag), drives
  // in report order.
  Expected<void> drives() {
    if (!src_.Slots) return {};
    for (const storcli::Drive& drive : src_.Slots->drives) {
      if (!drive.health || !drive.address) continue;
      const storcli::DriveHealth& health = *drive.health;
      const std::string path = drive.address->path();

      if (health.smartAlert) {
        Result smart;
        smart.Name = "S.M.A.R.T alert";
        smart.Path = path;
        smart.Msg = "is";
        smart.Current = std::string("unflagged");
        smart.TargetCrit = std::string("unflagged");
        if (equalFoldAscii(*health.smartAlert, "yes")) {
          smart.Level = IcingaStatus::Crit;
          smart.Current = std::string("flagged");
        }
        out_.push_back(std::move(smart));
      } else {
        // StorCLI2 has no such flag: neither an OK nor a failure can be said.
        logger().debug(
            "Check: %s reports no S.M.A.R.T alert flag; it gets no S.M.A.R.T alert result.", path);
      }

      if (!health.temperature) {
        logger().debug("Check: %s reports no temperature; it gets no Disk temperature result.",
                       path);
      } else if (!*health.temperature) {
        return health.temperature->error();
      } else {
        Result temp;
        temp.Name = "Disk temperature";
        temp.Path = path;
        temp.Msg = "is less than or equal to";
        temp.Unit = "C";
        temp.Current = **health.temperature;
        applyThresholds(temp, warn_.PhysTemp, crit_.PhysTemp);
        out_.push_back(std::move(temp));
      }

      counter("Media error count", path, health.mediaErrors, warn_.MediaErr, crit_.MediaErr);
      counter("Predictive failures", path, health.predictiveFailures, warn_.PredictFail,
              crit_.PredictFail);
      counter("Shield counter", path, health.shieldCounter, warn_.ShieldCount, crit_.ShieldCount);
      counter("Uncategorized errors", path, health.otherErrors, warn_.OtherErrs, crit_.OtherErrs);
    }
    return {};
  }

  // A counter that StorCLI gives as "N/A" adds no result.
  void counter(std::string_view name, const std::string& path,
               const std::optional<std::uint64_t>& value, const std::optional<std::uint64_t>& warn,
               const std::optional<std::uint64_t>& crit) {
    if (!value) {
      logger().debug("Check: %s reports no %s (N/A); it gets no such result.", path, name);
      return;
    }
    Result r;
    r.Name = name;
    r.Path = path;
    r.Msg = "is less than or equal to";
    r.Current = *value;
    applyThresholds(r, signedThreshold(warn), signedThreshold(crit));
    out_.push_back(std::move(r));
  }

  // A state key turns its group on when it is true in either set; false or absent tests nothing.
  bool stateKeyOn(std::optional<bool> ParamSet::*key) const {
    return (warn_.*key).value_or(false) || (crit_.*key).value_or(false);
  }

  // The virtual drive group, then the drive group, from the lists of the controller report.
  Expected<void> deviceStates() {
    const bool vdOn = stateKeyOn(&ParamSet::VDState);
    const bool pdOn = stateKeyOn(&ParamSet::PDState);
    if ((!vdOn && !pdOn) || !src_.Controller) return {};
    auto ids = toIds(params_);
    if (!ids) return ids.error();
    const DeviceFilter filter(std::move(*ids));

    // Controllers in number order, each once: explicit devices on one controller fetch its
    // report once per device, and every copy holds the same lists.
    std::map<std::uint64_t, const storcli::Controller*> byNumber;
    for (const storcli::Controller& c : src_.Controller->controllers) {
      if (!c.hasData) continue;
      if (!c.number) {
        if (c.virtualDrives.empty() && c.drives.empty()) continue;
        logger().debug(
            "Check: Skipping the virtual drive and drive lists of a controller entry without a "
            "command status.");
        continue;
      }
      if (filter.controller(*c.number)) byNumber.emplace(*c.number, &c);
    }
    if (vdOn) {
      for (const auto& [number, c] : byNumber) virtualDriveStates(number, *c, filter);
    }
    if (pdOn) {
      for (const auto& [number, c] : byNumber) driveStates(number, *c, filter);
    }
    return {};
  }

  void virtualDriveStates(std::uint64_t ctl, const storcli::Controller& c,
                          const DeviceFilter& filter) {
    if (!filter.virtualDrives(ctl)) return;
    const std::string ctlPath = storcli::controllerPath(ctl);
    std::vector<std::pair<std::uint64_t, const storcli::State*>> vds;
    for (const storcli::VirtualDrive& vd : c.virtualDrives) {
      if (!vd.number || !vd.state) {
        logger().debug(
            "Check: Skipping a \"VD LIST\" entry of %s without a virtual drive "
            "number or state: \"DG/VD\" %s, \"State\" %s.",
            ctlPath, quoteText(vd.id), quoteText(vd.state ? vd.state->text : ""));
        continue;
      }
      vds.emplace_back(*vd.number, &*vd.state);
    }
    std::stable_sort(vds.begin(), vds.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [number, state] : vds) {
      out_.push_back(stateResult("Virtual drive state",
                                 storcli::controllerPath(ctl, "/v" + std::to_string(number)),
                                 *state, warn_.VDState, crit_.VDState));
    }
  }

  void driveStates(std::uint64_t ctl, const storcli::Controller& c, const DeviceFilter& filter) {
    const std::string ctlPath = storcli::controllerPath(ctl);
    std::vector<const storcli::Drive*> pds;
    for (const storcli::Drive& pd : c.drives) {
      if (!pd.address || !pd.state) {
        logger().debug(
            "Check: Skipping a \"PD LIST\" entry of %s without a drive place or "
            "state: \"EID:Slt\" %s, \"State\" %s.",
            ctlPath, quoteText(pd.place), quoteText(pd.state ? pd.state->text : ""));
        continue;
      }
      if (filter.drive(*pd.address)) pds.push_back(&pd);
    }
    // Drives without an enclosure (no enclosure sorts first) come before those in one.
    std::stable_sort(pds.begin(), pds.end(),
                     [](const auto* a, const auto* b) { return *a->address < *b->address; });
    for (const storcli::Drive* pd : pds) {
      out_.push_back(stateResult("Drive state", pd->address->path(), *pd->state, warn_.PDState,
                                 crit_.PDState));
    }
  }

  // A state result shows StorCLI's word alone: no relation and no target on its line, and no
  // performance data, since its value is no number. A warning key raises WARN for a degraded
  // or failed state, a critical key CRITICAL for a failed one.
  static Result stateResult(std::string_view name, std::string path, const storcli::State& state,
                            std::optional<bool> warn, std::optional<bool> crit) {
    Result r;
    r.Name = name;
    r.Path = std::move(path);
    r.Current = state.text;
    r.SuppressTarget = true;
    if (warn.value_or(false) && state.health != Health::Ok) r.Level = IcingaStatus::Warn;
    if (crit.value_or(false) && state.health == Health::Failed) r.Level = IcingaStatus::Crit;
    return r;
  }

  // The controllers of the controller report by number, each once; entries without data are
  // left out.
  using ControllerIndex = std::map<std::uint64_t, const storcli::Controller*>;

  // The cache protection group: the state of each battery, then of each CacheVault, each
  // controller's preserved cache, then each virtual drive's write cache. Each kind only when
  // its key is true; data that the reports do not carry is skipped with a debug record.
  Expected<void> cacheStates() {
    const bool bbuOn = stateKeyOn(&ParamSet::BBUState);
    const bool cvOn = stateKeyOn(&ParamSet::CVState);
    const bool preservedOn = stateKeyOn(&ParamSet::CachePreserved);
    const bool writeOn = stateKeyOn(&ParamSet::WriteThrough);
    if ((!bbuOn && !cvOn && !preservedOn && !writeOn) || !src_.Controller) return {};
    auto ids = toIds(params_);
    if (!ids) return ids.error();
    const DeviceFilter filter(std::move(*ids));

    ControllerIndex controllers;
    for (const storcli::Controller& c : src_.Controller->controllers) {
      if (!c.hasData) continue;
      if (!c.number) {
        logger().debug(
            "Check: Skipping the cache states of a controller entry without a command status.");
        continue;
      }
      controllers.emplace(*c.number, &c);
    }
    if (bbuOn) unitStates(src_.BBUs, kBbuState, controllers, filter);
    if (cvOn) unitStates(src_.CVs, kCvState, controllers, filter);
    for (const auto& [number, c] : controllers) {
      if (preservedOn && filter.controller(number)) preservedCache(number, *c);
    }
    for (const auto& [number, c] : controllers) {
      if (writeOn && filter.virtualDrives(number)) writeCaches(number, *c);
    }
    return {};
  }

  // The battery and the CacheVault state kinds differ only in these.
  struct UnitStateKind {
    std::string_view name;
    std::string_view word;  // names the unit in debug records
    std::string_view pathSuffix;
    std::optional<bool> ParamSet::*key;
    std::optional<storcli::UnitCondition> storcli::Controller::*state;
  };
  static constexpr UnitStateKind kBbuState{"BBU state", "BBU", "/bbu", &ParamSet::BBUState,
                                           &storcli::Controller::bbu};
  static constexpr UnitStateKind kCvState{"Cachevault state", "CacheVault", "/cv",
                                          &ParamSet::CVState, &storcli::Controller::cacheVault};

  // A unit without a state of its own takes the word its controller's entry lists and adds
  // what its own report flags. A unit that the controller report lists but whose own report
  // has none for it (its report failed, say) is judged by that word alone.
  void unitStates(const std::optional<storcli::UnitSet>& set, const UnitStateKind& k,
                  const ControllerIndex& controllers, const DeviceFilter& filter) {
    std::map<std::uint64_t, const storcli::CacheUnit*> units;
    if (set) {
      for (const storcli::CacheUnit& unit : set->units) {
        if (!unit.controller) {
          logger().debug("Check: Skipping the state of a %s entry without a command status.",
                         k.word);
          continue;
        }
        if (filter.controller(*unit.controller)) units.emplace(*unit.controller, &unit);
      }
    }
    for (const auto& [ctl, c] : controllers) {
      if (!(c->*k.state) || units.contains(ctl) || !filter.controller(ctl)) continue;
      logger().debug(
          "Check: The %s report has no unit of %s, whose controller report lists one; its state "
          "word alone is judged.",
          k.word, storcli::controllerPath(ctl));
      units.emplace(ctl, nullptr);
    }
    if (units.empty()) {
      logger().debug("Check: No %s reported, so no %s state to judge.", k.word, k.word);
      return;
    }
    static const std::vector<storcli::UnitCondition> kNoFlags;
    for (const auto& [ctl, unit] : units) {
      std::string path = storcli::controllerPath(ctl, k.pathSuffix);
      std::optional<storcli::State> state = unit ? unit->state : std::nullopt;
      if (!state) {
        const auto c = controllers.find(ctl);
        const storcli::Controller* entry = c == controllers.end() ? nullptr : c->second;
        if (!entry || !(entry->*k.state)) {
          logger().debug("Check: Skipping the state of %s: the controller report gives none.",
                         path);
          continue;
        }
        if (unit && !unit->flags) {
          logger().debug("Check: The report of %s has no flags; its state word alone is judged.",
                         path);
        }
        const bool flagged = unit && unit->flags;
        state = storcli::unitState(*(entry->*k.state), flagged ? *unit->flags : kNoFlags);
      }
      out_.push_back(stateResult(k.name, std::move(path), *state, warn_.*k.key, crit_.*k.key));
    }
  }

  void preservedCache(std::uint64_t ctl, const storcli::Controller& c) {
    const std::string path = storcli::controllerPath(ctl);
    if (!c.preservedCache) {
      logger().debug("Check: Skipping the preserved cache of %s: no Yes or No reported.", path);
      return;
    }
    out_.push_back(stateResult("Preserved cache", path, *c.preservedCache, warn_.CachePreserved,
                               crit_.CachePreserved));
  }

  void writeCaches(std::uint64_t ctl, const storcli::Controller& c) {
    const std::string ctlPath = storcli::controllerPath(ctl);
    if (c.cacheless) {
      logger().debug("Check: %s is an HBA without a cache; its write policies are not judged.",
                     ctlPath);
      return;
    }
    std::vector<std::pair<std::uint64_t, const storcli::State*>> vds;
    for (const storcli::VirtualDrive& vd : c.virtualDrives) {
      if (!vd.number || !vd.cache) {
        logger().debug(
            "Check: Skipping the write cache of a \"VD LIST\" entry of %s without a virtual "
            "drive number or a write policy: \"DG/VD\" %s.",
            ctlPath, quoteText(vd.id));
        continue;
      }
      vds.emplace_back(*vd.number, &*vd.cache);
    }
    std::stable_sort(vds.begin(), vds.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [number, cache] : vds) {
      out_.push_back(stateResult("Write cache",
                                 storcli::controllerPath(ctl, "/v" + std::to_string(number)),
                                 *cache, warn_.WriteThrough, crit_.WriteThrough));
    }
  }

  // The BBU and the CacheVault groups differ only in these.
  struct UnitGroup {
    std::string_view presenceName;
    std::string_view temperatureName;
    std::string_view pathSuffix;
    std::optional<bool> ParamSet::*presence;
    std::optional<std::int64_t> ParamSet::*temperature;
  };
  static constexpr UnitGroup kBbuGroup{"BBU", "BBU temperature", "/bbu", &ParamSet::BBU,
                                       &ParamSet::BbuTemp};
  static constexpr UnitGroup kCvGroup{"Cachevault", "Cachevault temperature", "/cv", &ParamSet::CV,
                                      &ParamSet::CVTemp};

  Expected<void> units(const std::optional<storcli::UnitSet>& set, const UnitGroup& g) {
    const auto& warnPresence = warn_.*g.presence;
    const auto& critPresence = crit_.*g.presence;
    const bool present = set && !set->units.empty();
    if (!present) {
      if (!warnPresence && !critPresence) return {};
      Result r = presenceResult(g.presenceName, std::nullopt, false);
      raisePresence(r, warnPresence, critPresence, false);
      out_.push_back(std::move(r));
      return {};
    }
    for (const storcli::CacheUnit& unit : set->units) {
      const std::optional<std::string> path = unitPath(unit.controller, g.pathSuffix);
      Result r = presenceResult(g.presenceName, path, true);
      raisePresence(r, warnPresence, critPresence, true);
      out_.push_back(std::move(r));

      if (!unit.temperature) continue;
      if (!*unit.temperature) return unit.temperature->error();
      Result temp;
      temp.Name = g.temperatureName;
      temp.Path = path;
      temp.Msg = "is less than or equal to";
      temp.Unit = "C";
      temp.Current = **unit.temperature;
      applyThresholds(temp, warn_.*g.temperature, crit_.*g.temperature);
      out_.push_back(std::move(temp));
    }
    return {};
  }

  static Result presenceResult(std::string_view name, std::optional<std::string> path,
                               bool present) {
    Result r;
    r.Name = name;
    r.Path = std::move(path);
    r.Msg = "is valid";
    r.Current = present;
    r.SuppressTarget = true;
    return r;
  }

  // A level rises when the expected presence differs from the actual one.
  static void raisePresence(Result& r, const std::optional<bool>& warn,
                            const std::optional<bool>& crit, bool present) {
    if (warn) {
      r.TargetWarn = *warn;
      if (*warn != present) {
        r.Msg = "is not valid";
        r.Level = IcingaStatus::Warn;
      }
    }
    if (crit) {
      r.TargetCrit = *crit;
      if (*crit != present) {
        r.Msg = "is not valid";
        r.Level = IcingaStatus::Crit;
      }
    }
  }

  // "v" + the lower-cased text without one leading "v".
  static std::string vForm(std::string_view text) {
    std::string s = toLowerAscii(text);
    if (!s.empty() && s.front() == 'v') s.erase(0, 1);
    return "v" + s;
  }

  // A minimum may be a semantic version or StorCLI's own notation.
  static Expected<std::string> minimumTarget(const std::string& minVer) {
    std::string target = vForm(minVer);
    if (version::isValid(target)) return target;
    auto info = storcli::verToSemVer(minVer);
    if (!info) return info.error();
    return vForm(info->semVer);
  }

  Expected<void> storcliVersion() {
    // Without a controller report there is no version StorCLI answered with.
    if (!src_.Controller || src_.Controller->delivery.answered == 0 ||
        src_.Controller->controllers.empty()) {
      return {};
    }
    const storcli::Controller& first = src_.Controller->controllers.front();
    auto info = storcli::verToSemVer(first.cliVersion);
    if (!info) return info.error();
    Result r;
    r.Name = "StorCLI version";
    r.Msg = "is greater than or equal to";
    const std::string current = vForm(info->semVer);
    r.Current = current;
    if (warn_.MinVer) {
      auto target = minimumTarget(*warn_.MinVer);
      if (!target) return target.error();
      r.TargetWarn = *target;
      if (version::compare(current, *target) < 0) {
        r.Msg = "is less than";
        r.Level = IcingaStatus::Warn;
      }
    }
    if (crit_.MinVer) {
      auto target = minimumTarget(*crit_.MinVer);
      if (!target) return target.error();
      r.TargetCrit = *target;
      if (version::compare(current, *target) < 0) {
        r.Msg = "is less than";
        r.Level = IcingaStatus::Crit;
      }
    }
    out_.push_back(std::move(r));
    return {};
  }

  std::size_t unanswered_ = 0;
  const vornalt::Source& src_;
  const StatusParams& params_;
  const ParamSet& warn_;
  const ParamSet& crit_;
  std::vector<Result>& out_;
};

// At least as many results as the evaluation pass can append for src, so that the list is
// allocated once: the pass appends one result per metric and copies none.
std::size_t resultBound(const vornalt::Source& src) {
  constexpr std::size_t kPerOverviewRow = 2;  // operational health, BBU health
  // chip temperature, two counters, preserved cache, the BBU and CacheVault state words
  constexpr std::size_t kPerController = 6;
  constexpr std::size_t kPerDrive = 6;  // S.M.A.R.T, temperature, four counters
  constexpr std::size_t kPerUnit = 3;   // state, presence, temperature
  // the StorCLI version, and a result for each needed report that was not delivered
  std::size_t n = 1 + std::size(kNeededReports);
  const auto failed = [](const auto& set) { return set ? set->delivery.failedDevices.size() : 0; };
  n += failed(src.System) + failed(src.Controller) + failed(src.Enclosures) + failed(src.Slots) +
       failed(src.BBUs) + failed(src.CVs);
  if (src.System) n += kPerOverviewRow * src.System->rows.size();
  if (src.Controller) {
    for (const storcli::Controller& c : src.Controller->controllers) {
      n += kPerController + 2 * c.virtualDrives.size() + c.drives.size();  // VDs: state, cache
    }
  }
  if (src.Slots) n += kPerDrive * src.Slots->drives.size();
  n += kPerUnit * (src.BBUs ? std::max<std::size_t>(src.BBUs->units.size(), 1) : 1);
  n += kPerUnit * (src.CVs ? std::max<std::size_t>(src.CVs->units.size(), 1) : 1);
  return n;
}

}  // namespace

Expected<void> Status::check() {
  const vornalt::Source& s = Source;
  Results.emplace();
  Results->reserve(resultBound(s));
  static const StatusParams kNone;
  Evaluator eval(s, Thresholds ? *Thresholds : kNone, *Results);
  if (auto r = eval.run(); !r) return r;
  if (Results->size() == eval.unansweredResults()) {
    // Nothing at all could be judged: the first report missing says why.
    for (const NeededReport& report : kNeededReports) {
      const storcli::Delivery* d = report.delivery(s);
      if (d && d->answered > 0) continue;
      Unjudged = nothingReported(report.what, d ? d->failure : std::nullopt, " (");
      break;
    }
    logger().warning("Check: %s; nothing to judge, UNKNOWN.", Unjudged);
    Results.reset();
    return {};
  }
  State = overallState(*Results);
  // A report that could not be read must not leave the run OK.
  if (State == IcingaStatus::Ok && eval.unansweredResults() > 0) State = IcingaStatus::Unknown;
  return {};
}

}  // namespace vornalt
