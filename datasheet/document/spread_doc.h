// The sheet: cells, layout, title, identifiers, plot range, the editor's
// selection and active cell, and the link items that fill cell ranges.
#pragma once

#include <platform/afx/document.h>
#include <platform/afx/file.h>

#include "cells/spread_cells.h"
#include "layout/spread_layout.h"

#include <cstdint>
#include <string>

class bxCSpreadOleItem;

// Hints the document sends to its views.
constexpr LPARAM kDshHintRedrawAll = 0;
constexpr LPARAM kDshHintRedrawRange = 4;

class bxCSpreadsheetDoc : public COleDocument {
  DECLARE_DYNCREATE(bxCSpreadsheetDoc)
 public:
  bxCSpreadsheetDoc();
  ~bxCSpreadsheetDoc() override;

  BOOL IsModified() override { return m_bModified; }
  void SetModifiedFlag(BOOL modified = TRUE) override { m_bModified = modified; }
  void DeleteContents() override;
  BOOL OnOpenDocument(LPCSTR pathName) override;
  BOOL OnSaveDocument(LPCSTR pathName) override;
  void OnCloseDocument() override;
  BOOL SaveModified() override { return TRUE; }
  void RemoveItem(CDocItem* item) override;

  // 0 on success, else the failure of the last reader tried.
  int LoadFile(LPCSTR path);
  int ImportStream(CFile& file);
  // 0 on success, -96 on failure; the target is replaced only after a
  // complete write.
  int SaveFile(LPCSTR path);
  int ReadDatasheet(CFile& file);
  BOOL WriteDatasheet(CFile& file);
  void CopyFrom(const bxCSpreadsheetDoc& other);
  void SetSelection(const bxCellRect* rect);
  void SetActiveCell(int32_t column, int32_t row);
  int HasTextCell(int32_t firstColumn, int32_t lastColumn, int32_t firstRow, int32_t lastRow) const;
  int HasStaleLinks();
  void UpdateAllLinks();
  uint32_t NextLinkNumber() const;
  void EnsureIdentity(uint32_t flags);
  int IsSameIdentity(const bxCSpreadsheetDoc& other) const;

  // Commands that need no window.
  void OnSetDataRange();
  void OnAutomaticRange();
  void OnSelectAll();
  // The plot range when automatic range is on: the selection cut to the data.
  void PlotRangeFromData();

  void ClearPathName() { m_strPathName.Empty(); }
  bxCSpreadOleItem* AddLinkItem();

  int32_t m_bCreateChartMode = 1;
  int32_t m_bChartAttached = 1;
  std::string m_strSheetTitle;
  bxCSpreadLayout m_layout;
  bxCSpreadCells m_cells;
  uint16_t m_nSheetId = 0;
  int32_t m_nActiveCol = 0;
  int32_t m_nActiveRow = 0;
  bxCellRect m_rcSelection;
  int32_t m_bAutoRange = 1;
  bxCellRect m_rcPlotRange;
  int32_t m_bFirstRowLabels = 0;
  int32_t m_bFirstColLabels = 0;
  int32_t m_bSeriesInRows = 0;
  uint32_t m_dwOwner = 0;
  int32_t m_nIdentityTime = 0;
  int32_t m_nIdentitySerial = 0;

  // The process-wide identity serial counter; the next sheet's serial is
  // one more.
  static int32_t s_identityCounter;
};

// Clamps a rectangle into the sheet and puts its corners in order.
bxCellRect dshClampRect(bxCellRect rect);
