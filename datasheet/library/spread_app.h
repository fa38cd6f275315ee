// The library's application object: a framework application of the
// library's own, beside the host's, in the library's module state; what the
// entry points keep between calls, the document template of the editor and
// the clipboard formats the transfer of cell ranges uses.
#pragma once

#include <platform/afx/module_state.h>
#include <platform/afx/win_app.h>
#include <platform/types.h>

#include "view/grid_paint.h"

#include <cstdint>
#include <memory>
#include <string>

class bxCSpreadsheetDoc;
class CSingleDocTemplate;

#include <qndsh50/datasheet.h>

using dshReplotCallback = dshReplotProc;

class bxCSpreadApp : public CWinApp {
 public:
  bxCSpreadApp();
  ~bxCSpreadApp() override;
  bxCSpreadApp(const bxCSpreadApp&) = delete;
  bxCSpreadApp& operator=(const bxCSpreadApp&) = delete;

  // Makes the editor's document template; creates no document or window.
  BOOL InitInstance() override;
  // While the frame runs its Shift+F1 mode: the topic as a context pop-up.
  void WinHelp(DWORD_PTR data, UINT command = 0x0001) override;

  // Runs the editor on the sheet (a new one, handed back, when null) and
  // returns when its window has closed; 0 when it could not open.
  int RunEditor(bxCSpreadsheetDoc*& sheet);
  // The editor's document template: sheet, frame and grid view by their
  // run-time classes, resources 205.
  CSingleDocTemplate& Template() const;
  // The fonts and the plot-range pen of the grid views, made at first use.
  const bxGridPaintObjects& PaintObjects();
  // Calls the host's re-plot callback for the sheet, when one is set.
  void Replot(bxCSpreadsheetDoc& sheet) const;

  HWND m_hostWindow = 0;
  std::string m_helpFilePath;
  int32_t m_createChartAnswer = 0;
  dshReplotCallback m_replot = nullptr;
  int32_t m_editorRunning = 0;
  // The grid's cursors, loaded by InitInstance: over the cells, over a
  // column border, over a row border.
  HCURSOR m_hGridCursor = 0;
  HCURSOR m_hColumnCursor = 0;
  HCURSOR m_hRowCursor = 0;
  UINT m_cfDatasheet = 0;
  UINT m_cfBiff3 = 0;
  UINT m_cfWk1 = 0;

 private:
  bxGridPaintObjects m_paint;
  HFONT m_boldFont = 0;
};

// The library's module state, whose application object is dshApp().
AFX_MODULE_STATE& dshModuleState();
bxCSpreadApp& dshApp();
// The library's module, for its resources.
HINSTANCE dshLibraryInstance();

// While it lives the library's module state is current: its application
// object, and resources from the library first.
class bxCSheetModuleState {
 public:
  bxCSheetModuleState();
  ~bxCSheetModuleState();
  bxCSheetModuleState(const bxCSheetModuleState&) = delete;
  bxCSheetModuleState& operator=(const bxCSheetModuleState&) = delete;

 private:
  AFX_MODULE_STATE* m_previous;
};
