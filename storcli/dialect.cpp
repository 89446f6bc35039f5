#include "storcli/dialect.h"

#include <string_view>

#include "json/decode.h"
#include "storcli/errors.h"
#include "util/text.h"

namespace vornalt::storcli {

namespace {

// StorCLI2's versions start at 008.
constexpr std::uint64_t kFirstStorcli2Major = 8;

}  // namespace

std::optional<Dialect> dialectOf(json::Document& report) {
  report.rewind();
  simdjson::ondemand::array entries;
  if (report.raw()["Controllers"].get_array().get(entries) != simdjson::SUCCESS) {
    return std::nullopt;
  }
  // The first entry alone tells.
  for (auto first : entries) {
    simdjson::ondemand::object entry;
    simdjson::ondemand::value status;
    if (std::move(first).get_object().get(entry) != simdjson::SUCCESS ||
        entry.find_field_unordered("Command Status").get(status) != simdjson::SUCCESS) {
      return std::nullopt;
    }
    simdjson::ondemand::object fields;
    if (status.get_object().get(fields) != simdjson::SUCCESS) return Dialect::StorCli;
    std::string_view version;
    if (fields.find_field_unordered("CLI Version").get_string().get(version) == simdjson::SUCCESS) {
      // Only the first part of the dotted number matters here: "008.0005.0000.0010 Feb 22, 2023".
      const std::string_view number = firstWord(version);
      auto major = parseUint64(number.substr(0, number.find('.')));
      // A version says which tool answered, whatever shape the blocks have.
      if (major) return *major >= kFirstStorcli2Major ? Dialect::StorCli2 : Dialect::StorCli;
    }
    simdjson::ondemand::json_type type;
    if (fields.find_field_unordered("Controller").type().get(type) == simdjson::SUCCESS &&
        type == simdjson::ondemand::json_type::string) {
      return Dialect::StorCli2;
    }
    return Dialect::StorCli;
  }
  return std::nullopt;
}

void merge(ControllerReport& into, ControllerReport&& from) {
  merge(into.controllers, std::move(from.controllers));
  merge(into.enclosures, std::move(from.enclosures));
  merge(into.bbus, std::move(from.bbus));
  merge(into.cvs, std::move(from.cvs));
}

}  // namespace vornalt::storcli
