/*
 * Writes check results as text lines, in full through show or shortened through brief, and lists
 * those of a Status through names and rows.
 */
#include "testing/results_print.h"

#include <algorithm>

namespace vornalt::test {

std::string show(const MetricValue& v) {
  if (const auto* s = std::get_if<std::string>(&v.value())) return "\"" + *s + "\"";
  return v.text();
}

std::string show(const Result& r) {
  std::string line = r.Path.value_or("-") + "|" + std::string(r.Name) + "|" + std::string(r.Msg) +
                     "|" + show(r.Current) + "|" + show(r.TargetWarn) + "|" + show(r.TargetCrit) +
                     "|" + r.Unit.value_or("-") + "|" + std::string(statusWord(r.Level));
  if (r.SuppressTarget) line += "|suppress";
  return line;
}

// Uses text() without quotes, so a text "85" and a number 85 can look alike here; show tells them
// apart.
std::string brief(const Result& r) {
  return r.Path.value_or("-") + " " + std::string(r.Name) + " " + r.Current.text() + " " +
         std::string(statusWord(r.Level));
}

Rows names(const Status& s) {
  Rows out;
  // Absent results give an empty list, the same as a run that produced none.
  if (!s.Results) return out;
  for (const Result& r : *s.Results)
    out.push_back(r.Path.value_or("-") + " " + std::string(r.Name));
  return out;
}

Rows rows(const Status& s, std::initializer_list<std::string_view> names) {
  Rows out;
  if (!s.Results) return out;
  for (const Result& r : *s.Results) {
    // Names are compared whole, and the results keep their own order, not that of the names asked
    // for.
    if (names.size() == 0 || std::ranges::find(names, r.Name) != names.end()) {
      out.push_back(show(r));
    }
  }
  return out;
}

}  // namespace vornalt::test
