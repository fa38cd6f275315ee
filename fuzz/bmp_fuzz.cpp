// BMP files and bare packed DIBs through the validity gate, then through
// the functions that read every pixel: copy, histogram, RLE expansion,
// conversion to 8 bits and the BMP writer. The bytes sit in a global block
// of exactly their size, as pictures do.
#include <qndul50/colorreduce.h>
#include <qndul50/compress.h>
#include <qndul50/dib.h>
#include <qndul50/streams.h>

#include <platform/gdi/drawing_objects.h>

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size >= 14 && data[0] == 'B' && data[1] == 'M') {
    data += 14;
    size -= 14;
  }
  if (size == 0 || size > (1u << 22)) return 0;
  // The in-memory reference form holds addresses; file bytes never take it.
  if (size >= 4 && (data[0] | data[1] << 8 | data[2] << 16 | static_cast<uint32_t>(data[3]) << 24) == BX_DIBREF_SIZE)
    return 0;
  const HGLOBAL handle = GlobalAlloc(GMEM_FIXED, size);
  if (!handle) return 0;
  void* block = GlobalLock(handle);
  std::memcpy(block, data, size);
  if (bxDIBAccessPTR(block, FALSE)) {
    bxFreeDibBlock(bxCopyDib(block));
    if (bxColorReduce* context = bxStartColorReduce()) {
      bxAddColorReduceDib(context, block);
      if (HPALETTE palette = bxEndColorReduce(context, 16)) DeleteObject(palette);
    }
    bxPackedDib expanded = bxConvertDib(block, 0, BXCONV_EXPAND | BXCONV_KEEPSOURCE);
    if (expanded && expanded != block) bxFreeDibBlock(expanded);
    bxFreeDibBlock(bxDib24toDib8(block, nullptr, 0, TRUE));
    const LONG stream = bxOpenMemFileEx(nullptr, BXF_WRITE, 0);
    if (stream != -1) {
      bxWriteDIB(stream, block);
      bxClose(stream, nullptr);
    }
  }
  GlobalFree(handle);
  return 0;
}
