#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "json/fields.h"
#include "storcli/envelope.h"

namespace vornalt::storcli {

// One row of "System Overview", one per controller. The controller rules read ControllerID,
// Health and BBU.
struct SysControllerOverview {
  std::uint64_t ControllerID = 0;
  std::string Model;
  std::uint64_t Ports = 0;
  std::uint64_t PhysicalDisks = 0;
  std::uint64_t DiskGroups = 0;
  std::uint64_t DNOpt = 0;
  std::uint64_t VirtualDisks = 0;
  std::uint64_t VNOpt = 0;
  std::string BBU;
  std::string SPR;
  std::string DS;
  std::string EHS;
  std::optional<NumOrString> ASOs;
  std::string Health;
};
std::span<const json::Field<SysControllerOverview>> jsonFields(const SysControllerOverview*);

// One row of "ASO" (advanced software options), one per controller.
struct SysControllerASO {
  std::uint64_t ControllerID = 0;
  std::string Cl;
  std::string SAS;
  std::string MD;
  std::string R6;
  std::string WC;
  std::string R5;
  std::string SS;
  std::string FP;
  std::string Re;
  std::string CR;
  std::string RF;
  std::string CO;
  std::string CW;
  std::string HA;
  std::string SSHA;
};
std::span<const json::Field<SysControllerASO>> jsonFields(const SysControllerASO*);

// The "Response Data" of the system report.
struct SysControllerData {
  std::uint64_t NumCtrlrs = 0;
  std::string Host;
  std::string OS;
  std::vector<SysControllerOverview> Overview;
  std::vector<SysControllerASO> ASOs;
};
std::span<const json::Field<SysControllerData>> jsonFields(const SysControllerData*);

// The entry of the system report.
using SysController = Report<SysControllerData>;

// The system report (StorCLI's "show all J" without a target).
struct System {
  std::vector<SysController> Controllers;
};
std::span<const json::Field<System>> jsonFields(const System*);

}  // namespace vornalt::storcli
