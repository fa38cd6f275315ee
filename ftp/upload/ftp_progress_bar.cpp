/*
 * Paints a framed box with a figure and a blue bar, and keeps the position and maximum they are
 * drawn from. Both setters change the counters and then repaint through Redraw before they return,
 * so the bar moves even while the caller handles no messages. Painting runs frame, text, bar,
 * because the bar is combined with the pixels already there.
 */
#include "upload/ftp_progress_bar.h"

#include <platform/user.h>

#include <cstdio>

void qndPaintProgressBar(HDC dc, const RECT& client, uint32_t position, uint32_t maximum, bool percent) {
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
  Rectangle(dc, client.left, client.top, client.right, client.bottom);

  float share = maximum == 0 ? 0.0f : static_cast<float>(position) * 100.0f / static_cast<float>(maximum);
  // A small start shows as 1%: 7 of 1000 is 0.7 and becomes 1, while 3 of 1000 prints as 0%.
  // Larger shares lose their fraction in the text.
  if (share > 0.5f && share <= 1.0f) share = 1.0f;
  char text[64];
  if (percent)
    std::snprintf(text, sizeof text, "%lu%%", static_cast<unsigned long>(share));
  else
    std::snprintf(text, sizeof text, "%lu/%lu", static_cast<unsigned long>(position), static_cast<unsigned long>(maximum));
  SetTextColor(dc, RGB(0, 0, 255));
  int oldMode = SetBkMode(dc, TRANSPARENT);
  RECT textRect = client;
  DrawTextA(dc, text, -1, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SetBkMode(dc, oldMode);

  // In a client 200 wide from 0, a share of 50 gives width 100 and a bar from 2 to 98; at 1 the
  // right edge falls left of the start, so no bar is drawn.
  int width = static_cast<int>(static_cast<float>(client.right - client.left) * share * 0.01f);
  RECT bar{client.left + 2, client.top + 2, client.left + width - 2, client.bottom - 2};
  if (bar.right - bar.left > 1) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(dc, pen);
    SelectObject(dc, brush);
    // Pen OR inverted screen: white turns blue, blue text turns white.
    int oldRop = SetROP2(dc, R2_MERGEPENNOT);
    Rectangle(dc, bar.left, bar.top, bar.right, bar.bottom);
    SetROP2(dc, oldRop);
    // The old pen and brush go back first, since a GDI object must not be deleted while selected
    // into a DC.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
  } else {
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
  }
}

uint32_t qndCFtpProgressBar::SetRange(uint32_t maximum) {
  uint32_t old = m_maximum;
  m_position = 0;
  m_maximum = maximum;
  Redraw();
  return old;
}

uint32_t qndCFtpProgressBar::OffsetPos(uint32_t offset) {
  uint32_t old = m_position;
  uint64_t next = static_cast<uint64_t>(m_position) + offset;
  // The 64-bit sum cannot wrap before it is clamped: 90 plus 20 with maximum 100 stays at 100.
  m_position = static_cast<uint32_t>(next > m_maximum ? m_maximum : next);
  Redraw();
  return old;
}

void qndCFtpProgressBar::Redraw() {
  // Without a window the counters still change and nothing is painted.
  if (m_hWnd) ::RedrawWindow(m_hWnd, nullptr, 0, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

LRESULT qndCFtpProgressBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    qndPaintProgressBar(dc, client, m_position, m_maximum, m_percent);
    ::EndPaint(m_hWnd, &paint);
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
