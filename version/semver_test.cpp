/*
 * Runs the public version functions over two tables. The first checks isValid and canonical on the
 * same inputs, the second checks the result of compare for pairs of versions. A failure prints the
 * input, which identifies the row.
 */
#include "version/semver.h"

#include <gtest/gtest.h>

#include <string>

namespace vornalt::version {
namespace {

struct CanonicalCase {
  std::string in;
  std::string canonical;  // "" = invalid
};

TEST(Semver, ValidityAndCanonicalForm) {
  // Rows with an empty second column break one rule or another, such as a missing v, a leading
  // zero, an empty identifier or a shorthand with a suffix.
  const CanonicalCase cases[] = {
      {"v1.2.3", "v1.2.3"},
      {"v0.0.0", "v0.0.0"},
      {"v1", "v1.0.0"},
      {"v1.2", "v1.2.0"},
      {"v1.2.3-rc.1", "v1.2.3-rc.1"},
      {"v1.2.3+build.7", "v1.2.3"},
      {"v1.2.3-rc.1+0.dirty", "v1.2.3-rc.1"},
      {"v1.2.3-abc1234+4", "v1.2.3-abc1234"},
      {"v1.2.3-0", "v1.2.3-0"},
      {"v1.2.3-0a.x-y--z", "v1.2.3-0a.x-y--z"},
      {"v1.2.3+007", "v1.2.3"},  // leading zeros are fine in build identifiers
      {"v18446744073709551616.0.0", "v18446744073709551616.0.0"},
      {"1.2.3", ""},
      {"V1.2.3", ""},
      {"v", ""},
      {"", ""},
      {"v01.2.3", ""},
      {"v1.02.3", ""},
      {"v1.2.03", ""},
      {"v1.2.3-01", ""},
      {"v1.2.3-0123456+4", ""},
      {"v1-rc", ""},
      {"v1.2-rc", ""},
      {"v1+b", ""},
      {"v1.2+b", ""},
      {"v1.2.3-", ""},
      {"v1.2.3+", ""},
      {"v1.2.3-a..b", ""},
      {"v1.2.3+a..b", ""},
      {"v1.2.3-a_b", ""},
      {"v1.2.3.4", ""},
      {"v1.2.", ""},
      {"v1.", ""},
      {"v1.2.3 ", ""},
      {"v1.2.3-rc+b+c", ""},
  };
  for (const auto& c : cases) {
    // One column serves both checks, because the canonical form of a valid input is never empty:
    // it starts with v.
    EXPECT_EQ(isValid(c.in), !c.canonical.empty()) << c.in;
    EXPECT_EQ(canonical(c.in), c.canonical) << c.in;
  }
}

// Each row tests one direction only, so a swapped pair needs a row of its own.
struct CompareCase {
  std::string a, b;
  int want;
};

TEST(Semver, Precedence) {
  // v2.0.0 against v10.0.0 and beta.2 against beta.11 would fail if numbers were compared as plain
  // text. The twenty-digit majors would fail if they were converted to 64-bit integers.
  const CompareCase cases[] = {
      {"v1.2.3", "v1.2.3", 0},
      {"v1.2.3", "v1.2.4", -1},
      {"v1.3.0", "v1.2.9", 1},
      {"v2.0.0", "v10.0.0", -1},
      {"v1", "v1.0.0", 0},
      {"v1.2", "v1.2.0", 0},
      {"v1.2.3+a", "v1.2.3+b", 0},
      {"v1.2.3-rc.1", "v1.2.3", -1},
      {"v1.2.3", "v1.2.3-rc.1", 1},
      // The ordering example of Semantic Versioning 2.0.0, one step at a time.
      {"v1.0.0-alpha", "v1.0.0-alpha.1", -1},
      {"v1.0.0-alpha.1", "v1.0.0-alpha.beta", -1},
      {"v1.0.0-alpha.beta", "v1.0.0-beta", -1},
      {"v1.0.0-beta", "v1.0.0-beta.2", -1},
      {"v1.0.0-beta.2", "v1.0.0-beta.11", -1},
      {"v1.0.0-beta.11", "v1.0.0-rc.1", -1},
      {"v1.0.0-rc.1", "v1.0.0", -1},
      {"v1.0.0-rc.1", "v1.0.0-rc.1+b", 0},
      {"v1.0.0-1", "v1.0.0-a", -1},
      {"v1.0.0-a", "v1.0.0-1", 1},
      {"v99999999999999999999.0.0", "v99999999999999999998.0.0", 1},
      {"bad", "v0.0.0", -1},
      {"v0.0.0", "bad", 1},
      {"bad", "worse", 0},
      {"", "v1.2", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compare(c.a, c.b), c.want) << c.a << " vs " << c.b;
  }
}

}  // namespace
}  // namespace vornalt::version
