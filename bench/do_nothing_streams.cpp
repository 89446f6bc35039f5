// The do-nothing program linked as the plugin is, plus what any program that links yaml-cpp
// runs before main: libstdc++'s stream and locale set-up, which each file that includes
// <iostream> asks for (and yaml-cpp's do). bench/ratios.py shows it as the floor of
// `vornalt -v`.

#include <iostream>

int main() {
  return 0;
}
