#pragma once

#include <string>
#include <string_view>

#include "config/keys.h"
#include "config/params.h"
#include "util/expected.h"

namespace vornalt {

// The format named by the extension of the lower-cased path: ".json", ".xml", ".yml" or
// ".yaml", ".toml", ".ini" or ".conf" (the last three are all read as TOML). The extension
// runs from the last "." when no "/" or "\" follows it. Any other fails with "unknown config
// format".
Expected<ConfigFormat> configFormat(std::string_view path);

// Lays the configuration file (its bytes, its path for the format) over inOut: keys the file
// lacks leave their fields alone, a set the file names is created or updated field by field,
// an explicit null makes a set or field absent, unknown keys are ignored. On an error inOut is
// left unchanged.
Expected<void> decodeConfig(std::string_view bytes, const std::string& path, StatusParams& inOut);

}  // namespace vornalt
