/*
 * Brings the application from its first window class to a running main window, and takes it down
 * again. InitInstance runs the outside steps one after another and gives up at the first required
 * one that fails; ChooseFirstDocument then creates the frame and settles what it shows. Files
 * opened here go through OpenDocumentFile, which reads the flags m_bOpenAsUntitled and
 * m_bOpenTemplateAsNew that its callers set around the call. The engine context opened at start-up
 * calls back into the active document, so ExitInstance closes the documents first, then the
 * context, and the settings last.
 */
#include "qndapp.h"

#include <platform/afx/cmd_ui.h>
#include <platform/afx/doc_template.h>
#include <platform/afx/frame_wnd.h>
#include <platform/afx/message_box.h>
#include <platform/afx/module_state.h>
#include <platform/afx/msg_map.h>
#include <platform/modules.h>
#include <platform/paths.h>
#include <platform/ole.h>
#include <platform/shell.h>
#include <platform/user.h>
#include <qndul50/displayctl.h>
#include <qndul50/dlgutils.h>
#include <qndul50/libload.h>
#include <qndul50/splash.h>
#include <qndul50/toolbar.h>
#include <qndul50/uidialog.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "cntr_item.h"
#include "objdlg/color_button.h"
#include "qnddoc.h"
#include "resources/quendar_ids.h"
#include "template_file_dialog.h"

BOOL g_qndPreTranslate = TRUE;

// The state is built on the first call and shared by every caller; the reference stays valid until
// the program ends.
qndShowState& qndRunningShow() {
  static qndShowState state;
  return state;
}

bxCQndApp* qndGetApp() { return dynamic_cast<bxCQndApp*>(AfxGetApp()); }

bxCNotifier* qndGetNotifier() {
  bxCQndApp* app = qndGetApp();
  return app != nullptr ? &app->m_notifier : nullptr;
}

CString qndLoadString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

void qndSetCommandText(CCmdUI* ui, const CString& text) {
  // Only a plain menu entry can show a shortcut that must be kept; a toolbar or status control and
  // a submenu's entry take the text as it is.
  if (ui->m_hMenu == 0 || ui->m_pSubMenu != nullptr) {
    ui->SetText(text);
    return;
  }
  char shown[256] = "";
  ::GetMenuString(ui->m_hMenu, ui->m_nIndex, shown, static_cast<int>(sizeof shown), MF_BYPOSITION);
  // The tab itself stays part of the shortcut: an entry showing "Undo", a tab and "Ctrl+Z" that is
  // given "Undo Move" becomes "Undo Move", the tab and "Ctrl+Z".
  const char* shortcut = std::strchr(shown, '\t');
  ui->SetText(shortcut != nullptr ? text + shortcut : text);
}

void qndEnableCommand(CCmdUI* ui, BOOL on) {
  // CCmdUI::Enable leaves submenu entries alone, so the entry is set through the menu handle by
  // its position.
  if (ui->m_hMenu != 0 && ui->m_pSubMenu != nullptr) {
    ::EnableMenuItem(ui->m_hMenu, ui->m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
    // Marks the state as decided, since the direct call above went past CCmdUI and its caller
    // would otherwise not know that a handler had answered.
    ui->m_bEnableChanged = TRUE;
    return;
  }
  ui->Enable(on);
}

CString qndMediaLoadErrorText(LONG status, LPCSTR path) {
  UINT id = IDS_DROP_NOT_LOADED;
  switch (status) {
    case 36: id = IDS_DROP_QUICKTIME; break;
    case 37: id = IDS_DROP_AVI; break;
    case 38: id = IDS_DROP_WAV; break;
    case 39: id = IDS_DROP_MPEG; break;
    case 40: id = IDS_DROP_REALAUDIO; break;
    case 41: id = IDS_DROP_MIDI; break;
    case 42: id = IDS_DROP_SOUND; break;
    default: break;
  }
  CString text = qndLoadString(id);
  const int at = text.Find("%s");
  // The two characters of "%s" are cut out and the path set between the halves: in "Cannot load
  // %s." the mark is at 12, so Left(12) and Mid(14) remain. A null path leaves the place empty,
  // and a text without the mark is returned unchanged.
  if (at >= 0) text = text.Left(at) + (path != nullptr ? platform::DisplayPath(path).c_str() : "") + text.Mid(at + 2);
  return text;
}

namespace {

// A name in double quotes is the text between the first and the last.
CString UnquotedName(LPCSTR name) {
  // With "a b" in quotes, first is 0 and last is 4, so Mid(1, 3) gives a b. Text outside the
  // quotes is dropped; a name with no quote or a single one comes back unchanged.
  CString path(name);
  const int first = path.Find('"');
  const int last = path.ReverseFind('"');
  if (first >= 0 && last > first) path = path.Mid(first + 1, last - first - 1);
  return path;
}

// The entries are matched by position, so their order must follow the members of qxHostCallbacks.
// The table has static lifetime because OpenEngineContext passes on only its address.
constexpr qxHostCallbacks kHostCallbacks = {
    bxCreateContainerItem, bxFinishContainerItem, bxCloneContainerItem,
    bxRunContainerVerb,    bxCloseContainerItem,  bxReleaseContainerItem,
    bxCQndDoc::ReadSummaryCallback, bxCQndDoc::WriteSummaryCallback, bxCQndDoc::ReadTitleCallback,
};

// The active document's set-hiding table of the page, as the engine reads
// it: one word per object set.
const LONG* CALLBACK PageSetVisibility(LONG_PTR client, qxObject* page) {
  // The client value is the `this` that OpenEngineContext stored, so both casts must name the same
  // class.
  auto* app = reinterpret_cast<bxCQndApp*>(client);
  bxCQndDoc* doc = app != nullptr ? app->GetActiveQndDoc() : nullptr;
  const BYTE* table = doc != nullptr ? doc->GetPageSetTable(page) : nullptr;
  if (table == nullptr) return nullptr;
  // Widens the table's bytes to LONGs, which is why the table must hold at least as many bytes as
  // m_setWords has entries (256). The result lives in the application object and is overwritten by
  // the next call, for whichever page that is.
  std::copy(table, table + app->m_setWords.size(), app->m_setWords.begin());
  return app->m_setWords.data();
}

// The program's own folder, ending in a separator.
CString ProgramFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(0, path, MAX_PATH);
  CString folder(path);
  // Takes whichever separator comes last: for "C:\App\q.exe" the cut is 6 and Left(7) gives
  // "C:\App\". A path without a separator gives an empty string.
  const int cut = std::max(folder.ReverseFind('\\'), folder.ReverseFind('/'));
  return cut >= 0 ? folder.Left(cut + 1) : CString();
}

}  // namespace

BEGIN_MESSAGE_MAP(bxCQndApp, bxCQndAppSettings)
  ON_COMMAND(ID_FILE_NEW, OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
  ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
  ON_COMMAND(ID_APP_EXIT, OnAppExit)
  ON_COMMAND(ID_TIP_OF_THE_DAY, OnTipOfTheDay)
  ON_COMMAND(ID_MEDIA_CATALOGUE, OnMediaCatalogue)
  ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + 15, OnOpenRecentFile)
  ON_COMMAND_RANGE(ID_PREVIEW_AUTO_DETECT, ID_PREVIEW_STATIC_HTML, OnPreviewMode)
  ON_UPDATE_COMMAND_UI_RANGE(ID_PREVIEW_AUTO_DETECT, ID_PREVIEW_STATIC_HTML, OnUpdatePreviewMode)
  ON_COMMAND(ID_PREVIEW_USE_JAVA, OnPreviewJava)
  ON_UPDATE_COMMAND_UI(ID_PREVIEW_USE_JAVA, OnUpdatePreviewJava)
  ON_COMMAND_RANGE(ID_PREVIEW_BROWSER_FIRST, ID_PREVIEW_BROWSER_LAST, OnPreviewBrowser)
  ON_COMMAND(ID_DEFINE_BROWSERS, OnDefineBrowsers)
END_MESSAGE_MAP()

bxCQndApp::bxCQndApp() : bxCQndAppSettings("Quendar") {}

bxCQndApp::~bxCQndApp() {
  if (m_engineContext != nullptr) qxCloseContext(m_engineContext);
}

BOOL bxCQndApp::InitApplication() {
  const BOOL done = bxCQndAppSettings::InitApplication();
  // Whatever document manager the base step left is dropped, so no template from there is in place
  // when InitInstance adds its own. The result is still the base's.
  m_pDocManager.reset();
  return done;
}

LONG bxCQndApp::OpenEngineContext() {
  qxContextSetup setup{};
  setup.settingsA = m_pUserSettings.get();
  setup.settingsB = m_pMachineSettings.get();
  // InitInstance opens the context before a frame exists, so the window is 0 then;
  // SetEngineContextWindow can supply it later.
  setup.window = m_pMainWnd != nullptr ? m_pMainWnd->m_hWnd : 0;
  setup.callbacks = &kHostCallbacks;
  setup.layerCallback = PageSetVisibility;
  setup.layerClient = reinterpret_cast<LONG_PTR>(this);
  return OpenContext(setup, &m_engineContext);
}

LONG bxCQndApp::CloseEngineContext() {
  // With no open context the answer is 1, which ExitInstance treats like a failed close.
  if (m_engineContext == nullptr) return 1;
  const LONG status = qxCloseContext(m_engineContext);
  // Cleared whatever the status was, so that neither a second call nor the destructor closes the
  // same context again.
  m_engineContext = nullptr;
  return status;
}

void bxCQndApp::SetEngineContextWindow(CFrameWnd* frame) {
  // A null frame sets the context's window to 0; without a context the call does nothing.
  if (m_engineContext != nullptr) qxSetContextWindow(m_engineContext, frame != nullptr ? frame->m_hWnd : 0);
}

bxCQndDoc* bxCQndApp::GetActiveQndDoc() {
  // The cast also covers a main window that is still null, so this can be asked at any point of
  // start-up and then answers null.
  auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
  return frame != nullptr ? dynamic_cast<bxCQndDoc*>(frame->GetActiveDocument()) : nullptr;
}

CView* bxCQndApp::GetActiveView() {
  auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
  return frame != nullptr ? frame->GetActiveView() : nullptr;
}

// The outside steps ------------------------------------------------------

BOOL bxCQndApp::RegisterGenericWindowClass() {
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = AfxWndProc;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hCursor = ::LoadCursorA(0, IDC_ARROW);
  wc.lpszClassName = BX_SPLASH_CLASS;
  WNDCLASSA existing{};
  // A class that is already registered counts as success, because RegisterClassA would fail on the
  // second attempt.
  return GetClassInfoA(wc.hInstance, wc.lpszClassName, &existing) || RegisterClassA(&wc) != 0;
}

BOOL bxCQndApp::RegisterControlClasses() { return bxRegisterControlClasses(); }
void bxCQndApp::InitHelp(LPCSTR folder) { bxCDialog::InitHelp(folder, FALSE); }

void bxCQndApp::ShowSplash() {
  auto* splash = new bxCSplashWnd;
  if (!splash->Create(2500, MAKEINTRESOURCE(IDB_SPLASH))) {
    // No window exists to take the object along, so it is deleted here. After a successful Create
    // only the handle is kept.
    delete splash;
    return;
  }
  splash->Show();
  m_hSplash = splash->m_hWnd;
}

void bxCQndApp::CloseSplash() {
  // The splash window may have gone already, so the handle is tested before it is destroyed.
  // Calling this twice does no harm, as the handle is set to 0.
  if (m_hSplash != 0 && IsWindow(m_hSplash)) DestroyWindow(m_hSplash);
  m_hSplash = 0;
}

// SUCCEEDED also accepts S_FALSE, which OleInitialize returns when the thread was initialised
// before.
BOOL bxCQndApp::InitOle() { return SUCCEEDED(OleInitialize(nullptr)); }
void bxCQndApp::EnableControlContainer() {}

HMODULE bxCQndApp::LoadExtensionLibrary() {
  // Only the program's own folder: a library of that name elsewhere is not
  // ours. The suite's type 12 would search by the bare name; a name with its
  // folder is taken as it stands.
  char path[MAX_PATH] = {};
  lstrcpynA(path, ProgramFolder() + "qndas50", MAX_PATH);
  HMODULE module = 0;
  // The return value is a marker and not the module: 1 means that the handle was put in `module`,
  // and anything else becomes 0 here.
  return bxLoadLibrary(0, path, &module) == static_cast<HMODULE>(1) ? module : 0;
}

BOOL bxCQndApp::Enable3dControls() { return TRUE; }
LONG bxCQndApp::OpenContext(const qxContextSetup& setup, qxContext** out) { return qxOpenContext(&setup, out); }
LPCSTR bxCQndApp::RegisterDisplayCtlClass() { return bxCDisplayCtl::RegisterClass(); }
void bxCQndApp::SetToolbarOptions(UINT menuId, int position) { bxCToolBar::SetGlobalOptions(menuId, position); }
void bxCQndApp::AddToRecentDocs(LPCSTR path) { SHAddToRecentDocs(SHARD_PATH, path); }

void bxCQndApp::AcceptDroppedFiles() {
  if (m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != 0) DragAcceptFiles(m_pMainWnd->m_hWnd, TRUE);
}

void bxCQndApp::ShowMessage(UINT stringId, UINT style) { AfxMessageBox(stringId, style); }

INT_PTR bxCQndApp::RunOpenFileDialog(CString& path) {
  return m_neighbours.pickers->RunOpenFileDialog(m_pMainWnd, qndLoadString(IDS_OPEN_FILTER), path);
}

// Start-up ----------------------------------------------------------------

BOOL bxCQndApp::InitInstance() {
  if (!RegisterGenericWindowClass()) return FALSE;
  // The settings come early because the directory lookups, the preferences and the engine context
  // below all draw on them.
  if (!CreateSettings()) return FALSE;
  if (!RegisterControlClasses()) return FALSE;
  CString helpFolder;
  // A missing help folder is no error; help is then simply not set up.
  if (LookupDirectory("Context Help", "", helpFolder) > 0) InitHelp(helpFolder);
  // Must precede the test of preference 1, which decides on the splash window.
  ReadPreferences(4);
  if (GetPreference(1) != 0) ShowSplash();
  if (!InitOle()) {
    ShowMessage(IDS_OLE_INIT_FAILED, MB_OK);
    return FALSE;
  }
  EnableControlContainer();
  if (m_neighbours.objectProperties->RegisterAppInfoClipboardFormat() == 0) return FALSE;
  CString components;
  GetDirectory("Internet Components", "inetcomp", components);
  // The result is kept in a member so that ExitInstance deletes the catalogue only if it was
  // created.
  m_bComponentsCatalogue = m_neighbours.web->CreateComponentsCatalogue(components);
  if (!m_bComponentsCatalogue) return FALSE;
  m_hExtensionLibrary = LoadExtensionLibrary();
  // The library is optional. It is kept only if it exports both ordinals 2 and 3; otherwise it is
  // released and start-up goes on as if it were absent.
  if (m_hExtensionLibrary != 0 &&
      (GetProcAddress(m_hExtensionLibrary, MAKEINTRESOURCE(2)) == nullptr ||
       GetProcAddress(m_hExtensionLibrary, MAKEINTRESOURCE(3)) == nullptr)) {
    FreeLibrary(m_hExtensionLibrary);
    m_hExtensionLibrary = 0;
  }
  if (!Enable3dControls()) return FALSE;
  if (OpenEngineContext() != qxOK) return FALSE;
  // The registrations run in this order and stop at the first that returns null, which ends
  // start-up.
  if (m_neighbours.textFormatting->RegisterUnitEditClass() == nullptr ||
      m_neighbours.textFormatting->RegisterFormattedEditClass() == nullptr ||
      m_neighbours.web->RegisterPreviewCtrlClass() == nullptr ||
      m_neighbours.chartEditing->RegisterPictographEditClass() == nullptr ||
      m_neighbours.objectProperties->RegisterGradEditClass() == nullptr || RegisterDisplayCtlClass() == nullptr)
    return FALSE;
  // Colour flyouts offer the scheme of the presentation being edited.
  SetActivePresentationProc([]() -> qxObject* {
    // Looked up afresh on each call, since the active document changes while the program runs;
    // without one the flyouts get null.
    bxCQndApp* app = qndGetApp();
    bxCQndDoc* doc = app != nullptr ? app->GetActiveQndDoc() : nullptr;
    return doc != nullptr ? doc->GetPresentation() : nullptr;
  });
  SetToolbarOptions(551, 0);
  if (m_pFrameClass == nullptr || m_pViewClass == nullptr) return FALSE;
  // The document manager takes over the template once it is added, so it is not deleted here.
  auto* docTemplate = new CSingleDocTemplate(IDR_QUENDAR, RUNTIME_CLASS(bxCQndDoc), m_pFrameClass, m_pViewClass);
  AddDocTemplate(docTemplate);
  EnableShellOpen();
  RegisterShellFileTypes(FALSE);
  ChooseFirstDocument();
  // The frame is created while the first document is chosen, so a null window here means that this
  // failed.
  if (m_pMainWnd == nullptr) return FALSE;
  m_bPreviewBrowsers = m_neighbours.web->LoadPreviewBrowsers();
  if (m_bPreviewBrowsers) {
    // Needs the frame's menu bar, so it can only come after the first document; a menu that is not
    // found is skipped.
    if (CMenu* menu = FindPreviewMenu()) m_neighbours.web->AddBrowserEntries(menu, ID_DEFINE_BROWSERS);
  }
  AcceptDroppedFiles();
  return TRUE;
}

CDocument* bxCQndApp::OpenWithUntitled(LPCSTR path, BOOL untitled) {
  // The flag holds for this one call and is FALSE afterwards, whether or not the file opened.
  m_bOpenAsUntitled = untitled;
  CDocument* doc = OpenDocumentFile(path);
  m_bOpenAsUntitled = FALSE;
  return doc;
}

void bxCQndApp::ChooseFirstDocument() {
  if (m_lpCmdLine != nullptr && *m_lpCmdLine != '\0') {
    // The qualified name picks the framework's version, which makes the frame and an empty
    // document; this class's own OnFileNew would ask for a template.
    CWinApp::OnFileNew();
    const CString name(m_lpCmdLine);
    if (OpenDocumentFile(name) != nullptr) {
      AddToRecentDocs(name);
      CloseSplash();
      return;
    }
    // A damaged file has had the document's own message; a folder or a
    // missing file would otherwise leave the start-up question unexplained.
    const CString path = UnquotedName(name);
    // Tells a missing file or a folder, which get a message here, from a file that exists but
    // could not be read.
    const DWORD attributes = GetFileAttributesA(path);
    bxCQndDoc* doc = GetActiveQndDoc();
    if (doc != nullptr && (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0))
      doc->ReportSaveLoadException(path, nullptr, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
    *m_lpCmdLine = '\0';
    m_bCommandLineFailed = TRUE;
  }
  // After a failed command line this starts again from an empty document, and the user goes on to
  // the start-up dialog.
  CWinApp::OnFileNew();
  const BOOL openLast = m_pRecentFileList != nullptr && m_pRecentFileList->GetSize() > 0 &&
                        !(*m_pRecentFileList)[0].IsEmpty();
  CloseSplash();
  // The dialog comes back until a choice is carried through: a cancelled chooser or a file that
  // does not open returns here, while Cancel in the dialog itself ends the loop.
  for (;;) {
    const INT_PTR choice = m_neighbours.outline->RunStartupDialog(m_pMainWnd, openLast);
    if (RunStartupChoice(choice)) break;
  }
  if (GetPreference(2) != 0) m_neighbours.outline->RunTipOfTheDay(m_pMainWnd);
}

BOOL bxCQndApp::RunStartupChoice(INT_PTR choice) {
  switch (choice) {
    case ID_STARTUP_OPEN_LAST:
      if (m_pRecentFileList != nullptr && m_pRecentFileList->GetSize() > 0 && !(*m_pRecentFileList)[0].IsEmpty()) {
        // Copied before opening, because opening a file can reorder the recent list.
        const CString last = (*m_pRecentFileList)[0];
        if (OpenDocumentFile(last) == nullptr) return FALSE;
        AddToRecentDocs(last);
        return TRUE;
      }
      // With no recent file to open, the choice falls back to the blank presentation.
      return RunStartupChoice(ID_STARTUP_BLANK);
    case ID_STARTUP_BLANK:
    case IDCANCEL: {
      CString blank;
      // A missing or unreadable blank template gives a message but still ends the dialog;
      // returning FALSE would ask the same question again.
      if (LookupDirectory("Blank Presentation", "", blank) == 0 || OpenWithUntitled(blank, TRUE) == nullptr)
        ShowMessage(IDS_NO_BLANK_TEMPLATE, MB_ICONERROR);
      return TRUE;
    }
    case ID_STARTUP_TEMPLATE:
    case ID_STARTUP_SPRINGBOARD: {
      const BOOL springboard = choice == ID_STARTUP_SPRINGBOARD;
      bxCTemplateFileDialog chooser(qndLoadString(IDS_TEMPLATE_FILTER), springboard ? 2 : 0);
      if (chooser.DoModal() != IDOK) return FALSE;
      // A springboard is opened as untitled in every case, any other choice only when the chooser
      // reports no template.
      if (OpenWithUntitled(chooser.GetPathName(), springboard || !chooser.IsTemplateChosen()) == nullptr) return FALSE;
      // Posted and not sent, so the switch to the outline happens once the message loop runs,
      // after start-up has finished.
      if (springboard && m_pMainWnd != nullptr) m_pMainWnd->PostMessage(WM_COMMAND, ID_VIEW_OUTLINE);
      return TRUE;
    }
    case ID_STARTUP_OPEN: {
      CString path;
      if (RunOpenFileDialog(path) != IDOK || OpenDocumentFile(path) == nullptr) return FALSE;
      AddToRecentDocs(path);
      return TRUE;
    }
    default:
      // An unknown answer ends the dialog, so the caller's loop cannot repeat on it.
      return TRUE;
  }
}

CDocument* bxCQndApp::OpenDocumentFile(LPCSTR name) {
  if (name == nullptr) return nullptr;
  const CString path = UnquotedName(name);
  if (bxCQndDoc* doc = GetActiveQndDoc()) {
    char full[MAX_PATH] = {};
    // The document holds a full path, so a relative name is completed before comparing; if that
    // fails the name is compared as given.
    const CString wanted = GetFullPathNameA(path, MAX_PATH, full, nullptr) != 0 ? CString(full) : path;
    if (!doc->GetPathName().IsEmpty() && std::strcmp(wanted, doc->GetPathName()) == 0) {
      // A file that is already open is returned as it stands, without reloading. Only New from a
      // template goes on, and only after SaveModified agrees; if the user cancels there, the open
      // document stays.
      if (!m_bOpenTemplateAsNew || !doc->SaveModified()) return doc;
      const BOOL untitled = m_bOpenAsUntitled;
      m_bOpenAsUntitled = TRUE;
      // Without its path the document no longer matches the file, so the framework's open below
      // loads the file again and does not just activate the document. The caller's untitled flag
      // is put back afterwards.
      doc->SetPathName("", FALSE);
      m_bOpenAsUntitled = untitled;
    }
  }
  // Set only around the framework's open, so the early returns above never leave it TRUE.
  m_bOpening = TRUE;
  CDocument* opened = CWinApp::OpenDocumentFile(path);
  m_bOpening = FALSE;
  return opened;
}

// Shutdown ---------------------------------------------------------------

int bxCQndApp::ExitInstance() {
  // Queued notifications are dropped first, so that none is left waiting for the documents closed
  // next.
  m_notifier.ClearQueue();
  // The documents' presentations go before the engine that holds them.
  CloseAllDocuments(TRUE);
  int code = -1;
  // The framework's exit code is used only if the context closed with 0; in all other cases,
  // including a start-up that never opened one, the code stays -1 and the remaining steps still
  // run.
  if (CloseEngineContext() == 0) code = CWinApp::ExitInstance();
  if (m_hExtensionLibrary != 0) {
    FreeLibrary(m_hExtensionLibrary);
    m_hExtensionLibrary = 0;
  }
  // Must come before DeleteSettings.
  SavePreferences();
  if (m_bComponentsCatalogue) m_neighbours.web->DeleteComponentsCatalogue();
  m_bComponentsCatalogue = FALSE;
  if (m_bPreviewBrowsers) m_neighbours.web->SavePreviewBrowsers();
  m_bPreviewBrowsers = FALSE;
  DeleteSettings();
  return code;
}
