// The kernel of Macintosh chart drawing: the drawing copy of the
// description, cell values with their rules, the value scale, colours and
// pen frames, and the services the drawing calls.
#include <platform/core.h>

#include <qndul50/dcutil.h>
#include <qndul50/memory.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "render/draw_state.h"
#include "render/fill.h"
#include "render/outline.h"
#include "render/paint.h"
#include "render/paint_state.h"
#include "render/shapes.h"
#include "show/mac_chart.h"
#include "startup/colors.h"

namespace engine {

// The default has no chart description to give, so shwPrepareMacChart returns 0 until other
// services are installed.
const shwMacChartInfo* MacChartServices::MacChartInfo(qxItem*) { return nullptr; }

// The bytes pass through a local buffer, so in and out may be the same address; shwPrepareMacChart
// swaps each cell in place that way.
BOOL MacChartServices::spSwapDouble(const void* in, void* out) {
  if (in == nullptr || out == nullptr) return FALSE;
  uint8_t bytes[8];
  std::memcpy(bytes, in, 8);
  std::reverse(bytes, bytes + 8);
  std::memcpy(out, bytes, 8);
  return TRUE;
}

// The leading :: picks the free drawing function. Without it each of these members would call
// itself without end.
qxShapeOutline* MacChartServices::gfxBeginOutline(LONG capacity) { return ::gfxBeginOutline(capacity); }
void MacChartServices::gfxMoveTo(LONG x, LONG y) { ::gfxMoveTo(x, y); }
void MacChartServices::gfxLineTo(LONG x, LONG y) { ::gfxLineTo(x, y); }
LONG MacChartServices::gfxEndOutline() { return ::gfxEndOutline(); }
void MacChartServices::gfxFillOutline(qxShapeOutline* outline) { ::gfxFillOutline(outline); }
void MacChartServices::gfxFrameOutline(qxShapeOutline* outline) { ::gfxFrameOutline(outline); }
void MacChartServices::gfxFreeOutline(qxShapeOutline* outline) { ::gfxFreeOutline(outline); }

// The first gfxLineTo joins the outline's current point to the start of the arc, so the outline
// must already be begun. Degrees 90 to 87 visit 90, 89, 88 and 87; equal angles give a single
// point. The end point goes to out when the caller wants it.
void MacChartServices::gfxArcOutline(const RECT& rect, LONG start, LONG end, LONG, POINT* out) {
  // A point a degree along the ellipse, in the direction from start to end.
  const LONG step = end >= start ? 1 : -1;
  POINT p = ::gfxEllipsePoint(rect, start);
  ::gfxLineTo(p.x, p.y);
  for (LONG a = start; a != end;) {
    a += step;
    p = ::gfxEllipsePoint(rect, a);
    ::gfxLineTo(p.x, p.y);
  }
  if (out != nullptr) *out = p;
}

POINT MacChartServices::gfxEllipsePoint(const RECT& rect, LONG degrees) { return ::gfxEllipsePoint(rect, degrees); }
void MacChartServices::gfxFrameRect(const RECT& rect) { ::gfxFrameRect(rect); }
void MacChartServices::gfxPenFrameRect(const RECT& rect) { ::gfxPenFrameRect(rect); }
void MacChartServices::gfxSetPenSize(LONG width, LONG height) { ::gfxSetPenSize(width, height); }
void MacChartServices::gfxSetColors(const qxColor& line, const qxColor& fill, BYTE mode) {
  ::gfxSetColors(line, fill, mode);
}
void MacChartServices::gfxSetCurrentColor(const qxColor& color) { ::gfxSetColors(color, color, 0); }
void MacChartServices::gfxResetDrawState() { ::gfxResetDrawState(); }
void MacChartServices::gfxPaintItem(qxItem* item) { ::gfxPaintItem(item); }

namespace {
MacChartServices defaultServices;
MacChartServices* installed = &defaultServices;
}  // namespace

MacChartServices& macChartServices() { return *installed; }
// The pointer is kept, not owned: the services must outlive their use here. Null puts the default
// services back.
void InstallMacChartServices(MacChartServices* services) { installed = services ? services : &defaultServices; }

}  // namespace engine

shwMacDrawing& shwMacState() {
  static shwMacDrawing state;
  return state;
}

namespace {

// A duplicate of a bxNewPtrN block; true when there was none to copy.
bool DupBlock(void*& target, const void* source) {
  target = nullptr;
  if (source == nullptr) return true;
  const LONG size = bxSizePtr(const_cast<void*>(source));
  target = bxNewPtrN(size);
  if (target == nullptr) return false;
  std::memcpy(target, source, static_cast<size_t>(size));
  return true;
}

// The cells the description's data block really holds.
LONG StoredCells(const shwMacChartInfo* info) {
  // A cell is an 8-byte double, and a trailing part of a cell is not counted: a block of 100 bytes
  // holds 12 cells.
  return info->data == nullptr ? 0 : bxSizePtr(info->data) / 8;
}

// Reads one raw cell, without the chart's value rules. A missing copy, an index out of range or a
// value that is not finite gives 0, so one bad cell cannot spread through the running sums.
double Cell(LONG i, LONG j) {
  const shwMacDrawing& s = shwMacState();
  if (s.copy == nullptr || i < 0 || j < 0 || i >= s.categories || j >= s.series) return 0;
  // Layout 1 keeps a category's cells together; otherwise a series' cells are together. With 3
  // categories and 2 series, cell (1, 0) is at index 2 in layout 1 and at index 1 otherwise.
  const LONG index = s.copy->dataLayout == 1 ? j + i * s.series : i + j * s.categories;
  if (index >= StoredCells(s.copy)) return 0;
  double v;
  std::memcpy(&v, static_cast<const uint8_t*>(s.copy->data) + 8 * static_cast<size_t>(index), 8);
  return std::isfinite(v) ? v : 0;
}

// What the prepared chart's drawing steps ask again and again, worked out
// once per preparation in a pass over the cells: each cell with the
// cumulative rule applied, and each category's sum of their sizes for
// percentages.
struct PreparedSums {
  std::vector<double> cumulative;  // cell (i, j) at j + i x S
  std::vector<double> sizes;
};

PreparedSums& Sums() {
  static PreparedSums sums;
  return sums;
}

// Needs the copy, its counts and cells already swapped to this machine's byte order, so it runs
// last among the steps that read the cells. Later changes to the cells or counts would leave these
// sums stale.
void PrepareSums() {
  const shwMacDrawing& s = shwMacState();
  PreparedSums& sums = Sums();
  const auto c = static_cast<size_t>(s.categories), n = static_cast<size_t>(s.series);
  const bool cumulates = (s.copy->valueRules & 1) != 0;
  sums.cumulative.assign(c * n, 0.0);
  sums.sizes.assign(c, 0.0);
  std::vector<double> before(n, 0.0);  // each series' cells of the categories so far
  for (size_t i = 0; i < c; ++i)
    for (size_t j = 0; j < n; ++j) {
      const double cell = Cell(static_cast<LONG>(i), static_cast<LONG>(j));
      const double v = cumulates ? cell + before[j] : cell;
      // The raw cell is added, not v, which already contains the earlier categories. Cells 2, 3
      // and -4 of a series thus become 2, 5 and 1 when the chart cumulates.
      before[j] += cell;
      sums.cumulative[i * n + j] = v;
      sums.sizes[i] += std::fabs(v);
    }
}

double Cumulative(LONG i, LONG j) {
  const shwMacDrawing& s = shwMacState();
  if (j < 0 || j >= s.series || i < 0) return 0;
  // A category past the last adds nothing to the series' running sum.
  if (i >= s.categories) return (s.copy->valueRules & 1) ? Cumulative(s.categories - 1, j) : 0;
  return Sums().cumulative[static_cast<size_t>(i) * static_cast<size_t>(s.series) + static_cast<size_t>(j)];
}

// Categories of the chart use the prepared sum; other indexes are added up through Cumulative,
// which gives 0 for a negative index.
double CategorySize(LONG i) {
  const shwMacDrawing& s = shwMacState();
  if (i >= 0 && i < s.categories) return Sums().sizes[static_cast<size_t>(i)];
  double size = 0;
  for (LONG k = 0; k < s.series; ++k) size += std::fabs(Cumulative(i, k));
  return size;
}

// For the kinds not listed here, shwMacValue turns a negative value into 0.
bool KeepsNegatives(LONG kind) { return (kind >= 1 && kind <= 7) || (kind >= 9 && kind <= 11) || (kind >= 18 && kind <= 20); }

// Rounds a limit outwards to a whole number within the usual range.
double RoundLimit(double v, bool maximum) {
  // Whole numbers and values from 1000 up or -1000 down stay as they are. Otherwise a maximum goes
  // up (3.2 to 4, -3.2 to -3) and a minimum goes down (3.7 to 3, -3.2 to -4).
  if (v == std::trunc(v) || v <= -1000 || v >= 1000) return v;
  if (maximum) return v >= 0 ? std::ceil(v) : std::trunc(v);
  return v >= 0 ? std::trunc(v) : std::floor(v);
}

// Settles one axis; either limit may be null and is then skipped. Without its flag a limit is
// moved to 0 where needed to bring 0 into the range. With the flag the fixed limit can only widen
// the range: a minimum of 2.5 becomes 2, a fixed -5 then makes it -5, but a fixed 4 leaves it at
// 2.
void ScaleAxis(double* maximum, double* minimum, uint8_t flags, double fixedMinimum, double fixedMaximum) {
  if (maximum != nullptr) *maximum = RoundLimit(*maximum, true);
  if (minimum != nullptr) *minimum = RoundLimit(*minimum, false);
  if (minimum != nullptr) {
    if (!(flags & 0x10) && *minimum > 0) *minimum = 0;
    if ((flags & 0x10) && fixedMinimum < *minimum) *minimum = fixedMinimum;
  }
  if (maximum != nullptr) {
    if (!(flags & 0x20) && *maximum < 0) *maximum = 0;
    if ((flags & 0x20) && fixedMaximum > *maximum) *maximum = fixedMaximum;
  }
  // An empty range would divide by zero in every position.
  if (maximum != nullptr && minimum != nullptr && !(*maximum > *minimum)) *maximum = *minimum + 1;
}

}  // namespace

// On success the caller owns the copy with its own cells and colours, and frees it with
// chtFreeChartInfo. Cells can then be swapped in place without touching the source. Other pointers
// in the record, such as the pictograph, are still shared with it.
extern "C" shwMacChartInfo* chtCopyChartInfo(const shwMacChartInfo* info) {
  if (info == nullptr) return nullptr;
  auto* copy = static_cast<shwMacChartInfo*>(bxNewPtrN(sizeof(shwMacChartInfo)));
  if (copy == nullptr) return nullptr;
  *copy = *info;
  const bool ok = DupBlock(copy->data, info->data) && DupBlock(copy->colors, info->colors);
  if (!ok) {
    chtFreeChartInfo(copy);
    return nullptr;
  }
  return copy;
}

// Frees the two blocks along with the record, so it is meant for copies from chtCopyChartInfo, not
// for a description that belongs to the services.
extern "C" void chtFreeChartInfo(shwMacChartInfo* info) {
  if (info == nullptr) return;
  bxDisposPtr(info->data);
  bxDisposPtr(info->colors);
  bxDisposPtr(info);
}

// Must succeed before values are asked for; it returns 1 when the chart is ready. The former copy
// goes first, so each return of 0 leaves no copy behind, and a null group simply releases the last
// chart.
extern "C" LONG shwPrepareMacChart(qxItem* group) {
  shwMacDrawing& s = shwMacState();
  chtFreeChartInfo(s.copy);
  s.copy = nullptr;
  Sums() = {};
  s.pictograph = nullptr;
  if (group == nullptr) return 0;
  const shwMacChartInfo* info = engine::macChartServices().MacChartInfo(group);
  if (info == nullptr) return 0;
  s.copy = chtCopyChartInfo(info);
  if (s.copy == nullptr) return 0;
  // Negative counts become 0 here, because they later size vectors and bound loops as unsigned
  // numbers.
  s.categories = std::max<LONG>(s.copy->categories, 0);
  s.series = std::max<LONG>(s.copy->series, 0);
  // A record counting more cells than its data block holds is damaged; the
  // counts bound every drawing's work, so they must not exceed what is there.
  if (int64_t{s.categories} * s.series > StoredCells(s.copy)) {
    chtFreeChartInfo(s.copy);
    s.copy = nullptr;
    s.categories = s.series = 0;
    return 0;
  }
  // Entries past the end of the stored list count as 0.
  std::fill(std::begin(s.colors), std::end(s.colors), qxColor{});
  const LONG stored = s.copy->colors == nullptr ? 0 : bxSizePtr(s.copy->colors) / 4;
  // Entries 0 up to the larger count are read, at most up to 40: 5 categories and 3 series read
  // entries 0 to 5, if the block holds that many.
  const LONG last = std::min<LONG>(std::max(s.categories, s.series), 40);
  for (LONG i = 0; i <= last && i < stored; ++i) {
    const auto* entry = static_cast<const uint8_t*>(s.copy->colors) + 4 * i;
    s.colors[i] = {entry[0], entry[1], entry[2], 0};
  }
  auto* bytes = static_cast<uint8_t*>(s.copy->data);
  // Each cell is swapped exactly once, since a second pass would undo the first. This must come
  // before PrepareSums, which reads the cells as doubles.
  for (LONG i = 0; i < StoredCells(s.copy); ++i) engine::macChartServices().spSwapDouble(bytes + 8 * i, bytes + 8 * i);
  PrepareSums();
  s.pictograph = s.copy->pictograph;
  return 1;
}

extern "C" void shwMacValue(double* out, LONG i, LONG j) {
  const shwMacDrawing& s = shwMacState();
  *out = 0;
  if (s.copy == nullptr) return;
  // The order matters: the value is cumulated, then a negative one may be dropped, then it becomes
  // a percentage. The divisor adds absolute sizes, so cells -30 and 10 give -75 and 25 in a kind
  // that keeps negatives.
  double v = Cumulative(i, j);
  if (v < 0 && !KeepsNegatives(s.copy->kind)) v = 0;
  if (s.copy->valueRules & 2) {
    const double sum = CategorySize(i);
    v = sum == 0 ? 0 : v * 100 / sum;
  }
  *out = v;
}

// Only the element being built, the one after counter, is scaled; with 0 steps the value stays
// whole. Growth starts at the base when that is positive, otherwise at 0: value 50 with base 10 at
// step 1 of 4 gives 20.
extern "C" void shwMacGrowBuiltValue(double* value) {
  const shwMacDrawing& s = shwMacState();
  if (s.counter + 1 != s.element || s.steps == 0) return;
  const double base = s.copy->base > 0 ? s.copy->base : 0;
  *value = (*value - base) * s.step / s.steps + base;
}

extern "C" void shwMacBuildValue(double* out, LONG i, LONG j) {
  shwMacValue(out, i, j);
  shwMacGrowBuiltValue(out);
}

extern "C" void shwMacScale(RECT* plot, double* maximum, double* minimum, double* secondMaximum,
                            double* secondMinimum) {
  const shwMacChartInfo* info = shwMacState().copy;
  if (info == nullptr) return;
  // The limits come in pairs, minimum before maximum: 0 and 1 for the first axis, 2 and 3 for the
  // second.
  ScaleAxis(maximum, minimum, info->valueFlags, info->limits[0], info->limits[1]);
  ScaleAxis(secondMaximum, secondMinimum, info->secondFlags, info->limits[2], info->limits[3]);
  if (plot == nullptr) return;
  // Margins of damaged descriptions must not overflow the plot's edges.
  auto inset = [](LONG& edge, int64_t by) {
    // The sum is made in 64 bits and held within 2^28 either way, so a width or height taken from
    // two such edges still fits in 32 bits.
    edge = static_cast<LONG>(std::clamp<int64_t>(edge + by, -(1 << 28), 1 << 28));
  };
  inset(plot->left, info->margins[0]);
  inset(plot->top, info->margins[1]);
  inset(plot->right, -static_cast<int64_t>(info->margins[2]));
  inset(plot->bottom, -static_cast<int64_t>(info->margins[3]));
}

// Series colours are entries 1 to 40 and repeat: series 0 and 40 both take entry 1, and series -1
// takes entry 40. Adding 40 before the second remainder keeps a negative series from giving a
// negative index.
extern "C" void shwMacSeriesColor(LONG series, qxColor* color) {
  const qxColor& entry = shwMacState().colors[((series % 40) + 40) % 40 + 1];
  clrSetRGB(color, RGB(entry.red, entry.green, entry.blue));
}

extern "C" void shwMacFlippedFrame(const RECT* frame, LONG flips, RECT* out) {
  *out = *frame;
  // A flip leaves the edges crossed, with left greater than right for an upright frame. Code that
  // takes the result must accept that, as shwMacUnionRect does for its second rectangle.
  if (flips & 1) std::swap(out->left, out->right);
  if (flips & 2) std::swap(out->top, out->bottom);
}

extern "C" void shwMacUnionRect(RECT* rect, const RECT* other) {
  // Both edges are tried against both sides, so other may be flipped; rect itself should be
  // upright.
  for (LONG v : {other->left, other->right}) {
    rect->left = std::min(rect->left, v);
    rect->right = std::max(rect->right, v);
  }
  for (LONG v : {other->top, other->bottom}) {
    rect->top = std::min(rect->top, v);
    rect->bottom = std::max(rect->bottom, v);
  }
}
