#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vornalt::storcli {

// Small text helpers for StorCLI's key and version texts (ASCII white space and letters).

// s without white space at either end.
std::string_view trimSpace(std::string_view s);

// s with ASCII letters in lower case.
std::string toLower(std::string_view s);

// s split at every sep; n separators give n+1 parts, empty ones included.
std::vector<std::string_view> splitAll(std::string_view s, char sep);

// s split at runs of white space, without empty words.
std::vector<std::string_view> splitWords(std::string_view s);

}  // namespace vornalt::storcli
