// The ruler window: units and zoom, the tick spacing, painting, scrolling,
// the cursor mark with its timer, and the unit menu.
#include "media/ruler_wnd.h"

#include "media/window_class.h"
#include "shell/main_wnd.h"

#include <platform/afx/msg_map.h>
#include <platform/user.h>
#include <qndul50/bitmapmenu.h>
#include <qndul50/drawobjects.h>
#include <qndul50/multitimer.h>

#include <climits>
#include <cstdint>

// Draws a horizontal or vertical ruler inside a parent window, with labels, ticks, an optional
// page band and a line that follows the mouse. Unit, zoom and origin fix the mapping between ruler
// values and pixels; ComputeTickSpacing derives the label step, subdivisions and first tick from
// it, so the setters run it again and Paint just reads the results. The cursor line is made by
// inverting pixels, so m_nMarkPos has to agree with what is on the screen, -1 meaning no line.
// WM_SETCURSOR moves the line and a shared timer takes it away. The unit menu leaves the change of
// unit to the parent.
BEGIN_MESSAGE_MAP(bxCRulerWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_SETCURSOR()
  ON_WM_RBUTTONUP()
  ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

constexpr int kRows = 15;
// Candidate distances between labels, counted in labels' units and ascending, since
// ComputeTickSpacing takes the first row that fits. The three tables are read by the same row
// index.
constexpr int kSteps[kRows] = {1, 5, 10, 20, 50, 100, 200, 500, 1000, 5000, 10000, 50000, 100000, 500000, 1000000};
// Upper bound on the parts that medium ticks divide a label step into.
constexpr int kMediumLimits[kRows] = {4, 5, 2, 4, 5, 8, 8, 5, 5, 10, 10, 50, 50, 100, 100};
// Fewest parts a step is cut into; a row fits only if each part is at least a label wide.
constexpr int kMinimumSubdivisions[kRows] = {2, 5, 2, 2, 5, 2, 2, 5, 5, 5, 5, 10, 10, 20, 20};

// Unit codes of SetUnits by unit index.
constexpr LONG kUnitCodes[3] = {1, 5, 3};

// MulDiv over 64 bits: the product and quotient rounded to the nearest
// integer, as the system's multiply-divide does; 0 over a zero divisor.
int MulDiv64(int64_t value, int64_t numerator, int64_t denominator) {
  if (denominator == 0) return 0;
  const int64_t product = value * numerator;
  // Half the divisor is added to the magnitude, so ties round away from zero: 7/2 gives 4 and -7/2
  // gives -4. The product itself must fit in 64 bits.
  const int64_t half = (denominator < 0 ? -denominator : denominator) / 2;
  const bool negative = (product < 0) != (denominator < 0);
  const int64_t magnitude = ((product < 0 ? -product : product) + half) / (denominator < 0 ? -denominator : denominator);
  const int64_t result = negative ? -magnitude : magnitude;
  if (result > INT_MAX) return INT_MAX;
  if (result < INT_MIN) return INT_MIN;
  return static_cast<int>(result);
}

}  // namespace

bxCRulerWnd::bxCRulerWnd(BOOL vertical) : m_bVertical(vertical ? TRUE : FALSE) {}

bxCRulerWnd::~bxCRulerWnd() {
  // Destroying the window here lets WM_DESTROY still reach OnDestroy, which unregisters the timer.
  if (m_hWnd) DestroyWindow();
}

BOOL bxCRulerWnd::Create(CWnd* parent, UINT id) {
  // The window starts with no size; RecalcLayout(TRUE) places it. The null class name is filled in
  // by PreCreateWindow.
  return CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{0, 0, 0, 0}, parent, id);
}

BOOL bxCRulerWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) cs.lpszClass = RegisterPaintedWindowClass("bxRulerWnd");
  return CWnd::PreCreateWindow(cs);
}

UINT bxCRulerWnd::CommandOfUnit(int unitIndex) {
  return unitIndex >= 0 && unitIndex < 3 ? BX_ID_RULER_INCHES + static_cast<UINT>(unitIndex) : 0;
}

// ---- Scale -------------------------------------------------------------

int bxCRulerWnd::PixelsPerInch() const {
  // Both resolutions are read once, on the first call, so a later change of the display setting is
  // not noticed. 96 stands in when the device reports nothing usable.
  static const int across = [] {
    const HDC screen = ::GetDC(0);
    const int value = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(0, screen);
    return value > 0 ? value : 96;
  }();
  static const int down = [] {
    const HDC screen = ::GetDC(0);
    const int value = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(0, screen);
    return value > 0 ? value : 96;
  }();
  return m_bVertical ? across : down;
}

int bxCRulerWnd::GetUnitsPerLabel() { return 65536; }

// Zoom is per mille and the origin is the pixel of value 0. In inches at 96 pixels per inch, zoom
// 500 and origin 10, the value 65536 (label 1) gives 48 + 10 = 58.
int bxCRulerWnd::UnitsToPixels(int value) {
  const int64_t upl = GetUnitsPerLabel();
  const int64_t ppi = PixelsPerInch();
  switch (m_nUnitIndex) {
    case kInches: return MulDiv64(value, ppi * m_nZoom, upl * 1000) + m_nOrigin;
    // 25400 is 25.4 millimetres per inch times the 1000 of the zoom.
    case kMillimetres: return MulDiv64(value, ppi * m_nZoom, upl * 25400) + m_nOrigin;
    case kPixels: return MulDiv64(value, m_nZoom, upl * 1000) + m_nOrigin;
    default: return m_nOrigin;
  }
}

// Inverse of UnitsToPixels up to rounding; a zoom of 0 yields 0 through MulDiv64's zero divisor.
int bxCRulerWnd::PixelsToUnits(int pixel) {
  const int64_t upl = GetUnitsPerLabel();
  const int64_t ppi = PixelsPerInch();
  const int64_t distance = static_cast<int64_t>(pixel) - m_nOrigin;
  switch (m_nUnitIndex) {
    case kInches: return MulDiv64(distance, upl * 1000, ppi * m_nZoom);
    case kMillimetres: return MulDiv64(distance, upl * 25400, ppi * m_nZoom);
    case kPixels: return MulDiv64(distance, upl * 1000, m_nZoom);
    default: return 0;
  }
}

int bxCRulerWnd::GetStepTables(const int** steps, const int** mediumLimits, const int** minimumSubdivisions) {
  *steps = kSteps;
  *mediumLimits = kMediumLimits;
  *minimumSubdivisions = kMinimumSubdivisions;
  return kRows;
}

int bxCRulerWnd::MeasureLabelWidth() {
  // A null window gives the screen's device context, so measuring works before the ruler has a
  // window.
  CClientDC dc(nullptr);
  bxCGuiFont font;
  CFont* old = dc.SelectObject(&font);
  const int width = dc.GetTextExtent("9.9", 3).cx;
  dc.SelectObject(old);
  return width;
}

// Takes the smallest step whose minimum parts are each a label wide, then halves the parts until
// none is wider than a label. In inches at 96 pixels per inch, zoom 1000 and a label width of 15,
// step 1 spans 96 pixels; 2 parts double to 4 (24 pixels) and 8 (12 pixels). Ticks then fall every
// 8192 units and medium ones every 16384.
void bxCRulerWnd::ComputeTickSpacing() {
  // At least 1, so that a step spanning 0 pixels, as at zoom 0, is refused by every row.
  const int w = std::max(MeasureLabelWidth(), 1);
  const int* steps = nullptr;
  const int* mediumLimits = nullptr;
  const int* minimumSubdivisions = nullptr;
  const int n = GetStepTables(&steps, &mediumLimits, &minimumSubdivisions);
  const int64_t upl = GetUnitsPerLabel();
  const int p0 = UnitsToPixels(0);
  m_nLabelStep = -1;
  for (int i = 0; i < n; ++i) {
    const int64_t wide = steps[i] * upl;
    // A step past the range of ruler values cannot be drawn.
    if (wide > INT_MAX) break;
    const int s = static_cast<int>(wide);
    // Subtracting the pixel of value 0 cancels the origin, so scrolling does not alter the step.
    const int d = UnitsToPixels(s) - p0;
    if (d < minimumSubdivisions[i] * w) continue;
    m_nLabelStep = s;
    int k = minimumSubdivisions[i];
    while (d / k > w) k *= 2;
    m_nSubdivisions = k;
    // Capped at k so that a medium division is never finer than a tick.
    m_nMediumDivisor = std::min(mediumLimits[i], k);
    break;
  }
  // No row fits, so Paint draws neither ticks nor labels.
  if (m_nLabelStep == -1) {
    m_nFirstTick = 0;
    return;
  }
  const int tick = std::max(m_nLabelStep / m_nSubdivisions, 1);
  // A multiple of the tick, so that values divisible by the label step are met. Division truncates
  // toward zero, and the extra -1 keeps the start before the visible edge on either side of 0:
  // with 8192 ticks and origin 0 at the scale above, -1365 / 8192 is 0 and the start is -8192.
  m_nFirstTick = tick * (PixelsToUnits(-2) / tick - 1);
}

// ---- Settings ----------------------------------------------------------

void bxCRulerWnd::RecalcLayout(BOOL move) {
  if (move && m_hWnd) {
    CWnd* parent = GetParent();
    CRect client;
    if (parent) parent->GetClientRect(&client);
    const int t = GetThickness();
    // The offset by t leaves the top left corner free, where rulers along both edges would
    // otherwise overlap.
    if (m_bVertical) SetWindowPos(nullptr, client.left, client.top + t, t, client.Height() - t, SWP_NOACTIVATE | SWP_NOZORDER);
    else SetWindowPos(nullptr, client.left + t, client.top, client.Width() - t, t, SWP_NOACTIVATE | SWP_NOZORDER);
  }
  if (m_hWnd) Invalidate(TRUE);
  ComputeTickSpacing();
}

void bxCRulerWnd::SetZoom(int perMille) {
  m_nZoom = perMille;
  ComputeTickSpacing();
  if (m_hWnd) Invalidate(TRUE);
}

void bxCRulerWnd::SetUnits(LONG code) {
  int index = -1;
  for (int i = 0; i < 3; ++i) {
    if (kUnitCodes[i] == code) index = i;
  }
  // An unknown code keeps the current unit. Code 5, for example, selects index 1 and code 3 index
  // 2.
  if (index < 0 || index == m_nUnitIndex) return;
  m_nUnitIndex = index;
  ComputeTickSpacing();
  if (m_hWnd) Invalidate(TRUE);
}

// Takes the new origin as an absolute pixel position; ScrollBy takes the difference.
void bxCRulerWnd::SetScrollPos(int position) { ScrollBy(position - m_nOrigin); }

void bxCRulerWnd::ScrollBy(int delta) {
  m_nOrigin += delta;
  if (m_hWnd && delta != 0) {
    CRect client;
    GetClientRect(&client);
    const int length = m_bVertical ? client.Height() : client.Width();
    const int distance = delta < 0 ? -delta : delta;
    // A shift of the whole length or more leaves no pixels worth moving, so everything is
    // repainted.
    if (distance < length) {
      // The cursor mark stays where the mouse is: off before, on after.
      const int mark = m_nMarkPos;
      // ScrollWindow would carry the inverted line along with the ticks, and the next inversion at
      // m_nMarkPos would then leave a stray line behind.
      if (mark != -1) MoveCursorMark(-1, nullptr);
      ::ScrollWindow(m_hWnd, m_bVertical ? 0 : delta, m_bVertical ? delta : 0, nullptr, nullptr);
      if (mark != -1) MoveCursorMark(mark, nullptr);
    } else {
      Invalidate(TRUE);
    }
  }
  // The first tick depends on the origin, so it is needed even when only the position changed.
  ComputeTickSpacing();
}

// ---- Virtual defaults ---------------------------------------------------

void bxCRulerWnd::GetPageRange(int* low, int* high) {
  *low = 0;
  *high = 0;
}

// With a count of 0, Paint does not call DrawMark; a derived ruler with marks overrides these
// together.
int bxCRulerWnd::GetMarkCount() { return 0; }

BOOL bxCRulerWnd::GetMarkRect(const RECT&, int, RECT*) { return FALSE; }

void bxCRulerWnd::DrawMark(CDC*, const RECT&, int) {}

void bxCRulerWnd::DrawLabel(CDC* dc, int x, int y, int value) {
  char text[16];
  ::wsprintfA(text, "%ld", static_cast<long>(value / GetUnitsPerLabel()));
  // The box only centres the text on the point; DT_NOCLIP lets longer text run past it.
  RECT around{x - 100, y - 100, x + 100, y + 100};
  dc->DrawText(text, -1, &around, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
}

// ---- Painting ----------------------------------------------------------

void bxCRulerWnd::Paint(CDC* dc, const RECT& rect, BOOL drawMarks, BOOL drawBackground, BOOL drawCursorMark) {
  const int length = m_bVertical ? rect.bottom - rect.top : rect.right - rect.left;
  const int nearEdge = m_bVertical ? rect.top : rect.left;
  const int farEdge = m_bVertical ? rect.bottom : rect.right;

  if (drawBackground) {
    int low = 0, high = 0;
    GetPageRange(&low, &high);
    const int saved = dc->SaveDC();
    // An empty range, which is the default, draws no page band.
    if (low < high) {
      int a = UnitsToPixels(low);
      // One more pixel, so that the band includes the pixel of the high value.
      int b = UnitsToPixels(high) + 1;
      if (a <= length && b >= 0) {
        if (a < 1) a = 0;
        if (b > length) b = length;
        CRect band = m_bVertical ? CRect(rect.left + 1, nearEdge + a, rect.right - 1, nearEdge + b)
                                 : CRect(nearEdge + a, rect.top + 1, nearEdge + b, rect.bottom - 1);
        dc->DrawEdge(&band, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        dc->FillSolidRect(&band, ::GetSysColor(COLOR_WINDOW));
        // BF_ADJUST shrank the band by the two-pixel edge. Growing it back excludes the edge too,
        // so the face colour filled next covers neither edge nor page.
        band.InflateRect(2, 2);
        dc->ExcludeClipRect(&band);
      }
    }
    dc->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
    // Lifts the clip exclusion, without which ticks and labels would be missing over the page.
    dc->RestoreDC(saved);
  }

  if (m_nLabelStep != -1) {
    const int tick = std::max(m_nLabelStep / m_nSubdivisions, 1);
    const int medium = std::max(m_nLabelStep / m_nMediumDivisor, 1);
    CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_WINDOWTEXT));
    bxCGuiFont font;
    CPen* oldPen = dc->SelectObject(&pen);
    CFont* oldFont = dc->SelectObject(&font);
    const COLORREF oldColor = dc->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const int mid = m_bVertical ? (rect.left + rect.right) / 2 : (rect.top + rect.bottom) / 2;
    // The 64-bit counter lets the loop pass INT_MAX and end instead of overflowing.
    for (int64_t v = m_nFirstTick; v <= INT_MAX; v += tick) {
      const int value = static_cast<int>(v);
      const int p = nearEdge + UnitsToPixels(value);
      if (p >= farEdge) break;
      if (p < nearEdge) continue;
      if (value % m_nLabelStep == 0) {
        if (m_bVertical) DrawLabel(dc, mid, p, value);
        else DrawLabel(dc, p, mid, value);
        continue;
      }
      const int h = value % medium == 0 ? 2 : 1;
      if (m_bVertical) {
        dc->MoveTo(mid - h, p);
        dc->LineTo(mid + h, p);
      } else {
        dc->MoveTo(p, mid - h);
        dc->LineTo(p, mid + h);
      }
    }
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
    dc->SelectObject(oldFont);
    dc->SelectObject(oldPen);
  }

  if (drawMarks) {
    const int count = GetMarkCount();
    for (int i = 0; i < count; ++i) DrawMark(dc, rect, i);
  }
  // Passing the context redraws the line at its present position after the background has covered
  // it.
  if (drawCursorMark) MoveCursorMark(m_nMarkPos, dc);
}

void bxCRulerWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  Paint(&dc, client, TRUE, TRUE, TRUE);
}

// ---- Cursor mark -------------------------------------------------------

void bxCRulerWnd::InvertMarkLine(CDC* dc, int position, int low, int high) {
  // Position -1 lies below the client area and so draws nothing, which lets callers invert without
  // testing for a missing mark.
  if (position < low || position >= high) return;
  const int t = GetThickness();
  if (m_bVertical) dc->PatBlt(0, position, t, 1, DSTINVERT);
  else dc->PatBlt(position, 0, 1, t, DSTINVERT);
}

// Without a context, inverts the old line away and the new one in, and records the position. With
// one, only draws the recorded line and ignores the position given. Before the window exists, only
// the position is kept.
void bxCRulerWnd::MoveCursorMark(int position, CDC* dc) {
  if (!m_hWnd) {
    m_nMarkPos = position;
    return;
  }
  if (!dc && position == m_nMarkPos) return;
  CRect client;
  GetClientRect(&client);
  const int low = m_bVertical ? client.top : client.left;
  const int high = m_bVertical ? client.bottom : client.right;
  if (dc) {
    InvertMarkLine(dc, m_nMarkPos, low, high);
    return;
  }
  CClientDC own(this);
  InvertMarkLine(&own, m_nMarkPos, low, high);
  m_nMarkPos = position;
  InvertMarkLine(&own, m_nMarkPos, low, high);
}

void bxCRulerWnd::TrackCursor() {
  if (!m_hWnd) return;
  POINT cursor{};
  ::GetCursorPos(&cursor);
  // WM_SETCURSOR carries no mouse position, so it is asked of the system and converted.
  ScreenToClient(&cursor);
  MoveCursorMark(m_bVertical ? cursor.y : cursor.x, nullptr);
}

BOOL bxCRulerWnd::OnSetCursor(CWnd*, UINT, UINT) {
  TrackCursor();
  return static_cast<BOOL>(Default());
}

// ---- Life and timer ----------------------------------------------------

bxCMultiTimer* bxCRulerWnd::FindTimers(CWnd* wnd) {
  // Climbs from the window through its parents to the nearest main window, then falls back on the
  // global one; the result can be null, and the ruler then runs without a timer.
  for (HWND h = wnd ? wnd->GetSafeHwnd() : 0; h != 0; h = ::GetParent(h)) {
    if (auto* main = dynamic_cast<bxCMainWnd*>(CWnd::FromHandlePermanent(h))) return &main->GetTimers();
  }
  bxCMainWnd* main = qndGetMainWnd();
  return main ? &main->GetTimers() : nullptr;
}

int bxCRulerWnd::OnCreate(LPCREATESTRUCT) {
  if (Default() == -1) return -1;
  m_pTimers = FindTimers(this);
  // A failed registration clears the pointer, so OnDestroy has nothing to remove.
  if (m_pTimers && !m_pTimers->AddTimer(this, kMarkTimerId, kMarkTimerInterval, nullptr)) m_pTimers = nullptr;
  return 0;
}

void bxCRulerWnd::OnDestroy() {
  if (m_pTimers) m_pTimers->RemoveTimer(this, kMarkTimerId);
  m_pTimers = nullptr;
  Default();
}

void bxCRulerWnd::OnTimer(UINT_PTR id) {
  if (id != kMarkTimerId || m_nMarkPos == -1) return;
  CWnd* parent = GetParent();
  if (!parent) return;
  POINT cursor{};
  ::GetCursorPos(&cursor);
  parent->ScreenToClient(&cursor);
  CRect client;
  parent->GetClientRect(&client);
  // The line stays while the mouse is anywhere over the parent, not just over the ruler, and goes
  // once it has left the parent's client area.
  if (!client.PtInRect(cursor)) MoveCursorMark(-1, nullptr);
}

// ---- Unit menu ---------------------------------------------------------

BOOL bxCRulerWnd::PrepareUnitMenu(bxCBitmapMenu* menu) {
  if (!menu->LoadSubMenu(BX_IDR_CONTEXT_MENUS, BX_RULER_UNITS_POPUP)) return FALSE;
  // The radio check relies on the unit commands being consecutive, as CommandOfUnit does; an index
  // out of range gives 0 and checks nothing.
  if (const UINT current = CommandOfUnit(m_nUnitIndex))
    menu->CheckMenuRadioItem(BX_ID_RULER_INCHES, BX_ID_RULER_PIXELS, current, MF_BYCOMMAND);
  return TRUE;
}

void bxCRulerWnd::OnRButtonUp(UINT, POINT point) {
  bxCBitmapMenu menu;
  if (!PrepareUnitMenu(&menu)) return;
  ClientToScreen(&point);
  const int chosen = menu.TrackPopup(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, nullptr);
  // The parent receives the choice as an ordinary menu command and has to call SetUnits for the
  // ruler to change; a dismissed menu gives 0 and sends nothing.
  if (chosen > 0 && GetParent()) GetParent()->SendMessage(WM_COMMAND, static_cast<WPARAM>(chosen), 0);
}
