// The link tree's window: the tree control, the splitter bar beside it and
// the tree's notices, which go to the node of the item they concern.
#include <qndul50/winclass.h>

#include <algorithm>

#include "shell/link_tree_view.h"

namespace {

constexpr char kClassName[] = "qndNETLINKVIEWWND";
constexpr UINT kImageBitmap = 129;
constexpr int kImageWidth = 12;
constexpr int kImageGrowth = 8;
// Pixels of this colour in the bitmap become transparent when the image list is made.
constexpr COLORREF kImageMask = RGB(128, 128, 0);
// The splitter starts at half the width but never left of this.
constexpr int kLeastSplitter = 60;
// The pane right of the bar is at least this wide, the bar included.
constexpr int kLeastRightPane = 22;

}  // namespace

// The window goes while this object is whole: messages sent during DestroyWindow still reach this
// class's WindowProc, and m_tree and m_images still exist.
qndCNetLinkWnd::~qndCNetLinkWnd() {
  if (m_hWnd) DestroyWindow();
}

BOOL qndCNetLinkWnd::Create(CWnd* parent, UINT id, const RECT& rect, DWORD style) {
  if (!bxRegisterWindowClass(CS_DBLCLKS, &AfxWndProc, 0, 0, 0, 0, kClassName)) return FALSE;
  return CWnd::Create(kClassName, nullptr, style, rect, parent, id);
}

LRESULT qndCNetLinkWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The halves of lParam are signed. With the mouse captured the pointer can be left of the
  // window, where a low word of 0xFFFB has to read as -5 and not 65531.
  const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  switch (message) {
    case WM_CREATE:
      if (CWnd::WindowProc(message, wParam, lParam) == -1) return -1;
      return OnCreate() ? 0 : -1;
    case WM_SIZE:
      OnSize(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_ERASEBKGND:
      // Nothing is erased, which avoids flicker: OnPaint fills what the tree control does not
      // cover.
      return 1;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_SETCURSOR:
      if (static_cast<HWND>(wParam) == m_hWnd && OnSetCursor()) return TRUE;
      break;
    case WM_LBUTTONDOWN:
      OnButtonDown(at);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(at);
      return 0;
    case WM_LBUTTONUP:
      OnButtonUp();
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the capture in mid-drag. Inverting once more removes the drawn bar,
      // and m_nSplitter keeps its old value, so the drag is cancelled.
      if (m_bDragging) {
        InvertDragBar();
        m_bDragging = FALSE;
      }
      return 0;
    case WM_NOTIFY:
      if (lParam && reinterpret_cast<const NMHDR*>(lParam)->idFrom == kTreeId)
        return OnTreeNotify(*reinterpret_cast<const NMHDR*>(lParam));
      break;
    case WM_CONTEXTMENU:
      if (static_cast<HWND>(wParam) == m_tree.m_hWnd) {
        OnContextMenu();
        return 0;
      }
      break;
    case WM_COMMAND:
      // A zero lParam marks a menu choice; notices from controls carry a window handle and go to
      // the base class.
      if (lParam == 0) {
        OnMenuCommand(LOWORD(wParam));
        return 0;
      }
      break;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

BOOL qndCNetLinkWnd::OnCreate() {
  const DWORD style = WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_DISABLEDRAGDROP;
  if (!m_tree.Create(style, CRect(0, 0, 0, 0), this, kTreeId)) return FALSE;
  // Without the bitmap the tree just has no pictures. The control does not own the list, so
  // m_images has to live as long as m_tree.
  if (m_images.Create(kImageBitmap, kImageWidth, kImageGrowth, kImageMask))
    m_tree.SetImageList(&m_images, TVSIL_NORMAL);
  Layout();
  return TRUE;
}

void qndCNetLinkWnd::OnSize(int cx, int cy) {
  if (cx == m_lastCx && cy == m_lastCy) return;
  Layout();
}

void qndCNetLinkWnd::Layout() {
  CRect client;
  GetClientRect(&client);
  m_lastCx = client.Width();
  m_lastCy = client.Height();
  if (!m_tree.m_hWnd) return;
  if (!m_pOwner->HasSplitter()) {
    m_tree.MoveWindow(0, 0, client.Width(), client.Height());
    return;
  }
  // Chosen once: a width of 400 gives 200, a width of 100 gives 60. Later size changes leave the
  // bar where it is.
  if (m_nSplitter < 0) m_nSplitter = std::max(client.Width() / 2, kLeastSplitter);
  m_tree.MoveWindow(0, 0, m_nSplitter, client.Height());
  Invalidate(FALSE);
}

void qndCNetLinkWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  if (!m_pOwner->HasSplitter() || m_nSplitter < 0) {
    dc.FillSolidRect(&client, face);
    return;
  }
  const int bar = m_nSplitter;
  // Keeps the last fill's width positive: with the bar at 200 in a client 205 wide, right is 222
  // and the fill is 222 - 200 - 6 = 16 wide.
  const int right = std::max<int>(client.right, bar + kLeastRightPane);
  dc.FillSolidRect(bar, 0, 1, client.Height(), ::GetSysColor(COLOR_BTNHIGHLIGHT));
  dc.FillSolidRect(bar + 1, 0, 4, client.Height(), face);
  dc.FillSolidRect(bar + 5, 0, 1, client.Height(), ::GetSysColor(COLOR_BTNSHADOW));
  dc.FillSolidRect(bar + kBarWidth, 0, right - bar - kBarWidth, client.Height(), face);
}

BOOL qndCNetLinkWnd::InBar(POINT at) const {
  return m_pOwner->HasSplitter() && m_nSplitter >= 0 && at.x >= m_nSplitter && at.x < m_nSplitter + kBarWidth;
}

BOOL qndCNetLinkWnd::OnSetCursor() {
  POINT at{};
  ::GetCursorPos(&at);
  ScreenToClient(&at);
  if (!InBar(at)) return FALSE;
  ::SetCursor(::LoadCursorA(0, IDC_SIZEWE));
  return TRUE;
}

// Inverting twice at the same m_dragPos restores the pixels, so each call that draws the bar needs
// a second one before m_dragPos changes or the drag ends.
void qndCNetLinkWnd::InvertDragBar() {
  CClientDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.PatBlt(m_dragPos, 0, kBarWidth, client.Height(), DSTINVERT);
}

void qndCNetLinkWnd::OnButtonDown(POINT at) {
  if (!InBar(at)) return;
  SetCapture();
  m_bDragging = TRUE;
  // Remembers where inside the bar it was gripped, so it does not jump: gripped at 203 with the
  // bar at 200, a move to 150 puts it at 147.
  m_dragOffset = at.x - m_nSplitter;
  m_dragPos = m_nSplitter;
  InvertDragBar();
}

void qndCNetLinkWnd::OnMouseMove(POINT at) {
  if (!m_bDragging) return;
  CRect client;
  GetClientRect(&client);
  // The inner max keeps the upper bound from falling below 0 in a window narrower than the bar;
  // std::clamp requires ordered bounds.
  const int pos = std::clamp(static_cast<int>(at.x) - m_dragOffset, 0, std::max(0, client.Width() - kBarWidth));
  if (pos == m_dragPos) return;
  InvertDragBar();
  m_dragPos = pos;
  InvertDragBar();
}

void qndCNetLinkWnd::OnButtonUp() {
  if (!m_bDragging) return;
  InvertDragBar();
  // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED at once
  // and that case would invert the bar again.
  m_bDragging = FALSE;
  const int pos = m_dragPos;
  ::ReleaseCapture();
  if (pos == m_nSplitter) return;
  m_nSplitter = pos;
  Layout();
}

// Asks the source for a fresh node by the id kept as the item's data. The caller owns it; the
// result is null without a selection or a source, or when the source fails.
std::unique_ptr<LinkNode> qndCNetLinkWnd::CaretNode() {
  std::unique_ptr<LinkNode> node;
  HTREEITEM caret = m_tree.GetSelectedItem();
  LinkSource* source = m_pOwner->Source();
  if (!caret || !source || FAILED(source->GetNode(m_tree.GetItemData(caret), node))) node.reset();
  return node;
}

LRESULT qndCNetLinkWnd::OnTreeNotify(const NMHDR& header) {
  // While the view is changing the tree, its notices are not passed to any node.
  if (m_pOwner->IsUpdating()) return 0;
  if (header.code == TVN_SELCHANGED) {
    const auto& change = reinterpret_cast<const NMTREEVIEWA&>(header);
    std::unique_ptr<LinkNode> node;
    if (LinkSource* source = m_pOwner->Source()) source->GetNode(static_cast<DWORD_PTR>(change.itemNew.lParam), node);
  } else if (header.code == NM_DBLCLK) {
    if (std::unique_ptr<LinkNode> node = CaretNode()) node->Activate();
  }
  return 0;
}

// The choice comes back as a posted WM_COMMAND with a zero lParam. By then this node is released,
// so OnMenuCommand fetches the selected item's node again.
void qndCNetLinkWnd::OnContextMenu() {
  std::unique_ptr<LinkNode> node = CaretNode();
  HMENU menu = 0;
  if (!node || FAILED(node->GetMenu(menu)) || !menu) return;
  POINT at{};
  ::GetCursorPos(&at);
  ::TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, m_hWnd, 0);
  ::DestroyMenu(menu);
}

void qndCNetLinkWnd::OnMenuCommand(UINT command) {
  if (std::unique_ptr<LinkNode> node = CaretNode()) node->DoCommand(command);
}
