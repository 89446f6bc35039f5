#pragma once

// What every file that decodes a whole report includes: the field tables of a report's root
// and of its entries (the same for every report of either generation), the data set a report
// gives the check, and the decode of one report or of one answer of a run.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json/decode.h"
#include "storcli/envelope.h"
#include "storcli/run.h"
#include "util/expected.h"

namespace vornalt::storcli {

template <class Payload, class Status>
std::span<const json::Field<Report<Payload, Status>>> jsonFields(const Report<Payload, Status>*) {
  using R = Report<Payload, Status>;
  static constexpr json::Field<R> kFields[] = {
      json::field<&R::CmdStat>("Command Status"),
      json::field<&R::Data>("Response Data"),
  };
  return kFields;
}

template <class Entry>
std::span<const json::Field<Answer<Entry>>> jsonFields(const Answer<Entry>*) {
  using A = Answer<Entry>;
  static constexpr json::Field<A> kFields[] = {json::field<&A::Controllers>("Controllers")};
  return kFields;
}

// The keys that the field tables of Records read, in table order; the root's and the entry's
// own keys and those of the command status (Status) and its "Detailed Status" rows come first.
template <class Status, class... Records>
std::vector<std::string_view> keysOf() {
  // failureDescription reads a failed answer's "Description" by a lookup of its own.
  std::vector<std::string_view> keys = {"Controllers", "Command Status", "Response Data",
                                        "Description"};
  const auto add = [&keys](auto table) {
    for (const auto& f : table) keys.push_back(f.key);
  };
  add(jsonFields(static_cast<const Status*>(nullptr)));
  add(jsonFields(static_cast<const CmdDetail*>(nullptr)));
  (add(jsonFields(static_cast<const Records*>(nullptr))), ...);
  return keys;
}

template <class T>
struct WithoutExpected {
  using type = T;
};
template <class T>
struct WithoutExpected<Expected<T>> {
  using type = T;
};

// The data set the check reads of a report: what its records' toModel gives.
template <class Report>
using SetOf = typename WithoutExpected<decltype(toModel(std::declval<Report&&>()))>::type;

// Decodes one whole StorCLI report (exactly one JSON document) into the records of Report and
// hands over what the check reads of them. A syntax error takes nothing; a value of the wrong
// type fails although the other values decode. capacity: how many bytes from bytes.data() may
// be read; with room for the parser's read-ahead behind the report it is read in place.
template <class Report>
Expected<SetOf<Report>> decodeReport(std::string_view bytes, std::size_t capacity = 0) {
  Report report{};
  if (auto r = json::decode(bytes, report, capacity); !r) return r.error();
  // A fault of toModel's is an error of the report's.
  return toModel(std::move(report));
}

// Decodes the opened answer doc of run into the records of Report, keeps StorCLI's words when
// it failed (the answer of a run that exited non-zero, or one that answered for no entry), and
// lets the bytes go before the records become the set the check reads. An error names the
// command (answerError).
template <class Report>
Expected<SetOf<Report>> decodeAnswer(CmdRun& run, json::Document& doc) {
  Report report{};
  if (auto r = doc.decode(report); !r) return answerError(run, r.error());
  Delivery seen;
  for (const auto& entry : report.Controllers) noteEntry(seen, entry);
  // What StorCLI said of a failure, in the words a whole parse reads (the first of each name).
  std::optional<std::string> failure;
  const bool exited0 = run.exitStatus && *run.exitStatus == 0;
  if ((seen.answered == 0 || !exited0) && doc.wellFormed()) failure = failureDescription(doc);
  std::string().swap(run.out);  // decoded: the records hold what they keep
  Expected<SetOf<Report>> set = toModel(std::move(report));
  if (!set) return answerError(run, set.error());
  if (Delivery& d = deliveryOf(*set); !d.failure) d.failure = std::move(failure);
  return set;
}

}  // namespace vornalt::storcli
