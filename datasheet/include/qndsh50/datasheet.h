// The datasheet library's numbered entry points. A sheet is a 32-bit handle
// that every entry point checks; 0 is none.
#pragma once

#include <platform/types.h>
#include <qndsh50/export.h>

#include <cstdint>

#define DSH_REQUEST_TAG 512
#define DSH_REQUEST_SIZE 296
#define DSH_RANGE_TAG 513
#define DSH_RANGE_SIZE 44

#define DSH_CREATE 1
#define DSH_LOAD_FILE 2
#define DSH_LOAD_STREAM 3
#define DSH_DUPLICATE 4
#define DSH_DELETE 5
#define DSH_SAVE_FILE 6
#define DSH_SAVE_STREAM 7
#define DSH_EDIT 8
#define DSH_HAS_STALE_LINKS 9
#define DSH_ASK_UPDATE_LINKS 10
#define DSH_UPDATE_LINKS 11

#define DSH_RANGE_MASK_RANGE 1
#define DSH_RANGE_MASK_AUTO 2
#define DSH_RANGE_MASK_ROW_LABELS 4
#define DSH_RANGE_MASK_COLUMN_LABELS 8
#define DSH_RANGE_MASK_SERIES_IN_ROWS 16

struct dshRequestRecord {
  int32_t tag;
  int32_t size;
  int32_t command;
  int32_t result;
  uint32_t sheet;
  int32_t stream;
  char path[256];
  uint32_t hostWindow;
  int32_t reserved;
  int32_t createChart;
  int32_t chartAttached;
};
static_assert(sizeof(dshRequestRecord) == DSH_REQUEST_SIZE);

struct dshRangeRecord {
  int32_t tag;
  int32_t size;
  int32_t mask;
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
  int32_t autoRange;
  int32_t firstRowLabels;
  int32_t firstColumnLabels;
  int32_t seriesInRows;
};
static_assert(sizeof(dshRangeRecord) == DSH_RANGE_SIZE);

extern "C" {

typedef void (*dshReplotProc)(uint32_t owner, uint32_t sheet);

// Runs the request's command (create, load, duplicate, delete, save, edit, link questions) on a sheet; the
// result and any new sheet come back in the record. 0 for success.
QNDSH_API LONG dshRequest(dshRequestRecord* request);
// Copies a cell's shown text into the buffer (at most `count` bytes); its length, or 0 for an empty cell or a
// bad sheet.
QNDSH_API LONG dshGetCellText(uint32_t sheet, LONG row, LONG column, LPSTR buffer, LONG count);
// The length of a cell's shown text; 0 for an empty cell or a bad sheet.
QNDSH_API LONG dshGetCellTextLength(uint32_t sheet, LONG row, LONG column);
// A cell's number; non-zero when the cell holds one.
QNDSH_API LONG dshGetCellValue(uint32_t sheet, LONG row, LONG column, double* value);
// A cell's alignment.
QNDSH_API LONG dshGetCellAlignment(uint32_t sheet, LONG row, LONG column);
// Enters text into a cell as the user would (numbers become values).
QNDSH_API LONG dshSetCellText(uint32_t sheet, LONG row, LONG column, LPCSTR text);
// Puts a number into a cell.
QNDSH_API LONG dshSetCellValue(uint32_t sheet, LONG row, LONG column, const double* value);
// Sets a cell's alignment.
QNDSH_API LONG dshSetCellAlignment(uint32_t sheet, LONG row, LONG column, LONG alignment);
// A column's width.
QNDSH_API LONG dshGetColumnWidth(uint32_t sheet, LONG column);
// A row's height.
QNDSH_API LONG dshGetRowHeight(uint32_t sheet, LONG row);
// Sets a column's width.
QNDSH_API LONG dshSetColumnWidth(uint32_t sheet, LONG column, LONG width);
// Sets a row's height.
QNDSH_API LONG dshSetRowHeight(uint32_t sheet, LONG row, LONG height);
// The host's callback, called with the owner and sheet whenever a sheet's data changes.
QNDSH_API void dshSetReplotCallback(dshReplotProc callback);
// The width of columns never sized.
QNDSH_API LONG dshGetDefaultColumnWidth(uint32_t sheet);
// The height of rows never sized.
QNDSH_API LONG dshGetDefaultRowHeight(uint32_t sheet);
// The sheet's plot range and series orientation into the range record.
QNDSH_API LONG dshGetPlotRange(uint32_t sheet, dshRangeRecord* range);
// Sets the fields of the plot range that the record's mask names.
QNDSH_API void dshSetPlotRange(uint32_t sheet, const dshRangeRecord* range);
// Copies the sheet's title into the buffer.
QNDSH_API void dshGetTitle(uint32_t sheet, LPSTR buffer, LONG size);
// Sets the sheet's title.
QNDSH_API void dshSetTitle(uint32_t sheet, LPCSTR text);
// The 16-bit id the host gave the sheet.
QNDSH_API WORD dshGetSheetId(uint32_t sheet);
// Gives the sheet an id of the host's.
QNDSH_API void dshSetSheetId(uint32_t sheet, WORD id);
// Non-zero when both handles name the same sheet.
QNDSH_API LONG dshIsSameSheet(uint32_t sheet, uint32_t other);
// Non-zero when the cell holds a number.
QNDSH_API LONG dshIsCellNumeric(uint32_t sheet, LONG row, LONG column);
// Remembers the host's owner value, handed back to the replot callback.
QNDSH_API void dshSetOwner(uint32_t sheet, uint32_t owner);
// The owner value given with dshSetOwner.
QNDSH_API uint32_t dshGetOwner(uint32_t sheet);

}  // extern "C"
