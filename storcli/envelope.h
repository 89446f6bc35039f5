#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "json/fields.h"
#include "storcli/model.h"

namespace vornalt::storcli {

// A value StorCLI writes sometimes as a number and sometimes as a text. At most one of the
// two is present; true, false, arrays and objects leave both absent.
struct NumOrString {
  std::optional<std::int64_t> Number;
  std::optional<std::string> String;

  bool operator==(const NumOrString&) const = default;
};
void decodeJson(NumOrString& out, json::Value& e, json::Ctx& c);

// One row of the "Detailed Status" list that a command status adds when StorCLI failed for
// some of what it was asked, e.g. {"Drive": "/c0/e64/s3", "Status": "Failure", "ErrCd": 46}.
// A row names its device by "Drive" (a path), "EID:Slt" or "VD", or only its controller
// ("Ctrl"). Rows of any other shape, and values of any kind, are read as far as they go and
// never fail the report.
struct CmdDetail {
  std::optional<NumOrString> Drive;   // e.g. "/c0/e64/s3"
  std::optional<NumOrString> EIDSlt;  // e.g. "306:99"
  std::optional<NumOrString> VD;      // a number or a text of digits
  std::optional<NumOrString> Status;  // "Success", "Failure", "Failed"
  std::optional<NumOrString> ErrCd;   // a number or a text of digits
  std::optional<NumOrString> ErrMsg;  // "-" when StorCLI has nothing to say

  bool operator==(const CmdDetail&) const = default;
};
std::span<const json::Field<CmdDetail>> jsonFields(const CmdDetail*);

// The rows of a "Detailed Status"; a value that is no list holds none.
struct CmdDetails {
  std::vector<CmdDetail> rows;

  bool operator==(const CmdDetails&) const = default;
};
void decodeJson(CmdDetails& out, json::Value& e, json::Ctx& c);

// The "Command Status" block that opens every controller entry of a StorCLI response. Its
// "Status" says whether StorCLI answered for the entry; StorCLI's exit status does not (it
// exits non-zero when it failed for one drive of many).
struct CmdStatus {
  std::string CLIVer;            // StorCLI's version
  std::uint64_t Controller = 0;  // the controller the entry is about
  std::string Status;            // "Success" or "Failure"
  CmdDetails DetailedStatus;

  bool operator==(const CmdStatus&) const = default;
};
std::span<const json::Field<CmdStatus>> jsonFields(const CmdStatus*);

// Whether a command status word says that StorCLI failed ("Failure", "Failed", any letter case).
bool failedWord(std::string_view status);

// Notes one entry of a report in delivery: whether StorCLI answered for it (it carries data, or
// its status is no failure) and the devices its "Detailed Status" names as failed. controller
// is the entry's, when its command status names one.
void noteEntry(Delivery& delivery, std::optional<std::uint64_t> controller, std::string_view status,
               const CmdDetails& details, bool hasData);

// A value as text: a number as its digits, neither (or none) as nothing.
std::string valueText(const std::optional<NumOrString>& value);

// The virtual drive number of a "DG/VD" value: "0/239", or the number alone as a number (a
// WarpDrive writes 0); with bareText (an HBA in IR mode writes "0" under "VD") also a text of
// digits. None for any other shape.
std::optional<std::uint64_t> virtualDriveNumber(const std::optional<NumOrString>& id,
                                                bool bareText = false);

// What StorCLI said when it answered with a failure instead of data: the "Description" of the
// first entry whose command status reads "Failure", e.g. "No Controller found"; none when no
// entry failed, when the failure has no description (or "None"), or when output is no JSON.
// StorCLI and StorCLI2 write it alike.
std::optional<std::string> failureDescription(json::Document& report);
std::optional<std::string> failureDescription(std::string_view output);

// The controller a command status names; none when it names none.
inline std::optional<std::uint64_t> controllerOf(const CmdStatus& status) {
  return status.Controller;
}

// One entry of the "Controllers" array of a StorCLI response: the "Command Status" block, in
// the shape of the generation that answered (Status), and the payload under "Response Data",
// each absent when its key is missing.
template <class Payload, class Status = CmdStatus>
struct Report {
  std::optional<Status> CmdStat;
  std::optional<Payload> Data;
};

// A whole report: its entries, one per controller StorCLI answered for, under "Controllers".
template <class Entry>
struct Answer {
  std::vector<Entry> Controllers;
};

// noteEntry for one entry of a report.
template <class Payload, class Status>
void noteEntry(Delivery& delivery, const Report<Payload, Status>& entry) {
  const bool hasData = entry.Data.has_value();
  if (!entry.CmdStat) return noteEntry(delivery, std::nullopt, {}, {}, hasData);
  noteEntry(delivery, controllerOf(*entry.CmdStat), entry.CmdStat->Status,
            entry.CmdStat->DetailedStatus, hasData);
}

// The field tables of Report and Answer are templates of report_decode.h, which every file
// that decodes a report includes.

}  // namespace vornalt::storcli
