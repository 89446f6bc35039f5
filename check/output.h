#pragma once

#include <cstddef>
#include <string>

#include "check/status.h"

namespace vornalt {

// The whole plugin output: the status text directly followed by the performance data.
//
// The status text is "UNKNOWN - " and the reason (Status::Unjudged) when the overall state is
// UNKNOWN, otherwise one line per result, grouped by state worst first, lines joined by CR LF, with
// white space trimmed at both ends.
//
// The performance data: " |", one field " 'label'=value;warn;crit;;" per result whose current
// value is an integer, in evaluation order, then one LF. The value carries the unit; integer
// targets are printed as bare numbers in that unit (0 included), other targets leave their
// place empty. Text, boolean and none results get no field: their state is in the status text.
//
// The text is written once into one buffer of outputBound(s) bytes.
std::string renderOutput(const Status& s);

// The most bytes renderOutput(s) can write, never fewer than it writes: each result's status
// line and performance field with every integer counted at 20 characters and every character
// of a text in the status line as two (a line feed there becomes CR LF).
std::size_t outputBound(const Status& s);

}  // namespace vornalt
