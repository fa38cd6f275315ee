// Cell ranges through the clipboard: the library's own block of cells with
// their sizes and alignments, Excel ("Biff3") and Lotus ("Wk1") worksheets,
// and tab-separated text.
#pragma once

#include <platform/types.h>

#include "cells/spread_cells.h"

#include <cstdint>

class bxCSpreadsheetDoc;

// The block's layout: a 28-byte header and 221-byte records.
constexpr size_t kDshBlockHeader = 28;
constexpr size_t kDshBlockRecord = 221;
constexpr size_t kDshBlockTextRoom = 201;

// The selection as a block (the clipboard must be open); raises the
// framework's memory exception when the block cannot be made.
void CopyRange(bxCSpreadsheetDoc& sheet);
void CutRange(bxCSpreadsheetDoc& sheet);
// The selection as a block of global memory; the caller owns it.
HGLOBAL MakeBlock(bxCSpreadsheetDoc& sheet);
// 1 when something was pasted, with the rectangle to redraw (the clipboard
// must be open).
int PasteFromClipboard(bxCSpreadsheetDoc& sheet, bxCellRect& redraw);
// The library's block at the active cell; 1 when pasted.
int PasteBlock(bxCSpreadsheetDoc& sheet, HGLOBAL block, bxCellRect& redraw);
// Zero-terminated tab-separated text; 0 or -100.
int PasteText(bxCSpreadsheetDoc& sheet, HGLOBAL memory, int32_t startColumn, int32_t startRow, bxCellRect* filled,
              uint32_t linkNumber, bool force);
