// The tab strip: tab records, hit testing and the slanted tabs' painting.
#include "frame/tab_beam.h"

#include <platform/afx/msg_map.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(bxCTabBeam, CWnd)

bxCTab::~bxCTab() {
  if (m_bOwnsValue) delete reinterpret_cast<CObject*>(m_nValue);
}

BEGIN_MESSAGE_MAP(bxCTabBeam, CWnd)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

// The strip's window class: plain, double clicks as clicks.
void RegisterStripClass() {
  WNDCLASSA wc{};
  if (::GetClassInfoA(0, BX_TAB_STRIP_CLASS, &wc)) return;
  wc.lpfnWndProc = &DefWindowProcA;
  wc.hCursor = ::LoadCursorA(0, IDC_ARROW);
  wc.lpszClassName = BX_TAB_STRIP_CLASS;
  ::RegisterClassA(&wc);
}

BOOL MakeFont(CFont& font, int height, int weight) {
  return font.CreateFont(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, 18,
                         DEFAULT_QUALITY, 0x20, "Arial");
}

}  // namespace

bxCTabBeam::bxCTabBeam() : m_nHeight(::GetSystemMetrics(SM_CYHSCROLL)) {}

bxCTabBeam::~bxCTabBeam() { DestroyWindow(); }

BOOL bxCTabBeam::Create(DWORD style, CWnd* parent, UINT id) {
  // A negative height asks for the character cell, not the full line.
  if (!m_fontBold.m_hObject && !MakeFont(m_fontBold, -(m_nHeight - 2), FW_BOLD)) return FALSE;
  if (!m_fontNormal.m_hObject && !MakeFont(m_fontNormal, -(m_nHeight - 2), FW_NORMAL)) return FALSE;
  RegisterStripClass();
  return CWnd::Create(BX_TAB_STRIP_CLASS, nullptr, style | WS_CHILD, RECT{0, 0, 1, m_nHeight}, parent, id);
}

int bxCTabBeam::MeasureBold(LPCSTR text) const {
  const HDC dc = ::GetDC(m_hWnd);
  const HGDIOBJ old = ::SelectObject(dc, m_fontBold.m_hObject);
  SIZE size{};
  ::GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
  ::SelectObject(dc, old);
  ::ReleaseDC(m_hWnd, dc);
  return size.cx;
}

int bxCTabBeam::AddTab(LPCSTR text, int position, LONG_PTR value, BOOL ownsValue) {
  std::unique_ptr<bxCTab> tab(new (std::nothrow) bxCTab);
  if (!tab) return -1;
  tab->m_strText = text ? text : "";
  tab->m_nValue = value;
  tab->m_bOwnsValue = ownsValue;
  tab->m_nWidth = m_nSlant + MeasureBold(tab->m_strText);
  const int count = GetTabCount();
  const int at = position < 0 || position > count ? count : position;
  m_tabs.insert(m_tabs.begin() + at, std::move(tab));
  if (m_nCurrent >= at) ++m_nCurrent;
  if (m_nCurrent < 0) {
    m_nCurrent = at;
    m_tabs[static_cast<size_t>(at)]->m_bCurrent = TRUE;
  }
  if (m_hWnd) Invalidate();
  return at;
}

bxCTab* bxCTabBeam::GetTab(int index) const {
  return index >= 0 && index < GetTabCount() ? m_tabs[static_cast<size_t>(index)].get() : nullptr;
}

void bxCTabBeam::SetCurrentTab(int index) {
  if (index == m_nCurrent || !GetTab(index)) return;
  if (bxCTab* old = GetTab(m_nCurrent)) old->m_bCurrent = FALSE;
  m_nCurrent = index;
  m_tabs[static_cast<size_t>(index)]->m_bCurrent = TRUE;
  if (m_hWnd) Invalidate();
}

void bxCTabBeam::SetTabEnabled(int index, BOOL enabled) {
  bxCTab* tab = GetTab(index);
  if (!tab || (tab->m_bEnabled != FALSE) == (enabled != FALSE)) return;
  tab->m_bEnabled = enabled ? TRUE : FALSE;
  if (m_hWnd) Invalidate();
}

int bxCTabBeam::GetTabStart(int index) const {
  int start = 0;
  for (int i = 0; i < index && i < GetTabCount(); ++i) start += m_nSlant + m_tabs[static_cast<size_t>(i)]->m_nWidth;
  return start;
}

int bxCTabBeam::FitWidth() {
  const int width = GetTabStart(GetTabCount()) + m_nSlant;
  if (m_hWnd) SetWindowPos(nullptr, 0, 0, width, m_nHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return width;
}

int bxCTabBeam::TabFromX(int x, BOOL nearest) const {
  if (x <= 0) return nearest && GetTabCount() > 0 ? 0 : -1;
  int start = 0;
  for (int i = 0; i < GetTabCount(); ++i) {
    const int end = start + m_nSlant + m_tabs[static_cast<size_t>(i)]->m_nWidth;
    if (x <= end) return i;
    start = end;
  }
  return nearest ? GetTabCount() - 1 : -1;
}

void bxCTabBeam::GetTabShape(int index, POINT shape[4]) const {
  const int a = GetTabStart(index);
  const int s = m_nSlant;
  const int w = GetTab(index) ? GetTab(index)->m_nWidth : 0;
  const int h = m_nHeight;
  shape[0] = POINT{a, 1};
  shape[1] = POINT{a + w + 2 * s, 1};
  shape[2] = POINT{a + w + s, h};
  shape[3] = POINT{a + s, h};
}

void bxCTabBeam::OnLButtonDown(UINT flags, POINT point) {
  const int index = point.x >= 0 && point.x <= m_nSlant ? 0 : TabFromX(point.x, FALSE);
  const bxCTab* tab = GetTab(index);
  if (tab && tab->m_bEnabled && index != m_nCurrent) {
    if (CWnd* parent = GetParent()) parent->SendMessage(BX_TABM_SELECT, static_cast<WPARAM>(index), 0);
  }
  CWnd::OnLButtonDown(flags, point);
}

void bxCTabBeam::OnPaint() {
  PAINTSTRUCT ps{};
  const HDC dc = ::BeginPaint(m_hWnd, &ps);
  const HGDIOBJ oldFont = ::SelectObject(dc, m_fontNormal.m_hObject);
  RECT clip{};
  ::GetClipBox(dc, &clip);
  const int last = TabFromX(m_nSlant + clip.right, TRUE);
  const int first = std::max(TabFromX(clip.left, TRUE) - 1, 0);
  // The current tab lies over its neighbours, every tab over its left one.
  if (m_nCurrent >= first && m_nCurrent <= last) DrawTab(dc, m_nCurrent);
  for (int i = last; i >= first && i >= 0; --i)
    if (i != m_nCurrent) DrawTab(dc, i);
  RECT top{clip.left, clip.top, clip.right, clip.top + 1};
  ::FillRect(dc, &top, ::GetSysColorBrush(COLOR_SCROLLBAR));
  ::ExcludeClipRect(dc, top.left, top.top, top.right, top.bottom);
  ::FillRect(dc, &clip, ::GetSysColorBrush(COLOR_BTNFACE));
  ::SelectObject(dc, oldFont);
  ::EndPaint(m_hWnd, &ps);
}

void bxCTabBeam::DrawTab(HDC dc, int index) {
  const bxCTab& tab = *m_tabs[static_cast<size_t>(index)];
  const BOOL current = index == m_nCurrent;
  POINT shape[4];
  GetTabShape(index, shape);
  const int a = shape[0].x;
  const int s = m_nSlant;
  const int w = tab.m_nWidth;
  const int h = m_nHeight;
  const int fillColor = current ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE;

  const HRGN region = ::CreatePolygonRgn(shape, 4, ALTERNATE);
  ::FillRgn(dc, region, ::GetSysColorBrush(fillColor));
  ::FrameRgn(dc, region, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)), 1, 1);
  const HPEN fillPen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(fillColor));
  const HPEN shadowPen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
  const HGDIOBJ oldPen = ::SelectObject(dc, fillPen);
  if (current) {
    ::MoveToEx(dc, a, 1, nullptr);
    ::LineTo(dc, a + w + 2 * s, 1);
  }
  ::SelectObject(dc, shadowPen);
  ::MoveToEx(dc, a + s, h - 2, nullptr);
  ::LineTo(dc, a + w + s - 1, h - 2);
  ::LineTo(dc, a + w + 2 * s - 2, 1);
  ::SelectObject(dc, oldPen);
  ::DeleteObject(fillPen);
  ::DeleteObject(shadowPen);

  const HGDIOBJ oldFont = ::SelectObject(dc, current ? m_fontBold.m_hObject : m_fontNormal.m_hObject);
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  RECT label{a + s, 0, a + s + w, h};
  const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  if (tab.m_bEnabled) {
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    ::DrawTextA(dc, tab.m_strText, -1, &label, format);
  } else {
    RECT embossed = label;
    ::OffsetRect(&embossed, 1, 1);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    ::DrawTextA(dc, tab.m_strText, -1, &embossed, format);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNSHADOW));
    ::DrawTextA(dc, tab.m_strText, -1, &label, format);
  }
  ::SetBkMode(dc, oldMode);
  ::SelectObject(dc, oldFont);
  ::ExtSelectClipRgn(dc, region, RGN_DIFF);
  ::DeleteObject(region);
}
