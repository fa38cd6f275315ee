#include "gdi/blit.h"

#include "gdi/index_lookup.h"
#include "gdi/pattern_rows.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <vector>

namespace platform::gdi {

namespace {

constexpr int kSkip = -1;

// Products of positions and sizes of 64-bit extents need more than 64 bits.
using Wide = __int128;

// Reads the raw values of row y at the given columns (all valid).
void FetchRow(const Surface& s, int y, const int* xs, int n, uint32_t* out) {
  const uint8_t* row = s.row(y);
  switch (s.bits_per_pixel()) {
    case 32:
      for (int i = 0; i < n; ++i) std::memcpy(&out[i], row + 4 * xs[i], 4);
      return;
    case 24:
      for (int i = 0; i < n; ++i) {
        const uint8_t* p = row + 3 * xs[i];
        out[i] = p[0] | (p[1] << 8) | (static_cast<uint32_t>(p[2]) << 16);
      }
      return;
    case 16:
      for (int i = 0; i < n; ++i) out[i] = row[2 * xs[i]] | (row[2 * xs[i] + 1] << 8);
      return;
    case 8:
      for (int i = 0; i < n; ++i) out[i] = row[xs[i]];
      return;
    case 1:
      for (int i = 0; i < n; ++i) out[i] = (row[xs[i] >> 3] >> (7 - (xs[i] & 7))) & 1;
      return;
    default:
      for (int i = 0; i < n; ++i) out[i] = s.pixel(xs[i], y);
  }
}

void LoadRow(const Surface& s, int y, int x0, int n, uint32_t* out) {
  const uint8_t* row = s.row(y);
  switch (s.bits_per_pixel()) {
    case 32: std::memcpy(out, row + 4 * x0, 4 * static_cast<size_t>(n)); return;
    case 24:
      for (int i = 0; i < n; ++i) {
        const uint8_t* p = row + 3 * (x0 + i);
        out[i] = p[0] | (p[1] << 8) | (static_cast<uint32_t>(p[2]) << 16);
      }
      return;
    case 8:
      for (int i = 0; i < n; ++i) out[i] = row[x0 + i];
      return;
    case 1:
      for (int i = 0, x = x0; i < n; ++i, ++x) out[i] = (row[x >> 3] >> (7 - (x & 7))) & 1;
      return;
    default:
      for (int i = 0; i < n; ++i) out[i] = s.pixel(x0 + i, y);
  }
}

void StoreRow(Surface& s, int y, int x0, int n, const uint32_t* values) {
  uint8_t* row = s.row(y);
  switch (s.bits_per_pixel()) {
    case 32: std::memcpy(row + 4 * x0, values, 4 * static_cast<size_t>(n)); return;
    case 24:
      for (int i = 0; i < n; ++i) {
        uint8_t* p = row + 3 * (x0 + i);
        p[0] = static_cast<uint8_t>(values[i]);
        p[1] = static_cast<uint8_t>(values[i] >> 8);
        p[2] = static_cast<uint8_t>(values[i] >> 16);
      }
      return;
    case 8:
      for (int i = 0; i < n; ++i) row[x0 + i] = static_cast<uint8_t>(values[i]);
      return;
    case 1:
      for (int i = 0, x = x0; i < n; ++i, ++x) {
        const auto bit = static_cast<uint8_t>(0x80 >> (x & 7));
        row[x >> 3] = (values[i] & 1) != 0 ? static_cast<uint8_t>(row[x >> 3] | bit) : static_cast<uint8_t>(row[x >> 3] & ~bit);
      }
      return;
    default:
      for (int i = 0; i < n; ++i) s.set_pixel(x0 + i, y, values[i]);
  }
}

// Maps `dest` positions [first, end) to source positions (nearest
// neighbour), kSkip where the source falls outside [0, limit); entry 0 is
// position `first`. Equal sizes in one direction map position i to
// source.lo + i: such an axis is kept as that offset and the run of
// entries inside the source, and a table is made only for a row that walks
// the entries one by one.
class AxisMap {
 public:
  AxisMap() = default;
  AxisMap(const Extent& dest, const Extent& source, int limit, int64_t first, int64_t end)
      : size_(static_cast<size_t>(std::max<int64_t>(0, end - first))) {
    const int64_t dn = dest.size(), sn = source.size();
    const bool flip = dest.flipped != source.flipped;
    if (dn == sn && !flip) {
      straight_ = true;
      base_ = source.lo + first;
      const int64_t lo = std::clamp<int64_t>(-base_, 0, static_cast<int64_t>(size_));
      run_lo_ = static_cast<size_t>(lo);
      run_hi_ = static_cast<size_t>(std::clamp<int64_t>(limit - base_, lo, static_cast<int64_t>(size_)));
      return;
    }
    table_.resize(size_);
    for (int64_t i = first; i < end; ++i) {
      int64_t j = dn == sn ? i : static_cast<int64_t>((Wide{2} * i + 1) * sn / (Wide{2} * dn));
      if (flip) j = sn - 1 - j;
      const int64_t at = source.lo + j;
      table_[static_cast<size_t>(i - first)] = at >= 0 && at < limit ? static_cast<int>(at) : kSkip;
    }
  }

  size_t size() const { return size_; }
  int operator[](size_t i) const {
    if (!straight_) return table_[i];
    return i >= run_lo_ && i < run_hi_ ? static_cast<int>(base_ + static_cast<int64_t>(i)) : kSkip;
  }
  int front() const { return (*this)[0]; }
  int back() const { return (*this)[size_ - 1]; }
  bool all_inside() const {
    return straight_ ? run_lo_ == 0 && run_hi_ == size_ : std::find(table_.begin(), table_.end(), kSkip) == table_.end();
  }
  // Whether the entries [i, i + n) all lie inside the source.
  bool inside(size_t i, size_t n) const {
    if (straight_) return i >= run_lo_ && i + n <= run_hi_;
    return std::find(table_.begin() + static_cast<std::ptrdiff_t>(i), table_.begin() + static_cast<std::ptrdiff_t>(i + n),
                     kSkip) == table_.begin() + static_cast<std::ptrdiff_t>(i + n);
  }
  // The entries from i on, as a table.
  const int* entries(size_t i) {
    if (straight_ && table_.empty()) {
      table_.resize(size_);
      for (size_t k = 0; k < size_; ++k) table_[k] = (*this)[k];
    }
    return table_.data() + i;
  }

 private:
  size_t size_ = 0;
  bool straight_ = false;
  int64_t base_ = 0;
  size_t run_lo_ = 0, run_hi_ = 0;
  std::vector<int> table_;
};

// The source range [first, last) that dest position i covers when shrinking.
std::pair<int64_t, int64_t> CoveredRange(const Extent& dest, const Extent& source, int64_t i) {
  const int64_t dn = dest.size(), sn = source.size();
  auto a = static_cast<int64_t>(Wide{i} * sn / dn), b = static_cast<int64_t>(Wide{i + 1} * sn / dn);
  if (b <= a) b = a + 1;
  if (dest.flipped != source.flipped) {
    const int64_t fa = sn - b, fb = sn - a;
    a = fa;
    b = fb;
  }
  return {source.lo + a, source.lo + b};
}

// Straight copies of rows that lie end to end in both surfaces (whole rows
// of equal strides) are joined into one move, which lets the C library use
// its large-block copy.
class CopyRun {
 public:
  void add(uint8_t* dest, const uint8_t* source, size_t bytes) {
    if (bytes_ && bytes == row_bytes_) {
      if (dest == dest_ + bytes_ && source == source_ + bytes_) {
        bytes_ += bytes;
        return;
      }
      if (dest + bytes == dest_ && source + bytes == source_) {
        dest_ = dest;
        source_ = source;
        bytes_ += bytes;
        return;
      }
    }
    flush();
    dest_ = dest;
    source_ = source;
    bytes_ = row_bytes_ = bytes;
  }
  void flush() {
    if (bytes_) std::memmove(dest_, source_, bytes_);
    bytes_ = 0;
  }

 private:
  uint8_t* dest_ = nullptr;
  const uint8_t* source_ = nullptr;
  size_t bytes_ = 0;
  size_t row_bytes_ = 0;
};

// The bounds of everything a blit drew, reported once at its end.
struct DrawnArea {
  bool any = false;
  RECT rect{};
  void add(int x0, int y, int x1) {
    if (!any) {
      rect = RECT{x0, y, x1, y + 1};
      any = true;
      return;
    }
    rect.left = std::min<LONG>(rect.left, x0);
    rect.right = std::max<LONG>(rect.right, x1);
    rect.top = std::min<LONG>(rect.top, y);
    rect.bottom = std::max<LONG>(rect.bottom, y + 1);
  }
};

// One row of a ternary operation, results written over the source row;
// the operation is chosen once per row, not per pixel.
void ApplyRopRow(uint8_t index, const uint32_t* p, uint32_t* s, const uint32_t* d, int n, uint32_t mask) {
  switch (index) {
    case 0xCC: break;
    case 0xAA: std::copy_n(d, n, s); break;
    case 0xF0: for (int i = 0; i < n; ++i) s[i] = p[i]; break;
    case 0x88: for (int i = 0; i < n; ++i) s[i] &= d[i]; break;
    case 0xEE: for (int i = 0; i < n; ++i) s[i] |= d[i]; break;
    case 0x66: for (int i = 0; i < n; ++i) s[i] ^= d[i]; break;
    case 0x00: for (int i = 0; i < n; ++i) s[i] = 0; break;
    case 0xFF: for (int i = 0; i < n; ++i) s[i] = 0xFFFFFFFFu; break;
    case 0x55: for (int i = 0; i < n; ++i) s[i] = ~d[i]; break;
    case 0x5A: for (int i = 0; i < n; ++i) s[i] = p[i] ^ d[i]; break;
    case 0xCA: for (int i = 0; i < n; ++i) s[i] = (p[i] & s[i]) | (~p[i] & d[i]); break;
    default: {
      // Every minterm of the truth table as an all-ones or all-zeros mask,
      // so the loop has no branches and vectorises.
      uint32_t m[8];
      for (int k = 0; k < 8; ++k) m[k] = 0u - ((index >> k) & 1u);
      for (int i = 0; i < n; ++i) {
        const uint32_t P = p[i], S = s[i], D = d[i];
        s[i] = (m[0] & ~P & ~S & ~D) | (m[1] & ~P & ~S & D) | (m[2] & ~P & S & ~D) | (m[3] & ~P & S & D) |
               (m[4] & P & ~S & ~D) | (m[5] & P & ~S & D) | (m[6] & P & S & ~D) | (m[7] & P & S & D);
      }
      break;
    }
  }
  if (mask != 0xFFFFFFFFu)
    for (int i = 0; i < n; ++i) s[i] &= mask;
}

uint32_t ApplyRop(uint8_t index, uint32_t p, uint32_t s, uint32_t d) {
  switch (index) {
    case 0xCC: return s;
    case 0xAA: return d;
    case 0xF0: return p;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x66: return s ^ d;
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFFFFu;
    case 0x55: return ~d;
    case 0x5A: return p ^ d;
    default: return Rop3(index, p, s, d);
  }
}

}  // namespace

bool RopUsesSource(DWORD rop) {
  const unsigned index = (rop >> 16) & 0xFF;
  return ((index >> 2) & 0x33) != (index & 0x33);
}

bool RopUsesPattern(DWORD rop) {
  const unsigned index = (rop >> 16) & 0xFF;
  return (index >> 4) != (index & 0x0F);
}

bool RopUsesDest(DWORD rop) {
  const unsigned index = (rop >> 16) & 0xFF;
  return ((index >> 1) & 0x55) != (index & 0x55);
}

// Spans of a pattern blit up to this wide are worked out pixel by pixel.
constexpr int kNarrowSpan = 16;

// The pixels of device columns [x, x + n) of rows [y, y + rows), the first
// at `out` on a 32-bit surface whose rows lie `stride` bytes apart, through a
// raster operation of pattern and destination only.
void NarrowPatternBlock(uint8_t* out, ptrdiff_t stride, int x, int y, int n, int rows, const PatternRows& pattern,
                        uint8_t index, bool use_d, uint32_t depth_mask) {
  pattern.ForEachPainted(x, y, n, rows, [&](int j, int k, uint32_t p) {
    // Inverting by a 0 of the pattern leaves the pixel as it is (a dotted line's gaps).
    if (index == 0x5A && p == 0) return;
    uint8_t* at = out + j * stride + 4 * static_cast<ptrdiff_t>(k);
    uint32_t d = 0;
    if (use_d) std::memcpy(&d, at, 4);
    const uint32_t v = ApplyRop(index, p, 0, d) & depth_mask;
    std::memcpy(at, &v, 4);
  });
}

bool Blit(DeviceContext& dc, const BlitRequest& request) {
  Surface* target = dc.surface();
  if (!target || !target->valid()) return false;
  const uint8_t index = static_cast<uint8_t>((request.rop >> 16) & 0xFF);
  const uint8_t back_index = static_cast<uint8_t>((request.back_rop >> 16) & 0xFF);
  const bool masked = request.mask != nullptr;
  const bool use_s = RopUsesSource(request.rop) || (masked && RopUsesSource(request.back_rop));
  const bool use_p = RopUsesPattern(request.rop) || (masked && RopUsesPattern(request.back_rop));
  const bool use_d = RopUsesDest(request.rop) || (masked && RopUsesDest(request.back_rop));
  const Surface* source = use_s ? request.source : nullptr;
  if (use_s && (!source || !source->valid())) return false;
  std::optional<Paint> paint;
  if (use_p) {
    paint = BrushPaint(dc);
    if (!paint) return true;  // a null brush paints nothing
  }
  const int64_t dw = request.dest_x.size(), dh = request.dest_y.size();
  if (dw <= 0 || dh <= 0) return true;
  if (source && (request.source_x.size() <= 0 || request.source_y.size() <= 0)) return true;
  // Only the part of the destination that lies on the surface is worked
  // on: the row buffers and source maps are sized by it, however large the
  // requested area. Columns and rows count from the destination's start.
  auto visible_start = [](const Extent& e, int origin) { return std::max<int64_t>(e.lo, -int64_t{origin}) - e.lo; };
  auto visible_end = [](const Extent& e, int origin, int limit) {
    const int64_t lo = std::max<int64_t>(e.lo, -int64_t{origin}), hi = std::min<int64_t>(e.hi, int64_t{limit} - origin);
    return std::max(lo, hi) - e.lo;
  };
  const int64_t first_x = visible_start(request.dest_x, dc.device_origin.x);
  const int64_t end_x = visible_end(request.dest_x, dc.device_origin.x, target->width());
  const int64_t first_y = visible_start(request.dest_y, dc.device_origin.y);
  const int64_t end_y = visible_end(request.dest_y, dc.device_origin.y, target->height());
  if (first_x >= end_x || first_y >= end_y) return true;
  // From here on device positions lie on the target surface, so fit an int.
  const int vw = static_cast<int>(end_x - first_x);
  const int visible_x0 = static_cast<int>(request.dest_x.lo + first_x);
  const int visible_x1 = static_cast<int>(request.dest_x.lo + end_x);

  const uint32_t depth_mask = DepthMask(target->bits_per_pixel());
  AxisMap xmap, ymap;
  std::optional<PixelConverter> convert;
  bool shrink_combine = false;
  if (source) {
    xmap = AxisMap(request.dest_x, request.source_x, source->width(), first_x, end_x);
    ymap = AxisMap(request.dest_y, request.source_y, source->height(), first_y, end_y);
    convert.emplace(*source, *target, request.rules);
    shrink_combine = request.stretch_mode != COLORONCOLOR &&
                     (request.source_x.size() > dw || request.source_y.size() > dh);
  }
  const bool straight_x = source && request.source_x.size() == dw && request.dest_x.flipped == request.source_x.flipped;
  const int bytes_per_pixel = target->bits_per_pixel() / 8;
  const bool copy_fast = index == 0xCC && source && convert->identity() && straight_x && bytes_per_pixel >= 1 &&
                         !request.written && !shrink_combine && !masked;
  // An 8-bit source copied straight onto 32 bits: each pixel is its colour
  // table entry, looked up as the row is written.
  const uint32_t* table = source && source->bits_per_pixel() == 8 && target->bits_per_pixel() == 32 ? convert->table() : nullptr;
  std::optional<IndexLookup> lookup;
  if (index == 0xCC && table && straight_x && !request.written && !shrink_combine && !masked) {
    std::array<uint32_t, 256> values;
    for (size_t i = 0; i < values.size(); ++i) values[i] = table[i] & depth_mask;
    lookup.emplace(values.data(), vw >= 64);
  }

  // Copying within one surface downwards must walk rows from the bottom.
  const bool reverse = source == target && request.dest_y.lo + dc.device_origin.y > request.source_y.lo;
  // Row buffers of the general path, made when a row first takes it.
  std::vector<uint32_t> s_row, p_row, d_row, back_row;
  std::vector<uint8_t> keep;
  const POINT origin = dc.state.brush_origin;
  const std::shared_ptr<const PatternRows> pattern_rows =
      use_p && paint->pattern ? ResolvedPattern(*paint, origin) : nullptr;

  // A pixel of the shrunk source: the covered block combined as the
  // stretch mode says, in the target's format.
  // The covered columns of each visible destination column, and the
  // covered rows of the last destination row asked for, worked out once.
  std::vector<std::pair<int, int>> shrink_columns;
  int64_t shrink_row = std::numeric_limits<int64_t>::min();
  int y0 = 0, y1 = 0;
  auto shrunk_value = [&](int64_t i, int64_t r) -> std::optional<uint32_t> {
    if (shrink_columns.empty())
      for (int64_t c = first_x; c < end_x; ++c) {
        const auto [cx0, cx1] = CoveredRange(request.dest_x, request.source_x, c);
        shrink_columns.emplace_back(static_cast<int>(std::clamp<int64_t>(cx0, 0, source->width())),
                                    static_cast<int>(std::clamp<int64_t>(cx1, 0, source->width())));
      }
    if (r != shrink_row) {
      const auto [cy0, cy1] = CoveredRange(request.dest_y, request.source_y, r);
      y0 = static_cast<int>(std::clamp<int64_t>(cy0, 0, source->height()));
      y1 = static_cast<int>(std::clamp<int64_t>(cy1, 0, source->height()));
      shrink_row = r;
    }
    const auto [x0, x1] = shrink_columns[static_cast<size_t>(i - first_x)];
    if (x0 >= x1 || y0 >= y1) return std::nullopt;
    if (request.stretch_mode == HALFTONE) {
      uint64_t r_sum = 0, g_sum = 0, b_sum = 0, count = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const COLORREF c = source->color_of(source->pixel(x, y));
          r_sum += GetRValue(c);
          g_sum += GetGValue(c);
          b_sum += GetBValue(c);
          ++count;
        }
      return target->value_of(RGB((r_sum + count / 2) / count, (g_sum + count / 2) / count, (b_sum + count / 2) / count));
    }
    // BLACKONWHITE keeps black by AND-ing the raw values, WHITEONBLACK
    // keeps white by OR-ing them.
    const bool and_mode = request.stretch_mode == BLACKONWHITE;
    uint32_t value = and_mode ? 0xFFFFFFFFu : 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) value = and_mode ? value & source->pixel(x, y) : value | source->pixel(x, y);
    return (*convert)(value & DepthMask(source->bits_per_pixel()));
  };

  // Without source, destination, mask or pattern bitmap every pixel gets one value.
  std::optional<uint32_t> constant;
  if (!use_s && !use_d && !masked && (!use_p || !paint->pattern))
    constant = ApplyRop(index, use_p ? paint->value : 0, 0, 0) & depth_mask;

  // Whole rows of an unclipped 32-bit surface lie next to each other in
  // memory: one fill covers them all.
  const int sy_first = static_cast<int>(request.dest_y.lo + first_y) + dc.device_origin.y;
  const int sy_end = static_cast<int>(request.dest_y.lo + end_y) + dc.device_origin.y;
  if (constant && !dc.visible && !dc.state.clip && target->bits_per_pixel() == 32 &&
      target->stride() == 4 * target->width() && visible_x0 + dc.device_origin.x == 0 &&
      visible_x1 + dc.device_origin.x == target->width()) {
    uint8_t* start = target->bottom_up() ? target->row(sy_end - 1) : target->row(sy_first);
    FillPixels32(start, static_cast<size_t>(sy_end - sy_first) * static_cast<size_t>(target->width()), *constant);
    NotifyDrawn(dc, RECT{0, sy_first, target->width(), sy_end});
    return true;
  }

  // Where one rectangle of the clip and one of the visible region hold the
  // whole area, every row is a single span and no row asks the regions.
  const RECT area{visible_x0, static_cast<LONG>(request.dest_y.lo + first_y), visible_x1,
                  static_cast<LONG>(request.dest_y.lo + end_y)};
  const RECT area_on_surface{area.left + dc.device_origin.x, area.top + dc.device_origin.y,
                             area.right + dc.device_origin.x, area.bottom + dc.device_origin.y};
  const bool whole_rows = (!dc.state.clip || dc.state.clip->covers(area)) && (!dc.visible || dc.visible->covers(area_on_surface));

  // One value over rows that are each a single span: filled row by row,
  // without the general path's per-row setup.
  if (constant && whole_rows) {
    for (int sy = area_on_surface.top; sy < area_on_surface.bottom; ++sy)
      FillSurfaceRow(*target, sy, area_on_surface.left, area_on_surface.right, *constant);
    NotifyDrawn(dc, area_on_surface);
    return true;
  }

  // A narrow column of pattern and destination (a dotted line) in one
  // rectangle of clip: the rows go straight, one after the other.
  const bool narrow = pattern_rows && !source && !masked && target->bits_per_pixel() == 32;
  if (narrow && whole_rows && vw <= kNarrowSpan) {
    const int rows = area_on_surface.bottom - area_on_surface.top;
    uint8_t* first = target->row(area_on_surface.top) + 4 * static_cast<size_t>(area_on_surface.left);
    const ptrdiff_t stride = rows > 1 ? target->row(area_on_surface.top + 1) - target->row(area_on_surface.top) : 0;
    NarrowPatternBlock(first, stride, area.left, area.top, vw, rows, *pattern_rows, index, use_d, depth_mask);
    NotifyDrawn(dc, area_on_surface);
    return true;
  }

  CopyRun run;
  DrawnArea drawn;
  std::vector<IndexLookup::Span> lookup_rows;
  if (lookup && whole_rows) lookup_rows.reserve(static_cast<size_t>(end_y - first_y));
  int lookup_width = 0;
  // Every row one span copied or looked up straight from the source: the
  // rows go at once, without the per-row work of the loop below.
  if (whole_rows && !constant && !reverse && (copy_fast || lookup) && xmap.front() != kSkip && xmap.back() != kSkip &&
      ymap.all_inside()) {
    const size_t source_x = static_cast<size_t>(xmap.front()) * (copy_fast ? bytes_per_pixel : 1);
    const size_t target_x = static_cast<size_t>(area_on_surface.left) * (copy_fast ? bytes_per_pixel : 4);
    for (size_t k = 0; k < ymap.size(); ++k) {
      uint8_t* out = target->row(area_on_surface.top + static_cast<int>(k)) + target_x;
      const uint8_t* in = source->row(ymap[k]) + source_x;
      if (copy_fast) run.add(out, in, static_cast<size_t>(vw) * bytes_per_pixel);
      else lookup_rows.push_back({in, out});
    }
    run.flush();
    if (!lookup_rows.empty()) lookup->Rows(lookup_rows, vw);
    NotifyDrawn(dc, area_on_surface);
    return true;
  }
  for (int64_t step = first_y; step < end_y; ++step) {
    const int64_t r = reverse ? end_y - 1 - (step - first_y) : step;
    const int y = static_cast<int>(request.dest_y.lo + r);
    const int sy_source = source ? ymap[static_cast<size_t>(r - first_y)] : 0;
    if (source && sy_source == kSkip && !shrink_combine) continue;
    auto span = [&](int sy, int a, int b) {
      if (constant) {
        FillSurfaceRow(*target, sy, a, b, *constant);
        drawn.add(a, sy, b);
        return;
      }
      const int n = b - a;
      const int64_t i0 = a - dc.device_origin.x - request.dest_x.lo;
      const int m0 = static_cast<int>(i0 - first_x);  // xmap entry of the span's first pixel
      if (copy_fast && xmap[static_cast<size_t>(m0)] != kSkip && xmap[static_cast<size_t>(m0 + n - 1)] != kSkip) {
        run.add(target->row(sy) + static_cast<size_t>(a) * bytes_per_pixel,
                source->row(sy_source) + static_cast<size_t>(xmap[static_cast<size_t>(m0)]) * bytes_per_pixel,
                static_cast<size_t>(n) * bytes_per_pixel);
        drawn.add(a, sy, b);
        return;
      }
      run.flush();
      if (lookup && xmap[static_cast<size_t>(m0)] != kSkip && xmap[static_cast<size_t>(m0 + n - 1)] != kSkip) {
        const IndexLookup::Span row{source->row(sy_source) + xmap[static_cast<size_t>(m0)], target->row(sy) + 4 * static_cast<size_t>(a)};
        // Rows of one width are looked up together at the end.
        if (whole_rows) {
          lookup_rows.push_back(row);
          lookup_width = n;
        } else {
          lookup->Row(row.in, row.out, n);
        }
        drawn.add(a, sy, b);
        return;
      }
      if (narrow && n <= kNarrowSpan) {
        // A few pixels of pattern and destination (a dotted line, a handle):
        // each worked out on its own, without the row buffers.
        NarrowPatternBlock(target->row(sy) + 4 * static_cast<size_t>(a), 0, a - dc.device_origin.x, y, n, 1,
                           *pattern_rows, index, use_d, depth_mask);
        drawn.add(a, sy, b);
        return;
      }
      if (keep.empty()) {
        for (std::vector<uint32_t>* row : {&s_row, &p_row, &d_row}) row->resize(static_cast<size_t>(vw));
        if (masked) back_row.resize(static_cast<size_t>(vw));
        keep.resize(static_cast<size_t>(vw));
      }
      bool skipping = false;
      std::fill_n(keep.begin(), n, 1);
      if (source) {
        if (shrink_combine) {
          for (int k = 0; k < n; ++k) {
            std::optional<uint32_t> v = shrunk_value(i0 + k, r);
            if (v)
              s_row[static_cast<size_t>(k)] = *v;
            else
              keep[static_cast<size_t>(k)] = 0, skipping = true;
          }
        } else {
          const int* xs = xmap.entries(static_cast<size_t>(m0));
          const bool all_valid = xmap.inside(static_cast<size_t>(m0), static_cast<size_t>(n));
          if (all_valid && straight_x) {
            LoadRow(*source, sy_source, xs[0], n, s_row.data());
          } else if (all_valid) {
            FetchRow(*source, sy_source, xs, n, s_row.data());
          } else {
            for (int k = 0; k < n; ++k) {
              if (xs[k] == kSkip) {
                keep[static_cast<size_t>(k)] = 0;
                skipping = true;
              } else {
                s_row[static_cast<size_t>(k)] = source->pixel(xs[k], sy_source);
              }
            }
          }
          if (request.written) {
            for (int k = 0; k < n; ++k)
              if (xs[k] != kSkip && !request.written->pixel(xs[k], sy_source)) {
                keep[static_cast<size_t>(k)] = 0;
                skipping = true;
              }
          }
          if (!convert->identity())
            for (int k = 0; k < n; ++k) s_row[static_cast<size_t>(k)] = (*convert)(s_row[static_cast<size_t>(k)]);
        }
      }
      if (use_p) {
        if (!paint->pattern) {
          std::fill_n(p_row.begin(), n, paint->value);
        } else {
          // Pattern coordinates are device coordinates.
          if (pattern_rows->Fill(a - dc.device_origin.x, y, n, reinterpret_cast<uint8_t*>(p_row.data()), keep.data()))
            skipping = true;
        }
      }
      const int64_t mx0 = request.mask_origin.x + i0, my = request.mask_origin.y + r;
      const bool mask_row = masked && !skipping && mx0 >= 0 && my >= 0 && mx0 + n <= request.mask->width() &&
                            my < request.mask->height() && request.mask->bits_per_pixel() == 1;
      if (mask_row && index == 0xAA && !RopUsesDest(request.back_rop) && target->bits_per_pixel() == 32) {
        // The mask's 1 bits keep the destination: only its 0 bits are written.
        ApplyRopRow(back_index, p_row.data(), s_row.data(), d_row.data(), n, depth_mask);
        const uint8_t* bits = request.mask->row(static_cast<int>(my));
        uint8_t* out = target->row(sy) + 4 * static_cast<size_t>(a);
        // A whole byte of the mask that keeps or writes its eight pixels
        // goes at once.
        for (int k = 0; k < n;) {
          const int64_t mx = mx0 + k;
          const uint8_t byte = bits[mx >> 3];
          if ((mx & 7) == 0 && k + 8 <= n && (byte == 0xFF || byte == 0x00)) {
            if (byte == 0x00) std::memcpy(out + 4 * static_cast<size_t>(k), &s_row[static_cast<size_t>(k)], 32);
            k += 8;
            continue;
          }
          if (((byte >> (7 - (mx & 7))) & 1) == 0) std::memcpy(out + 4 * static_cast<size_t>(k), &s_row[static_cast<size_t>(k)], 4);
          ++k;
        }
        drawn.add(a, sy, b);
        return;
      }
      if (use_d || skipping) LoadRow(*target, sy, a, n, d_row.data());
      if (!masked && !skipping) {
        ApplyRopRow(index, p_row.data(), s_row.data(), d_row.data(), n, depth_mask);
        StoreRow(*target, sy, a, n, s_row.data());
        drawn.add(a, sy, b);
        return;
      }
      if (mask_row) {
        // Both operations run over the whole row; the mask's bits pick per pixel.
        std::copy_n(s_row.begin(), n, back_row.begin());
        ApplyRopRow(index, p_row.data(), s_row.data(), d_row.data(), n, depth_mask);
        ApplyRopRow(back_index, p_row.data(), back_row.data(), d_row.data(), n, depth_mask);
        const uint8_t* bits = request.mask->row(static_cast<int>(my));
        for (int k = 0; k < n; ++k) {
          const int64_t mx = mx0 + k;
          if (((bits[mx >> 3] >> (7 - (mx & 7))) & 1) == 0) s_row[static_cast<size_t>(k)] = back_row[static_cast<size_t>(k)];
        }
        StoreRow(*target, sy, a, n, s_row.data());
        drawn.add(a, sy, b);
        return;
      }
      for (int k = 0; k < n; ++k) {
        const size_t at = static_cast<size_t>(k);
        if (!keep[at]) {
          s_row[at] = d_row[at];
          continue;
        }
        uint8_t op = index;
        if (masked) {
          const int64_t mx = request.mask_origin.x + i0 + k, my = request.mask_origin.y + r;
          const bool fore = mx >= 0 && my >= 0 && mx < request.mask->width() && my < request.mask->height() &&
                            request.mask->pixel(static_cast<int>(mx), static_cast<int>(my));
          if (!fore) op = back_index;
        }
        s_row[at] = ApplyRop(op, p_row[at], s_row[at], d_row[at]) & depth_mask;
      }
      StoreRow(*target, sy, a, n, s_row.data());
      drawn.add(a, sy, b);
    };
    if (whole_rows)
      span(y + dc.device_origin.y, area_on_surface.left, area_on_surface.right);
    else
      ForEachClippedSpan(dc, y, visible_x0, visible_x1, span);
  }
  if (!lookup_rows.empty()) lookup->Rows(lookup_rows, lookup_width);
  run.flush();
  if (drawn.any) NotifyDrawn(dc, drawn.rect);
  return true;
}

}  // namespace platform::gdi
