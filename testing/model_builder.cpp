/*
 * Builds model values for rule tests and runs the check over them. The small builders fill one
 * model record each, minimalSource assembles the reports a run needs, and a test adds its own
 * values to that source. judge then moves the source into a Status, parses the devices named in
 * the parameters and runs the check.
 */
#include "testing/model_builder.h"

#include <gtest/gtest.h>

#include <utility>

#include "check/rules.h"

namespace vornalt::test {

storcli::State state(std::string_view text, storcli::Health health) {
  return storcli::State{std::string(text), health};
}

storcli::Controller controller(std::uint64_t number, std::string_view cli) {
  storcli::Controller c;
  c.number = number;
  c.cliVersion = std::string(cli);
  c.hasData = true;
  return c;
}

Source minimalSource(std::string_view cli) {
  Source src;
  // emplace creates the report, so the line after it may go through the pointer. The delivery
  // count is set by hand because no decoder runs here to count the entry.
  src.Controller.emplace().controllers.push_back(controller(0, cli));
  src.Controller->delivery.answered = 1;
  src.Enclosures.emplace().delivery.answered = 1;
  src.Slots.emplace().delivery.answered = 1;
  src.System.emplace().delivery.answered = 1;
  return src;
}

storcli::DeviceAddress at(std::uint64_t controller, std::optional<std::uint64_t> enclosure,
                          std::uint64_t slot) {
  return storcli::DeviceAddress{controller, enclosure, slot};
}

storcli::VirtualDrive virtualDrive(std::uint64_t dg, std::uint64_t number,
                                   std::optional<storcli::State> state,
                                   std::optional<storcli::State> cache) {
  return storcli::VirtualDrive{number, std::to_string(dg) + "/" + std::to_string(number),
                               std::move(state), std::move(cache)};
}

// The place is built from the address: enclosure 252 and slot 1 give "252:1", and without an
// enclosure a blank stands before the colon. An absent slot is written as 0.
storcli::Drive listed(const storcli::DeviceAddress& address, std::optional<storcli::State> state) {
  const std::string enclosure = address.enclosure ? std::to_string(*address.enclosure) : " ";
  return storcli::Drive{address, enclosure + ":" + std::to_string(address.slot.value_or(0)),
                        std::move(state), std::nullopt};
}

storcli::DriveHealth health(std::optional<storcli::Celsius> temperature,
                            std::optional<std::string> smartAlert) {
  storcli::DriveHealth h;
  h.smartAlert = std::move(smartAlert);
  h.temperature = std::move(temperature);
  return h;
}

// Starts from listed so that the place is written the same way, but leaves the state absent and
// adds the health.
storcli::Drive reported(const storcli::DeviceAddress& address, storcli::DriveHealth health) {
  storcli::Drive d = listed(address, std::nullopt);
  d.health = std::move(health);
  return d;
}

storcli::CacheUnit unit(std::optional<std::uint64_t> controller,
                        std::optional<storcli::Celsius> temperature,
                        std::optional<std::vector<storcli::UnitCondition>> flags) {
  return storcli::CacheUnit{controller, std::move(temperature), std::nullopt, std::move(flags)};
}

storcli::CacheUnit pack(std::uint64_t controller, std::optional<storcli::Celsius> temperature,
                        storcli::State state) {
  return storcli::CacheUnit{controller, std::move(temperature), std::move(state), std::nullopt};
}

storcli::OverviewRow overviewRow(std::uint64_t controller, storcli::HealthWord health,
                                 storcli::HealthWord bbu) {
  return storcli::OverviewRow{controller, std::move(health), std::move(bbu)};
}

Judged judge(Source src, const StatusParams& params) {
  Judged run{{}, {}};
  run.status.Source = std::move(src);
  // Only the address is kept, so params must outlive each use of the returned status that reads
  // its thresholds; do not pass a temporary and read them later.
  run.status.Thresholds = &params;
  auto ids = toIds(params);
  // Parameters that do not parse end the run here: the result holds the parse error, and the
  // status has its source but was never checked.
  if (!ids) {
    run.result = ids.error();
    return run;
  }
  run.result = run.status.check(*ids);
  if (run.status.Results) {
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_LE(run.status.Results->size(), rules::resultBound(run.status.Source))
        << "more results than the rule groups' bound";
  }
  return run;
}

}  // namespace vornalt::test
