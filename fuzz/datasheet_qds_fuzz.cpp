// The datasheet file reader on any bytes; what it reads must write again.
#include <platform/afx/mem_file.h>

#include "document/spread_doc.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CMemFile file(data, static_cast<UINT>(size));
  bxCSpreadsheetDoc doc;
  if (doc.ReadDatasheet(file) == 0) {
    CMemFile out;
    doc.WriteDatasheet(out);
  }
  return 0;
}
