/*
 * Checks how a set of raw build strings becomes a version record and a printed report. Most tests
 * start from the tagged() baseline, change a few fields, pass the values to readBuildInfo and
 * compare the filled BuildInfo, its one-line shortVersion() or its multi-line detail(). The
 * helpers formatUtc and patchDigits are tested directly. The last test derives a record from the
 * values compiled into the binary, so it asserts properties rather than fixed text. Tests share no
 * changing state, only the constant hash.
 */
#include "version/build_info.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "version/semver.h"

namespace vornalt::version {
namespace {

// Forty hex digits, like a full SHA-1 commit id. It does not begin with the short id abc1234 used
// in the baseline; only the compiled values are checked for that relation.
const std::string kHash = "0a1b2c3d4e5f60718293a4b5c6d7e8f901234567";

// Baseline of a clean build exactly on tag v1.2.3. The count, the flag and the time are text too,
// so a case can supply malformed input such as "x1". Each call returns a new object, so one case's
// changes don't reach the next.
BuildValues tagged() {
  return BuildValues{
      .sourceControl = "git",
      .projectVersion = "0.2.0",
      .version = "v1.2.3",
      .commitHash = kHash,
      .commitShort = "abc1234",
      .numCommitsAfterTag = "0",
      .isDirty = "0",
      .buildTime = "1700000000",
      .buildUser = "builder",
      .buildSudoUser = "",
      .buildHost = "buildhost",
      .repoUri = "(unknown)",
  };
}

// Neither a tag nor a project version: the one-line version names the source control and the
// full commit, which is not a semantic version.
void unversioned(BuildValues& v) {
  // Both have to be blank: with only the tag gone, the project version takes over and gives
  // 0.2.0-abc1234.
  v.version = "";
  v.projectVersion = "";
}

// One row of the derivation table: change edits a new baseline, and the fields after it are what
// the record must then hold. Rows are filled by position, so a moved or added field means changing
// the rows as well.
struct VersionCase {
  std::string name;
  std::function<void(BuildValues&)> change;
  std::string shortVersion;
  // pre is the identifier added by the derivation, not the tag's own pre-release: two commits
  // after v1.2.3-rc.1 the text is v1.2.3-rc.1-abc1234+2, but pre is just abc1234.
  std::string pre, build;
  // A version that is not valid gives 0 for major, minor and patch, while commits still holds the
  // count. A number too large for 64 bits becomes 0 alone: v99999999999999999999.5.6 gives 0, 5,
  // 6.
  std::uint64_t major, minor, patch, commits;
  bool dirty;
  std::string error;  // "" = success
};

// The base of the one-line version is the tag, else the project version, else source control plus
// full hash. On a tag the short id is added only after later commits; on the project version it is
// added whenever there is one. A dirty tree writes the count even when it is 0, hence "+0.dirty".
TEST(BuildInfo, VersionDerivesTheRecord) {
  const VersionCase cases[] = {
      {"tagged clean", [](BuildValues&) {}, "v1.2.3", "", "", 1, 2, 3, 0, false, ""},
      {"tagged dirty", [](BuildValues& v) { v.isDirty = "1"; }, "v1.2.3+0.dirty", "", "0.dirty", 1,
       2, 3, 0, true, ""},
      {"commits after tag", [](BuildValues& v) { v.numCommitsAfterTag = "4"; }, "v1.2.3-abc1234+4",
       "abc1234", "4", 1, 2, 3, 4, false, ""},
      {"commits after tag, dirty",
       [](BuildValues& v) {
         v.numCommitsAfterTag = "4";
         v.isDirty = "1";
       },
       "v1.2.3-abc1234+4.dirty", "abc1234", "4.dirty", 1, 2, 3, 4, true, ""},
      {"no tag: the project version", [](BuildValues& v) { v.version = ""; }, "0.2.0-abc1234",
       "abc1234", "", 0, 2, 0, 0, false, ""},
      {"no tag, dirty",
       [](BuildValues& v) {
         v.version = "";
         v.isDirty = "1";
       },
       "0.2.0-abc1234+0.dirty", "abc1234", "0.dirty", 0, 2, 0, 0, true, ""},
      {"no tag, numeric short id with a leading zero gets a g",
       [](BuildValues& v) {
         v.version = "";
         // 0123456 would be a numeric pre-release identifier with a leading zero, which is
         // invalid. The g makes it alphanumeric, so the whole version stays valid.
         v.commitShort = "0123456";
       },
       "0.2.0-g0123456", "g0123456", "", 0, 2, 0, 0, false, ""},
      {"no tag, numeric short id without a leading zero",
       [](BuildValues& v) {
         v.version = "";
         // Also all digits, but without a leading zero it is a valid numeric identifier and gets
         // no g.
         v.commitShort = "1234567";
       },
       "0.2.0-1234567", "1234567", "", 0, 2, 0, 0, false, ""},
      {"no tag, short id 0 alone is valid",
       [](BuildValues& v) {
         v.version = "";
         // A single 0 does not count as a leading zero; that rule concerns numbers of two or more
         // digits.
         v.commitShort = "0";
       },
       "0.2.0-0", "0", "", 0, 2, 0, 0, false, ""},
      {"no tag, no commit (a source archive)",
       [](BuildValues& v) {
         v.version = "";
         v.projectVersion = "1.10.3";
         v.commitHash = "";
         // With no short id nothing is appended, and the project version stands alone.
         v.commitShort = "";
       },
       "1.10.3", "", "", 1, 10, 3, 0, false, ""},
      {"no tag, project version with a leading zero is invalid",
       [](BuildValues& v) {
         v.version = "";
         // The 02 makes the version invalid, so the numbers are 0, yet reading still succeeds: an
         // invalid version is not an error by itself.
         v.projectVersion = "0.02.0";
       },
       "0.02.0-abc1234", "abc1234", "", 0, 0, 0, 0, false, ""},
      {"no tag, no project version", unversioned, "git-" + kHash, kHash, "", 0, 0, 0, 0, false, ""},
      {"no tag, no project version, dirty",
       [](BuildValues& v) {
         unversioned(v);
         v.isDirty = "1";
       },
       "git-" + kHash + "+0.dirty", kHash, "0.dirty", 0, 0, 0, 0, true, ""},
      {"numeric short id with a leading zero",
       [](BuildValues& v) {
         v.numCommitsAfterTag = "4";
         // After a tag the short id is expected without a g. v1.2.3-0123456+4 is therefore not
         // valid and the numbers are 0, though the count stays 4.
         v.commitShort = "0123456";
       },
       "v1.2.3-0123456+4", "0123456", "4", 0, 0, 0, 4, false, ""},
      {"tag without v", [](BuildValues& v) { v.version = "1.2.3"; }, "1.2.3", "", "", 0, 0, 0, 0,
       false, ""},
      {"shorthand tag", [](BuildValues& v) { v.version = "v2"; }, "v2", "", "", 2, 0, 0, 0, false,
       ""},
      {"shorthand tag with commits is invalid",
       [](BuildValues& v) {
         v.version = "v2";
         // A shorthand may not carry a pre-release, so v2-abc1234+1 is invalid and Major is 0,
         // while plain v2 gives 2.
         v.numCommitsAfterTag = "1";
       },
       "v2-abc1234+1", "abc1234", "1", 0, 0, 0, 1, false, ""},
      {"pre-release tag with commits",
       [](BuildValues& v) {
         v.version = "v1.2.3-rc.1";
         v.numCommitsAfterTag = "2";
       },
       "v1.2.3-rc.1-abc1234+2", "abc1234", "2", 1, 2, 3, 2, false, ""},
      {"major beyond 64 bits", [](BuildValues& v) { v.version = "v99999999999999999999.5.6"; },
       "v99999999999999999999.5.6", "", "", 0, 5, 6, 0, false, ""},
      {"dirty flag true is not 1", [](BuildValues& v) { v.isDirty = "true"; }, "v1.2.3", "", "", 1,
       2, 3, 0, false, ""},
      {"dirty flag yes is not 1", [](BuildValues& v) { v.isDirty = "yes"; }, "v1.2.3", "", "", 1, 2,
       3, 0, false, ""},
      {"count with blanks is not converted", [](BuildValues& v) { v.numCommitsAfterTag = " 4"; },
       "v1.2.3", "", "", 1, 2, 3, 0, false, ""},
      {"count with a plus sign", [](BuildValues& v) { v.numCommitsAfterTag = "+4"; },
       "v1.2.3-abc1234+4", "abc1234", "4", 1, 2, 3, 4, false, ""},
      {"build time blank", [](BuildValues& v) { v.buildTime = ""; }, "v1.2.3", "", "", 1, 2, 3, 0,
       false, ""},
      {"bad build time with a valid version", [](BuildValues& v) { v.buildTime = "abc"; }, "v1.2.3",
       "", "", 1, 2, 3, 0, false, ""},
      {"bad build time with the project version",
       [](BuildValues& v) {
         v.version = "";
         // The same "abc" is reported only when there is no version at all; here the project
         // version is valid and reading succeeds.
         v.buildTime = "abc";
       },
       "0.2.0-abc1234", "abc1234", "", 0, 2, 0, 0, false, ""},
      {"bad build time without any version",
       [](BuildValues& v) {
         unversioned(v);
         v.buildTime = "abc";
       },
       "git-" + kHash, kHash, "", 0, 0, 0, 0, false,
       "invalid build time \"abc\": not a decimal integer"},
      {"build time out of range without any version",
       [](BuildValues& v) {
         unversioned(v);
         // One more than the largest signed 64-bit value.
         v.buildTime = "9223372036854775808";
       },
       "git-" + kHash, kHash, "", 0, 0, 0, 0, false,
       "invalid build time \"9223372036854775808\": out of range for a 64-bit integer"},
      {"bad count without any version, blank build time",
       [](BuildValues& v) {
         unversioned(v);
         // A time of blanks raises no error of its own and leaves the count's error to be
         // returned.
         v.buildTime = " ";
         v.numCommitsAfterTag = "x1";
       },
       "git-" + kHash, kHash, "", 0, 0, 0, 0, false,
       "invalid commit count \"x1\": not a decimal integer"},
      {"a good build time clears the count's error",
       [](BuildValues& v) {
         unversioned(v);
         // The baseline's build time is well formed, and that success replaces the count's error.
         // In the row before, the blank time does not.
         v.numCommitsAfterTag = "x1";
       },
       "git-" + kHash, kHash, "", 0, 0, 0, 0, false, ""},
      {"negative count",
       [](BuildValues& v) {
         unversioned(v);
         v.buildTime = "";
         // A negative count gets its own message instead of "not a decimal integer", and the
         // record's count stays 0.
         v.numCommitsAfterTag = "-3";
       },
       "git-" + kHash, kHash, "", 0, 0, 0, 0, false, "invalid commit count \"-3\": negative"},
  };
  for (const auto& c : cases) {
    // Names the row in a failure message, since all rows run through the same assertions.
    SCOPED_TRACE(c.name);
    BuildValues v = tagged();
    c.change(v);
    BuildInfo info;
    auto r = readBuildInfo(v, info);
    // The checks after this one run for failing rows too: even with an error returned, the record
    // must be filled, for instance with "git-" plus the hash for build time "abc".
    EXPECT_EQ(r.ok() ? "" : r.error().text(), c.error);
    EXPECT_EQ(info.shortVersion(), c.shortVersion);
    EXPECT_EQ(info.Pre, c.pre);
    EXPECT_EQ(info.Build, c.build);
    EXPECT_EQ(info.Major, c.major);
    EXPECT_EQ(info.Minor, c.minor);
    EXPECT_EQ(info.Patch, c.patch);
    EXPECT_EQ(info.PostTagCommits, c.commits);
    EXPECT_EQ(info.Dirty, c.dirty);
  }
}

TEST(BuildInfo, CopiesTheTextValues) {
  BuildValues v = tagged();
  v.repoUri = "https://example.org/vornalt.git";
  // Differs from the build user, so swapping RealBuildUser and BuildUser would fail the test.
  v.buildSudoUser = "alice";
  BuildInfo info;
  ASSERT_TRUE(readBuildInfo(v, info).ok());
  EXPECT_EQ(info.RepoURI, v.repoUri);
  EXPECT_EQ(info.TagVersion, "v1.2.3");
  EXPECT_EQ(info.CommitHash, kHash);
  EXPECT_EQ(info.CommitId, "abc1234");
  EXPECT_EQ(info.BuildUser, "builder");
  EXPECT_EQ(info.RealBuildUser, "alice");
  EXPECT_EQ(info.BuildHost, "buildhost");
  EXPECT_EQ(info.SourceControl, "git");
  EXPECT_EQ(info.BuildTime.time_since_epoch().count(), 1700000000);
  // BuildValues has no entry for the toolchain, so the expected text comes from the function
  // itself.
  EXPECT_EQ(info.ToolchainVersion, toolchainVersion());
}

TEST(BuildInfo, DetailTaggedClean) {
  BuildInfo info;
  ASSERT_TRUE(readBuildInfo(tagged(), info).ok());
  // The whole text is compared, so line order, separators and the final newline are fixed. Exactly
  // on a clean tag there is one Version line and no commit hash.
  EXPECT_EQ(info.detail(),
            "v1.2.3\n\n"
            "====\nSource Control: git\nRepo URI: (unknown)\n"
            "Version: v1.2.3\n"
            "# of Commits Since v1.2.3: 0\n"
            "Uncommitted/Unstaged Changes: no (clean build)\n"
            "====\nMajor: 1\nMinor: 2\nPatch: 3\n"
            "====\n"
            "Build User: builder\n"
            "Build Time: 2023-11-14 22:13:20 +0000 UTC\n"
            "Build Host: buildhost\n"
            "Toolchain: " +
                toolchainVersion() + "\n");
}

TEST(BuildInfo, DetailAfterTagDirtyUnderSudo) {
  BuildValues v = tagged();
  v.numCommitsAfterTag = "4";
  v.isDirty = "1";
  v.buildUser = "root";
  // Two different accounts make the report split the user line: alice is the real user and root
  // the sudo user.
  v.buildSudoUser = "alice";
  BuildInfo info;
  ASSERT_TRUE(readBuildInfo(v, info).ok());
  // After the tag, Version becomes Version Base and the full hash is printed beside it.
  EXPECT_EQ(info.detail(),
            "v1.2.3-abc1234+4.dirty\n\n"
            "====\nSource Control: git\nRepo URI: (unknown)\n"
            "Version Base: v1.2.3\nCommit Hash: " +
                kHash +
                "\n"
                "# of Commits Since v1.2.3: 4\n"
                "Uncommitted/Unstaged Changes: yes (dirty/monkeypatched build)\n"
                "====\nMajor: 1\nMinor: 2\nPatch: 3\n"
                "====\n"
                "Real Build User: alice\nSudo Build User: root\n"
                "Build Time: 2023-11-14 22:13:20 +0000 UTC\n"
                "Build Host: buildhost\n"
                "Toolchain: " +
                toolchainVersion() + "\n");
}

TEST(BuildInfo, DetailUntaggedFromTheProjectVersion) {
  BuildValues v = tagged();
  // The report says (Unversioned) although its first line and its numbers come from the project
  // version. Commits are then counted since the short id, as there is no tag to name.
  v.version = "";
  v.isDirty = "1";
  BuildInfo info;
  ASSERT_TRUE(readBuildInfo(v, info).ok());
  EXPECT_EQ(info.detail(),
            "0.2.0-abc1234+0.dirty\n\n"
            "====\nSource Control: git\nRepo URI: (unknown)\n"
            "Version: (Unversioned)\nCommit Hash: " +
                kHash +
                "\n"
                "# of Commits Since abc1234: 0\n"
                "Uncommitted/Unstaged Changes: yes (dirty/monkeypatched build)\n"
                "====\nMajor: 0\nMinor: 2\nPatch: 0\n"
                "====\n"
                "Build User: builder\n"
                "Build Time: 2023-11-14 22:13:20 +0000 UTC\n"
                "Build Host: buildhost\n"
                "Toolchain: " +
                toolchainVersion() + "\n");
}

TEST(BuildInfo, DetailWithoutAnyVersionOrBuildTime) {
  BuildValues v = tagged();
  // Without either version the Major, Minor and Patch block is left out altogether.
  unversioned(v);
  // An empty time is no error; it is shown as the zero time in year 1, not as the Unix epoch.
  v.buildTime = "";
  v.buildSudoUser = "builder";  // the same account: one line
  BuildInfo info;
  ASSERT_TRUE(readBuildInfo(v, info).ok());
  EXPECT_EQ(info.detail(), "git-" + kHash +
                               "\n\n"
                               "====\nSource Control: git\nRepo URI: (unknown)\n"
                               "Version: (Unversioned)\nCommit Hash: " +
                               kHash +
                               "\n"
                               "# of Commits Since abc1234: 0\n"
                               "Uncommitted/Unstaged Changes: no (clean build)\n"
                               "====\n"
                               "Build User: builder\n"
                               "Build Time: 0001-01-01 00:00:00 +0000 UTC\n"
                               "Build Host: buildhost\n"
                               "Toolchain: " +
                               toolchainVersion() + "\n");
}

TEST(BuildInfo, InvalidTagStillPrintsTheNumbersBlock) {
  BuildValues v = tagged();
  // This tag is present but invalid for lack of its v. The block is then printed with zeros,
  // unlike the report without any version.
  v.version = "1.2.3";
  BuildInfo info;
  ASSERT_TRUE(readBuildInfo(v, info).ok());
  EXPECT_NE(info.detail().find("====\nMajor: 0\nMinor: 0\nPatch: 0\n====\n"), std::string::npos)
      << info.detail();
}

TEST(BuildInfo, FormatUtc) {
  using std::chrono::seconds;
  using std::chrono::sys_seconds;
  // The rows cover the edges: one second before the epoch, where rounding has to go down and not
  // towards zero; the leap day of a century year; the last second with a four-digit year; and the
  // largest 64-bit count, whose year has twelve digits.
  const struct {
    std::int64_t secs;
    std::string want;
  } cases[] = {
      {0, "1970-01-01 00:00:00 +0000 UTC"},
      {-1, "1969-12-31 23:59:59 +0000 UTC"},
      {951782400, "2000-02-29 00:00:00 +0000 UTC"},
      {1700000000, "2023-11-14 22:13:20 +0000 UTC"},
      {253402300799, "9999-12-31 23:59:59 +0000 UTC"},
      {9223372036854775807, "292277026596-12-04 15:30:07 +0000 UTC"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatUtc(sys_seconds{seconds{c.secs}}), c.want) << c.secs;
  }
  // A year below 1000 is padded to four digits.
  EXPECT_EQ(formatUtc(kZeroTime), "0001-01-01 00:00:00 +0000 UTC");
}

TEST(BuildInfo, PatchDigits) {
  // Leading digits count only when the text ends there or "-" or "+" follows: "12-a.b" gives 12,
  // but "12x" and "3 " give nothing. A newline further on rejects the text as well.
  const struct {
    std::string in, want;
  } cases[] = {
      {"3", "3"}, {"3-rc", "3"}, {"3+b", "3"}, {"3-", "3"},    {"12-a.b", "12"}, {"12x", ""},
      {"", ""},   {"-3", ""},    {"x3", ""},   {"3-a\nb", ""}, {"3 ", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(patchDigits(c.in), c.want) << c.in;
  }
}

TEST(BuildInfo, CompiledValuesFromTheBuild) {
  // The build always records its time and a decimal count, so the record derives cleanly
  // whether or not the tree has a tag.
  const BuildValues v = compiledBuildValues();
  EXPECT_EQ(v.sourceControl, "git");
  EXPECT_TRUE(v.isDirty == "0" || v.isDirty == "1") << v.isDirty;
  EXPECT_FALSE(v.repoUri.empty());
  // The hash may be empty, as in a source archive, so its form is checked only when there is one.
  if (!v.commitHash.empty()) {
    EXPECT_EQ(v.commitHash.size(), 40u);
    EXPECT_EQ(v.commitHash.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(v.commitHash.compare(0, v.commitShort.size(), v.commitShort), 0);
  }
  BuildInfo info;
  // This overload takes no values. The checks below hold its record against v, so both have to
  // come from the same compiled values.
  auto r = readBuildInfo(info);
  EXPECT_TRUE(r.ok()) << r.error().text();
  // A floor far above the zero time: a blank build time would raise no error, but it would fail
  // here.
  EXPECT_GT(info.BuildTime, std::chrono::sys_seconds{std::chrono::seconds{1600000000}});
  EXPECT_FALSE(info.shortVersion().empty());
  // Without a tag the one-line version is the project's, a semantic version with the
  // numbers of the project version.
  ASSERT_TRUE(isValid("v" + v.projectVersion)) << v.projectVersion;
  if (v.version.empty()) {
    EXPECT_TRUE(isValid("v" + info.shortVersion())) << info.shortVersion();
    // canonical fills in shorthand parts, so a project version of 0.2 would still match the
    // numbers 0, 2 and 0.
    EXPECT_EQ(canonical("v" + v.projectVersion), "v" + std::to_string(info.Major) + "." +
                                                     std::to_string(info.Minor) + "." +
                                                     std::to_string(info.Patch));
  }
}

}  // namespace
}  // namespace vornalt::version
