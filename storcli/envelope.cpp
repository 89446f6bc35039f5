/*
 * Reads the command status of a report entry and turns it into delivery facts. Detail rows are
 * decoded loosely, as values that may be a number or a text, and noteEntry then resolves each
 * failed row to a device path with the help of valueText and virtualDriveNumber.
 * failureDescription takes a separate route: it looks straight into the JSON document, without
 * these records, to find the words of the first failed entry.
 */
#include "storcli/envelope.h"

#include "json/custom.h"
#include "storcli/errors.h"
#include "util/text.h"

namespace vornalt::storcli {

std::span<const json::Field<CmdDetail>> jsonFields(const CmdDetail*) {
  // Every value is read as a number or a text: a row of another shape names nothing.
  static constexpr json::Field<CmdDetail> kFields[] = {
      json::field<&CmdDetail::Drive>("Drive"), json::field<&CmdDetail::EIDSlt>("EID:Slt"),
      json::field<&CmdDetail::VD>("VD"),       json::field<&CmdDetail::Status>("Status"),
      json::field<&CmdDetail::ErrCd>("ErrCd"), json::field<&CmdDetail::ErrMsg>("ErrMsg"),
  };
  return kFields;
}

void decodeJson(CmdDetails& out, json::Value& e, json::Ctx& c) {
  if (json::typeOf(e, c) != json::Type::Array) return json::skip(e, c);
  json::eachItem(e, c, [&](json::Value& item) {
    // A list item that is no object is skipped before a row is added, so it leaves no blank row
    // behind.
    if (json::typeOf(item, c) != json::Type::Object) return json::skip(item, c);
    // The memory is charged before the vector grows; a refused charge adds no row.
    if (!c.charge(sizeof(CmdDetail))) return;
    json::decodeValue(out.rows.emplace_back(), item, c);
  });
}

std::span<const json::Field<CmdStatus>> jsonFields(const CmdStatus*) {
  static constexpr json::Field<CmdStatus> kFields[] = {
      json::field<&CmdStatus::CLIVer>("CLI Version"),
      json::field<&CmdStatus::Controller>("Controller"),
      json::field<&CmdStatus::Status>("Status"),
      json::field<&CmdStatus::DetailedStatus>("Detailed Status"),
  };
  return kFields;
}

bool failedWord(std::string_view status) {
  status = trimSpace(status);
  return equalFoldAscii(status, "Failure") || equalFoldAscii(status, "Failed");
}

void noteEntry(Delivery& delivery, std::optional<std::uint64_t> controller, std::string_view status,
               const CmdDetails& details, bool hasData) {
  // An empty status is no failure word, so an entry without a command status counts as answered
  // even when it carries no data.
  if (hasData || !failedWord(status)) ++delivery.answered;
  for (const CmdDetail& row : details.rows) {
    const std::string status(trimSpace(valueText(row.Status)));
    if (!failedWord(status)) continue;
    // A row that names only the controller says why the whole answer failed ("use /cx/cv" to
    // a card without a battery): no device of its own failed.
    std::optional<std::string> path;
    const std::string drive(trimSpace(valueText(row.Drive)));
    const std::string place(trimSpace(valueText(row.EIDSlt)));
    // "Drive" is already a full path. The other two are relative and need the controller: with
    // "VD" as "0/239" the path ends in "/v239". "VD" is tried only when "EID:Slt" is blank, not
    // when it fails to parse.
    if (drive.starts_with("/c")) {
      path = drive;
    } else if (controller && !place.empty()) {
      if (auto at = parsePlace(*controller, place)) path = at->path();
    } else if (const auto vd = virtualDriveNumber(row.VD, true); controller && vd) {
      path = controllerPath(*controller, "/v" + std::to_string(*vd));
    }
    if (!path) continue;
    std::optional<std::int64_t> code;
    // The number 46 and the text "46" give the same code; a text that is no number leaves the code
    // absent but keeps the failure.
    if (row.ErrCd && row.ErrCd->Number) {
      code = *row.ErrCd->Number;
    } else if (auto n = parseInt64(trimSpace(valueText(row.ErrCd)))) {
      code = *n;
    }
    const std::string message(trimSpace(valueText(row.ErrMsg)));
    delivery.failedDevices.push_back(
        DeviceFailure{std::move(*path), status, code,
                      message == "-" || equalFoldAscii(message, "N/A") ? std::string() : message});
  }
}

std::optional<std::string> failureDescription(json::Document& report) {
  json::Value entries;
  if (!json::lookup::root(report, "Controllers", entries)) return std::nullopt;
  std::optional<std::string> found;
  json::lookup::eachElement(entries, [&](json::Value* entry) {
    json::Value status;
    // Returning true moves on to the next entry, returning false ends the search. An entry without
    // a readable status is passed over, but the first "Failure" settles the result even if its
    // description is blank.
    if (entry == nullptr || !json::lookup::member(*entry, "Command Status", status)) return true;
    // The first "Status" and the first "Description": seen or not, and a text or not.
    std::optional<std::optional<std::string_view>> word, description;
    const bool isObject =
        json::lookup::eachMember(status, [&](std::string_view key, json::Value& value) {
          auto* first = key == "Status" ? &word : key == "Description" ? &description : nullptr;
          if (first == nullptr || first->has_value()) return;
          // Marked as seen before the kind is checked, so a first "Status" that is no text still
          // shuts out a later duplicate.
          first->emplace();
          if (auto text = json::lookup::text(value)) **first = *text;
        });
    if (!isObject) return true;
    if (!word || !*word || !equalFoldAscii(**word, "Failure")) return true;
    if (!description || !*description) return false;
    const std::string_view words = trimSpace(**description);
    if (words.empty() || equalFoldAscii(words, "None")) return false;
    found = std::string(words);
    return false;
  });
  return found;
}

// The result owns its text because doc ends with this call. Output is checked as a whole first, so
// a report cut short gives none even if a failure precedes the break.
std::optional<std::string> failureDescription(std::string_view output) {
  json::Document doc;
  if (!doc.open(output, 0) || !doc.wellFormed()) return std::nullopt;
  return failureDescription(doc);
}

std::string valueText(const std::optional<NumOrString>& value) {
  if (!value) return {};
  if (value->String) return *value->String;
  if (value->Number) return std::to_string(*value->Number);
  return {};
}

std::optional<std::uint64_t> virtualDriveNumber(const std::optional<NumOrString>& id,
                                                bool bareText) {
  if (!id) return std::nullopt;
  if (id->Number) {
    // A negative number would wrap to a huge drive number in the cast below.
    if (*id->Number < 0) return std::nullopt;
    return static_cast<std::uint64_t>(*id->Number);
  }
  if (!id->String) return std::nullopt;
  // With bareText, "239" reads as drive 239; "0/239" is no plain number and falls through to the
  // pair parser.
  if (bareText) {
    if (auto n = parseUint64(trimSpace(*id->String))) return *n;
  }
  return parseVirtualDriveNumber(*id->String);
}

void decodeJson(NumOrString& out, json::Value& e, json::Ctx& c) {
  // A value whose type can't be read is handled like null. Setting one half clears the other, so a
  // repeated key can't leave both present.
  switch (json::typeOf(e, c).value_or(json::Type::Null)) {
    case json::Type::String:
      if (auto s = json::textOf(e, c)) {
        out.Number.reset();
        out.String = std::string(*s);
      }
      return;
    case json::Type::Number: {
      const std::optional<json::Number> n = json::numberOf(e, c);
      if (n && n->kind == json::Number::Kind::Int) {
        out.String.reset();
        out.Number = n->i;
        return;
      }
      // Fractions and numbers beyond the signed range carry no integer; like booleans,
      // arrays and objects they leave both halves absent.
      out = NumOrString{};
      return;
    }
    default:
      json::skip(e, c);
      out = NumOrString{};
      return;
  }
}

}  // namespace vornalt::storcli
