// Opening a whole-file packed container from arbitrary file bytes.
#include <qndul50/streams.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/qnd-packed-container-fuzz-" + std::to_string(getpid()) + ".bin";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  char name[260] = {};
  path.copy(name, sizeof name - 1);
  LONG h = bxOpenEx(name, BXF_PACKED);
  if (h != -1) {
    std::vector<uint8_t> out(4096);
    while (bxLread(h, out.data(), static_cast<LONG>(out.size())) > 0) {
    }
    bxClose(h, nullptr);
  }
  return 0;
}
