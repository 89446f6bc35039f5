/*
 * Supplies the built-in warning and critical thresholds, and converts the explicit device list
 * from colon-separated text to numeric ids. The two jobs share no state.
 */
#include "config/params.h"

#include "util/decimal.h"
#include "util/text.h"

namespace vornalt {

namespace {

// Only the four temperatures vary between the sets; fields not assigned here, such as BBU and
// MinVer, stay as ParamSet constructs them.
ParamSet defaultSet(std::int64_t ctrlTemp, std::int64_t physTemp, std::int64_t bbuTemp,
                    std::int64_t cvTemp) {
  ParamSet s;
  s.CtrlTemp = ctrlTemp;
  s.Mem = 0;
  s.PhysTemp = physTemp;
  s.BbuTemp = bbuTemp;
  s.CVTemp = cvTemp;
  s.MediaErr = 0;
  s.PredictFail = 0;
  s.ShieldCount = 0;
  s.OtherErrs = 0;
  return s;
}

}  // namespace

StatusParams defaults() {
  StatusParams p;
  p.Warn = defaultSet(85, 40, 50, 70);
  p.Crit = defaultSet(95, 45, 60, 85);
  return p;
}

// Keeps entry order and duplicates; the first bad part discards all ids.
Expected<std::vector<DeviceId>> toIds(const StatusParams& params) {
  if (!params.DevExplicit || params.DevExplicit->empty()) {
    return std::vector<DeviceId>();
  }
  std::vector<DeviceId> ids;
  ids.reserve(params.DevExplicit->size());
  for (const std::string& entry : *params.DevExplicit) {
    DeviceId id;
    std::string_view rest = entry;
    while (true) {
      const std::size_t colon = rest.find(':');
      // Without a colon, substr takes the whole remainder: "0:12:3" yields "0", "12", "3".
      const std::string_view part = rest.substr(0, colon);
      const auto n = parseDecimalInt64(part);
      // Checked before the general failure so that range errors get their own message.
      if (n.fault == DecimalFault::Range)
        return Error{"integer " + quoteText(part) + " out of range"};
      if (!n) return Error{"invalid integer " + quoteText(part)};
      id.push_back(static_cast<std::uint64_t>(n.value));
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
    ids.push_back(std::move(id));
  }
  return ids;
}

}  // namespace vornalt
