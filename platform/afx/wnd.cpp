// CWnd: handle maps, creation, subclassing and the framework's window
// procedure.
#include "window_state.h"

#include <platform/afx/exception.h>
#include <platform/afx/module_state.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/temp_maps.h>
#include <platform/afx/window_hook.h>
#include <platform/sync.h>

#include <utility>

namespace platform::afx {

// Ties CWnd objects to window handles and turns window messages into calls on those objects. The
// state is per thread, so an object is found only on the thread that attached it. Creation parks
// the object in `creating`; a CBT hook or the window's first message attaches it and routes the
// window through AfxWndProc. From there a message runs through CallWndProc, WindowProc and
// OnWndMsg, and falls to the saved procedure when no handler takes it. A child's notification is
// offered to the child's own object before the parent's command routing.
WindowState& ThreadWindowState() {
  thread_local WindowState state;
  return state;
}

namespace {

// Routes the window's messages through AfxWndProc, keeping its own
// procedure as the object's default one.
void HookWindowProc(CWnd& wnd, WNDPROC& super) {
  auto old = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(wnd.m_hWnd, GWLP_WNDPROC));
  // With AfxWndProc already in place nothing is saved: kept as the default procedure, it would
  // call itself without end.
  if (old == AfxWndProc) return;
  SetWindowLongPtrA(wnd.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
  if (!super) super = old;
}

LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam) {
  WindowState& state = ThreadWindowState();
  // For HCBT_CREATEWND wParam is the new window's handle. Attaching empties `creating`, so windows
  // that handlers make meanwhile are left alone.
  if (code == HCBT_CREATEWND && state.creating) AttachCreatingWindow(state, static_cast<HWND>(wParam));
  return CallNextHookEx(state.cbt_hook, code, wParam, lParam);
}

}  // namespace

}  // namespace platform::afx

using platform::afx::ThreadWindowState;
using platform::afx::WindowState;

// Gives AttachCreatingWindow access to the protected super procedure, and
// CallWndProc to the object's window procedure.
struct AfxWndAccess {
  static WNDPROC& Super(CWnd& wnd) { return wnd.m_pfnSuper; }
  static LRESULT WindowProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return wnd.WindowProc(message, wParam, lParam);
  }
};

// Calls nest. With A still waiting, a call for B stores the pair (B, A) and B waits instead;
// closing B puts A back. If A already has its window, the pair is (B, null). Only the outermost
// call installs the hook.
void AfxHookWindowCreate(CWnd* wnd) {
  WindowState& state = ThreadWindowState();
  if (state.hooked.empty())
    state.cbt_hook = SetWindowsHookExA(WH_CBT, &platform::afx::CreationHook, 0, GetCurrentThreadId());
  state.hooked.emplace_back(wnd, std::exchange(state.creating, wnd));
}

BOOL AfxUnhookWindowCreate() {
  WindowState& state = ThreadWindowState();
  if (state.hooked.empty()) return FALSE;
  auto [wnd, outer] = state.hooked.back();
  state.hooked.pop_back();
  // Attaching empties `creating`, so finding `wnd` still there means it got no window. This has to
  // be read before the outer object is put back.
  const bool attached = state.creating != wnd;
  state.creating = outer;
  if (state.hooked.empty() && state.cbt_hook) {
    UnhookWindowsHookEx(state.cbt_hook);
    state.cbt_hook = 0;
  }
  return attached ? TRUE : FALSE;
}

platform::afx::CreationScope::CreationScope(CWnd* wnd) : wnd_(wnd) { AfxHookWindowCreate(wnd); }

platform::afx::CreationScope::~CreationScope() { AfxUnhookWindowCreate(); }

bool platform::afx::CreationScope::Pending() const { return ThreadWindowState().creating == wnd_; }

void platform::afx::AttachCreatingWindow(WindowState& state, HWND hwnd) {
  // Cleared first, so that a window created from PreSubclassWindow is not given to this object
  // too. PreSubclassWindow sees m_hWnd set while messages still go to the window's old procedure.
  CWnd* wnd = std::exchange(state.creating, nullptr);
  if (!wnd->Attach(hwnd)) return;
  wnd->PreSubclassWindow();
  HookWindowProc(*wnd, AfxWndAccess::Super(*wnd));
}

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

CWnd::CWnd() = default;

CWnd::~CWnd() {
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
    HWND hwnd = m_hWnd;
    // The window goes with its object. Detach first and give the window its
    // own procedure back: no message may reach a half-destroyed object.
    Detach();
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(m_pfnSuper ? m_pfnSuper : &::DefWindowProcA));
    ::DestroyWindow(hwnd);
  }
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
  WindowState& state = ThreadWindowState();
  WindowState::Recent& recent = state.recent[WindowState::RecentSlot(hwnd)];
  // An empty slot has a zero handle, so a null `hwnd` must not be compared with it and goes to the
  // map instead.
  if (hwnd && recent.hwnd == hwnd) return recent.wnd;
  auto it = state.permanent.find(hwnd);
  if (it == state.permanent.end()) return nullptr;
  if (hwnd) recent = {hwnd, it->second};
  return it->second;
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  if (CWnd* wnd = FromHandlePermanent(hwnd)) return wnd;
  auto& temporary = ThreadWindowState().temporary;
  // The map owns the temporary object, which lasts until DeleteTempMap runs on this thread; a
  // caller must not keep the pointer longer.
  auto& slot = temporary[hwnd];
  if (!slot) {
    slot = std::make_unique<CWnd>();
    slot->m_hWnd = hwnd;
  }
  return slot.get();
}

void CWnd::DeleteTempMap() {
  // Moved out first, so the thread's map is already empty while the objects are destroyed at the
  // end of this function.
  auto temporary = std::move(ThreadWindowState().temporary);
  ThreadWindowState().temporary.clear();
  for (auto& [hwnd, wnd] : temporary) wnd->m_hWnd = 0;
}

BOOL CWnd::Attach(HWND hwnd) {
  if (m_hWnd || !::IsWindow(hwnd) || FromHandlePermanent(hwnd)) return FALSE;
  m_hWnd = hwnd;
  // The recent slot needs no update: it holds only entries of `permanent`, and this handle had
  // none.
  ThreadWindowState().permanent[hwnd] = this;
  AfxCommandRoutesChanged();
  return TRUE;
}

HWND CWnd::Detach() {
  HWND hwnd = std::exchange(m_hWnd, 0);
  if (hwnd) {
    WindowState& state = ThreadWindowState();
    auto it = state.permanent.find(hwnd);
    // A temporary object has no entry and merely loses its handle. The recent slot must go with
    // the entry, or later lookups would return an object that may be gone. The window's procedure
    // is not restored here; that is left to the callers.
    if (it != state.permanent.end() && it->second == this) {
      state.permanent.erase(it);
      if (WindowState::Recent& recent = state.recent[WindowState::RecentSlot(hwnd)]; recent.hwnd == hwnd) recent = {};
    }
    AfxCommandRoutesChanged();
  }
  return hwnd;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }
void CWnd::PostNcDestroy() {}
void CWnd::PreSubclassWindow() {}

BOOL CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  LPVOID context) {
  return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, context);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param) {
  return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent ? parent->m_hWnd : 0, static_cast<HMENU>(id), param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, LPVOID param) {
  if (m_hWnd) return FALSE;
  // CREATESTRUCT has height before width and y before x. PreCreateWindow may change any field, and
  // the window is created from what it leaves.
  CREATESTRUCT cs{param,  AfxGetInstanceHandle(), idOrMenu, parent,    height,
                  width,  y,                      x,        static_cast<LONG>(style), windowName,
                  className, exStyle};
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  HWND hwnd = 0;
  // Taken inside the scope, because the scope's end puts the outer object back into `creating`.
  bool pending = false;
  {
    platform::afx::CreationScope scope(this);
    hwnd = CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx,
                           cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // Neither the hook nor a first message reached us (a class with its
    // own procedure and no hook support): attach now.
    pending = hwnd && scope.Pending();
  }
  // When WM_CREATE was refused, WM_NCDESTROY has already run PostNcDestroy, where an override may
  // delete the object, so no member is read on this path.
  if (!hwnd) return FALSE;
  if (pending && Attach(hwnd)) {
    PreSubclassWindow();
    platform::afx::HookWindowProc(*this, m_pfnSuper);
  }
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
  if (!Attach(hwnd)) return FALSE;
  PreSubclassWindow();
  // Cleared so that HookWindowProc records this window's procedure and not one left from an
  // earlier window.
  m_pfnSuper = nullptr;
  platform::afx::HookWindowProc(*this, m_pfnSuper);
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (!parent) return FALSE;
  HWND control = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
  return control && SubclassWindow(control);
}

HWND CWnd::UnsubclassWindow() {
  if (!m_hWnd) return 0;
  // The procedure goes back before Detach, which clears the handle needed here. The window itself
  // lives on and its handle is returned.
  SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper ? m_pfnSuper : &::DefWindowProcA));
  m_pfnSuper = nullptr;
  return Detach();
}

// The message dispatch of every framework window.
namespace {

// Handlers may send messages that are dispatched before they return. Restoring the outer message
// on exit, also when an exception passes, keeps Default() and reflection working on the right one
// afterwards.
struct CurrentMessage {
  explicit CurrentMessage(const MSG& msg) : saved_(std::exchange(ThreadWindowState().current, msg)) {}
  ~CurrentMessage() { ThreadWindowState().current = saved_; }
  CurrentMessage(const CurrentMessage&) = delete;
  CurrentMessage& operator=(const CurrentMessage&) = delete;

 private:
  MSG saved_;
};

LRESULT ReportHandlerException(HWND hwnd, UINT message, const CException& error) {
  char text[256];
  if (error.GetErrorMessage(text, sizeof text)) MessageBoxA(hwnd, text, nullptr, MB_OK | MB_ICONEXCLAMATION);
  // A window whose creation failed is destroyed.
  return message == WM_CREATE ? -1 : 0;
}

}  // namespace

const MSG* CWnd::GetCurrentMessage() { return &ThreadWindowState().current; }

extern "C" LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowState& state = ThreadWindowState();
  CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
  if (!wnd && state.creating) {
    platform::afx::AttachCreatingWindow(state, hwnd);
    wnd = CWnd::FromHandlePermanent(hwnd);
  }
  // A window can still have this procedure without an object, for instance after a bare Detach; it
  // then gets the system's default handling.
  if (!wnd) return DefWindowProcA(hwnd, message, wParam, lParam);
  return platform::afx::CallWndProc(*wnd, hwnd, message, wParam, lParam);
}

LRESULT platform::afx::CallWndProc(CWnd& window, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = &window;
  CurrentMessage current(MSG{hwnd, message, wParam, lParam, 0, {}});
  LRESULT result = 0;
  try {
    // The handler may delete the object during WM_NCDESTROY, so afterwards `wnd` is only compared
    // as an address until the map confirms it is still attached.
    result = AfxWndAccess::WindowProc(*wnd, message, wParam, lParam);
  } catch (const CException& error) {
    result = ReportHandlerException(hwnd, message, error);
  }
  // A handler of WM_NCDESTROY that did not reach CWnd::OnNcDestroy still
  // leaves the object detached.
  if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hwnd) == wnd) {
    wnd->Detach();
    wnd->PostNcDestroy();
  }
  return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) return CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
  const MSG& msg = ThreadWindowState().current;
  // Uses the message as it arrived, so changes a handler makes to its own arguments do not reach
  // the default procedure.
  return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  LRESULT answer = 0;
  BOOL handled = FALSE;
  if (message == WM_COMMAND) {
    handled = OnCommand(wParam, lParam);
    answer = handled ? 1 : 0;
  } else if (message == WM_NOTIFY) {
    handled = OnNotify(wParam, lParam, &answer);
  } else {
    // The seven colour messages share one map entry, told apart by `code`: WM_CTLCOLORMSGBOX gives
    // 0, WM_CTLCOLOREDIT 1, WM_CTLCOLORSTATIC 6. Reflected ones are folded the same way under
    // WM_REFLECT_BASE, and so cannot be reflected a second time below.
    UINT lookup = message;
    int code = 0;
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
      lookup = WM_CTLCOLOR;
      code = static_cast<int>(message - WM_CTLCOLORMSGBOX);
    } else if (message >= WM_REFLECT_BASE + WM_CTLCOLORMSGBOX && message <= WM_REFLECT_BASE + WM_CTLCOLORSTATIC) {
      lookup = WM_REFLECT_BASE + WM_CTLCOLOR;
      code = static_cast<int>(message - WM_REFLECT_BASE - WM_CTLCOLORMSGBOX);
    }
    if (const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(GetMessageMap(), lookup, 0, 0)) {
      AFX_DISPATCH call{message, wParam, lParam, code, 0, nullptr, 0};
      // A handler that returns FALSE counts as not handling the message: its result is dropped and
      // WindowProc goes on to DefWindowProc.
      handled = entry->pfnDispatch(*this, call);
      answer = call.lResult;
    } else if (lookup == WM_CTLCOLOR) {
      // No colour handler here: the control's own object may answer.
      handled = ReflectLastMsg(static_cast<HWND>(lParam), &answer);
    }
  }
  if (handled && result) *result = answer;
  return handled;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // With no control, wParam 0x000103E9 is id 1001 with code 1, an accelerator; a menu choice has
  // code 0. Both are routed as CN_COMMAND, while a control's notification keeps its own code.
  const UINT id = LOWORD(wParam);
  const HWND control = static_cast<HWND>(lParam);
  int code = HIWORD(wParam);
  if (control) {
    // The control's own object sees its notification first.
    if (ReflectLastMsg(control)) return TRUE;
  } else if (code != 0 && code != 1) {
    return FALSE;  // neither a menu command nor an accelerator
  } else {
    code = CN_COMMAND;
  }
  return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (!header) return FALSE;
  if (header->hwndFrom && ReflectLastMsg(header->hwndFrom, result)) return TRUE;
  AFX_NOTIFY notify{result, header};
  // The low word of the notification code is packed under WM_NOTIFY: NM_CLICK, which is -2,
  // becomes 0x004EFFFE.
  return OnCmdMsg(static_cast<UINT>(header->idFrom), MAKELONG(header->code, WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::ReflectLastMsg(HWND child, LRESULT* result) {
  // Only a permanent object is asked; none is made up for a child that has no object. The message
  // reflected is the thread's current one, so this works only while the parent is handling it.
  CWnd* wnd = FromHandlePermanent(child);
  return wnd && wnd->SendChildNotifyLastMsg(result);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* result) {
  const MSG& msg = ThreadWindowState().current;
  return OnChildNotify(msg.message, msg.wParam, msg.lParam, result);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return ReflectChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_COMMAND: {
      const int code = HIWORD(wParam);
      // ON_CONTROL_REFLECT entries carry the code alone; a _EX handler that
      // returns FALSE leaves the notification to the parent.
      const AFX_MSGMAP_ENTRY* entry =
          FindMessageEntry(GetMessageMap(), WM_REFLECT_BASE + WM_COMMAND, static_cast<WORD>(code), 0);
      if (!entry) return FALSE;
      AFX_DISPATCH call{WM_REFLECT_BASE + WM_COMMAND, wParam, lParam, code, 0, nullptr, 0};
      return entry->pfnDispatch(*this, call);
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      const AFX_MSGMAP_ENTRY* entry =
          FindMessageEntry(GetMessageMap(), WM_REFLECT_BASE + WM_NOTIFY, static_cast<WORD>(header->code), 0);
      if (!entry) return FALSE;
      LRESULT answer = 0;
      // The handler needs a place for its result even when the caller asked for none.
      AFX_NOTIFY notify{result ? result : &answer, header};
      AFX_DISPATCH call{WM_REFLECT_BASE + WM_NOTIFY, wParam, lParam, static_cast<int>(header->code), 0, &notify, 0};
      return entry->pfnDispatch(*this, call);
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      // The offset keeps a control's reflected messages apart from those it receives as a parent
      // itself.
      return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, result);
    default:
      return FALSE;
  }
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg) {
  // Goes from the message's window up to and including `stop`, passing over windows without a
  // permanent object. For a popup window GetParent gives the owner, so the walk can go on there.
  for (HWND hwnd = msg->hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
    if (CWnd* wnd = FromHandlePermanent(hwnd); wnd && wnd->PreTranslateMessage(msg)) return TRUE;
    if (hwnd == stop) break;
  }
  return FALSE;
}
