/*
 * Turns mouse and key input into engine edits on one drawing. A press chooses the kind of drag and
 * sets its starting rectangle; mouse moves recompute the dragged rectangle from that start, and
 * the release maps it to page coordinates and runs the matching command. m_edit is the record
 * shared with the engine: inputs go in before Run, and the selection, handles and frame are read
 * from it for painting and hit tests. The drawing is painted through a cached bitmap that Redraw
 * marks stale, while the drag outline is inverted straight onto the screen. Conversions depend on
 * m_inner, which LayOut sets.
 */
#include "charts/pictograph_edit_window.h"

#include <platform/afx/msg_map.h>
#include <platform/gdi.h>
#include <platform/rect.h>
#include <platform/user.h>
#include <qnden50/objects.h>

#include <algorithm>

#include "charts/pictograph_edit_geometry.h"
#include "controls/preview_ctrl.h"

// Without CS_DBLCLKS Windows would send a second press as another button-down, and OnLButtonDblClk
// would never run.
const bxControlClassInfo bxCPictographEditWindow::kClassInfo{"bxCPictographEditWindow",
                                                             CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, TRUE, nullptr};

namespace {

// Inside a dialog the arrow keys normally move the focus between controls; DLGC_WANTARROWS brings
// them to OnKeyDown instead.
constexpr UINT kWantedKeys = DLGC_BUTTON | DLGC_WANTCHARS | DLGC_WANTARROWS;

// Sorts the edges, since a drag up or to the left leaves them reversed: {50, 40, 10, 20} becomes
// {10, 20, 50, 40}.
RECT Normalized(const RECT& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

// The item's outer and shown rectangles in inches; FALSE when the engine
// cannot say.
bool ItemRectsInInches(qxItem* item, RECT* outer, RECT* inner) {
  // The outputs are written only after all eight measures convert, so on false they hold nothing
  // usable and the caller must not read them.
  qxGeometryAttrs geometry{};
  for (int i = 0; i < 4; ++i) geometry.frameStates[i] = geometry.boundsStates[i] = qxStateValid;
  if (qxGetObjectGeometry(reinterpret_cast<qxObject*>(item), &geometry) != qxOK) return false;
  LONG values[2][4];
  for (int i = 0; i < 4; ++i) {
    qxMeasure converted{};
    // The conversion signals failure with 0, unlike the geometry query above, which signals
    // success with qxOK.
    if (qxConvertMeasure(&geometry.frame[i], qxUnitInches, 0, &converted) == 0) return false;
    values[0][i] = converted.value;
    if (qxConvertMeasure(&geometry.bounds[i], qxUnitInches, 0, &converted) == 0) return false;
    values[1][i] = converted.value;
  }
  // Each rectangle comes as its left, top, width and height.
  *outer = {values[0][0], values[0][1], values[0][0] + values[0][2], values[0][1] + values[0][3]};
  *inner = {values[1][0], values[1][1], values[1][0] + values[1][2], values[1][1] + values[1][3]};
  return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(bxCPictographEditWindow, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_RBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_KEYDOWN()
  ON_WM_SETCURSOR()
  ON_WM_KILLFOCUS()
  ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

LPCSTR RegisterPictographEditClass() { return bxCPictographEditWindow::RegisterClass(); }

bxCPictographEditWindow::bxCPictographEditWindow() { m_edit.window = 1; }

// The caller fills the command's inputs (point, point2, extend, hitSelected) first; results such
// as hitItem come back in the same record.
void bxCPictographEditWindow::Run(LONG command) {
  m_edit.command = command;
  qxPictographEditCommand(&m_edit);
}

void bxCPictographEditWindow::SetPictograph(qxPictograph* pictograph, qxPage* page) {
  // A drag in progress refers to the old page's handles and frame, so it is dropped before the
  // record is replaced.
  if (IsTracking()) CancelTracking();
  m_pPictograph = pictograph;
  // Nothing of the page shown before stays: its selection, handles, frame.
  m_edit = qxPictographEdit{};
  m_edit.window = 1;
  m_edit.page = page;
  if (page != nullptr) Run(qxPictEditStart);
  LayOut();
  Redraw();
}

// Usable before the window exists: the level is kept and only the repaint is skipped. Values
// outside the range are clamped, so 1500 becomes 1024 and -5 becomes 0.
void bxCPictographEditWindow::SetLevel(LONG level) {
  const LONG old = m_nLevel;
  m_nLevel = std::clamp<LONG>(level, 0, kPictographFullLevel);
  if (m_hWnd == 0) return;
  m_bPictureValid = FALSE;
  RECT client;
  GetClientRect(&client);
  // Only bands around the old and the new line are invalidated. Each covers 4 pixels either side
  // of the line, enough for the marker, which reaches 3. The cached bitmap is still rendered again
  // in full; the paint merely copies less of it.
  for (LONG at : {old, m_nLevel}) {
    const LONG line = LevelLinePosition(at, m_inner, m_bVertical != FALSE);
    RECT band = m_bVertical ? RECT{client.left, line - 4, client.right, line + 5}
                            : RECT{line - 4, client.top, line + 5, client.bottom};
    InvalidateRect(&band, FALSE);
  }
}

void bxCPictographEditWindow::SetVertical(BOOL vertical) {
  m_bVertical = vertical != FALSE;
  LayOut();
  Redraw();
}

// Nothing is sent to the engine, but a level drag has already changed m_nLevel through SetLevel
// and that change stays. The outline needs no second inversion because the full repaint covers it;
// clearing m_bDrawn keeps OnPaint from drawing it again.
void bxCPictographEditWindow::CancelTracking() {
  if (m_hWnd != 0 && GetCapture() == this) ReleaseCapture();
  m_nTracking = kNone;
  m_bDrawn = FALSE;
  Redraw();
}

void bxCPictographEditWindow::LayOut() {
  if (m_hWnd == 0) return;
  RECT client;
  GetClientRect(&client);
  const bxPictographEditLayout layout = LayOutPictographEdit(client, m_bVertical != FALSE);
  m_strip = layout.strip;
  m_inner = layout.area;
  // The strip keeps its full length; only the drawing's rectangle is fitted to the page's
  // proportions.
  if (m_edit.page != nullptr) FitRectToObjectAspect(reinterpret_cast<qxObject*>(m_edit.page), &m_inner, 0);
}

void bxCPictographEditWindow::Redraw() {
  m_bPictureValid = FALSE;
  if (m_hWnd != 0) Invalidate(FALSE);
}

void bxCPictographEditWindow::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  LayOut();
  Redraw();
}

// Claims the background is erased. RenderPicture fills the whole client area in the bitmap, so
// erasing here would only add flicker.
BOOL bxCPictographEditWindow::OnEraseBkgnd(CDC*) { return TRUE; }

// Handles 0 and 7 are opposite corners. Callers treat an empty result as "no handles", which also
// covers a selection with no width or no height.
RECT bxCPictographEditWindow::SelectionBounds() const {
  return {m_edit.handles[0].x, m_edit.handles[0].y, m_edit.handles[7].x, m_edit.handles[7].y};
}

void bxCPictographEditWindow::RenderPicture(CDC& dc, const RECT& client) {
  dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
  if (m_edit.page != nullptr) DrawObjectInRect(dc.GetSafeHdc(), reinterpret_cast<qxObject*>(m_edit.page), m_inner);
  // Handles: every selected item's corners and edge middles, and the
  // selection's own eight when it has a size.
  CBrush black;
  black.CreateSolidBrush(RGB(0, 0, 0));
  CPen white;
  white.CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  CBrush* oldBrush = dc.SelectObject(&black);
  CPen* oldPen = dc.SelectObject(&white);
  for (LONG i = 0; i < m_edit.itemHandles.GetSize(); ++i) {
    const POINT p = PageToWindow(m_edit.itemHandles.GetPoint(i), m_edit.frame, m_inner);
    // GDI leaves out the right and bottom edges, so this draws 3 by 3 pixels, and the selection's
    // own handles below come out 5 by 5, the size of the hit box. The white outline keeps the
    // black centre visible on dark items.
    dc.Rectangle(p.x - 2, p.y - 2, p.x + 1, p.y + 1);
  }
  const RECT bounds = SelectionBounds();
  if (!IsRectEmpty(&bounds)) {
    for (const POINT& handle : m_edit.handles) {
      const POINT p = PageToWindow(handle, m_edit.frame, m_inner);
      dc.Rectangle(p.x - 3, p.y - 3, p.x + 2, p.y + 2);
    }
  }
  // The level line across the drawing and its marker in the strip.
  CPen line;
  line.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  // The black brush stays selected, so the marker triangle is filled. With the line at y = 100 its
  // corners lie at y 97, 100 and 103, pointing at the drawing.
  dc.SelectObject(&line);
  const LONG at = LevelLinePosition(m_nLevel, m_inner, m_bVertical != FALSE);
  if (m_bVertical) {
    dc.MoveTo(client.left + 4, at);
    dc.LineTo(client.right, at);
    const POINT marker[3] = {{m_strip.left, at - 3}, {m_strip.left + 3, at}, {m_strip.left, at + 3}};
    dc.Polygon(marker, 3);
  } else {
    dc.MoveTo(at, client.top + 4);
    dc.LineTo(at, client.bottom);
    const POINT marker[3] = {{at - 3, m_strip.top}, {at, m_strip.top + 3}, {at + 3, m_strip.top}};
    dc.Polygon(marker, 3);
  }
  // m_picture outlives this call, so the old pen and brush go back before the local ones are
  // destroyed; GDI objects must not be deleted while selected.
  dc.SelectObject(oldPen);
  dc.SelectObject(oldBrush);
}

void bxCPictographEditWindow::OnPaint() {
  // Constructed ahead of the early returns: it validates the update region, without which Windows
  // would keep sending WM_PAINT.
  CPaintDC dc(this);
  RECT client;
  GetClientRect(&client);
  const SIZE size{client.right - client.left, client.bottom - client.top};
  if (size.cx <= 0 || size.cy <= 0) return;
  if (m_picture.GetSafeHdc() == 0 && !m_picture.CreateCompatibleDC(&dc)) return;
  if (m_bitmap.GetSafeHandle() == 0 || size.cx != m_bitmapSize.cx || size.cy != m_bitmapSize.cy) {
    m_bitmap.DeleteObject();
    // Made compatible with the window's DC, because a new memory DC holds a monochrome bitmap. If
    // creation fails the handle stays empty, so the next paint tries again.
    if (!m_bitmap.CreateCompatibleBitmap(&dc, size.cx, size.cy)) return;
    m_bitmapSize = size;
    m_bPictureValid = FALSE;
  }
  CBitmap* previous = m_picture.SelectObject(&m_bitmap);
  if (!m_bPictureValid) {
    RenderPicture(m_picture, client);
    m_bPictureValid = TRUE;
  }
  dc.BitBlt(0, 0, size.cx, size.cy, &m_picture, 0, 0, SRCCOPY);
  // Deselecting the bitmap lets a later resize delete it.
  m_picture.SelectObject(previous);
  if (m_bDrawn) {
    // A paint during a drag keeps the dragged rectangle showing.
    m_bDrawn = FALSE;
    DrawDragged();
  }
}

// The dragged rectangle is shown and hidden by inverting it on screen.
void bxCPictographEditWindow::DrawDragged() {
  // Drawing the same rectangle twice restores the pixels, so calls must pair up with m_dragged
  // unchanged between them. m_bDrawn records which half of the pair is due.
  CClientDC dc(this);
  const int oldRop = dc.SetROP2(R2_NOT);
  CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
  const RECT r = Normalized(m_dragged);
  // The added 1 makes up for the right and bottom edges that Rectangle leaves out.
  dc.Rectangle(r.left, r.top, r.right + 1, r.bottom + 1);
  dc.SelectObject(oldBrush);
  dc.SetROP2(oldRop);
  m_bDrawn = !m_bDrawn;
}

void bxCPictographEditWindow::SetLevelFrom(POINT point) { SetLevel(LevelAtPoint(point, m_inner, m_bVertical != FALSE)); }

// Needs exactly one selected item with its eight handles; on false ButtonDown starts a resize
// instead.
bool bxCPictographEditWindow::StartCrop(int handle) {
  if (m_edit.selection.size() != 1 || m_edit.itemHandles.GetSize() < 8) return false;
  // The item's shown part is known in page coordinates; its whole extent is
  // mapped alongside it from the engine's measures.
  const RECT shownPage{m_edit.itemHandles.GetPoint(0).x, m_edit.itemHandles.GetPoint(0).y,
                       m_edit.itemHandles.GetPoint(7).x, m_edit.itemHandles.GetPoint(7).y};
  RECT outerInches, innerInches;
  RECT outerPage = shownPage;
  // Applies to the outer rectangle the mapping that takes the inner one to the shown part. If the
  // inner edges 100 and 300 show at page 10 and 50, outer edges 0 and 400 land at -10 and 70.
  // Without usable measures the limits stay at the shown part, so the crop can only shrink it.
  if (ItemRectsInInches(m_edit.selection.front(), &outerInches, &innerInches) &&
      innerInches.right != innerInches.left && innerInches.bottom != innerInches.top)
    outerPage = PageRectToWindow(outerInches, innerInches, shownPage);
  m_dragged = PageRectToWindow(shownPage, m_edit.frame, m_inner);
  m_limits = Normalized(PageRectToWindow(outerPage, m_edit.frame, m_inner));
  m_nHandle = handle;
  return true;
}

void bxCPictographEditWindow::ButtonDown(UINT flags, POINT point) {
  SetFocus();
  m_press = point;
  if (m_pPictograph == nullptr || m_edit.page == nullptr || IsTracking()) return;
  if (PtInRect(&m_strip, point)) {
    SetCapture();
    m_nTracking = kLevel;
    SetLevelFrom(point);
    return;
  }
  POINT handles[8];
  for (int i = 0; i < 8; ++i) handles[i] = PageToWindow(m_edit.handles[i], m_edit.frame, m_inner);
  const RECT bounds = SelectionBounds();
  // Handles count only when the selection has a size; otherwise several of them would coincide.
  const int handle = IsRectEmpty(&bounds) ? -1 : HandleAtPoint(point, handles);
  if (handle >= 0) {
    if ((flags & MK_CONTROL) != 0 && StartCrop(handle)) {
      m_nTracking = kCrop;
    } else {
      m_dragged = {handles[0].x, handles[0].y, handles[7].x, handles[7].y};
      m_nHandle = handle;
      m_nTracking = kResize;
    }
  } else {
    m_edit.point = WindowToPage(point, m_edit.frame, m_inner);
    Run(qxPictEditHitTest);
    const bool shift = (flags & MK_SHIFT) != 0;
    if (m_edit.hitItem == nullptr) {
      Run(qxPictEditClear);
      Redraw();
      UpdateWindow();
      m_dragged = {point.x, point.y, point.x, point.y};
      m_nTracking = kRubberBand;
    } else if (shift || m_edit.hitSelected == 0) {
      // Passes the wanted state: an unselected item becomes selected, and Shift on a selected one
      // deselects it. The return below comes before any drag starts, so moving an item takes
      // another press on it.
      m_edit.hitSelected = m_edit.hitSelected == 0 ? 1 : 0;
      m_edit.extend = shift ? 1 : 0;
      Run(qxPictEditClick);
      Redraw();
      return;
    } else {
      m_dragged = {handles[0].x, handles[0].y, handles[7].x, handles[7].y};
      m_nTracking = kMove;
    }
  }
  // Later moves are measured from this fixed copy rather than from the last rectangle, so rounding
  // and limits do not add up over the drag.
  m_start = m_dragged;
  SetCapture();
  DrawDragged();
}

void bxCPictographEditWindow::Track(UINT flags, POINT point) {
  // The pointer may leave the drawing while the mouse is captured; the drag then stops at its
  // edge.
  const POINT at = KeepInside(point, m_inner);
  if (m_nTracking == kLevel) {
    SetLevelFrom(at);
    return;
  }
  const bool shift = (flags & MK_SHIFT) != 0;
  const POINT distance{at.x - m_press.x, at.y - m_press.y};
  RECT next = m_dragged;
  switch (m_nTracking) {
    case kRubberBand: next = {m_press.x, m_press.y, at.x, at.y}; break;
    case kMove: {
      const POINT d = LimitMove(m_start, distance, shift, m_inner);
      next = m_start;
      OffsetRect(&next, d.x, d.y);
      break;
    }
    case kCrop: next = DragHandleEdges(m_start, m_nHandle, distance, shift, &m_limits); break;
    case kResize: next = DragHandleEdges(m_start, m_nHandle, distance, shift, nullptr); break;
    default: return;
  }
  if (EqualRect(&next, &m_dragged)) return;
  // The old outline must be inverted away before m_dragged changes, or it would stay on the
  // screen.
  if (m_bDrawn) DrawDragged();
  m_dragged = next;
  DrawDragged();
}

void bxCPictographEditWindow::ButtonUp(UINT flags, POINT point) {
  if (!IsTracking()) return;
  const Tracking mode = m_nTracking;
  if (GetCapture() == this) ReleaseCapture();
  // Takes in the release position, which may differ from the last mouse move. The outline is then
  // removed before the engine changes the drawing.
  Track(flags, point);
  if (m_bDrawn) DrawDragged();
  m_nTracking = kNone;
  if (mode == kLevel) {
    // Only a level drag notifies the parent. The notification code 0 equals BN_CLICKED, so a
    // button-click handler receives it.
    if (CWnd* parent = GetParent())
      parent->SendMessage(WM_COMMAND, MAKELONG(GetDlgCtrlID(), 0), static_cast<LPARAM>(m_hWnd));
    return;
  }
  const RECT page = WindowRectToPage(m_dragged, m_edit.frame, m_inner);
  m_edit.point = {page.left, page.top};
  m_edit.point2 = {page.right, page.bottom};
  switch (mode) {
    case kRubberBand:
      m_edit.extend = (flags & MK_SHIFT) != 0 ? 1 : 0;
      Run(qxPictEditRubberBand);
      break;
    case kMove: {
      const RECT start = WindowRectToPage(m_start, m_edit.frame, m_inner);
      // Move takes a distance, not a position: a left edge going from page 100 to 150 gives 50.
      m_edit.point = {page.left - start.left, page.top - start.top};
      Run(qxPictEditMove);
      break;
    }
    case kCrop: Run(qxPictEditCrop); break;
    case kResize: Run(qxPictEditResize); break;
    default: break;
  }
  Redraw();
}

void bxCPictographEditWindow::OnLButtonDown(UINT flags, CPoint point) { ButtonDown(flags, point); }
void bxCPictographEditWindow::OnRButtonDown(UINT flags, CPoint point) { ButtonDown(flags, point); }
void bxCPictographEditWindow::OnLButtonUp(UINT flags, CPoint point) { ButtonUp(flags, point); }
void bxCPictographEditWindow::OnRButtonUp(UINT flags, CPoint point) { ButtonUp(flags, point); }

void bxCPictographEditWindow::OnMouseMove(UINT flags, CPoint point) {
  if (IsTracking()) Track(flags, point);
}

void bxCPictographEditWindow::OnLButtonDblClk(UINT, CPoint) {
  if (m_edit.page == nullptr) return;
  // Mapping the inner rectangle through itself gives the whole frame, so the rubber band command
  // covers the entire drawing. The button-up that follows finds no drag and does nothing.
  const RECT all = WindowRectToPage(m_inner, m_edit.frame, m_inner);
  m_edit.point = {all.left, all.top};
  m_edit.point2 = {all.right, all.bottom};
  m_edit.extend = 0;
  Run(qxPictEditRubberBand);
  Redraw();
}

void bxCPictographEditWindow::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  POINT step{};
  switch (key) {
    case VK_LEFT: step.x = -1; break;
    case VK_RIGHT: step.x = 1; break;
    case VK_UP: step.y = -1; break;
    case VK_DOWN: step.y = 1; break;
    default: break;
  }
  if ((step.x == 0 && step.y == 0) || m_edit.selection.empty() || m_edit.page == nullptr) {
    CWnd::OnKeyDown(key, repeat, flags);
    return;
  }
  // One window pixel, at least one page unit.
  POINT d = WindowDistanceToPage(step, m_edit.frame, m_inner);
  // A step can round to 0 where one pixel is less than a page unit, and the key would then do
  // nothing.
  if (step.x != 0 && d.x == 0) d.x = step.x;
  if (step.y != 0 && d.y == 0) d.y = step.y;
  m_edit.point = d;
  Run(qxPictEditMove);
  Redraw();
}

BOOL bxCPictographEditWindow::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (hitTest != HTCLIENT) return CWnd::OnSetCursor(wnd, hitTest, message);
  LPCSTR shape = IDC_ARROW;
  int handle = -1;
  if (m_nTracking == kRubberBand) {
    shape = IDC_CROSS;
  } else if (m_nTracking == kCrop || m_nTracking == kResize) {
    handle = m_nHandle;
  } else if (m_nTracking == kNone) {
    POINT point;
    // The message carries no position, so the pointer is read in screen coordinates and converted.
    GetCursorPos(&point);
    ScreenToClient(&point);
    POINT handles[8];
    for (int i = 0; i < 8; ++i) handles[i] = PageToWindow(m_edit.handles[i], m_edit.frame, m_inner);
    const RECT bounds = SelectionBounds();
    if (!IsRectEmpty(&bounds)) handle = HandleAtPoint(point, handles);
  }
  // Indexed by handle: top row 0 to 2, sides 3 and 4, bottom row 5 to 7. Opposite corners share a
  // diagonal.
  static const LPCSTR kHandleCursors[8] = {IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE,
                                               IDC_SIZEWE,   IDC_SIZENESW, IDC_SIZENS, IDC_SIZENWSE};
  if (handle >= 0) shape = kHandleCursors[handle];
  ::SetCursor(LoadCursorA(0, shape));
  // TRUE ends the processing, so the class cursor does not replace this one.
  return TRUE;
}

// Switching away in the middle of a drag drops it rather than applying it.
void bxCPictographEditWindow::OnKillFocus(CWnd* next) {
  CWnd::OnKillFocus(next);
  if (IsTracking()) CancelTracking();
}

UINT bxCPictographEditWindow::OnGetDlgCode() { return kWantedKeys; }
