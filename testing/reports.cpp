/*
 * Assembles StorCLI answers by joining text, from the inside out: a status goes into an entry, and
 * entries go into a report. Nothing is escaped or checked, so the caller's pieces must already be
 * valid JSON members where a valid report is wanted.
 */
#include "testing/reports.h"

namespace vornalt::test {

std::string report(std::string_view entries) {
  return std::string(R"({"Controllers":[)").append(entries).append("]}");
}

std::string entry(std::string_view status, std::string_view data) {
  return std::string(R"({"Command Status":{)")
      .append(status)
      .append(R"(},"Response Data":{)")
      .append(data)
      .append("}}");
}

std::string entry(std::string_view status) {
  return std::string(R"({"Command Status":{)").append(status).append("}}");
}

std::string status007(std::uint64_t ctl, std::string_view cli) {
  return std::string(R"("CLI Version":")")
      .append(cli)
      .append(R"(","Controller":)")
      .append(std::to_string(ctl));
}

// The number is put in quotes: controller 0 becomes "Controller":"0".
std::string status2(std::uint64_t ctl, std::string_view cli) {
  return std::string(R"("CLI Version":")")
      .append(cli)
      .append(R"(","Controller":")")
      .append(std::to_string(ctl))
      .append(R"(","Status":"Success")");
}

}  // namespace vornalt::test
