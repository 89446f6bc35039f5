#include "storcli/model.h"

#include <iterator>

namespace vornalt::storcli {

namespace {

template <class T>
void append(std::vector<T>& into, std::vector<T>&& from) {
  if (into.empty()) {
    into = std::move(from);  // the common case of one run: no second list at all
  } else {
    into.insert(into.end(), std::make_move_iterator(from.begin()),
                std::make_move_iterator(from.end()));
  }
}

}  // namespace

void merge(ControllerSet& into, ControllerSet&& from) {
  append(into.controllers, std::move(from.controllers));
}

void merge(EnclosureSet& into, EnclosureSet&& from) {
  into.entries += from.entries;
}

void merge(DriveSet& into, DriveSet&& from) {
  into.entries += from.entries;
  append(into.drives, std::move(from.drives));
}

void merge(UnitSet& into, UnitSet&& from) {
  append(into.units, std::move(from.units));
}

}  // namespace vornalt::storcli
