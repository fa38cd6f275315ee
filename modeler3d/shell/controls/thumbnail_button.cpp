#include "shell/controls/thumbnail_button.h"

#include <platform/gdi.h>
#include <platform/user.h>

BEGIN_MESSAGE_MAP(ThumbnailButton, CButton)
  ON_MESSAGE(kReleaseCellMessage, OnRelease)
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

ThumbnailButton::~ThumbnailButton() { offscreen_.Free(); }

void ThumbnailButton::Offscreen::Free() {
  if (cell) {
    ::SelectObject(cell, old);
    ::DeleteDC(cell);
  }
  if (strip) ::DeleteDC(strip);
  if (bitmap) ::DeleteObject(bitmap);
  if (dark) ::DeleteObject(dark);
  *this = Offscreen{};
}

HDC ThumbnailButton::CellDC(HDC target) {
  const int bits = ::GetDeviceCaps(target, BITSPIXEL) * ::GetDeviceCaps(target, PLANES);
  if (offscreen_.cell && offscreen_.bits == bits) return offscreen_.cell;
  offscreen_.Free();
  offscreen_.bitmap = ::CreateCompatibleBitmap(target, cell_width_ + 1, cell_height_ + 1);
  offscreen_.cell = ::CreateCompatibleDC(target);
  offscreen_.strip = ::CreateCompatibleDC(target);
  offscreen_.old = ::SelectObject(offscreen_.cell, offscreen_.bitmap);
  offscreen_.dark = ::CreatePen(PS_SOLID, 0, ::GetNearestColor(offscreen_.cell, RGB(128, 128, 128)));
  offscreen_.bits = bits;
  return offscreen_.cell;
}

BOOL ThumbnailButton::Create(const RECT& rect, CWnd* parent, UINT id, bool firstOfGroup) {
  cell_width_ = rect.right - rect.left;
  cell_height_ = rect.bottom - rect.top;
  const DWORD style = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | (firstOfGroup ? WS_GROUP : 0);
  return CButton::Create("", style, rect, parent, id);
}

void ThumbnailButton::SetImage(CBitmap* strip, int, int stripHeight, int cellIndex) {
  strip_ = strip;
  cell_index_ = cellIndex;
  cells_per_column_ = cell_height_ ? stripHeight / cell_height_ : 0;
}

bool ThumbnailButton::SetCaption(LPCSTR caption, const COLORREF& color) {
  caption_ = caption ? caption : "";
  caption_color_ = color;
  return !caption_.IsEmpty();
}

void ThumbnailButton::ReleaseGroup() {
  CWnd* parent = GetParent();
  if (!parent) return;
  HWND self = m_hWnd;
  HWND next = ::GetNextDlgGroupItem(parent->GetSafeHwnd(), self, FALSE);
  while (next && next != self) {
    ::SendMessageA(next, kReleaseCellMessage, 0, 0);
    next = ::GetNextDlgGroupItem(parent->GetSafeHwnd(), next, FALSE);
  }
}

void ThumbnailButton::SetSelected(bool selected) {
  ReleaseGroup();
  selected_ = selected;
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

LRESULT ThumbnailButton::OnRelease(WPARAM, LPARAM) {
  if (selected_) {
    selected_ = false;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
  }
  return 0;
}

void ThumbnailButton::OnLButtonUp(UINT, POINT) {
  if (!selected_) {
    ReleaseGroup();
    selected_ = true;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
  }
  Default();
}

void ThumbnailButton::OnLButtonDblClk(UINT, POINT) {
  for (HWND w = ::GetParent(m_hWnd); w; w = ::GetParent(w)) {
    if (HWND ok = ::GetDlgItem(w, IDOK)) {
      ::PostMessageA(w, WM_COMMAND, MAKELONG(IDOK, BN_CLICKED), static_cast<LPARAM>(ok));
      break;
    }
  }
  Default();
}

POINT ThumbnailButton::CellOrigin(int index) const {
  if (cells_per_column_ <= 0) return POINT{0, 0};
  return POINT{(index / cells_per_column_) * cell_width_, (index % cells_per_column_) * cell_height_};
}

void ThumbnailButton::DrawCell(HDC dc, bool pressed) const {
  const int W = cell_width_, H = cell_height_;
  const POINT origin = CellOrigin(cell_index_);
  const bool own = offscreen_.strip == 0;
  HDC strip = own ? ::CreateCompatibleDC(dc) : offscreen_.strip;
  // Selected only for the copy: the gallery's cells share the strip.
  HGDIOBJ oldStrip = ::SelectObject(strip, strip_->GetSafeHandle());
  const int from = pressed ? 1 : 3;
  ::BitBlt(dc, 3, 3, W - 3, H - 3, strip, origin.x + from, origin.y + from, SRCCOPY);
  ::SelectObject(strip, oldStrip);
  if (own) ::DeleteDC(strip);

  // The outline and each pair of edge lines as one polyline apiece: the
  // same pixels as the rectangle and the separate lines, in fewer calls.
  HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
  HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
  const POINT outline[] = {{0, 0}, {W - 1, 0}, {W - 1, H - 1}, {0, H - 1}, {0, 0}};
  ::Polyline(dc, outline, 5);
  const bool ownPen = offscreen_.dark == 0;
  HPEN dark = ownPen ? ::CreatePen(PS_SOLID, 0, ::GetNearestColor(dc, RGB(128, 128, 128))) : offscreen_.dark;
  HGDIOBJ light = ::GetStockObject(WHITE_PEN);
  for (int i = 1; i <= 2; ++i) {
    if (!pressed) {
      // Dark bottom and right, then light top and left.
      const POINT shade[] = {{W - i - 1, i}, {W - i - 1, H - i - 1}, {i - 1, H - i - 1}};
      const POINT lit[] = {{i, H - i - 2}, {i, i}, {W - i - 1, i}};
      ::SelectObject(dc, dark);
      ::Polyline(dc, shade, 3);
      ::SelectObject(dc, light);
      ::Polyline(dc, lit, 3);
    } else {
      // Dark top and left to the far edges, then light bottom and right.
      const POINT shade[] = {{i, H - 2}, {i, i}, {W - 1, i}};
      const POINT lit[] = {{i, H - i - 1}, {W - i - 1, H - i - 1}, {W - i - 1, i - 1}};
      ::SelectObject(dc, dark);
      ::Polyline(dc, shade, 3);
      ::SelectObject(dc, light);
      ::Polyline(dc, lit, 3);
    }
  }
  if (!caption_.IsEmpty()) {
    HGDIOBJ oldFont = ::SelectObject(dc, ::GetStockObject(ANSI_VAR_FONT));
    ::SetTextColor(dc, caption_color_);
    ::SetBkMode(dc, TRANSPARENT);
    SIZE size{};
    const int length = caption_.GetLength();
    ::GetTextExtentPoint32A(dc, caption_, length, &size);
    const int x = (W - size.cx) / 2 + (pressed ? 1 : 0);
    const int y = H - size.cy - (pressed ? 2 : 3);
    ::TextOutA(dc, x, y, caption_, length);
    ::SelectObject(dc, oldFont);
  }
  ::SelectObject(dc, oldPen);
  ::SelectObject(dc, oldBrush);
  if (ownPen) ::DeleteObject(dark);
}

void ThumbnailButton::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!strip_ || cell_index_ < 0) return;
  HDC target = item->hDC;
  HPALETTE oldPalette = 0;
  if (palette && palette->GetSafeHandle()) {
    oldPalette = ::SelectPalette(target, static_cast<HPALETTE>(palette->GetSafeHandle()), TRUE);
    ::RealizePalette(target);
  }
  HDC memory = CellDC(target);
  DrawCell(memory, (item->itemState & ODS_SELECTED) || selected_);
  ::BitBlt(target, 0, 0, cell_width_, cell_height_, memory, 0, 0, SRCCOPY);
  if (oldPalette) ::SelectPalette(target, oldPalette, TRUE);
}
