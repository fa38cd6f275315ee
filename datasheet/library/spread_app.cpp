// The library's application object and its module.
#include "library/spread_app.h"

#include <platform/afx/module_state.h>
#include <platform/clipboard.h>
#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/modules.h>

#include "document/spread_doc.h"
#include "dialogs/help_topic.h"
#include "dialogs/ss_dialog.h"
#include "frame/spread_frame.h"
#include "library/sheet_handles.h"

#include <platform/user.h>
#include <qndul50/settings.h>

#include <memory>

bxCSpreadApp::bxCSpreadApp()
    : m_cfDatasheet(RegisterClipboardFormatA("Quendar Datasheet")),
      m_cfBiff3(RegisterClipboardFormatA("Biff3")),
      m_cfWk1(RegisterClipboardFormatA("Wk1")) {}

bxCSpreadApp::~bxCSpreadApp() {
  for (HGDIOBJ object : {static_cast<HGDIOBJ>(m_paint.cellFont), static_cast<HGDIOBJ>(m_boldFont),
                         static_cast<HGDIOBJ>(m_paint.rangePen)})
    if (object) DeleteObject(object);
}

// "MS Sans Serif" at 8 points of a 96-dpi screen; the face goes through the
// layer's face mapping.
const bxGridPaintObjects& bxCSpreadApp::PaintObjects() {
  if (!m_paint.cellFont) {
    const int height = -MulDiv(8, 96, 72);
    m_paint.cellFont = CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    m_boldFont = CreateFontA(height, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    m_paint.headerFont = m_boldFont;
    m_paint.rangePen = CreatePen(PS_DASH, 1, RGB(0, 0, 192));
  }
  return m_paint;
}

// The editor's own message loop runs until its frame is gone; it never
// posts a quit message, and one posted by others is handed back to the host.
int bxCSpreadApp::RunEditor(bxCSpreadsheetDoc*& sheet) {
  bxCMachineRegSettings machine;
  if (const std::string help = dshReadHelpPath(machine); !help.empty()) {
    m_helpFilePath = help;
    SetHelpFilePath(help.c_str());
  }
  std::unique_ptr<bxCSpreadsheetDoc> created;
  if (!sheet) {
    created = std::make_unique<bxCSpreadsheetDoc>();
    sheet = created.get();
  }
  bxCSpreadFrame frame;
  if (!frame.CreateFrame(*sheet, m_hostWindow)) {
    if (created) sheet = nullptr;
    return 0;
  }
  if (created) dshAddSheet(std::move(created));
  m_editorRunning = 1;
  MSG msg;
  bool quit = false;
  while (::IsWindow(frame.m_hWnd)) {
    if (GetMessageA(&msg, 0, 0, 0) <= 0) {
      quit = true;
      break;
    }
    if (frame.PreTranslate(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (::IsWindow(frame.m_hWnd)) frame.DestroyWindow();
  m_editorRunning = 0;
  if (quit) PostQuitMessage(static_cast<int>(msg.wParam));
  return 1;
}

void bxCSpreadApp::Replot(bxCSpreadsheetDoc& sheet) const {
  if (m_replot) m_replot(sheet.m_dwOwner, dshHandleOf(&sheet));
}

bxCSpreadApp& dshApp() {
  static bxCSpreadApp app;
  return app;
}

HINSTANCE dshLibraryInstance() {
  static const HINSTANCE own = platform::ModuleForAddress(reinterpret_cast<const void*>(&dshLibraryInstance));
  return own;
}

bxCSheetModuleState::bxCSheetModuleState() : m_previous(AfxGetResourceHandle()) {
  AfxSetResourceHandle(dshLibraryInstance());
}

bxCSheetModuleState::~bxCSheetModuleState() { AfxSetResourceHandle(m_previous); }
