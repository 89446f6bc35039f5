// The cheapest process there is: linked statically (do-nothing), it starts and ends.
// bench/ratios.py compares the plugin's version request with it, and with the same program
// linked as the plugin is (do-nothing-dynamic), which loads glibc.

int main() {
  return 0;
}
