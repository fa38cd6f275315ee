// The Lotus worksheet reader on any bytes.
#include <platform/afx/mem_file.h>

#include "document/spread_doc.h"
#include "import/lotus_import.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CMemFile file(data, static_cast<UINT>(size));
  bxCSpreadsheetDoc doc;
  ReadLotusStream(doc, file, 0, 0, false);
  return 0;
}
