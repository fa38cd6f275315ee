// Imports of Excel worksheets (BIFF2 to BIFF5) and, through the same record
// reader, Lotus worksheets and tab-separated text.
#pragma once

#include <platform/afx/file.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class bxCSpreadsheetDoc;

// Chooses one of a workbook's worksheets: its index, or a negative value
// for none.
using dshWorksheetChooser = std::function<int(const std::vector<std::string>& names)>;
// Replaces the chooser (null restores the Select Worksheet dialog); returns
// the one it replaced.
dshWorksheetChooser dshSetWorksheetChooser(dshWorksheetChooser chooser);

// 0 on success, else the cause that ended the read (cells already stored
// stay).
int ReadExcelStream(bxCSpreadsheetDoc& sheet, CFile& file, int32_t columnOrigin, int32_t rowOrigin, bool skipSizes);
// The "Book" stream of a compound file; non-zero when the path is none.
int ReadExcelWorkbook(bxCSpreadsheetDoc& sheet, const char* path);
