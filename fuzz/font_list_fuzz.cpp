// The "GSFL" font list block over arbitrary bytes: loaded, looked up,
// written back and unloaded.
#include <platform/memory.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "font_library_leaks.h"
#include "vkrender/drw_fonts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (block == 0) return 0;
  if (size > 0) std::memcpy(GlobalLock(block), data, size);
  GlobalUnlock(block);
  if (drwLoadFontList(block)) {
    uint8_t font, style;
    drwFindFontVariant("Serif", 1, &font, &style);
    drwFontFamilyOf(font, style, nullptr);
    if (HGLOBAL again = drwWriteFontList(*drwLoadedFontList())) GlobalFree(again);
    drwUnloadFontList();
  }
  GlobalFree(block);
  return 0;
}
