#pragma once

#include <string>
#include <string_view>

namespace vornalt::version {

// Semantic versions (Semantic Versioning 2.0.0) written with a leading "v": vMAJOR.MINOR.PATCH
// with an optional "-" pre-release and "+" build part. The shorthands vMAJOR and vMAJOR.MINOR
// are valid too, but only without pre-release or build part. Numbers and numeric pre-release
// identifiers carry no leading zeros.

// Whether v is a valid semantic version in the form above.
bool isValid(std::string_view v);

// The canonical form of v: shorthands completed with ".0", the build part dropped, the
// pre-release kept. "" when v is not valid.
std::string canonical(std::string_view v);

// The precedence of a against b: -1 lower, 0 equal, 1 higher. Build parts are ignored; a
// pre-release ranks below its release. An invalid version is lower than every valid one, and
// two invalid versions are equal.
int compare(std::string_view a, std::string_view b);

}  // namespace vornalt::version
