// The status bar's progress display and its engine sink.
#include "frame/status_bar.h"

#include <platform/gdi.h>
#include <platform/user.h>

#include <cstring>
#include <new>
#include <string>

IMPLEMENT_DYNAMIC(bxCStatusBar, CStatusBar)

namespace {

// The percentage of value within the range; 0 for an empty range.
LONG Percent(LONG value, LONG minimum, LONG maximum) {
  if (minimum == maximum) return 0;
  return static_cast<LONG>((static_cast<long long>(value) - minimum) * 100 / (static_cast<long long>(maximum) - minimum));
}

}  // namespace

void bxCStatusProgressSink::begin(const CHAR* text, LONG total) {
  if (m_bCancellable) {
    // Only a press during this phase counts.
    ::GetAsyncKeyState(VK_ESCAPE);
    m_bCancelled = FALSE;
  }
  m_pBar->BeginProgress(0, total, 2, text, 0);
  m_pBar->SetProgressStep(1);
}

LONG bxCStatusProgressSink::update(const CHAR* text, LONG value) {
  if (m_bCancelled) return 1;
  if (m_bCancellable && (::GetAsyncKeyState(VK_ESCAPE) & 1) != 0) {
    m_bCancelled = TRUE;
    m_pBar->EndProgress();
    return 1;
  }
  if (text) m_pBar->SetPaneTextTemplate(0, text, FALSE);
  m_pBar->SetProgressPos(value);
  return 0;
}

void bxCStatusProgressSink::end() {
  if (m_pBar->IsRunning()) m_pBar->EndProgress();
}

bxCStatusBar::bxCStatusBar() : m_pSink(new (std::nothrow) bxCStatusProgressSink(this)) {}

bxCStatusBar::~bxCStatusBar() {
  if (m_hProgress) ::DestroyWindow(m_hProgress);
}

BOOL bxCStatusBar::BeginProgress(LONG minimum, LONG maximum, DWORD style, LPCSTR text, int width) {
  // A nested Begin keeps the text to come back to.
  if (!m_bRunning) m_strSaved = GetPaneText(0);
  SetPaneText(0, text ? text : "", TRUE);
  if (m_bRunning) return FALSE;

  m_nStyle = style;
  int textWidth = 1;
  if (text) {
    m_strTemplate = text;
    textWidth = TextWidth((std::string(text) + "W").c_str()) + 2;
  }
  if (minimum == 0 && maximum == 0) maximum = 100;

  if (PaneMode()) {
    ResetPane();
    if (minimum >= maximum) {
      RestoreText();
      return FALSE;
    }
    m_nMin = minimum;
    m_nMax = maximum;
    m_nWidth = width;
    m_nDivisor = 1;
  } else {
    RECT pane{};
    GetItemRect(0, &pane);
    pane.left += textWidth;
    if (width > 0 && width <= pane.right - pane.left) {
      m_nWidth = width;
      pane.right = pane.left + width;
    }
    m_hProgress = ::CreateWindowExA(0, PROGRESS_CLASS, nullptr, WS_CHILD | WS_VISIBLE, pane.left, pane.top,
                                    pane.right - pane.left, pane.bottom - pane.top, m_hWnd,
                                    static_cast<HMENU>(BX_PROGRESS_CTRL_ID), 0,
                                    nullptr);
    if (!m_hProgress) {
      RestoreText();
      return FALSE;
    }
    m_nDivisor = 1;
    while (maximum / m_nDivisor > 32767) ++m_nDivisor;
    m_nMin = minimum / m_nDivisor;
    m_nMax = maximum / m_nDivisor;
    ::SendMessageA(m_hProgress, PBM_SETRANGE, 0, MAKELONG(m_nMin & 0xFFFF, m_nMax & 0xFFFF));
  }
  m_bRunning = TRUE;
  return TRUE;
}

void bxCStatusBar::RestoreText() { SetPaneText(0, m_strSaved, TRUE); }

void bxCStatusBar::ResetPane() {
  m_bRunning = FALSE;
  m_nPos = m_nMin = m_nMax = 0;
  m_nFillEdge = 0;
  if (!m_hWnd) return;
  RECT pane{};
  GetItemRect(0, &pane);
  ::InvalidateRect(m_hWnd, &pane, TRUE);
  UpdateWindow();
}

BOOL bxCStatusBar::EndProgress() {
  if (PaneMode()) {
    ResetPane();
  } else {
    m_bRunning = FALSE;
    m_nPos = m_nMin = m_nMax = 0;
    if (m_hProgress) ::DestroyWindow(m_hProgress);
    m_hProgress = 0;
  }
  RestoreText();
  return TRUE;
}

void bxCStatusBar::ShowProgressText(LONG value) {
  if (m_strTemplate.IsEmpty()) return;
  // Engine texts may hold "%" of their own (file names, "50% done"): only
  // "%d" takes the number, and the text is never used as a format.
  std::string shown(static_cast<LPCSTR>(m_strTemplate));
  if (const size_t at = shown.find("%d"); at != std::string::npos) {
    LONG number = value;
    if (m_nStyle & BX_PROGRESS_PERCENT) number = Percent(PaneMode() ? value : value / m_nDivisor, m_nMin, m_nMax);
    shown.replace(at, 2, std::to_string(number));
  }
  SetPaneText(0, shown.c_str(), TRUE);
}

void bxCStatusBar::RedrawPaneAt(LONG value) {
  if (m_nMin == m_nMax || value < m_nMin || value > m_nMax) return;
  m_nPos = value;
  const LONG percent = Percent(value, m_nMin, m_nMax);
  RECT pane{};
  GetItemRect(0, &pane);
  const int right = percent >= 100 ? pane.right : pane.left + (pane.right - pane.left) * percent / 100;
  if (m_hWnd) {
    RECT strip{m_nFillEdge, pane.top, right, pane.bottom};
    ::InvalidateRect(m_hWnd, &strip, FALSE);
  }
  m_nFillEdge = right - 10;
  if (m_hWnd) UpdateWindow();
}

LONG bxCStatusBar::SetProgressPos(LONG value) {
  ShowProgressText(value);
  if (PaneMode()) {
    const LONG old = m_nPos;
    RedrawPaneAt(value);
    return old;
  }
  m_nPos = value / m_nDivisor;
  if (!m_hProgress) return 0;
  return static_cast<LONG>(::SendMessageA(m_hProgress, PBM_SETPOS, static_cast<WPARAM>(m_nPos), 0) & 0xFFFF);
}

LONG bxCStatusBar::OffsetProgressPos(LONG delta) {
  const LONG old = m_nPos;
  ShowProgressText(m_nPos + delta);
  if (PaneMode()) {
    RedrawPaneAt(m_nPos + delta);
    return old;
  }
  m_nPos += delta;
  if (m_hProgress) ::SendMessageA(m_hProgress, PBM_DELTAPOS, static_cast<WPARAM>(delta), 0);
  return old;
}

LONG bxCStatusBar::SetProgressStep(LONG step) {
  const LONG old = m_nStep;
  m_nStep = step;
  if (PaneMode() || !m_hProgress) return old;
  return static_cast<LONG>(::SendMessageA(m_hProgress, PBM_SETSTEP, static_cast<WPARAM>(step), 0));
}

LONG bxCStatusBar::StepProgress() {
  const LONG old = m_nPos;
  ShowProgressText(m_nPos + m_nStep);
  if (PaneMode()) {
    RedrawPaneAt(m_nPos + m_nStep);
    return old;
  }
  m_nPos += m_nStep;
  if (m_hProgress) ::SendMessageA(m_hProgress, PBM_STEPIT, 0, 0);
  return old;
}

BOOL bxCStatusBar::SetPaneTextTemplate(int pane, LPCSTR text, BOOL update) {
  if (pane == 0) {
    if (!text) return FALSE;
    m_strTemplate = text;
    return TRUE;
  }
  return SetPaneText(pane, text, update);
}

LRESULT bxCStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CStatusBar::WindowProc(message, wParam, lParam);
  if (message == WM_PAINT && m_bRunning && PaneMode()) PaintPaneProgress();
  return result;
}

void bxCStatusBar::PaintPaneProgress() {
  RECT rect{};
  GetItemRect(0, &rect);
  if (m_nWidth > 0 && rect.left + m_nWidth < rect.right) rect.right = rect.left + m_nWidth;
  const CString text = GetPaneText(0);
  if (text.IsEmpty() || (GetPaneStyle(0) & SBPS_DISABLED) || m_nMin == m_nMax) return;
  int borders[3]{};
  SendMessage(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
  ::InflateRect(&rect, -2 * borders[0], -borders[1]);
  const LONG percent = Percent(m_nPos, m_nMin, m_nMax);
  RECT filled = rect;
  if (percent < 100) filled.right = rect.left + (rect.right - rect.left) * percent / 100;
  RECT rest = rect;
  rest.left = filled.right + 1;

  const HDC dc = ::GetDC(m_hWnd);
  HFONT font = static_cast<HFONT>(SendMessage(WM_GETFONT));
  if (!font) font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  const HGDIOBJ oldFont = ::SelectObject(dc, font);
  const UINT format = DT_LEFT | DT_BOTTOM | DT_SINGLELINE;
  const COLORREF oldText = ::SetTextColor(dc, RGB(255, 255, 255));
  const COLORREF oldBack = ::SetBkColor(dc, RGB(0, 0, 128));
  const int oldMode = ::SetBkMode(dc, OPAQUE);
  ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &filled, "", 0, nullptr);
  RECT textBox = rect;
  ::SaveDC(dc);
  ::IntersectClipRect(dc, filled.left, filled.top, filled.right, filled.bottom);
  ::DrawTextA(dc, text, -1, &textBox, format);
  ::RestoreDC(dc, -1);
  ::SetTextColor(dc, oldText);
  ::SetBkColor(dc, oldBack);
  ::SetBkMode(dc, TRANSPARENT);
  ::SaveDC(dc);
  ::IntersectClipRect(dc, rest.left, rest.top, rest.right, rest.bottom);
  ::DrawTextA(dc, text, -1, &textBox, format);
  ::RestoreDC(dc, -1);
  ::SetBkMode(dc, oldMode);
  ::SelectObject(dc, oldFont);
  ::ReleaseDC(m_hWnd, dc);
}
