/*
 * Keeps a DC's clip region in device coordinates and answers what can still be drawn. Rectangles
 * and offsets arrive in logical units and are converted first, while region handles are used as
 * they are. A changing call combines its shape with the current clip and stores the result in the
 * DC state. The drawable area is worked out afresh from surface, visible region and clip on each
 * request, so it follows a change in any of them.
 */
#include "gdi/clip.h"
#include "gdi/metafile_recorder.h"

#include <platform/core.h>
#include <platform/gdi/clip.h>

#include "gdi/coords.h"
#include "gdi/region_handle.h"


namespace platform::gdi {

namespace {

// The whole device in device coordinates: the surface (all of the plane for
// a DC without one, such as a metafile DC) within the visible region.
Region DeviceArea(DeviceContext& dc) {
  Surface* surface = dc.surface();
  if (!surface || !surface->valid()) {
    // Without a usable surface the plane is bounded at 2^27 each way, which leaves room to shift
    // or combine it within 32-bit coordinates.
    constexpr LONG kFar = 1 << 27;
    return Region(RECT{-kFar, -kFar, kFar, kFar});
  }
  // Device (0, 0) lies at device_origin on the surface, so the bounds shift back by it: a 100x50
  // surface with origin (10, 20) gives (-10, -20, 90, 30).
  Region area(RECT{-dc.device_origin.x, -dc.device_origin.y, surface->width() - dc.device_origin.x,
                   surface->height() - dc.device_origin.y});
  if (dc.visible) {
    Region visible = *dc.visible;
    visible.offset(-dc.device_origin.x, -dc.device_origin.y);
    area = Region::Combine(area, visible, RGN_AND);
  }
  return area;
}

// The clip as a region; the whole device when there is none.
Region CurrentClip(DeviceContext& dc) { return dc.state.clip ? *dc.state.clip : DeviceArea(dc); }

}  // namespace

Region DrawableArea(DeviceContext& dc) {
  Region area = DeviceArea(dc);
  return dc.state.clip ? Region::Combine(area, *dc.state.clip, RGN_AND) : area;
}

int SelectClipRegion(DeviceContext& dc, const Region* region) {
  if (region)
    dc.state.clip = *region;
  else
    dc.state.clip.reset();
  return DrawableArea(dc).complexity();
}

}  // namespace platform::gdi

using namespace platform::gdi;

namespace {

// Sets the last error for a bad handle; each caller then picks its own failure value.
DeviceContext* Dc(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) SetLastError(ERROR_INVALID_HANDLE);
  return dc;
}

int CombineClip(HDC hdc, const RECT& logical, int mode) {
  DeviceContext* dc = Dc(hdc);
  if (!dc) return ERROR;
  const Region rect(ToDeviceOrdered(*dc, logical));
  // Starting from the whole device when no clip is set lets RGN_DIFF cut a hole in it instead of
  // subtracting from nothing.
  dc->state.clip = Region::Combine(CurrentClip(*dc), rect, mode);
  return DrawableArea(*dc).complexity();
}

}  // namespace

extern "C" {

int SelectClipRgn(HDC hdc, HRGN region) { return ExtSelectClipRgn(hdc, region, RGN_COPY); }

int ExtSelectClipRgn(HDC hdc, HRGN region, int mode) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) mf->SelectClipRgn(region, mode);
  DeviceContext* dc = Dc(hdc);
  if (!dc) return ERROR;
  if (mode < RGN_AND || mode > RGN_COPY) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return ERROR;
  }
  // A null region means "no clip" and has a meaning only for RGN_COPY; the other modes need a
  // second operand.
  if (!region) {
    if (mode != RGN_COPY) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return ERROR;
    }
    return SelectClipRegion(*dc, nullptr);
  }
  const Region* source = RegionOfHandle(region);
  if (!source) return ERROR;
  if (mode == RGN_COPY) return SelectClipRegion(*dc, source);
  const Region combined = Region::Combine(CurrentClip(*dc), *source, mode);
  return SelectClipRegion(*dc, &combined);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) mf->sink().IntersectClipRect(RECT{left, top, right, bottom});
  return CombineClip(hdc, RECT{left, top, right, bottom}, RGN_AND);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) mf->sink().ExcludeClipRect(RECT{left, top, right, bottom});
  return CombineClip(hdc, RECT{left, top, right, bottom}, RGN_DIFF);
}

int OffsetClipRgn(HDC hdc, int dx, int dy) {
  DeviceContext* dc = Dc(hdc);
  if (!dc) return ERROR;
  if (dc->state.clip) {
    // Mapping both the zero point and the offset and subtracting cancels the origins, leaving only
    // the scale: with two device units per logical unit, dx = 5 moves the clip by 10.
    const POINT a = ToDevice(*dc, POINT{0, 0});
    const POINT b = ToDevice(*dc, POINT{dx, dy});
    dc->state.clip->offset(b.x - a.x, b.y - a.y);
  }
  return DrawableArea(*dc).complexity();
}

int GetClipBox(HDC hdc, LPRECT rect) {
  DeviceContext* dc = Dc(hdc);
  if (!dc || !rect) return ERROR;
  const Region area = DrawableArea(*dc);
  *rect = area.empty() ? RECT{} : ToLogicalOrdered(*dc, area.bounds());
  return area.complexity();
}

int GetClipRgn(HDC hdc, HRGN region) {
  DeviceContext* dc = Dc(hdc);
  if (!dc) return -1;
  Region* out = RegionOfHandle(region);
  if (!out) return -1;
  // With no clip set, the caller's region is left untouched and 0 tells this apart from a copied
  // clip.
  if (!dc->state.clip) return 0;
  *out = *dc->state.clip;
  return 1;
}

BOOL PtVisible(HDC hdc, int x, int y) {
  DeviceContext* dc = Dc(hdc);
  // The failure value -1 is nonzero, so a plain truth test takes a bad handle for a visible point.
  if (!dc) return -1;
  const POINT p = ToDevice(*dc, POINT{x, y});
  return DrawableArea(*dc).contains(p.x, p.y);
}

BOOL RectVisible(HDC hdc, const RECT* rect) {
  DeviceContext* dc = Dc(hdc);
  if (!dc || !rect) return FALSE;
  return DrawableArea(*dc).intersects(ToDeviceOrdered(*dc, *rect));
}

}  // extern "C"
