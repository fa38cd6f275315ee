// The Excel worksheet reader on any bytes; a workbook's sheet is chosen by
// the last byte instead of the dialog.
#include <platform/afx/mem_file.h>

#include "document/spread_doc.h"
#include "import/excel_import.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int choice = size ? data[size - 1] % 4 - 1 : 0;
  dshSetWorksheetChooser([choice](const std::vector<std::string>&) { return choice; });
  CMemFile file(data, static_cast<UINT>(size));
  bxCSpreadsheetDoc doc;
  ReadExcelStream(doc, file, 0, 0, false);
  return 0;
}
