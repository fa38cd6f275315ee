// The slider button: its track bar made when first painted, the wedge that
// shows the level, keys and track bar scrolls sent to the parent.
#include <qndul50/sliderbutton.h>

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(bxCSliderButton, CButton)

namespace {

// Set while the message is with the parent, so a handler that moves the
// slider again does not get a second one.
bool g_notifying = false;

void Line(HDC dc, int color, POINT from, POINT to) {
  const HPEN pen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(color));
  const HGDIOBJ old = ::SelectObject(dc, pen);
  ::MoveToEx(dc, from.x, from.y, nullptr);
  ::LineTo(dc, to.x, to.y);
  ::SetPixel(dc, to.x, to.y, ::GetSysColor(color));
  ::SelectObject(dc, old);
  ::DeleteObject(pen);
}

}  // namespace

bxCSliderButton::bxCSliderButton() = default;

bxCSliderButton::~bxCSliderButton() = default;

UINT bxCSliderButton::GetMessageId() {
  static const UINT id = ::RegisterWindowMessageA(GetMessageName());
  return id;
}

void bxCSliderButton::SetPos(int position) {
  m_nPos = std::clamp(position, m_nMin, std::max(m_nMin, m_nMax));
  if (m_trackBar.m_hWnd) m_trackBar.SetPos(m_nPos);
  if (m_hWnd) Invalidate(FALSE);
}

void bxCSliderButton::SetMax(int maximum) {
  m_nMax = maximum;
  m_nPos = std::min(m_nPos, m_nMax);
  RangeChanged();
}

void bxCSliderButton::SetMin(int minimum) {
  m_nMin = minimum;
  m_nPos = std::max(m_nPos, m_nMin);
  RangeChanged();
}

void bxCSliderButton::RangeChanged() {
  if (m_trackBar.m_hWnd) {
    m_trackBar.SetRange(m_nMin, m_nMax, FALSE);
    m_trackBar.SetPos(m_nPos);
  }
  if (m_hWnd) Invalidate(FALSE);
}

LRESULT bxCSliderButton::Notify(int code) {
  const HWND parent = m_hWnd ? ::GetParent(m_hWnd) : 0;
  if (!parent || g_notifying) return 0;
  g_notifying = true;
  const LRESULT result = ::SendMessageA(parent, GetMessageId(), static_cast<DWORD>(MAKELONG(code, m_nPos)), static_cast<LPARAM>(m_hWnd));
  g_notifying = false;
  return result;
}

void bxCSliderButton::EnsureTrackBar() {
  if (m_trackBar.m_hWnd) return;
  RECT client{};
  GetClientRect(&client);
  const RECT place{client.left + 3, client.top + 3, client.left + 23, client.bottom - 3};
  if (!m_trackBar.Create(WS_CHILD | WS_VISIBLE | TBS_VERT, place, this, kTrackBarId)) return;
  m_trackBar.SetRange(m_nMin, m_nMax, FALSE);
  m_trackBar.SetPos(m_nPos);
  m_trackBar.EnableWindow(IsWindowEnabled());
}

void bxCSliderButton::DrawWedge(HDC dc) {
  RECT client{};
  GetClientRect(&client);
  const RECT r{client.left + 26, client.top + 8, client.right - 4, client.bottom - 8};
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (width <= 4 || height <= 4) return;
  const int range = m_nMax - m_nMin;
  const int g = range + 1 > 0 ? std::clamp(::MulDiv(width / 3, m_nMax - m_nPos, range + 1), 0, width / 2) : 0;
  const int x0 = r.left, x1 = r.right - 1, y0 = r.top, y1 = r.bottom - 1;
  if (IsWindowEnabled()) {
    // The level: the window colour from the top, the text colour below, in
    // the wedge up to its inner edge lines, which are drawn over it, so the
    // fill meets them on every row. A range of one step or none is measured
    // over the whole range instead.
    const int steps = range - 1 > 0 ? range - 1 : std::max(range, 1);
    const int level = std::clamp(::MulDiv(height - 4, m_nPos - m_nMin, steps), 0, height - 4);
    const POINT inside[] = {{x0 + g + 1, y0 + 1}, {x1 - g - 1, y0 + 1}, {x1 - 1, y1 - 1}, {x0 + 1, y1 - 1}};
    const HRGN clip = ::CreatePolygonRgn(inside, 4, WINDING);
    const int saved = ::SaveDC(dc);
    ::SelectClipRgn(dc, clip);
    const RECT upper{x0, y0 + 2, x1, y0 + 2 + level};
    const RECT lower{x0, y0 + 2 + level, x1, y1 - 1};
    ::FillRect(dc, &upper, ::GetSysColorBrush(COLOR_WINDOW));
    ::FillRect(dc, &lower, ::GetSysColorBrush(COLOR_WINDOWTEXT));
    ::RestoreDC(dc, saved);
    ::DeleteObject(clip);
  }
  Line(dc, COLOR_BTNSHADOW, {x0 + g, y0}, {x1 - g, y0});
  Line(dc, COLOR_BTNSHADOW, {x0 + g, y0}, {x0, y1});
  Line(dc, COLOR_BTNHIGHLIGHT, {x0, y1}, {x1, y1});
  Line(dc, COLOR_BTNHIGHLIGHT, {x1 - g, y0}, {x1, y1});
  Line(dc, COLOR_3DDKSHADOW, {x0 + g + 1, y0 + 1}, {x1 - g - 1, y0 + 1});
  Line(dc, COLOR_3DDKSHADOW, {x0 + g + 1, y0 + 1}, {x0 + 1, y1 - 1});
  Line(dc, COLOR_3DLIGHT, {x0 + 1, y1 - 1}, {x1 - 1, y1 - 1});
  Line(dc, COLOR_3DLIGHT, {x1 - g - 1, y0 + 1}, {x1 - 1, y1 - 1});
}

void bxCSliderButton::Paint(HDC dc) {
  EnsureTrackBar();
  RECT client{};
  GetClientRect(&client);
  ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
  DrawWedge(dc);
}

BOOL bxCSliderButton::OnKey(UINT key) {
  const int range = m_nMax - m_nMin;
  int position = m_nPos, code = 0;
  switch (key) {
    case VK_PRIOR: position -= range / 5, code = TB_PAGEUP; break;
    case VK_NEXT: position += range / 5, code = TB_PAGEDOWN; break;
    case VK_UP: position -= range / 20, code = TB_LINEUP; break;
    case VK_DOWN: position += range / 20, code = TB_LINEDOWN; break;
    case VK_END: position = m_nMax, code = TB_BOTTOM; break;
    case VK_HOME: position = m_nMin, code = TB_TOP; break;
    default: return FALSE;
  }
  SetPos(position);
  Notify(code);
  return TRUE;
}

LRESULT bxCSliderButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      const HDC dc = ::BeginPaint(m_hWnd, &ps);
      Paint(dc);
      ::EndPaint(m_hWnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_KEYDOWN:
      if (OnKey(static_cast<UINT>(wParam))) return 0;
      break;
    case WM_VSCROLL:
      if (m_trackBar.m_hWnd && static_cast<HWND>(lParam) == m_trackBar.m_hWnd) {
        m_nPos = m_trackBar.GetPos();
        Invalidate(FALSE);
        Notify(LOWORD(wParam));
        return 0;
      }
      break;
    case WM_SETFOCUS:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // Focus and clicks belong to the track bar.
      EnsureTrackBar();
      if (m_trackBar.m_hWnd) m_trackBar.SetFocus();
      return 0;
    case WM_LBUTTONUP:
      return 0;
    case WM_ENABLE:
      if (m_trackBar.m_hWnd) m_trackBar.EnableWindow(static_cast<BOOL>(wParam));
      Invalidate(FALSE);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
  }
  return CButton::WindowProc(message, wParam, lParam);
}
