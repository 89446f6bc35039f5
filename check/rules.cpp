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
#include "storcli/errors.h"
#include "storcli/verinfo.h"
#include "util/decimal.h"
#include "util/text.h"
#include "version/semver.h"

namespace vornalt {

namespace {

// Thresholds of one level; an absent set holds nothing.
const ParamSet& levelSet(const std::optional<ParamSet>& set) {
  static const ParamSet kEmpty;
  return set ? *set : kEmpty;
}

std::string controllerPath(std::uint64_t ctl) {
  return "/c" + std::to_string(ctl);
}

// An entry without a command status has no address: its results carry no path rather than
// an empty one, which would print as a stray blank and label.
std::optional<std::string> entryPath(std::string id) {
  if (id.empty()) return std::nullopt;
  return id;
}

// How far a virtual drive or drive state is from healthy.
enum class StateClass { Ok, Degraded, Failed };

// A virtual drive recovering ("Rec") or partially degraded but still redundant ("Pdgd") is
// degraded; "Dgrd", "OfLn" and any state StorCLI may add count as failed.
StateClass vdStateClass(std::string_view state) {
  if (state == "Optl") return StateClass::Ok;
  if (state == "Rec" || state == "Pdgd") return StateClass::Degraded;
  return StateClass::Failed;
}

// Online, unconfigured good, hot spares and JBOD drives are healthy; a rebuild or copyback
// is under way; "Offln", "Failed", "UBad", "Msng", "UGUnsp", "UBUnsp" and any state StorCLI
// may add count as failed.
StateClass pdStateClass(std::string_view state) {
  for (std::string_view ok : {"Onln", "UGood", "GHS", "DHS", "JBOD"}) {
    if (state == ok) return StateClass::Ok;
  }
  if (state == "Rbld" || state == "Cpybck") return StateClass::Degraded;
  return StateClass::Failed;
}

// The virtual drive number of a "DG/VD" text such as "0/239"; none for any other shape.
std::optional<std::uint64_t> vdNumber(std::string_view dgvd) {
  const std::vector<std::string_view> parts = splitAll(dgvd, '/');
  if (parts.size() != 2 || !parseDecimalUint64(trimSpace(parts[0]))) return std::nullopt;
  const auto vd = parseDecimalUint64(trimSpace(parts[1]));
  if (!vd) return std::nullopt;
  return vd.value;
}

// Where a drive sits: enclosure (none for a drive attached without one) and slot.
struct DrivePlace {
  std::optional<std::uint64_t> enc;
  std::uint64_t slot = 0;
};

// The place of an "EID:Slt" text: "252:1", or " :24" for a drive without an enclosure, as
// StorCLI writes it; none for any other shape.
std::optional<DrivePlace> drivePlace(std::string_view eidSlt) {
  const std::vector<std::string_view> parts = splitAll(eidSlt, ':');
  if (parts.size() != 2) return std::nullopt;
  const auto slot = parseDecimalUint64(trimSpace(parts[1]));
  if (!slot) return std::nullopt;
  const std::string_view eid = trimSpace(parts[0]);
  if (eid.empty()) return DrivePlace{std::nullopt, slot.value};
  const auto enc = parseDecimalUint64(eid);
  if (!enc) return std::nullopt;
  return DrivePlace{enc.value, slot.value};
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
  bool drive(std::uint64_t ctl, const DrivePlace& at) const {
    return any([&](const DeviceId& id) {
      if (id.empty() || id[0] != ctl) return false;
      if (id.size() == 1) return true;
      if (!at.enc || id[1] != *at.enc) return false;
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

class Evaluator {
 public:
  Evaluator(const vornalt::Source& src, const StatusParams& params, std::vector<Result>& out)
      : src_(src),
        params_(params),
        warn_(levelSet(params.Warn)),
        crit_(levelSet(params.Crit)),
        out_(out) {}

  Expected<void> run() {
    systemHealth();
    controllers();
    if (auto r = drives(); !r) return r;
    if (auto r = deviceStates(); !r) return r;
    if (auto r = units(src_.BBUs, kBbuGroup); !r) return r;
    if (auto r = units(src_.CVs, kCvGroup); !r) return r;
    return storcliVersion();
  }

 private:
  // Controller operational health and BBU health, per row of the system overview.
  void systemHealth() {
    for (const auto& entry : src_.System->Controllers) {
      if (!entry.Data) continue;
      for (const auto& row : entry.Data->Overview) {
        out_.push_back(optHealth("Controller operational health", row.ControllerID, row.Health));
        Result bbu = optHealth("BBU health", row.ControllerID, row.BBU);
        // "N/A" and "NA" say that this column reports no battery (none fitted, or a CacheVault
        // it does not describe), not that one failed.
        if (equalFoldAscii(row.BBU, "N/A") || equalFoldAscii(row.BBU, "NA")) {
          bbu.Level = IcingaStatusOK;
          bbu.Msg = "is";
        }
        out_.push_back(std::move(bbu));
      }
    }
  }

  static Result optHealth(FixedText name, std::uint64_t ctl, const std::string& value) {
    Result r;
    r.Name = name;
    r.Path = controllerPath(ctl);
    r.Msg = "is";
    r.Current = value;
    r.TargetCrit = std::string("Opt");
    if (value != "Opt") {
      r.Level = IcingaStatusCrit;
      r.Msg = "is not";
    }
    return r;
  }

  void controllers() {
    for (const auto& entry : src_.Controller->Controllers) {
      if (!entry.Data) continue;
      const std::optional<std::string> path = entryPath(entry.GetID());
      if (const auto& hw = entry.Data->HardwareConfig) {
        Result r;
        r.Name = "Controller Temperature (ROC)";
        r.Path = path;
        r.Msg = "is equal to";
        r.Unit = "C";
        r.Level = IcingaStatusUnknown;
        if (warn_.CtrlTemp) r.TargetWarn = *warn_.CtrlTemp;
        if (crit_.CtrlTemp) r.TargetCrit = *crit_.CtrlTemp;
        // Without a sensor there is no reading to judge; the targets still show.
        if (hw->TemperatureSensorForROC != "Absent") {
          r.Level = IcingaStatusOK;
          r.Current = hw->ROCTemperatureDegreeCelsius;
          applyThresholds(r, warn_.CtrlTemp, crit_.CtrlTemp);
        }
        out_.push_back(std::move(r));
      }
      if (const auto& st = entry.Data->Status) {
        Result unc;
        unc.Name = "Uncorrectable memory errors";
        unc.Path = path;
        unc.Msg = "is less than/equal to";
        unc.Current = st->MemoryUncorrectableErrors;
        unc.TargetCrit = std::int64_t{0};
        if (st->MemoryUncorrectableErrors > 0) {
          unc.Level = IcingaStatusCrit;
          unc.Msg = "is greater than";
        }
        out_.push_back(std::move(unc));

        Result cor;
        cor.Name = "Correctable memory errors";
        cor.Path = path;
        cor.Msg = "is less than/equal to";
        cor.Current = st->MemoryCorrectableErrors;
        applyThresholds(cor, signedThreshold(warn_.Mem), signedThreshold(crit_.Mem));
        out_.push_back(std::move(cor));
      }
    }
  }

  // Six results per drive with detailed data, drives in ascending address order.
  Expected<void> drives() {
    for (const auto& entry : src_.Slots->Slots) {
      if (!entry.Data) continue;
      for (const auto& [id, data] : *entry.Data) {
        if (id.DataType != storcli::SltDataTypeDetailed) continue;
        const storcli::SltDataDetailed* detailed = data ? storcli::asDetailed(*data) : nullptr;
        if (!detailed || !detailed->State) continue;
        const auto& state = *detailed->State;
        const std::string path = detailed->GetID();

        Result smart;
        smart.Name = "S.M.A.R.T alert";
        smart.Path = path;
        smart.Msg = "is";
        smart.Current = std::string("unflagged");
        smart.TargetCrit = std::string("unflagged");
        if (toLowerAscii(state.SMARTAlertFlaggedByDrive) == "yes") {
          smart.Level = IcingaStatusCrit;
          smart.Current = std::string("flagged");
        }
        out_.push_back(std::move(smart));

        Result temp;
        temp.Name = "Disk temperature";
        temp.Path = path;
        temp.Msg = "is less than or equal to";
        temp.Unit = "C";
        // StorCLI writes e.g. "32C (89.60 F)": the first word, less one trailing C.
        std::string_view word = firstWord(state.DriveTemperature);
        if (!word.empty() && word.back() == 'C') word.remove_suffix(1);
        auto celsius = storcli::parseInt64(word);
        if (!celsius) return celsius.error();
        temp.Current = *celsius;
        applyThresholds(temp, warn_.PhysTemp, crit_.PhysTemp);
        out_.push_back(std::move(temp));

        out_.push_back(counter("Media error count", path, state.MediaErrorCount, warn_.MediaErr,
                               crit_.MediaErr));
        out_.push_back(counter("Predictive failures", path, state.PredictiveFailureCount,
                               warn_.PredictFail, crit_.PredictFail));
        out_.push_back(counter("Shield counter", path, state.ShieldCounter, warn_.ShieldCount,
                               crit_.ShieldCount));
        out_.push_back(counter("Uncategorized errors", path, state.OtherErrorCount, warn_.OtherErrs,
                               crit_.OtherErrs));
      }
    }
    return {};
  }

  static Result counter(FixedText name, const std::string& path, std::uint64_t value,
                        const std::optional<std::uint64_t>& warn,
                        const std::optional<std::uint64_t>& crit) {
    Result r;
    r.Name = name;
    r.Path = path;
    r.Msg = "is less than or equal to";
    r.Current = value;
    applyThresholds(r, signedThreshold(warn), signedThreshold(crit));
    return r;
  }

  // A state key turns its group on when it is true in either set; false or absent tests nothing.
  bool stateKeyOn(std::optional<bool> ParamSet::*key) const {
    return (warn_.*key).value_or(false) || (crit_.*key).value_or(false);
  }

  // The virtual drive group, then the drive group, from the lists of the controller report.
  Expected<void> deviceStates() {
    const bool vdOn = stateKeyOn(&ParamSet::VDState);
    const bool pdOn = stateKeyOn(&ParamSet::PDState);
    if (!vdOn && !pdOn) return {};
    auto ids = ToIds(params_);
    if (!ids) return ids.error();
    const DeviceFilter filter(std::move(*ids));

    // Controllers in number order, each once: explicit devices on one controller fetch its
    // report once per device, and every copy holds the same lists.
    std::map<std::uint64_t, const storcli::CtrlrData*> byNumber;
    for (const auto& entry : src_.Controller->Controllers) {
      if (!entry.Data) continue;
      if (!entry.CmdStat) {
        if (entry.Data->VDs.empty() && entry.Data->PDs.empty()) continue;
        logger().debug(
            "Check: Skipping the virtual drive and drive lists of a controller entry without a "
            "command status.");
        continue;
      }
      if (filter.controller(entry.CmdStat->Controller)) {
        byNumber.emplace(entry.CmdStat->Controller, &*entry.Data);
      }
    }
    if (vdOn) {
      for (const auto& [ctl, data] : byNumber) virtualDriveStates(ctl, *data, filter);
    }
    if (pdOn) {
      for (const auto& [ctl, data] : byNumber) driveStates(ctl, *data, filter);
    }
    return {};
  }

  void virtualDriveStates(std::uint64_t ctl, const storcli::CtrlrData& data,
                          const DeviceFilter& filter) {
    if (!filter.virtualDrives(ctl)) return;
    const std::string ctlPath = controllerPath(ctl);
    std::vector<std::pair<std::uint64_t, std::string_view>> vds;
    for (const storcli::CtrlrVD& vd : data.VDs) {
      const auto number = vdNumber(vd.DGVD);
      const std::string_view state = trimSpace(vd.State);
      if (!number || state.empty()) {
        logger().debug(
            "Check: Skipping a \"VD LIST\" entry of %s without a virtual drive "
            "number or state: \"DG/VD\" %s, \"State\" %s.",
            ctlPath, quoteText(vd.DGVD), quoteText(vd.State));
        continue;
      }
      vds.emplace_back(*number, state);
    }
    std::stable_sort(vds.begin(), vds.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [number, state] : vds) {
      out_.push_back(stateResult("Virtual drive state", ctlPath + "/v" + std::to_string(number),
                                 state, vdStateClass(state), warn_.VDState, crit_.VDState));
    }
  }

  void driveStates(std::uint64_t ctl, const storcli::CtrlrData& data, const DeviceFilter& filter) {
    const std::string ctlPath = controllerPath(ctl);
    std::vector<std::pair<DrivePlace, std::string_view>> pds;
    for (const storcli::CtrlrPD& pd : data.PDs) {
      const auto place = drivePlace(pd.EIDSlt);
      const std::string_view state = trimSpace(pd.State);
      if (!place || state.empty()) {
        logger().debug(
            "Check: Skipping a \"PD LIST\" entry of %s without a drive place or "
            "state: \"EID:Slt\" %s, \"State\" %s.",
            ctlPath, quoteText(pd.EIDSlt), quoteText(pd.State));
        continue;
      }
      if (filter.drive(ctl, *place)) pds.emplace_back(*place, state);
    }
    // Drives without an enclosure (no enclosure sorts first) come before those in one.
    std::stable_sort(pds.begin(), pds.end(), [](const auto& a, const auto& b) {
      return std::tie(a.first.enc, a.first.slot) < std::tie(b.first.enc, b.first.slot);
    });
    for (const auto& [place, state] : pds) {
      std::string path = ctlPath;
      if (place.enc) path += "/e" + std::to_string(*place.enc);
      path += "/s" + std::to_string(place.slot);
      out_.push_back(stateResult("Drive state", std::move(path), state, pdStateClass(state),
                                 warn_.PDState, crit_.PDState));
    }
  }

  // A state result shows StorCLI's word alone: no relation and no target on its line, and no
  // performance data, since its value is no number. A warning key raises WARN for a degraded
  // or failed state, a critical key CRITICAL for a failed one.
  static Result stateResult(FixedText name, std::string path, std::string_view state,
                            StateClass cls, std::optional<bool> warn, std::optional<bool> crit) {
    Result r;
    r.Name = name;
    r.Path = std::move(path);
    r.Current = std::string(state);
    r.SuppressTarget = true;
    if (warn.value_or(false) && cls != StateClass::Ok) r.Level = IcingaStatusWarn;
    if (crit.value_or(false) && cls == StateClass::Failed) r.Level = IcingaStatusCrit;
    return r;
  }

  // The BBU and the CacheVault groups differ only in these.
  struct UnitGroup {
    FixedText presenceName;
    FixedText temperatureName;
    std::optional<bool> ParamSet::*presence;
    std::optional<std::int64_t> ParamSet::*temperature;
  };
  static constexpr UnitGroup kBbuGroup{"BBU", "BBU temperature", &ParamSet::BBU,
                                       &ParamSet::BbuTemp};
  static constexpr UnitGroup kCvGroup{"Cachevault", "Cachevault temperature", &ParamSet::CV,
                                      &ParamSet::CVTemp};

  static std::string_view propertyText(const storcli::BbuProperty& p) { return p.Value; }
  // A CacheVault value may be a JSON number; then it is the temperature itself.
  static std::string propertyText(const storcli::CvProperty& p) {
    if (!p.Value) return {};
    if (p.Value->String) return *p.Value->String;
    if (p.Value->Number) return std::to_string(*p.Value->Number);
    return {};
  }

  template <class Set>
  Expected<void> units(const std::optional<Set>& set, const UnitGroup& g) {
    const auto& warnPresence = warn_.*g.presence;
    const auto& critPresence = crit_.*g.presence;
    const bool present = set && !set->Controllers.empty();
    if (!present) {
      if (!warnPresence && !critPresence) return {};
      Result r = presenceResult(g.presenceName, std::nullopt, false);
      raisePresence(r, warnPresence, critPresence, false);
      out_.push_back(std::move(r));
      return {};
    }
    for (const auto& unit : set->Controllers) {
      const std::optional<std::string> path = entryPath(unit.GetID());
      Result r = presenceResult(g.presenceName, path, true);
      raisePresence(r, warnPresence, critPresence, true);
      out_.push_back(std::move(r));

      if (!unit.Data) continue;
      const auto& info = unit.Data->Info;
      auto it = std::find_if(info.begin(), info.end(),
                             [](const auto& p) { return p.Property == "Temperature"; });
      if (it == info.end()) continue;
      Result temp;
      temp.Name = g.temperatureName;
      temp.Path = path;
      temp.Msg = "is less than or equal to";
      temp.Unit = "C";
      const auto text = propertyText(*it);
      auto celsius = storcli::parseInt64(firstWord(text));
      if (!celsius) return celsius.error();
      temp.Current = *celsius;
      applyThresholds(temp, warn_.*g.temperature, crit_.*g.temperature);
      out_.push_back(std::move(temp));
    }
    return {};
  }

  static Result presenceResult(FixedText name, std::optional<std::string> path, bool present) {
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
        r.Level = IcingaStatusWarn;
      }
    }
    if (crit) {
      r.TargetCrit = *crit;
      if (*crit != present) {
        r.Msg = "is not valid";
        r.Level = IcingaStatusCrit;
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
    if (version::IsValid(target)) return target;
    auto info = storcli::VerToSemVer(minVer);
    if (!info) return info.error();
    return vForm(info->semVer);
  }

  Expected<void> storcliVersion() {
    const auto& first = src_.Controller->Controllers.front();
    auto info = storcli::VersionInfo(first.CmdStat);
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
      if (version::Compare(current, *target) < 0) {
        r.Msg = "is less than";
        r.Level = IcingaStatusWarn;
      }
    }
    if (crit_.MinVer) {
      auto target = minimumTarget(*crit_.MinVer);
      if (!target) return target.error();
      r.TargetCrit = *target;
      if (version::Compare(current, *target) < 0) {
        r.Msg = "is less than";
        r.Level = IcingaStatusCrit;
      }
    }
    out_.push_back(std::move(r));
    return {};
  }

  const vornalt::Source& src_;
  const StatusParams& params_;
  const ParamSet& warn_;
  const ParamSet& crit_;
  std::vector<Result>& out_;
};

// At least as many results as the evaluation pass can append for src, so that the list is
// allocated once: the pass appends one result per metric and copies none.
std::size_t resultBound(const vornalt::Source& src) {
  std::size_t n = 1;  // the StorCLI version
  for (const auto& entry : src.System->Controllers) {
    if (entry.Data) n += 2 * entry.Data->Overview.size();
  }
  for (const auto& entry : src.Controller->Controllers) {
    if (entry.Data) n += 3 + entry.Data->VDs.size() + entry.Data->PDs.size();
  }
  for (const auto& entry : src.Slots->Slots) {
    if (entry.Data) n += 6 * entry.Data->size();
  }
  n += 2 * (src.BBUs ? std::max<std::size_t>(src.BBUs->Controllers.size(), 1) : 1);
  n += 2 * (src.CVs ? std::max<std::size_t>(src.CVs->Controllers.size(), 1) : 1);
  return n;
}

}  // namespace

Expected<void> Status::Check() {
  const vornalt::Source& s = Source;
  // Without controllers, enclosures, drives and the overview there is nothing to judge.
  if (!s.Controller || s.Controller->Controllers.empty() || !s.Enclosures ||
      s.Enclosures->Enclosures.empty() || !s.Slots || s.Slots->Slots.empty() || !s.System) {
    return {};
  }
  Results.emplace();
  Results->reserve(resultBound(s));
  static const StatusParams kNone;
  Evaluator eval(s, Thresholds ? *Thresholds : kNone, *Results);
  if (auto r = eval.run(); !r) return r;
  State = overallState(*Results);
  return {};
}

}  // namespace vornalt
