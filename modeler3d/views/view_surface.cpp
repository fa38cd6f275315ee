// The off-screen bitmap and the drawing passes of the view surface.
#include "views/view_surface.h"

#include <algorithm>

#include "geometry/services.h"

namespace views {
namespace {

// Either coordinate with this value lifts the pen; the next real point then starts a new polyline
// instead of drawing a line to it.
constexpr int kPenUp = -32768;

COLORREF HighBytes(int red, int green, int blue) {
  return RGB((red >> 8) & 0xFF, (green >> 8) & 0xFF, (blue >> 8) & 0xFF);
}

}  // namespace

// The packed colour has red in the high byte and COLORREF has it in the low one, so the channels
// swap: 0x0000FF becomes RGB(0, 0, 255).
COLORREF FromPaletteColor(IntPair colour) {
  const auto p = static_cast<uint32_t>(colour.pixel);
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

ViewSurface::ViewSurface(SurfaceGdi& gdi) : gdi_(gdi) {}

ViewSurface::~ViewSurface() {
  StopFlushTimer();
  if (drawDC_) {
    // GDI objects must not be deleted while selected into a device context, so the original ones
    // go back first.
    if (oldBitmap_) SelectObject(drawDC_, oldBitmap_);
    if (oldPen_) SelectObject(drawDC_, oldPen_);
    // The context of an XOR pass came from GetDC and is released; the other kind was created here
    // and is deleted.
    if (xorPass_) ReleaseDC(window_, drawDC_);
    else DeleteDC(drawDC_);
  }
  if (bandDC_) DeleteDC(bandDC_);
  if (pen_) DeleteObject(pen_);
  if (bitmap_) DeleteObject(bitmap_);
  if (validRegion_) DeleteObject(validRegion_);
  if (gdiPalette_) DeleteObject(gdiPalette_);
}

int ViewSurface::ScreenDepth() const {
  HDC probe = CreateCompatibleDC(0);
  const int bits = GetDeviceCaps(probe, BITSPIXEL) * GetDeviceCaps(probe, PLANES);
  DeleteDC(probe);
  return bits;
}

void ViewSurface::DeleteOffscreenBitmap() {
  if (bitmap_) DeleteObject(bitmap_);
  if (validRegion_) DeleteObject(validRegion_);
  bitmap_ = 0;
  validRegion_ = 0;
}

void ViewSurface::CreateOffscreenBitmap(int width, int height) {
  DeleteOffscreenBitmap();
  bitmapWidth_ = width;
  bitmapHeight_ = height;
  // The product is taken in 64 bits because large sizes would overflow an int. On this return
  // bitmap_ stays 0, which the drawing methods test, though the size is already recorded.
  if (width <= 0 || height <= 0 || int64_t{width} * height > kMaxOffscreenPixels) return;

  HDC screen = GetDC(0);
  // The screen's context is needed here: a fresh memory context holds a monochrome bitmap and
  // would yield another one.
  bitmap_ = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(0, screen);
  if (!bitmap_) return;
  validRegion_ = CreateRectRgn(0, 0, width, height);
  const Rect bounds{0, 0, width, height};
  SetBounds(&bounds);

  uint16_t background[4] = {0, 0, 0, 0};
  Services().GetBackgroundValues(background);
  // The high byte of each 16-bit channel is packed into one value, so 0xFFFF, 0x8000, 0 becomes
  // 0xFF8000.
  const IntPair colour{static_cast<int32_t>((background[0] >> 8) << 16 | (background[1] >> 8) << 8 |
                                            (background[2] >> 8)),
                       0};
  HDC memory = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(memory, bitmap_);
  FillRectInDC(memory, 0, 0, width, height, colour);
  SelectObject(memory, old);
  DeleteDC(memory);
}

void ViewSurface::FillRectInDC(HDC dc, int left, int top, int right, int bottom, IntPair colour) {
  HBRUSH brush = CreateSolidBrush(FromPaletteColor(colour));
  const RECT r{left, top, right, bottom};
  ::FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void ViewSurface::GetSize(int size[2]) {
  if (!size) return;
  RECT client{};
  if (window_) GetClientRect(window_, &client);
  size[0] = client.right - client.left;
  size[1] = client.bottom - client.top;
}

// Prefers the context of a paint in progress. Each one taken must go back through
// GiveBackWindowDC, which releases only those from GetDC.
HDC ViewSurface::TakeWindowDC() { return paintDC_ ? paintDC_ : GetDC(window_); }

void ViewSurface::GiveBackWindowDC(HDC dc) {
  if (dc != paintDC_) ReleaseDC(window_, dc);
}

void ViewSurface::CallOverlay(HDC dc, int left, int top, int right, int bottom) {
  if (overlayFunction_ && !overlaySuppressed_) overlayFunction_(overlayContext_, dc, left, top, right, bottom);
}

void ViewSurface::BeginDrawing() {
  if (!drawDC_) {
    drawDC_ = CreateCompatibleDC(0);
    xorPass_ = false;
    if (bitmap_) oldBitmap_ = SelectObject(drawDC_, bitmap_);
    if (gdiPalette_) SelectPalette(drawDC_, gdiPalette_, FALSE);
  }
  dirtyEmpty_ = true;
  segmentCount_ = 0;
}

void ViewSurface::DropPen() {
  if (oldPen_) SelectObject(drawDC_, oldPen_);
  oldPen_ = 0;
  if (pen_) DeleteObject(pen_);
  pen_ = 0;
}

void ViewSurface::EndDrawing() {
  if (!drawDC_ || xorPass_) return;
  // The flush draws the queued lines and copies from the bitmap, so it must run while pen and
  // bitmap are still selected.
  FlushToWindow();
  DropPen();
  if (oldBitmap_) SelectObject(drawDC_, oldBitmap_);
  oldBitmap_ = 0;
  DeleteDC(drawDC_);
  drawDC_ = 0;
}

void ViewSurface::ExtendDirtyRect(int x, int y) {
  if (dirtyEmpty_) {
    // Right and bottom are exclusive, hence the 1 added. The points (5, 5) and (2, 9) give left 2,
    // top 5, right 6, bottom 10.
    dirty_ = RECT{x, y, x + 1, y + 1};
    dirtyEmpty_ = false;
    return;
  }
  dirty_.left = std::min<LONG>(dirty_.left, x);
  dirty_.top = std::min<LONG>(dirty_.top, y);
  dirty_.right = std::max<LONG>(dirty_.right, x + 1);
  dirty_.bottom = std::max<LONG>(dirty_.bottom, y + 1);
}

void ViewSurface::SetColor(int red, int green, int blue, int) {
  const uint16_t colour[3] = {static_cast<uint16_t>(red), static_cast<uint16_t>(green), static_cast<uint16_t>(blue)};
  if (pen_ && std::equal(colour, colour + 3, lastColour_)) return;
  // Queued lines carry no colour of their own, so they must be drawn before the pen changes.
  FlushToWindow();
  std::copy(colour, colour + 3, lastColour_);
  if (pen_) {
    SelectObject(drawDC_, oldPen_);
    DeleteObject(pen_);
  }
  pen_ = CreatePen(PS_SOLID, 0, HighBytes(red, green, blue));
  HGDIOBJ displaced = SelectObject(drawDC_, pen_);
  // Only the context's original pen is remembered; it is the one to put back before ours is
  // deleted.
  if (!oldPen_) oldPen_ = displaced;
}

void ViewSurface::MoveTo(int x, int y) {
  if (x == kPenUp || y == kPenUp) {
    penLifted_ = true;
    return;
  }
  ExtendDirtyRect(x, y);
  StartPolyline(x, y);
}

void ViewSurface::LineTo(int x, int y) {
  if (x == kPenUp || y == kPenUp) {
    penLifted_ = true;
    return;
  }
  if (penLifted_) {
    MoveTo(x, y);
    penLifted_ = false;
    return;
  }
  ExtendDirtyRect(x, y);
  AddPolylinePoint(x, y);
  if (segmentCount_++ > kPointLimit) {
    segmentCount_ = 0;
    FlushToWindow();
  }
}

void ViewSurface::StartPolyline(int x, int y) {
  // The flush makes room before anything is written, so the arrays are never overrun.
  if (pointCount_ >= 2 * kPointLimit || currentPolyline_ >= kPointLimit / 2) FlushPolylines();
  // A polyline of a single point draws nothing, and PolyPolyline needs at least two in each, so a
  // second move in a row replaces the first.
  if (currentPolyline_ >= 0 && counts_[currentPolyline_] < 2) {
    pointCount_ -= static_cast<int>(counts_[currentPolyline_]);
    --currentPolyline_;
  }
  points_[pointCount_++] = POINT{x, y};
  counts_[++currentPolyline_] = 1;
}

void ViewSurface::AddPolylinePoint(int x, int y) {
  if (pointCount_ >= 2 * kPointLimit || currentPolyline_ >= kPointLimit / 2) FlushPolylines();
  points_[pointCount_++] = POINT{x, y};
  // A point added with no polyline started begins one itself.
  if (currentPolyline_ < 0) currentPolyline_ = 0, counts_[0] = 0;
  ++counts_[currentPolyline_];
}

void ViewSurface::FlushPolylines() {
  if (currentPolyline_ < 0 || pointCount_ == 0) return;
  int polylines = currentPolyline_ + 1;
  // The last polyline may have only its starting point so far; it is not sent but carried over
  // below. Counts of 3 and 1 send one polyline and keep the second's point.
  if (counts_[currentPolyline_] == 1) --polylines;
  if (polylines > 0 && drawDC_) gdi_.PolyPolyline(drawDC_, points_.data(), counts_.data(), polylines);
  // The last point seeds the next batch, so a polyline cut by a flush goes on without a gap.
  points_[0] = points_[pointCount_ - 1];
  currentPolyline_ = 0;
  counts_[0] = 1;
  pointCount_ = 1;
}

void ViewSurface::SetPixel(int x, int y, int red, int green, int blue) {
  int output[4] = {0, 0, 0, 0};
  Services().ComputeOutputRect(output);
  // The pixel is clipped here to the output rectangle and again in AddPixel to the region, with
  // right and bottom excluded both times.
  if (x < output[0] || y < output[1] || x >= output[2] || y >= output[3]) return;
  ExtendDirtyRect(x, y);
  AddPixel(x, y, HighBytes(red, green, blue));
}

void ViewSurface::AddPixel(int x, int y, COLORREF colour) {
  if (x < region_.left || x >= region_.right || y < region_.top || y >= region_.bottom) return;
  pixelPositions_[pixelCount_] = POINT{x, y};
  pixelColours_[pixelCount_] = colour;
  // Flushing as soon as the queue is full guarantees a free slot for the next pixel.
  if (++pixelCount_ >= kPixelLimit) FlushPixels();
}

void ViewSurface::FlushPixels() {
  for (int i = 0; i < pixelCount_ && drawDC_; ++i)
    gdi_.SetPixelV(drawDC_, pixelPositions_[i].x, pixelPositions_[i].y, pixelColours_[i]);
  pixelCount_ = 0;
}

void ViewSurface::FlushToWindow() {
  if (dirtyEmpty_ || dirty_.right <= dirty_.left || dirty_.bottom <= dirty_.top) return;
  // Both queues must reach the bitmap before it is copied; pixels go second and so lie over lines
  // of the same batch.
  FlushPolylines();
  FlushPixels();
  HDC window = GetDC(window_);
  HPALETTE oldPalette = 0;
  if (gdiPalette_) {
    oldPalette = SelectPalette(window, gdiPalette_, FALSE);
    RealizePalette(window);
  }
  int size[2];
  GetSize(size);
  // Points may lie outside the window, so the dirty rectangle is cut to the client area, and
  // nothing is copied if that leaves it empty.
  RECT r = dirty_;
  r.left = std::max<LONG>(r.left, 0);
  r.top = std::max<LONG>(r.top, 0);
  r.right = std::min<LONG>(r.right, size[0]);
  r.bottom = std::min<LONG>(r.bottom, size[1]);
  if (r.right > r.left && r.bottom > r.top) {
    gdi_.CopyToWindow(window, r.left, r.top, r.right - r.left, r.bottom - r.top, drawDC_, r.left, r.top);
    // The copy has just overwritten whatever the overlay drew in this rectangle, so it is drawn
    // again on top.
    CallOverlay(window, r.left, r.top, r.right, r.bottom);
  }
  if (oldPalette) SelectPalette(window, oldPalette, FALSE);
  ReleaseDC(window_, window);
  dirtyEmpty_ = true;
}

void ViewSurface::BeginXorDrawing() {
  // Inside a BeginDrawing pass the existing context is used and xorPass_ stays false, which tells
  // EndXorDrawing not to release it.
  if (!drawDC_) {
    drawDC_ = GetDC(window_);
    xorPass_ = true;
  }
  DropPen();
  pen_ = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  oldPen_ = SelectObject(drawDC_, pen_);
  // R2_NOT inverts what is on the surface whatever the pen's colour, so drawing the same lines
  // again restores it.
  SetROP2(drawDC_, R2_NOT);
  segmentCount_ = 0;
}

void ViewSurface::XorMoveTo(int x, int y) {
  // A move to where the last line ended adds nothing, and the current polyline simply goes on.
  if (pointCount_ > 0 && points_[pointCount_ - 1].x == x && points_[pointCount_ - 1].y == y) return;
  StartPolyline(x, y);
}

void ViewSurface::XorLineTo(int x, int y) {
  AddPolylinePoint(x, y);
  if (++segmentCount_ >= kPointLimit) {
    FlushPolylines();
    segmentCount_ = 0;
  }
}

void ViewSurface::EndXorDrawing() {
  if (!drawDC_) return;
  DropPen();
  if (xorPass_) {
    SetROP2(drawDC_, R2_COPYPEN);
    ReleaseDC(window_, drawDC_);
    drawDC_ = 0;
    xorPass_ = false;
  }
  currentPolyline_ = -1;
  pointCount_ = 0;
  segmentCount_ = 0;
}

void ViewSurface::DrawLine(int x1, int y1, int x2, int y2, IntPair colour) {
  HPEN pen = CreatePen(PS_SOLID, 1, FromPaletteColor(colour));
  // The line goes into the bitmap as well as the window, so later copies from the bitmap keep it.
  if (bitmap_) {
    HDC memory = CreateCompatibleDC(0);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap_);
    HGDIOBJ oldPen = SelectObject(memory, pen);
    MoveToEx(memory, x1, y1, nullptr);
    ::LineTo(memory, x2, y2);
    SelectObject(memory, oldPen);
    SelectObject(memory, oldBitmap);
    DeleteDC(memory);
  }
  HDC window = GetDC(window_);
  HGDIOBJ oldPen = SelectObject(window, pen);
  MoveToEx(window, x1, y1, nullptr);
  ::LineTo(window, x2, y2);
  SelectObject(window, oldPen);
  ReleaseDC(window_, window);
  // The pen served both contexts and can go only now that neither has it selected.
  DeleteObject(pen);
}

// Fills bitmap and window alike, with right and bottom excluded: top 10 and bottom 20 cover rows
// 10 to 19.
void ViewSurface::FillRect(int left, int top, int right, int bottom, IntPair colour) {
  if (bitmap_) {
    HDC memory = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(memory, bitmap_);
    FillRectInDC(memory, left, top, right, bottom, colour);
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  HDC window = GetDC(window_);
  FillRectInDC(window, left, top, right, bottom, colour);
  ReleaseDC(window_, window);
}

}  // namespace views
