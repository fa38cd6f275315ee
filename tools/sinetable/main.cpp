// Writes the chart engine's sine table: 180 little-endian 32-bit entries,
// entry i = round(sin(i degrees) * 65536) * 4096, and a resource script
// that makes it raw data resource 25000.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sinetable TABLE SCRIPT\n");
    return 2;
  }
  std::ofstream table(argv[1], std::ios::binary);
  for (int i = 0; i < 180; ++i) {
    const double radians = i * std::numbers::pi / 180.0;
    const auto fixed = static_cast<long long>(std::llround(std::sin(radians) * 65536.0));
    const auto entry = static_cast<uint32_t>(static_cast<int32_t>(fixed * 4096));
    for (int b = 0; b < 4; ++b) table.put(static_cast<char>((entry >> (8 * b)) & 0xFF));
  }
  std::ofstream script(argv[2]);
  script << "# The chart engine's sine table, made by the build.\nRCDATA 25000 \"" << argv[1] << "\"\n";
  return table && script ? 0 : 1;
}
