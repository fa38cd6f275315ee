// The text reader and the text paste on any bytes.
#include <platform/afx/mem_file.h>
#include <platform/memory.h>

#include "clipboard/clip_transfer.h"
#include "document/spread_doc.h"
#include "import/lotus_import.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    CMemFile file(data, static_cast<UINT>(size));
    bxCSpreadsheetDoc doc;
    ReadTextStream(doc, file);
  }
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
  if (!block) return 0;
  if (size) std::memcpy(GlobalLock(block), data, size);
  GlobalUnlock(block);
  bxCSpreadsheetDoc doc;
  bxCellRect filled;
  PasteText(doc, block, size ? data[0] % 702 : 0, 16380, &filled, 0, false);
  GlobalFree(block);
  return 0;
}
