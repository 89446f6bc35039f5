#pragma once

#include "util/expected.h"

namespace vornalt::storcli {

// An address key of an enclosure or drive does not have the shape StorCLI gives it.
inline Error ErrBadIdStr() {
  return Error{"the ID string is invalid"};
}

// A slot report entry holds a member that is neither the command status nor the drive data.
inline Error ErrUnknownSlotData() {
  return Error{"unknown slot data"};
}

// A StorCLI version text is not a four-part dotted number.
inline Error ErrBadVerStr() {
  return Error{"the version string was not able to be parsed"};
}

}  // namespace vornalt::storcli
