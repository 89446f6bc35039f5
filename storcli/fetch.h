#pragma once

#include <string>

#include "storcli/bbus.h"
#include "storcli/cachevaults.h"
#include "storcli/controllers.h"
#include "storcli/enclosures.h"
#include "storcli/funcs.h"
#include "storcli/slots.h"
#include "storcli/system.h"
#include "storcli/targets.h"

namespace vornalt::storcli {

// The fetch operations: one StorCLI run per target built from ids (all devices when empty),
// responses decoded and merged in target order. runs gets one position per target; on an
// error the set is dropped but the runs made so far stay for the caller to log.
Expected<Controllers> FetchCtrls(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                                 const Runner& runner = execStorcli);
Expected<Enclosures> FetchEnclosures(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                                     const Runner& runner = execStorcli);
Expected<Slots> FetchSlots(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                           const Runner& runner = execStorcli);
Expected<BBUs> FetchBBUs(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                         const Runner& runner = execStorcli);
Expected<CacheVaults> FetchCVs(const std::string& storCliPath, DeviceIds ids, RunList& runs,
                               const Runner& runner = execStorcli);

// The system overview: StorCLI without a target, decoded whatever its exit status. out holds
// what was decoded even when an error comes back.
Expected<void> FetchSystem(const std::string& storCliPath, System& out, CmdRun& run,
                           const Runner& runner = execStorcli);

}  // namespace vornalt::storcli
