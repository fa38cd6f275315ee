// The multi-thumb slider: thumbs kept sorted by value, the parent's queries
// and reports through a stack of notification records, layout, offscreen
// painting, mouse drags that may drag a thumb off, and the keys.
#include <qndul50/multislider.h>

#include <platform/afx/module_state.h>
#include <platform/gdi.h>
#include <platform/user.h>
#include <platform/user/draw_utils.h>

#include <algorithm>
#include <new>

// The control keeps a sorted list of owned thumbs, one of them current, and lets the user add,
// select, drag and remove them. Mouse and key handlers first ask the parent through the OnQuery
// methods, then change the list through AddThumb, MoveThumb, RemoveThumb or SelectThumb, which
// report the change when notify is set. Both questions and reports pass through Send as
// WM_COMMAND. Layout must have run before drawing or hit testing, since it sets the band, groove
// and travel rectangles that turn values into pixels and back.
IMPLEMENT_DYNAMIC(bxCMultiSlider, CWnd)

const bxControlClassInfo bxCMultiSlider::kClassInfo{"bxCMultiSlider", 0, FALSE, nullptr};

namespace {

// Indexes into m_cursors, so the order here fixes the slots.
enum CursorKind { kBandCursor, kGrooveCursor, kThumbCursor, kDragCursor };

// Points of a thumb in its own axes: u across the slider's axis of travel
// (x when horizontal), v along the pointer (y when horizontal).
struct ThumbAxes {
  bool vertical;
  POINT at(int u, int v) const { return vertical ? POINT{v, u} : POINT{u, v}; }
};

// LineTo leaves out the end pixel, so callers that need it covered must aim one further or start
// the next line there. The pen is deselected before it is deleted.
void Line(HDC dc, POINT from, POINT to, COLORREF color) {
  const HPEN pen = ::CreatePen(PS_SOLID, 1, color);
  const HGDIOBJ old = ::SelectObject(dc, pen);
  ::MoveToEx(dc, from.x, from.y, nullptr);
  ::LineTo(dc, to.x, to.y);
  ::SelectObject(dc, old);
  ::DeleteObject(pen);
}

}  // namespace

bxCMultiSlider::bxCMultiSlider() = default;

// The DC gets its first bitmap back before it is deleted, so m_hBitmap is no longer selected
// anywhere when it is deleted in turn.
bxCMultiSlider::~bxCMultiSlider() {
  if (m_hMemDC) {
    ::SelectObject(m_hMemDC, m_hOldBitmap);
    ::DeleteDC(m_hMemDC);
  }
  if (m_hBitmap) ::DeleteObject(m_hBitmap);
}

BOOL bxCMultiSlider::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  const LPCSTR name = RegisterClass();
  return name && CWnd::Create(name, nullptr, style | WS_CHILD, rect, parent, id);
}

// std::clamp is undefined when the upper bound is below the lower one; with a minimum of 10 and a
// maximum of 5 the inner max makes each value 10.
LONG bxCMultiSlider::Clamp(LONG value) const { return std::clamp(value, m_nMin, std::max(m_nMin, m_nMax)); }

bxCSliderThumb* bxCMultiSlider::GetThumb(int index) const {
  return index >= 0 && index < GetThumbCount() ? m_thumbs[static_cast<size_t>(index)].get() : nullptr;
}

// Returns the thumb count when the pointer is not in the list. It compares addresses and does not
// read the thumb.
size_t bxCMultiSlider::IndexOf(const bxCSliderThumb* thumb) const {
  for (size_t i = 0; i < m_thumbs.size(); ++i)
    if (m_thumbs[i].get() == thumb) return i;
  return m_thumbs.size();
}

// Goes past equal values, so a newcomer lands after its equals: 20 put into 10, 20, 20, 30 gets
// index 3.
size_t bxCMultiSlider::InsertionPoint(LONG value) const {
  size_t at = 0;
  while (at < m_thumbs.size() && m_thumbs[at]->m_nValue <= value) ++at;
  return at;
}

// The record stays on m_stack just while the parent handles the message, and a handler that
// triggers another notification gets the newer record on top. The result starts as the caller set
// it, 1 in the calls here, so a slider without a parent or with a silent one gets a yes.
LONG bxCMultiSlider::Send(bxMultiSliderNotify record) {
  const HWND parent = m_hWnd ? ::GetParent(m_hWnd) : 0;
  if (!parent) return record.result;
  m_stack.push_back(&record);
  ::SendMessageA(parent, WM_COMMAND, static_cast<WPARAM>(MAKELONG(GetDlgCtrlID(), record.code)),
                 static_cast<LPARAM>(m_hWnd));
  m_stack.pop_back();
  return record.result;
}

std::unique_ptr<bxCSliderThumb> bxCMultiSlider::CreateThumb(LONG value) {
  return std::make_unique<bxCSliderThumb>(value);
}

// Taking the pointer by value is what deletes the thumb: it is destroyed as the call ends.
void bxCMultiSlider::DeleteThumb(std::unique_ptr<bxCSliderThumb>) {}

// The thumb field is null because the thumb does not exist until the answer is yes.
BOOL bxCMultiSlider::OnQueryAdd(LONG value) { return Send({BX_MSN_QUERYADD, nullptr, value, nullptr, 0, 1}) != 0; }

BOOL bxCMultiSlider::OnQueryDragRemove(bxCSliderThumb* thumb) {
  return Send({BX_MSN_QUERYDRAGREMOVE, thumb, bxCSliderThumb::GetValue(thumb), nullptr, 0, 1}) != 0;
}

// The record carries the proposed value first and the thumb's present value as the old one.
BOOL bxCMultiSlider::OnQueryMove(bxCSliderThumb* thumb, LONG value) {
  return Send({BX_MSN_QUERYMOVE, thumb, value, nullptr, bxCSliderThumb::GetValue(thumb), 1}) != 0;
}

BOOL bxCMultiSlider::OnQuerySelect(bxCSliderThumb* thumb) {
  return Send({BX_MSN_QUERYSELECT, thumb, bxCSliderThumb::GetValue(thumb), m_pCurrent,
               bxCSliderThumb::GetValue(m_pCurrent), 1}) != 0;
}

void bxCMultiSlider::OnThumbAdded(bxCSliderThumb* thumb) {
  Send({BX_MSN_ADDED, thumb, bxCSliderThumb::GetValue(thumb), nullptr, 0, 1});
}

void bxCMultiSlider::OnThumbRemoved(bxCSliderThumb* thumb, LONG value) {
  Send({BX_MSN_REMOVED, thumb, value, nullptr, 0, 1});
}

void bxCMultiSlider::OnThumbMoved(bxCSliderThumb* thumb) {
  Send({BX_MSN_MOVED, thumb, bxCSliderThumb::GetValue(thumb), nullptr, 0, 1});
}

// The previous value is passed in, as it was read before the selection changed.
void bxCMultiSlider::OnSelectionChanged(bxCSliderThumb* previous, LONG previousValue) {
  Send({BX_MSN_SELCHANGED, m_pCurrent, bxCSliderThumb::GetValue(m_pCurrent), previous, previousValue, 1});
}

bxCSliderThumb* bxCMultiSlider::AddThumb(LONG value, BOOL notify, BOOL redraw) {
  value = Clamp(value);
  bxCSliderThumb* added = nullptr;
  try {
    std::unique_ptr<bxCSliderThumb> thumb = CreateThumb(value);
    if (!thumb) return nullptr;
    // Set again after CreateThumb, so the thumb's value matches the position chosen for it even if
    // the factory stored another one.
    thumb->m_nValue = value;
    added = thumb.get();
    m_thumbs.insert(m_thumbs.begin() + static_cast<std::ptrdiff_t>(InsertionPoint(value)), std::move(thumb));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  // The first thumb becomes current without a query, and the parent hears of the selection before
  // it hears of the addition.
  if (!m_pCurrent) SelectThumb(added, notify, FALSE);
  if (notify) OnThumbAdded(added);
  if (redraw) Repaint();
  return added;
}

bxCSliderThumb* bxCMultiSlider::AddThumbAtFraction(double fraction, BOOL notify, BOOL redraw) {
  fraction = std::clamp(fraction, 0.0, 1.0);
  // The product is cut to a whole number: 0.33 in a range of 0 to 50 is 16.5 and gives 16.
  return AddThumb(m_nMin + static_cast<LONG>(fraction * (m_nMax - m_nMin)), notify, redraw);
}

// Returns FALSE for null or a thumb that is not in the list. The notify flag silences reports, but
// the selection queries below are still sent.
BOOL bxCMultiSlider::RemoveThumb(bxCSliderThumb* thumb, BOOL notify, BOOL redraw) {
  const size_t index = IndexOf(thumb);
  if (!thumb || index == m_thumbs.size()) return FALSE;
  const LONG value = thumb->m_nValue;
  // Found before the erase, while the index still points at the thumb being removed.
  bxCSliderThumb* successor = index + 1 < m_thumbs.size() ? m_thumbs[index + 1].get() : nullptr;
  const bool wasCurrent = thumb == m_pCurrent;
  // Cleared before the parent is told, so no handler finds the departing thumb as the current one.
  if (wasCurrent) m_pCurrent = nullptr;
  std::unique_ptr<bxCSliderThumb> owned = std::move(m_thumbs[index]);
  m_thumbs.erase(m_thumbs.begin() + static_cast<std::ptrdiff_t>(index));
  // The parent hears of the thumb while the object still lives; it is
  // deleted afterwards.
  if (notify) OnThumbRemoved(owned.get(), value);
  DeleteThumb(std::move(owned));
  if (wasCurrent) {
    bxCSliderThumb* next = nullptr;
    if (successor && OnQuerySelect(successor)) {
      next = successor;
    } else {
      // Reached when the last thumb went or the next higher one was refused: the lowest thumb that
      // the parent accepts is taken, and if none is, nothing is current.
      for (const auto& candidate : m_thumbs) {
        if (OnQuerySelect(candidate.get())) {
          next = candidate.get();
          break;
        }
      }
    }
    SelectThumb(next, notify, FALSE);
  }
  if (redraw) Repaint();
  return TRUE;
}

// Each thumb goes through RemoveThumb, which a derived slider may refuse:
// those stay, and the first of them becomes current.
void bxCMultiSlider::RemoveAllThumbs(BOOL notify, BOOL redraw) {
  // Going backwards keeps the lower indexes valid after each removal, and the inner test covers a
  // handler that removed further thumbs meanwhile.
  for (size_t i = m_thumbs.size(); i-- > 0;) {
    if (i < m_thumbs.size()) RemoveThumb(m_thumbs[i].get(), notify, FALSE);
  }
  SelectThumb(m_thumbs.empty() ? nullptr : m_thumbs.front().get(), notify, FALSE);
  if (redraw) Repaint();
}

// Returns TRUE without a report when the clamped value is unchanged. Otherwise the thumb is taken
// out and put back in order: moving 10 to 25 in 10, 20, 30 gives 20, 25, 30. The object itself
// stays, so m_pCurrent and callers' pointers remain good.
BOOL bxCMultiSlider::MoveThumb(bxCSliderThumb* thumb, LONG value, BOOL notify, BOOL redraw) {
  const size_t index = IndexOf(thumb);
  if (!thumb || index == m_thumbs.size()) return FALSE;
  value = Clamp(value);
  if (value == thumb->m_nValue) return TRUE;
  std::unique_ptr<bxCSliderThumb> owned = std::move(m_thumbs[index]);
  m_thumbs.erase(m_thumbs.begin() + static_cast<std::ptrdiff_t>(index));
  owned->m_nValue = value;
  m_thumbs.insert(m_thumbs.begin() + static_cast<std::ptrdiff_t>(InsertionPoint(value)), std::move(owned));
  if (notify) OnThumbMoved(thumb);
  if (redraw) Repaint();
  return TRUE;
}

// Does not ask the parent; a caller that must respect a refusal calls OnQuerySelect first. With
// notify set it reports even when the thumb was already current.
void bxCMultiSlider::SelectThumb(bxCSliderThumb* thumb, BOOL notify, BOOL redraw) {
  bxCSliderThumb* previous = m_pCurrent;
  const LONG previousValue = bxCSliderThumb::GetValue(previous);
  m_pCurrent = thumb;
  if (notify) OnSelectionChanged(previous, previousValue);
  if (redraw) Repaint();
}

void bxCMultiSlider::SetThumbSize(int width, int height) {
  // The minimum of 3 keeps half the size at 1 or more, so a thumb's rectangle is not empty.
  m_nThumbWidth = std::max(width, 3);
  m_nThumbHeight = std::max(height, 3);
  Layout();
}

void bxCMultiSlider::SetCursors(UINT band, UINT groove, UINT thumb, UINT drag) {
  m_cursors[kBandCursor] = band;
  m_cursors[kGrooveCursor] = groove;
  m_cursors[kThumbCursor] = thumb;
  m_cursors[kDragCursor] = drag;
}

// Runs on creation, on each size change and on a new thumb size. It replaces the offscreen bitmap,
// recomputes the rectangles and repaints.
void bxCMultiSlider::Layout() {
  if (!m_hWnd) return;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  // At least one pixel each way, so that a collapsed window still gets a usable bitmap.
  const int width = std::max<int>(client.right, 1), height = std::max<int>(client.bottom, 1);
  if (!m_hMemDC) {
    const HDC screen = ::GetDC(0);
    m_hMemDC = ::CreateCompatibleDC(screen);
    ::ReleaseDC(0, screen);
  }
  if (m_hMemDC) {
    const HDC screen = ::GetDC(0);
    const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    ::ReleaseDC(0, screen);
    if (bitmap) {
      const HGDIOBJ previous = ::SelectObject(m_hMemDC, bitmap);
      // The new bitmap is selected first because a bitmap still selected in a DC cannot be
      // deleted. The first swap yields the DC's own bitmap, which the destructor needs; later
      // swaps yield ours. If creation failed, the old bitmap stays in use.
      if (!m_hBitmap) m_hOldBitmap = previous;
      else ::DeleteObject(m_hBitmap);
      m_hBitmap = bitmap;
    }
  }
  m_inner = client;
  if (Vertical()) {
    const int shorten = m_nThumbHeight / 2 + 1;
    m_inner.top += shorten;
    m_inner.bottom -= shorten;
    m_band = RECT{m_inner.left, m_inner.top, m_inner.left + m_nThumbWidth + 5, m_inner.bottom};
    m_groove = RECT{m_band.right, m_inner.top, m_inner.right, m_inner.bottom};
  } else {
    // Half a thumb plus one pixel is kept free at each end so the outermost thumbs fit: a client
    // 200 wide with thumbs of 11 leaves travel from 6 to 194, and the thumb at the minimum starts
    // at 1.
    const int shorten = m_nThumbWidth / 2 + 1;
    m_inner.left += shorten;
    m_inner.right -= shorten;
    m_band = RECT{m_inner.left, m_inner.top, m_inner.right, m_inner.top + m_nThumbHeight + 5};
    m_groove = RECT{m_inner.left, m_band.bottom, m_inner.right, m_inner.bottom};
  }
  Repaint(TRUE);
}

RECT bxCMultiSlider::GetThumbRect(const bxCSliderThumb* thumb) const {
  if (!thumb) return RECT{};
  // Computed in double, since the difference of two far apart LONG values could overflow. An empty
  // range puts each thumb at the start.
  const double span = static_cast<double>(m_nMax) - m_nMin;
  const double f = span > 0 ? (thumb->m_nValue - m_nMin) / span : 0.0;
  if (Vertical()) {
    const int centre = m_inner.top + static_cast<int>(f * (m_inner.bottom - m_inner.top));
    return RECT{2, centre - m_nThumbHeight / 2, m_band.right, centre + m_nThumbHeight / 2};
  }
  // With travel from 6 to 194 and a range of 0 to 100, the value 50 is centred at 6 + 94 = 100.
  const int centre = m_inner.left + static_cast<int>(f * (m_inner.right - m_inner.left));
  return RECT{centre - m_nThumbWidth / 2, 2, centre + m_nThumbWidth / 2, m_band.bottom};
}

// The reverse of GetThumbRect along the axis of travel: with travel 6 to 194 and range 0 to 100, x
// = 100 gives 50 and x = 99 gives 49. Points beyond an end count as that end, so a drag outside
// the window still has a value.
LONG bxCMultiSlider::ValueAt(POINT point) const {
  const bool vertical = Vertical();
  const int start = vertical ? m_inner.top : m_inner.left;
  const int length = vertical ? m_inner.bottom - m_inner.top : m_inner.right - m_inner.left;
  if (length <= 0) return m_nMin;
  const int at = std::clamp<int>(vertical ? point.y : point.x, start, start + length);
  const double f = static_cast<double>(at - start) / length;
  return Clamp(m_nMin + static_cast<LONG>(f * (static_cast<double>(m_nMax) - m_nMin)));
}

bxCSliderThumb* bxCMultiSlider::HitTest(POINT point) const {
  const auto hits = [&](const bxCSliderThumb* thumb) {
    const RECT r = GetThumbRect(thumb);
    return ::PtInRect(&r, point) != FALSE;
  };
  // The current thumb is painted over the others, so it must also win the click where they
  // overlap.
  if (m_pCurrent && hits(m_pCurrent)) return m_pCurrent;
  for (const auto& thumb : m_thumbs)
    if (hits(thumb.get())) return thumb.get();
  return nullptr;
}

// One pixel of slack around the client area: for a width of 200, x = 200 still counts as inside
// and 201 as outside, because PtInRect leaves out the right edge.
BOOL bxCMultiSlider::OutsideForRemoval(POINT point) const {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  ::InflateRect(&client, 1, 1);
  return !::PtInRect(&client, point);
}

void bxCMultiSlider::DrawFocus(const bxMultiSliderDraw& draw) {
  if (draw.focused) ::DrawFocusRect(draw.dc, &draw.rect);
}

void bxCMultiSlider::DrawGroove(const bxMultiSliderDraw& draw) {
  RECT groove = draw.rect;
  ::DrawEdge(draw.dc, &groove, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
}

// Draws a plate with straight sides that narrows to a tip at v1, written once in u and v so both
// orientations share it.
void bxCMultiSlider::DrawThumb(const bxMultiSliderDraw& draw) {
  const ThumbAxes axes{draw.vertical != FALSE};
  const RECT& r = draw.rect;
  // u runs across the thumb, v from its top to its tip.
  const int u0 = draw.vertical ? r.top : r.left, u1 = (draw.vertical ? r.bottom : r.right) - 1;
  const int v0 = (draw.vertical ? r.left : r.top) + 1, v1 = (draw.vertical ? r.right : r.bottom) - 1;
  RECT body = draw.vertical ? RECT{v0, r.top, v1, r.bottom} : RECT{r.left, v0, r.right, v1};
  ::FillRect(draw.dc, &body, ::GetSysColorBrush(COLOR_BTNFACE));
  // The other thumbs start three tenths lower, so the current one stands out. In a horizontal
  // rectangle from 2 to 26, v0 is 3 and v1 is 25: top is 9 for them and 3 for the current one, and
  // sides is 16.
  const int top = draw.current ? v0 : v0 + (v1 - v0) * 3 / 10;
  const int sides = std::max(top, v1 * 64 / 100);
  const int middle = (u0 + u1) / 2;
  const POINT tip = axes.at(middle, v1);
  if (draw.current && draw.enabled && sides - top > 4) {
    const POINT a = axes.at(u0 + 2, top + 2), b = axes.at(u1 - 1, sides - 1);
    // On a very narrow thumb u0 + 2 can pass u1 - 1, so the corners are put in order before
    // filling.
    const RECT inside{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    ::FillRect(draw.dc, &inside, ::GetSysColorBrush(COLOR_HIGHLIGHT));
  }
  const COLORREF light = ::GetSysColor(COLOR_3DHILIGHT), shadow = ::GetSysColor(COLOR_3DSHADOW);
  Line(draw.dc, axes.at(u0, top), axes.at(u1, top), light);
  Line(draw.dc, axes.at(u0, top), axes.at(u0, sides), light);
  Line(draw.dc, axes.at(u0, sides), tip, light);
  Line(draw.dc, tip, axes.at(u1, sides), RGB(0, 0, 0));
  // Ends at top - 1 so that the pixel at top is drawn too.
  Line(draw.dc, axes.at(u1, sides), axes.at(u1, top - 1), RGB(0, 0, 0));
  Line(draw.dc, axes.at(u1 - 1, top + 1), axes.at(u1 - 1, sides), shadow);
  Line(draw.dc, axes.at(u1 - 1, sides), axes.at(middle, v1 - 1), shadow);
}

void bxCMultiSlider::Repaint(BOOL erase) {
  if (m_hWnd) ::RedrawWindow(m_hWnd, nullptr, 0, RDW_INVALIDATE | RDW_UPDATENOW | (erase ? RDW_ERASE : 0));
}

// Draws into the memory DC and copies the finished picture in one go, which avoids flicker;
// without a memory DC it draws straight to the window. The current thumb comes last to lie on top.
void bxCMultiSlider::Paint(HDC target) {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  const HDC dc = m_hMemDC ? m_hMemDC : target;
  ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
  const BOOL enabled = ::IsWindowEnabled(m_hWnd);
  const BOOL focused = ::GetFocus() == m_hWnd;
  bxMultiSliderDraw draw{this, dc, m_band, Vertical(), FALSE, enabled, focused};
  DrawFocus(draw);
  draw.rect = m_groove;
  DrawGroove(draw);
  for (const auto& thumb : m_thumbs) {
    if (thumb.get() == m_pCurrent) continue;
    draw.rect = GetThumbRect(thumb.get());
    DrawThumb(draw);
  }
  // A current thumb dragged off while it may go is left out, to show it will.
  const bool leaving = m_bOutside && m_bRemovable && Editable() && ::GetCapture() == m_hWnd;
  if (m_pCurrent && !leaving) {
    draw.rect = GetThumbRect(m_pCurrent);
    draw.current = TRUE;
    DrawThumb(draw);
  }
  if (dc != target) ::BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
}

// An id of 0 or a cursor that fails to load falls back to the system cursor.
HCURSOR bxCMultiSlider::CursorFrom(UINT id, LPCSTR fallback) const {
  if (id) {
    if (const HCURSOR cursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id))) return cursor;
  }
  return ::LoadCursorA(0, fallback);
}

void bxCMultiSlider::SetCursorFor(POINT point) {
  if (HitTest(point))
    ::SetCursor(CursorFrom(m_cursors[kThumbCursor], IDC_ARROW));
  else if (::PtInRect(&m_band, point))
    ::SetCursor(CursorFrom(m_cursors[kBandCursor], IDC_CROSS));
  else
    ::SetCursor(::LoadCursorA(0, IDC_ARROW));
}

void bxCMultiSlider::OnButtonDown(POINT point) {
  bxCSliderThumb* thumb = HitTest(point);
  if (!thumb && Editable() && ::PtInRect(&m_band, point)) {
    const LONG value = ValueAt(point);
    // The new thumb goes on through the same selection and drag steps as a clicked one, so one
    // press can add a thumb and drag it.
    if (OnQueryAdd(value)) thumb = AddThumb(value, TRUE, FALSE);
  }
  if (!thumb) {
    if (m_pCurrent) ::SetFocus(m_hWnd);
    return;
  }
  if (thumb != m_pCurrent && OnQuerySelect(thumb)) SelectThumb(thumb, TRUE, FALSE);
  // Asks with the value it already has, to learn whether a drag may start at all. A refused
  // selection leaves another thumb current, so no drag starts then either.
  if (thumb == m_pCurrent && OnQueryMove(thumb, thumb->m_nValue)) {
    // Remembered for Paint, which hides the thumb while it is outside; OnButtonUp asks again
    // before removing it.
    m_bRemovable = OnQueryDragRemove(thumb);
    m_nLastValue = thumb->m_nValue;
    m_bOutside = FALSE;
    ::SetCapture(m_hWnd);
  }
  if (m_pCurrent) ::SetFocus(m_hWnd);
  Repaint();
}

void bxCMultiSlider::OnMove(POINT point, WPARAM buttons) {
  if (::GetCapture() != m_hWnd) {
    SetCursorFor(point);
    return;
  }
  if (buttons & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) {
    const LONG value = ValueAt(point);
    // m_nLastValue advances just on an accepted move, so mouse moves within one value do not ask
    // again, while a refused value is asked again on the next move.
    if (m_pCurrent && value != m_nLastValue && OnQueryMove(m_pCurrent, value)) {
      MoveThumb(m_pCurrent, value, TRUE, FALSE);
      m_nLastValue = value;
    }
    m_bOutside = OutsideForRemoval(point);
    ::SetCursor(CursorFrom(m_cursors[kDragCursor], IDC_ARROW));
  } else {
    // Capture without a button held means the release never arrived here, so the drag ends with
    // the thumb kept.
    m_bRemovable = FALSE;
    ::ReleaseCapture();
    ::SetCursor(::LoadCursorA(0, IDC_ARROW));
  }
  Repaint();
}

void bxCMultiSlider::OnButtonUp(POINT point) {
  if (::GetCapture() != m_hWnd) return;
  if (m_pCurrent && OutsideForRemoval(point) && Editable() && OnQueryDragRemove(m_pCurrent))
    RemoveThumb(m_pCurrent, TRUE, FALSE);
  // Reset before ReleaseCapture, whose WM_CAPTURECHANGED repaints the slider at once.
  m_bRemovable = FALSE;
  m_bOutside = FALSE;
  ::ReleaseCapture();
  Repaint();
}

// Returns TRUE when the key is used up, even if the thumb is at its limit or the parent refuses;
// FALSE passes the key to the base class.
BOOL bxCMultiSlider::OnKey(UINT key, LPARAM flags) {
  if (!m_pCurrent) return FALSE;
  const LONG value = m_pCurrent->m_nValue;
  // Page keys move a tenth of the range, cut to a whole value: in 0 to 25 the step is 2.5, so from
  // 10 they lead to 7 or 12.
  const double step = (static_cast<double>(m_nMax) - m_nMin) * 0.1;
  LONG target = value;
  switch (key) {
    case VK_SPACE: {
      const size_t index = IndexOf(m_pCurrent);
      // Tries the others in order and wraps around: from index 2 of three it asks 0, then 1.
      // Starting at 1 leaves out the current thumb.
      for (size_t n = 1; n < m_thumbs.size(); ++n) {
        bxCSliderThumb* candidate = m_thumbs[(index + n) % m_thumbs.size()].get();
        if (OnQuerySelect(candidate)) {
          SelectThumb(candidate, TRUE, TRUE);
          break;
        }
      }
      return TRUE;
    }
    case VK_PRIOR:
      if (value <= m_nMin) return TRUE;
      target = std::max(m_nMin, static_cast<LONG>(value - step));
      break;
    case VK_NEXT:
      if (value >= m_nMax) return TRUE;
      target = std::min(m_nMax, static_cast<LONG>(value + step));
      break;
    case VK_HOME:
      target = m_nMin;
      break;
    case VK_END:
      target = m_nMax;
      break;
    case VK_LEFT:
    case VK_UP:
      if (value - 1 < m_nMin) return TRUE;
      target = value - 1;
      break;
    case VK_RIGHT:
    case VK_DOWN:
      if (value + 1 > m_nMax) return TRUE;
      target = value + 1;
      break;
    case VK_DELETE:
      // Bit 30 is set when the key was already down, so holding Delete removes one thumb and not
      // the whole row.
      if (!(flags & (1L << 30)) && Editable() && OnQueryDragRemove(m_pCurrent)) RemoveThumb(m_pCurrent, TRUE, TRUE);
      return TRUE;
    default:
      return FALSE;
  }
  // The moving keys meet here, so the parent is asked once and just for a real change.
  if (target != value && OnQueryMove(m_pCurrent, target)) MoveThumb(m_pCurrent, target, TRUE, TRUE);
  return TRUE;
}

LRESULT bxCMultiSlider::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = bxTRegisteredControl<bxCMultiSlider, CWnd>::WindowProc(message, wParam, lParam);
      // Layout follows the base class's handling of creation and needs m_hWnd to do anything.
      Layout();
      return result;
    }
    case WM_SIZE:
      Layout();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      const HDC dc = ::BeginPaint(m_hWnd, &ps);
      Paint(dc);
      ::EndPaint(m_hWnd, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
      OnButtonDown(point);
      return 0;
    case WM_MOUSEMOVE:
      OnMove(point, wParam);
      return 0;
    case WM_LBUTTONUP:
      OnButtonUp(point);
      return 0;
    case WM_SETCURSOR:
      // Keeps the default handling from putting back the class cursor; OnMove sets the cursor
      // itself.
      return TRUE;
    case WM_GETDLGCODE:
      // Without this a dialog would use the arrow keys to move between controls and OnKey would
      // not see them.
      return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      if (OnKey(static_cast<UINT>(wParam), lParam)) return 0;
      break;
    case WM_CAPTURECHANGED:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
      // Focus, enabled state and capture all change what Paint draws; the message then goes on to
      // the base class.
      Repaint();
      break;
  }
  return bxTRegisteredControl<bxCMultiSlider, CWnd>::WindowProc(message, wParam, lParam);
}
