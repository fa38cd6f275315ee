// qsddump: prints a presentation file as an indented tree of its records.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "qsd_text.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qsddump <file>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "qsddump: cannot open %s\n", argv[1]);
    return 1;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::fputs(qsd::Dump(bytes).c_str(), stdout);
  return 0;
}
