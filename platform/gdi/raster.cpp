/*
 * Turns brushes, pens and colours into paints and lays them on a DC's surface through raster
 * operations. BrushPaintOf and PenPaint resolve the DC's state into values of the surface's own
 * format; PaintSpan clips one row of device coordinates, and PaintSurfaceSpan writes each
 * remaining piece by the quickest route its depth, paint and operation allow. What was drawn is
 * reported through NotifyDrawn, at once or as one box while a batch is open. SpanPainter tests
 * once whether a solid copy can skip this clipping and write rows directly. Spans are half-open:
 * the right end is not painted.
 */
#include "gdi/raster.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cwchar>

namespace platform::gdi {

namespace {

// Pattern widths up to this are cached a row at a time on the stack.
constexpr int kShortPeriod = 64;

// The remainder keeps the sign of value, so -1 with size 8 gives -1 and is moved up to 7. Size
// must be positive.
int Wrap(int value, int size) {
  int m = value % size;
  return m < 0 ? m + size : m;
}

// Bits [a, b) of a 1-bit row, most significant first: a clear bit becomes
// on_clear, a set bit on_set.
void UpdateBits(uint8_t* row, int a, int b, uint32_t on_clear, uint32_t on_set) {
  if (a >= b) return;
  auto update = [&](uint8_t& byte, uint8_t bits) {
    uint8_t v = byte;
    // Equal results set or clear the bits; different results are taken as a flip. The pair "clear
    // stays clear, set stays set" would therefore flip too, so callers must leave it out.
    if (on_clear == on_set) v = on_set != 0 ? static_cast<uint8_t>(v | bits) : static_cast<uint8_t>(v & ~bits);
    else v = static_cast<uint8_t>(v ^ bits);
    byte = v;
  };
  // The end is exclusive, hence b - 1. For bits 3 to 13, first is 0 and last is 1, head is 0x1F
  // and tail is 0xF8.
  const int first = a >> 3, last = (b - 1) >> 3;
  const auto head = static_cast<uint8_t>(0xFF >> (a & 7));
  const auto tail = static_cast<uint8_t>(0xFF << (7 - ((b - 1) & 7)));
  // Both masks fall in one byte and must be joined: bits 2 to 5 give 0x3F & 0xF8 = 0x38. Two
  // separate updates would touch bits outside the span.
  if (first == last) {
    update(row[first], static_cast<uint8_t>(head & tail));
    return;
  }
  update(row[first], head);
  for (int i = first + 1; i < last; ++i) update(row[i], 0xFF);
  update(row[last], tail);
}

}  // namespace

void FillPixelRun32(uint8_t* p, size_t count, uint32_t value) {
  // True when all four bytes are equal, as in 0xFFFFFFFF, and a byte fill will do. 0x00FFFFFF
  // fails the test and takes the wide fill.
  if ((value & 0xFF) * 0x01010101u == value) {
    std::memset(p, static_cast<int>(value & 0xFF), 4 * count);
    return;
  }
  // wchar_t is 32 bits here: the C library's wide fill stores several pixels at once.
  static_assert(sizeof(wchar_t) == 4);
  // The cast needs p to be aligned for 32-bit stores.
  std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(value), count);
}

// Deep formats are written byte-wise or a word at a time, packed ones bit by bit.
void FillSurfaceRow(Surface& surface, int y, int x0, int x1, uint32_t value) {
  // Nothing is clipped here: x0 and x1 must lie inside the row with x0 <= x1, since a negative
  // length would turn into a huge fill.
  uint8_t* row = surface.row(y);
  switch (surface.bits_per_pixel()) {
    case 8: std::memset(row + x0, static_cast<int>(value & 0xFF), x1 - x0); return;
    case 32: FillPixels32(row + 4 * static_cast<size_t>(x0), static_cast<size_t>(x1 - x0), value); return;
    case 24: {
      uint8_t* p = row + 3 * x0;
      for (int x = x0; x < x1; ++x, p += 3) {
        // Stored low byte first: 0x123456 becomes 56 34 12.
        p[0] = static_cast<uint8_t>(value);
        p[1] = static_cast<uint8_t>(value >> 8);
        p[2] = static_cast<uint8_t>(value >> 16);
      }
      return;
    }
    case 1: UpdateBits(row, x0, x1, value & 1, value & 1); return;
    default:
      for (int x = x0; x < x1; ++x) surface.set_pixel(x, y, value);
  }
}

// Gives the paint's value at a device position; false tells the caller to leave that pixel as it
// is.
bool Paint::at(int x, int y, POINT origin, uint32_t& out) const {
  if (!pattern) {
    out = value;
    return true;
  }
  // The pattern repeats from the origin in both directions: with width 8 and origin 3, x = 1 reads
  // column 6.
  uint32_t raw = pattern->pixel(Wrap(x - origin.x, pattern->width()), Wrap(y - origin.y, pattern->height()));
  if (!mono_pattern) {
    out = raw;
    return true;
  }
  // In a monochrome pattern a set bit is background and a clear bit is foreground.
  if (raw && transparent_bg) return false;
  out = raw ? pattern_bg : pattern_fg;
  return true;
}

uint32_t Rop2(int rop2, uint32_t pen, uint32_t dest) {
  switch (rop2) {
    case R2_BLACK: return 0;
    case R2_COPYPEN: return pen;
    case R2_NOP: return dest;
    case R2_XORPEN: return pen ^ dest;
    case R2_NOT: return ~dest;
    case R2_WHITE: return 0xFFFFFFFFu;
  }
  // The code less one is the truth table over (pen, dest) bit pairs.
  const unsigned table = static_cast<unsigned>(rop2 - 1) & 0xF;
  // R2_MASKPEN is 9, so the table is 8 and only pen & dest remains. The cases above are shortcuts
  // for entries of this same table. Results fill 32 bits, so the caller cuts them to the surface's
  // depth.
  uint32_t result = 0;
  if (table & 1) result |= ~pen & ~dest;
  if (table & 2) result |= ~pen & dest;
  if (table & 4) result |= pen & ~dest;
  if (table & 8) result |= pen & dest;
  return result;
}

uint32_t Rop3(uint8_t index, uint32_t pattern, uint32_t source, uint32_t dest) {
  // Bit (p << 2 | s << 1 | d) of the index byte is the result for that
  // combination of pattern, source and destination bits.
  uint32_t result = 0;
  // Index 0xCC has bits 2, 3, 6 and 7 set, the four terms that contain source, so the result is
  // the source alone.
  if (index & 0x01) result |= ~pattern & ~source & ~dest;
  if (index & 0x02) result |= ~pattern & ~source & dest;
  if (index & 0x04) result |= ~pattern & source & ~dest;
  if (index & 0x08) result |= ~pattern & source & dest;
  if (index & 0x10) result |= pattern & ~source & ~dest;
  if (index & 0x20) result |= pattern & ~source & dest;
  if (index & 0x40) result |= pattern & source & ~dest;
  if (index & 0x80) result |= pattern & source & dest;
  return result;
}

COLORREF ResolveColor(DeviceContext& dc, COLORREF color) {
  // A top byte of 1 makes the low word a palette index: 0x01000005 is entry 5, and an index past
  // the end gives black. With other top bytes the low 24 bits are used as plain RGB.
  switch (color >> 24) {
    case 0x01: {
      const Palette* palette = ObjectAs<Palette>(dc.state.palette, OBJ_PAL);
      const std::vector<PALETTEENTRY>& entries = palette ? palette->entries : DefaultPaletteEntries();
      const WORD index = LOWORD(color);
      if (index >= entries.size()) return RGB(0, 0, 0);
      return RGB(entries[index].peRed, entries[index].peGreen, entries[index].peBlue);
    }
    default: return color & 0x00FFFFFF;
  }
}

uint32_t DeviceValue(DeviceContext& dc, COLORREF color) {
  Surface* surface = dc.surface();
  if (!surface) return 0;
  return surface->value_of(ResolveColor(dc, color));
}

// No value means there is nothing to paint: a null brush, a handle that is not a brush, a DC
// without a surface or an unusable pattern.
std::optional<Paint> BrushPaintOf(DeviceContext& dc, HBRUSH handle) {
  const Brush* brush = ObjectAs<Brush>(handle, OBJ_BRUSH);
  Surface* surface = dc.surface();
  if (!brush || !surface) return std::nullopt;
  Paint paint;
  switch (brush->logbrush.lbStyle) {
    case BS_NULL: return std::nullopt;
    case BS_SOLID: {
      // A brush marked dc_color has no fixed colour, so the DC's current one is looked up at each
      // call.
      paint.value = DeviceValue(dc, brush->dc_color ? dc.state.dc_brush_color : brush->logbrush.lbColor);
      return paint;
    }
    case BS_HATCHED:
      if (!brush->pattern) return std::nullopt;
      paint.pattern = brush->pattern;
      paint.mono_pattern = true;
      paint.pattern_fg = DeviceValue(dc, brush->logbrush.lbColor);
      paint.pattern_bg = DeviceValue(dc, dc.state.bk_color);
      paint.transparent_bg = dc.state.bk_mode == TRANSPARENT;
      return paint;
    default: break;
  }
  if (!brush->pattern || !brush->pattern->valid()) return std::nullopt;
  const Surface& source = *brush->pattern;
  // A 1-bit pattern with its own colour table skips this branch and is converted below like any
  // coloured bitmap.
  if (source.bits_per_pixel() == 1 && source.colors().empty()) {
    // A monochrome bitmap pattern takes the DC's text and background colours.
    paint.pattern = brush->pattern;
    // Unlike for a hatch, the background mode is not consulted here.
    paint.mono_pattern = true;
    paint.pattern_fg = DeviceValue(dc, dc.state.text_color);
    paint.pattern_bg = DeviceValue(dc, dc.state.bk_color);
    return paint;
  }
  // The pattern is turned into the destination's format once, so painting can use its raw pixels
  // without converting colours. This costs a walk over the whole pattern at each call.
  auto converted = std::make_shared<Surface>(source.width(), source.height(), surface->bits_per_pixel());
  if (!converted->valid()) return std::nullopt;
  converted->colors() = surface->colors();
  converted->set_masks(surface->red_mask(), surface->green_mask(), surface->blue_mask());
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x)
      converted->set_pixel(x, y, surface->value_of(source.color_of(source.pixel(x, y))));
  paint.pattern = std::move(converted);
  return paint;
}

std::optional<Paint> BrushPaint(DeviceContext& dc) { return BrushPaintOf(dc, dc.state.brush); }

// Yields a solid paint from the pen's colour. A null pen gives none; other styles and the width
// are not looked at here.
std::optional<Paint> PenPaint(DeviceContext& dc) {
  const Pen* pen = ObjectAs<Pen>(dc.state.pen, OBJ_PEN);
  if (!pen || pen->logpen.lopnStyle == PS_NULL || !dc.surface()) return std::nullopt;
  Paint paint;
  paint.value = DeviceValue(dc, pen->dc_color ? dc.state.dc_pen_color : pen->logpen.lopnColor);
  return paint;
}

void NotifyDrawn(DeviceContext& dc, const RECT& surface_rect) {
  if (!dc.on_draw) return;
  // Outside a batch each rectangle is reported at once; inside one it only widens the box, and the
  // last DrawnBatch to end reports it.
  if (dc.drawn_batch_depth == 0) {
    dc.on_draw(surface_rect);
    return;
  }
  RECT& batch = dc.drawn_batch;
  // An empty box is replaced, not widened, or its zero corner would stretch the area to the
  // surface's origin.
  if (batch.left >= batch.right || batch.top >= batch.bottom) {
    batch = surface_rect;
    return;
  }
  batch.left = std::min(batch.left, surface_rect.left);
  batch.top = std::min(batch.top, surface_rect.top);
  batch.right = std::max(batch.right, surface_rect.right);
  batch.bottom = std::max(batch.bottom, surface_rect.bottom);
}

DrawnBatch::~DrawnBatch() {
  // Batches may nest, and only the outermost one reports.
  if (--dc_.drawn_batch_depth > 0) return;
  dc_.batch_surface = nullptr;
  const RECT batch = dc_.drawn_batch;
  // Emptied before the callback runs, so drawing done from inside it does not meet the old box.
  dc_.drawn_batch = RECT{0, 0, 0, 0};
  if (dc_.on_draw && batch.left < batch.right && batch.top < batch.bottom) dc_.on_draw(batch);
}

// Takes surface coordinates that are already clipped. The order of the branches matters: each
// later one relies on the earlier ones having taken their cases.
void PaintSurfaceSpan(DeviceContext& dc, Surface& surface, int sy, int a, int b, const Paint& paint, int rop2) {
  const uint32_t mask = DepthMask(surface.bits_per_pixel());
  if (!paint.pattern && rop2 == R2_COPYPEN) {
    FillSurfaceRow(surface, sy, a, b, paint.value & mask);
  } else if (rop2 == R2_NOT && surface.bits_per_pixel() == 32) {
    // Inverting ignores the paint, so whole rows flip without a pixel walk.
    uint8_t* p = surface.row(sy) + 4 * static_cast<size_t>(a);
    for (int sx = a; sx < b; ++sx, p += 4) {
      uint32_t v;
      std::memcpy(&v, p, 4);
      v = ~v & mask;
      std::memcpy(p, &v, 4);
    }
  } else if (!paint.pattern && surface.bits_per_pixel() == 1) {
    // On one bit a solid paint's operation sets, clears, flips or keeps
    // every bit of the span alike: whole bytes at a time.
    const uint32_t on_clear = Rop2(rop2, paint.value, 0) & 1, on_set = Rop2(rop2, paint.value, 1) & 1;
    // A pair of 0 and 1 leaves the bits as they are and must be skipped, because UpdateBits would
    // flip them. XOR with a set pen gives 1 and 0, a true flip.
    if (on_clear != 0 || on_set != 1) UpdateBits(surface.row(sy), a, b, on_clear, on_set);
  } else if (paint.pattern && (surface.bits_per_pixel() == 1 || surface.bits_per_pixel() == 32) &&
             paint.pattern->width() <= kShortPeriod) {
    // One period of the pattern's row is read once and repeated along the span.
    const int y = sy - dc.device_origin.y;
    const POINT origin = dc.state.brush_origin;
    const int period = paint.pattern->width();
    std::array<uint32_t, kShortPeriod> pens{};
    std::array<bool, kShortPeriod> clear{};
    // Adding the origin cancels the one that at() subtracts, so slot k holds pattern column k.
    // Columns that a transparent background leaves alone are marked clear.
    for (int k = 0; k < period; ++k) clear[static_cast<size_t>(k)] = !paint.at(k + origin.x, y, origin, pens[static_cast<size_t>(k)]);
    uint8_t* row = surface.row(sy);
    // The column under the first pixel: with a = 10, device origin 4, brush origin 1 and period 8
    // it is 5.
    int at = Wrap(a - dc.device_origin.x - origin.x, period);
    if (surface.bits_per_pixel() == 32) {
      for (int sx = a; sx < b; ++sx) {
        if (!clear[static_cast<size_t>(at)]) {
          uint8_t* p = row + 4 * static_cast<size_t>(sx);
          uint32_t d = 0;
          // A plain copy does not depend on the old pixel, so the read is skipped.
          if (rop2 != R2_COPYPEN) std::memcpy(&d, p, 4);
          const uint32_t v = Rop2(rop2, pens[static_cast<size_t>(at)], d);
          std::memcpy(p, &v, 4);
        }
        // Advances for skipped pixels too, otherwise the pattern would slip after each gap.
        if (++at == period) at = 0;
      }
    } else {
      for (int sx = a; sx < b; ++sx) {
        if (!clear[static_cast<size_t>(at)]) {
          // The leftmost pixel of a byte is its top bit.
          const auto bit = static_cast<uint8_t>(0x80 >> (sx & 7));
          const uint32_t d = (row[sx >> 3] & bit) != 0 ? 1 : 0;
          const bool on = (Rop2(rop2, pens[static_cast<size_t>(at)], d) & 1) != 0;
          row[sx >> 3] = on ? static_cast<uint8_t>(row[sx >> 3] | bit) : static_cast<uint8_t>(row[sx >> 3] & ~bit);
        }
        if (++at == period) at = 0;
      }
    }
  } else {
    // Pattern coordinates are device coordinates.
    const int dx = dc.device_origin.x;
    const int y = sy - dc.device_origin.y;
    const POINT origin = dc.state.brush_origin;
    // The general route, one pixel at a time, for wide patterns and for depths or operations not
    // taken above.
    for (int sx = a; sx < b; ++sx) {
      uint32_t pen;
      if (!paint.at(sx - dx, y, origin, pen)) continue;
      surface.set_pixel(sx, sy, Rop2(rop2, pen, surface.pixel(sx, sy)) & mask);
    }
  }
  // Reports the whole span, even where transparent pixels or the operation changed nothing.
  NotifyDrawn(dc, RECT{a, sy, b, sy + 1});
}

// Takes device coordinates; each piece left by clipping is painted and reported on its own.
void PaintSpan(DeviceContext& dc, int y, int x0, int x1, const Paint& paint, int rop2) {
  Surface* surface = dc.surface();
  if (!surface) return;
  ForEachClippedSpan(dc, y, x0, x1,
                     [&](int sy, int a, int b) { PaintSurfaceSpan(dc, *surface, sy, a, b, paint, rop2); });
}

SpanPainter::SpanPainter(DeviceContext& dc, const Paint& paint, int rop2) : dc_(dc), paint_(paint), rop2_(rop2) {
  surface_ = dc.surface();
  // The direct route covers solid copies through at most one clip and one visible rectangle. An
  // early return leaves direct_ unset by this constructor.
  if (!surface_ || !surface_->valid() || paint.pattern || rop2 != R2_COPYPEN) return;
  if (dc.state.clip && dc.state.clip->rects().size() > 1) return;
  if (dc.visible && dc.visible->rects().size() > 1) return;
  origin_ = dc.device_origin;
  // The surface's bounds in device coordinates: with origin (20, 10), 640 by 480 becomes -20, -10,
  // 620, 470.
  limit_ = {-origin_.x, -origin_.y, surface_->width() - origin_.x, surface_->height() - origin_.y};
  const auto cut = [this](const std::vector<RECT>& rects, POINT shift) {
    // A region with no rectangles hides everything, so a zero rectangle is used to make the limit
    // empty.
    const RECT c = rects.empty() ? RECT{0, 0, 0, 0} : rects.front();
    limit_ = {std::max(limit_.left, c.left - shift.x), std::max(limit_.top, c.top - shift.y),
              std::min(limit_.right, c.right - shift.x), std::min(limit_.bottom, c.bottom - shift.y)};
  };
  if (dc.state.clip) cut(dc.state.clip->rects(), POINT{0, 0});
  // The visible area is in surface coordinates.
  if (dc.visible) cut(dc.visible->rects(), origin_);
  value_ = paint.value & DepthMask(surface_->bits_per_pixel());
  deep_ = surface_->bits_per_pixel() == 32;
  notify_ = static_cast<bool>(dc.on_draw);
  // Set last, once the limit, value and flags it vouches for are filled in.
  direct_ = true;
}

std::optional<SpanPainter::DirectRows> SpanPainter::direct_rows() const {
  // Direct rows exist for 32-bit surfaces only; without a value the caller has to paint another
  // way.
  if (!direct_ || !deep_) return std::nullopt;
  uint8_t* row0 = surface_->row(0);
  // Measured from the row addresses, so it holds whichever way rows run in memory. A single-row
  // surface has no second row to measure.
  const ptrdiff_t step = surface_->height() > 1 ? surface_->row(1) - row0 : 0;
  return DirectRows{row0, step, limit_, origin_, value_};
}

// Gathers spans into one bounding box, so that flush sends a single notification for all of them.
void SpanPainter::grow(const RECT& r) {
  if (drawn_.left >= drawn_.right) {
    drawn_ = r;
    return;
  }
  drawn_.left = std::min(drawn_.left, r.left);
  drawn_.top = std::min(drawn_.top, r.top);
  drawn_.right = std::max(drawn_.right, r.right);
  drawn_.bottom = std::max(drawn_.bottom, r.bottom);
}

void SpanPainter::flush() {
  if (drawn_.left >= drawn_.right) return;
  NotifyDrawn(dc_, drawn_);
  // Emptied after reporting, so a second flush without new drawing reports nothing.
  drawn_ = RECT{0, 0, 0, 0};
}

void PaintPixel(DeviceContext& dc, int x, int y, const Paint& paint, int rop2) {
  // A span one pixel wide gets the same clipping, operation and notification as a longer one.
  PaintSpan(dc, y, x, x + 1, paint, rop2);
}

}  // namespace platform::gdi
