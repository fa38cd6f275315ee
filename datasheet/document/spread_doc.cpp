// The sheet document: contents, loading, saving, copying, selection,
// identity and the range commands.
#include "document/spread_doc.h"

#include <platform/clock.h>
#include <platform/files.h>
#include <platform/user.h>

#include <qndsh50/dshstrings.h>

#include <qndul50/streams.h>

#include "files/stream_file.h"
#include "import/excel_import.h"
#include "import/lotus_import.h"
#include "library/spread_app.h"
#include "oleitem/spread_ole_item.h"

#include <algorithm>
#include <string>

// Holds a sheet's contents and moves them between files, other sheets and the chart's plot range.
// Loading clears the sheet, then tries reader after reader until one returns 0; saving writes a
// temporary file and moves it over the target. The range commands derive the plot range from the
// selection and the used cells, and tell the views through UpdateAllViews. Cells refer to link
// items by number, with 0 for none, so items and cells must be changed together.
IMPLEMENT_DYNCREATE(bxCSpreadsheetDoc, COleDocument)

int32_t bxCSpreadsheetDoc::s_identityCounter = 0;

namespace {

int32_t SecondsSince1970() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  // The file time counts 100-nanosecond ticks from 1601; the subtraction moves the start to 1970
  // and the division gives seconds.
  const uint64_t ticks = (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  return static_cast<int32_t>((ticks - 116444736000000000ull) / 10000000ull);
}

}  // namespace

bxCSpreadsheetDoc::bxCSpreadsheetDoc() {
  // Keeps the framework from deleting the document when its last view goes; whoever created it
  // destroys it.
  m_bAutoDelete = FALSE;
  // A sheet made here takes a complete identity at once, so that its
  // duplicates recognise it.
  m_nIdentityTime = SecondsSince1970();
  m_nIdentitySerial = ++s_identityCounter;
}

bxCSpreadsheetDoc::~bxCSpreadsheetDoc() { m_items.clear(); }

void bxCSpreadsheetDoc::DeleteContents() {
  COleDocument::DeleteContents();
  m_cells.RemoveAll();
  m_layout.Reset(true);
}

BOOL bxCSpreadsheetDoc::OnOpenDocument(LPCSTR pathName) {
  if (LoadFile(pathName) == 0) return TRUE;
  bxCSheetModuleState state;
  char text[256] = {};
  char caption[64] = {};
  LoadStringA(dshLibraryInstance(), DSH_IDS_IMPORT_FAILED, text, sizeof text);
  LoadStringA(dshLibraryInstance(), DSH_IDS_APP_TITLE, caption, sizeof caption);
  MessageBoxA(0, text, caption, MB_OK | MB_ICONSTOP);
  return FALSE;
}

BOOL bxCSpreadsheetDoc::OnSaveDocument(LPCSTR pathName) { return SaveFile(pathName) == 0; }

void bxCSpreadsheetDoc::OnCloseDocument() {
  m_bAutoDelete = FALSE;
  DestroyViewFrames();
}

void bxCSpreadsheetDoc::RemoveItem(CDocItem* item) {
  auto* link = dynamic_cast<bxCSpreadOleItem*>(item);
  if (link) {
    bool released = false;
    // Cells filled by the link keep their text but lose its number. NextLinkNumber hands a freed
    // number out again, and a leftover one would tie these cells to an unrelated item.
    for (int32_t r = 0; r < m_cells.RowCount(); ++r) {
      const bxRowRecord& row = m_cells.RowAt(r);
      for (int32_t c = 0; c < row.cells.Count(); ++c) {
        auto& cell = const_cast<bxCellRecord&>(row.cells.At(c));
        if (cell.linkNumber == link->m_linkNumber) {
          cell.linkNumber = 0;
          released = true;
        }
      }
    }
    if (released) UpdateAllViews(nullptr, kDshHintRedrawAll);
  }
  COleDocument::RemoveItem(item);
}

int bxCSpreadsheetDoc::LoadFile(LPCSTR path) {
  DeleteContents();
  int result = ReadExcelWorkbook(*this, path);
  if (result != 0) {
    try {
      bxCStreamFile file;
      file.Open(path, kDshModeRead);
      // The contents are cleared again because the workbook reader may have left part of its
      // result.
      DeleteContents();
      result = ImportStream(file);
      file.Close();
    } catch (CFileException& e) {
      // If opening or importing throws, the workbook reader's code stays; the cause is taken only
      // when the import succeeded and the close then failed.
      if (result == 0) result = e.m_cause;
    }
    if (result != 0) DeleteContents();
  }
  m_strPathName.Empty();
  UpdateAllViews(nullptr, kDshHintRedrawAll);
  return result;
}

int bxCSpreadsheetDoc::ImportStream(CFile& file) {
  // Each reader starts from the position the stream had on entry, which need not be 0. The
  // datasheet's own format is tried first and plain text last; when all fail, only the last code
  // is returned.
  const LONG start = static_cast<LONG>(file.GetPosition());
  int result = ReadDatasheet(file);
  if (result == 0) return 0;
  file.Seek(start, CFile::begin);
  result = ReadExcelStream(*this, file, 0, 0, false);
  if (result == 0) return 0;
  file.Seek(start, CFile::begin);
  result = ReadLotusStream(*this, file, 0, 0, false);
  if (result == 0) return 0;
  file.Seek(start, CFile::begin);
  return ReadTextStream(*this, file);
}

int bxCSpreadsheetDoc::SaveFile(LPCSTR path) {
  if (!path || !*path) return -96;
  // The datasheet goes to a new file beside the target, which replaces the
  // target only once it is complete: a failed save leaves the old file.
  const std::string temporary = std::string(path) + ".~qds";
  bool written = false;
  try {
    bxCStreamFile file;
    file.Open(temporary.c_str(), kDshModeCreate);
    file.Close();
    file.Open(temporary.c_str(), kDshModeWrite);
    written = WriteDatasheet(file) != FALSE;
    // The close writes what the stream still buffers; its failure fails the save.
    if (bxClose(file.m_handle, nullptr) != 0) written = false;
    // The handle is already closed, so the file object must not keep it.
    file.m_handle = 0;
  } catch (CFileException&) {
    written = false;
  }
  if (written && MoveFileExA(temporary.c_str(), path, MOVEFILE_REPLACE_EXISTING)) return 0;
  DeleteFileA(temporary.c_str());
  return -96;
}

void bxCSpreadsheetDoc::CopyFrom(const bxCSpreadsheetDoc& other) {
  // The other sheet must not be this one, since its cells would be gone before the copy. Taking
  // over the identity makes IsSameIdentity recognise the copy; title and link items are not taken
  // over.
  DeleteContents();
  m_layout.Reset(false);
  m_nSheetId = other.m_nSheetId;
  m_nActiveCol = other.m_nActiveCol;
  m_nActiveRow = other.m_nActiveRow;
  m_rcSelection = other.m_rcSelection;
  m_bAutoRange = other.m_bAutoRange;
  m_rcPlotRange = other.m_rcPlotRange;
  m_bFirstRowLabels = other.m_bFirstRowLabels;
  m_bFirstColLabels = other.m_bFirstColLabels;
  m_bSeriesInRows = other.m_bSeriesInRows;
  m_dwOwner = other.m_dwOwner;
  m_nIdentityTime = other.m_nIdentityTime;
  m_nIdentitySerial = other.m_nIdentitySerial;
  m_layout.CopyFrom(other.m_layout);
  for (int32_t r = 0; r < other.m_cells.RowCount(); ++r) {
    const bxRowRecord& source = other.m_cells.RowAt(r);
    bxRowRecord& row = m_cells.AppendRow(source.key);
    for (int32_t c = 0; c < source.cells.Count(); ++c) row.cells.AppendCopy(source.cells.At(c));
  }
}

bxCellRect dshClampRect(bxCellRect rect) {
  rect.left = std::clamp(rect.left, 0, kDshLastColumn);
  rect.right = std::clamp(rect.right, 0, kDshLastColumn);
  rect.top = std::clamp(rect.top, 0, kDshLastRow);
  rect.bottom = std::clamp(rect.bottom, 0, kDshLastRow);
  if (rect.left > rect.right) std::swap(rect.left, rect.right);
  if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
  return rect;
}

void bxCSpreadsheetDoc::SetSelection(const bxCellRect* rect) {
  bxCellRect selection;
  if (rect) selection = dshClampRect(*rect);
  UpdateAllViews(nullptr, kDshHintRedrawAll);
  m_rcSelection = selection;
  // Only a single-cell selection moves the active cell; a larger one or null leaves it where it
  // was.
  if (rect && selection.left == selection.right && selection.top == selection.bottom) {
    m_nActiveCol = selection.left;
    m_nActiveRow = selection.top;
  }
}

void bxCSpreadsheetDoc::SetActiveCell(int32_t column, int32_t row) {
  m_nActiveCol = column;
  m_nActiveRow = row;
  UpdateAllViews(nullptr, kDshHintRedrawAll);
}

int bxCSpreadsheetDoc::HasTextCell(int32_t firstColumn, int32_t lastColumn, int32_t firstRow, int32_t lastRow) const {
  for (int32_t r = 0; r < m_cells.RowCount(); ++r) {
    const bxRowRecord& row = m_cells.RowAt(r);
    if (row.key < firstRow || row.key > lastRow) continue;
    for (int32_t c = 0; c < row.cells.Count(); ++c) {
      const bxCellRecord& cell = row.cells.At(c);
      if (cell.key >= firstColumn && cell.key <= lastColumn && !cell.isNumber) return 1;
    }
  }
  return 0;
}

// No link receives data here, so none is ever out of date.
int bxCSpreadsheetDoc::HasStaleLinks() { return 0; }

void bxCSpreadsheetDoc::UpdateAllLinks() {}

uint32_t bxCSpreadsheetDoc::NextLinkNumber() const {
  // Gives the lowest free number, starting at 1: with items 1, 2 and 4 it returns 3.
  for (uint32_t n = 1;; ++n) {
    const bool used = std::any_of(m_items.begin(), m_items.end(), [n](const auto& item) {
      const auto* link = dynamic_cast<const bxCSpreadOleItem*>(item.get());
      return link && link->m_linkNumber == n;
    });
    if (!used) return n;
  }
}

bxCSpreadOleItem* bxCSpreadsheetDoc::AddLinkItem() {
  return static_cast<bxCSpreadOleItem*>(AddItem(std::make_unique<bxCSpreadOleItem>()));
}

void bxCSpreadsheetDoc::EnsureIdentity(uint32_t flags) {
  // Flag 1 clears the identity and wins over flag 2, which forces a new one. With neither, an
  // identity is kept when either half is nonzero.
  if (flags & 1) {
    m_nIdentityTime = 0;
    m_nIdentitySerial = 0;
    return;
  }
  if (!(flags & 2) && (m_nIdentityTime != 0 || m_nIdentitySerial != 0)) return;
  m_nIdentityTime = SecondsSince1970();
  m_nIdentitySerial = ++s_identityCounter;
}

int bxCSpreadsheetDoc::IsSameIdentity(const bxCSpreadsheetDoc& other) const {
  // Cleared identities never match, even each other.
  return m_nIdentityTime != 0 && m_nIdentitySerial != 0 && m_nIdentityTime == other.m_nIdentityTime &&
         m_nIdentitySerial == other.m_nIdentitySerial;
}

void bxCSpreadsheetDoc::OnSetDataRange() {
  m_bAutoRange = 0;
  m_rcPlotRange = m_rcSelection;
  UpdateAllViews(nullptr, kDshHintRedrawAll);
}

void bxCSpreadsheetDoc::OnAutomaticRange() {
  m_bAutoRange = 1;
  const bxCellRect extent = m_cells.UsedExtent();
  SetSelection(&extent);
  // SetSelection has clamped the extent and, for a single used cell, also moved the active cell.
  m_rcPlotRange = m_rcSelection;
  UpdateAllViews(nullptr, kDshHintRedrawAll);
}

void bxCSpreadsheetDoc::OnSelectAll() {
  const bxCellRect all{0, 0, kDshLastColumn, kDshLastRow};
  SetSelection(&all);
}

void bxCSpreadsheetDoc::PlotRangeFromData() {
  const bxCellRect s = m_rcSelection;
  const bxCellRect u = m_cells.UsedExtent();
  // A single selected cell counts as no selection, so the whole used extent is plotted.
  if (s.left == s.right && s.top == s.bottom) {
    m_rcPlotRange = u;
    return;
  }
  bxCellRect p = s;
  // Cuts one axis where the selection passes the used span. With used columns 2 to 5, a selection
  // of 0 to 10 becomes 2 to 5, 0 to 4 becomes 2 to 4, and 3 to 10 becomes 3 to 5. One of 6 to 10
  // misses the data and stays as it is.
  auto cut = [](int32_t sLo, int32_t sHi, int32_t uLo, int32_t uHi, int32_t& lo, int32_t& hi) {
    if (sLo < uLo && sHi >= uLo) {
      lo = uLo;
      if (sHi > uHi) hi = uHi;
    } else if (uLo <= sLo && sLo < uHi && sHi > uHi) {
      hi = uHi;
    }
  };
  cut(s.left, s.right, u.left, u.right, p.left, p.right);
  cut(s.top, s.bottom, u.top, u.bottom, p.top, p.bottom);
  m_rcPlotRange = p;
}
