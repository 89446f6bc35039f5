// The cheapest process there is: linked statically, it starts and ends. bench/ratios.py
// compares the plugin's version request with it.

int main() {
  return 0;
}
