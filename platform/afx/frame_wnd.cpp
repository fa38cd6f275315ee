// Frame windows: creation from a resource id, the client view, the active
// view and command routing, the title, the message pane, the bars' show and
// hide commands, context help, close; the tool-window mini frame (the
// layout with its docked bars is with the control bars).
#include "framework_class.h"

#include <platform/afx/frame_wnd.h>

#include <platform/afx/control_bars.h>
#include <platform/afx/doc_template.h>
#include <platform/afx/document.h>
#include <platform/afx/module_state.h>
#include <platform/afx/runtime_class.h>
#include <platform/afx/win_app.h>
#include <platform/core.h>
#include <platform/res.h>
#include <platform/user.h>
#include <platform/user/common_controls.h>
#include <platform/user/help.h>

#include <atomic>
#include <cstring>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
IMPLEMENT_DYNAMIC(CMiniFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_CLOSE()
  ON_WM_NCDESTROY()
  ON_WM_SETFOCUS()
  ON_WM_SYSCOLORCHANGE()
  ON_WM_MENUSELECT()
  ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
  ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
  ON_COMMAND_EX_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnBarCheck)
  ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
  ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_CAPS, ID_INDICATOR_NUM, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

namespace {

std::atomic<LONG>& DelayedShows() {
  static std::atomic<LONG> count{0};
  return count;
}

}  // namespace

CFrameWnd::~CFrameWnd() {
  m_bAutoDelete = FALSE;
  DestroyWindow();
  ForgetShowDelay();
  if (m_hAccelTable) ::DestroyAcceleratorTable(m_hAccelTable);
}

LPCSTR CFrameWnd::FrameClass() {
  return platform::afx::FrameworkClass("AfxFrameOrView", CS_DBLCLKS, IDC_ARROW, static_cast<HBRUSH>(COLOR_BTNFACE + 1));
}

void CFrameWnd::OnSysColorChange() {
  Default();
  SendMessageToDescendants(WM_SYSCOLORCHANGE, 0, 0, TRUE, TRUE);
}

BOOL CFrameWnd::Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent, LPCSTR menuName,
                       DWORD exStyle, CCreateContext* context) {
  HMENU menu = menuName ? ::LoadMenuA(AfxFindResourceHandle(menuName, RT_MENU), menuName) : 0;
  if (title) m_strTitle = title;
  if (!CreateEx(exStyle, className ? className : FrameClass(), title, style, rect.left, rect.top,
                rect.right - rect.left, rect.bottom - rect.top, parent ? parent->m_hWnd : 0, menu, context)) {
    if (menu && (!m_hWnd || ::GetMenu(m_hWnd) != menu)) ::DestroyMenu(menu);
    return FALSE;
  }
  return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
  m_nIDHelp = resourceId;
  char text[512]{};
  AfxLoadString(resourceId, text, sizeof text);
  if (char* end = std::strchr(text, '\n')) *end = '\0';
  const LPCSTR name = MAKEINTRESOURCEA(resourceId);
  HMENU menu = ::FindResourceA(AfxFindResourceHandle(name, RT_MENU), name, RT_MENU)
                   ? ::LoadMenuA(AfxFindResourceHandle(name, RT_MENU), name)
                   : 0;
  m_strTitle = text;
  if (!CreateEx(0, FrameClass(), text, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                parent ? parent->m_hWnd : 0, menu, context)) {
    if (menu && (!m_hWnd || ::GetMenu(m_hWnd) != menu)) ::DestroyMenu(menu);
    return FALSE;
  }
  if (!m_hAccelTable) m_hAccelTable = ::LoadAcceleratorsA(AfxFindResourceHandle(name, RT_ACCELERATOR), name);
  return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT cs) {
  if (Default() == -1) return -1;
  auto* context = static_cast<CCreateContext*>(cs->lpCreateParams);
  if (!OnCreateClient(cs, context)) return -1;
  // The status bar starts with the idle prompt once the queue runs.
  PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
  return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context) {
  if (!context || !context->m_pNewViewClass) return TRUE;
  return CreateView(context, AFX_IDW_PANE_FIRST) != nullptr;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id) {
  if (!context || !context->m_pNewViewClass) return nullptr;
  CObject* object = context->m_pNewViewClass->CreateObject();
  auto* wnd = dynamic_cast<CWnd*>(object);
  if (!wnd) {
    delete object;
    return nullptr;
  }
  // Auto-deletion starts once the window exists, so a failed creation is
  // undone here alone.
  if (!wnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, this, id, context)) {
    if (wnd->m_hWnd) wnd->DestroyWindow();
    delete wnd;
    return nullptr;
  }
  if (auto* view = dynamic_cast<CView*>(wnd)) view->m_bAutoDelete = TRUE;
  return wnd;
}

CView* CFrameWnd::GetActiveView() const {
  if (!m_hWndActiveView || !::IsWindow(m_hWndActiveView)) return nullptr;
  const UINT routes = AfxGetCommandRouteGeneration();
  if (m_hWndActiveView != m_hWndViewLookedUp || routes != m_nViewLookUpRoutes) {
    m_pViewLookedUp = dynamic_cast<CView*>(CWnd::FromHandlePermanent(m_hWndActiveView));
    m_hWndViewLookedUp = m_hWndActiveView;
    m_nViewLookUpRoutes = routes;
  }
  return m_pViewLookedUp;
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify) {
  CView* old = GetActiveView();
  if (old == view) return;
  m_hWndActiveView = view ? view->m_hWnd : 0;
  AfxCommandRoutesChanged();
  if (!notify) return;
  if (old) old->OnActivateView(FALSE, view, old);
  if (view) view->OnActivateView(TRUE, view, old);
}

CDocument* CFrameWnd::GetActiveDocument() {
  CView* view = GetActiveView();
  return view ? view->GetDocument() : nullptr;
}

namespace {

CView* FirstView(HWND parent) {
  for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (auto* view = dynamic_cast<CView*>(CWnd::FromHandlePermanent(child))) return view;
    if (CView* inner = FirstView(child)) return inner;
  }
  return nullptr;
}

}  // namespace

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL makeVisible) {
  if (!GetActiveView())
    if (CView* view = FirstView(m_hWnd)) SetActiveView(view, FALSE);
  SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
  OnUpdateFrameTitle(TRUE);
  if (!makeVisible) return;
  // The program's main window takes the show state the program was started with.
  int show = -1;
  if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this && !IsWindowVisible()) show = app->m_nCmdShow;
  ActivateFrame(show);
  if (CView* view = GetActiveView()) view->OnActivateView(TRUE, view, view);
  UpdateWindow();
}

void CFrameWnd::ActivateFrame(int cmdShow) {
  if (cmdShow == -1) cmdShow = !IsWindowVisible() ? SW_SHOW : ::IsIconic(m_hWnd) ? SW_RESTORE : -1;
  if (cmdShow != -1) ShowWindow(cmdShow);
  // Raising activates: the show commands that leave the activation alone
  // leave the frame where it is.
  if (cmdShow != SW_HIDE && cmdShow != SW_MINIMIZE && cmdShow != SW_SHOWMINNOACTIVE && cmdShow != SW_SHOWNA &&
      cmdShow != SW_SHOWNOACTIVATE)
    ::BringWindowToTop(m_hWnd);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle) {
  CString text = m_strTitle;
  CDocument* doc = GetActiveDocument();
  if (addToTitle && (GetStyle() & FWS_ADDTOTITLE) && doc && !doc->GetTitle().IsEmpty())
    text = m_strTitle.IsEmpty() ? doc->GetTitle() : m_strTitle + " - " + doc->GetTitle();
  CString now;
  GetWindowText(now);
  if (now != text) SetWindowText(text);
}

void AfxCancelModes(HWND receiver) {
  ::EndMenu();
  const HWND capture = ::GetCapture();
  if (capture && capture != receiver) ::SendMessageA(capture, WM_CANCELMODE, 0, 0);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg) {
  if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && m_hAccelTable &&
      ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, msg))
    return TRUE;
  return CWnd::PreTranslateMessage(msg);
}

BOOL CFrameWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (!header || header->code != static_cast<UINT>(TTN_GETDISPINFOA)) return CWnd::OnNotify(wParam, lParam, result);
  auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
  char text[512]{};
  info->szText[0] = '\0';
  if (header->idFrom && AfxLoadString(static_cast<UINT>(header->idFrom), text, sizeof text) > 0)
    if (const char* tip = std::strchr(text, '\n')) lstrcpynA(info->szText, tip + 1, sizeof info->szText);
  info->lpszText = info->szText;
  if (result) *result = 0;
  return TRUE;
}

// The active view (and through it its document), then the frame, then the
// application.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (CView* view = GetActiveView(); view && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnSize(UINT, int, int) {
  Default();
  RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* oldWnd) {
  if (CView* view = GetActiveView()) view->SetFocus();
  else CWnd::OnSetFocus(oldWnd);
}

// A frame showing the only views of its document closes the document;
// otherwise the frame alone goes.
void CFrameWnd::OnClose() {
  CDocument* doc = GetActiveDocument();
  if (doc && !doc->CanCloseFrame(this)) return;
  if (doc) {
    bool onlyHere = true;
    for (CView* view : doc->GetViews())
      if (view->GetParentFrame() != this) onlyHere = false;
    if (onlyHere) {
      doc->OnCloseDocument();
      return;
    }
  }
  DestroyWindow();
}

// The thread's main window ends the thread's message loop as it goes.
void CFrameWnd::OnNcDestroy() {
  ForgetShowDelay();
  CWinThread* thread = AfxGetThread();
  const bool main = thread && thread->m_pMainWnd == this;
  CWnd::OnNcDestroy();
  if (main) ::PostQuitMessage(0);
}

void CFrameWnd::PostNcDestroy() {
  if (m_bAutoDelete) delete this;
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const {
  for (CControlBar* bar : AllControlBars())
    if (static_cast<UINT>(::GetDlgCtrlID(bar->m_hWnd)) == id) return bar;
  return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL delay) {
  if (!bar || !bar->m_hWnd) return;
  bar->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
  // A floating bar comes and goes with its mini frame.
  if (bar->IsFloating()) {
    const HWND mini = ::GetParent(bar->m_hWnd);
    auto* floating = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(mini));
    if (delay && floating)
      floating->DelayShow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
    else
      ::ShowWindow(mini, show ? SW_SHOWNOACTIVATE : SW_HIDE);
  }
  RecalcLayout();
}

void CFrameWnd::DelayShow(int show) {
  if (show < 0) {
    ForgetShowDelay();
    return;
  }
  if (m_nShowDelay < 0) ++DelayedShows();
  m_nShowDelay = show;
}

void CFrameWnd::ShowDelayed() {
  const int show = m_nShowDelay;
  if (show < 0) return;
  ForgetShowDelay();
  ShowWindow(show);
}

void CFrameWnd::ForgetShowDelay() {
  if (m_nShowDelay < 0) return;
  m_nShowDelay = -1;
  --DelayedShows();
}

LONG CFrameWnd::DelayedShowCount() { return DelayedShows().load(); }

BOOL CFrameWnd::OnBarCheck(UINT id) {
  CControlBar* bar = GetControlBar(id);
  if (!bar) return FALSE;
  ShowControlBar(bar, !bar->IsVisible(), FALSE);
  return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* ui) {
  CControlBar* bar = GetControlBar(ui->m_nID);
  if (!bar) {
    ui->ContinueRouting();
    return;
  }
  ui->SetCheck(bar->IsVisible() ? 1 : 0);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* ui) {
  const int key = ui->m_nID == ID_INDICATOR_CAPS ? VK_CAPITAL : VK_NUMLOCK;
  ui->Enable((::GetKeyState(key) & 1) != 0);
}

CString CFrameWnd::PromptOf(UINT id) {
  char text[512]{};
  if (AfxLoadString(id, text, sizeof text) <= 0) return id == AFX_IDS_IDLEMESSAGE ? CString("Ready") : CString();
  if (char* end = std::strchr(text, '\n')) *end = '\0';
  return CString(text);
}

void CFrameWnd::SetMessageText(LPCSTR text) {
  if (CControlBar* bar = GetControlBar(AFX_IDW_STATUS_BAR)) bar->SetWindowText(text ? text : "");
}

void CFrameWnd::SetMessageText(UINT id) { SetMessageText(PromptOf(id ? id : AFX_IDS_IDLEMESSAGE)); }

LRESULT CFrameWnd::OnSetMessageString(WPARAM id, LPARAM text) {
  if (text) SetMessageText(reinterpret_cast<LPCSTR>(text));
  else SetMessageText(static_cast<UINT>(id));
  return 0;
}

void CFrameWnd::OnMenuSelect(UINT item, UINT flags, HMENU menu) {
  if (flags == 0xFFFF && !menu) SetMessageText(static_cast<UINT>(AFX_IDS_IDLEMESSAGE));
  else if (!(flags & (MF_POPUP | MF_SEPARATOR))) SetMessageText(item);
}

void CFrameWnd::WinHelp(DWORD_PTR data, UINT command) {
  if (CWinApp* app = AfxGetApp()) app->WinHelp(data, command);
  else ::WinHelpA(m_hWnd, nullptr, command, data);
}

namespace {

bool IsInput(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

// The help context of the window under a screen point: the first window,
// from the one hit up to the frame, that answers WM_HELPHITTEST.
DWORD_PTR HelpContextAt(HWND frame, POINT screen) {
  HWND hit = ::WindowFromPoint(screen);
  if (!hit || (hit != frame && !::IsChild(frame, hit))) return 0;
  for (HWND at = hit; at; at = at == frame ? 0 : ::GetParent(at)) {
    POINT local = screen;
    ::ScreenToClient(at, &local);
    if (const LRESULT context = ::SendMessageA(at, WM_HELPHITTEST, 0, static_cast<LPARAM>(MAKELONG(local.x, local.y))))
      return static_cast<DWORD_PTR>(context);
  }
  return 0;
}

}  // namespace

void CFrameWnd::OnContextHelp() {
  if (m_bHelpMode || !m_hWnd) return;
  const HWND self = m_hWnd;
  const HCURSOR help = ::LoadCursorA(0, IDC_HELP);
  m_bHelpMode = TRUE;
  ::SetCapture(self);
  const HCURSOR previous = ::SetCursor(help);
  bool chosen = false;
  POINT at{};
  MSG msg;
  while (::IsWindow(self)) {
    if (::GetMessageA(&msg, 0, 0, 0) <= 0) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (msg.message == WM_LBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN) {
      at = {static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
      if (msg.message == WM_LBUTTONDOWN) ::ClientToScreen(msg.hwnd, &at);
      chosen = true;
      break;
    }
    if (msg.message == WM_RBUTTONDOWN || (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)) break;
    // Other input is swallowed while the help cursor is up.
    if (IsInput(msg.message)) {
      ::SetCursor(help);
      continue;
    }
    ::DispatchMessageA(&msg);
  }
  if (::GetCapture() == self) ::ReleaseCapture();
  ::SetCursor(previous);
  if (chosen && ::IsWindow(self)) {
    DWORD_PTR context = HelpContextAt(self, at);
    if (!context) context = HID_BASE_RESOURCE + m_nIDHelp;
    WinHelp(context, HELP_CONTEXT);
  }
  if (::IsWindow(self)) m_bHelpMode = FALSE;
}

BOOL CMiniFrameWnd::Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent, UINT) {
  style &= ~static_cast<DWORD>(MFS_4THICKFRAME | MFS_MOVEFRAME);
  return CFrameWnd::Create(className, title, style | WS_POPUP, rect, parent, nullptr, WS_EX_TOOLWINDOW);
}
