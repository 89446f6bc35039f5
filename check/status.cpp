/*
 * Groups or filters the results by level as references into Results, which must outlive them
 * unchanged.
 */
#include "check/status.h"

namespace vornalt {

std::map<icingaStatus, ResultRefs> Status::ResultMap() const {
  std::map<icingaStatus, ResultRefs> byLevel;
  if (!Results) return byLevel;
  // A level gets a key only with its first result.
  for (const Result& r : *Results) byLevel[r.Level].push_back(std::cref(r));
  return byLevel;
}

ResultRefs Status::withLevel(icingaStatus level) const {
  ResultRefs out;
  if (!Results) return out;
  for (const Result& r : *Results) {
    if (r.Level == level) out.push_back(std::cref(r));
  }
  return out;
}

}  // namespace vornalt
