/*
 * Writes model values as short text, with the show overloads for units and drives built from those
 * for single fields. An absent optional becomes "-", so the fields of a line keep their places.
 */
#include "testing/model_print.h"

namespace vornalt::test {

namespace {

const char* healthWord(storcli::Health h) {
  switch (h) {
    case storcli::Health::Ok:
      return "ok";
    case storcli::Health::Degraded:
      return "degraded";
    case storcli::Health::Failed:
      return "failed";
  }
  // Reached only by a value outside the enumerators above.
  return "?";
}

}  // namespace

std::string show(const std::optional<storcli::State>& s) {
  return s ? s->text + " " + healthWord(s->health) : "-";
}

std::string show(const storcli::Celsius& c) {
  return c ? std::to_string(*c) : "!" + c.error().text();
}

std::string show(const std::optional<storcli::Celsius>& c) {
  return c ? show(*c) : "-";
}

std::string show(const std::optional<std::uint64_t>& n) {
  return n ? std::to_string(*n) : "-";
}

// The unit's flags are not part of the line, so a test that depends on them has to compare them
// separately.
std::string show(const storcli::CacheUnit& u) {
  return (u.controller ? std::to_string(*u.controller) : "-") + " " + show(u.temperature) + " " +
         show(u.state);
}

std::string show(const storcli::Drive& d) {
  // Without health a single "-" stands for all six health fields. A drive without an address is
  // named by its place instead.
  if (!d.health) return (d.address ? d.address->path() : d.place) + " -";
  const storcli::DriveHealth& h = *d.health;
  return (d.address ? d.address->path() : d.place) + " " + show(h.temperature) + " " +
         show(h.mediaErrors) + " " + show(h.otherErrors) + " " + show(h.predictiveFailures) + " " +
         show(h.shieldCounter) + " " + (h.smartAlert ? *h.smartAlert : "-");
}

}  // namespace vornalt::test
