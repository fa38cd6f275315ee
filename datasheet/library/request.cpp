// dshRequest: commands on whole sheets.
#include <platform/user.h>

#include <qndsh50/datasheet.h>
#include <qndsh50/dshstrings.h>

#include "files/stream_file.h"
#include "library/entry_guard.h"
#include "library/sheet_handles.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

// Carries out the whole-sheet commands: dshRequest picks a handler by the record's command code,
// and the handler takes its arguments from that record and writes a handle or an answer back into
// it. The return value is 1 for success and 0 for failure; the answer to a question travels
// separately in result. A new document belongs to its handler until dshAddSheet takes it over, so
// an early return frees it.
LONG Create(dshRequestRecord& r) {
  r.sheet = dshAddSheet(std::make_unique<bxCSpreadsheetDoc>());
  return r.sheet != 0;
}

LONG LoadFile(dshRequestRecord& r) {
  // Cleared before anything can fail, so a failed load leaves no earlier handle in the record.
  r.sheet = 0;
  auto sheet = std::make_unique<bxCSpreadsheetDoc>();
  // A path that fills the whole array has no terminating null, so the length is bounded by the
  // array.
  const std::string path(r.path, strnlen(r.path, sizeof r.path));
  if (sheet->LoadFile(path.c_str()) != 0) return 0;
  r.sheet = dshAddSheet(std::move(sheet));
  return r.sheet != 0;
}

LONG LoadStream(dshRequestRecord& r) {
  r.sheet = 0;
  auto sheet = std::make_unique<bxCSpreadsheetDoc>();
  bxCStreamFile file(r.stream);
  if (sheet->ImportStream(file) != 0) return 0;
  r.sheet = dshAddSheet(std::move(sheet));
  return r.sheet != 0;
}

LONG Duplicate(dshRequestRecord& r) {
  bxCSpreadsheetDoc* source = dshSheet(r.sheet);
  if (!source) return 0;
  auto copy = std::make_unique<bxCSpreadsheetDoc>();
  copy->CopyFrom(*source);
  // The record keeps the source's handle until the copy is registered; when the table is full the
  // caller still has it.
  const uint32_t handle = dshAddSheet(std::move(copy));
  if (!handle) return 0;
  r.sheet = handle;
  return 1;
}

LONG Delete(dshRequestRecord& r) {
  // Handle 0 counts as already deleted and succeeds, while a nonzero handle that is not in the
  // table fails.
  if (r.sheet != 0 && !dshSheet(r.sheet)) return 0;
  dshRemoveSheet(r.sheet);
  r.sheet = 0;
  return 1;
}

LONG SaveFile(dshRequestRecord& r) {
  // Saving no sheet counts as success here; SaveStream refuses handle 0 instead.
  if (r.sheet == 0) return 1;
  bxCSpreadsheetDoc* sheet = dshSheet(r.sheet);
  if (!sheet) return 0;
  const std::string path(r.path, strnlen(r.path, sizeof r.path));
  return sheet->SaveFile(path.c_str()) == 0;
}

LONG SaveStream(dshRequestRecord& r) {
  bxCSpreadsheetDoc* sheet = dshSheet(r.sheet);
  if (!sheet) return 0;
  bxCStreamFile file(r.stream);
  return sheet->WriteDatasheet(file) ? 1 : 0;
}

LONG Edit(dshRequestRecord& r) {
  bxCSpreadsheetDoc* sheet = nullptr;
  if (r.sheet != 0) {
    sheet = dshSheet(r.sheet);
    if (!sheet) return 0;
    if (r.createChart) {
      sheet->m_rcPlotRange = {};
      const bxCellRect first{};
      sheet->SetSelection(&first);
      sheet->SetActiveCell(0, 0);
    }
    sheet->m_bCreateChartMode = r.createChart;
    sheet->m_bChartAttached = r.chartAttached;
  }
  bxCSpreadApp& app = dshApp();
  app.m_hostWindow = static_cast<HWND>(r.hostWindow);
  // Reset before the run, so that an answer left by an earlier edit is not reported for this one.
  app.m_createChartAnswer = 0;
  const int ran = app.RunEditor(sheet);
  app.m_hostWindow = 0;
  if (!ran) return 0;
  if (sheet) sheet->m_bChartAttached = 1;
  // RunEditor may have made and registered a new sheet through its reference parameter, so the
  // handle is looked up only afterwards.
  r.sheet = dshHandleOf(sheet);
  r.result = app.m_createChartAnswer;
  return 1;
}

LONG HasStaleLinks(dshRequestRecord& r) {
  bxCSpreadsheetDoc* sheet = dshSheet(r.sheet);
  if (!sheet) return 0;
  r.result = sheet->HasStaleLinks();
  return 1;
}

LONG AskUpdateLinks(dshRequestRecord& r) {
  r.result = 0;
  char text[256] = {};
  char caption[64] = {};
  LoadStringA(dshLibraryInstance(), DSH_IDS_UPDATE_LINKS, text, sizeof text);
  LoadStringA(dshLibraryInstance(), DSH_IDS_APP_TITLE, caption, sizeof caption);
  // The user's choice goes into result; a No is still a completed command and returns 1.
  if (MessageBoxA(0, text, caption, MB_YESNO | MB_ICONQUESTION | MB_SYSTEMMODAL | MB_TASKMODAL) == IDYES) r.result = 1;
  return 1;
}

LONG UpdateLinks(dshRequestRecord& r) {
  bxCSpreadsheetDoc* sheet = dshSheet(r.sheet);
  if (!sheet) return 0;
  sheet->UpdateAllLinks();
  return 1;
}

}  // namespace

extern "C" LONG dshRequest(dshRequestRecord* request) {
  if (!request) return 0;
  dshRequestRecord& r = *request;
  return dshGuard<LONG>(0, [&r]() -> LONG {
    switch (r.command) {
      case DSH_CREATE: return Create(r);
      case DSH_LOAD_FILE: return LoadFile(r);
      case DSH_LOAD_STREAM: return LoadStream(r);
      case DSH_DUPLICATE: return Duplicate(r);
      case DSH_DELETE: return Delete(r);
      case DSH_SAVE_FILE: return SaveFile(r);
      case DSH_SAVE_STREAM: return SaveStream(r);
      case DSH_EDIT: return Edit(r);
      case DSH_HAS_STALE_LINKS: return HasStaleLinks(r);
      case DSH_ASK_UPDATE_LINKS: return AskUpdateLinks(r);
      case DSH_UPDATE_LINKS: return UpdateLinks(r);
      default: return 0;
    }
  });
}

extern "C" void dshSetReplotCallback(dshReplotProc callback) {
  dshGuardVoid([callback] { dshApp().m_replot = callback; });
}
