// StorCLI 007 and Dell's PercCli: a report of their own for every data set.

#include "storcli/dialect.h"
#include "storcli/report_decode.h"
#include "storcli/v7/controllers.h"
#include "storcli/v7/enclosures.h"
#include "storcli/v7/slots.h"
#include "storcli/v7/system.h"
#include "storcli/v7/units.h"

namespace vornalt::storcli::v7 {

namespace {

// The controller report holds the controllers alone.
Expected<ControllerReport> controllers(CmdRun& run, json::Document& answer) {
  Expected<ControllerSet> set = decodeAnswer<Controllers>(run, answer);
  if (!set) return set.error();
  ControllerReport report;
  report.controllers = std::move(*set);
  return report;
}

std::vector<std::string_view> keys() {
  return keysOf<CmdStatus, CtrlrData, CtrlrStatus, CtrlrHwCfg, CtrlrVersion, CtrlrVD, CtrlrPD,
                EncData, SltDriveState, UnitProperty, UnitData<BbuSections>, UnitData<CvSections>,
                SysControllerData, SysControllerOverview>();
}

}  // namespace

extern const Generation kGeneration;
const Generation kGeneration = {
    Dialect::StorCli,
    "StorCLI",
    controllers,
    decodeAnswer<Enclosures>,
    decodeAnswer<Slots>,
    decodeAnswer<BBUs>,
    decodeAnswer<CacheVaults>,
    decodeAnswer<System>,
    keys,
};

}  // namespace vornalt::storcli::v7
