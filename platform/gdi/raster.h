// The raster primitives every drawing call ends in: spans painted with a
// pen colour or a brush through a binary raster operation, clipped to the
// DC, and the ternary raster operations of the blits.
#pragma once

#include "gdi/dc.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>

namespace platform::gdi {

// What a span is painted with: a solid raw pixel value, or a brush pattern
// aligned to the DC's brush origin.
struct Paint {
  uint32_t value = 0;
  // A pattern in the surface's own format, or (mono_pattern) a 1-bit pattern
  // whose 0 bits take pattern_fg and 1 bits pattern_bg.
  std::shared_ptr<const Surface> pattern;
  bool mono_pattern = false;
  uint32_t pattern_fg = 0;  // raw values for a monochrome pattern's bits
  uint32_t pattern_bg = 0;
  // Hatch brushes in TRANSPARENT background mode leave the 1 bits alone.
  bool transparent_bg = false;

  // The raw value at device position x, y with the pattern anchored at
  // origin; false when the pixel is a transparent background pixel.
  bool at(int x, int y, POINT origin, uint32_t& out) const;
};

// Raw value of a colour on the DC's surface. PALETTEINDEX colours name an
// entry of the selected palette; PALETTERGB colours are matched as plain RGB.
uint32_t DeviceValue(DeviceContext& dc, COLORREF color);
// The colour a PALETTEINDEX or PALETTERGB reference stands for in the DC.
COLORREF ResolveColor(DeviceContext& dc, COLORREF color);

// The paint of the DC's selected brush (or pen colour) in the DC's surface
// format; nullopt for a null brush or pen.
std::optional<Paint> BrushPaint(DeviceContext& dc);
std::optional<Paint> PenPaint(DeviceContext& dc);
// The paint of a brush handle in the DC's surface format.
std::optional<Paint> BrushPaintOf(DeviceContext& dc, HBRUSH brush);

// Calls f(surface_y, x0, x1) for each piece of row y, [x0, x1) in device
// coordinates, that lies inside the DC's clip region, its visible region
// and its surface; the pieces are given in surface coordinates.
template <class F>
void ForEachClippedSpan(DeviceContext& dc, int y, int x0, int x1, F&& f);

// Paints [x0, x1) of row y, in device coordinates, through rop2 and the
// DC's clip; reports the touched area to on_draw.
void PaintSpan(DeviceContext& dc, int y, int x0, int x1, const Paint& paint, int rop2);
// Paints [a, b) of surface row sy, already clipped, and reports it.
void PaintSurfaceSpan(DeviceContext& dc, Surface& surface, int sy, int a, int b, const Paint& paint, int rop2);
void PaintPixel(DeviceContext& dc, int x, int y, const Paint& paint, int rop2);

// Fills [x0, x1) of surface row y, already clipped, with one raw value.
void FillSurfaceRow(Surface& surface, int y, int x0, int x1, uint32_t value);
// Fills count 32-bit pixels from p with one raw value.
void FillPixelRun32(uint8_t* p, size_t count, uint32_t value);
// The same, the few pixels of a thin line's rows stored one by one without a call.
inline void FillPixels32(uint8_t* p, size_t count, uint32_t value) {
  if (count > 8) {
    FillPixelRun32(p, count, value);
    return;
  }
  for (size_t i = 0; i < count; ++i) std::memcpy(p + 4 * i, &value, 4);
}

// Paints many spans of one paint for one drawing call. A solid copy on a DC
// whose clip and visible region are each at most one rectangle is written
// straight to the surface rows; anything else goes through PaintSpan. The
// drawn bounds are reported by flush() and the destructor.
class SpanPainter {
 public:
  SpanPainter(DeviceContext& dc, const Paint& paint, int rop2);
  ~SpanPainter() { flush(); }
  SpanPainter(const SpanPainter&) = delete;
  SpanPainter& operator=(const SpanPainter&) = delete;

  // Paints [x0, x1) of row y in device coordinates.
  void span(int y, int x0, int x1) {
    if (!direct_) {
      PaintSpan(dc_, y, x0, x1, paint_, rop2_);
      return;
    }
    if (y < limit_.top || y >= limit_.bottom) return;
    if (x0 < limit_.left) x0 = limit_.left;
    if (x1 > limit_.right) x1 = limit_.right;
    if (x0 >= x1) return;
    if (deep_)
      FillPixels32(surface_->row(y + origin_.y) + 4 * static_cast<size_t>(x0 + origin_.x),
                   static_cast<size_t>(x1 - x0), value_);
    else
      FillSurfaceRow(*surface_, y + origin_.y, x0 + origin_.x, x1 + origin_.x, value_);
    if (notify_) grow({x0 + origin_.x, y + origin_.y, x1 + origin_.x, y + origin_.y + 1});
  }
  // Paints the pixel at x, y in device coordinates.
  void pixel(int x, int y) {
    if (!direct_ || !deep_) {
      span(y, x, x + 1);
      return;
    }
    if (y < limit_.top || y >= limit_.bottom || x < limit_.left || x >= limit_.right) return;
    const int sx = x + origin_.x, sy = y + origin_.y;
    std::memcpy(surface_->row(sy) + 4 * static_cast<size_t>(sx), &value_, 4);
    if (notify_) grow({sx, sy, sx + 1, sy + 1});
  }
  // Reports what was painted directly since the last flush.
  void flush();

  // Where direct 32-bit painting writes: device pixel (x, y) inside limit is
  // the 4 bytes at row0 + (y + origin.y) * step + 4 (x + origin.x).
  struct DirectRows {
    uint8_t* row0;
    ptrdiff_t step;
    RECT limit;
    POINT origin;
    uint32_t value;
  };
  // Set only when pixels may be written straight to a 32-bit surface.
  std::optional<DirectRows> direct_rows() const;
  // Records a device rectangle painted through direct_rows().
  void painted(const RECT& device_rect) {
    if (notify_ && device_rect.left < device_rect.right && device_rect.top < device_rect.bottom)
      grow({device_rect.left + origin_.x, device_rect.top + origin_.y, device_rect.right + origin_.x,
            device_rect.bottom + origin_.y});
  }

 private:
  void grow(const RECT& r);

  DeviceContext& dc_;
  const Paint& paint_;
  int rop2_;
  bool direct_ = false;
  bool deep_ = false;  // 32 bits per pixel
  bool notify_ = false;
  Surface* surface_ = nullptr;
  RECT limit_{};  // device coordinates that reach the surface through the clip
  POINT origin_{};
  uint32_t value_ = 0;
  RECT drawn_{};
};

// Applies a binary raster operation to raw values.
uint32_t Rop2(int rop2, uint32_t pen, uint32_t dest);
// Applies the ternary raster operation given by its index byte (bits 16-23
// of the code) to pattern, source and destination bits.
uint32_t Rop3(uint8_t index, uint32_t pattern, uint32_t source, uint32_t dest);

// Mask of the bits a raw value of the given depth holds.
inline uint32_t DepthMask(int bits_per_pixel) {
  return bits_per_pixel >= 32 ? 0xFFFFFFFFu : (1u << bits_per_pixel) - 1;
}

// Reports a drawn rectangle (surface coordinates) to the DC's listener.
void NotifyDrawn(DeviceContext& dc, const RECT& surface_rect);

// Gathers the drawn rectangles of one drawing call and reports their bounds
// once, when the outermost batch of the DC closes.
class DrawnBatch {
 public:
  // The outermost batch also keeps the DC's surface for the call, which no
  // drawing can change, so that each span does not look its bitmap up again.
  explicit DrawnBatch(DeviceContext& dc) : dc_(dc) {
    if (dc_.drawn_batch_depth == 0) dc_.batch_surface = dc_.surface();
    ++dc_.drawn_batch_depth;
  }
  ~DrawnBatch();
  DrawnBatch(const DrawnBatch&) = delete;
  DrawnBatch& operator=(const DrawnBatch&) = delete;

 private:
  DeviceContext& dc_;
};

template <class F>
void ForEachClippedSpan(DeviceContext& dc, int y, int x0, int x1, F&& f) {
  Surface* surface = dc.surface();
  if (!surface || !surface->valid() || x0 >= x1) return;
  const int sy = y + dc.device_origin.y;
  if (sy < 0 || sy >= surface->height()) return;
  const int dx = dc.device_origin.x;
  auto emit_visible = [&](int a, int b) {
    a += dx;
    b += dx;
    if (a < 0) a = 0;
    if (b > surface->width()) b = surface->width();
    if (a >= b) return;
    if (dc.visible)
      dc.visible->for_each_span(sy, a, b, [&](int va, int vb) { f(sy, va, vb); });
    else
      f(sy, a, b);
  };
  if (dc.state.clip)
    dc.state.clip->for_each_span(y, x0, x1, emit_visible);
  else
    emit_visible(x0, x1);
}

}  // namespace platform::gdi
