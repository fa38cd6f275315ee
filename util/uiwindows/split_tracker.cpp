// bxCSplitTracker: dragging the gap between two windows.
#include <qndul50/splittracker.h>

#include <platform/afx/dc.h>
#include <platform/afx/msg_map.h>

#include <algorithm>

namespace {

constexpr char kClassName[] = "bxSplitTrackerBar";

void RegisterBarClass() {
  WNDCLASSA wc{};
  if (GetClassInfoA(0, kClassName, &wc)) return;
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS;
  wc.lpfnWndProc = &AfxWndProc;
  wc.hCursor = LoadCursorA(0, IDC_SIZEWE);
  wc.lpszClassName = kClassName;
  RegisterClassA(&wc);
}

}  // namespace

BEGIN_MESSAGE_MAP(bxCSplitTracker, CWnd)
  ON_WM_SETCURSOR()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_CANCELMODE()
  ON_WM_SYSKEYDOWN()
END_MESSAGE_MAP()

bxCSplitTracker::bxCSplitTracker(CWnd* left, CWnd* right) : m_left(left), m_right(right) {}

CRect bxCSplitTracker::RectInParent(CWnd* wnd) const {
  CRect rect;
  wnd->GetWindowRect(&rect);
  if (HWND parent = ::GetParent(wnd->m_hWnd)) ::MapWindowPoints(0, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

BOOL bxCSplitTracker::Create(DWORD style, CWnd* parent, UINT id) {
  if (!m_left || !m_right || !parent) return FALSE;
  RegisterBarClass();
  m_transparent = (style & WS_BORDER) != 0;
  const CRect left = RectInParent(m_left);
  const CRect right = RectInParent(m_right);
  const CRect bar(left.right, left.top, right.left, left.bottom);
  return CreateEx(0, kClassName, "", (style & ~WS_BORDER) | WS_CHILD, bar, parent, id);
}

void bxCSplitTracker::MoveGap(int gapLeft) {
  const CRect left = RectInParent(m_left);
  const CRect right = RectInParent(m_right);
  const int gap = right.left - left.right;
  m_left->MoveWindow(left.left, left.top, gapLeft - left.left, left.Height(), TRUE);
  m_right->MoveWindow(gapLeft + gap, right.top, right.right - (gapLeft + gap), right.Height(), TRUE);
  MoveWindow(gapLeft, left.top, gap, left.Height(), TRUE);
}

void bxCSplitTracker::SetSplitPos(int x) {
  const int gap = RectInParent(m_right).left - RectInParent(m_left).right;
  MoveGap(x - gap / 2);
  Invalidate();
}

int bxCSplitTracker::ParentX(POINT point) const {
  ::MapWindowPoints(m_hWnd, ::GetParent(m_hWnd), &point, 1);
  return point.x;
}

void bxCSplitTracker::DrawTracker() {
  const HWND parent = ::GetParent(m_hWnd);
  // A DC of the parent that draws over its children, the bar included.
  const HDC dc = ::GetDCEx(parent, 0, DCX_CACHE);
  if (!dc) return;
  ::DrawFocusRect(dc, &m_tracker);
  CRect inner = m_tracker;
  inner.DeflateRect(1, 1);
  ::DrawFocusRect(dc, &inner);
  ::ReleaseDC(parent, dc);
}

BOOL bxCSplitTracker::OnSetCursor(CWnd*, UINT, UINT) {
  ::SetCursor(LoadCursorA(0, IDC_SIZEWE));
  return TRUE;
}

BOOL bxCSplitTracker::OnEraseBkgnd(CDC* dc) {
  if (m_transparent) return TRUE;
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
  return TRUE;
}

void bxCSplitTracker::OnLButtonDown(UINT, POINT) {
  const CRect left = RectInParent(m_left);
  const CRect right = RectInParent(m_right);
  CRect clip(std::min(left.left + m_minLeft, left.right), left.top, std::max(right.right - m_minRight, right.left),
             left.bottom);
  ::MapWindowPoints(::GetParent(m_hWnd), 0, reinterpret_cast<POINT*>(&clip), 2);
  ::ClipCursor(&clip);
  SetCapture();
  m_tracking = TRUE;
  m_tracker = RectInParent(this);
  DrawTracker();
}

void bxCSplitTracker::OnMouseMove(UINT, POINT point) {
  if (!m_tracking) return;
  DrawTracker();
  const CRect bar = RectInParent(this);
  const int x = ParentX(point);
  m_tracker = x < bar.left || x >= bar.right ? CRect(x - 2, bar.top, x + 2, bar.bottom) : bar;
  DrawTracker();
}

void bxCSplitTracker::OnLButtonUp(UINT, POINT point) {
  if (!m_tracking) return;
  EndTracking();
  const CRect left = RectInParent(m_left);
  const int gap = RectInParent(m_right).left - left.right;
  const int gapLeft = ParentX(point) - gap / 2;
  if (gapLeft == left.right) return;
  ShowWindow(SW_HIDE);
  MoveGap(gapLeft);
  ShowWindow(SW_SHOW);
  ::SendMessageA(::GetParent(m_hWnd), BXM_SPLITMOVED, 0, 0);
}

void bxCSplitTracker::EndTracking() {
  if (!m_tracking) return;
  m_tracking = FALSE;
  ::ClipCursor(nullptr);
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  DrawTracker();
}

void bxCSplitTracker::OnCancelMode() {
  EndTracking();
  CWnd::OnCancelMode();
}

void bxCSplitTracker::OnSysKeyDown(UINT key, UINT repeat, UINT flags) {
  EndTracking();
  CWnd::OnSysKeyDown(key, repeat, flags);
}
