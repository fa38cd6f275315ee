/*
 * Fills, frames and inverts rectangles and regions through a DC handle. Where a function supports
 * recording, the call goes to the DC's MetafileRecorder before a drawing DC is asked for.
 * Otherwise the handles and arguments are checked first, the shape is converted to device
 * coordinates, and PaintRects or PaintRegion does the painting. A failed check returns before
 * anything is painted.
 */
#include <platform/core.h>
#include "gdi/metafile_recorder.h"
#include <platform/gdi/draw.h>
#include <platform/gdi/region.h>

#include "gdi/draw_common.h"
#include "gdi/fill.h"
#include "gdi/region_handle.h"

#include <algorithm>

using namespace platform::gdi;

namespace {

bool IsBrush(HBRUSH brush) {
  if (ObjectAs<Brush>(brush, OBJ_BRUSH)) return true;
  SetLastError(ERROR_INVALID_HANDLE);
  return false;
}

// Shrinks a region by w pixels across and h down: what is left is the part
// whose every pixel has the whole (2w+1) x (2h+1) neighbourhood inside.
Region Eroded(const Region& region, int w, int h) {
  // Intersects the region with copies of itself shifted by each distance up to w, then does the
  // same vertically. Columns [0, 10) with w = 2 keep [2, 8). Shifting by w alone would not do: a
  // narrow gap would remove pixels at that one distance and leave the nearer ones.
  Region result = region;
  for (int d = 1; d <= w; ++d) {
    // The copies start from the untouched region; shifting the shrinking result would add the
    // distances up, 1 + 2 = 3 for w = 2.
    Region left = region, right = region;
    left.offset(-d, 0);
    right.offset(d, 0);
    result = Region::Combine(Region::Combine(result, left, RGN_AND), right, RGN_AND);
  }
  // Starting the vertical pass from the horizontally eroded region makes the test cover the whole
  // box, diagonal neighbours included.
  const Region across = result;
  for (int d = 1; d <= h; ++d) {
    Region up = across, down = across;
    up.offset(0, -d);
    down.offset(0, d);
    result = Region::Combine(Region::Combine(result, up, RGN_AND), down, RGN_AND);
  }
  return result;
}

}  // namespace

extern "C" {

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) return mf->FillRect(hdc, rect, brush);
  DeviceContext* dc = DrawingDc(hdc);
  if (!dc || !rect) return 0;
  if (!IsBrush(brush)) return 0;
  const std::optional<Paint> paint = BrushPaintOf(*dc, brush);
  const RECT r = ToDeviceOrdered(*dc, *rect);
  // A valid brush that yields no paint draws nothing, yet the call still succeeds.
  if (paint) PaintRects(*dc, std::span<const RECT>(&r, 1), *paint, R2_COPYPEN);
  return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) return mf->FrameRect(hdc, rect, brush);
  DeviceContext* dc = DrawingDc(hdc);
  if (!dc || !rect) return 0;
  if (!IsBrush(brush)) return 0;
  const std::optional<Paint> paint = BrushPaintOf(*dc, brush);
  const RECT r = ToDeviceOrdered(*dc, *rect);
  // At least one device pixel, or a mapping that shrinks one logical unit to 0 would make the
  // frame disappear.
  const int wx = std::max(1, LengthToDeviceX(*dc, 1)), wy = std::max(1, LengthToDeviceY(*dc, 1));
  // The frame lies inside the rectangle: {0, 0, 10, 6} with one-pixel borders loses {1, 1, 9, 5},
  // leaving 60 - 32 = 28 pixels.
  const Region frame = Region::Combine(Region(r), Region(RECT{r.left + wx, r.top + wy, r.right - wx, r.bottom - wy}), RGN_DIFF);
  if (paint) PaintRegion(*dc, frame, *paint, R2_COPYPEN);
  return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rect) {
  DeviceContext* dc = DrawingDc(hdc);
  if (!dc || !rect) return FALSE;
  const RECT r = ToDeviceOrdered(*dc, *rect);
  // R2_NOT uses only the destination, so a default Paint is enough, and a second call restores the
  // pixels.
  PaintRects(*dc, std::span<const RECT>(&r, 1), Paint{}, R2_NOT);
  return TRUE;
}

BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) return mf->FillRgn(hdc, region, brush);
  DeviceContext* dc = DrawingDc(hdc);
  if (!dc) return FALSE;
  const Region* r = RegionOfHandle(region);
  if (!r) return FALSE;
  if (!IsBrush(brush)) return FALSE;
  const std::optional<Paint> paint = BrushPaintOf(*dc, brush);
  if (paint) PaintRegion(*dc, RegionToDevice(*dc, *r), *paint, R2_COPYPEN);
  return TRUE;
}

BOOL PaintRgn(HDC hdc, HRGN region) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) return mf->PaintRgn(hdc, region);
  DeviceContext* dc = DrawingDc(hdc);
  if (!dc) return FALSE;
  const Region* r = RegionOfHandle(region);
  if (!r) return FALSE;
  // Unlike FillRgn, this takes the DC's own brush and its current raster operation instead of a
  // plain copy.
  if (const std::optional<Paint> paint = BrushPaint(*dc)) PaintRegion(*dc, RegionToDevice(*dc, *r), *paint, dc->state.rop2);
  return TRUE;
}

BOOL InvertRgn(HDC hdc, HRGN region) {
  DeviceContext* dc = DrawingDc(hdc);
  if (!dc) return FALSE;
  const Region* r = RegionOfHandle(region);
  if (!r) return FALSE;
  PaintRegion(*dc, RegionToDevice(*dc, *r), Paint{}, R2_NOT);
  return TRUE;
}

BOOL FrameRgn(HDC hdc, HRGN region, HBRUSH brush, int width, int height) {
  DeviceContext* dc = DrawingDc(hdc);
  if (!dc) return FALSE;
  const Region* r = RegionOfHandle(region);
  if (!r) return FALSE;
  if (!IsBrush(brush)) return FALSE;
  const std::optional<Paint> paint = BrushPaintOf(*dc, brush);
  if (width <= 0 || height <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Frames thicker than the surface gain nothing; the cap keeps the
  // erosion's cost bounded.
  const int w = std::min(std::max(1, LengthToDeviceX(*dc, width)), 4096);
  // Eroded combines regions 2w + 2h times, so with both caps reached that is 16384 combinations.
  const int h = std::min(std::max(1, LengthToDeviceY(*dc, height)), 4096);
  const Region device = RegionToDevice(*dc, *r);
  // What erosion removes is the border, so it runs along holes as well, and a region too thin to
  // keep any core is painted whole.
  if (paint) PaintRegion(*dc, Region::Combine(device, Eroded(device, w, h), RGN_DIFF), *paint, R2_COPYPEN);
  return TRUE;
}

}  // extern "C"
