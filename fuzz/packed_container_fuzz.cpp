// Opening a whole-file packed container from arbitrary file bytes.
#include <qndul50/streams.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "scratch_file.h"

// Puts the input in a scratch file, opens that as packed and reads it in 4096-byte pieces until a
// read returns nothing more.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzz_scratch::Path("packed_container_fuzz", ".bin");
  if (!fuzz_scratch::Write(path, data, size)) return 0;
  char name[260] = {};
  // std::string::copy adds no terminator; the zeroed last byte ends the name.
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
