#pragma once

// What every report of StorCLI2 (CLI 008, and Dell's PercCli2, which prints the same JSON)
// shares: the entry of its "Controllers" array with a "Command Status" block, whose
// "Controller" is a text ("0") except in a failure such as "Controller 5 not found".

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "json/fields.h"
#include "storcli/envelope.h"
#include "storcli/model.h"

namespace vornalt::storcli {

// The controller number of a command status: StorCLI2 writes it as a text of digits, and as a
// number in some failures. A text that is no decimal number ends the decode with an error that
// quotes it and names its key; other kinds are a type error.
struct Ctrl2Number {
  std::optional<std::uint64_t> value;
};
void decodeJson(Ctrl2Number& out, json::Value& e, json::Ctx& c);

// The "Command Status" block of a StorCLI2 entry. Its "Status" says whether StorCLI2 answered
// for the entry, whatever StorCLI2's exit status.
struct Cmd2Status {
  std::string CLIVer;  // StorCLI2's version, e.g. "008.0005.0000.0010 Feb 22, 2023"
  Ctrl2Number Controller;
  std::string Status;
  CmdDetails DetailedStatus;
};
std::span<const json::Field<Cmd2Status>> jsonFields(const Cmd2Status*);

// One entry of a StorCLI2 report: the command status and the payload under "Response Data",
// each absent when its key is missing.
template <class Payload>
struct Report2 {
  std::optional<Cmd2Status> CmdStat;
  std::optional<Payload> Data;
};
// noteEntry for one entry of a StorCLI2 report.
template <class Payload>
void noteEntry(Delivery& delivery, const Report2<Payload>& entry) {
  const bool hasData = entry.Data.has_value();
  if (!entry.CmdStat) return noteEntry(delivery, std::nullopt, {}, {}, hasData);
  noteEntry(delivery, entry.CmdStat->Controller.value, entry.CmdStat->Status,
            entry.CmdStat->DetailedStatus, hasData);
}

// Defined in storcli2.cpp for the StorCLI2 payloads.
template <class Payload>
std::span<const json::Field<Report2<Payload>>> jsonFields(const Report2<Payload>*);

}  // namespace vornalt::storcli
