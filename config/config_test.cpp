/*
 * Tests how a configuration file in JSON, YAML, TOML or XML is laid over existing parameters. Most
 * tests are tables of DecodeCase rows that runCases sends through decodeConfig, comparing the
 * whole result, or the exact error text and the untouched starting values. Starting from kEmpty
 * shows what a file creates, starting from defaults() what it leaves alone. The later tests cover
 * what the formats do differently, then documents with deep nesting or many aliases, which have to
 * be refused by a limit or decoded just within it.
 */
#include "config/config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <vector>

#include "util/test_files.h"

namespace vornalt {
namespace {

// Binary mode keeps the line ends as they are on disk. A file that cannot be opened gives an empty
// string and no error, so a caller has to notice that itself.
std::string readTestdata(const std::string& name) {
  std::ifstream in(std::string(VORNALT_TESTDATA) + "/config/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Takes p by value and returns the changed copy. A variation of kEmpty or defaults() can so be
// written as one expression, also for constants outside a function, and the original stays as it
// was.
template <class F>
StatusParams from(StatusParams p, F change) {
  change(p);
  return p;
}

// Stands above the other constants because they are built from it: objects at namespace scope in
// one file are initialized in the order of their definitions.
const StatusParams kEmpty;

TEST(ConfigFormat, ByExtension) {
  // nullopt marks a path that must fail. The dot may be the first character, as in ".json". In
  // "a.json.txt" the last dot counts, and in "a.json " the trailing blank is part of the
  // extension, so neither is known.
  const std::vector<std::pair<std::string, std::optional<ConfigFormat>>> cases = {
      {"C:\\etc\\vornalt.json", ConfigFormat::Json},
      {"C:\\etc\\vornalt.JSON", ConfigFormat::Json},
      {".json", ConfigFormat::Json},
      {"/etc/vornalt.xml", ConfigFormat::Xml},
      {"a.yml", ConfigFormat::Yaml},
      {"a.Yaml", ConfigFormat::Yaml},
      {"a.toml", ConfigFormat::Toml},
      {"C:\\thresholds.ini", ConfigFormat::Toml},
      {"a.CONF", ConfigFormat::Toml},
      {"a.json.txt", std::nullopt},
      {"thresholds.txt", std::nullopt},
      {"noextension", std::nullopt},
      {"C:\\conf.d\\vornalt", std::nullopt},  // the dot belongs to a folder
      {"/etc/x.json/vornalt", std::nullopt},
      {"a.json ", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [path, want] : cases) {
    auto got = configFormat(path);
    if (want) {
      ASSERT_TRUE(got.ok()) << path;
      EXPECT_EQ(*got, *want) << path;
    } else {
      ASSERT_FALSE(got.ok()) << path;
      EXPECT_EQ(got.error().message, "unknown config format") << path;
    }
  }
}

// Every key of every format, both sets and the device list.
TEST(DecodeConfig, EveryKeyInEveryFormat) {
  StatusParams want;
  // The values are given by position and must follow the order of ParamSet's members. No number
  // occurs twice in the two sets and their booleans are opposite, so a number read into the wrong
  // field or a set mistaken for the other shows up in the comparison.
  want.Warn = ParamSet{80,   1,     41,   true,  51,   false, 71, 2, 3, 4, 5, "007.1912.0000.0000",
                       true, false, true, false, true, false};
  want.Crit =
      ParamSet{90,    11,   46,    false, 61,    true, 86, 12, 13, 14, 15, "007.0709.0000.0000",
               false, true, false, true,  false, true};
  want.DevExplicit = std::vector<std::string>{"0", "0:252", "0:252:1"};
  for (const char* name : {"full.json", "full.xml", "full.yaml", "full.toml"}) {
    const std::string bytes = readTestdata(name);
    // readTestdata returns empty text for a missing file; this names the file at once instead of
    // leaving a puzzling difference below.
    ASSERT_FALSE(bytes.empty()) << name;
    // Both starts must end in the same result. If a format failed to read one key, that field
    // would stay absent from the empty start, or keep its default from the other, and differ from
    // want.
    for (const StatusParams& start : {kEmpty, defaults()}) {
      StatusParams got = start;
      auto done = decodeConfig(bytes, name, got);
      ASSERT_TRUE(done.ok()) << name << ": " << done.error().message;
      EXPECT_EQ(got, want) << name;
    }
  }
}

TEST(DecodeConfig, IniIsReadAsToml) {
  StatusParams got = defaults();
  // The path is used for the format alone: the bytes come from the test data, while the Windows
  // path with its .ini ending selects the TOML decoder.
  auto done = decodeConfig(readTestdata("thresholds.ini"), "C:\\x\\thresholds.ini", got);
  ASSERT_TRUE(done.ok()) << done.error().message;
  EXPECT_EQ(got, from(defaults(), [](StatusParams& p) {
              p.Warn->PhysTemp = 50;
              p.Crit->PhysTemp = 55;
            }));
}

// The thresholds shipped for administrators: every file decodes to the same thresholds, one
// file per format, and each sets everything the defaults set, so -D changes nothing.
TEST(DecodeConfig, ShippedThresholdsAgreeInEveryFormat) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(VORNALT_CONTRIB) / "thresholds")) {
    files.push_back(entry.path());
  }
  // A directory is listed in no fixed order. Sorting makes the same file the reference in first,
  // and the same name appear in a failure message, on every run.
  std::sort(files.begin(), files.end());
  std::set<ConfigFormat> formats;
  std::optional<StatusParams> first;
  for (const auto& file : files) {
    const std::string name = file.filename().string();
    SCOPED_TRACE(name);
    auto format = configFormat(name);
    ASSERT_TRUE(format.ok());
    formats.insert(*format);
    const std::string bytes = testfiles::readFile(file);
    // The same bytes are decoded twice, once over nothing and once over the defaults. If a file
    // left out a field that the defaults set, got would lack it while overDefaults would still
    // hold it, and the comparison below would fail.
    StatusParams got, overDefaults = defaults();
    auto done = decodeConfig(bytes, name, got);
    ASSERT_TRUE(done.ok()) << done.error().message;
    ASSERT_TRUE(decodeConfig(bytes, name, overDefaults).ok());
    ASSERT_TRUE(got.Warn && got.Crit);
    EXPECT_EQ(overDefaults, got) << "a default shows through";
    if (first) {
      EXPECT_EQ(got, *first) << "differs from " << files.front().filename().string();
    } else {
      first = got;
    }
  }
  // This also catches an empty folder: the loop would check nothing and formats would stay empty.
  EXPECT_EQ(formats, (std::set<ConfigFormat>{ConfigFormat::Json, ConfigFormat::Xml,
                                             ConfigFormat::Yaml, ConfigFormat::Toml}));
}

// Rows are written by position. Where want is present, error is not read and the rows give "". The
// start is part of the row because the same bytes can mean a new set or a change to an existing
// one.
struct DecodeCase {
  std::string name;
  std::string path;  // picks the format
  std::string bytes;
  StatusParams start;
  std::optional<StatusParams> want;  // absent: the decode fails with error
  std::string error;
};

// Runs the rows in order and compares whole StatusParams, so a change to a field that the row does
// not mention fails too. An ASSERT returns from runCases and skips its remaining rows; the trace
// tells which row it was.
void runCases(const std::vector<DecodeCase>& cases) {
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    StatusParams got = c.start;
    auto done = decodeConfig(c.bytes, c.path, got);
    if (c.want) {
      ASSERT_TRUE(done.ok()) << done.error().message;
      EXPECT_EQ(got, *c.want);
    } else {
      ASSERT_FALSE(done.ok());
      EXPECT_EQ(done.error().message, c.error);
      // got began as a copy of start, so equality here proves that fields read before the error
      // were not kept.
      EXPECT_EQ(got, c.start) << "a failed decode changes nothing";
    }
  }
}

// kEmpty has no sets, so Warn has to be created with emplace before one of its fields can be
// written. In the defaults the set exists and the field is assigned directly.
const StatusParams kWarnPhys50 = from(kEmpty, [](StatusParams& p) {
  p.Warn.emplace();
  p.Warn->PhysTemp = 50;
});
const StatusParams kDefaultsWarnPhys50 =
    from(defaults(), [](StatusParams& p) { p.Warn->PhysTemp = 50; });
// A set that is present without values is not equal to an absent one. This constant is the
// expected result when a file names the set but none of its keys is recognized.
const StatusParams kEmptyWarnSet = from(kEmpty, [](StatusParams& p) { p.Warn.emplace(); });
// The single device "1" occurs in none of the files decoded over it, so a "1" in a result would
// mean that the old list was not replaced.
const StatusParams kWithDevices =
    from(defaults(), [](StatusParams& p) { p.DevExplicit = std::vector<std::string>{"1"}; });

TEST(DecodeConfig, Json) {
  // JSON keys match in any case, but messages name the field in lower case: a wrong "BBU" is
  // reported as "warns.bbu". A number is checked when a known field reads it, so 1e400 fails for
  // phys_temp and is ignored under an unknown key. A null document changes nothing, while a list
  // as the document is an error.
  runCases({
      {"one field over the defaults", "c.json", R"({"warns":{"phys_temp":50}})", defaults(),
       kDefaultsWarnPhys50, ""},
      {"one field without a starting set", "c.json", R"({"warns":{"phys_temp":50}})", kEmpty,
       kWarnPhys50, ""},
      {"changing one counter changes no other", "c.json", R"({"warns":{"mem":5}})", defaults(),
       from(defaults(), [](StatusParams& p) { p.Warn->Mem = 5; }), ""},
      {"keys differing in case", "c.json", R"({"Warns":{"PHYS_TEMP":50}})", kEmpty, kWarnPhys50,
       ""},
      {"empty set counts", "c.json", R"({"warns":{}})", kEmpty, kEmptyWarnSet, ""},
      {"null removes a set", "c.json", R"({"warns":null})", defaults(),
       from(defaults(), [](StatusParams& p) { p.Warn.reset(); }), ""},
      {"null removes a field", "c.json", R"({"crits":{"ctrl_temp":null}})", defaults(),
       from(defaults(), [](StatusParams& p) { p.Crit->CtrlTemp.reset(); }), ""},
      {"null removes the devices", "c.json", R"({"dev_x":null})", kWithDevices, defaults(), ""},
      {"devices replace the list", "c.json", R"({"dev_x":["0","0:252"]})", kWithDevices,
       from(defaults(),
            [](StatusParams& p) {
              p.DevExplicit = std::vector<std::string>{"0", "0:252"};
            }),
       ""},
      {"unknown keys ignored", "c.json", R"({"other":[1],"warns":{"temp":"x"}})", defaults(),
       defaults(), ""},
      {"null document", "c.json", "null", defaults(), defaults(), ""},
      {"largest unsigned and smallest signed", "c.json",
       R"({"warns":{"media_err":18446744073709551615,"ctrl_temp":-9223372036854775808}})", kEmpty,
       from(kEmpty,
            [](StatusParams& p) {
              p.Warn.emplace();
              // The two limits are accepted exactly: 18446744073709551615 is the largest uint64,
              // and a row further down fails with 18446744073709551616. The smallest int64 is read
              // from -9223372036854775808, while the same digits without the minus are out of
              // range.
              p.Warn->MediaErr = std::numeric_limits<std::uint64_t>::max();
              p.Warn->CtrlTemp = std::numeric_limits<std::int64_t>::min();
            }),
       ""},
      {"negative unsigned", "c.json", R"({"warns":{"media_err":-1}})", defaults(), std::nullopt,
       R"(json: cannot unmarshal number -1 into field "warns.media_err" of type uint64)"},
      {"fraction", "c.json", R"({"crits":{"ctrl_temp":50.5}})", defaults(), std::nullopt,
       R"(json: cannot unmarshal number 50.5 into field "crits.ctrl_temp" of type int64)"},
      {"signed out of range", "c.json", R"({"crits":{"ctrl_temp":9223372036854775808}})",
       defaults(), std::nullopt,
       R"(json: cannot unmarshal number 9223372036854775808 into field "crits.ctrl_temp" of type int64)"},
      {"unsigned beyond 64 bits", "c.json", R"({"warns":{"mem":18446744073709551616}})", defaults(),
       std::nullopt,
       R"(json: cannot unmarshal number 18446744073709551616 into field "warns.mem" of type uint64)"},
      {"exponent beyond a double", "c.json", R"({"crits":{"phys_temp":1e400}})", defaults(),
       std::nullopt,
       R"(json: cannot unmarshal number 1e400 into field "crits.phys_temp" of type int64)"},
      {"numbers beyond 64 bits where nothing reads them", "c.json",
       R"({"other":-9223372036854775809,"warns":{"temp":1e400,"phys_temp":50}})", kEmpty,
       kWarnPhys50, ""},
      {"text beginning with U+0000", "c.json", R"({"dev_x":["\u00000"],"x":1e400})", kEmpty,
       from(kEmpty,
            [](StatusParams& p) {
              p.DevExplicit =
                  std::vector<std::string>{std::string("\0"
                                                       "0",
                                                       2)};
            }),
       ""},
      {"number as text", "c.json", R"({"warns":{"phys_temp":"50"}})", defaults(), std::nullopt,
       R"(json: cannot unmarshal string into field "warns.phys_temp" of type int64)"},
      {"number as boolean", "c.json", R"({"warns":{"BBU":1}})", defaults(), std::nullopt,
       R"(json: cannot unmarshal number 1 into field "warns.bbu" of type bool)"},
      {"version as number", "c.json", R"({"warns":{"min_ver":7}})", defaults(), std::nullopt,
       R"(json: cannot unmarshal number 7 into field "warns.min_ver" of type string)"},
      {"set as list", "c.json", R"({"warns":[1]})", defaults(), std::nullopt,
       R"(json: cannot unmarshal array into field "warns" of type object)"},
      {"device as number", "c.json", R"({"dev_x":["0",1]})", defaults(), std::nullopt,
       R"(json: cannot unmarshal number 1 into field "dev_x[1]" of type string)"},
      {"document as list", "c.json", "[]", defaults(), std::nullopt,
       "json: cannot unmarshal array into the configuration, which is an object"},
      {"error after good keys changes nothing", "c.json",
       R"({"warns":{"phys_temp":50},"crits":{"mem":-1}})", defaults(), std::nullopt,
       R"(json: cannot unmarshal number -1 into field "crits.mem" of type uint64)"},
      {"syntax", "c.json", R"({"warns":)", defaults(), std::nullopt,
       "json: The JSON document has an improper structure: missing or superfluous commas, "
       "braces, missing keys, etc."},
  });
}

TEST(DecodeConfig, Yaml) {
  runCases({
      {"one field over the defaults", "c.yaml", "Warning:\n  PhysicalTemp: 50\n", defaults(),
       kDefaultsWarnPhys50, ""},
      {"one field without a starting set", "c.yml", "Warning:\n  PhysicalTemp: 50\n", kEmpty,
       kWarnPhys50, ""},
      {"field keys are exact", "c.yaml", "Warning:\n  physicaltemp: 50\n", kEmpty, kEmptyWarnSet,
       ""},
      {"set keys are exact", "c.yaml", "warning:\n  PhysicalTemp: 50\n", defaults(), defaults(),
       ""},
      {"null removes a set", "c.yaml", "Warning: ~\nCritical:\n", defaults(),
       from(defaults(),
            [](StatusParams& p) {
              // Both spellings of null are used, "~" for one set and a key with nothing after it
              // for the other, and both remove the set.
              p.Warn.reset();
              p.Crit.reset();
            }),
       ""},
      {"null removes a field", "c.yaml", "Critical:\n  ControllerTemp: null\n", defaults(),
       from(defaults(), [](StatusParams& p) { p.Crit->CtrlTemp.reset(); }), ""},
      {"boolean words and plain text", "c.yaml",
       "Warning:\n  BBU: yes\n  CacheVault: False\n  MinimumVersion: 7.14\n", kEmpty,
       from(kEmpty,
            [](StatusParams& p) {
              p.Warn.emplace();
              p.Warn->BBU = true;
              p.Warn->CV = false;
              // 7.14 has no quotes in the file but is wanted as text here, because the field is a
              // string. The booleans come from "yes" and "False", which YAML reads as boolean
              // words.
              p.Warn->MinVer = "7.14";
            }),
       ""},
      {"devices in flow style", "c.yaml", "ExplicitDevices: [0, '0:252', 0:252:1]\n", kEmpty,
       from(kEmpty,
            [](StatusParams& p) {
              // The unquoted entries 0 and 0:252:1 have to stay text just like the quoted one,
              // since a device entry is a string.
              p.DevExplicit = std::vector<std::string>{"0", "0:252", "0:252:1"};
            }),
       ""},
      {"empty document", "c.yaml", "# nothing here\n", defaults(), defaults(), ""},
      {"negative unsigned", "c.yaml", "Warning:\n  MediaErrors: -1\n", defaults(), std::nullopt,
       R"(yaml: line 2: cannot unmarshal "-1" into field "Warning.MediaErrors" of type uint64)"},
      {"quoted number", "c.yaml", "Critical:\n  ControllerTemp: \"50\"\n", defaults(), std::nullopt,
       R"(yaml: line 2: cannot unmarshal "50" into field "Critical.ControllerTemp" of type int64)"},
      {"fraction", "c.yaml", "Critical:\n\n  ControllerTemp: 50.5\n", defaults(), std::nullopt,
       R"(yaml: line 3: cannot unmarshal "50.5" into field "Critical.ControllerTemp" of type int64)"},
      {"number as boolean", "c.yaml", "Warning:\n  BBU: 1\n", defaults(), std::nullopt,
       R"(yaml: line 2: cannot unmarshal "1" into field "Warning.BBU" of type bool)"},
      {"list as number", "c.yaml", "Warning:\n  Memory: [1]\n", defaults(), std::nullopt,
       R"(yaml: line 2: cannot unmarshal sequence into field "Warning.Memory" of type uint64)"},
      {"set as list", "c.yaml", "Warning: [1]\n", defaults(), std::nullopt,
       R"(yaml: line 1: cannot unmarshal sequence into field "Warning" of type mapping)"},
      {"devices as mapping", "c.yaml", "ExplicitDevices: {a: 1}\n", defaults(), std::nullopt,
       R"(yaml: line 1: cannot unmarshal mapping into field "ExplicitDevices" of type sequence)"},
      {"document as text", "c.yaml", "hello\n", defaults(), std::nullopt,
       R"(yaml: line 1: cannot unmarshal "hello" into the configuration, which is a mapping)"},
      {"syntax", "c.yaml", "Warning:\n  Memory: [1\n", defaults(), std::nullopt,
       "yaml: line 3: end of sequence flow not found"},
  });
}

TEST(DecodeConfig, Toml) {
  // TOML keys match in any case, and a table header and an inline table fill a set alike. Types
  // are strict: 50.0 is a float and is refused for an integer field even though it is whole. Files
  // ending in .ini or .conf get no special treatment, so a comment with ";" or a bare word as a
  // value is a syntax error.
  runCases({
      {"one field over the defaults", "c.toml", "[Warning]\nPhysicalTemp = 50\n", defaults(),
       kDefaultsWarnPhys50, ""},
      {"one field without a starting set", "c.conf", "Warning = { PhysicalTemp = 50 }\n", kEmpty,
       kWarnPhys50, ""},
      {"keys differing in case", "c.toml", "[WARNING]\nphysicaltemp = 50\n", kEmpty, kWarnPhys50,
       ""},
      {"empty set counts", "c.toml", "[Warning]\n", kEmpty, kEmptyWarnSet, ""},
      {"devices", "c.toml", "explicitdevices = [\"0\", \"0:252\"]\n", kEmpty,
       from(kEmpty,
            [](StatusParams& p) {
              p.DevExplicit = std::vector<std::string>{"0", "0:252"};
            }),
       ""},
      {"negative unsigned", "c.toml", "[Warning]\nMediaErrors = -1\n", defaults(), std::nullopt,
       R"(toml: line 2: cannot unmarshal integer -1 into field "Warning.MediaErrors" of type uint64)"},
      {"float", "c.toml", "[Critical]\nCtrlTemp = 50.0\n", defaults(), std::nullopt,
       R"(toml: line 2: cannot unmarshal float into field "Critical.CtrlTemp" of type int64)"},
      {"boolean as text", "c.toml", "[Warning]\nBBU = \"true\"\n", defaults(), std::nullopt,
       R"(toml: line 2: cannot unmarshal string "true" into field "Warning.BBU" of type bool)"},
      {"set as number", "c.toml", "Warning = 5\n", defaults(), std::nullopt,
       R"(toml: line 1: cannot unmarshal integer 5 into field "Warning" of type table)"},
      {"device as number", "c.toml", "ExplicitDevices = [0]\n", defaults(), std::nullopt,
       R"(toml: line 1: cannot unmarshal integer 0 into field "ExplicitDevices[0]" of type string)"},
      {"INI comment is no TOML", "thresholds.ini", "; thresholds\n[Warning]\n", defaults(),
       std::nullopt,
       "toml: line 1: Error while parsing root table: expected keys, tables, whitespace or "
       "comments, saw ';'"},
      {"INI bare word is no TOML", "thresholds.ini", "[Warning]\nPhysicalTemp = fifty\n",
       defaults(), std::nullopt,
       "toml: line 2: Error while parsing boolean: expected 'false', saw 'fi'"},
  });
}

TEST(DecodeConfig, Xml) {
  const auto xml = [](const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<statusParams>\n" + body + "\n</statusParams>\n";
  };
  // XML has no null, and an element without content is a value: an empty devExplicit gives a list
  // that is present with no entries, and an empty number is an error. Booleans are the words of
  // the command line, so "1" and "F" are read and "yes" fails, unlike in YAML.
  runCases({
      {"one field over the defaults", "c.xml",
       xml("<warnAlerts><physTemp>50</physTemp></warnAlerts>"), defaults(), kDefaultsWarnPhys50,
       ""},
      {"one field without a starting set, text trimmed", "c.xml",
       xml("<warnAlerts>\n  <physTemp>\n    50\n  </physTemp>\n</warnAlerts>"), kEmpty, kWarnPhys50,
       ""},
      {"elements are exact", "c.xml",
       xml("<WarnAlerts><physTemp>50</physTemp></WarnAlerts><warnAlerts><PhysTemp>50</PhysTemp>"
           "</warnAlerts>"),
       kEmpty, kEmptyWarnSet, ""},
      {"attributes ignored, booleans by word", "c.xml",
       xml("<warnAlerts unit=\"C\"><bbu>1</bbu><cv>F</cv><minVer> 7.14 </minVer></warnAlerts>"),
       kEmpty,
       from(kEmpty,
            [](StatusParams& p) {
              p.Warn.emplace();
              p.Warn->BBU = true;
              p.Warn->CV = false;
              // The blanks around 7.14 in the file are trimmed for text fields as they are for
              // numbers.
              p.Warn->MinVer = "7.14";
            }),
       ""},
      {"device ids", "c.xml",
       xml("<devExplicit><id>0</id><id> 0:252 </id><other>9</other><id>0:252:1</id>"
           "</devExplicit>"),
       kEmpty,
       from(kEmpty,
            [](StatusParams& p) {
              // Entries are the id elements, with the blanks around their text removed. The
              // element named other is skipped and leaves no gap in the list.
              p.DevExplicit = std::vector<std::string>{"0", "0:252", "0:252:1"};
            }),
       ""},
      {"empty device list", "c.xml", xml("<devExplicit/>"), kWithDevices,
       from(defaults(), [](StatusParams& p) { p.DevExplicit = std::vector<std::string>{}; }), ""},
      {"wrong document element", "c.xml", "<?xml version=\"1.0\"?>\n<foo><warnAlerts/></foo>",
       defaults(), std::nullopt, "xml: line 2: expected element statusParams, got foo"},
      {"negative unsigned", "c.xml", xml("<warnAlerts>\n<mediaErr>-1</mediaErr></warnAlerts>"),
       defaults(), std::nullopt,
       R"(xml: line 4: cannot unmarshal "-1" into field "warnAlerts.mediaErr" of type uint64)"},
      {"empty number", "c.xml", xml("<critAlerts><ctrlTemp/></critAlerts>"), defaults(),
       std::nullopt,
       R"(xml: line 3: cannot unmarshal "" into field "critAlerts.ctrlTemp" of type int64)"},
      {"bad boolean", "c.xml", xml("<critAlerts><bbu>yes</bbu></critAlerts>"), defaults(),
       std::nullopt,
       R"(xml: line 3: cannot unmarshal "yes" into field "critAlerts.bbu" of type bool)"},
      {"element inside a field", "c.xml",
       xml("<critAlerts><ctrlTemp><v>1</v></ctrlTemp></critAlerts>"), defaults(), std::nullopt,
       R"(xml: line 3: field "critAlerts.ctrlTemp" holds element v where text is expected)"},
      {"syntax", "c.xml", "<statusParams>\n<warnAlerts>\n</statusParams>", defaults(), std::nullopt,
       "xml: line 3: Start-end tags mismatch"},
      {"empty file", "c.xml", "", defaults(), std::nullopt,
       "xml: line 1: No document element found"},
  });
}

// The device list where the formats part ways: a later list replaces an earlier one, except in
// XML where the lists of one file add up; entries are named by index, in XML by element.
TEST(DecodeConfig, DeviceListInEveryFormat) {
  // ids can be captured by reference because from calls the change before it returns, while ids
  // still exists.
  const auto devices = [](std::vector<std::string> ids) {
    return from(defaults(), [&](StatusParams& p) { p.DevExplicit = ids; });
  };
  // The failing rows start from a list holding "1", so runCases also checks that this list
  // survives. Indexes in messages count from 0: the faulty second entry is ExplicitDevices[1]. The
  // XML row expects "2" and "3" without the "1", so adding up applies within the file and not to
  // the starting list.
  runCases({
      {"JSON: the later of two keys differing in case wins", "c.json",
       R"({"dev_x":["2"],"DEV_X":["3"]})", kWithDevices, devices({"3"}), ""},
      {"JSON: list of another kind", "c.json", R"({"dev_x":"0"})", kWithDevices, std::nullopt,
       R"(json: cannot unmarshal string into field "dev_x" of type array)"},
      {"YAML: null removes the list", "c.yaml", "ExplicitDevices:\n", kWithDevices, defaults(), ""},
      {"YAML: null entry", "c.yaml", "ExplicitDevices: [0, ~]\n", kWithDevices, std::nullopt,
       R"(yaml: line 1: cannot unmarshal null into field "ExplicitDevices[1]" of type string)"},
      {"YAML: list as entry", "c.yaml", "ExplicitDevices:\n  - 0\n  - [1]\n", kWithDevices,
       std::nullopt,
       R"(yaml: line 3: cannot unmarshal sequence into field "ExplicitDevices[1]" of type string)"},
      {"TOML: list of another kind", "c.toml", "ExplicitDevices = \"0\"\n", kWithDevices,
       std::nullopt,
       R"(toml: line 1: cannot unmarshal string "0" into field "ExplicitDevices" of type array)"},
      {"XML: lists add up and replace the starting one", "c.xml",
       "<statusParams><devExplicit><id>2</id></devExplicit>"
       "<devExplicit><id>3</id></devExplicit></statusParams>",
       kWithDevices, devices({"2", "3"}), ""},
      {"XML: entry holding an element", "c.xml",
       "<statusParams>\n<devExplicit>\n<id><x/></id></devExplicit></statusParams>", kWithDevices,
       std::nullopt,
       R"(xml: line 3: field "devExplicit.id" holds element x where text is expected)"},
  });
}

// The two state switches follow each format's rules for keys, null and booleans.
TEST(DecodeConfig, StateKeysInEveryFormat) {
  // All four switches are set here, whatever the defaults hold. When a row removes one of them,
  // the other three must still be on, which shows that null touches just the named field.
  const StatusParams bothOn = from(defaults(), [](StatusParams& p) {
    p.Warn->VDState = p.Warn->PDState = true;
    p.Crit->VDState = p.Crit->PDState = true;
  });
  // Passing nullopt says that the switch must stay absent. The YAML and XML rows use it for a key
  // in the wrong letter case, which has to be ignored instead of being read or refused.
  const auto warnOnly = [](std::optional<bool> vd, std::optional<bool> pd) {
    return from(kEmpty, [&](StatusParams& p) {
      p.Warn.emplace();
      p.Warn->VDState = vd;
      p.Warn->PDState = pd;
    });
  };
  // Each format has its own idea of a boolean: YAML takes "yes", XML takes "1" but refuses "on",
  // TOML refuses the number 1, and JSON refuses the text "true". The failing rows start from
  // bothOn so that a switch turned off by a failed decode would be noticed.
  runCases({
      {"JSON: keys differing in case", "c.json", R"({"warns":{"VD_State":true,"PD_STATE":false}})",
       kEmpty, warnOnly(true, false), ""},
      {"JSON: null removes", "c.json", R"({"crits":{"vd_state":null}})", bothOn,
       from(bothOn, [](StatusParams& p) { p.Crit->VDState.reset(); }), ""},
      {"JSON: text is no boolean", "c.json", R"({"crits":{"pd_state":"true"}})", bothOn,
       std::nullopt, R"(json: cannot unmarshal string into field "crits.pd_state" of type bool)"},
      {"YAML: keys are exact", "c.yaml",
       "Warning:\n  VirtualDriveState: yes\n  physicaldrivestate: true\n", kEmpty,
       warnOnly(true, std::nullopt), ""},
      {"YAML: null removes", "c.yaml", "Critical:\n  PhysicalDriveState: ~\n", bothOn,
       from(bothOn, [](StatusParams& p) { p.Crit->PDState.reset(); }), ""},
      {"YAML: number is no boolean", "c.yaml", "Critical:\n  VirtualDriveState: 2\n", bothOn,
       std::nullopt,
       R"(yaml: line 2: cannot unmarshal "2" into field "Critical.VirtualDriveState" of type bool)"},
      {"TOML: keys differing in case", "c.toml",
       "[Warning]\nvirtualdrivestate = true\nPHYSICALDRIVESTATE = false\n", kEmpty,
       warnOnly(true, false), ""},
      {"TOML: number is no boolean", "c.toml", "[Critical]\nPhysicalDriveState = 1\n", bothOn,
       std::nullopt,
       R"(toml: line 2: cannot unmarshal integer 1 into field "Critical.PhysicalDriveState" of type bool)"},
      {"XML: elements are exact", "c.xml",
       "<statusParams><warnAlerts><vdState>1</vdState><PdState>true</PdState></warnAlerts>"
       "</statusParams>",
       kEmpty, warnOnly(true, std::nullopt), ""},
      {"XML: bad boolean", "c.xml",
       "<statusParams>\n<critAlerts>\n<pdState>on</pdState></critAlerts></statusParams>", bothOn,
       std::nullopt,
       R"(xml: line 3: cannot unmarshal "on" into field "critAlerts.pdState" of type bool)"},
  });
}

// The four cache switches follow the same rules as the state switches in every format: key
// case as the format has it, null removes one, a value of another type fails the file.
TEST(DecodeConfig, CacheKeysInEveryFormat) {
  // One entry ties a field to its key in the formats. The loop below builds the same rows from it
  // for all entries, so a further boolean field needs just a line here. The pointer to member lets
  // the expected values be set without naming the field.
  const struct {
    std::optional<bool> ParamSet::*member;
    std::string json, xml, yaml;  // YAML and TOML share their names
  } keys[] = {
      {&ParamSet::BBUState, "bbu_state", "bbuState", "BBUState"},
      {&ParamSet::CVState, "cv_state", "cvState", "CacheVaultState"},
      {&ParamSet::CachePreserved, "cache_preserved", "cachePreserved", "CachePreserved"},
      {&ParamSet::WriteThrough, "write_through", "writeThrough", "WriteThrough"},
  };
  for (const auto& k : keys) {
    const StatusParams bothOn = from(defaults(), [&](StatusParams& p) {
      // std::optional has no ->* operator, so value() fetches the set first and .* then picks the
      // field.
      p.Warn.value().*k.member = true;
      p.Crit.value().*k.member = true;
    });
    // emplace returns a reference to the new set, so creating it and setting the field fit in one
    // expression. All other fields stay as a new set has them.
    const StatusParams warnOn =
        from(kEmpty, [&](StatusParams& p) { p.Warn.emplace().*k.member = true; });
    const StatusParams critOff =
        from(bothOn, [&](StatusParams& p) { (p.Crit.value().*k.member).reset(); });
    const auto recase = [](std::string s, int (*to)(int)) {
      // The conversion to unsigned char is needed because the functions from cctype are undefined
      // for negative values other than EOF, and char may be signed.
      for (char& ch : s) ch = static_cast<char>(to(static_cast<unsigned char>(ch)));
      return s;
    };
    // For the first entry, "bbu_state" becomes "BBU_STATE", "BBUState" becomes "bbustate" and
    // "bbuState" becomes "BbuState". JSON and TOML must accept their changed form, YAML and XML
    // must ignore theirs.
    const std::string upper = recase(k.json, std::toupper);
    const std::string lowerYaml = recase(k.yaml, std::tolower);
    const std::string xmlOtherCase = recase(k.xml.substr(0, 1), std::toupper) + k.xml.substr(1);
    // In the rows for exact keys the right spelling comes first with a true value and the other
    // spelling follows with false. If YAML or XML ignored case, the later false would win and
    // warnOn would not match.
    runCases({
        {k.json + ": JSON keys differing in case", "c.json",
         R"({"warns":{")" + upper + R"(":true}})", kEmpty, warnOn, ""},
        {k.json + ": JSON null removes", "c.json", R"({"crits":{")" + k.json + R"(":null}})",
         bothOn, critOff, ""},
        {k.json + ": JSON text is no boolean", "c.json", R"({"crits":{")" + k.json + R"(":"yes"}})",
         bothOn, std::nullopt,
         R"(json: cannot unmarshal string into field "crits.)" + k.json + R"(" of type bool)"},
        {k.yaml + ": YAML keys are exact", "c.yaml",
         "Warning:\n  " + k.yaml + ": yes\n  " + lowerYaml + ": false\n", kEmpty, warnOn, ""},
        {k.yaml + ": YAML null removes", "c.yaml", "Critical:\n  " + k.yaml + ": ~\n", bothOn,
         critOff, ""},
        {k.yaml + ": YAML number is no boolean", "c.yaml", "Critical:\n  " + k.yaml + ": 2\n",
         bothOn, std::nullopt,
         R"(yaml: line 2: cannot unmarshal "2" into field "Critical.)" + k.yaml +
             R"(" of type bool)"},
        {k.yaml + ": TOML keys differing in case", "c.toml",
         "[Warning]\n" + lowerYaml + " = true\n", kEmpty, warnOn, ""},
        {k.yaml + ": TOML number is no boolean", "c.toml", "[Critical]\n" + k.yaml + " = 1\n",
         bothOn, std::nullopt,
         R"(toml: line 2: cannot unmarshal integer 1 into field "Critical.)" + k.yaml +
             R"(" of type bool)"},
        {k.xml + ": XML elements are exact", "c.xml",
         "<statusParams><warnAlerts><" + k.xml + ">1</" + k.xml + "><" + xmlOtherCase + ">false</" +
             xmlOtherCase + "></warnAlerts></statusParams>",
         kEmpty, warnOn, ""},
        {k.xml + ": XML bad boolean", "c.xml",
         "<statusParams>\n<critAlerts>\n<" + k.xml + ">on</" + k.xml +
             "></critAlerts></statusParams>",
         bothOn, std::nullopt,
         R"(xml: line 3: cannot unmarshal "on" into field "critAlerts.)" + k.xml +
             R"(" of type bool)"},
    });
  }
}

// Documents that are no mapping, and a set named twice.
TEST(DecodeConfig, DocumentShapes) {
  // In the XML row the second warnAlerts must not start afresh: physTemp 50 from the first element
  // and mem 5 from the second end up in the same set. A YAML null document counts as empty, like a
  // file with just a comment.
  runCases({
      // Unlike a field's message, the document's message names the JSON type without the number.
      {"JSON number", "c.json", "5", defaults(), std::nullopt,
       "json: cannot unmarshal number into the configuration, which is an object"},
      {"JSON boolean", "c.json", "true", defaults(), std::nullopt,
       "json: cannot unmarshal bool into the configuration, which is an object"},
      {"YAML sequence", "c.yaml", "- 1\n", defaults(), std::nullopt,
       "yaml: line 1: cannot unmarshal sequence into the configuration, which is a mapping"},
      {"YAML null", "c.yaml", "~\n", defaults(), defaults(), ""},
      {"XML set named twice is updated field by field", "c.xml",
       "<statusParams><warnAlerts><physTemp>50</physTemp></warnAlerts>"
       "<warnAlerts><mem>5</mem></warnAlerts></statusParams>",
       kEmpty, from(kWarnPhys50, [](StatusParams& p) { p.Warn->Mem = 5; }), ""},
  });
}

TEST(DecodeConfig, UnknownFormatChangesNothing) {
  StatusParams got = defaults();
  // The bytes are valid JSON that would set a field under a .json name. The path alone makes the
  // decode fail, so the format is not guessed from the content.
  auto done = decodeConfig(R"({"warns":{"phys_temp":50}})", "thresholds.txt", got);
  ASSERT_FALSE(done.ok());
  EXPECT_EQ(done.error().message, "unknown config format");
  EXPECT_EQ(got, defaults());
}

// Hostile input must end in an error, never in a crash.
TEST(DecodeConfig, DeepNestingFails) {
  // The brackets and elements are opened 100,000 times and not closed. The loop asks for failure
  // alone, since the message depends on the parser; what matters is that the depth does not
  // exhaust the stack and that the defaults stay as they were.
  for (const char* path : {"c.json", "c.yaml", "c.toml", "c.xml"}) {
    std::string bytes;
    if (std::string(path) == "c.xml") {
      for (int i = 0; i < 100000; ++i) bytes += "<a>";
    } else if (std::string(path) == "c.toml") {
      bytes = "Warning = " + std::string(100000, '[');
    } else {
      bytes = std::string(100000, '[');
    }
    StatusParams got = defaults();
    EXPECT_FALSE(decodeConfig(bytes, path, got).ok()) << path;
    EXPECT_EQ(got, defaults()) << path;
  }
  StatusParams got;
  // Here the nesting sits under a known key, where a mapping is expected, and the message is
  // fixed: the depth has to be reported, not the wrong type of the value.
  auto done = decodeConfig("Warning: " + std::string(100000, '['), "c.yaml", got);
  ASSERT_FALSE(done.ok());
  EXPECT_EQ(done.error().message, "yaml: line 1: nesting too deep");
}

// Nesting just within each parser's own limit decodes, on every platform's stack: yaml-cpp
// refuses more than 500 levels, simdjson more than 1024, and pugixml does not recurse.
TEST(DecodeConfig, NestingWithinTheParsersLimitsDecodes) {
  // Writes all openings and then all closings: nest(2, "[", "]") gives "[[]]". The depth is n, to
  // which the surrounding document adds its own level.
  auto nest = [](int n, const std::string& open, const std::string& close) {
    std::string s;
    for (int i = 0; i < n; ++i) s += open;
    for (int i = 0; i < n; ++i) s += close;
    return s;
  };
  std::string block = "Other:\n";
  // Each line is indented one blank more than the one before, so every dash opens a list inside
  // the previous entry. This gives 490 levels in block style, next to the rows in flow style with
  // the same depth.
  for (int i = 0; i < 490; ++i) block += std::string(i + 1, ' ') + "- \n";
  const struct {
    const char* path;
    std::string text;
  } cases[] = {
      {"c.yaml", "Other: " + nest(490, "[", "]") + "\nWarning: {PhysicalTemp: 50}\n"},
      {"c.yaml", "Other: " + nest(490, "{a: ", "}") + "\nWarning: {PhysicalTemp: 50}\n"},
      {"c.yaml", block + "Warning: {PhysicalTemp: 50}\n"},
      {"c.json", R"({"other":)" + nest(1000, "[", "]") + R"(,"warns":{"phys_temp":50}})"},
      {"c.xml", "<statusParams><other>" + nest(100000, "<a>", "</a>") +
                    "</other><warnAlerts><physTemp>50</physTemp></warnAlerts></statusParams>"},
  };
  // Every text sets phys_temp to 50 after the nested part. Getting kWarnPhys50 therefore shows
  // that the decoder passed the unknown key at full depth and went on to read what follows.
  for (const auto& c : cases) {
    StatusParams got;
    auto done = decodeConfig(c.text, c.path, got);
    ASSERT_TRUE(done.ok()) << c.path << ": " << done.error().message;
    EXPECT_EQ(got, kWarnPhys50) << c.path;
  }
}

// An alias names a node again without repeating its text: a few aliases are fine, but a small
// file must not make the walk read, and keep, its text thousands of times over.
TEST(DecodeConfig, YamlAliasesCannotMultiplyTheFile) {
  // The separator goes before every copy but the first, so repeat("*a", 3, ",") gives "*a,*a,*a"
  // with no comma at the end.
  auto repeat = [](const std::string& s, int n, const std::string& sep) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? sep : "") + s;
    return out;
  };
  // The limit is relative to the file. In the first row about 120,000 bytes, half of them the
  // anchored text and half the aliases, would expand to 20,000 times 60,000 characters, or 1.2
  // billion. The last row repeats one short mapping and stays below twice its size.
  const std::string tooMuch = "yaml: aliases repeat more text than twice the file's size";
  const struct {
    const char* name;
    std::string yaml;
    std::string error;  // empty: decodes
  } cases[] = {
      {"one long text named 20,000 times",
       "a: &a " + std::string(60000, '7') + "\nExplicitDevices: [" + repeat("*a", 20000, ",") +
           "]\n",
       tooMuch},
      {"one long list named again and again",
       "l: &l [" + repeat("'0'", 20000, ",") + "]\n" + repeat("ExplicitDevices: *l", 1000, "\n"),
       tooMuch},
      {"one wide mapping named again and again",
       "m: &m {" +
           [] {
             // The numbers make the keys distinct, from k0 to k19999. None of them is a known
             // field, yet walking them again for each alias costs time, so ignored keys have to
             // count towards the limit too.
             std::string keys;
             for (int i = 0; i < 20000; ++i) keys += (i ? ", k" : "k") + std::to_string(i) + ": 1";
             return keys;
           }() +
           "}\n" + repeat("Warning: *m", 1000, "\n"),
       tooMuch},
      {"a few aliases", "Warning: &w {PhysicalTemp: 50}\nCritical: *w\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StatusParams got;
    auto done = decodeConfig(c.yaml, "c.yaml", got);
    if (c.error.empty()) {
      ASSERT_TRUE(done.ok()) << done.error().message;
      ASSERT_TRUE(got.Crit);
      // The value stands in the file once, under Warning. Finding 50 in Crit shows that the alias
      // was followed and not ignored as an unknown value.
      EXPECT_EQ(got.Crit->PhysTemp, 50);
    } else {
      ASSERT_FALSE(done.ok());
      EXPECT_EQ(done.error().message, c.error);
      // got started empty, and in these rows known keys precede the point where the limit is
      // passed. The result must still be empty.
      EXPECT_EQ(got, StatusParams{});
    }
  }
}

// toml++ builds dotted keys and table headers by recursion: a key of 31,000 parts overflowed
// the stack. Nesting is measured before parsing, strings and comments aside.
TEST(DecodeConfig, TomlNestingIsBoundedBeforeParsing) {
  // The count is that of the names, not the dots: parts(3) gives "a.a.a".
  auto parts = [](int n) {
    std::string key = "a";
    for (int i = 1; i < n; ++i) key += ".a";
    return key;
  };
  const std::string tooDeep = "toml: line 2: nesting deeper than 64 levels";
  // The string rows show that the measuring must end strings exactly where TOML does. Four quotes
  // at the end of a multi-line string are one quote of text and the closing three; taking the
  // fourth as a new string would hide the deep key after it. In a literal string a backslash
  // escapes nothing, so 'a\' is complete.
  const struct {
    const char* name;
    std::string toml;
    std::string error;  // empty: decodes
  } cases[] = {
      {"dotted key", "\n" + parts(31001) + "=1", tooDeep},
      {"table header", "\n[" + parts(31001) + "]", tooDeep},
      {"array of tables", "\n[[" + parts(31001) + "]]", tooDeep},
      {"inline tables of dotted keys", "\nx = {" + parts(40) + " = {" + parts(40) + " = 1}}",
       tooDeep},
      {"key under a deep header", "[" + parts(40) + "]\n" + parts(40) + " = 1", tooDeep},
      {"nested arrays", "\nx = " + std::string(65, '['), tooDeep},
      {"after a multi-line string ending in quotes",
       "x = \"\"\"a\"\"\"\"\n" + parts(31001) + "=1\n\"", tooDeep},
      {"after a literal string", "x = 'a\\'\n" + parts(31001) + "=1", tooDeep},
      {"sixty-four parts", parts(64) + " = 1", ""},
      {"dots in strings and comments",
       "\"" + parts(1000) + "\" = '" + parts(1000) + "' # " + parts(1000) + "\nx = \"\"\"\n" +
           parts(1000) + "\"\"\"",
       ""},
      {"floats in a long array",
       "x = [1.5" +
           [] {
             std::string more;
             // Together with the first element this makes 1,001 floats. Their dots belong to
             // values and must not be counted as key parts, or the array would pass the limit of
             // 64.
             for (int i = 0; i < 1000; ++i) more += ", 2.5";
             return more;
           }() +
           "]",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StatusParams got = defaults();
    auto done = decodeConfig(c.toml, "c.toml", got);
    if (c.error.empty()) {
      EXPECT_TRUE(done.ok()) << done.error().message;
    } else {
      ASSERT_FALSE(done.ok());
      EXPECT_EQ(done.error().message, c.error);
    }
  }
}

}  // namespace
}  // namespace vornalt
