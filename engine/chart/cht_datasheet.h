// The datasheet library as the chart engine reaches it: its numbered entry
// points, bound when first needed; tests may put a table of their own in.
#pragma once

#include <platform/types.h>

#include <qndsh50/datasheet.h>

#include <cstdint>

struct chtDocument;

struct chtDatasheetCalls {
  LONG (*request)(dshRequestRecord* request);
  LONG (*getCellText)(uint32_t sheet, LONG row, LONG column, LPSTR buffer, LONG count);
  LONG (*getCellValue)(uint32_t sheet, LONG row, LONG column, double* value);
  LONG (*setCellText)(uint32_t sheet, LONG row, LONG column, LPCSTR text);
  LONG (*setCellValue)(uint32_t sheet, LONG row, LONG column, const double* value);
  void (*setReplotCallback)(dshReplotProc callback);
  LONG (*getPlotRange)(uint32_t sheet, dshRangeRecord* range);
  void (*setPlotRange)(uint32_t sheet, const dshRangeRecord* range);
  void (*getTitle)(uint32_t sheet, LPSTR buffer, LONG size);
  void (*setTitle)(uint32_t sheet, LPCSTR text);
  void (*setOwner)(uint32_t sheet, uint32_t owner);
  uint32_t (*getOwner)(uint32_t sheet);
  // Cell layout queries; a missing one answers as for a default cell.
  LONG (*getCellAlignment)(uint32_t sheet, LONG row, LONG column);
  LONG (*getColumnWidth)(uint32_t sheet, LONG column);
  LONG (*getRowHeight)(uint32_t sheet, LONG row);
  LONG (*getDefaultColumnWidth)(uint32_t sheet);
  LONG (*getDefaultRowHeight)(uint32_t sheet);
  LONG (*isCellNumeric)(uint32_t sheet, LONG row, LONG column);
  // The sheet id of a file being written or read, and the identity test.
  WORD (*getSheetId)(uint32_t sheet);
  void (*setSheetId)(uint32_t sheet, WORD id);
  LONG (*isSameSheet)(uint32_t sheet, uint32_t other);
};

class chtDatasheet {
 public:
  // Binds the library's entry points; false when it cannot be loaded.
  bool Bound();
  // Replaces the bound entry points (null: bind the library again when needed).
  void Use(const chtDatasheetCalls* calls);

  LONG Request(dshRequestRecord& request);
  LONG GetCellText(uint32_t sheet, LONG row, LONG column, LPSTR buffer, LONG count);
  LONG GetCellValue(uint32_t sheet, LONG row, LONG column, double* value);
  LONG SetCellText(uint32_t sheet, LONG row, LONG column, LPCSTR text);
  LONG SetCellValue(uint32_t sheet, LONG row, LONG column, double value);
  void SetReplotCallback(dshReplotProc callback);
  bool GetPlotRange(uint32_t sheet, dshRangeRecord& range);
  void SetPlotRange(uint32_t sheet, const dshRangeRecord& range);
  void GetTitle(uint32_t sheet, LPSTR buffer, LONG size);
  void SetTitle(uint32_t sheet, LPCSTR text);
  void SetOwner(uint32_t sheet, chtDocument* document);
  chtDocument* GetOwner(uint32_t sheet);
  LONG GetCellAlignment(uint32_t sheet, LONG row, LONG column);
  LONG GetColumnWidth(uint32_t sheet, LONG column);
  LONG GetRowHeight(uint32_t sheet, LONG row);
  LONG GetDefaultColumnWidth(uint32_t sheet);
  LONG GetDefaultRowHeight(uint32_t sheet);
  bool IsCellNumeric(uint32_t sheet, LONG row, LONG column);
  WORD GetSheetId(uint32_t sheet);
  void SetSheetId(uint32_t sheet, WORD id);
  bool IsSameSheet(uint32_t sheet, uint32_t other);

 private:
  chtDatasheetCalls calls_{};
  bool bound_ = false;
};

chtDatasheet& chtDatasheetLibrary();

// The 32-bit owner value that stands for a document in the datasheet
// library, and back.
uint32_t chtDocumentCookie(chtDocument* document);
chtDocument* chtDocumentFromCookie(uint32_t cookie);
void chtForgetDocumentCookie(chtDocument* document);
