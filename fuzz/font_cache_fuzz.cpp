// "FONTS.VKI" over arbitrary bytes: the file's bytes with their length in
// front make the font list block the renderer loads.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "font_library_leaks.h"
#include "vkrender/drw_fonts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  std::vector<uint8_t> block(4);
  for (int i = 0; i < 4; ++i) block[i] = static_cast<uint8_t>(size >> (8 * i));
  block.insert(block.end(), data, data + size);
  drwFontList list;
  if (drwParseFontList(block.data(), block.size(), list)) drwFinishFontList(list);
  return 0;
}
