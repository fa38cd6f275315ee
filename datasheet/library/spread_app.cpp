// The library's application object and its module.
#include "library/spread_app.h"

#include <platform/afx/doc_template.h>
#include <platform/afx/module_state.h>
#include <platform/afx/runtime_class.h>
#include <platform/afx/win_app.h>
#include <platform/clipboard.h>
#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/modules.h>
#include <platform/shell.h>

#include <qndsh50/dshstrings.h>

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
  m_template.reset();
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

CSingleDocTemplate& bxCSpreadApp::Template() {
  if (!m_template) {
    bxCSheetModuleState state;
    m_template = std::make_unique<CSingleDocTemplate>(DSH_IDR_EDITOR, RUNTIME_CLASS(bxCSpreadsheetDoc),
                                                      RUNTIME_CLASS(bxCSpreadFrame), RUNTIME_CLASS(bxCSpreadView));
  }
  return *m_template;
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
  CSingleDocTemplate& docTemplate = Template();
  sheet->m_bAutoDelete = FALSE;
  docTemplate.AddDocument(sheet);
  HWND hwnd = 0;
  {
    bxCSheetModuleState state;
    CFrameWnd* frame = docTemplate.CreateNewFrame(sheet, nullptr);
    if (!frame) {
      docTemplate.RemoveDocument(sheet);
      if (created) sheet = nullptr;
      return 0;
    }
    hwnd = frame->m_hWnd;
    docTemplate.SetDefaultTitle(sheet);
    docTemplate.InitialUpdateFrame(frame, sheet, TRUE);
    DragAcceptFiles(hwnd, TRUE);
    frame->ShowWindow(SW_SHOW);
  }
  sheet->SetPathName("");
  sheet->SetTitle(sheet->m_strSheetTitle.c_str());
  if (created) dshAddSheet(std::move(created));
  m_editorRunning = 1;
  MSG msg;
  bool quit = false;
  bool idle = true;
  while (::IsWindow(hwnd)) {
    // Once the queue runs dry the bars ask the frame for their items' state.
    if (idle && !PeekMessageA(&msg, 0, 0, 0, PM_NOREMOVE)) {
      ::SendMessageA(hwnd, WM_IDLEUPDATECMDUI, TRUE, 0);
      if (CWnd* frame = CWnd::FromHandlePermanent(hwnd)) frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE);
      idle = false;
    }
    if (GetMessageA(&msg, 0, 0, 0) <= 0) {
      quit = true;
      break;
    }
    if (msg.message != WM_PAINT && msg.message != WM_TIMER) idle = true;
    auto* frame = dynamic_cast<bxCSpreadFrame*>(CWnd::FromHandlePermanent(hwnd));
    if (frame && frame->PreTranslate(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
  docTemplate.RemoveDocument(sheet);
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
