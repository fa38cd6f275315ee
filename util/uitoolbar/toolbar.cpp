// The programs' toolbar: holds and double clicks on buttons, the shared
// context menu, updates that show checked commands pressed, and the layout
// correction for wrapped separators.
#include <qndul50/toolbar.h>

#include <platform/afx/module_state.h>
#include <platform/afx/win_app.h>
#include <platform/user.h>

IMPLEMENT_DYNAMIC(bxCToolBar, CToolBar)

namespace {

constexpr UINT_PTR kHoldTimer = 1;
constexpr int kWrappedSeparatorExtra = 3;

// The context menu shared by all bars.
struct ContextMenu {
  UINT menu = 0;
  int position = 0;
};

ContextMenu& SharedMenu() {
  static ContextMenu menu;
  return menu;
}

}  // namespace

void bxCToolCmdUI::Enable(BOOL on) {
  m_bEnableChanged = TRUE;
  CToolBar* bar = Bar();
  const int index = static_cast<int>(m_nIndex);
  UINT style = bar->GetButtonStyle(index) & ~TBBS_DISABLED;
  if (!on) style = (style | TBBS_DISABLED) & ~TBBS_PRESSED;
  bar->SetButtonStyle(index, style);
}

void bxCToolCmdUI::SetCheck(int check) {
  CToolBar* bar = Bar();
  const int index = static_cast<int>(m_nIndex);
  UINT style = bar->GetButtonStyle(index) & ~(TBBS_PRESSED | TBBS_INDETERMINATE);
  if (check == 1) style |= TBBS_PRESSED;
  if (check == 2) style |= TBBS_INDETERMINATE;
  bar->SetButtonStyle(index, style);
}

bxCToolBar::bxCToolBar() = default;

bxCToolBar::~bxCToolBar() = default;

BOOL bxCToolBar::Create(CWnd* parent, DWORD style, UINT id) {
  return CToolBar::CreateEx(parent, TBSTYLE_FLAT, style, id);
}

void bxCToolBar::SetGlobalOptions(UINT menuId, int submenuPosition) {
  SharedMenu() = ContextMenu{menuId, submenuPosition};
}

void bxCToolBar::OnButtonDblClk(int) {}

void bxCToolBar::OnButtonHold(int) {}

void bxCToolBar::AddButtonStyle(int index, UINT bits) { SetButtonStyle(index, GetButtonStyle(index) | bits); }

void bxCToolBar::UpdateButton(int index, CCmdTarget* target, BOOL disableIfNoHandler) {
  UpdateButtons(index, index, target, disableIfNoHandler);
}

// The bar's count is asked of its control once for the whole range.
void bxCToolBar::UpdateButtons(int first, int last, CCmdTarget* target, BOOL disableIfNoHandler) {
  bxCToolCmdUI state;
  state.m_pOther = this;
  state.m_nIndexMax = static_cast<UINT>(GetCount());
  for (int i = first; i <= last && i < static_cast<int>(state.m_nIndexMax); ++i)
    UpdateButtonThrough(state, i, target, disableIfNoHandler);
}

void bxCToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
  UpdateButtons(0, GetCount() - 1, target, disableIfNoHandler);
}

void bxCToolBar::InvalidateButtons(UINT firstCommand, UINT lastCommand) {
  if (!m_hWnd || !(IsVisible() || (GetBarStyle() & 0x2))) return;
  CFrameWnd* target = GetTargetFrame();
  if (!target) return;
  int first = 0, last = GetCount() - 1;
  if (firstCommand) {
    first = CommandToIndex(firstCommand);
    last = lastCommand ? CommandToIndex(lastCommand) : first;
    if (first < 0 || last < 0) return;
  }
  UpdateButtons(first, last, target, TRUE);
}

CSize bxCToolBar::WithWrappedSeparators(CSize size) const {
  // The control draws a wrapped separator as a line between the rows.
  for (int i = 0; i < GetCount(); ++i) {
    const UINT style = GetButtonStyle(i);
    if ((style & TBBS_SEPARATOR) && (style & TBBS_WRAPPED) && size.cy < 32767) size.cy += kWrappedSeparatorExtra;
  }
  return size;
}

CSize bxCToolBar::CalcFixedLayout(BOOL stretch, BOOL horz) {
  ++m_nLayoutDepth;
  CSize size = CToolBar::CalcFixedLayout(stretch, horz);
  --m_nLayoutDepth;
  return m_nLayoutDepth == 0 ? WithWrappedSeparators(size) : size;
}

CSize bxCToolBar::CalcDynamicLayout(int length, DWORD mode) {
  ++m_nLayoutDepth;
  CSize size = CToolBar::CalcDynamicLayout(length, mode);
  --m_nLayoutDepth;
  return m_nLayoutDepth == 0 ? WithWrappedSeparators(size) : size;
}

int bxCToolBar::ButtonAt(POINT point) const {
  const int index = static_cast<int>(SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&point)));
  if (index < 0 || index >= GetCount()) return -1;
  const UINT style = GetButtonStyle(index);
  return (style & (TBBS_DISABLED | TBBS_SEPARATOR)) ? -1 : index;
}

void bxCToolBar::EndPress() {
  if (m_nHoldTimer) KillTimer(kHoldTimer);
  m_nHoldTimer = 0;
  m_nPressed = -1;
  // Losing the capture ends the control's press without a click.
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
}

void bxCToolBar::RefreshAtCursor() {
  POINT cursor{};
  ::GetCursorPos(&cursor);
  ScreenToClient(&cursor);
  SendMessage(WM_MOUSEMOVE, 0, MAKELONG(cursor.x, cursor.y));
}

void bxCToolBar::OnLeftDown(POINT point) {
  if (CWnd* child = ChildWindowFromPoint(point);
      child && child->m_hWnd != m_hWnd && child->IsWindowVisible() && child->GetDlgCtrlID() != 0xFFFF)
    return;
  if (m_nHoldTimer) KillTimer(kHoldTimer);
  m_nHoldTimer = 0;
  m_nPressed = m_nHoldIndex = ButtonAt(point);
  if (m_nPressed >= 0 && (GetButtonStyle(m_nPressed) & BX_TBS_HOLD))
    m_nHoldTimer = SetTimer(kHoldTimer, BX_TOOLBAR_HOLD_TIME);
}

void bxCToolBar::OnHoldTimer() {
  KillTimer(kHoldTimer);
  m_nHoldTimer = 0;
  const int index = m_nHoldIndex;
  POINT cursor{};
  ::GetCursorPos(&cursor);
  ScreenToClient(&cursor);
  if (index >= 0 && ButtonAt(cursor) == index) {
    EndPress();
    OnButtonHold(index);
    if (m_hWnd) RefreshAtCursor();
  }
  m_nHoldIndex = -1;
}

void bxCToolBar::OnDoubleClick(POINT point) {
  const int index = ButtonAt(point);
  if (index < 0 || !(GetButtonStyle(index) & BX_TBS_DBLCLK)) return;
  EndPress();
  OnButtonDblClk(index);
  if (m_hWnd) RefreshAtCursor();
}

void bxCToolBar::OnRightUp(POINT point) {
  const ContextMenu shared = SharedMenu();
  if (!shared.menu) return;
  const LPCSTR name = MAKEINTRESOURCEA(shared.menu);
  const HMENU menu = ::LoadMenuA(AfxFindResourceHandle(name, RT_MENU), name);
  if (!menu) return;
  if (const HMENU popup = ::GetSubMenu(menu, shared.position)) {
    ClientToScreen(&point);
    CWnd* main = AfxGetMainWnd();
    ::TrackPopupMenu(popup, TPM_RIGHTBUTTON, point.x, point.y, 0, main ? main->m_hWnd : m_hWnd, nullptr);
  }
  ::DestroyMenu(menu);
}

LRESULT bxCToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_LBUTTONDOWN: {
      const LRESULT result = CToolBar::WindowProc(message, wParam, lParam);
      if (m_hWnd) OnLeftDown(point);
      return result;
    }
    case WM_LBUTTONUP: {
      const LRESULT result = CToolBar::WindowProc(message, wParam, lParam);
      if (m_nHoldTimer && m_hWnd) KillTimer(kHoldTimer);
      m_nHoldTimer = 0;
      m_nPressed = -1;
      return result;
    }
    case WM_TIMER:
      if (wParam != kHoldTimer) break;
      OnHoldTimer();
      return 0;
    case WM_LBUTTONDBLCLK: {
      const LRESULT result = CToolBar::WindowProc(message, wParam, lParam);
      if (m_hWnd) OnDoubleClick(point);
      return result;
    }
    case WM_RBUTTONUP: {
      const LRESULT result = CToolBar::WindowProc(message, wParam, lParam);
      if (m_hWnd) OnRightUp(point);
      return result;
    }
    case WM_WINDOWPOSCHANGING: {
      // The parent repaints what the bar leaves behind when it moves.
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (pos && !(pos->flags & SWP_NOMOVE))
        if (CWnd* parent = GetParent()) {
          RECT old{};
          GetWindowRect(&old);
          parent->ScreenToClient(&old);
          if (old.left != pos->x || old.top != pos->y) parent->InvalidateRect(&old, TRUE);
        }
      break;
    }
    case WM_WINDOWPOSCHANGED: {
      const LRESULT result = CToolBar::WindowProc(message, wParam, lParam);
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (pos && !(pos->flags & SWP_NOMOVE) && m_hWnd) RedrawWindow(nullptr, 0, RDW_FRAME | RDW_INVALIDATE);
      return result;
    }
  }
  return CToolBar::WindowProc(message, wParam, lParam);
}
