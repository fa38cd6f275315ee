// The drawing file reader over arbitrary bytes, LZSS tail included: the
// file is read into the default page and its extent taken, then freed; then
// the whole drawing operation paints it into a small bitmap.
#include <platform/gdi.h>
#include <qndul50/streams.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "vkrender/drw_file.h"
#include "vkrender/drw_handler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool headless = setenv("QND_DISPLAY", "headless", 1) == 0;
  (void)headless;
  if (size == 0 || size > 1 << 16) return 0;
  LONG stream = bxOpenMemFileEx(const_cast<uint8_t*>(data), BXF_MEMPTR, static_cast<LONG>(size));
  if (stream == -1) return 0;
  drwResetColorList();
  drwCreateDefaultPages();
  if (drwReadDrawing(drwCurrentList(), stream)) drwDrawingExtent();
  while (drwLzssAttached(stream)) drwReleaseLzss(stream);
  drwFreePages();
  static const HDC dc = [] {
    HDC memory = CreateCompatibleDC(0);
    SelectObject(memory, CreateCompatibleBitmap(memory, 48, 48));
    return memory;
  }();
  RECT dest{0, 0, 47, 47};
  bxSetPos(stream, 0, 0);
  drwDrawDrawing(dc, &dest, &dest, stream, FALSE, size % 2);
  bxClose(stream, nullptr);
  return 0;
}
