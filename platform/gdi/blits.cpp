/*
 * Turns the GDI calls that copy, fill, stretch and set pixels into BlitRequest values for the
 * shared Blit engine, or hands them to a metafile recorder when the DC has one. Logical rectangles
 * go through DevicePoint and DeviceExtents in 64 bits, and a source DC's rectangle is further
 * shifted onto its surface. The DIB calls first wrap or decode the caller's bits into a local
 * Surface, which the request points to until Blit returns. DrawRowsInPlace and the single-pixel
 * calls bypass the engine, so they do their own clipping and report the changed area through
 * NotifyDrawn.
 */
#include "gdi/blit.h"
#include "gdi/metafile_recorder.h"

#include "gdi/coords.h"
#include "gdi/dib.h"

#include <platform/core.h>
#include <platform/gdi/blits.h>
#include <platform/gdi/coords.h>
#include <platform/gdi/rows_in_place.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform::gdi {

namespace {

// One logical coordinate in device units, rounded as the drawing calls
// round it, in 64 bits: the far edge of a rectangle (origin + size) and the
// origins a metafile sets may lie past the int range.
int64_t DeviceUnits(int64_t v, LONG window_origin, LONG viewport_origin, LONG window_extent, LONG viewport_extent,
                    bool text_mode) {
  // A zero window extent would divide by zero below, so it falls back to plain translation, as
  // MM_TEXT does.
  if (text_mode || window_extent == 0) return v - window_origin + viewport_origin;
  using Wide = __int128;
  // A 64-bit distance times a 32-bit extent, then doubled, can exceed 64 bits, hence the 128-bit
  // arithmetic.
  Wide num = viewport_extent, den = window_extent;
  // The sign moves to the numerator so that the divisor is positive, which the floor correction
  // below relies on.
  if (den < 0) {
    num = -num;
    den = -den;
  }
  // Adding half the divisor and flooring rounds to nearest, with halves going up. With extents 2
  // to 1, v = 3 gives 8 / 4 = 2 for 1.5, and v = -3 gives -4 / 4 = -1 for -1.5.
  const Wide n = Wide{2} * (v - window_origin) * num + den;
  const Wide d = Wide{2} * den;
  Wide q = n / d;
  // Division truncates toward zero, so a negative inexact quotient needs one less: with extents 4
  // to 1, v = -3 gives -2 / 8, which truncates to 0 and becomes -1 for -0.75.
  if (n % d != 0 && n < 0) --q;  // floor
  return static_cast<int64_t>(q) + viewport_origin;
}

// Stops at device coordinates: the DC's device_origin is not added, so a caller that touches the
// surface directly has to add it itself.
std::pair<int64_t, int64_t> DevicePoint(const DeviceContext& dc, int64_t x, int64_t y) {
  const DcState& s = dc.state;
  const bool text = s.map_mode == MM_TEXT;
  return {DeviceUnits(x, s.window_origin.x, s.viewport_origin.x, s.window_extent.cx, s.viewport_extent.cx, text),
          DeviceUnits(y, s.window_origin.y, s.viewport_origin.y, s.window_extent.cy, s.viewport_extent.cy, text)};
}

// The device extents of a logical rectangle given by origin and size.
std::pair<Extent, Extent> DeviceExtents(const DeviceContext& dc, int x, int y, int width, int height) {
  const auto [ax, ay] = DevicePoint(dc, x, y);
  // Both corners are converted and then subtracted, rather than scaling the size, so rectangles
  // that share a logical edge also share the device edge whatever the rounding. A mapping that
  // reverses an axis yields a negative size here, which ExtentOf turns into a mirrored extent.
  const auto [bx, by] = DevicePoint(dc, int64_t{x} + width, int64_t{y} + height);
  return {ExtentOf(ax, bx - ax), ExtentOf(ay, by - ay)};
}

// The same for a source DC, in its surface's coordinates.
std::pair<Extent, Extent> SourceExtents(const DeviceContext& dc, int x, int y, int width, int height) {
  auto [ex, ey] = DeviceExtents(dc, x, y, width, height);
  ex.lo += dc.device_origin.x;
  ex.hi += dc.device_origin.x;
  ey.lo += dc.device_origin.y;
  ey.hi += dc.device_origin.y;
  return {ex, ey};
}

// Text and background colors come from the destination DC, while source_bk_color comes from the
// source DC and keeps its default when there is none. Each color is resolved against the DC it
// belongs to.
ConvertRules DeviceRules(DeviceContext& dest, DeviceContext* source) {
  ConvertRules rules;
  rules.device_rules = true;
  rules.text_color = ResolveColor(dest, dest.state.text_color);
  rules.bk_color = ResolveColor(dest, dest.state.bk_color);
  if (source) rules.source_bk_color = ResolveColor(*source, source->state.bk_color);
  return rules;
}

// Common path of BitBlt and StretchBlt once no recorder is involved. Only stretch takes the DC's
// stretch mode; otherwise COLORONCOLOR applies, which still matters when differing mappings make
// the two device sizes unequal.
BOOL DeviceBlit(HDC hdc, int x, int y, int width, int height, HDC hsource, int source_x, int source_y,
                int source_width, int source_height, DWORD rop, bool stretch) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  BlitRequest request;
  std::tie(request.dest_x, request.dest_y) = DeviceExtents(*dc, x, y, width, height);
  request.rop = rop;
  request.stretch_mode = stretch ? dc->state.stretch_mode : COLORONCOLOR;
  DeviceContext* source = nullptr;
  // The source handle is looked at only if the operation reads a source, so a pattern or constant
  // operation succeeds with a null or stale hsource.
  if (RopUsesSource(rop)) {
    source = DcOf(hsource);
    if (!source || !source->surface()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    request.source = source->surface();
    std::tie(request.source_x, request.source_y) =
        SourceExtents(*source, source_x, source_y, source_width, source_height);
  }
  request.rules = DeviceRules(*dc, source);
  return Blit(*dc, request) ? TRUE : FALSE;
}

bool FitsInt(int64_t v) { return v >= INT_MIN && v <= INT_MAX; }

// A metafile keeps a blit's rectangles by their corners, so one whose far
// corner lies past the int range cannot be recorded.
BOOL RecordBlt(MetafileRecorder& mf, HDC hdc, int x, int y, int width, int height, HDC source, int source_x,
               int source_y, int source_width, int source_height, DWORD rop) {
  // Summed in 64 bits and checked first, because the int additions in the RECTs below would
  // otherwise overflow: x = INT_MAX with width 1 is refused here.
  const int64_t edges[] = {int64_t{x} + width, int64_t{y} + height, int64_t{source_x} + source_width,
                           int64_t{source_y} + source_height};
  if (!std::all_of(std::begin(edges), std::end(edges), FitsInt)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return mf.Blt(hdc, RECT{x, y, x + width, y + height}, source,
                RECT{source_x, source_y, source_x + source_width, source_y + source_height}, rop);
}

}  // namespace

// Lets the writer put 32-bit rows straight into the DC's surface. It returns false without calling
// the writer unless the picture maps 1:1, unmirrored, needs no pixel conversion, and its visible
// part is one full rectangle; after that the result is the writer's own.
bool DrawRowsInPlace(HDC hdc, int x, int y, int width, int height, const RowsWriter& write) {
  if (width <= 0 || height <= 0 || RecorderOf(hdc)) return false;
  DeviceContext* dc = DcOf(hdc);
  Surface* target = dc ? dc->surface() : nullptr;
  if (!target || !target->valid() || target->bits_per_pixel() != 32) return false;
  const auto [ex, ey] = DeviceExtents(*dc, x, y, width, height);
  // The writer cannot scale or mirror, so the device size must equal the logical size exactly.
  if (ex.flipped || ey.flipped || ex.size() != width || ey.size() != height) return false;
  // The picture on the surface, and the part of it that shows: on the
  // surface, in the bounds of the visible area and of the clip, which must
  // then hold all of it.
  const int64_t left = ex.lo + dc->device_origin.x, top = ey.lo + dc->device_origin.y;
  int64_t shown_left = std::max<int64_t>(left, 0), shown_top = std::max<int64_t>(top, 0);
  int64_t shown_right = std::min<int64_t>(left + width, target->width());
  int64_t shown_bottom = std::min<int64_t>(top + height, target->height());
  // Expects bounds in surface coordinates. The visible area already is; the clip is in device
  // coordinates and gets shifted by device_origin first.
  auto within = [&](const RECT& bounds) {
    shown_left = std::max<int64_t>(shown_left, bounds.left);
    shown_top = std::max<int64_t>(shown_top, bounds.top);
    shown_right = std::min<int64_t>(shown_right, bounds.right);
    shown_bottom = std::min<int64_t>(shown_bottom, bounds.bottom);
  };
  if (dc->visible) within(dc->visible->bounds());
  if (dc->state.clip) {
    const RECT clip = dc->state.clip->bounds();
    within(RECT{clip.left + dc->device_origin.x, clip.top + dc->device_origin.y, clip.right + dc->device_origin.x,
                clip.bottom + dc->device_origin.y});
  }
  // Also keeps the narrowing casts below valid: a non-empty range lies within 0 and the surface's
  // size.
  if (shown_left >= shown_right || shown_top >= shown_bottom) return false;
  const RECT shown{static_cast<LONG>(shown_left), static_cast<LONG>(shown_top), static_cast<LONG>(shown_right),
                   static_cast<LONG>(shown_bottom)};
  // The clip region is tested in its own device coordinates, so the origin is taken off again.
  const RECT shown_on_device{shown.left - dc->device_origin.x, shown.top - dc->device_origin.y,
                             shown.right - dc->device_origin.x, shown.bottom - dc->device_origin.y};
  // Bounds alone are not enough: a region with a hole or an L shape has a rectangular bounding box
  // but does not cover it, and writing whole rows would paint outside it.
  if ((dc->state.clip && !dc->state.clip->covers(shown_on_device)) || (dc->visible && !dc->visible->covers(shown)))
    return false;
  // The pixel format the blit would read the DIB in, seen on one pixel.
  BITMAPINFO info{};
  // A 1x1 uncompressed 32-bit header is enough to build a converter; if that is the identity,
  // bytes can be stored unchanged.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 1, 1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  const std::optional<DibHeader> header = ReadDibHeader(&info, DIB_RGB_COLORS, dc);
  uint32_t pixel = 0;
  if (!header || !PixelConverter(ViewDib(*header, &pixel), *target, ConvertRules{}).identity()) return false;
  // The visible part in the picture's own coordinates. A 100-wide picture at left = -10 on a
  // 50-wide surface shows columns 0 to 50, so part runs from 10 to 60.
  const RECT part{static_cast<LONG>(shown_left - left), static_cast<LONG>(shown_top - top),
                  static_cast<LONG>(shown_right - left), static_cast<LONG>(shown_bottom - top)};
  // Points at the first visible pixel, not at the picture's corner, which may lie off the surface.
  // Four bytes per pixel follows from the 32-bit check above.
  uint8_t* at = target->row(shown.top) + std::size_t{4} * static_cast<std::size_t>(shown.left);
  // Adding pitch moves one row down the picture; for a bottom-up surface that means going
  // backwards in memory.
  const std::ptrdiff_t pitch = target->bottom_up() ? -std::ptrdiff_t{target->stride()} : target->stride();
  const bool written = write(at, pitch, part);
  // Runs whatever the writer returned, with the rectangle in surface coordinates.
  NotifyDrawn(*dc, shown);
  return written;
}

}  // namespace platform::gdi

using namespace platform::gdi;

extern "C" {

BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC source, int source_x, int source_y, DWORD rop) {
  // Source and destination sizes are the same logical numbers, so width and height are passed
  // twice; each DC's own mapping may still give different device sizes.
  if (MetafileRecorder* mf = RecorderOf(hdc)) return RecordBlt(*mf, hdc, x, y, width, height, source, source_x, source_y, width, height, rop);
  return DeviceBlit(hdc, x, y, width, height, source, source_x, source_y, width, height, rop, false);
}

BOOL StretchBlt(HDC hdc, int x, int y, int width, int height, HDC source, int source_x, int source_y, int source_width,
                int source_height, DWORD rop) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) return RecordBlt(*mf, hdc, x, y, width, height, source, source_x, source_y, source_width, source_height, rop);
  return DeviceBlit(hdc, x, y, width, height, source, source_x, source_y, source_width, source_height, rop, true);
}

// Fills with the DC's brush or a constant, or changes the destination itself. An operation that
// reads a source is refused, as there is no source argument.
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) {
    if (!FitsInt(int64_t{x} + width) || !FitsInt(int64_t{y} + height)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    return mf->PatBlt(hdc, x, y, width, height, rop);
  }
  DeviceContext* dc = DcOf(hdc);
  if (!dc || RopUsesSource(rop)) {
    SetLastError(dc ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  const auto [ax, ay] = DevicePoint(*dc, x, y);
  const auto [bx, by] = DevicePoint(*dc, int64_t{x} + width, int64_t{y} + height);
  BlitRequest request;
  // Corners are ordered by min and max instead of going through DeviceExtents, so a negative width
  // covers the pixels left of x itself: x = 10 with width -4 fills 6 to 9, where ExtentOf would
  // give 7 to 10. Nothing is marked flipped.
  request.dest_x = Extent{std::min(ax, bx), std::max(ax, bx), false};
  request.dest_y = Extent{std::min(ay, by), std::max(ay, by), false};
  request.rop = rop;
  request.rules = DeviceRules(*dc, nullptr);
  return Blit(*dc, request) ? TRUE : FALSE;
}

BOOL MaskBlt(HDC hdc, int x, int y, int width, int height, HDC hsource, int source_x, int source_y, HBITMAP mask,
             int mask_x, int mask_y, DWORD rop4) {
  // rop4 packs two operations: the low 24 bits apply where the mask is 1, the top byte where it is
  // 0. 0xAACC0020 splits into rop 0x00CC0020 and back_rop 0x00AA0000.
  const DWORD fore = rop4 & 0x00FFFFFF;
  if (!mask) return BitBlt(hdc, x, y, width, height, hsource, source_x, source_y, fore);
  DeviceContext* dc = DcOf(hdc);
  const Bitmap* mask_bitmap = ObjectAs<Bitmap>(mask, OBJ_BITMAP);
  if (!dc || !mask_bitmap || mask_bitmap->surface.bits_per_pixel() != 1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  BlitRequest request;
  std::tie(request.dest_x, request.dest_y) = DeviceExtents(*dc, x, y, width, height);
  request.rop = fore;
  request.back_rop = (rop4 >> 8) & 0x00FF0000;
  request.mask = &mask_bitmap->surface;
  request.mask_origin = POINT{mask_x, mask_y};
  DeviceContext* source = nullptr;
  // Either operation may be the one that reads the source, so both are asked before hsource is
  // ignored.
  if (RopUsesSource(request.rop) || RopUsesSource(request.back_rop)) {
    source = DcOf(hsource);
    if (!source || !source->surface()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    request.source = source->surface();
    std::tie(request.source_x, request.source_y) = SourceExtents(*source, source_x, source_y, width, height);
  }
  request.rules = DeviceRules(*dc, source);
  return Blit(*dc, request) ? TRUE : FALSE;
}

int StretchDIBits(HDC hdc, int x, int y, int width, int height, int source_x, int source_y, int source_width,
                  int source_height, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) return mf->StretchDIBits(hdc, BlitArea{x, y, width, height, source_x, source_y, source_width, source_height}, bits, info, usage, rop);
  DeviceContext* dc = DcOf(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  std::optional<DibHeader> header = ReadDibHeader(info, usage, dc);
  if (!header || !bits || source_width == 0 || source_height == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Both surfaces must outlive the Blit call, since the request keeps only pointers to them.
  // written becomes valid only for RLE data, where it marks the pixels the stream really set.
  Surface source, written;
  if (header->compression == BI_RLE8 || header->compression == BI_RLE4)
    source = DecodeRle(*header, {static_cast<const uint8_t*>(bits), header->image_bytes}, &written);
  else
    source = ViewDib(*header, bits);
  if (!source.valid()) return 0;

  BlitRequest request;
  std::tie(request.dest_x, request.dest_y) = DeviceExtents(*dc, x, y, width, height);
  request.source = &source;
  request.written = written.valid() ? &written : nullptr;
  request.source_x = ExtentOf(source_x, source_width);
  // Source rows of a bottom-up DIB count from its bottom row.
  const Extent rows = ExtentOf(source_y, source_height);
  // Turns rows counted from the bottom into rows from the top, swapping the ends: in a DIB of
  // height 10, rows 2 to 5 become 5 to 8. The flipped flag carries over because mirroring does not
  // depend on the counting direction.
  request.source_y = header->top_down ? rows : Extent{header->height - rows.hi, header->height - rows.lo, rows.flipped};
  request.rop = rop;
  request.stretch_mode = dc->state.stretch_mode;
  if (!Blit(*dc, request)) return 0;
  // Returns the requested source rows, not the rows drawn. A height of INT_MIN has 2147483648
  // rows, one more than int holds, hence the clamp.
  return static_cast<int>(std::min<int64_t>(rows.size(), INT_MAX));
}

// Copies DIB rows 1:1 in device pixels: only the origin passes through the DC's mapping. The bits
// may hold just a band of the image, and the result is the number of source rows found in that
// band.
int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD width, DWORD height, int source_x, int source_y, UINT start_scan,
                      UINT scan_lines, const void* bits, const BITMAPINFO* info, UINT usage) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) return mf->SetDIBitsToDevice(hdc, BlitArea{x, y, 0, 0, source_x, source_y, static_cast<int>(width), static_cast<int>(height)}, start_scan, scan_lines, bits, info, usage);
  DeviceContext* dc = DcOf(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  std::optional<DibHeader> header = ReadDibHeader(info, usage, dc);
  if (!header || !bits || width > 0x7FFFFFFF || height > 0x7FFFFFFF) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const bool rle = header->compression == BI_RLE8 || header->compression == BI_RLE4;
  // The band of rows the bits hold, counted in the DIB's storage order
  // (from the bottom for bottom-up DIBs); an RLE stream always holds all.
  const int64_t band_lo = rle ? 0 : start_scan;
  // Added in 64 bits so that start_scan + scan_lines cannot wrap, and capped at the image height
  // so the band never claims rows the DIB lacks.
  const int64_t band_hi = rle ? header->height : std::min<int64_t>(int64_t{start_scan} + scan_lines, header->height);
  if (band_hi <= band_lo) return 0;
  Surface band, written;
  if (rle) {
    band = DecodeRle(*header, {static_cast<const uint8_t*>(bits), header->image_bytes}, &written);
  } else {
    // ViewDib would take the bits as the whole image, while here they start at row start_scan, so
    // the view is built with the band's own height. The const_cast only satisfies View's
    // signature: the band serves purely as a blit source.
    band = Surface::View(static_cast<uint8_t*>(const_cast<void*>(bits)), header->width,
                         static_cast<int>(band_hi - band_lo), header->bpp, !header->top_down);
    band.colors() = header->colors;
    band.set_masks(header->masks[0], header->masks[1], header->masks[2]);
  }
  if (!band.valid()) return 0;
  // Rows of the source rectangle in storage order, cut to the band.
  const int64_t lo = std::max<int64_t>(source_y, band_lo);
  // hi - lo is at most the DIB's height, which is why the returned count fits an int.
  const int64_t hi = std::min<int64_t>(int64_t{source_y} + height, band_hi);
  if (hi <= lo) return 0;
  const int64_t band_rows = band_hi - band_lo;
  BlitRequest request;
  request.source = &band;
  request.written = written.valid() ? &written : nullptr;
  request.source_x = Extent{source_x, int64_t{source_x} + width, false};
  const auto [origin_x, origin_y] = DevicePoint(*dc, x, y);
  int64_t dest_top = 0;
  if (header->top_down) {
    request.source_y = Extent{lo - band_lo, hi - band_lo, false};
    // Rows missing above the band leave a gap: with source_y = 0 and a band starting at row 4,
    // drawing starts 4 pixels below the origin.
    dest_top = origin_y + (lo - source_y);
  } else {
    // Band row r from the bottom sits at band_rows - 1 - (r - band_lo) from its top.
    request.source_y = Extent{band_rows - (hi - band_lo), band_rows - (lo - band_lo), false};
    // The rectangle's highest row lands on the origin, so the offset is the number of rows above
    // the band. With source_y 0, height 10 and band 4 to 7, that is 10 - 7 = 3, and source_y
    // covers band rows 0 to 3 from the top.
    dest_top = origin_y + (int64_t{source_y} + height - hi);
  }
  request.dest_x = Extent{origin_x, origin_x + width, false};
  request.dest_y = Extent{dest_top, dest_top + (hi - lo), false};
  request.rop = SRCCOPY;
  if (!Blit(*dc, request)) return 0;
  return static_cast<int>(hi - lo);
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  DeviceContext* dc = DcOf(hdc);
  Surface* surface = dc ? dc->surface() : nullptr;
  if (!surface) return CLR_INVALID;
  const POINT p = ToDevice(*dc, POINT{x, y});
  COLORREF color = CLR_INVALID;
  // The one-pixel span goes in as device coordinates and comes back as surface coordinates. If the
  // clip removes it the callback does not run, and CLR_INVALID is returned.
  ForEachClippedSpan(*dc, p.y, p.x, p.x + 1,
                     [&](int sy, int sx, int) { color = surface->color_of(surface->pixel(sx, sy)); });
  return color;
}

// Returns the color the surface really holds afterwards, which can differ from the requested one
// when the format has fewer colors. A clipped pixel changes nothing and gives CLR_INVALID.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) return mf->SetPixel(hdc, x, y, color);
  DeviceContext* dc = DcOf(hdc);
  Surface* surface = dc ? dc->surface() : nullptr;
  if (!surface) return CLR_INVALID;
  const POINT p = ToDevice(*dc, POINT{x, y});
  Paint paint;
  paint.value = DeviceValue(*dc, color);
  COLORREF set = CLR_INVALID;
  ForEachClippedSpan(*dc, p.y, p.x, p.x + 1, [&](int sy, int sx, int) {
    surface->set_pixel(sx, sy, paint.value);
    set = surface->color_of(paint.value);
    NotifyDrawn(*dc, RECT{sx, sy, sx + 1, sy + 1});
  });
  return set;
}

// Shares SetPixel's recording and clipping, so a pixel outside the clip reports FALSE.
BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) { return SetPixel(hdc, x, y, color) != CLR_INVALID; }

}  // extern "C"
