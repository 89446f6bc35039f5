#include "check/status.h"

namespace vornalt {

std::map<icingaStatus, std::vector<Result>> Status::ResultMap() const {
  std::map<icingaStatus, std::vector<Result>> byLevel;
  if (!Results) return byLevel;
  for (const Result& r : *Results) byLevel[r.Level].push_back(r);
  return byLevel;
}

std::vector<Result> Status::withLevel(icingaStatus level) const {
  std::vector<Result> out;
  if (!Results) return out;
  for (const Result& r : *Results) {
    if (r.Level == level) out.push_back(r);
  }
  return out;
}

}  // namespace vornalt
