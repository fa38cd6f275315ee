// The picture grid list: items and selection, cell layout and sizing, row
// scrolling, painting through the picture cache, captions, mouse and keys.
#include <qndul50/ctlclass.h>
#include <qndul50/gridlist.h>
#include <qndul50/winclass.h>

#include <platform/afx/dc.h>
#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

IMPLEMENT_DYNAMIC(bxCListWnd, CWnd)

namespace {

constexpr char kClassName[] = "bxCListWnd";

// The height of the caption strip for a number of caption lines.
int StripHeight(int lines) { return 10 * (lines + 1); }

}  // namespace

bxCListWnd::bxCListWnd() = default;

bxCListWnd::~bxCListWnd() { ClearCache(); }

BOOL bxCListWnd::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!bxRegisterWindowClass(CS_DBLCLKS, &AfxWndProc, 0, bxLibraryInstance(), 0, 0, kClassName)) return FALSE;
  return CWnd::Create(kClassName, nullptr, style | WS_CHILD | WS_VSCROLL, rect, parent, id);
}

// Items.

BOOL bxCListWnd::InsertItem(int index, LPCSTR text, LONG value) {
  if (index < 0 || index > GetCount()) index = GetCount();
  auto item = std::unique_ptr<Item>(new (std::nothrow) Item{value, CString(text ? text : ""), FALSE});
  if (!item) return FALSE;
  m_items.insert(m_items.begin() + index, std::move(item));
  RepaintFrom(index);
  UpdateScrollBar();
  return TRUE;
}

BOOL bxCListWnd::DeleteItem(int index) {
  if (index < 0 || index >= GetCount()) return FALSE;
  const int countBefore = GetCount();
  DropPicture(m_items[static_cast<size_t>(index)].get());
  RepaintFrom(index);
  m_items.erase(m_items.begin() + index);
  if (m_nTopRow * m_nColumns >= countBefore - 1 && m_nTopRow > 1) --m_nTopRow;
  // Never left scrolled past the last page, where the view would be empty.
  if (m_nTopRow > LastTopRow()) {
    m_nTopRow = LastTopRow();
    if (m_hWnd) Invalidate(FALSE);
  }
  UpdateScrollBar();
  return TRUE;
}

void bxCListWnd::ResetContent() {
  m_items.clear();
  m_nTopRow = 0;
  ClearCache();
  if (m_hWnd) Invalidate(FALSE);
  UpdateScrollBar();
}

BOOL bxCListWnd::GetItem(int index, CString* text, LONG* value) const {
  if (index < 0 || index >= GetCount()) return FALSE;
  const Item& item = *m_items[static_cast<size_t>(index)];
  if (text) *text = item.text;
  if (value) *value = item.value;
  return TRUE;
}

BOOL bxCListWnd::SetItem(int index, LPCSTR text, const LONG* value) {
  if (index < 0 || index >= GetCount()) return FALSE;
  Item& item = *m_items[static_cast<size_t>(index)];
  if (text) item.text = text;
  if (value) item.value = *value;
  InvalidateItem(index, FALSE);
  return TRUE;
}

int bxCListWnd::FindItem(LPCSTR text, const LONG* value) const {
  for (int i = 0; i < GetCount(); ++i) {
    const Item& item = *m_items[static_cast<size_t>(i)];
    if (text && std::strcmp(item.text, text) != 0) continue;
    if (value && item.value != *value) continue;
    return i;
  }
  return -1;
}

// Selection.

BOOL bxCListWnd::SetSel(int index, int mode) {
  if (index < -1 || index > GetCount()) return FALSE;
  ToggleFocusRect();
  for (int i = 0; i < GetCount(); ++i) {
    Item& item = *m_items[static_cast<size_t>(i)];
    BOOL selected = item.selected;
    switch (mode) {
      case BX_LWS_ONLY:
        selected = i == index;
        break;
      case BX_LWS_SELECT:
        if (i == index) selected = TRUE;
        break;
      case BX_LWS_DESELECT:
        if (i == index) selected = FALSE;
        break;
      case BX_LWS_TOGGLE:
        if (i == index) selected = !selected;
        break;
    }
    if (selected != item.selected) {
      item.selected = selected;
      InvalidateItem(i, FALSE);
    }
  }
  ToggleFocusRect();
  return TRUE;
}

BOOL bxCListWnd::GetSel(int index) const {
  return index >= 0 && index < GetCount() && m_items[static_cast<size_t>(index)]->selected;
}

int bxCListWnd::GetFirstSel() const {
  for (int i = 0; i < GetCount(); ++i)
    if (m_items[static_cast<size_t>(i)]->selected) return i;
  return -1;
}

// Layout.

int bxCListWnd::RowCount() const { return m_nColumns > 0 ? (GetCount() + m_nColumns - 1) / m_nColumns : 0; }

int bxCListWnd::LastTopRow() const { return std::max(0, RowCount() - m_nVisibleRows); }

bool bxCListWnd::IsVisible(int index) const {
  return m_nTopRow * m_nColumns <= index && index < (m_nTopRow + m_nVisibleRows) * m_nColumns;
}

RECT bxCListWnd::CellRect(int index) const {
  const int column = index % m_nColumns, row = (index - m_nTopRow * m_nColumns) / m_nColumns;
  const int left = column * m_nCellWidth, top = row * m_nCellHeight;
  return RECT{left, top, left + m_nCellWidth, top + m_nCellHeight};
}

void bxCListWnd::Parts(const RECT& cell, RECT* picture, RECT* text) const {
  *picture = cell;
  *text = RECT{cell.left, cell.bottom, cell.right, cell.bottom};
  if (!m_bCaptions) return;
  text->top = std::max(cell.top, cell.bottom - StripHeight(m_nCaptionLines));
  picture->bottom = text->top;
}

int bxCListWnd::HitTest(POINT point) const {
  if (m_nCellWidth <= 0 || m_nCellHeight <= 0 || point.x < 0 || point.y < 0) return -1;
  const int index = point.x / m_nCellWidth + (point.y / m_nCellHeight + m_nTopRow) * m_nColumns;
  return index <= GetCount() - 1 ? index : -1;
}

void bxCListWnd::UpdateScrollBar() {
  if (!m_hWnd) return;
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, RowCount() - 1),
                  static_cast<UINT>(m_nVisibleRows), m_nTopRow, 0};
  ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
}

void bxCListWnd::OnSized(int width, int height) {
  if (m_nColumns <= 0 || m_nVisibleRows <= 0) return;
  if (width == m_lastClient.cx && height == m_lastClient.cy) return;
  m_lastClient = SIZE{width, height};
  const int cellWidth = width / m_nColumns, cellHeight = height / m_nVisibleRows;
  const bool changed = cellWidth != m_nCellWidth || cellHeight != m_nCellHeight;
  m_nCellWidth = cellWidth;
  m_nCellHeight = cellHeight;
  const int extraX = width % m_nColumns, extraY = height % m_nVisibleRows;
  if (extraX || extraY) {
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width() - extraX, window.Height() - extraY,
                 SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE);
  }
  if (changed && m_bCachePictures) ClearCache();
  UpdateScrollBar();
}

// Repainting.

void bxCListWnd::RepaintFrom(int index) {
  if (!m_hWnd || m_nCellHeight <= 0) return;
  if (index < m_nTopRow * m_nColumns) {
    Invalidate(FALSE);
    return;
  }
  if (!IsVisible(index)) return;
  CRect client;
  GetClientRect(&client);
  const RECT cell = CellRect(index);
  // The item's row from its cell on, and every row below it.
  const RECT rowRest{cell.left, cell.top, client.right, cell.bottom};
  const RECT below{client.left, cell.bottom, client.right, client.bottom};
  InvalidateRect(&rowRest, FALSE);
  InvalidateRect(&below, FALSE);
}

void bxCListWnd::InvalidateItem(int index, BOOL dropPicture) {
  if (index < 0 || index >= GetCount()) return;
  if (dropPicture && m_bCachePictures) DropPicture(m_items[static_cast<size_t>(index)].get());
  if (!m_hWnd || !IsVisible(index)) return;
  const RECT cell = CellRect(index);
  InvalidateRect(&cell, FALSE);
}

void bxCListWnd::ToggleFocusRect() {
  if (!m_hWnd || ::GetFocus() != m_hWnd || GetCount() == 0) return;
  const int index = std::max(0, GetFirstSel());
  if (!IsVisible(index)) return;
  RECT cell = CellRect(index);
  ::InflateRect(&cell, -1, -1);
  const HDC dc = ::GetDC(m_hWnd);
  ::DrawFocusRect(dc, &cell);
  ::ReleaseDC(m_hWnd, dc);
}

void bxCListWnd::Notify(UINT code) {
  const HWND parent = m_hWnd ? ::GetParent(m_hWnd) : 0;
  if (parent)
    ::SendMessageA(parent, WM_COMMAND, static_cast<WPARAM>(MAKELONG(GetDlgCtrlID(), code)),
                   static_cast<LPARAM>(m_hWnd));
}

// The picture cache.

int bxCListWnd::GetCachedCount() const {
  return static_cast<int>(std::count_if(m_cache.begin(), m_cache.end(), [](const CacheEntry& e) { return e.bitmap; }));
}

void bxCListWnd::ClearCache() {
  for (CacheEntry& entry : m_cache) {
    if (entry.bitmap) ::DeleteObject(entry.bitmap);
    entry = CacheEntry{};
  }
  m_nAge = 0;
}

void bxCListWnd::FlushCache() {
  ClearCache();
  if (m_hWnd) Invalidate(FALSE);
}

void bxCListWnd::DropPicture(const Item* item) {
  bool dropped = false;
  for (CacheEntry& entry : m_cache) {
    if (entry.item != item || !entry.bitmap) continue;
    ::DeleteObject(entry.bitmap);
    entry = CacheEntry{};
    dropped = true;
  }
  if (!dropped) return;
  int age = 0;
  for (CacheEntry& entry : m_cache)
    if (entry.bitmap) entry.age = age++;
  m_nAge = age % BX_LISTWND_CACHE;
}

HBITMAP bxCListWnd::Picture(int index, HBITMAP* transient) {
  const Item* item = m_items[static_cast<size_t>(index)].get();
  for (const CacheEntry& entry : m_cache)
    if (entry.bitmap && entry.item == item) return entry.bitmap;
  auto slot = std::find_if(m_cache.begin(), m_cache.end(), [](const CacheEntry& e) { return !e.bitmap; });
  if (slot == m_cache.end())
    slot = std::find_if(m_cache.begin(), m_cache.end(), [this](const CacheEntry& e) { return e.age == m_nAge; });
  if (slot == m_cache.end()) slot = m_cache.begin();
  const HDC windowDC = ::GetDC(m_hWnd);
  HBITMAP bitmap = slot->bitmap;
  const bool created = !bitmap;
  if (created) bitmap = ::CreateCompatibleBitmap(windowDC, m_nCellWidth, m_nCellHeight);
  const HDC memory = bitmap ? ::CreateCompatibleDC(windowDC) : 0;
  ::ReleaseDC(m_hWnd, windowDC);
  if (!memory) {
    if (created && bitmap) ::DeleteObject(bitmap);
    return 0;
  }
  const HGDIOBJ old = ::SelectObject(memory, bitmap);
  const RECT cell{0, 0, m_nCellWidth, m_nCellHeight};
  RECT picture, text;
  Parts(cell, &picture, &text);
  const BOOL cacheable = DrawItem(CDC::FromHandle(memory), index, cell, picture, text);
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
  if (cacheable) {
    *slot = CacheEntry{bitmap, item, m_nAge};
    m_nAge = (m_nAge + 1) % BX_LISTWND_CACHE;
    return bitmap;
  }
  // The picture serves this paint only; a reused entry no longer holds the
  // item it was drawn for.
  if (!created) *slot = CacheEntry{};
  *transient = bitmap;
  return 0;
}

// Painting.

void bxCListWnd::Paint() {
  PAINTSTRUCT ps;
  const HDC dc = ::BeginPaint(m_hWnd, &ps);
  if (!dc) return;
  CDC* cdc = CDC::FromHandle(dc);
  const int saved = ::SaveDC(dc);
  if (m_nCellWidth > 0 && m_nCellHeight > 0) {
    for (int index = m_nTopRow * m_nColumns; index < GetCount() && IsVisible(index); ++index) {
      const RECT cell = CellRect(index);
      if (!::RectVisible(dc, &cell)) continue;
      RECT picture, text;
      Parts(cell, &picture, &text);
      if (m_bCachePictures) {
        HBITMAP transient = 0;
        const HBITMAP cached = Picture(index, &transient);
        if (const HBITMAP shown = cached ? cached : transient) {
          const HDC memory = ::CreateCompatibleDC(dc);
          const HGDIOBJ old = ::SelectObject(memory, shown);
          ::BitBlt(dc, cell.left, cell.top, m_nCellWidth, m_nCellHeight, memory, 0, 0, SRCCOPY);
          ::SelectObject(memory, old);
          ::DeleteDC(memory);
        }
        if (transient) ::DeleteObject(transient);
      } else {
        DrawItem(cdc, index, cell, picture, text);
      }
      if (m_bCaptions) DrawLabel(cdc, index, cell, picture, text);
      ::ExcludeClipRect(dc, cell.left, cell.top, cell.right, cell.bottom);
    }
  }
  RECT client;
  GetClientRect(&client);
  ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_WINDOW));
  ::RestoreDC(dc, saved);
  if (::GetFocus() == m_hWnd && GetCount() > 0) {
    const int focus = std::max(0, GetFirstSel());
    if (IsVisible(focus)) {
      RECT cell = CellRect(focus);
      ::InflateRect(&cell, -1, -1);
      ::DrawFocusRect(dc, &cell);
    }
  }
  ::EndPaint(m_hWnd, &ps);
}

BOOL bxCListWnd::DrawItem(CDC* dc, int, const RECT& cell, const RECT&, const RECT&) {
  ::FillRect(dc->GetSafeHdc(), &cell, ::GetSysColorBrush(COLOR_WINDOW));
  return TRUE;
}

void bxCListWnd::DrawLabel(CDC* dc, int index, const RECT&, const RECT&, const RECT& text) {
  CFont* old = SelectFont(dc);
  if (!old) return;
  const HDC hdc = dc->GetSafeHdc();
  const bool selected = GetSel(index);
  const int oldMode = ::SetBkMode(hdc, OPAQUE);
  const COLORREF oldBack = ::SetBkColor(hdc, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const COLORREF oldText = ::SetTextColor(hdc, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  const UINT format = m_nCaptionLines > 1 ? DT_WORDBREAK | DT_CENTER : DT_SINGLELINE | DT_CENTER | DT_VCENTER;
  const CString& caption = m_items[static_cast<size_t>(index)]->text;
  RECT measured = text;
  ::DrawTextA(hdc, caption, caption.GetLength(), &measured, format | DT_CALCRECT);
  RECT box = text;
  const int stripWidth = text.right - text.left, width = measured.right - measured.left;
  if (width < stripWidth) {
    box.left = text.left + (stripWidth - width) / 2;
    box.right = box.left + width;
  }
  ::DrawTextA(hdc, caption, caption.GetLength(), &box, format);
  ::SetTextColor(hdc, oldText);
  ::SetBkColor(hdc, oldBack);
  ::SetBkMode(hdc, oldMode);
  RestoreFont(dc, old);
}

BOOL bxCListWnd::CreateFont() {
  const HDC screen = ::GetDC(0);
  const int height = -::MulDiv(8, screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96, 72);
  if (screen) ::ReleaseDC(0, screen);
  return m_font.CreateFont(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
}

CFont* bxCListWnd::SelectFont(CDC* dc) {
  if (!m_font.GetSafeHandle() && !CreateFont()) return nullptr;
  return dc->SelectObject(&m_font);
}

void bxCListWnd::RestoreFont(CDC* dc, CFont* font) {
  if (dc && font) dc->SelectObject(font);
}

// Scrolling.

void bxCListWnd::ScrollTo(int row) {
  if (row == m_nTopRow) return;
  const int change = m_nTopRow - row;
  m_nTopRow = row;
  CRect client;
  GetClientRect(&client);
  // A focus rectangle cannot be moved with the pixels: repaint all then.
  if (std::abs(change) * m_nCellHeight < client.Height() && ::GetFocus() != m_hWnd)
    ::ScrollWindow(m_hWnd, 0, change * m_nCellHeight, nullptr, nullptr);
  else
    Invalidate(FALSE);
  UpdateScrollBar();
}

void bxCListWnd::OnScroll(UINT code, int position) {
  int row = m_nTopRow;
  switch (code) {
    case SB_LINEUP:
      if (row > 0) --row;
      break;
    case SB_PAGEUP:
      if (row > 0) row = std::max(0, row - m_nVisibleRows);
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      row = position;
      break;
    case SB_LINEDOWN:
      if (row < LastTopRow()) ++row;
      break;
    case SB_PAGEDOWN:
      if (row < LastTopRow()) row = std::min(LastTopRow(), row + m_nVisibleRows);
      break;
    default:
      return;
  }
  ScrollTo(row);
}

void bxCListWnd::EnsureVisible(int index) {
  if (index < 0 || index >= GetCount() || m_nColumns <= 0) return;
  const int row = index / m_nColumns;
  if (row < m_nTopRow)
    ScrollTo(row);
  else if (row >= m_nTopRow + m_nVisibleRows)
    ScrollTo(row - m_nVisibleRows + 1);
}

// Mouse and keys.

void bxCListWnd::OnButtonDown(POINT point, bool focus) {
  const int first = GetFirstSel();
  SetSel(HitTest(point), BX_LWS_ONLY);
  if (GetFirstSel() != first) Notify(BX_LWN_SELCHANGE);
  if (focus) SetFocus();
  SetCapture();
}

void bxCListWnd::OnDoubleClick(POINT point) {
  SetSel(HitTest(point), BX_LWS_ONLY);
  Notify(BX_LWN_DBLCLK);
}

void bxCListWnd::MoveTo(int target) {
  SetSel(target, BX_LWS_ONLY);
  EnsureVisible(target);
  Notify(BX_LWN_SELCHANGE);
}

void bxCListWnd::OnKey(UINT key) {
  const int count = GetCount();
  if (count == 0 || m_nColumns <= 0) return;
  const int current = std::max(0, GetFirstSel());
  EnsureVisible(current);
  const int columns = m_nColumns, last = count - 1;
  int target = current;
  switch (key) {
    case VK_PRIOR:
      if (m_nTopRow > 0) {
        const int before = m_nTopRow;
        OnScroll(SB_PAGEUP, 0);
        target = std::max(0, current - (before - m_nTopRow) * columns);
      } else {
        target = current - current % columns;
      }
      break;
    case VK_NEXT: {
      const int before = m_nTopRow;
      OnScroll(SB_PAGEDOWN, 0);
      const int scrolled = m_nTopRow - before;
      target = scrolled ? current + scrolled * columns
                        : (m_nTopRow + m_nVisibleRows - 1) * columns + current % columns;
      while (target > last) target -= columns;
      target = std::max(target, 0);
      break;
    }
    case VK_LEFT:
      target = std::max(0, current - 1);
      break;
    case VK_UP:
      if (current >= columns) target = current - columns;
      break;
    case VK_RIGHT:
      target = std::min(last, current + 1);
      break;
    case VK_DOWN:
      if (current + columns <= last) target = current + columns;
      break;
    default:
      return;
  }
  if (target != current) MoveTo(target);
}

LRESULT bxCListWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_SIZE:
      OnSized(LOWORD(lParam), HIWORD(lParam));
      break;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return TRUE;
    case WM_VSCROLL:
      OnScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      if (!::GetCapture()) OnButtonDown(point, message == WM_LBUTTONDOWN);
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      if (::GetCapture() == m_hWnd) ::ReleaseCapture();
      return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
      if (!::GetCapture()) OnDoubleClick(point);
      return 0;
    case WM_KEYDOWN:
      OnKey(static_cast<UINT>(wParam));
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      // The focus is already this window's (or gone) when the message comes:
      // draw or take away the rectangle directly.
      if (GetCount() > 0 && IsVisible(std::max(0, GetFirstSel())) && m_nCellWidth > 0) {
        RECT cell = CellRect(std::max(0, GetFirstSel()));
        ::InflateRect(&cell, -1, -1);
        const HDC dc = ::GetDC(m_hWnd);
        ::DrawFocusRect(dc, &cell);
        ::ReleaseDC(m_hWnd, dc);
      }
      return result;
    }
    case WM_ENABLE:
      ::EnableScrollBar(m_hWnd, SB_BOTH, wParam ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
      Invalidate(FALSE);
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
