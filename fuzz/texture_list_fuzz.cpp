// Texture lists and parameter records from arbitrary bytes: the text up to
// the first NUL is the list file, the rest is records of a 16-bit parameter
// id and a real value. Each listed texture (up to four) is selected, given
// the records and generated at a small size.
#include <platform/memory.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "scratch_file.h"
#include "transdib/texture_table.h"
#include "textures/textures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 14) return 0;
  static const std::string path = fuzz_scratch::Path("texture_list_fuzz", ".dat");
  const auto* end = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  const size_t textSize = end != nullptr ? static_cast<size_t>(end - data) : size;
  fuzz_scratch::Write(path, data, textSize);
  const uint8_t* records = data + textSize + (end != nullptr ? 1 : 0);
  const size_t recordBytes = size - static_cast<size_t>(records - data);
  char name[32];
  LONG ids[4] = {};
  int count = 0;
  for (LONG restart = 1; count < 4; restart = 0) {
    const LONG id = texEnumTextures(name, restart, path.c_str()) & 0xFFFF;
    if (id == 0) break;
    ids[count++] = id;
  }
  for (int i = 0; i < count; ++i) {
    if (texSelectTexture(ids[i]) == 0) continue;
    for (size_t at = 0; at + 10 <= recordBytes; at += 10) {
      BYTE record[kTexParamBytes] = {};
      const LONG id = records[at] | records[at + 1] << 8;
      if (texGetParam(id, record) == 0) continue;
      std::memcpy(record + kTexParamValue, records + at + 2, 8);
      texSetParam(record);
    }
    const LONG side = 16 << (ids[i] % 3);
    if (texSetOutputSize(side, side) == 0) continue;
    if (void* dib = texGenerate()) GlobalFree(GlobalHandle(dib));
  }
  texModuleInit(0, 0);
  return 0;
}
