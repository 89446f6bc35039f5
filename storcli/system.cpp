#include "storcli/system.h"

#include "json/decode.h"

namespace vornalt::storcli {

std::span<const json::Field<SysControllerOverview>> jsonFields(const SysControllerOverview*) {
  using O = SysControllerOverview;
  static constexpr json::Field<O> kFields[] = {
      json::field<&O::ControllerID>("Ctl"),
      json::field<&O::Model>("Model"),
      json::field<&O::Ports>("Ports"),
      json::field<&O::PhysicalDisks>("PDs"),
      json::field<&O::DiskGroups>("DGs"),
      json::field<&O::DNOpt>("DNOpt"),
      json::field<&O::VirtualDisks>("VDs"),
      json::field<&O::VNOpt>("VNOpt"),
      json::field<&O::BBU>("BBU"),
      json::field<&O::SPR>("sPR"),
      json::field<&O::DS>("DS"),
      json::field<&O::EHS>("EHS"),
      json::field<&O::ASOs>("ASOs"),
      json::field<&O::Health>("Hlth"),
  };
  return kFields;
}

std::span<const json::Field<SysControllerASO>> jsonFields(const SysControllerASO*) {
  using A = SysControllerASO;
  static constexpr json::Field<A> kFields[] = {
      json::field<&A::ControllerID>("Ctl"),
      json::field<&A::Cl>("Cl"),
      json::field<&A::SAS>("SAS"),
      json::field<&A::MD>("MD"),
      json::field<&A::R6>("R6"),
      json::field<&A::WC>("WC"),
      json::field<&A::R5>("R5"),
      json::field<&A::SS>("SS"),
      json::field<&A::FP>("FP"),
      json::field<&A::Re>("Re"),
      json::field<&A::CR>("CR"),
      json::field<&A::RF>("RF"),
      json::field<&A::CO>("CO"),
      json::field<&A::CW>("CW"),
      json::field<&A::HA>("HA"),
      json::field<&A::SSHA>("SSHA"),
  };
  return kFields;
}

std::span<const json::Field<SysControllerData>> jsonFields(const SysControllerData*) {
  using D = SysControllerData;
  static constexpr json::Field<D> kFields[] = {
      json::field<&D::NumCtrlrs>("Number of Controllers"),
      json::field<&D::Host>("Host Name"),
      json::field<&D::OS>("Operating System"),
      json::field<&D::Overview>("System Overview"),
      json::field<&D::ASOs>("ASO"),
  };
  return kFields;
}

std::span<const json::Field<System>> jsonFields(const System*) {
  static constexpr json::Field<System> kFields[] = {
      json::field<&System::Controllers>("Controllers"),
  };
  return kFields;
}

}  // namespace vornalt::storcli
