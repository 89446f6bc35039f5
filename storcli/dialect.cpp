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
  simdjson::ondemand::object root, entry;
  simdjson::ondemand::value value, status;
  simdjson::ondemand::array entries;
  if (report.raw().get_object().get(root) != simdjson::SUCCESS ||
      !json::firstMember(root, "Controllers", value) ||
      value.get_array().get(entries) != simdjson::SUCCESS) {
    return std::nullopt;
  }
  // The first entry alone tells.
  for (auto first : entries) {
    if (std::move(first).get_object().get(entry) != simdjson::SUCCESS ||
        !json::firstMember(entry, "Command Status", status)) {
      return std::nullopt;
    }
    simdjson::ondemand::object fields;
    if (status.get_object().get(fields) != simdjson::SUCCESS) return Dialect::StorCli;
    // The first "CLI Version" and the first "Controller": seen or not, and their kinds.
    std::optional<std::optional<std::string_view>> version;
    std::optional<bool> textController;
    json::Ctx c;
    for (auto member : fields) {
      simdjson::ondemand::field field;
      std::string_view key;
      if (std::move(member).get(field) != simdjson::SUCCESS || !json::memberKey(field, c, key)) {
        break;
      }
      if (key == "CLI Version" && !version) {
        std::string_view text;
        version.emplace();
        if (field.value().get_string().get(text) == simdjson::SUCCESS) *version = text;
      } else if (key == "Controller" && !textController) {
        simdjson::ondemand::json_type type;
        textController = field.value().type().get(type) == simdjson::SUCCESS &&
                         type == simdjson::ondemand::json_type::string;
      }
    }
    if (version && *version) {
      // Only the first part of the dotted number matters here: "008.0005.0000.0010 Feb 22, 2023".
      const std::string_view number = firstWord(**version);
      auto major = parseUint64(number.substr(0, number.find('.')));
      // A version says which tool answered, whatever shape the blocks have.
      if (major) return *major >= kFirstStorcli2Major ? Dialect::StorCli2 : Dialect::StorCli;
    }
    return textController.value_or(false) ? Dialect::StorCli2 : Dialect::StorCli;
  }
  return std::nullopt;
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
