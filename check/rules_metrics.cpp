// The rule groups of readings and counters against numeric thresholds, of the presence of
// batteries and CacheVaults, and of the StorCLI version.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "check/rules.h"
#include "log/logger.h"
#include "storcli/verinfo.h"
#include "util/text.h"
#include "version/semver.h"

namespace vornalt::rules {

namespace {

Result healthWord(std::string_view name, std::uint64_t ctl, const storcli::HealthWord& word) {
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

// A counter that StorCLI gives as "N/A" adds no result.
void counter(std::string_view name, const std::string& path,
             const std::optional<std::uint64_t>& value, const std::optional<std::uint64_t>& warn,
             const std::optional<std::uint64_t>& crit, Results& out) {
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
  out.push_back(std::move(r));
}

// The BBU and the CacheVault groups differ only in these.
struct UnitGroup {
  std::string_view presenceName;
  std::string_view temperatureName;
  std::string_view pathSuffix;
  std::optional<bool> ParamSet::*presence;
  std::optional<std::int64_t> ParamSet::*temperature;
  std::optional<storcli::UnitSet> Source::*set;
};
constexpr UnitGroup kBbuGroup{"BBU",          "BBU temperature",  "/bbu",
                              &ParamSet::BBU, &ParamSet::BbuTemp, &Source::BBUs};
constexpr UnitGroup kCvGroup{"Cachevault",  "Cachevault temperature", "/cv",
                             &ParamSet::CV, &ParamSet::CVTemp,        &Source::CVs};

Result presenceResult(std::string_view name, std::optional<std::string> path, bool present) {
  Result r;
  r.Name = name;
  r.Path = std::move(path);
  r.Msg = "is valid";
  r.Current = present;
  r.SuppressTarget = true;
  return r;
}

// A level rises when the expected presence differs from the actual one.
void raisePresence(Result& r, const std::optional<bool>& warn, const std::optional<bool>& crit,
                   bool present) {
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

// Each unit's presence and temperature; one absence result when the set lists no unit and a
// presence is expected either way.
Expected<void> units(const Input& in, const UnitGroup& g, Results& out) {
  const std::optional<storcli::UnitSet>& set = in.src.*g.set;
  const auto& warnPresence = in.warn.*g.presence;
  const auto& critPresence = in.crit.*g.presence;
  const bool present = set && !set->units.empty();
  if (!present) {
    if (!warnPresence && !critPresence) return {};
    Result r = presenceResult(g.presenceName, std::nullopt, false);
    raisePresence(r, warnPresence, critPresence, false);
    out.push_back(std::move(r));
    return {};
  }
  for (const storcli::CacheUnit& unit : set->units) {
    const std::optional<std::string> path = unitPath(unit.controller, g.pathSuffix);
    Result r = presenceResult(g.presenceName, path, true);
    raisePresence(r, warnPresence, critPresence, true);
    out.push_back(std::move(r));

    if (!unit.temperature) continue;
    if (!*unit.temperature) return unit.temperature->error();
    Result temp;
    temp.Name = g.temperatureName;
    temp.Path = path;
    temp.Msg = "is less than or equal to";
    temp.Unit = "C";
    temp.Current = **unit.temperature;
    applyThresholds(temp, in.warn.*g.temperature, in.crit.*g.temperature);
    out.push_back(std::move(temp));
  }
  return {};
}

// Presence and temperature per unit, or the one absence result.
std::size_t unitsBound(const std::optional<storcli::UnitSet>& set) {
  return 2 * std::max<std::size_t>(set ? set->units.size() : 0, 1);
}

// "v" + the lower-cased text without one leading "v".
std::string vForm(std::string_view text) {
  std::string s = toLowerAscii(text);
  if (!s.empty() && s.front() == 'v') s.erase(0, 1);
  return "v" + s;
}

// A minimum may be a semantic version or StorCLI's own notation.
Expected<std::string> minimumTarget(const std::string& minVer) {
  std::string target = vForm(minVer);
  if (version::isValid(target)) return target;
  auto info = storcli::verToSemVer(minVer);
  if (!info) return info.error();
  return vForm(info->semVer);
}

}  // namespace

// Controller operational health and BBU health, per row of the system overview.
Expected<void> systemHealth(const Input& in, Results& out) {
  if (!in.src.System) return {};
  for (const storcli::OverviewRow& row : in.src.System->rows) {
    out.push_back(healthWord("Controller operational health", row.controller, row.health));
    out.push_back(healthWord("BBU health", row.controller, row.bbu));
  }
  return {};
}

std::size_t systemHealthBound(const Source& src) {
  return src.System ? 2 * src.System->rows.size() : 0;
}

// The chip temperature and the two memory error counters of each controller entry with data.
Expected<void> controllerMetrics(const Input& in, Results& out) {
  if (!in.src.Controller) return {};
  for (const storcli::Controller& c : in.src.Controller->controllers) {
    if (!c.hasData) continue;
    const std::optional<std::string> path = unitPath(c.number, "");
    if (const auto& chip = c.chip) {
      Result r;
      r.Name = "Controller Temperature (ROC)";
      r.Path = path;
      r.Msg = "is equal to";
      r.Unit = "C";
      r.Level = IcingaStatus::Unknown;
      if (in.warn.CtrlTemp) r.TargetWarn = *in.warn.CtrlTemp;
      if (in.crit.CtrlTemp) r.TargetCrit = *in.crit.CtrlTemp;
      // Without a sensor there is no reading to judge; the targets still show.
      if (chip->sensor) {
        r.Level = IcingaStatus::Ok;
        r.Current = chip->celsius;
        applyThresholds(r, in.warn.CtrlTemp, in.crit.CtrlTemp);
      }
      out.push_back(std::move(r));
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
      out.push_back(std::move(unc));

      Result cor;
      cor.Name = "Correctable memory errors";
      cor.Path = path;
      cor.Msg = "is less than/equal to";
      cor.Current = memory->correctable;
      applyThresholds(cor, signedThreshold(in.warn.Mem), signedThreshold(in.crit.Mem));
      out.push_back(std::move(cor));
    }
  }
  return {};
}

std::size_t controllerMetricsBound(const Source& src) {
  return src.Controller ? 3 * src.Controller->controllers.size() : 0;
}

// Six results per drive with a detailed report (five without a S.M.A.R.T alert flag), drives
// in report order.
Expected<void> driveMetrics(const Input& in, Results& out) {
  if (!in.src.Slots) return {};
  for (const storcli::Drive& drive : in.src.Slots->drives) {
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
      out.push_back(std::move(smart));
    } else {
      // StorCLI2 has no such flag: neither an OK nor a failure can be said.
      logger().debug(
          "Check: %s reports no S.M.A.R.T alert flag; it gets no S.M.A.R.T alert result.", path);
    }

    if (!health.temperature) {
      logger().debug("Check: %s reports no temperature; it gets no Disk temperature result.", path);
    } else if (!*health.temperature) {
      return health.temperature->error();
    } else {
      Result temp;
      temp.Name = "Disk temperature";
      temp.Path = path;
      temp.Msg = "is less than or equal to";
      temp.Unit = "C";
      temp.Current = **health.temperature;
      applyThresholds(temp, in.warn.PhysTemp, in.crit.PhysTemp);
      out.push_back(std::move(temp));
    }

    counter("Media error count", path, health.mediaErrors, in.warn.MediaErr, in.crit.MediaErr, out);
    counter("Predictive failures", path, health.predictiveFailures, in.warn.PredictFail,
            in.crit.PredictFail, out);
    counter("Shield counter", path, health.shieldCounter, in.warn.ShieldCount, in.crit.ShieldCount,
            out);
    counter("Uncategorized errors", path, health.otherErrors, in.warn.OtherErrs, in.crit.OtherErrs,
            out);
  }
  return {};
}

std::size_t driveMetricsBound(const Source& src) {
  return src.Slots ? 6 * src.Slots->drives.size() : 0;
}

Expected<void> bbus(const Input& in, Results& out) {
  return units(in, kBbuGroup, out);
}
std::size_t bbusBound(const Source& src) {
  return unitsBound(src.BBUs);
}

Expected<void> cacheVaults(const Input& in, Results& out) {
  return units(in, kCvGroup, out);
}
std::size_t cacheVaultsBound(const Source& src) {
  return unitsBound(src.CVs);
}

// The version of the StorCLI that answered the first controller entry, against the minimums.
Expected<void> storcliVersion(const Input& in, Results& out) {
  // Without a controller report there is no version StorCLI answered with.
  if (!in.src.Controller || in.src.Controller->delivery.answered == 0 ||
      in.src.Controller->controllers.empty()) {
    return {};
  }
  const storcli::Controller& first = in.src.Controller->controllers.front();
  auto info = storcli::verToSemVer(first.cliVersion);
  if (!info) return info.error();
  Result r;
  r.Name = "StorCLI version";
  r.Msg = "is greater than or equal to";
  const std::string current = vForm(info->semVer);
  r.Current = current;
  if (in.warn.MinVer) {
    auto target = minimumTarget(*in.warn.MinVer);
    if (!target) return target.error();
    r.TargetWarn = *target;
    if (version::compare(current, *target) < 0) {
      r.Msg = "is less than";
      r.Level = IcingaStatus::Warn;
    }
  }
  if (in.crit.MinVer) {
    auto target = minimumTarget(*in.crit.MinVer);
    if (!target) return target.error();
    r.TargetCrit = *target;
    if (version::compare(current, *target) < 0) {
      r.Msg = "is less than";
      r.Level = IcingaStatus::Crit;
    }
  }
  out.push_back(std::move(r));
  return {};
}

std::size_t storcliVersionBound(const Source&) {
  return 1;
}

}  // namespace vornalt::rules
