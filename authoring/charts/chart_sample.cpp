#include "charts/chart_sample.h"

#include <platform/modules.h>
#include <qndul50/libload.h>
#include <platform/afx/wnd.h>
#include <qnden50/charts.h>
#include <qnden50/editing.h>
#include <qnden50/files.h>
#include <qnden50/properties.h>

#include <cstdio>

namespace {

// The datasheet library's cell entry (ordinal 9), bound as the chart engine binds it.
using SetCellText = LONG (*)(uint32_t sheet, LONG row, LONG column, LPCSTR text);

SetCellText CellWriter() {
  static const SetCellText writer = [] {
    char name[] = "qndsh50";
    HMODULE module = bxLoadLibrary(BXLIB_NAMED, name, nullptr);
    return module != 0 ? platform::ProcAs<SetCellText>(GetProcAddress(module, MAKEINTRESOURCEA(9))) : nullptr;
  }();
  return writer;
}

int gEditorStep = 0;

// Steps through the datasheet editor as a user would: the command in its
// window, then OK in the layout question.
void CALLBACK DriveDatasheetEditor(HWND, UINT, UINT_PTR, DWORD) {
  const HWND active = GetActiveWindow();
  if (active == 0) return;
  PostMessageA(active, WM_COMMAND, gEditorStep++ % 2 == 0 ? kDatasheetCreateChartCommand : IDOK, 0);
}

// The chart takes the sheet's range when its datasheet editor creates it.
LONG TakeSheetRange(qxObject* presentation, qxObject* chart, DWORD sheet) {
  CWnd owner;
  if (!owner.CreateEx(0, "STATIC", "", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0)) return qxOutOfMemory;
  gEditorStep = 0;
  const UINT_PTR driver = SetTimer(0, 0, 20, &DriveDatasheetEditor);
  LONG changed = 0;
  const LONG status = qxEditDatasheet(presentation, chart, sheet, &owner, 0, &changed);
  KillTimer(0, driver);
  owner.DestroyWindow();
  return status;
}

}  // namespace

BOOL FillSampleSheet(DWORD sheet, int series, int values) {
  SetCellText write = CellWriter();
  if (write == nullptr) return FALSE;
  for (int row = 0; row < series; ++row) {
    for (int column = 0; column < values; ++column) {
      char text[16];
      std::snprintf(text, sizeof text, "%d", 10 + row * 7 + column * 5 + (column % 2) * 9);
      write(sheet, row + 1, column + 1, text);
    }
  }
  return TRUE;
}

qxObject* AddSampleChart(qxObject* presentation, qxObject* page, int series, int values) {
  qxObject* chart = nullptr;
  if (qxAddNewObject(page, nullptr, qxItemType(qxKindChart), &chart) != qxOK || chart == nullptr) return nullptr;
  DWORD sheet = 0;
  if (qxCreateDatasheet(presentation, &sheet) != qxOK || !FillSampleSheet(sheet, series, values)) return nullptr;
  qxGeometryAttrs geometry{};
  const LONG frame[4] = {0x8000, 0x8000, 0x30000, 0x30000};
  for (int i = 0; i < 4; ++i) {
    geometry.frameStates[i] = geometry.boundsStates[i] = qxStateValid;
    geometry.frame[i] = geometry.bounds[i] = {qxUnitInches, frame[i]};
  }
  if (qxSetObjectGeometry(chart, &geometry) != qxOK || qxSetChartDatasheet(chart, sheet) != qxOK ||
      TakeSheetRange(presentation, chart, sheet) != qxOK)
    return nullptr;
  qxRefreshObject(chart);
  return chart;
}

LONG SaveChartFormatFile(qxObject* presentation, qxObject* format, LPCSTR path) {
  CString target(path);
  qxSaveRequest save{};
  save.targetKind = qx_target::kPath;
  save.name = &target;
  save.operation = qx_operation::kGraphicStyles;
  save.object = format;
  save.container = presentation;
  return qxSavePresentation(&save, nullptr);
}

LONG SaveChartFormat(qxObject* presentation, qxObject* chart, const std::string& path) {
  qxObject* format = nullptr;
  if (LONG status = qxDuplicateChartData(chart, &format)) return status;
  const LONG status = SaveChartFormatFile(presentation, format, path.c_str());
  qxDeleteObject(presentation, format);
  return status;
}
