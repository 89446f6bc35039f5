// Semantic versions: the input is two versions separated by a NUL byte. Precedence is an
// order, and a version's canonical form is valid and of the same precedence.

#include <string>

#include "fuzz/harness.h"
#include "version/semver.h"

using namespace vornalt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::asText(data, size);
  const std::size_t nul = input.find('\0');
  const std::string_view a = input.substr(0, nul);
  const std::string_view b = nul == std::string_view::npos ? a : input.substr(nul + 1);

  for (std::string_view v : {a, b}) {
    const std::string canon = version::canonical(v);
    fuzz::require(version::isValid(v) == !canon.empty(),
                  "only a valid version has a canonical form");
    fuzz::require(version::compare(v, v) == 0, "a version equals itself");
    if (!canon.empty()) {
      fuzz::require(version::isValid(canon), "a canonical form is valid");
      fuzz::require(version::canonical(canon) == canon, "a canonical form is its own");
      fuzz::require(version::compare(v, canon) == 0, "a canonical form keeps the precedence");
    }
  }
  fuzz::require(version::compare(a, b) == -version::compare(b, a), "precedence is antisymmetric");
  return 0;
}
