// Charts and datasheets: the document's list of sheets with unique names,
// requests to the datasheet library, plot ranges and category labels.
#include <platform/core.h>
#include <platform/modules.h>

#include <qndul50/libload.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "chart/chart.h"
#include "chart/cht_datasheet.h"
#include "errors/message_box.h"

namespace {

// Looks an entry point up by its ordinal and casts it to the slot's own function type.
// GetProcAddress gives null for an ordinal the module lacks, so the slot is then null and has to
// be tested before it is called.
template <class F>
void Bind(HMODULE module, WORD ordinal, F& slot) {
  slot = platform::ProcAs<F>(GetProcAddress(module, QND_ORDINAL_NUMBER(ordinal)));
}

// Maps each cookie to its document. Being a function-local static, it is built on first use,
// whatever the order of static initialization.
std::map<uint32_t, chtDocument*>& Cookies() {
  static std::map<uint32_t, chtDocument*> cookies;
  return cookies;
}

// Zeroes the whole record before the tag and size go in, so a field the caller doesn't set reaches
// the library as 0. Adopt depends on this: a sheet that is still 0 after the request counts as a
// failure.
dshRequestRecord NewRequest(LONG command) {
  dshRequestRecord request{};
  request.tag = DSH_REQUEST_TAG;
  request.size = DSH_REQUEST_SIZE;
  request.command = command;
  return request;
}

// The string resource serves as the printf pattern, so it must take exactly one int; the cast
// supplies that type however wide LONG is. Results longer than 255 characters are cut.
std::string Formatted(UINT id, LONG number) {
  std::string pattern = engString(id);
  char text[256];
  std::snprintf(text, sizeof text, pattern.c_str(), static_cast<int>(number));
  return text;
}

// Registers a sheet that a request made or loaded.
LONG Adopt(chtDocument* document, uint32_t sheet, uint32_t* outSheet) {
  if (sheet == 0) return CHT_NO_MEMORY;
  chtRegisterDatasheet(document, sheet);
  *outSheet = sheet;
  return CHT_OK;
}

}  // namespace

bool chtDatasheet::Bound() {
  // Only success is remembered. After a failed load or a missing required entry point, the next
  // call through any wrapper tries the binding again.
  if (bound_) return true;
  char name[] = "qndsh50";
  HMODULE module = bxLoadLibrary(BXLIB_NAMED, name, nullptr);
  if (module == 0) return false;
  Bind(module, 3, calls_.request);
  Bind(module, 5, calls_.getCellText);
  Bind(module, 7, calls_.getCellValue);
  Bind(module, 9, calls_.setCellText);
  Bind(module, 10, calls_.setCellValue);
  Bind(module, 16, calls_.setReplotCallback);
  Bind(module, 20, calls_.getPlotRange);
  Bind(module, 21, calls_.setPlotRange);
  Bind(module, 22, calls_.getTitle);
  Bind(module, 23, calls_.setTitle);
  Bind(module, 28, calls_.setOwner);
  Bind(module, 29, calls_.getOwner);
  Bind(module, 8, calls_.getCellAlignment);
  Bind(module, 12, calls_.getColumnWidth);
  Bind(module, 13, calls_.getRowHeight);
  Bind(module, 18, calls_.getDefaultColumnWidth);
  Bind(module, 19, calls_.getDefaultRowHeight);
  Bind(module, 27, calls_.isCellNumeric);
  Bind(module, 24, calls_.getSheetId);
  Bind(module, 25, calls_.setSheetId);
  Bind(module, 26, calls_.isSameSheet);
  // Only these twelve entry points are required. The nine for cell layout and sheet identity are
  // left out of the test, so a library without them still binds; their wrappers check their own
  // slot and answer 0 or false, or do nothing.
  bound_ = calls_.request && calls_.getCellText && calls_.getCellValue && calls_.setCellText && calls_.setCellValue &&
           calls_.setReplotCallback && calls_.getPlotRange && calls_.setPlotRange && calls_.getTitle &&
           calls_.setTitle && calls_.setOwner && calls_.getOwner;
  return bound_;
}

// Copies the table, so the caller's need not outlive the call. A table passed in counts as bound
// without the check in Bound, and the wrappers for the twelve required entries call them without a
// null test, so it must fill all of those.
void chtDatasheet::Use(const chtDatasheetCalls* calls) {
  calls_ = calls != nullptr ? *calls : chtDatasheetCalls{};
  bound_ = calls != nullptr;
}

LONG chtDatasheet::GetCellAlignment(uint32_t sheet, LONG row, LONG column) {
  return Bound() && calls_.getCellAlignment ? calls_.getCellAlignment(sheet, row, column) : 0;
}

LONG chtDatasheet::GetColumnWidth(uint32_t sheet, LONG column) {
  return Bound() && calls_.getColumnWidth ? calls_.getColumnWidth(sheet, column) : 0;
}

LONG chtDatasheet::GetRowHeight(uint32_t sheet, LONG row) {
  return Bound() && calls_.getRowHeight ? calls_.getRowHeight(sheet, row) : 0;
}

LONG chtDatasheet::GetDefaultColumnWidth(uint32_t sheet) {
  return Bound() && calls_.getDefaultColumnWidth ? calls_.getDefaultColumnWidth(sheet) : 0;
}

LONG chtDatasheet::GetDefaultRowHeight(uint32_t sheet) {
  return Bound() && calls_.getDefaultRowHeight ? calls_.getDefaultRowHeight(sheet) : 0;
}

bool chtDatasheet::IsCellNumeric(uint32_t sheet, LONG row, LONG column) {
  return Bound() && calls_.isCellNumeric && calls_.isCellNumeric(sheet, row, column) != 0;
}

WORD chtDatasheet::GetSheetId(uint32_t sheet) {
  return Bound() && calls_.getSheetId ? calls_.getSheetId(sheet) : 0;
}

void chtDatasheet::SetSheetId(uint32_t sheet, WORD id) {
  if (Bound() && calls_.setSheetId) calls_.setSheetId(sheet, id);
}

bool chtDatasheet::IsSameSheet(uint32_t sheet, uint32_t other) {
  return Bound() && calls_.isSameSheet && calls_.isSameSheet(sheet, other) != 0;
}

LONG chtDatasheet::Request(dshRequestRecord& request) { return Bound() ? calls_.request(&request) : 0; }

LONG chtDatasheet::GetCellText(uint32_t sheet, LONG row, LONG column, LPSTR buffer, LONG count) {
  // Ends the buffer before the library is asked, so a caller who ignores the result reads an empty
  // string when the library can't be bound.
  if (buffer != nullptr && count > 0) buffer[0] = 0;
  return Bound() ? calls_.getCellText(sheet, row, column, buffer, count) : 0;
}

LONG chtDatasheet::GetCellValue(uint32_t sheet, LONG row, LONG column, double* value) {
  *value = 0;
  return Bound() ? calls_.getCellValue(sheet, row, column, value) : 0;
}

LONG chtDatasheet::SetCellText(uint32_t sheet, LONG row, LONG column, LPCSTR text) {
  return Bound() ? calls_.setCellText(sheet, row, column, text) : 0;
}

LONG chtDatasheet::SetCellValue(uint32_t sheet, LONG row, LONG column, double value) {
  // The library receives the address of this function's own parameter, which is valid only until
  // the call returns.
  return Bound() ? calls_.setCellValue(sheet, row, column, &value) : 0;
}

void chtDatasheet::SetReplotCallback(dshReplotProc callback) {
  if (Bound()) calls_.setReplotCallback(callback);
}

bool chtDatasheet::GetPlotRange(uint32_t sheet, dshRangeRecord& range) {
  range = {};
  // The record is cleared and given its tag, size and mask before the call, whatever the caller
  // had in it. When the library can't be bound, the range therefore comes back with all its
  // coordinates and flags at 0.
  range.tag = DSH_RANGE_TAG;
  range.size = DSH_RANGE_SIZE;
  range.mask = 0xFFFF;
  return Bound() && calls_.getPlotRange(sheet, &range) != 0;
}

void chtDatasheet::SetPlotRange(uint32_t sheet, const dshRangeRecord& range) {
  if (Bound()) calls_.setPlotRange(sheet, &range);
}

void chtDatasheet::GetTitle(uint32_t sheet, LPSTR buffer, LONG size) {
  // chtRegisterDatasheet builds a string from its uninitialized buffer straight after this call,
  // so the terminator must be there even when no library answers.
  if (buffer != nullptr && size > 0) buffer[0] = 0;
  if (Bound()) calls_.getTitle(sheet, buffer, size);
}

void chtDatasheet::SetTitle(uint32_t sheet, LPCSTR text) {
  if (Bound()) calls_.setTitle(sheet, text);
}

void chtDatasheet::SetOwner(uint32_t sheet, chtDocument* document) {
  // The library's owner field is 32 bits wide, so it holds a cookie and not the document pointer.
  // GetOwner turns it back through the same map.
  if (Bound()) calls_.setOwner(sheet, chtDocumentCookie(document));
}

chtDocument* chtDatasheet::GetOwner(uint32_t sheet) {
  return Bound() ? chtDocumentFromCookie(calls_.getOwner(sheet)) : nullptr;
}

chtDatasheet& chtDatasheetLibrary() {
  static chtDatasheet library;
  return library;
}

// Returns the document's existing cookie or gives it the next number. Counting starts at 1, which
// leaves 0 to mean no document. Numbers of forgotten documents aren't handed out again: with A as
// 1 and B as 2, forgetting A and asking for it again gives 3, so an old 1 still held by a sheet
// finds nothing.
uint32_t chtDocumentCookie(chtDocument* document) {
  if (document == nullptr) return 0;
  static uint32_t next = 0;
  for (auto& [cookie, known] : Cookies())
    if (known == document) return cookie;
  Cookies()[++next] = document;
  return next;
}

chtDocument* chtDocumentFromCookie(uint32_t cookie) {
  auto found = Cookies().find(cookie);
  return found == Cookies().end() ? nullptr : found->second;
}

// Has to run before the document's memory goes away, since the map holds a bare pointer that
// chtDocumentFromCookie would go on returning.
void chtForgetDocumentCookie(chtDocument* document) {
  std::erase_if(Cookies(), [document](const auto& entry) { return entry.second == document; });
}

extern "C" LONG chtNewDatasheet(chtDocument* document, uint32_t* outSheet) {
  if (document == nullptr || outSheet == nullptr) return CHT_BAD_ARGUMENT;
  dshRequestRecord request = NewRequest(DSH_CREATE);
  if (chtDatasheetLibrary().Request(request) == 0) return CHT_NO_MEMORY;
  return Adopt(document, request.sheet, outSheet);
}

extern "C" LONG chtLoadDatasheet(chtDocument* document, uint32_t* outSheet, LPCSTR path, LONG stream) {
  // A stream of -1 means that none was given, so stream 0 is accepted. When both a path and a
  // stream are passed, the path wins.
  if (document == nullptr || outSheet == nullptr || (path == nullptr && stream == -1)) return CHT_BAD_ARGUMENT;
  dshRequestRecord request = NewRequest(path != nullptr ? DSH_LOAD_FILE : DSH_LOAD_STREAM);
  if (path != nullptr) lstrcpynA(request.path, path, sizeof request.path);
  else request.stream = stream;
  if (chtDatasheetLibrary().Request(request) == 0) return CHT_NO_MEMORY;
  return Adopt(document, request.sheet, outSheet);
}

extern "C" LONG chtSaveDatasheet(uint32_t sheet, LPCSTR path, LONG stream) {
  if (sheet == 0 || (path == nullptr && stream == -1)) return CHT_BAD_ARGUMENT;
  dshRequestRecord request = NewRequest(path != nullptr ? DSH_SAVE_FILE : DSH_SAVE_STREAM);
  request.sheet = sheet;
  if (path != nullptr) lstrcpynA(request.path, path, sizeof request.path);
  else request.stream = stream;
  return chtDatasheetLibrary().Request(request) == 0 ? CHT_SAVE_FAILED : CHT_OK;
}

// Charts and the document's list let go of the sheet before the library destroys it, so neither is
// left with a dead handle. If the library then refuses, those references are already gone and are
// not restored.
extern "C" LONG chtDeleteDatasheet(chtDocument* document, uint32_t sheet) {
  if (document == nullptr) return CHT_BAD_ARGUMENT;
  for (chtChart* chart = document->charts; chart != nullptr; chart = chart->next)
    if (chart->datasheet == sheet) chart->datasheet = 0;
  chtForgetDatasheet(document, sheet);
  dshRequestRecord request = NewRequest(DSH_DELETE);
  request.sheet = sheet;
  return chtDatasheetLibrary().Request(request) == 0 ? CHT_NO_MEMORY : CHT_OK;
}

// Gives the sheet a title no other sheet in the document has, then makes the document its owner
// and lists it. The comparison ignores case. The sheet is added to the list last, so a new sheet's
// title isn't compared with itself.
extern "C" LONG chtRegisterDatasheet(chtDocument* document, uint32_t sheet) {
  if (document == nullptr || sheet == 0) return CHT_BAD_ARGUMENT;
  try {
    chtDatasheet& library = chtDatasheetLibrary();
    char title[256];
    library.GetTitle(sheet, title, sizeof title);
    std::string candidate = title;
    LONG number = 1;
    // An untitled sheet starts with number 1, so its next try is 2. A titled sheet that clashes
    // loses its title and starts at number 1.
    if (candidate.empty()) {
      candidate = Formatted(2401, 1);
      number = 2;
    }
    // Each new candidate is checked from the first sheet again, as it may match one already
    // passed. With sheets listed as number 2 and then number 1, an untitled sheet tries 1 and
    // clashes with the second, tries 2 and clashes with the first, then settles on 3.
    for (bool clash = true; clash;) {
      clash = false;
      for (LONG i = 0; i < document->datasheets.GetSize(); ++i) {
        char other[256];
        library.GetTitle(document->datasheets[i].sheet, other, sizeof other);
        if (lstrcmpiA(candidate.c_str(), other) == 0) {
          candidate = Formatted(2401, number++);
          clash = true;
          break;
        }
      }
    }
    library.SetTitle(sheet, candidate.c_str());
    library.SetOwner(sheet, document);
    document->datasheets.Add(sheet, 0);
  } catch (const std::exception&) {
    return CHT_BAD_ARGUMENT;
  }
  return CHT_OK;
}

// Only takes the sheet off the document's list; the library's sheet and the charts that use it
// stay as they are. chtDeleteDatasheet does all three.
extern "C" LONG chtForgetDatasheet(chtDocument* document, uint32_t sheet) {
  if (document == nullptr) return CHT_BAD_ARGUMENT;
  LONG index = document->IndexOfDatasheet(sheet);
  if (index < 0) return CHT_BAD_ARGUMENT;
  document->datasheets.RemoveAt(index);
  return CHT_OK;
}

extern "C" uint32_t chtFirstDatasheet(chtDocument* document) {
  return document != nullptr && document->datasheets.GetSize() > 0 ? document->datasheets[0].sheet : 0;
}

extern "C" uint32_t chtNextDatasheet(chtDocument* document, uint32_t sheet) {
  if (document == nullptr) return 0;
  // Stops one short of the end, so the last sheet gives 0, as does a sheet that isn't listed. A
  // caller that deletes while walking must fetch the next sheet first, because a deleted one is no
  // longer found.
  for (LONG i = 0; i + 1 < document->datasheets.GetSize(); ++i)
    if (document->datasheets[i].sheet == sheet) return document->datasheets[i + 1].sheet;
  return 0;
}

extern "C" LONG chtGetDatasheetName(uint32_t sheet, LPSTR buffer, LONG size) {
  if (sheet == 0 || buffer == nullptr || size < 3) return CHT_BAD_ARGUMENT;
  chtDatasheetLibrary().GetTitle(sheet, buffer, size - 1);
  return CHT_OK;
}

extern "C" LONG chtSetDatasheetName(uint32_t sheet, LPCSTR text, LONG length) {
  if (text == nullptr || length == 0) return CHT_BAD_ARGUMENT;
  chtDatasheetLibrary().SetTitle(sheet, text);
  return CHT_OK;
}

extern "C" chtDocument* chtDatasheetOwner(uint32_t sheet) {
  return sheet != 0 ? chtDatasheetLibrary().GetOwner(sheet) : nullptr;
}

extern "C" LONG chtCountDatasheetUsers(chtDocument* document, uint32_t sheet) {
  if (document == nullptr || sheet == 0) return 0;
  LONG users = 0;
  for (chtChart* chart = document->charts; chart != nullptr; chart = chart->next) users += chart->datasheet == sheet;
  return users;
}

extern "C" LONG chtPurgeUnusedDatasheets(chtDocument* document) {
  if (document == nullptr) return CHT_BAD_ARGUMENT;
  // Runs backwards because chtDeleteDatasheet removes entry i and moves the later ones down; going
  // forwards would skip the sheet after each deleted one. The first failure ends the purge, and
  // sheets deleted before it stay deleted.
  for (LONG i = document->datasheets.GetSize() - 1; i >= 0; --i) {
    uint32_t sheet = document->datasheets[i].sheet;
    if (chtCountDatasheetUsers(document, sheet) == 0) {
      LONG result = chtDeleteDatasheet(document, sheet);
      if (result != CHT_OK) return result;
    }
  }
  return CHT_OK;
}

extern "C" LONG chtHasUnusedDatasheet(chtDocument* document) {
  if (document == nullptr) return 0;
  for (LONG i = 0; i < document->datasheets.GetSize(); ++i)
    if (chtCountDatasheetUsers(document, document->datasheets[i].sheet) == 0) return 1;
  return 0;
}

extern "C" LONG chtSetCell(uint32_t sheet, LONG row, LONG column, double value, LPCSTR text) {
  if (sheet == 0) return CHT_BAD_ARGUMENT;
  chtDatasheet& library = chtDatasheetLibrary();
  // A non-null text takes precedence and the value is then ignored; an empty text still counts as
  // text.
  LONG ok = text != nullptr ? library.SetCellText(sheet, row, column, text)
                            : library.SetCellValue(sheet, row, column, value);
  return ok != 0 ? CHT_OK : CHT_BAD_ARGUMENT;
}

extern "C" LONG chtSetChartDatasheet(uint32_t sheet, chtChart* chart) {
  if (chart == nullptr) return CHT_BAD_ARGUMENT;
  chart->datasheet = sheet;
  return CHT_OK;
}

extern "C" LONG chtGetChartDatasheet(chtChart* chart, uint32_t* outSheet) {
  if (chart == nullptr || outSheet == nullptr) return CHT_BAD_ARGUMENT;
  *outSheet = chart->datasheet;
  return CHT_OK;
}

// Takes left, top, right, bottom with any label row and column included, and stores the range of
// the data alone. With labels in both, 0, 0, 4, 3 is kept as 1, 1, 4, 3. The label flags must be
// up to date before the call. A chart without a sheet keeps its old range and still gets CHT_OK.
extern "C" LONG chtSetDataRange(chtChart* chart, const LONG* range) {
  if (chart == nullptr || range == nullptr) return CHT_BAD_ARGUMENT;
  if (chart->datasheet == 0) return CHT_OK;
  chart->plotRange[0] = static_cast<int16_t>(range[0] + (chart->labelsInFirstColumn ? 1 : 0));
  chart->plotRange[1] = static_cast<int16_t>(range[1] + (chart->labelsInFirstRow ? 1 : 0));
  chart->plotRange[2] = static_cast<int16_t>(range[2]);
  chart->plotRange[3] = static_cast<int16_t>(range[3]);
  return CHT_OK;
}

// Opens the sheet for editing, creating one if none is given, then carries the range and label
// settings back to the chart and replots the other charts on the same sheet.
extern "C" LONG chtEditDatasheet(chtDocument* document, uint32_t sheet, HWND hostWindow, chtChart* chart,
                                 LONG editExisting, LONG* outCreateChart) {
  if (outCreateChart != nullptr) *outCreateChart = 0;
  if (document == nullptr) return CHT_BAD_ARGUMENT;
  // The result isn't needed: on failure the sheet stays 0, and the next line tests for that.
  if (sheet == 0) chtNewDatasheet(document, &sheet);
  if (sheet == 0 && hostWindow == 0) return CHT_BAD_ARGUMENT;
  chtDatasheet& library = chtDatasheetLibrary();
  dshRangeRecord range{};
  range.tag = DSH_RANGE_TAG;
  range.size = DSH_RANGE_SIZE;
  range.mask = 0xFFFF;
  if (chart != nullptr) {
    // Reverses the shift made by chtSetDataRange, so the editor sees the label row and column as
    // part of the range: a stored 1, 1, 4, 3 with both labels goes out as 0, 0, 4, 3.
    range.left = chart->plotRange[0] - (chart->labelsInFirstColumn ? 1 : 0);
    range.top = chart->plotRange[1] - (chart->labelsInFirstRow ? 1 : 0);
    range.right = chart->plotRange[2];
    range.bottom = chart->plotRange[3];
    range.autoRange = editExisting ? 0 : 1;
    range.firstRowLabels = chart->labelsInFirstRow;
    range.firstColumnLabels = chart->labelsInFirstColumn;
    range.seriesInRows = chart->transpose;
  } else {
    range.autoRange = 1;
  }
  library.SetPlotRange(sheet, range);
  // No callback is set while the edit request runs, so charts aren't reloaded through it for each
  // change; one replot follows at the end. The callback is put back before the answer is tested,
  // so a failed edit also leaves it in place.
  library.SetReplotCallback(nullptr);
  dshRequestRecord request = NewRequest(DSH_EDIT);
  request.sheet = sheet;
  request.hostWindow = hostWindow;
  request.createChart = editExisting ? 0 : 1;
  request.chartAttached = chart != nullptr;
  LONG answer = library.Request(request);
  library.SetReplotCallback(chtOnDatasheetChanged);
  if (answer == 0) return CHT_NO_MEMORY;
  if (chart != nullptr) {
    dshRangeRecord back{};
    library.GetPlotRange(sheet, back);
    // The flags are copied before chtSetDataRange runs, because it uses them to decide how far to
    // shift the left and top edges. chtLoadData comes last, when range and orientation are both
    // settled.
    chart->labelsInFirstRow = back.firstRowLabels != 0;
    chart->labelsInFirstColumn = back.firstColumnLabels != 0;
    chart->transpose = back.seriesInRows != 0;
    const LONG box[4] = {back.left, back.top, back.right, back.bottom};
    chtSetDataRange(chart, box);
    chtLoadData(chart);
  }
  // The edited chart is left out because its data has just been loaded; replotting it is up to the
  // caller. With no chart given, nothing is left out.
  chtReplotUsers(document, sheet, chart);
  if (outCreateChart != nullptr && request.result == 1) *outCreateChart = 1;
  return CHT_OK;
}

// The library reports the owner's cookie. If that document has been forgotten, the lookup gives
// null and chtReplotUsers returns at once.
extern "C" void chtOnDatasheetChanged(uint32_t document, uint32_t sheet) {
  chtReplotUsers(chtDocumentFromCookie(document), sheet, nullptr);
}

extern "C" void chtReplotUsers(chtDocument* document, uint32_t sheet, chtChart* except) {
  if (document == nullptr) return;
  for (chtChart* chart = document->charts; chart != nullptr; chart = chart->next) {
    // Tested before the data is loaded, so without a replot operation no chart is reloaded either.
    // The loop reads chart->next after the operation returns, so the operation must not free the
    // chart it is given.
    if (document->operations.replot == nullptr) return;
    if (chart == except || chart->datasheet != sheet || !chart->plotEnabled) continue;
    chtLoadData(chart);
    document->operations.replot(chart);
  }
}

// Reads the label from the cells just outside the plot range: the row above it when the chart is
// transposed, otherwise the column to its left. With a range starting at left 1, top 1, index 2
// reads row 0, column 3 when transposed and row 3, column 0 when not.
extern "C" LONG chtCategoryLabel(chtChart* chart, LONG index, LPSTR buffer, LONG size) {
  if (chart == nullptr || buffer == nullptr || size < 2) return CHT_OK;
  // An index without a label gets a numbered text built from the index as it stands, counting from
  // 0. Arguments that can't be used also return CHT_OK, with the buffer untouched.
  if (index < 0 || index >= chart->labelCount) {
    std::string text = Formatted(2441, index);
    lstrcpynA(buffer, text.c_str(), size - 1);
    return CHT_OK;
  }
  LONG left = chart->plotRange[0];
  LONG top = chart->plotRange[1];
  if (chart->transpose) chtDatasheetLibrary().GetCellText(chart->datasheet, top - 1, left + index, buffer, size);
  else chtDatasheetLibrary().GetCellText(chart->datasheet, top + index, left - 1, buffer, size);
  return CHT_OK;
}
