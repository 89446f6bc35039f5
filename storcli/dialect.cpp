#include "storcli/dialect.h"

#include <string_view>

#include "json/custom.h"
#include "storcli/errors.h"
#include "util/text.h"

namespace vornalt::storcli {

namespace {

// StorCLI2's versions start at 008.
constexpr std::uint64_t kFirstStorcli2Major = 8;

}  // namespace

std::optional<Dialect> dialectOf(json::Document& report) {
  json::Value entries;
  if (!json::lookup::root(report, "Controllers", entries)) return std::nullopt;
  std::optional<Dialect> dialect;
  // The first entry alone tells.
  const bool isArray = json::lookup::eachElement(entries, [&](json::Value* entry) {
    json::Value status;
    if (entry == nullptr || !json::lookup::member(*entry, "Command Status", status)) return false;
    // The first "CLI Version" and the first "Controller": seen or not, and their kinds.
    std::optional<std::optional<std::string_view>> version;
    std::optional<bool> textController;
    const bool isObject =
        json::lookup::eachMember(status, [&](std::string_view key, json::Value& value) {
          if (key == "CLI Version" && !version) {
            version.emplace();
            if (auto text = json::lookup::text(value)) *version = *text;
          } else if (key == "Controller" && !textController) {
            textController = json::lookup::isString(value);
          }
        });
    if (!isObject) {
      dialect = Dialect::StorCli;
      return false;
    }
    if (version && *version) {
      // Only the first part of the dotted number matters here: "008.0005.0000.0010 Feb 22, 2023".
      const std::string_view number = firstWord(**version);
      auto major = parseUint64(number.substr(0, number.find('.')));
      // A version says which tool answered, whatever shape the blocks have.
      if (major) {
        dialect = *major >= kFirstStorcli2Major ? Dialect::StorCli2 : Dialect::StorCli;
        return false;
      }
    }
    dialect = textController.value_or(false) ? Dialect::StorCli2 : Dialect::StorCli;
    return false;
  });
  if (!isArray) return std::nullopt;
  return dialect;
}

// The rows, each defined in its generation's folder.
namespace v7 {
extern const Generation kGeneration;
}
namespace v2 {
extern const Generation kGeneration;
}

const Generation& generation(Dialect dialect) {
  static const Generation* const kGenerations[] = {&v7::kGeneration, &v2::kGeneration};
  for (const Generation* g : kGenerations) {
    if (g->dialect == dialect) return *g;
  }
  return v7::kGeneration;
}

void merge(ControllerReport& into, ControllerReport&& from) {
  merge(into.controllers, std::move(from.controllers));
  merge(into.enclosures, std::move(from.enclosures));
  merge(into.bbus, std::move(from.bbus));
  merge(into.cvs, std::move(from.cvs));
}

}  // namespace vornalt::storcli
