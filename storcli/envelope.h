#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "json/fields.h"

namespace vornalt::storcli {

// The "Command Status" block that opens every controller entry of a StorCLI response.
// Whether a command succeeded is judged by StorCLI's exit status, not by this block.
struct CmdStatus {
  std::string CLIVer;            // StorCLI's version
  std::uint64_t Controller = 0;  // the controller the entry is about

  bool operator==(const CmdStatus&) const = default;
};
std::span<const json::Field<CmdStatus>> jsonFields(const CmdStatus*);

// A value StorCLI writes sometimes as a number and sometimes as a text. At most one of the
// two is present; true, false, arrays and objects leave both absent.
struct NumOrString {
  std::optional<std::int64_t> Number;
  std::optional<std::string> String;

  bool operator==(const NumOrString&) const = default;
};
void decodeJson(NumOrString& out, json::Value& e, json::Ctx& c);

// What StorCLI said when it answered with a failure instead of data: the "Description" of the
// first entry whose command status reads "Failure", e.g. "No Controller found"; none when no
// entry failed, when the failure has no description (or "None"), or when output is no JSON.
// StorCLI and StorCLI2 write it alike.
std::optional<std::string> failureDescription(json::Document& report);
std::optional<std::string> failureDescription(std::string_view output);

// One entry of the "Controllers" array of a StorCLI response: the "Command Status" block and
// the payload under "Response Data", each absent when its key is missing.
template <class Payload>
struct Report {
  std::optional<CmdStatus> CmdStat;
  std::optional<Payload> Data;
};
// The field table of an entry decoded by the general rules, defined once in envelope.cpp for
// the payloads that use it. Entries with rules of their own declare decodeJson instead.
template <class Payload>
std::span<const json::Field<Report<Payload>>> jsonFields(const Report<Payload>*);

}  // namespace vornalt::storcli
