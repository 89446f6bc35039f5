#pragma once

// What every report of StorCLI2 (CLI 008, and Dell's PercCli2, which prints the same JSON)
// shares: the "Command Status" block of each entry, whose "Controller" is a text ("0") except
// in a failure such as "Controller 5 not found".

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "json/fields.h"
#include "storcli/envelope.h"
#include "storcli/model.h"

namespace vornalt::storcli::v2 {

// The controller number of a command status: StorCLI2 writes it as a text of digits, and as a
// number in some failures. A text that is no decimal number ends the decode with an error that
// quotes it and names its key; other kinds are a type error.
struct CtrlNumber {
  std::optional<std::uint64_t> value;
};
void decodeJson(CtrlNumber& out, json::Value& e, json::Ctx& c);

// The "Command Status" block of a StorCLI2 entry. Its "Status" says whether StorCLI2 answered
// for the entry, whatever StorCLI2's exit status.
struct CmdStatus {
  std::string CLIVer;  // StorCLI2's version, e.g. "008.0005.0000.0010 Feb 22, 2023"
  CtrlNumber Controller;
  std::string Status;
  CmdDetails DetailedStatus;
};
std::span<const json::Field<CmdStatus>> jsonFields(const CmdStatus*);

inline std::optional<std::uint64_t> controllerOf(const CmdStatus& status) {
  return status.Controller.value;
}

// One entry of a StorCLI2 report.
template <class Payload>
using Report = storcli::Report<Payload, CmdStatus>;

}  // namespace vornalt::storcli::v2
