#include "storcli/bbus.h"

#include "json/decode.h"

namespace vornalt::storcli {

std::span<const json::Field<BbuProperty>> jsonFields(const BbuProperty*) {
  static constexpr json::Field<BbuProperty> kFields[] = {
      json::field<&BbuProperty::Property>("Property"),
      json::field<&BbuProperty::Value>("Value"),
  };
  return kFields;
}

std::span<const json::Field<BbuData>> jsonFields(const BbuData*) {
  static constexpr json::Field<BbuData> kFields[] = {
      json::field<&BbuData::Info>("BBU_Info"),
      json::field<&BbuData::Firmware>("BBU_Firmware_Status"),
      json::field<&BbuData::GasGauge>("GasGaugeStatus"),
      json::field<&BbuData::Capacity>("BBU_Capacity_Info"),
      json::field<&BbuData::Design>("BBU_Design_Info"),
      json::field<&BbuData::Properties>("BBU_Properties"),
  };
  return kFields;
}

std::span<const json::Field<BBUs>> jsonFields(const BBUs*) {
  static constexpr json::Field<BBUs> kFields[] = {json::field<&BBUs::Controllers>("Controllers")};
  return kFields;
}

}  // namespace vornalt::storcli
