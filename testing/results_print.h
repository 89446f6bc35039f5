#pragma once

// Results as one line of text each, for tests that compare whole lists of them.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "check/results.h"
#include "check/status.h"

namespace vornalt::test {

// Texts in double quotes, so that "85" and 85 differ.
std::string show(const MetricValue& v);

// A result as one line of its fields: path|name|msg|current|warn|crit|unit|level, with
// "|suppress" at the end when the target is suppressed; "-" for an absent path or unit.
std::string show(const Result& r);

// A result in few words: "path name current LEVEL", "-" for an absent path, e.g.
// "/c0/e252/s1 Disk temperature 47 CRITICAL".
std::string brief(const Result& r);

using Rows = std::vector<std::string>;

// "path name" of each result of s, in order, "-" for an absent path.
Rows names(const Status& s);

// The results of s whose name is one of names (all results when names is empty), in order,
// each shown as above.
Rows rows(const Status& s, std::initializer_list<std::string_view> names = {});

}  // namespace vornalt::test
