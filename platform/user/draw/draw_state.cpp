// DrawState, GrayString and DrawFocusRect: text, bitmaps, icons and drawn
// items, normal, embossed, dithered or as a solid shape. An item other than
// a plain one is first drawn black on white into a scratch bitmap whose
// non-white pixels make its shape.
#include "user/draw/classic_paint.h"
#include "gdi/coords.h"
#include "gdi/raster.h"

#include <platform/core.h>
#include <platform/gdi/bitmaps.h>
#include <platform/gdi/blits.h>
#include <platform/gdi/coords.h>
#include <platform/gdi/device_context.h>
#include <platform/gdi/draw.h>
#include <platform/user/cursors.h>
#include <platform/user/draw_utils.h>
#include <platform/user/images.h>
#include <platform/gdi/drawing_objects.h>
#include <platform/gdi/text.h>
#include <platform/user/metrics.h>

#include <cstring>
#include <functional>
#include <string_view>

using namespace platform::gdi;
namespace classic = platform::user::classic;

namespace {

// Draws an item at (0, 0) of the DC it is given.
using Renderer = std::function<BOOL(HDC)>;

// A 24-bit scratch DC of the item's size, white, with the target's font.
class Scratch {
 public:
  // The negative height makes the bitmap top-down, so row 0 comes first in memory as at() expects.
  // If the bitmap can't be made, bits_ stays null, ok() returns false and the destructor has only
  // the DC to delete.
  Scratch(HDC target, int width, int height) : width_(width) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(target);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, 0, 0);
    if (!bitmap_) return;
    old_bitmap_ = SelectObject(dc_, bitmap_);
    // The target's font is needed for text to come out at the size measured on the target; a new
    // DC starts with a default font.
    old_font_ = SelectObject(dc_, GetCurrentObject(target, OBJ_FONT));
    PatBlt(dc_, 0, 0, width, height, WHITENESS);
  }
  // The old objects go back first, because a bitmap can't be deleted while it is selected into a
  // DC.
  ~Scratch() {
    if (bitmap_) {
      SelectObject(dc_, old_font_);
      SelectObject(dc_, old_bitmap_);
      DeleteObject(bitmap_);
    }
    DeleteDC(dc_);
  }
  // The object owns its DC and bitmap, so a copy would free both twice.
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  bool ok() const { return bits_ != nullptr; }
  HDC dc() const { return dc_; }
  // Reads a pixel straight from the DIB memory, where the bytes lie in blue, green, red order.
  // There is no bounds check: x and y must lie inside the size given to the constructor.
  COLORREF at(int x, int y) const {
    const auto* p = static_cast<const uint8_t*>(bits_) + static_cast<size_t>(y) * Stride() + 3 * static_cast<size_t>(x);
    return RGB(p[2], p[1], p[0]);
  }
  // Any colour but pure white counts, so the grey edge pixels of smoothed text belong to the shape
  // too.
  bool ink(int x, int y) const { return at(x, y) != RGB(255, 255, 255); }

 private:
  // DIB rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
  size_t Stride() const { return static_cast<size_t>((width_ * 24 + 31) / 32) * 4; }

  int width_;
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_bitmap_ = 0;
  HGDIOBJ old_font_ = 0;
  void* bits_ = nullptr;
};

// The item's shape: drawn in black on white.
bool RenderShape(Scratch& shape, const Renderer& render) {
  SetTextColor(shape.dc(), RGB(0, 0, 0));
  SetBkMode(shape.dc(), TRANSPARENT);
  // The renderer runs only when there is a bitmap to draw on; either failure gives false, and
  // callers then leave the target unpainted.
  return shape.ok() && render(shape.dc());
}

// Fills a one-pixel rectangle instead of setting a colour, so that a pattern brush shows its
// pattern across the shape.
void PaintDot(HDC hdc, int x, int y, HBRUSH brush) {
  const RECT dot{x, y, x + 1, y + 1};
  FillRect(hdc, &dot, brush);
}

// Draws the item at (x, y) in one of the DSS_ styles.
BOOL DrawItem(HDC hdc, HBRUSH brush, int x, int y, int cx, int cy, UINT style, const Renderer& render) {
  // An empty item counts as success and the renderer isn't called.
  if (cx <= 0 || cy <= 0) return TRUE;
  // When several of these styles are set, DSS_MONO wins over DSS_DISABLED, and that over
  // DSS_UNION. The plain path draws directly on the target, moving the origin so that the
  // renderer's (0, 0) falls on the item's place, and restores origin and background mode even if
  // the renderer fails.
  if (!(style & (DSS_DISABLED | DSS_UNION | DSS_MONO))) {
    POINT previous;
    OffsetViewportOrgEx(hdc, x, y, &previous);
    const int old_mode = SetBkMode(hdc, TRANSPARENT);
    const BOOL ok = render(hdc);
    SetBkMode(hdc, old_mode);
    SetViewportOrgEx(hdc, previous.x, previous.y, nullptr);
    return ok;
  }
  Scratch shape(hdc, cx, cy);
  if (!RenderShape(shape, render)) return FALSE;
  if (style & DSS_MONO) {
    // The caller's brush matters only for DSS_MONO. The system colour brush used in its place
    // belongs to the system and isn't deleted.
    const HBRUSH paint = brush ? brush : GetSysColorBrush(COLOR_WINDOWTEXT);
    for (int j = 0; j < cy; ++j)
      for (int i = 0; i < cx; ++i)
        if (shape.ink(i, j)) PaintDot(hdc, x + i, y + j, paint);
  } else if (style & DSS_DISABLED) {
    // Embossed: a highlight copy one pixel down and right under a shadow one.
    for (int pass = 0; pass < 2; ++pass) {
      // The highlight pass must come first: ink at (3, 3) and (4, 4) puts a highlight on (4, 4),
      // which the shadow pass then covers.
      const COLORREF color = classic::Sys(pass == 0 ? COLOR_3DHILIGHT : COLOR_3DSHADOW);
      const int d = pass == 0 ? 1 : 0;
      for (int j = 0; j < cy; ++j)
        for (int i = 0; i < cx; ++i)
          if (shape.ink(i, j)) classic::Dot(hdc, x + i + d, y + j + d, color);
    }
  } else {
    // Dithered: the item's own pixels on every other place of its shape.
    Scratch picture(hdc, cx, cy);
    if (!picture.ok()) return FALSE;
    // Starting from the target's present pixels lets smoothed edges blend with the real background
    // instead of white.
    BitBlt(picture.dc(), 0, 0, cx, cy, hdc, x, y, SRCCOPY);
    SetTextColor(picture.dc(), GetTextColor(hdc));
    SetBkMode(picture.dc(), TRANSPARENT);
    // This is the second run of the renderer, so a caller's drawing procedure is called twice for
    // a DSS_UNION item.
    render(picture.dc());
    // The parity is taken from target coordinates, not item ones, so neighbouring items share one
    // dither grid. An item at (10, 5) skips its pixel (0, 0), sum 15, and draws (1, 0), sum 16.
    for (int j = 0; j < cy; ++j)
      for (int i = 0; i < cx; ++i)
        if (shape.ink(i, j) && ((x + i + y + j) & 1) == 0) classic::Dot(hdc, x + i, y + j, picture.at(i, j));
  }
  return TRUE;
}

// Without prefix an ampersand is drawn as it stands. DT_NOCLIP lets text run past a box smaller
// than itself.
UINT TextFormat(UINT flags, bool prefix) {
  UINT format = DT_SINGLELINE | DT_NOCLIP | (prefix ? 0 : DT_NOPREFIX);
  if (flags & DSS_RIGHT) format |= DT_RIGHT;
  if (flags & DSS_HIDEPREFIX) format |= DT_HIDEPREFIX;
  if (flags & DSS_PREFIXONLY) format |= DT_PREFIXONLY;
  return format;
}

}  // namespace

extern "C" {

BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Working in device coordinates keeps the dots one device pixel in size whatever the DC's
  // mapping is.
  const RECT r = ToDeviceOrdered(*dc, *rect);
  if (r.left >= r.right || r.top >= r.bottom) return TRUE;
  const Paint none;
  DrawnBatch batch(*dc);
  auto invert = [&](int x, int y) {
    if (((x + y) & 1) == 0) PaintPixel(*dc, x, y, none, R2_NOT);
  };
  // Every outline pixel once, so that a second call undoes the first.
  for (int x = r.left; x < r.right; ++x) {
    // The rows take the corners and the columns below leave them out. The two inner tests cover
    // outlines one pixel high or wide: with top 4 and bottom 5 both rows are row 4, and inverting
    // it twice would erase it.
    invert(x, r.top);
    if (r.bottom - 1 > r.top) invert(x, r.bottom - 1);
  }
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    invert(r.left, y);
    if (r.right - 1 > r.left) invert(r.right - 1, y);
  }
  return TRUE;
}

// The low four bits of flags choose the kind of item, the rest its style. Each case settles the
// size, then passes DrawItem a renderer that draws the item at the origin.
BOOL DrawStateA(HDC hdc, HBRUSH brush, DRAWSTATEPROC proc, LPARAM data, WPARAM wdata, int x, int y, int cx, int cy,
                UINT flags) {
  if (!DcOf(hdc)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  const UINT type = flags & 0x000F;
  const UINT style = flags & ~0x000Fu;
  switch (type) {
    case DST_TEXT:
    case DST_PREFIXTEXT: {
      const auto* text = reinterpret_cast<LPCSTR>(data);
      // With a drawing procedure, data is the caller's own value and may be zero; without one it
      // must be the string.
      if (!text && !proc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
      }
      // A length of zero or below means up to the terminator; 5 takes just the first five
      // characters.
      const int length = text && (wdata == 0 || static_cast<int>(wdata) < 0) ? static_cast<int>(std::strlen(text))
                                                                             : static_cast<int>(wdata);
      const UINT format = TextFormat(style, type == DST_PREFIXTEXT);
      // Only a dimension given as zero is measured, so a caller can fix the width and leave the
      // height to the font.
      if ((cx == 0 || cy == 0) && text) {
        RECT measured{0, 0, 0, 0};
        DrawTextA(hdc, text, length, &measured, format | DT_CALCRECT);
        if (cx == 0) cx = measured.right;
        if (cy == 0) cy = measured.bottom;
      }
      const int w = cx, h = cy;
      return DrawItem(hdc, brush, x, y, w, h, style, [&](HDC target) -> BOOL {
        if (proc) return proc(target, data, wdata, w, h);
        RECT box{0, 0, w, h};
        DrawTextA(target, text, length, &box, format);
        return TRUE;
      });
    }
    case DST_BITMAP: {
      const auto bitmap = static_cast<HBITMAP>(data);
      BITMAP info{};
      // This call both rejects a handle that isn't a bitmap and supplies the default size.
      if (!GetObjectA(bitmap, sizeof info, &info)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
      }
      if (cx == 0) cx = info.bmWidth;
      if (cy == 0) cy = info.bmHeight;
      return DrawItem(hdc, brush, x, y, cx, cy, style, [&](HDC target) -> BOOL {
        const HDC source = CreateCompatibleDC(target);
        const HGDIOBJ old = SelectObject(source, bitmap);
        const BOOL ok = BitBlt(target, 0, 0, cx, cy, source, 0, 0, SRCCOPY);
        // The bitmap is the caller's, so it is deselected before the temporary DC goes.
        SelectObject(source, old);
        DeleteDC(source);
        return ok;
      });
    }
    case DST_ICON: {
      const auto icon = static_cast<HICON>(data);
      // The default is the system icon size, not that of the icon itself.
      if (cx == 0) cx = GetSystemMetrics(SM_CXICON);
      if (cy == 0) cy = GetSystemMetrics(SM_CYICON);
      return DrawItem(hdc, brush, x, y, cx, cy, style,
                      [&](HDC target) -> BOOL { return DrawIconEx(target, 0, 0, icon, cx, cy, 0, 0, DI_NORMAL); });
    }
    // The size of a drawn item can't be measured here, so a zero cx or cy makes DrawItem return
    // TRUE without calling the procedure.
    case DST_COMPLEX: {
      if (!proc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
      }
      return DrawItem(hdc, brush, x, y, cx, cy, style,
                      [&](HDC target) -> BOOL { return proc(target, data, wdata, cx, cy); });
    }
    default:
      SetLastError(ERROR_NOT_SUPPORTED);
      return FALSE;
  }
}

BOOL GrayStringA(HDC hdc, HBRUSH brush, GRAYSTRINGPROC proc, LPARAM data, int count, int x, int y, int width,
                 int height) {
  if (!DcOf(hdc) || (!proc && !data)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto* text = reinterpret_cast<LPCSTR>(data);
  // Only a string can be measured; with a procedure, count and data are passed on untouched.
  if (!proc && count <= 0) count = static_cast<int>(std::strlen(text));
  if ((width == 0 || height == 0) && !proc) {
    SIZE size{};
    GetTextExtentPoint32A(hdc, text, count, &size);
    if (width == 0) width = size.cx;
    if (height == 0) height = size.cy;
  }
  if (width <= 0 || height <= 0) return TRUE;
  Scratch shape(hdc, width, height);
  // The text or the procedure draws only on the scratch bitmap; the target then gets the brush on
  // every other place of that shape.
  const bool drawn = RenderShape(shape, [&](HDC target) -> BOOL {
    return proc ? proc(target, data, count) : TextOutA(target, 0, 0, text, count);
  });
  if (!drawn) return FALSE;
  const HBRUSH paint = brush ? brush : GetSysColorBrush(COLOR_WINDOWTEXT);
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i)
      if (shape.ink(i, j) && ((x + i + y + j) & 1) == 0) PaintDot(hdc, x + i, y + j, paint);
  return TRUE;
}

BOOL DrawAnimatedRects(HWND, int, const RECT*, const RECT*) { return TRUE; }

}  // extern "C"
