/*
 * Flies over the tiled plain in a dialog of its own. OnInitDialog clears away the template's
 * controls, has MakePicture load the tile and create an 8-bit picture, and starts a timer. A timer
 * message runs Tick, which steps the viewpoint by the keys held, refills the pixels in place and
 * moves the text; the invalidation then leads to Paint, which draws the text and copies the
 * picture to the window. m_pPixels doubles as the sign that the picture exists: while it is null,
 * painting and erasing fall to the base dialog.
 */
#include "actors/hidden_animation_dlg.h"

#include <platform/gdi.h>
#include <platform/user.h>
#include <qndul50/dib.h>
#include <qndul50/drawutils.h>

#include <cstring>

namespace {

constexpr int kFontPoints = 16;
constexpr COLORREF kTextColour = RGB(255, 255, 0);
constexpr int kTextBottomMargin = 4;

bool Down(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

}  // namespace

bxCHiddenAnimationDlg::bxCHiddenAnimationDlg(CWnd* parent) : bxCDialog(kTemplate, parent) {}

bxCHiddenAnimationDlg::~bxCHiddenAnimationDlg() { Free(); }

const std::vector<const char*>& bxCHiddenAnimationDlg::Texts() {
  static const std::vector<const char*> texts{
      "Welcome to the plain behind the overrides.",
      "Up and Down fly forwards and backwards, Left and Right turn.",
      "Home climbs, End sinks; Delete and Page Down move the horizon.",
      "Every slide starts as a blank page.",
      "Thank you for presenting with us.",
  };
  return texts;
}

// Runs on a failed start, on WM_DESTROY and again from the destructor. Zeroing each handle turns
// the repeats into no-ops, and the pixels belong to the bitmap, so their pointer has to go with
// it.
void bxCHiddenAnimationDlg::Free() {
  if (m_bTimer && m_hWnd != 0) ::KillTimer(m_hWnd, kTimer);
  m_bTimer = FALSE;
  if (m_hPicture != 0) ::DeleteObject(m_hPicture);
  if (m_hPalette != 0) ::DeleteObject(m_hPalette);
  if (m_hFont != 0) ::DeleteObject(m_hFont);
  m_hPicture = 0;
  m_hPalette = 0;
  m_hFont = 0;
  m_pPixels = nullptr;
}

// The tile picture's indices and palette, an 8-bit picture of the client's
// size on its colours, and the text's font.
BOOL bxCHiddenAnimationDlg::MakePicture() {
  const HGLOBAL tile = bxLoadDibResource(MAKEINTRESOURCEA(kTileBitmap));
  if (tile == 0) return FALSE;
  auto* dib = static_cast<bxPackedDib>(::GlobalLock(tile));
  BITMAPINFOHEADER info{};
  const bool usable = bxDibInfo(dib, &info) && info.biBitCount == 8 && info.biWidth == bxFlightView::kTile &&
                      std::abs(info.biHeight) == bxFlightView::kTile && bxDibNumColors(dib) > 0;
  // An unfit tile leaves the handles at zero, so the resource is still unlocked and freed below
  // before the check on them returns FALSE.
  if (usable) {
    m_hPalette = bxCreateDibPalette(dib);
    m_tile.resize(bxFlightView::kTile * bxFlightView::kTile);
    for (int y = 0; y < bxFlightView::kTile; ++y) {
      // Rows of the picture count from the bottom.
      const BYTE* row = bxDibXY(dib, 0, bxFlightView::kTile - 1 - y);
      std::memcpy(&m_tile[static_cast<size_t>(y) * bxFlightView::kTile], row, bxFlightView::kTile);
    }
    struct {
      BITMAPINFOHEADER header;
      RGBQUAD colours[256];
    } picture{};
    // The negative height puts the top row first in memory, the order in which Fill writes. At 320
    // bytes a row needs no padding to four bytes, so the picture is one run of 64000 bytes.
    picture.header = {sizeof(BITMAPINFOHEADER), bxFlightView::kWidth, -bxFlightView::kHeight, 1, 8, BI_RGB, 0, 0, 0,
                      0, 0};
    const LONG colours = std::min<LONG>(bxDibNumColors(dib), 256);
    std::memcpy(picture.colours, bxDibPalettePtr(dib), static_cast<size_t>(colours) * sizeof(RGBQUAD));
    picture.header.biClrUsed = static_cast<DWORD>(colours);
    void* bits = nullptr;
    m_hPicture = ::CreateDIBSection(0, reinterpret_cast<BITMAPINFO*>(&picture), DIB_RGB_COLORS, &bits, 0, 0);
    m_pPixels = static_cast<BYTE*>(bits);
  }
  ::GlobalUnlock(tile);
  ::GlobalFree(tile);
  if (m_hPalette == 0 || m_hPicture == 0 || m_pPixels == nullptr) return FALSE;
  const HDC screen = ::GetDC(0);
  // A negative height asks for the character height without internal leading: at 96 dots per inch,
  // 16 * 96 / 72 rounds to 21, giving -21.
  const int height = -::MulDiv(kFontPoints, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
  ::ReleaseDC(0, screen);
  m_hFont = ::CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  return m_hFont != 0;
}

BOOL bxCHiddenAnimationDlg::OnInitDialog() {
  bxCDialog::OnInitDialog();
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != 0;) {
    // The sibling has to be fetched first, since a destroyed window can no longer lead to it.
    const HWND next = ::GetWindow(child, GW_HWNDNEXT);
    ::DestroyWindow(child);
    child = next;
  }
  if (!MakePicture()) {
    Free();
    EndDialog(-1);
    return FALSE;
  }
  RECT frame{0, 0, bxFlightView::kWidth, bxFlightView::kHeight};
  ::AdjustWindowRectEx(&frame, static_cast<DWORD>(GetStyle()), FALSE, static_cast<DWORD>(GetExStyle()));
  SetWindowPos(nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CenterWindow();
  CString title;
  title.LoadString(kTitle);
  SetWindowText(title);
  // Gives the first WM_PAINT a plain to show before any tick.
  m_view.Fill(m_tile, {m_pPixels, static_cast<size_t>(bxFlightView::kWidth * bxFlightView::kHeight)});
  m_bTimer = ::SetTimer(m_hWnd, kTimer, 1, nullptr) != 0;
  if (!m_bTimer) {
    Free();
    EndDialog(-1);
  }
  return TRUE;
}

void bxCHiddenAnimationDlg::Tick() {
  bxFlightKeys keys;
  keys.forward = Down(VK_UP);
  keys.backward = Down(VK_DOWN);
  keys.left = Down(VK_LEFT);
  keys.right = Down(VK_RIGHT);
  keys.horizonUp = Down(VK_DELETE);
  keys.horizonDown = Down(VK_NEXT);
  keys.climb = Down(VK_HOME);
  keys.sink = Down(VK_END);
  m_view.Step(keys);
  m_view.Fill(m_tile, {m_pPixels, static_cast<size_t>(bxFlightView::kWidth * bxFlightView::kHeight)});
  // A text 300 pixels wide starts at 320 and is gone after 207 ticks, at -301.
  m_nTextLeft -= kTextStep;
  const HDC dc = ::GetDC(m_hWnd);
  const HGDIOBJ old = ::SelectObject(dc, m_hFont);
  const char* text = Texts()[static_cast<size_t>(m_nText)];
  SIZE extent{};
  ::GetTextExtentPoint32A(dc, text, lstrlenA(text), &extent);
  ::SelectObject(dc, old);
  ::ReleaseDC(m_hWnd, dc);
  // A line that has left the window makes way for the next one.
  if (m_nTextLeft + extent.cx < 0) {
    m_nText = (m_nText + 1) % static_cast<int>(Texts().size());
    m_nTextLeft = bxFlightView::kWidth;
  }
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void bxCHiddenAnimationDlg::Paint() {
  PAINTSTRUCT paint;
  const HDC dc = ::BeginPaint(m_hWnd, &paint);
  const HPALETTE oldPalette = ::SelectPalette(dc, m_hPalette, FALSE);
  ::RealizePalette(dc);
  const HDC memory = ::CreateCompatibleDC(dc);
  // The text is drawn into the picture itself, and the next Fill overwrites it. Both objects are
  // selected out again before the context goes, as GDI does not delete a bitmap that is still
  // selected.
  const HGDIOBJ oldPicture = ::SelectObject(memory, m_hPicture);
  const HGDIOBJ oldFont = ::SelectObject(memory, m_hFont);
  ::SetBkMode(memory, TRANSPARENT);
  ::SetTextColor(memory, kTextColour);
  const char* text = Texts()[static_cast<size_t>(m_nText)];
  TEXTMETRICA metrics{};
  ::GetTextMetricsA(memory, &metrics);
  ::TextOutA(memory, m_nTextLeft, bxFlightView::kHeight - metrics.tmHeight - kTextBottomMargin, text, lstrlenA(text));
  ::BitBlt(dc, 0, 0, bxFlightView::kWidth, bxFlightView::kHeight, memory, 0, 0, SRCCOPY);
  ::SelectObject(memory, oldFont);
  ::SelectObject(memory, oldPicture);
  ::DeleteDC(memory);
  ::SelectPalette(dc, oldPalette, FALSE);
  ::EndPaint(m_hWnd, &paint);
}

LRESULT bxCHiddenAnimationDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (wParam == kTimer && m_pPixels != nullptr) Tick();
      return 0;
    case WM_PAINT:
      if (m_pPixels == nullptr) break;
      Paint();
      return 0;
    case WM_ERASEBKGND:
      // Paint covers the whole client area, so skipping the erase avoids flicker.
      if (m_pPixels != nullptr) return 1;
      break;
    case WM_DESTROY:
      // The window handle is still valid here, which KillTimer needs.
      Free();
      break;
    default: break;
  }
  return bxCDialog::WindowProc(message, wParam, lParam);
}
