#pragma once

// Model values for rule tests, built directly (no JSON, no decoder), in the shapes either
// StorCLI generation gives them, and the evaluation pass run over them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/source.h"
#include "check/status.h"
#include "config/params.h"
#include "storcli/model.h"
#include "testing/reports.h"
#include "util/expected.h"

namespace vornalt::test {

// A state word with the health the decoders give it.
storcli::State state(std::string_view text, storcli::Health health = storcli::Health::Ok);

// A controller entry with data and nothing else, as the version cli answered it.
storcli::Controller controller(std::uint64_t number, std::string_view cli = kCli007);

// The least a run needs to be judged: controller /c0 (controller(0, cli)), and each report the
// check needs delivered for one controller entry: the controller, enclosure, drive (no drives)
// and system (no rows) reports; no BBU or CacheVault set.
Source minimalSource(std::string_view cli = kCli007);

// A drive's address; a slot without enclosure when enclosure is absent.
storcli::DeviceAddress at(std::uint64_t controller, std::optional<std::uint64_t> enclosure,
                          std::uint64_t slot);

// A virtual drive of a controller's list, "DG/VD" written as "dg/number".
storcli::VirtualDrive virtualDrive(std::uint64_t dg, std::uint64_t number,
                                   std::optional<storcli::State> state,
                                   std::optional<storcli::State> cache = std::nullopt);

// A drive of a controller's list: its place ("252:1", " :4" without enclosure) and state.
storcli::Drive listed(const storcli::DeviceAddress& address, std::optional<storcli::State> state);

// What a drive report says of a drive's health, its counters at 0: StorCLI 007 writes a
// S.M.A.R.T alert flag ("No", "Yes"), StorCLI2 none (nullopt); an absent temperature is one
// the report does not give.
storcli::DriveHealth health(std::optional<storcli::Celsius> temperature,
                            std::optional<std::string> smartAlert = "No");

// A drive of the drive report.
storcli::Drive reported(const storcli::DeviceAddress& address, storcli::DriveHealth health);

// StorCLI 007's battery or CacheVault: no state of its own (its controller entry lists the
// word), its flags' conditions when its report has flags.
storcli::CacheUnit unit(std::optional<std::uint64_t> controller,
                        std::optional<storcli::Celsius> temperature,
                        std::optional<std::vector<storcli::UnitCondition>> flags =
                            std::vector<storcli::UnitCondition>{});

// StorCLI2's energy pack: a state of its own, no flags.
storcli::CacheUnit pack(std::uint64_t controller, std::optional<storcli::Celsius> temperature,
                        storcli::State state);

// A row of the system overview.
storcli::OverviewRow overviewRow(std::uint64_t controller, storcli::HealthWord health,
                                 storcli::HealthWord bbu);

// The evaluation pass over src against params, whose explicit devices are parsed as the
// orchestration parses them. Every judge also fails the test when the pass appends more
// results than the rule groups' bound.
struct Judged {
  Expected<void> result;
  Status status;
};
Judged judge(Source src, const StatusParams& params);

}  // namespace vornalt::test
