#include <exception>

#include "cmd/vornalt/entry.h"
#include "platform/args.h"
#include "platform/console.h"

int main(int argc, char** argv) {
  vornalt::platform::guardStandardStreams();
  // The program writes its own CR LF; no stream may translate line feeds.
  vornalt::platform::setBinaryStdio();
  // An exception must end as a failed check (status 2), never as std::terminate's abort.
  std::set_terminate(vornalt::endUncaught);
  try {
    return vornalt::runEntry(vornalt::platform::commandLineArgs(argc, argv));
  } catch (...) {
    vornalt::endUncaught();
  }
}
