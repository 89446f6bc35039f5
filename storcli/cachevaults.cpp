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

std::span<const json::Field<CacheVaults>> jsonFields(const CacheVaults*) {
  static constexpr json::Field<CacheVaults> kFields[] = {
      json::field<&CacheVaults::Controllers>("Controllers"),
  };
  return kFields;
}

}  // namespace vornalt::storcli
