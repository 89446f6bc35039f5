#include "storcli/dialect.h"

#include <simdjson.h>

#include <string_view>

#include "storcli/errors.h"
#include "util/text.h"

namespace vornalt::storcli {

namespace {

// StorCLI2's versions start at 008.
constexpr std::uint64_t kFirstStorcli2Major = 8;

}  // namespace

std::optional<Dialect> dialectOf(const simdjson::dom::element& report) {
  simdjson::dom::element status;
  if (report.at_key("Controllers").at(0).at_key("Command Status").get(status) !=
      simdjson::SUCCESS) {
    return std::nullopt;
  }
  std::string_view version;
  if (status.at_key("CLI Version").get(version) == simdjson::SUCCESS) {
    // Only the first part of the dotted number matters here: "008.0005.0000.0010 Feb 22, 2023".
    const std::string_view number = firstWord(version);
    auto major = parseUint64(number.substr(0, number.find('.')));
    // A version says which tool answered, whatever shape the blocks have.
    if (major) return *major >= kFirstStorcli2Major ? Dialect::StorCli2 : Dialect::StorCli;
  }
  if (status.at_key("Controller").is_string()) return Dialect::StorCli2;
  return Dialect::StorCli;
}

void merge(ControllerReport& into, ControllerReport&& from) {
  merge(into.controllers, std::move(from.controllers));
  merge(into.enclosures, std::move(from.enclosures));
  merge(into.bbus, std::move(from.bbus));
  merge(into.cvs, std::move(from.cvs));
}

}  // namespace vornalt::storcli
