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

QNDSH_API LONG dshRequest(dshRequestRecord* request);
QNDSH_API LONG dshGetCellText(uint32_t sheet, LONG row, LONG column, LPSTR buffer, LONG count);
QNDSH_API LONG dshGetCellTextLength(uint32_t sheet, LONG row, LONG column);
QNDSH_API LONG dshGetCellValue(uint32_t sheet, LONG row, LONG column, double* value);
QNDSH_API LONG dshGetCellAlignment(uint32_t sheet, LONG row, LONG column);
QNDSH_API LONG dshSetCellText(uint32_t sheet, LONG row, LONG column, LPCSTR text);
QNDSH_API LONG dshSetCellValue(uint32_t sheet, LONG row, LONG column, const double* value);
QNDSH_API LONG dshSetCellAlignment(uint32_t sheet, LONG row, LONG column, LONG alignment);
QNDSH_API LONG dshGetColumnWidth(uint32_t sheet, LONG column);
QNDSH_API LONG dshGetRowHeight(uint32_t sheet, LONG row);
QNDSH_API LONG dshSetColumnWidth(uint32_t sheet, LONG column, LONG width);
QNDSH_API LONG dshSetRowHeight(uint32_t sheet, LONG row, LONG height);
QNDSH_API void dshSetReplotCallback(dshReplotProc callback);
QNDSH_API LONG dshGetDefaultColumnWidth(uint32_t sheet);
QNDSH_API LONG dshGetDefaultRowHeight(uint32_t sheet);
QNDSH_API LONG dshGetPlotRange(uint32_t sheet, dshRangeRecord* range);
QNDSH_API void dshSetPlotRange(uint32_t sheet, const dshRangeRecord* range);
QNDSH_API void dshGetTitle(uint32_t sheet, LPSTR buffer, LONG size);
QNDSH_API void dshSetTitle(uint32_t sheet, LPCSTR text);
QNDSH_API WORD dshGetSheetId(uint32_t sheet);
QNDSH_API void dshSetSheetId(uint32_t sheet, WORD id);
QNDSH_API LONG dshIsSameSheet(uint32_t sheet, uint32_t other);
QNDSH_API LONG dshIsCellNumeric(uint32_t sheet, LONG row, LONG column);
QNDSH_API void dshSetOwner(uint32_t sheet, uint32_t owner);
QNDSH_API uint32_t dshGetOwner(uint32_t sheet);

}  // extern "C"
