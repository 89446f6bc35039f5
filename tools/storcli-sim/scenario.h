#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vornalt::sim {

// The file name stem that answers an argument vector, or nothing when the vector is not a
// "show all nolog J" command. Without a target the stem is "show"; with one, the target loses
// one leading "/", every "/" becomes "_", letters, digits and "-" stay, and every other byte
// becomes "%" and two upper-case hex digits: "/cALL/eALL/sALL" gives "cALL_eALL_sALL",
// "/c0/e252 x" gives "c0_e252%20x".
std::optional<std::string> responseStem(const std::vector<std::string>& args);

// A scenario folder and the chain of base folders behind it (each named, relative to its
// own folder, by the first line of a file "base").
class Scenario {
 public:
  explicit Scenario(const std::filesystem::path& dir);

  // The first folder of the chain that holds name, or nothing.
  std::optional<std::filesystem::path> find(const std::string& name) const;

  // Problems met while following the chain (a missing base folder, a cycle).
  const std::string& problem() const { return problem_; }

 private:
  std::vector<std::filesystem::path> chain_;
  std::string problem_;
};

// The whole content of a file, byte for byte, or nothing when it cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);

// The version StorCLI 007's answers carry.
inline constexpr const char* kStorcliVersion = "007.2705.0000.0000 Aug 24, 2023";

// StorCLI's answer to a target it cannot serve: a response whose only entry is a failed
// "Command Status" naming the target, from the StorCLI version cliVersion.
std::string failureResponse(const std::string& target, const std::string& why,
                            const std::string& cliVersion = kStorcliVersion);

// The tool generation a scenario plays: StorCLI 007 unless a file "dialect" along the base
// chain names StorCLI2 ("storcli2") or PercCli2 ("perccli2") on its first line.
enum class Dialect { StorCli, StorCli2, PercCli2 };

// The scenario's dialect; none, with problem set, when its file names no dialect.
std::optional<Dialect> readDialect(const Scenario& sc, std::string& problem);

// The version a dialect's failures carry.
std::string cliVersion(Dialect d);

// Whether StorCLI2 refuses a target as a syntax error: it has no BBU ("/cN/bbu") or
// CacheVault ("/cN/cv") object.
bool storcli2Refuses(const std::string& target);

// StorCLI2's answer to a command it does not know: lines of text, not JSON, even when asked
// for JSON ("Status = Failure", "Description = syntax error, ...").
std::string textFailure(Dialect d, const std::string& description);

}  // namespace vornalt::sim
