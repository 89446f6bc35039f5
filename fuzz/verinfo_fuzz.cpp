// A StorCLI version text with its release date ("007.2705.0000.0000 Aug 24, 2023"). What it
// normalises to is a valid semantic version.

#include <string>

#include "fuzz/harness.h"
#include "storcli/verinfo.h"
#include "version/semver.h"

using namespace vornalt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  if (auto info = storcli::verToSemVer(text); info && !info->semVer.empty()) {
    fuzz::require(version::isValid("v" + info->semVer), "a normalised version is valid");
  }
  (void)storcli::parseReleaseDate(text);
  return 0;
}
