#pragma once

#include <string>
#include <string_view>

#include "check/status.h"

namespace vornalt {

// The status text: "UNKNOWN - No thresholds configured!" when the overall state is UNKNOWN,
// otherwise one line per result, grouped by state worst first, lines joined by CR LF, with
// white space trimmed at both ends.
std::string renderStatusText(const Status& s);

// The performance data: " |", one field " 'label'=value;warn;crit;;" per result in
// evaluation order, each value only when not empty, then one LF.
std::string renderPerfData(const Status& s);

// The whole plugin output: the status text directly followed by the performance data.
std::string renderOutput(const Status& s);

}  // namespace vornalt
