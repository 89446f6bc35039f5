#pragma once

// Reports of a large system (8 controllers, 240 drives each) for the benchmarks.

#include <simdjson.h>

#include <fstream>
#include <sstream>
#include <string>

namespace vornalt::bench {

constexpr int kControllers = 8;
constexpr int kEnclosures = 10;  // per controller
constexpr int kSlotsPerEnclosure = 24;

// A report shaped like StorCLI's /cALL/eALL/sALL show all J: per drive a row list and a
// detailed block whose parts are named after the drive.
inline std::string slotReport() {
  std::string out = "{\n\"Controllers\":[\n";
  for (int c = 0; c < kControllers; ++c) {
    if (c) out += ",\n";
    out +=
        "{\n\t\"Command Status\" : {\n\t\t\"CLI Version\" : \"007.2313.0000.0000 Mar 07, 2023\",\n"
        "\t\t\"Operating system\" : \"Linux 6.12.27-amd64\",\n\t\t\"Controller\" : " +
        std::to_string(c) +
        ",\n\t\t\"Status\" : \"Success\",\n\t\t\"Description\" : \"Show Drive Information "
        "Succeeded.\"\n\t},\n\t\"Response Data\" : {\n";
    bool first = true;
    for (int e = 0; e < kEnclosures; ++e) {
      const std::string eid = std::to_string(64 + e);
      for (int s = 0; s < kSlotsPerEnclosure; ++s) {
        const std::string sid = std::to_string(s);
        const std::string drive = "Drive /c" + std::to_string(c) + "/e" + eid + "/s" + sid;
        const bool spare = s == kSlotsPerEnclosure - 1;
        if (!first) out += ",\n";
        first = false;
        out += "\t\t\"" + drive + "\" : [\n\t\t\t{\n\t\t\t\t\"EID:Slt\" : \"" + eid + ":" + sid +
               "\",\n\t\t\t\t\"DID\" : " + std::to_string(e * kSlotsPerEnclosure + s) +
               ",\n\t\t\t\t\"State\" : \"" + (spare ? "GHS" : "Onln") +
               "\",\n\t\t\t\t\"DG\" : " + (spare ? "\"-\"" : std::to_string(e)) +
               ",\n\t\t\t\t\"Size\" : \"10.691 TB\",\n\t\t\t\t\"Intf\" : \"SAS\",\n"
               "\t\t\t\t\"Med\" : \"HDD\",\n\t\t\t\t\"SED\" : \"N\",\n\t\t\t\t\"PI\" : \"N\",\n"
               "\t\t\t\t\"SeSz\" : \"512B\",\n\t\t\t\t\"Model\" : \"HUH721212AL5200 \",\n"
               "\t\t\t\t\"Sp\" : \"U\",\n\t\t\t\t\"Type\" : \"-\"\n\t\t\t}\n\t\t],\n";
        out += "\t\t\"" + drive + " - Detailed Information\" : {\n";
        out += "\t\t\t\"" + drive +
               " State\" : {\n\t\t\t\t\"Shield Counter\" : 0,\n\t\t\t\t\"Media Error Count\" : " +
               std::to_string(s % 3) +
               ",\n\t\t\t\t\"Other Error Count\" : 0,\n\t\t\t\t\"BBM Error Count\" : 0,\n"
               "\t\t\t\t\"Drive Temperature\" : \" 32C (89.60 F)\",\n"
               "\t\t\t\t\"Predictive Failure Count\" : 0,\n"
               "\t\t\t\t\"S.M.A.R.T alert flagged by drive\" : \"No\"\n\t\t\t},\n";
        out +=
            "\t\t\t\"" + drive + " Device attributes\" : {\n\t\t\t\t\"SN\" : \"8DG5GNKS" + sid +
            "\",\n\t\t\t\t\"Manufacturer Id\" : \"HGST    \",\n"
            "\t\t\t\t\"Model Number\" : \"HUH721212AL5200 \",\n\t\t\t\t\"NAND Vendor\" : \"NA\",\n"
            "\t\t\t\t\"WWN\" : \"5000CCA29423AE83\",\n\t\t\t\t\"Firmware Revision\" : \"NS08\",\n"
            "\t\t\t\t\"Firmware Release Number\" : \"N/A\",\n"
            "\t\t\t\t\"Raw size\" : \"10.692 TB [0x558a00000 Sectors]\",\n"
            "\t\t\t\t\"Coerced size\" : \"10.691 TB [0x558900000 Sectors]\",\n"
            "\t\t\t\t\"Non Coerced size\" : \"10.691 TB [0x558900000 Sectors]\",\n"
            "\t\t\t\t\"Device Speed\" : \"12.0Gb/s\",\n\t\t\t\t\"Link Speed\" : \"12.0Gb/s\",\n"
            "\t\t\t\t\"Write Cache\" : \"Disabled\",\n\t\t\t\t\"Logical Sector Size\" : \"512B\",\n"
            "\t\t\t\t\"Physical Sector Size\" : \"4 KB\",\n"
            "\t\t\t\t\"Connector Name\" : \"00 x8\"\n\t\t\t},\n";
        out += "\t\t\t\"" + drive +
               " Policies/Settings\" : {\n\t\t\t\t\"Drive position\" : \"DriveGroup:" +
               std::to_string(e) + ", Span:0, Row:" + sid +
               "\",\n\t\t\t\t\"Enclosure position\" : \"1\",\n"
               "\t\t\t\t\"Connected Port Number\" : \"0(path0) \",\n"
               "\t\t\t\t\"Sequence Number\" : 2,\n\t\t\t\t\"Commissioned Spare\" : \"No\",\n"
               "\t\t\t\t\"Emergency Spare\" : \"No\",\n"
               "\t\t\t\t\"Last Predictive Failure Event Sequence Number\" : 0,\n"
               "\t\t\t\t\"Successful diagnostics completion on\" : \"N/A\",\n"
               "\t\t\t\t\"FDE Type\" : \"None\",\n\t\t\t\t\"SED Capable\" : \"No\",\n"
               "\t\t\t\t\"SED Enabled\" : \"No\",\n\t\t\t\t\"Secured\" : \"No\",\n"
               "\t\t\t\t\"Cryptographic Erase Capable\" : \"Yes\",\n"
               "\t\t\t\t\"Sanitize Support\" : \"CryptoErase\",\n\t\t\t\t\"Locked\" : \"No\",\n"
               "\t\t\t\t\"Needs EKM Attention\" : \"No\",\n\t\t\t\t\"PI Eligible\" : \"No\",\n"
               "\t\t\t\t\"Certified\" : \"Yes\",\n\t\t\t\t\"Wide Port Capable\" : \"No\",\n"
               "\t\t\t\t\"Multipath\" : \"No\",\n\t\t\t\t\"Port Information\" : [\n"
               "\t\t\t\t\t{\n\t\t\t\t\t\t\"Port\" : 0,\n\t\t\t\t\t\t\"Status\" : \"Active\",\n"
               "\t\t\t\t\t\t\"Linkspeed\" : \"12.0Gb/s\",\n"
               "\t\t\t\t\t\t\"SAS address\" : \"0x5000cca294256819\"\n\t\t\t\t\t},\n"
               "\t\t\t\t\t{\n\t\t\t\t\t\t\"Port\" : 1,\n\t\t\t\t\t\t\"Status\" : \"Active\",\n"
               "\t\t\t\t\t\t\"Linkspeed\" : \"12.0Gb/s\",\n"
               "\t\t\t\t\t\t\"SAS address\" : \"0x0\"\n\t\t\t\t\t}\n\t\t\t\t]\n\t\t\t},\n";
        out += "\t\t\t\"Inquiry Data\" : \"";
        for (int i = 0; i < 96; ++i) out += "4e 53 ";
        out += "\"\n\t\t}";
        if (spare) {
          out += ",\n\t\t\"" + drive +
                 " Hot Spare Information\" : {\n\t\t\t\"Type\" : \"Global\",\n"
                 "\t\t\t\"Enclosure Affinity\" : \"None\",\n\t\t\t\"Revertible\" : \"Yes\"\n\t\t}";
        }
      }
    }
    out += "\n\t}\n}";
  }
  out += "\n]\n}\n";
  return out;
}

// A report of kControllers controller entries made from the first entry of a demo response:
// each copy gets its own controller number in its command status.
inline std::string replicatedReport(const std::string& demoFile) {
  std::ifstream in(std::string(VORNALT_TESTDATA) + "/scenarios/demo/" + demoFile);
  std::stringstream buf;
  buf << in.rdbuf();
  simdjson::dom::parser parser;
  simdjson::dom::element doc = parser.parse(buf.str());
  simdjson::dom::array entries = doc["Controllers"].get_array();
  const std::string entry = simdjson::minify(*entries.begin());
  const std::string key = "\"Controller\":";
  const auto at = entry.find(key) + key.size();
  const auto end = entry.find_first_not_of("0123456789", at);
  std::string out = "{\"Controllers\":[";
  for (int c = 0; c < kControllers; ++c) {
    if (c) out += ",";
    out += entry.substr(0, at) + std::to_string(c) + entry.substr(end);
  }
  return out + "]}";
}

}  // namespace vornalt::bench
