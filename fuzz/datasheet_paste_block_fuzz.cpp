// The library's clipboard block on any bytes, pasted near the sheet's end.
#include <platform/memory.h>

#include "clipboard/clip_transfer.h"
#include "document/spread_doc.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
  if (!block) return 0;
  if (size) std::memcpy(GlobalLock(block), data, size);
  GlobalUnlock(block);
  bxCSpreadsheetDoc doc;
  doc.m_nActiveCol = size ? data[0] % 702 : 0;
  doc.m_nActiveRow = 16380;
  bxCellRect redraw;
  PasteBlock(doc, block, redraw);
  GlobalFree(block);
  return 0;
}
