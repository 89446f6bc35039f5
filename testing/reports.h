#pragma once

// StorCLI's JSON answers as text, for the tests of the decoders and of whole runs: the envelope
// every report shares, its controller entries and their command status in either generation's
// form. What goes inside "Response Data" is each test's own.

#include <cstdint>
#include <string>
#include <string_view>

namespace vornalt::test {

inline constexpr std::string_view kCli007 = "007.2705.0000.0000 Aug 24, 2023";
inline constexpr std::string_view kCli2 = "008.0005.0000.0010 Feb 22, 2023";

// {"Controllers":[entries]}, the entries already joined by commas.
std::string report(std::string_view entries);

// A controller entry: {"Command Status":{status},"Response Data":{data}}.
std::string entry(std::string_view status, std::string_view data);

// A controller entry without "Response Data", as a failed answer has it.
std::string entry(std::string_view status);

// StorCLI 007's command status members: "CLI Version":"cli","Controller":ctl.
std::string status007(std::uint64_t ctl, std::string_view cli = kCli007);

// StorCLI2's: "CLI Version":"cli","Controller":"ctl","Status":"Success" (its controller a
// text).
std::string status2(std::uint64_t ctl, std::string_view cli = kCli2);

}  // namespace vornalt::test
