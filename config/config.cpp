/*
 * Chooses a decoder by the path's extension and lays the file's values over the caller's
 * parameters through a working copy.
 */
#include "config/config.h"

#include <array>
#include <utility>

#include "config/walker.h"
#include "util/text.h"

namespace vornalt {

Expected<ConfigFormat> configFormat(std::string_view path) {
  static constexpr std::array<std::pair<std::string_view, ConfigFormat>, 7> kExtensions = {{
      {".json", ConfigFormat::Json},
      {".xml", ConfigFormat::Xml},
      {".yml", ConfigFormat::Yaml},
      {".yaml", ConfigFormat::Yaml},
      {".toml", ConfigFormat::Toml},
      {".ini", ConfigFormat::Toml},
      {".conf", ConfigFormat::Toml},
  }};
  const std::size_t dot = path.rfind('.');
  // A separator after the last dot means that the dot belongs to a folder: in "C:\conf.d\vornalt"
  // the dot at 7 is followed by a backslash at 9, so there is no extension.
  if (dot != std::string_view::npos && path.find_first_of("/\\", dot) == std::string_view::npos) {
    const std::string ext = toLowerAscii(path.substr(dot));
    for (const auto& [name, format] : kExtensions) {
      if (ext == name) return format;
    }
  }
  return Error{"unknown config format"};
}

Expected<void> decodeConfig(std::string_view bytes, const std::string& path, StatusParams& inOut) {
  auto format = configFormat(path);
  if (!format) return format.error();
  // A decoder may have written some fields before it meets an error. Working on a copy, which
  // replaces inOut after success, keeps half a file from taking effect.
  StatusParams work = inOut;
  Expected<void> done;
  switch (*format) {
    case ConfigFormat::Json:
      done = decodeJsonConfig(bytes, work);
      break;
    case ConfigFormat::Xml:
      done = decodeXmlConfig(bytes, work);
      break;
    case ConfigFormat::Yaml:
      done = decodeYamlConfig(bytes, work);
      break;
    case ConfigFormat::Toml:
      done = decodeTomlConfig(bytes, work);
      break;
  }
  if (!done) return done;
  inOut = std::move(work);
  return {};
}

}  // namespace vornalt
