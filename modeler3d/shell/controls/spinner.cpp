#include "shell/controls/spinner.h"

#include "shell/controls/custom_controls.h"

#include <platform/gdi.h>
#include <platform/profile.h>
#include <platform/user.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(ZTSpinner, CWnd)

BEGIN_MESSAGE_MAP(ZTSpinner, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_NCCALCSIZE()
  ON_WM_NCPAINT()
  ON_WM_SETFOCUS()
  ON_WM_GETDLGCODE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_TIMER()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_EN_KILLFOCUS(kSpinEditId, OnEditKillFocus)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

char g_decimal = 0;
constexpr int kArrowColumn = 12;
constexpr UINT_PTR kRepeatTimer = 1;

void ReadDecimalSeparator() {
  if (g_decimal != 0) return;
  char buffer[4] = {};
  GetProfileStringA("intl", "sDecimal", ".", buffer, sizeof buffer);
  g_decimal = buffer[0];
}

}  // namespace

ZTSpinner::ZTSpinner() { ReadDecimalSeparator(); }

ZTSpinner::ZTSpinner(HWND window) {
  ReadDecimalSeparator();
  Attach(window);
}

ZTSpinner::~ZTSpinner() = default;

char ZTSpinner::DecimalSeparator() {
  ReadDecimalSeparator();
  return g_decimal;
}

void ZTSpinner::ResetDecimalSeparator() { g_decimal = 0; }

BOOL ZTSpinner::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(kSpinnerClass, "", style, rect, parent, id);
}

DWORD ZTSpinner::Style() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }

COLORREF ZTSpinner::ShadeColor(int kind) {
  switch (kind) {
    case 1: return RGB(192, 192, 192);
    case 2: return RGB(255, 255, 255);
    case 3: return RGB(128, 128, 128);
    default: return RGB(0, 0, 0);
  }
}

void ZTSpinner::SetValue(float value) {
  value_ = value;
  if (minimum_ <= maximum_) {
    if (value_ > maximum_) {
      value_ = maximum_;
    } else if (value_ < minimum_) {
      value_ = minimum_;
    }
  }
  if (!has_edit_) return;
  char text[64];
  if (show_decimals_) {
    std::snprintf(text, sizeof text, " %.2f", static_cast<double>(value_));
  } else {
    std::snprintf(text, sizeof text, " %d", static_cast<int>(value_));
  }
  if (char* point = std::strchr(text, '.')) *point = g_decimal;
  edit_.SetWindowText(text);
}

float ZTSpinner::GetValue() const { return show_decimals_ ? value_ : static_cast<float>(static_cast<int>(value_)); }

void ZTSpinner::ClearText() {
  if (has_edit_) edit_.SetWindowText("");
}

void ZTSpinner::Enable(BOOL enable) {
  if ((Style() & kSpinOwnEdit) && edit_.GetSafeHwnd()) edit_.EnableWindow(enable);
  InvalidateArrows();
  EnableWindow(enable);
}

void ZTSpinner::Send(int code) {
  ::SendMessageA(::GetParent(m_hWnd), WM_COMMAND, MAKELONG(GetDlgCtrlID(), code), 0);
}

void ZTSpinner::Notify(int code) {
  if (code == kSpinSteppedUp || code == kSpinSteppedDown) {
    Step(code == kSpinSteppedUp);
  } else {
    Send(code);
  }
}

void ZTSpinner::CommitText() {
  if (!has_edit_) return;
  CString read;
  edit_.GetWindowText(read);
  std::string text = static_cast<LPCSTR>(read);
  if (const size_t at = text.find(g_decimal); g_decimal != 0 && at != std::string::npos) text[at] = '.';
  const float typed = static_cast<float>(std::atof(text.c_str()));
  if (text.empty()) return;
  const float old = value_;
  SetValue(typed);
  if (typed != old) Send(kSpinChanged);
}

void ZTSpinner::Step(bool increment) {
  CommitText();
  SetValue(increment ? value_ + step_ : value_ - step_);
  Send(kSpinChanged);
  Send(increment ? kSpinSteppedUp : kSpinSteppedDown);
}

RECT ZTSpinner::ArrowArea() const {
  RECT r{};
  ::GetClientRect(m_hWnd, &r);
  if (Style() & kSpinOwnEdit) r.left = r.right - kArrowColumn;
  return r;
}

void ZTSpinner::InvalidateArrows() {
  const RECT r = ArrowArea();
  ::InvalidateRect(m_hWnd, &r, FALSE);
  needs_redraw_ = true;
}

bool ZTSpinner::HitTest(POINT point) {
  const RECT r = ArrowArea();
  InvalidateArrows();
  const bool increment = (Style() & kSpinVertical) ? point.y < (r.bottom - r.top) / 2 : point.x >= (r.right - r.left) / 2;
  increment_pressed_ = increment;
  decrement_pressed_ = !increment;
  return increment;
}

int ZTSpinner::OnCreate(LPCREATESTRUCT) {
  const DWORD style = Style();
  if ((style & kSpinOwnEdit) && (style & kSpinVertical)) {
    RECT r{};
    ::GetClientRect(m_hWnd, &r);
    r.right -= kArrowColumn;
    edit_.Create(WS_CHILD | WS_VISIBLE | ES_RIGHT, r, this, kSpinEditId);
    has_edit_ = true;
  }
  return 0;
}

void ZTSpinner::OnSize(UINT, int, int) {
  Default();
  RECT r{};
  ::GetClientRect(m_hWnd, &r);
  HDC screen = ::GetDC(m_hWnd);
  auto buffer = std::make_unique<CBitmap>();
  buffer->Attach(::CreateCompatibleBitmap(screen, r.right - r.left, r.bottom - r.top));
  ::ReleaseDC(m_hWnd, screen);
  back_buffer_ = std::move(buffer);
  needs_redraw_ = true;
}

void ZTSpinner::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  if (back_buffer_ && back_buffer_->GetSafeHandle()) {
    HDC memory = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(memory, back_buffer_->GetSafeHandle());
    if (needs_redraw_) DrawButtons(memory);
    // The own edit paints itself: the copy leaves its area alone.
    if (has_edit_ && edit_.GetSafeHwnd()) {
      RECT e{};
      ::GetWindowRect(edit_.GetSafeHwnd(), &e);
      ::MapWindowPoints(0, m_hWnd, reinterpret_cast<POINT*>(&e), 2);
      ::ExcludeClipRect(dc, e.left, e.top, e.right, e.bottom);
    }
    ::BitBlt(dc, client.left, client.top, client.right - client.left, client.bottom - client.top, memory, 0, 0,
             SRCCOPY);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
  }
  ::EndPaint(m_hWnd, &ps);
}

void ZTSpinner::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params) {
  Default();
  if ((Style() & kSpinSunkenFrame) && params) ::InflateRect(&params->rgrc[0], -1, -1);
}

void ZTSpinner::OnNcPaint() {
  if (!(Style() & kSpinSunkenFrame)) {
    Default();
    return;
  }
  HDC dc = ::GetWindowDC(m_hWnd);
  RECT r{};
  ::GetWindowRect(m_hWnd, &r);
  const int w = r.right - r.left - 1, h = r.bottom - r.top - 1;
  HPEN white = ::CreatePen(PS_SOLID, 1, ShadeColor(2));
  HPEN dark = ::CreatePen(PS_SOLID, 1, ShadeColor(3));
  HGDIOBJ old = ::SelectObject(dc, white);
  ::MoveToEx(dc, 0, h, nullptr);
  ::LineTo(dc, w, h);
  ::LineTo(dc, w, 0);
  ::SelectObject(dc, dark);
  ::LineTo(dc, 0, 0);
  ::LineTo(dc, 0, h);
  ::SelectObject(dc, old);
  ::DeleteObject(white);
  ::DeleteObject(dark);
  ::ReleaseDC(m_hWnd, dc);
}

void ZTSpinner::OnSetFocus(CWnd*) {
  if (!has_edit_) return;
  char shown[12] = {};
  ::GetWindowTextA(edit_.GetSafeHwnd(), shown, sizeof shown);
  if (shown[0] != '\0') {
    char text[64];
    if (show_decimals_) {
      std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value_));
    } else {
      std::snprintf(text, sizeof text, "%d", static_cast<int>(value_));
    }
    if (char* point = std::strchr(text, '.')) *point = g_decimal;
    edit_.SetWindowText(text);
  }
  edit_.SetFocus();
  edit_.SendMessage(EM_SETSEL, 0, 0xFFFF);
  edit_.SendMessage(EM_SCROLLCARET);
}

UINT ZTSpinner::OnGetDlgCode() { return DLGC_WANTARROWS; }

void ZTSpinner::OnLButtonDown(UINT, POINT point) {
  if (Style() & kSpinFocusOnPress) SetFocus();
  SetCapture();
  timer_id_ = SetTimer(kRepeatTimer, static_cast<UINT>(repeat_interval_));
  delay_counter_ = repeat_delay_;
  pressed_ = true;
  Step(HitTest(point));
  Default();
}

void ZTSpinner::Released() {
  pressed_ = increment_pressed_ = decrement_pressed_ = false;
  InvalidateArrows();
}

void ZTSpinner::OnLButtonUp(UINT, POINT) {
  if (::GetCapture() == m_hWnd) {
    pressed_ = increment_pressed_ = decrement_pressed_ = false;
    KillTimer(timer_id_);
    ::ReleaseCapture();
    InvalidateArrows();
  }
  Default();
}

void ZTSpinner::OnTimer(UINT_PTR) {
  if (delay_counter_ != 0) {
    --delay_counter_;
  } else {
    POINT p{};
    ::GetCursorPos(&p);
    ::ScreenToClient(m_hWnd, &p);
    Step(HitTest(p));
  }
  Default();
}

void ZTSpinner::OnKeyDown(UINT key, UINT, UINT) {
  const bool vertical = (Style() & kSpinVertical) != 0;
  const UINT up = vertical ? VK_UP : VK_RIGHT, down = vertical ? VK_DOWN : VK_LEFT;
  if (key == up || key == down) {
    const bool increment = key == up;
    increment_pressed_ = increment;
    pressed_ = true;
    decrement_pressed_ = !increment;
    InvalidateArrows();
    Step(increment);
  }
  Default();
}

void ZTSpinner::OnKeyUp(UINT, UINT, UINT) {
  if (pressed_) Released();
  Default();
}

void ZTSpinner::OnEditKillFocus() { CommitText(); }

void ZTSpinner::OnDestroy() {
  back_buffer_.reset();
  Default();
}

void ZTSpinner::PostNcDestroy() {
  if (owns_itself) delete this;
}

void ZTSpinner::DrawButtons(HDC dc) {
  RECT c{};
  ::GetClientRect(m_hWnd, &c);
  const DWORD style = Style();
  RECT increment{}, decrement{};
  if (style & kSpinVertical) {
    const int mid = c.top + (c.bottom - c.top) / 2;
    const int left = (style & kSpinOwnEdit) ? c.right - kArrowColumn : c.left;
    increment = RECT{left, c.top, c.right, mid + 1};
    decrement = RECT{left, mid - 1, c.right, c.bottom};
  } else {
    const int mid = c.left + (c.right - c.left) / 2;
    increment = RECT{mid - 1, c.top, c.right, c.bottom};
    decrement = RECT{c.left, c.top, mid + 1, c.bottom};
  }
  DrawHalf(dc, increment, true);
  DrawHalf(dc, decrement, false);
  needs_redraw_ = false;
}

void ZTSpinner::DrawHalf(HDC dc, RECT half, bool increment) {
  const DWORD style = Style();
  const bool vertical = (style & kSpinVertical) != 0;
  const bool border = (style & WS_BORDER) != 0;
  const bool held = pressed_ && (increment ? increment_pressed_ : decrement_pressed_);
  HPEN black = ::CreatePen(PS_SOLID, 1, ShadeColor(0));
  HPEN dark = ::CreatePen(PS_SOLID, 1, ShadeColor(3));
  HPEN white = ::CreatePen(PS_SOLID, 1, ShadeColor(2));
  HBRUSH light = ::CreateSolidBrush(ShadeColor(1));
  HBRUSH darkBrush = ::CreateSolidBrush(ShadeColor(3));
  HBRUSH blackBrush = ::CreateSolidBrush(ShadeColor(0));
  HGDIOBJ oldPen = ::SelectObject(dc, black);
  HGDIOBJ oldBrush = ::SelectObject(dc, light);

  const int L = half.left, T = half.top, R = half.right, B = half.bottom;
  RECT o = half;
  if (border) {
    o.right += 1;
    (increment ? o.top : o.bottom) += increment ? -1 : 1;
  }
  ::Rectangle(dc, o.left, o.top, o.right, o.bottom);

  const bool disabled = (style & WS_DISABLED) != 0;
  ::SelectObject(dc, disabled ? darkBrush : blackBrush);
  ::SelectObject(dc, disabled ? dark : black);
  const int span = vertical ? B - T : R - L;
  const int d = span <= 11 ? 2 : span <= 15 ? 4 : 6;
  const int e = held ? 1 : 0;
  const int b = border ? 1 : 0;
  POINT p[3];
  if (!vertical) {
    if (increment) {
      p[0] = {L + d + e, T + d + e}, p[1] = {R - d + e, (T + B) / 2 + e}, p[2] = {L + d + e, B - d + e};
    } else {
      p[0] = {R - d + e, T + d + e}, p[1] = {L + d + e, (T + B) / 2 + e}, p[2] = {R - d + e, B - d + e};
    }
  } else {
    if (increment) {
      p[0] = {L + d + e, B - d + e - 2}, p[1] = {(L + R) / 2 + e, T - b + d + e};
    } else {
      p[0] = {L + d + e, T + d + e}, p[1] = {(L + R) / 2 + e, B + b - d + e - 2};
    }
    p[2] = {2 * p[1].x - p[0].x, p[0].y};
  }
  ::Polygon(dc, p, 3);

  ::SelectObject(dc, held ? dark : white);
  ::MoveToEx(dc, o.left + 1, o.bottom - 2, nullptr);
  ::LineTo(dc, o.left + 1, o.top + 1);
  ::LineTo(dc, o.right - 2, o.top + 1);
  if (!held) {
    ::SelectObject(dc, dark);
    ::LineTo(dc, o.right - 2, o.bottom - 2);
    ::LineTo(dc, o.left + 1, o.bottom - 2);
  }
  ::SelectObject(dc, oldPen);
  ::SelectObject(dc, oldBrush);
  for (HGDIOBJ o2 : {static_cast<HGDIOBJ>(black), static_cast<HGDIOBJ>(dark), static_cast<HGDIOBJ>(white),
                     static_cast<HGDIOBJ>(light), static_cast<HGDIOBJ>(darkBrush), static_cast<HGDIOBJ>(blackBrush)})
    ::DeleteObject(o2);
}
