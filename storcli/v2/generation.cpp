// StorCLI2 and Dell's PercCli2: the controller, drive and system reports; the controller report
// carries the enclosures and the energy packs.

#include "storcli/dialect.h"
#include "storcli/report_decode.h"
#include "storcli/v2/controllers.h"
#include "storcli/v2/drives.h"
#include "storcli/v2/system.h"

namespace vornalt::storcli::v2 {

namespace {

std::vector<std::string_view> keys() {
  return keysOf<CmdStatus, CtrlData, CtrlStatus, CtrlHwCfg, CtrlVD, CtrlPD, CtrlEnergyPack, DrvData,
                DrvDrive, DrvInfo, DrvDetail, DrvLuNsProps, SysData, SysOverview>();
}

}  // namespace

extern const Generation kGeneration;
const Generation kGeneration = {
    Dialect::StorCli2, "StorCLI2", decodeAnswer<Controllers>, nullptr, decodeAnswer<Drives>,
    nullptr,           nullptr,    decodeAnswer<System>,      keys,
};

}  // namespace vornalt::storcli::v2
