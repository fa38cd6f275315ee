// The thread's message loop with idle processing, and the application
// object.
#include <platform/afx/doc_template.h>
#include <platform/afx/module_state.h>
#include <platform/afx/profile.h>
#include <platform/afx/temp_maps.h>
#include <platform/afx/win_app.h>
#include <platform/afx/wnd.h>
#include <platform/memory.h>
#include <platform/sync.h>
#include <platform/user/help.h>
#include <platform/user/hooks.h>

#include "thread_state.h"

namespace {

thread_local CWinThread* t_thread = nullptr;

// A key that an accelerator table may hold and that a window's own keys
// leave alone: one pressed with Ctrl, or a function key. Escape, Return,
// Tab, the arrows and plain or Alt-mnemonic characters stay with the window
// that has the focus.
bool MayBeAccelerator(const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  if (msg.wParam >= VK_F1 && msg.wParam <= VK_F12) return true;
  return ::GetKeyState(VK_CONTROL) < 0;
}

}  // namespace

void platform::afx::SetCurrentThread(CWinThread* thread) { t_thread = thread; }
CWinThread* platform::afx::CurrentThread() { return t_thread; }

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

CWinThread::CWinThread() {
  // A library's own application object is no thread of the program.
  if (!t_thread && !AfxGetModuleState()->m_bDLL) t_thread = this;
}

CWinThread::~CWinThread() {
  if (t_thread == this) t_thread = nullptr;
}

BOOL CWinThread::InitInstance() { return FALSE; }

int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

int CWinThread::Run() {
  m_nThreadID = GetCurrentThreadId();
  BOOL idle = TRUE;
  LONG count = 0;
  for (;;) {
    while (idle && !PeekMessageA(&m_msgCur, 0, 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(count++)) idle = FALSE;
    }
    do {
      if (!PumpMessage()) return ExitInstance();
      if (IsIdleMessage(&m_msgCur)) {
        idle = TRUE;
        count = 0;
      }
    } while (PeekMessageA(&m_msgCur, 0, 0, 0, PM_NOREMOVE));
  }
}

BOOL CWinThread::PumpMessage() {
  if (!GetMessageA(&m_msgCur, 0, 0, 0)) return FALSE;
  if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur)) {
    TranslateMessage(&m_msgCur);
    DispatchMessageA(&m_msgCur);
  }
  return TRUE;
}

BOOL CWinThread::OnIdle(LONG count) {
  if (count <= 0) {
    if (CWnd* main = GetMainWnd(); main && main->m_hWnd && main->IsWindowVisible()) {
      main->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
      main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    }
  }
  AfxDeleteTempMaps();
  return count < 0;
}

BOOL CWinThread::IsIdleMessage(MSG* msg) {
  if (msg->message == WM_MOUSEMOVE || msg->message == WM_NCMOUSEMOVE) {
    // A mouse move to where the mouse already was does not end idleness.
    const POINT here = msg->pt;
    const bool same = here.x == last_mouse_.x && here.y == last_mouse_.y;
    last_mouse_ = here;
    return !same;
  }
  return msg->message != WM_PAINT && msg->message != WM_SYSTIMER;
}

BOOL CWinThread::PreTranslateMessage(MSG* msg) {
  if (!msg->hwnd) return FALSE;
  CWnd* main = GetMainWnd();
  const HWND mainWindow = main ? main->m_hWnd : 0;
  // The main window's accelerators work in every window of the program: in
  // a floating pane, its pop-up or a modeless dialog they come first, as
  // the dialog keys of such a window would take them.
  if (mainWindow && ::GetAncestor(msg->hwnd, GA_ROOT) != mainWindow && ::IsWindowEnabled(mainWindow) &&
      MayBeAccelerator(*msg) && main->PreTranslateMessage(msg))
    return TRUE;
  return CWnd::WalkPreTranslateTree(mainWindow, msg);
}

BOOL CWinThread::ProcessMessageFilter(int code, LPMSG msg) {
  if (!msg || code < 0) return FALSE;
  // Dialog boxes and menus run their own loops; their windows still get
  // their pre-translation (accelerators, dialog keys) through the tree.
  if (code == MSGF_DIALOGBOX || code == MSGF_MENU) {
    HWND top = GetAncestor(msg->hwnd, GA_ROOT);
    return CWnd::WalkPreTranslateTree(top, msg);
  }
  return FALSE;
}

CWnd* CWinThread::GetMainWnd() { return m_pMainWnd; }

CWinApp::CWinApp(LPCSTR appName) {
  if (appName) app_name_ = appName;
  m_pszAppName = appName ? static_cast<LPCSTR>(app_name_) : nullptr;
  // The application object of the module whose state is current: the
  // program's, or a library's own while that library constructs it.
  AFX_MODULE_STATE* state = AfxGetModuleState();
  if (!state->m_pCurrentWinApp) {
    state->m_pCurrentWinApp = this;
    module_state_ = state;
  }
}

CWinApp::~CWinApp() {
  if (m_hDevMode) GlobalFree(m_hDevMode);
  if (m_hDevNames) GlobalFree(m_hDevNames);
  if (module_state_ && module_state_->m_pCurrentWinApp == this) module_state_->m_pCurrentWinApp = nullptr;
}

BOOL CWinApp::InitApplication() { return TRUE; }
BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() {
  SaveStdProfileSettings();
  return CWinThread::ExitInstance();
}
int CWinApp::Run() { return CWinThread::Run(); }

BOOL CWinApp::OnIdle(LONG count) {
  CWinThread::OnIdle(count);
  return count < 1;
}

HCURSOR CWinApp::LoadCursor(LPCSTR name) const { return ::LoadCursorA(AfxFindResourceHandle(name, RT_GROUP_CURSOR), name); }
HCURSOR CWinApp::LoadCursor(UINT id) const { return LoadCursor(MAKEINTRESOURCE(id)); }
HCURSOR CWinApp::LoadStandardCursor(LPCSTR name) const { return ::LoadCursorA(0, name); }
HICON CWinApp::LoadIcon(LPCSTR name) const { return ::LoadIconA(AfxFindResourceHandle(name, RT_GROUP_ICON), name); }
HICON CWinApp::LoadIcon(UINT id) const { return LoadIcon(MAKEINTRESOURCE(id)); }
HICON CWinApp::LoadStandardIcon(LPCSTR name) const { return ::LoadIconA(0, name); }

void CWinApp::SetRegistryKey(LPCSTR company) {
  registry_key_ = company ? company : "";
  m_pszRegistryKey = registry_key_;
  AfxSetRegistryKey(company);
}

CString CWinApp::GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultText) {
  return AfxGetProfileString(section, entry, defaultText);
}
BOOL CWinApp::WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR text) {
  return AfxWriteProfileString(section, entry, text);
}
UINT CWinApp::GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue) {
  return AfxGetProfileInt(section, entry, defaultValue);
}
BOOL CWinApp::WriteProfileInt(LPCSTR section, LPCSTR entry, int value) {
  return AfxWriteProfileInt(section, entry, value);
}

void CWinApp::SetHelpPath(LPCSTR path) {
  help_path_ = path ? path : "";
  m_pszHelpFilePath = help_path_.IsEmpty() ? nullptr : static_cast<LPCSTR>(help_path_);
}

void CWinApp::WinHelp(DWORD_PTR data, UINT command) {
  CWnd* main = GetMainWnd();
  ::WinHelpA(main ? main->m_hWnd : 0, m_pszHelpFilePath, command, data);
}

// A library's state without an application object of its own answers
// with the program's.
CWinApp* AfxGetApp() {
  if (CWinApp* app = AfxGetModuleState()->m_pCurrentWinApp) return app;
  return AfxGetAppModuleState()->m_pCurrentWinApp;
}

// Inside a library's own state, its application object is the thread the
// library's loops run on.
CWinThread* AfxGetThread() {
  AFX_MODULE_STATE* state = AfxGetModuleState();
  if (state->m_bDLL && state->m_pCurrentWinApp) return state->m_pCurrentWinApp;
  return t_thread ? t_thread : AfxGetApp();
}

CWnd* AfxGetMainWnd() {
  CWinThread* thread = AfxGetThread();
  return thread ? thread->GetMainWnd() : nullptr;
}

LPCSTR AfxGetAppName() {
  CWinApp* app = AfxGetApp();
  return app ? app->m_pszAppName : nullptr;
}

BOOL AfxWinInit(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow) {
  AfxSetInstanceHandle(instance);
  AfxSetResourceHandle(instance);
  CWinApp* app = AfxGetApp();
  if (!app) return FALSE;
  app->m_hInstance = instance;
  app->m_hPrevInstance = prevInstance;
  app->m_lpCmdLine = cmdLine;
  app->m_nCmdShow = cmdShow;
  if (app->m_pszAppName) AfxSetProfileApplication(app->m_pszAppName);
  return TRUE;
}

int AfxWinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow) {
  CWinApp* app = AfxGetApp();
  if (!app || !AfxWinInit(instance, prevInstance, cmdLine, cmdShow)) return -1;
  if (!app->InitApplication()) return -1;
  if (!app->InitInstance()) return app->ExitInstance();
  return app->Run();
}
