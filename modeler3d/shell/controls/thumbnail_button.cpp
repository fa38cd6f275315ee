#include "shell/controls/thumbnail_button.h"

#include <platform/gdi.h>
#include <platform/user.h>

BEGIN_MESSAGE_MAP(ThumbnailButton, CButton)
  ON_MESSAGE(kReleaseCellMessage, OnRelease)
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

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
  HDC strip = ::CreateCompatibleDC(dc);
  HGDIOBJ oldStrip = ::SelectObject(strip, strip_->GetSafeHandle());
  const int from = pressed ? 1 : 3;
  ::BitBlt(dc, 3, 3, W - 3, H - 3, strip, origin.x + from, origin.y + from, SRCCOPY);
  ::SelectObject(strip, oldStrip);
  ::DeleteDC(strip);

  HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
  HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
  ::Rectangle(dc, 0, 0, W, H);
  HPEN dark = ::CreatePen(PS_SOLID, 0, ::GetNearestColor(dc, RGB(128, 128, 128)));
  HGDIOBJ light = ::GetStockObject(WHITE_PEN);
  auto line = [dc](int x0, int y0, int x1, int y1) {
    ::MoveToEx(dc, x0, y0, nullptr);
    ::LineTo(dc, x1, y1);
  };
  for (int i = 1; i <= 2; ++i) {
    if (!pressed) {
      ::SelectObject(dc, dark);
      line(i, H - i - 1, W - i, H - i - 1);
      line(W - i - 1, i, W - i - 1, H - i - 1);
      ::SelectObject(dc, light);
      line(i, i, W - i - 1, i);
      line(i, i, i, H - i - 1);
    } else {
      ::SelectObject(dc, dark);
      line(i, i, W - 1, i);
      line(i, i, i, H - 1);
      ::SelectObject(dc, light);
      line(i, H - i - 1, W - i, H - i - 1);
      line(W - i - 1, i, W - i - 1, H - i - 1);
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
  ::DeleteObject(dark);
}

void ThumbnailButton::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!strip_ || cell_index_ < 0) return;
  HDC target = item->hDC;
  HPALETTE oldPalette = 0;
  if (palette && palette->GetSafeHandle()) {
    oldPalette = ::SelectPalette(target, static_cast<HPALETTE>(palette->GetSafeHandle()), TRUE);
    ::RealizePalette(target);
  }
  HBITMAP offscreen = ::CreateCompatibleBitmap(target, cell_width_ + 1, cell_height_ + 1);
  HDC memory = ::CreateCompatibleDC(target);
  HGDIOBJ old = ::SelectObject(memory, offscreen);
  DrawCell(memory, (item->itemState & ODS_SELECTED) || selected_);
  ::BitBlt(target, 0, 0, cell_width_, cell_height_, memory, 0, 0, SRCCOPY);
  ::SelectObject(memory, old);
  if (oldPalette) ::SelectPalette(target, oldPalette, TRUE);
  ::DeleteDC(memory);
  ::DeleteObject(offscreen);
}
