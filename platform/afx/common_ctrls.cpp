// The status bar and tooltip control wrappers. A tool is known by its window
// and id, so deleting or retexting one needs no rectangle.
#include <platform/afx/statusbar_ctrl.h>
#include <platform/afx/tooltip_ctrl.h>

// Creates status bar and tooltip windows and manages a tooltip's tools by message. AddTool,
// DelTool and UpdateTipText build their records in Tool, so the window and id that name a tool are
// formed the same way when it is added and when it is looked up again.
IMPLEMENT_DYNAMIC(CStatusBarCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CStatusBarCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  InitCommonControls();
  return CWnd::Create(STATUSCLASSNAMEA, nullptr, style, rect, parent, id);
}

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
  InitCommonControls();
  return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | style, 0, 0, 0, 0,
                  parent ? parent->GetSafeHwnd() : 0, 0);
}

TOOLINFOA CToolTipCtrl::Tool(CWnd* window, const RECT* rect, UINT_PTR id, LPCSTR text) const {
  TOOLINFOA tool{};
  tool.cbSize = sizeof(tool);
  tool.lpszText = const_cast<LPSTR>(text);
  if (rect) {
    tool.hwnd = window->GetSafeHwnd();
    tool.uId = id;
    tool.rect = *rect;
  } else {
    // The whole window is the tool: its handle serves as the id and its parent, if it has one, as
    // the owner. TTF_SUBCLASS lets the tooltip watch the window's mouse messages itself.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window->GetParent() ? window->GetParent()->GetSafeHwnd() : window->GetSafeHwnd();
    tool.uId = static_cast<UINT_PTR>(window->GetSafeHwnd());
  }
  return tool;
}

BOOL CToolTipCtrl::AddTool(CWnd* window, LPCSTR text, const RECT* rect, UINT_PTR id) {
  if (!window) return FALSE;
  TOOLINFOA tool = Tool(window, rect, id, text);
  return SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
}

void CToolTipCtrl::DelTool(CWnd* window, UINT_PTR id) {
  if (!window) return;
  const RECT none{};
  // The empty rectangle only makes Tool choose the window-and-id form. Id 0 selects the
  // whole-window form, so a tool added with a rectangle needs a nonzero id to be found again.
  TOOLINFOA tool = Tool(window, id ? &none : nullptr, id, nullptr);
  SendMessage(TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void CToolTipCtrl::UpdateTipText(LPCSTR text, CWnd* window, UINT_PTR id) {
  if (!window) return;
  const RECT none{};
  TOOLINFOA tool = Tool(window, id ? &none : nullptr, id, text);
  SendMessage(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
}
