/*
 * Builds the program's logger by combining its fixed source name and candidate file with the
 * caller's debug choice, file and sink factory in one Logger::create call.
 */
#include "cmd/vornalt/logging.h"

namespace vornalt {

Expected<Logger> getLogger(bool debug, const LogSinkFactory& factory, const std::string& file) {
  return Logger::create(LoggerSettings{.debug = debug,
                                       .source = "Vornalt",
                                       .flags = stdlibLogFlags(debug),
                                       .candidateFiles = {"vornalt.log"},
                                       .file = file},
                        factory);
}

}  // namespace vornalt
