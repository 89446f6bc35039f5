#pragma once

// For tables of reports in the decoders' tests: a decode that keeps only whether it succeeded,
// and the check that a malformed text fails with a whole parse's own error.

#include <string>
#include <string_view>

#include "storcli/report_decode.h"
#include "util/expected.h"

namespace vornalt::test {

template <class Report>
Expected<void> decodeAs(const std::string& bytes) {
  auto r = storcli::decodeReport<Report>(bytes);
  if (!r) return r.error();
  return {};
}

// Expects text to be malformed JSON and decoded, the result of decoding it, to have failed with
// the error that a whole parse of text gives.
void expectWholeParseError(std::string_view text, const Expected<void>& decoded);

}  // namespace vornalt::test
