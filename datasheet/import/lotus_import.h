// Lotus 1-2-3 worksheets (.wk1) and tab-separated text.
#pragma once

#include <platform/afx/file.h>

#include "cells/spread_cells.h"

#include <cstdint>
#include <functional>

class bxCSpreadsheetDoc;

// 0 on success, else the cause that ended the read; cells stored stay.
int ReadLotusStream(bxCSpreadsheetDoc& sheet, CFile& file, int32_t columnOrigin, int32_t rowOrigin, bool skipSizes);
// 0, -97 for a field of 255 bytes, -100 for a cell that cannot be stored
// or text beyond the last row, -96 for any other failure.
int ReadTextStream(bxCSpreadsheetDoc& sheet, CFile& file);

// The next byte of a text, or -1 at its end.
using dshByteSource = std::function<int()>;
// Tab-separated fields into cells from (startColumn, startRow): Tab moves
// one column on (past the last column to the next row), CR, LF or CR LF to
// the next row. fieldTooLong is the result for a field of 255 bytes. The
// rectangle filled goes to `filled` only on success.
int dshWalkText(bxCSpreadsheetDoc& sheet, const dshByteSource& next, int32_t startColumn, int32_t startRow,
                uint32_t linkNumber, bool force, int fieldTooLong, bxCellRect* filled);
