// The rule groups of StorCLI's state words: virtual drives and drives, then the cache
// protection (batteries, CacheVaults, preserved cache, write caches). Each kind only when its
// state key is true; data that the reports do not carry is skipped with a debug record.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/rules.h"
#include "log/logger.h"
#include "util/text.h"

namespace vornalt::rules {

namespace {

using storcli::Health;

// A state result shows StorCLI's word alone: no relation and no target on its line, and no
// performance data, since its value is no number. A warning key raises WARN for a degraded or
// failed state, a critical key CRITICAL for a failed one.
Result stateResult(std::string_view name, std::string path, const storcli::State& state,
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

// One result per virtual drive of a controller that has the state member (its state or its
// write cache), in number order, named "/c0/v3"; a row without a number or without that state
// is skipped with a debug record that says why.
template <class Skipped>
void virtualDriveResults(std::uint64_t ctl, const storcli::Controller& c,
                         std::optional<storcli::State> storcli::VirtualDrive::*member,
                         std::string_view name, const std::optional<bool>& warn,
                         const std::optional<bool>& crit, Skipped skipped, Results& out) {
  std::vector<std::pair<std::uint64_t, const storcli::State*>> vds;
  for (const storcli::VirtualDrive& vd : c.virtualDrives) {
    if (!vd.number || !(vd.*member)) {
      skipped(vd);
      continue;
    }
    vds.emplace_back(*vd.number, &*(vd.*member));
  }
  std::stable_sort(vds.begin(), vds.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [number, state] : vds) {
    out.push_back(stateResult(name, storcli::controllerPath(ctl, "/v" + std::to_string(number)),
                              *state, warn, crit));
  }
}

void virtualDriveStates(const Input& in, std::uint64_t ctl, const storcli::Controller& c,
                        Results& out) {
  if (!in.devices.virtualDrives(ctl)) return;
  const std::string ctlPath = storcli::controllerPath(ctl);
  virtualDriveResults(
      ctl, c, &storcli::VirtualDrive::state, "Virtual drive state", in.warn.VDState,
      in.crit.VDState,
      [&](const storcli::VirtualDrive& vd) {
        logger().debug(
            "Check: Skipping a \"VD LIST\" entry of %s without a virtual drive "
            "number or state: \"DG/VD\" %s, \"State\" %s.",
            ctlPath, quoteText(vd.id), quoteText(vd.state ? vd.state->text : ""));
      },
      out);
}

void driveStates(const Input& in, std::uint64_t ctl, const storcli::Controller& c, Results& out) {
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
    if (in.devices.drive(*pd.address)) pds.push_back(&pd);
  }
  // Drives without an enclosure (no enclosure sorts first) come before those in one.
  std::stable_sort(pds.begin(), pds.end(),
                   [](const auto* a, const auto* b) { return *a->address < *b->address; });
  for (const storcli::Drive* pd : pds) {
    out.push_back(stateResult("Drive state", pd->address->path(), *pd->state, in.warn.PDState,
                              in.crit.PDState));
  }
}

// The battery and the CacheVault state kinds differ only in these.
struct UnitStateKind {
  std::string_view name;
  std::string_view word;  // names the unit in debug records
  std::string_view pathSuffix;
  std::optional<bool> ParamSet::*key;
  std::optional<storcli::UnitCondition> storcli::Controller::*state;
  std::optional<storcli::UnitSet> Source::*set;
};
constexpr UnitStateKind kBbuState{
    "BBU state", "BBU", "/bbu", &ParamSet::BBUState, &storcli::Controller::bbu, &Source::BBUs};
constexpr UnitStateKind kCvState{
    "Cachevault state", "CacheVault", "/cv", &ParamSet::CVState, &storcli::Controller::cacheVault,
    &Source::CVs};

// A unit without a state of its own takes the word its controller's entry lists and adds what
// its own report flags. A unit that the controller report lists but whose own report has none
// for it (its report failed, say) is judged by that word alone.
void unitStates(const Input& in, const UnitStateKind& k, Results& out) {
  const std::optional<storcli::UnitSet>& set = in.src.*k.set;
  std::map<std::uint64_t, const storcli::CacheUnit*> units;
  if (set) {
    for (const storcli::CacheUnit& unit : set->units) {
      if (!unit.controller) {
        logger().debug("Check: Skipping the state of a %s entry without a command status.", k.word);
        continue;
      }
      if (in.devices.controller(*unit.controller)) units.emplace(*unit.controller, &unit);
    }
  }
  for (const auto& [ctl, c] : in.controllers) {
    if (!(c->*k.state) || units.contains(ctl) || !in.devices.controller(ctl)) continue;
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
      const auto c = in.controllers.find(ctl);
      const storcli::Controller* entry = c == in.controllers.end() ? nullptr : c->second;
      if (!entry || !(entry->*k.state)) {
        logger().debug("Check: Skipping the state of %s: the controller report gives none.", path);
        continue;
      }
      if (unit && !unit->flags) {
        logger().debug("Check: The report of %s has no flags; its state word alone is judged.",
                       path);
      }
      const bool flagged = unit && unit->flags;
      state = storcli::unitState(*(entry->*k.state), flagged ? *unit->flags : kNoFlags);
    }
    out.push_back(stateResult(k.name, std::move(path), *state, in.warn.*k.key, in.crit.*k.key));
  }
}

void preservedCache(const Input& in, std::uint64_t ctl, const storcli::Controller& c,
                    Results& out) {
  const std::string path = storcli::controllerPath(ctl);
  if (!c.preservedCache) {
    logger().debug("Check: Skipping the preserved cache of %s: no Yes or No reported.", path);
    return;
  }
  out.push_back(stateResult("Preserved cache", path, *c.preservedCache, in.warn.CachePreserved,
                            in.crit.CachePreserved));
}

void writeCaches(const Input& in, std::uint64_t ctl, const storcli::Controller& c, Results& out) {
  const std::string ctlPath = storcli::controllerPath(ctl);
  if (c.cacheless) {
    logger().debug("Check: %s is an HBA without a cache; its write policies are not judged.",
                   ctlPath);
    return;
  }
  virtualDriveResults(
      ctl, c, &storcli::VirtualDrive::cache, "Write cache", in.warn.WriteThrough,
      in.crit.WriteThrough,
      [&](const storcli::VirtualDrive& vd) {
        logger().debug(
            "Check: Skipping the write cache of a \"VD LIST\" entry of %s without a virtual "
            "drive number or a write policy: \"DG/VD\" %s.",
            ctlPath, quoteText(vd.id));
      },
      out);
}

// A controller entry with data but no command status has no number to name its devices by.
void logUnnumbered(const Input& in, bool withListsOnly, const char* message) {
  for (const storcli::Controller& c : in.src.Controller->controllers) {
    if (!c.hasData || c.number) continue;
    if (withListsOnly && c.virtualDrives.empty() && c.drives.empty()) continue;
    logger().debug(message);
  }
}

}  // namespace

// The virtual drive states of every selected controller, then the drive states, from the lists
// of the controller report.
Expected<void> deviceStates(const Input& in, Results& out) {
  const bool vdOn = in.on(&ParamSet::VDState);
  const bool pdOn = in.on(&ParamSet::PDState);
  if ((!vdOn && !pdOn) || !in.src.Controller) return {};
  logUnnumbered(in, true,
                "Check: Skipping the virtual drive and drive lists of a controller entry without "
                "a command status.");
  for (const auto& [number, c] : in.controllers) {
    if (vdOn && in.devices.controller(number)) virtualDriveStates(in, number, *c, out);
  }
  for (const auto& [number, c] : in.controllers) {
    if (pdOn && in.devices.controller(number)) driveStates(in, number, *c, out);
  }
  return {};
}

std::size_t deviceStatesBound(const Source& src) {
  std::size_t n = 0;
  if (src.Controller) {
    for (const storcli::Controller& c : src.Controller->controllers) {
      n += c.virtualDrives.size() + c.drives.size();
    }
  }
  return n;
}

// The state of each battery, then of each CacheVault, each controller's preserved cache, then
// each virtual drive's write cache.
Expected<void> cacheStates(const Input& in, Results& out) {
  const bool bbuOn = in.on(&ParamSet::BBUState);
  const bool cvOn = in.on(&ParamSet::CVState);
  const bool preservedOn = in.on(&ParamSet::CachePreserved);
  const bool writeOn = in.on(&ParamSet::WriteThrough);
  if ((!bbuOn && !cvOn && !preservedOn && !writeOn) || !in.src.Controller) return {};
  logUnnumbered(in, false,
                "Check: Skipping the cache states of a controller entry without a command "
                "status.");
  if (bbuOn) unitStates(in, kBbuState, out);
  if (cvOn) unitStates(in, kCvState, out);
  for (const auto& [number, c] : in.controllers) {
    if (preservedOn && in.devices.controller(number)) preservedCache(in, number, *c, out);
  }
  for (const auto& [number, c] : in.controllers) {
    if (writeOn && in.devices.virtualDrives(number)) writeCaches(in, number, *c, out);
  }
  return {};
}

// Per controller entry its preserved cache, the battery and CacheVault words it lists, and a
// write cache per virtual drive; per unit of the BBU and CacheVault reports its state.
std::size_t cacheStatesBound(const Source& src) {
  std::size_t n = 0;
  if (src.Controller) {
    for (const storcli::Controller& c : src.Controller->controllers) {
      n += 3 + c.virtualDrives.size();
    }
  }
  for (const auto* set : {&src.BBUs, &src.CVs}) n += *set ? (*set)->units.size() : 0;
  return n;
}

}  // namespace vornalt::rules
