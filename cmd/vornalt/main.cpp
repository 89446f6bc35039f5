#include "cmd/vornalt/entry.h"
#include "platform/args.h"
#include "platform/console.h"

int main(int argc, char** argv) {
  // The program writes its own CR LF; no stream may translate line feeds.
  vornalt::platform::setBinaryStdio();
  return vornalt::runEntry(vornalt::platform::commandLineArgs(argc, argv));
}
