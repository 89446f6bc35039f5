#include "storcli/cachevaults.h"

#include "json/decode.h"

namespace vornalt::storcli {

std::span<const json::Field<CvProperty>> jsonFields(const CvProperty*) {
  static constexpr json::Field<CvProperty> kFields[] = {
      json::field<&CvProperty::Property>("Property"),
      json::field<&CvProperty::Value>("Value"),
  };
  return kFields;
}

std::span<const json::Field<CvData>> jsonFields(const CvData*) {
  static constexpr json::Field<CvData> kFields[] = {
      json::field<&CvData::Info>("Cachevault_Info"),
      json::field<&CvData::Firmware>("Firmware_Status"),
      json::field<&CvData::GasGauge>("GasGaugeStatus"),
      json::field<&CvData::Design>("Design_Info"),
      json::field<&CvData::Properties>("Properties"),
  };
  return kFields;
}

std::span<const json::Field<CV>> jsonFields(const CV*) {
  static constexpr json::Field<CV> kFields[] = {
      json::field<&CV::CmdStat>("Command Status"),
      json::field<&CV::Data>("Response Data"),
  };
  return kFields;
}

std::span<const json::Field<CacheVaults>> jsonFields(const CacheVaults*) {
  static constexpr json::Field<CacheVaults> kFields[] = {
      json::field<&CacheVaults::Controllers>("Controllers"),
  };
  return kFields;
}

std::string CV::GetID() const {
  if (!CmdStat) return {};
  return "/c" + std::to_string(CmdStat->Controller) + "/cv";
}

}  // namespace vornalt::storcli
