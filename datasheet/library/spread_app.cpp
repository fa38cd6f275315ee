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
#include <platform/user/help.h>
#include <qndul50/settings.h>

#include <memory>

bxCSpreadApp::bxCSpreadApp()
    : m_cfDatasheet(RegisterClipboardFormatA("Quendar Datasheet")),
      m_cfBiff3(RegisterClipboardFormatA("Biff3")),
      m_cfWk1(RegisterClipboardFormatA("Wk1")) {
  m_pszProfileName = "spread32.ini";
}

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

BOOL bxCSpreadApp::InitInstance() {
  m_hGridCursor = LoadCursor(102);
  m_hColumnCursor = LoadCursor(101);
  m_hRowCursor = LoadCursor(100);
  AddDocTemplate(new CSingleDocTemplate(DSH_IDR_EDITOR, RUNTIME_CLASS(bxCSpreadsheetDoc), RUNTIME_CLASS(bxCSpreadFrame),
                                        RUNTIME_CLASS(bxCSpreadView)));
  return TRUE;
}

CSingleDocTemplate& bxCSpreadApp::Template() const {
  POSITION at = GetFirstDocTemplatePosition();
  return *static_cast<CSingleDocTemplate*>(GetNextDocTemplate(at));
}

void bxCSpreadApp::WinHelp(DWORD_PTR data, UINT command) {
  auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
  CWinApp::WinHelp(data, frame && frame->m_bHelpMode ? HELP_CONTEXTPOPUP : command);
}

// The editor runs in the framework's message loop of the library's own
// application: the frame is its main window, and the quit message the
// frame posts as it goes ends that loop without reaching the host. A quit
// posted by others closes the editor and is handed back to the host.
int bxCSpreadApp::RunEditor(bxCSpreadsheetDoc*& sheet) {
  bxCSheetModuleState state;
  bxCMachineRegSettings machine;
  if (const std::string help = dshReadHelpPath(machine); !help.empty()) {
    m_helpFilePath = help.substr(0, 260);
    SetHelpPath(m_helpFilePath.c_str());
    SetHelpFilePath(m_helpFilePath.c_str());
  }
  std::unique_ptr<bxCSpreadsheetDoc> created;
  if (!sheet) {
    created = std::make_unique<bxCSpreadsheetDoc>();
    sheet = created.get();
  }
  CSingleDocTemplate& docTemplate = Template();
  sheet->m_bAutoDelete = FALSE;
  docTemplate.AddDocument(sheet);
  CFrameWnd* frame = docTemplate.CreateNewFrame(sheet, nullptr);
  if (!frame) {
    docTemplate.RemoveDocument(sheet);
    if (created) sheet = nullptr;
    return 0;
  }
  const HWND hwnd = frame->m_hWnd;
  docTemplate.SetDefaultTitle(sheet);
  if (!m_pMainWnd) m_pMainWnd = frame;
  docTemplate.InitialUpdateFrame(frame, sheet, TRUE);
  DragAcceptFiles(hwnd, TRUE);
  frame->ShowWindow(SW_SHOW);
  sheet->SetPathName("");
  sheet->SetTitle(sheet->m_strSheetTitle.c_str());
  if (created) dshAddSheet(std::move(created));
  m_editorRunning = 1;
  const int code = Run();
  m_editorRunning = 0;
  if (::IsWindow(hwnd)) {
    ::DestroyWindow(hwnd);
    PostQuitMessage(code);
  }
  if (m_pMainWnd && !m_pMainWnd->m_hWnd) m_pMainWnd = nullptr;
  docTemplate.RemoveDocument(sheet);
  return 1;
}

void bxCSpreadApp::Replot(bxCSpreadsheetDoc& sheet) const {
  if (m_replot) m_replot(sheet.m_dwOwner, dshHandleOf(&sheet));
}

AFX_MODULE_STATE& dshModuleState() {
  static AFX_MODULE_STATE state(TRUE, dshLibraryInstance());
  return state;
}

// Made in the library's own state, so that it is that state's application.
bxCSpreadApp& dshApp() {
  static bxCSpreadApp& app = []() -> bxCSpreadApp& {
    AFX_MANAGE_STATE(&dshModuleState());
    static bxCSpreadApp made;
    made.InitInstance();
    return made;
  }();
  return app;
}

HINSTANCE dshLibraryInstance() {
  static const HINSTANCE own = platform::ModuleForAddress(reinterpret_cast<const void*>(&dshLibraryInstance));
  return own;
}

bxCSheetModuleState::bxCSheetModuleState() : m_previous(AfxSetModuleState(&dshModuleState())) {}

bxCSheetModuleState::~bxCSheetModuleState() { AfxSetModuleState(m_previous); }
