/*
 * Turns a command line into the name of an answer file, finds that file in a chain of folders, and
 * builds the failure answers for when there is none. The constructor follows the "base" files once
 * and stores the folders nearest first; later lookups walk that list, so a folder overrides the
 * ones behind it file by file. A broken chain is kept as a problem text rather than thrown, so
 * callers must check it before relying on lookups. The dialect is found through the same chain and
 * selects the version that failures carry.
 */
#include "tools/storcli-sim/scenario.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

namespace vornalt::sim {

namespace fs = std::filesystem;

std::optional<std::string> responseStem(const std::vector<std::string>& args) {
  static const std::vector<std::string> kCommand = {"show", "all", "nolog", "J"};
  if (args == kCommand) return "show";
  // The size is tested first, so the comparison that skips the target stays within both vectors.
  if (args.size() != kCommand.size() + 1 || args[0].empty() ||
      !std::equal(kCommand.begin(), kCommand.end(), args.begin() + 1)) {
    return std::nullopt;
  }
  std::string_view target = args[0];
  if (target.front() == '/') target.remove_prefix(1);
  std::string stem;
  for (char ch : target) {
    auto u = static_cast<unsigned char>(ch);
    if (ch == '/') {
      stem += '_';
    } else if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
               ch == '-') {
      stem += ch;
    } else {
      // "_" is escaped too, so that no two targets share a file.
      static const char kHex[] = "0123456789ABCDEF";
      // The high half of the byte comes first: "_" is 0x5F and gives "%5F".
      stem += '%';
      stem += kHex[u >> 4];
      stem += kHex[u & 15];
    }
  }
  return stem;
}

std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return s;
}

Scenario::Scenario(const fs::path& dir) {
  // A short limit keeps a base that names itself, directly or not, from looping.
  constexpr int kMaxDepth = 16;
  fs::path cur = dir;
  // The folder is stored before its base is read, so the chain always holds at least the starting
  // folder, even when a problem follows.
  for (int depth = 0;; ++depth) {
    chain_.push_back(cur);
    std::optional<std::string> base = readFile(cur / "base");
    if (!base) return;
    // Without a line end the search gives npos and the whole text is taken. Cutting at either
    // character also handles "\r\n".
    std::string rel = base->substr(0, base->find_first_of("\r\n"));
    while (!rel.empty() && (rel.back() == ' ' || rel.back() == '\t')) rel.pop_back();
    fs::path next = cur / fs::path(rel);
    std::error_code ec;
    // An empty name needs its own test: joined to the current folder it would still name that
    // folder, which exists, and the chain would loop on itself.
    if (rel.empty() || !fs::is_directory(next, ec)) {
      problem_ = "base folder " + next.string() + " named in " + (cur / "base").string() +
                 " does not exist";
      return;
    }
    // Reached only when yet another existing base is named. A cycle such as a to b to a ends here,
    // since each of its folders exists.
    if (depth == kMaxDepth) {
      problem_ = "base chain of " + dir.string() + " is longer than " + std::to_string(kMaxDepth) +
                 " folders";
      return;
    }
    cur = next;
  }
}

std::optional<fs::path> Scenario::find(const std::string& name) const {
  for (const fs::path& dir : chain_) {
    std::error_code ec;
    fs::path p = dir / name;
    // An empty file counts as found, so a variant can blank out a file of its base. Errors while
    // testing a path count as not found, and the search goes on.
    if (fs::is_regular_file(p, ec)) return p;
  }
  return std::nullopt;
}

namespace {

std::string jsonString(const std::string& s) {
  std::ostringstream o;
  o << '"';
  for (char ch : s) {
    auto u = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      o << '\\' << ch;
    } else if (u < 0x20) {
      static const char kHex[] = "0123456789abcdef";
      o << "\\u00" << kHex[u >> 4] << kHex[u & 15];
    } else {
      o << ch;
    }
  }
  o << '"';
  return o.str();
}

// The controller number a target starts with ("/c1/bbu" gives 1), or nothing.
std::optional<std::string> controllerOf(const std::string& target) {
  if (target.size() < 3 || target.compare(0, 2, "/c") != 0) return std::nullopt;
  std::size_t end = 2;
  while (end < target.size() && target[end] >= '0' && target[end] <= '9') ++end;
  // "/cALL" stops with no digit read and "/c1x" with a letter after the number; both give nothing.
  // "/c12/bbu" gives "12".
  if (end == 2 || (end < target.size() && target[end] != '/')) return std::nullopt;
  return target.substr(2, end - 2);
}

}  // namespace

std::string failureResponse(const std::string& target, const std::string& why,
                            const std::string& cliVersion) {
  std::string ctl = controllerOf(target).value_or("");
  std::string s =
      "{\n"
      "\"Controllers\":[\n"
      "{\n"
      "\t\"Command Status\" : {\n"
      "\t\t\"CLI Version\" : " +
      jsonString(cliVersion) +
      ",\n"
      "\t\t\"Operating system\" : \"Windows Server 2022\",\n";
  // The number goes in unquoted, as a JSON number. Without one this line is left out, while "Ctrl"
  // below is still written, as the string "-".
  if (!ctl.empty()) s += "\t\t\"Controller\" : " + ctl + ",\n";
  s += "\t\t\"Status\" : \"Failure\",\n"
       "\t\t\"Description\" : \"None\",\n"
       "\t\t\"Detailed Status\" : [\n"
       "\t\t\t{\n"
       "\t\t\t\t\"Ctrl\" : " +
       (ctl.empty() ? std::string("\"-\"") : ctl) +
       ",\n"
       "\t\t\t\t\"Status\" : \"Failed\",\n"
       "\t\t\t\t\"Property\" : \"-\",\n"
       "\t\t\t\t\"ErrMsg\" : " +
       jsonString(why) +
       ",\n"
       "\t\t\t\t\"ErrCd\" : 255\n"
       "\t\t\t}\n"
       "\t\t]\n"
       "\t}\n"
       "}\n"
       "]\n"
       "}\n";
  return s;
}

std::optional<Dialect> readDialect(const Scenario& sc, std::string& problem) {
  const std::optional<fs::path> file = sc.find("dialect");
  if (!file) return Dialect::StorCli;
  // A file that can't be read gives an empty word and so ends as a problem, not as the default
  // dialect.
  const std::string text = readFile(*file).value_or("");
  std::string word = text.substr(0, text.find_first_of("\r\n"));
  while (!word.empty() && (word.back() == ' ' || word.back() == '\t')) word.pop_back();
  if (word == "storcli2") return Dialect::StorCli2;
  if (word == "perccli2") return Dialect::PercCli2;
  problem = file->string() + " must name storcli2 or perccli2";
  return std::nullopt;
}

std::string cliVersion(Dialect d) {
  switch (d) {
    case Dialect::StorCli2:
      return "008.0005.0000.0010 Feb 22, 2023";
    case Dialect::PercCli2:
      return "008.0004.0000.0022 Apr 28, 2023";
    case Dialect::StorCli:
      break;
  }
  return kStorcliVersion;
}

bool storcli2Refuses(const std::string& target) {
  // Without a "/" rfind gives npos, and adding 1 wraps to 0, so the whole target is taken.
  const std::string last = target.substr(target.rfind('/') + 1);
  std::string lower;
  for (char ch : last) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return target.starts_with("/c") && (lower == "bbu" || lower == "cv");
}

std::string textFailure(Dialect d, const std::string& description) {
  return "CLI Version = " + cliVersion(d) +
         "\n"
         "Status = Failure\n"
         "Description = " +
         description + "\n\n";
}

}  // namespace vornalt::sim
