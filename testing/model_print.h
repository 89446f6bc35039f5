#pragma once

// Model values as short text, for tests that compare lists of them at once.

#include <cstdint>
#include <optional>
#include <string>

#include "storcli/model.h"

namespace vornalt::test {

// "text health", the health as ok, degraded or failed; "-" when absent.
std::string show(const std::optional<storcli::State>& s);

// The degrees, or "!" and the error of a text that did not read.
std::string show(const storcli::Celsius& c);

// As above; "-" when absent.
std::string show(const std::optional<storcli::Celsius>& c);
std::string show(const std::optional<std::uint64_t>& n);

// A unit as "controller temperature state".
std::string show(const storcli::CacheUnit& u);

// A drive's health as "path temperature media other predictive shield smart".
std::string show(const storcli::Drive& d);

}  // namespace vornalt::test
