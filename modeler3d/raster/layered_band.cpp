/*
 * Shades one band of a polygon through its material layers, in three stages that share a
 * LayeredBand. SetUpLayeredBand turns the four bounding edges into corners, gives them their own
 * copies of the layer records and has SetUpSpanBand split the band into intervals.
 * ShadeLayeredBandPixel then finds the intervals holding a pixel's two edges, samples the layers
 * there and composites them. EndLayeredBand returns the records and has to follow a successful
 * set-up; a failed one has already called it.
 */
#include "raster/layered_band.h"

#include <algorithm>
#include <cmath>

#include "geometry/camera_view.h"
#include "raster/layer_compositing.h"
#include "raster/texture_sampling.h"

namespace {

constexpr double kGuard = 0.0001;
// Band columns count quarter pixels, so pixel 5 covers sub-columns 20 to 24. The factor 4.0 in
// IntervalFraction is the same count and has to change with it.
constexpr std::int32_t kPixelSubColumns = 4;

BandCorner CornerOf(const RasterEdge& e) {
  BandCorner c{};
  c.row = static_cast<std::int16_t>(e.y);
  c.column = e.x;
  c.attribute4 = e.fourth;
  c.rowFraction = e.startFraction;
  c.secondRowFraction = e.endFraction;
  for (int k = 0; k < 3; ++k) {
    c.attributes[k].value = e.normal[k][0];
    c.eye[k] = e.point[k];
  }
  c.layerEntries = e.layers;
  return c;
}

// Rounds 16.16 to the nearest whole sub-column, halves upward: 0x28000 (2.5) gives 3. The 64-bit
// sum keeps the added half from overflowing near the top of the range.
std::int32_t Key(std::int32_t column) { return static_cast<std::int32_t>((std::int64_t{column} + 0x8000) >> 16); }

// The fraction of the way along interval j at s sub-columns from its start.
double IntervalFraction(const LayeredBand& band, int j, double s) {
  const float* p = band.centre[j];
  const float* q = band.centre[j + 1];
  const double ex = double{q[0]} - p[0], ez = double{q[2]} - p[2];
  const double width = 4.0 * BandSettings.projectionScale * ex;
  double d, f;
  // With perspective the fraction is not linear in s once the ends differ in depth: width 8, s 4,
  // start depth 1 and ez -1 give 4 / 12, a third of the way and not a half. A denominator close to
  // zero counts as the interval's end.
  if (PerspectiveOn) {
    d = width - s * ez;
    f = std::fabs(d) <= kGuard ? 1.0 : s * p[2] / d;
  } else {
    f = std::fabs(width) <= kGuard ? 1.0 : s / width;
  }
  // A pixel edge can lie outside the band's first or last breakpoint; the clamp holds it to the
  // interval's ends.
  return std::clamp(f, 0.0, 1.0);
}

// The interval whose span holds the sub-column (16.16).
int IntervalAt(const LayeredBand& band, std::int64_t column) {
  // A column exactly on a breakpoint belongs to the interval before it, and one beyond the last
  // breakpoint to the last interval.
  int j = 0;
  while (j + 1 < band.intervals && column > band.columns[j + 1]) ++j;
  return j;
}

// The first record link of interval j's breakpoint in the band's chain.
RecordLink* RecordsOf(const LayeredBand& band, int j) {
  RecordLink* link = band.chain;
  // Each breakpoint holds two records a layer, so with 3 layers interval 1 starts after 6 links. A
  // chain that is too short gives null.
  for (int k = 0; k < j * band.layerCount * 2 && link; ++k) link = link->next;
  return link;
}

}  // namespace

int SetUpLayeredBand(LayeredBand* band, const RasterPolygon& polygon, const RasterEdge& topLeft,
                     const RasterEdge& bottomLeft, const RasterEdge& topRight, const RasterEdge& bottomRight) {
  BandCorner corners[4] = {CornerOf(topLeft), CornerOf(bottomLeft), CornerOf(topRight), CornerOf(bottomRight)};
  band->layerCount = polygon.appliedLayerCount;
  band->chain = nullptr;
  // An edge's layer values run from a start word by a step; a band corner
  // holds the edge's current values as its start.
  for (BandCorner& corner : corners) {
    if (!corner.layerEntries) continue;
    int count = 0;
    for (const RecordLink* link = corner.layerEntries; link; link = link->next) ++count;
    RasterWorkRecord* last = AllocRasterRecords(count);
    if (!last) {
      EndLayeredBand(band);
      return 0;
    }
    RecordLink* copy = last->owner;
    band->cornerChains.push_back(copy);
    for (const RecordLink* link = corner.layerEntries; link && copy; link = link->next, copy = copy->next) {
      const auto& from = *static_cast<const RasterWorkRecord*>(link->record);
      auto& to = *static_cast<RasterWorkRecord*>(copy->record);
      to = from;
      // The whole-record copy also brought the edge's owner link, so the copy's own link is put
      // back.
      to.owner = copy;
      for (auto& value : to.coordinate) value[2] = value[0];
    }
    corner.layerEntries = band->cornerChains.back();
  }
  BandSettings.layerCount = static_cast<std::int16_t>(band->layerCount);
  float differences[3][3], copies[4][3];
  band->intervals = SetUpSpanBand(Key(topLeft.x), Key(bottomLeft.x), Key(topRight.x), Key(bottomRight.x), band->keys,
                                  &corners[0], &corners[1], &corners[2], &corners[3], band->centre, differences,
                                  copies, 0, nullptr, nullptr, &band->chain, 0, nullptr, nullptr, nullptr,
                                  band->columns, 0, nullptr, nullptr);
  if (band->intervals == 0 || (band->layerCount > 0 && !band->chain)) {
    EndLayeredBand(band);
    return 0;
  }
  band->entries.assign(static_cast<std::size_t>(std::max(band->layerCount, 1)), LayerColourEntry{});
  band->bumpEntries.assign(kBumpIndexCapacity, BumpEntry{});
  band->bumpIndices.assign(kBumpIndexCapacity, 0);
  band->state = TextureSampleState{};
  return 1;
}

void ShadeLayeredBandPixel(LayeredBand* band, const RasterPolygon& polygon, int x, bool modifiers,
                           LayeredPixelShade* shade) {
  // The pixel's right end places the corners 2 and 3 (the first list); its
  // left end, four sub-columns before, corners 0 and 1, in the interval
  // before when the pixel straddles a breakpoint.
  const std::int64_t right = std::int64_t{(x + 1) * kPixelSubColumns} << 16;
  const std::int64_t left = std::int64_t{x * kPixelSubColumns} << 16;
  const int j = IntervalAt(*band, right);
  // One unit past the left edge, so that an edge exactly on a breakpoint counts to the interval on
  // its right. With a breakpoint at sub-column 8, pixel 2 (8 to 12) then has both edges in one
  // interval and needs no second list.
  const int i = IntervalAt(*band, left + 1);
  const double sRight = static_cast<double>(right - band->columns[j]) / 65536.0;
  const double firstFraction = IntervalFraction(*band, j, sRight);
  const int firstScreen = (x + 1) * kPixelSubColumns - band->keys[j];
  double secondFraction;
  int secondScreen;
  RecordLink* secondList = nullptr;
  if (i != j) {
    secondFraction = IntervalFraction(*band, i, static_cast<double>(left - band->columns[i]) / 65536.0);
    secondScreen = x * kPixelSubColumns - band->keys[i];
    secondList = RecordsOf(*band, i);
  } else {
    secondFraction = IntervalFraction(*band, j, sRight - kPixelSubColumns);
    secondScreen = firstScreen - kPixelSubColumns;
  }
  int bumpEntries = 0, bumpIndices = 0;
  NormalSum normals{};
  const FixedVector3 normal{static_cast<std::int16_t>(polygon.normal[0] * FixedUnit),
                            static_cast<std::int16_t>(polygon.normal[1] * FixedUnit),
                            static_cast<std::int16_t>(polygon.normal[2] * FixedUnit)};
  SetUpLayerTextures(1, &normals, normal, &band->state, band->entries.data(), firstFraction, secondFraction,
                     RecordsOf(*band, j), secondList, band->layerCount, firstScreen, secondScreen,
                     band->bumpEntries.data(), band->bumpIndices.data(), &bumpEntries, &bumpIndices);

  if (CurrentSingleLayer && CurrentSingleLayer->linked && CurrentSingleLayerIndex >= 0)
    ApplySingleLayerMask(&band->entries[static_cast<std::size_t>(CurrentSingleLayerIndex)], band->entries.data());
  const RecordLink* layers = polygon.layerList ? polygon.layerList->owner : nullptr;
  ColourSums sums{};
  std::int16_t subSampleValues[2] = {0, 0};
  std::uint16_t subSampleMask = 0;
  const std::uint8_t background[3] = {polygon.baseColour[0], polygon.baseColour[1], polygon.baseColour[2]};
  CompositeLayerColours(layers, band->entries.data(), &sums, background, subSampleValues, &subSampleMask);
  shade->colour[0] = static_cast<std::uint8_t>(sums.red);
  shade->colour[1] = static_cast<std::uint8_t>(sums.green);
  shade->colour[2] = static_cast<std::uint8_t>(sums.blue);
  // Without a current single layer, shade->entry keeps what the caller put there.
  if (CurrentSingleLayerIndex >= 0) {
    const LayerColourEntry& e = band->entries[static_cast<std::size_t>(CurrentSingleLayerIndex)];
    shade->entry[0] = e.red;
    shade->entry[1] = e.green;
    shade->entry[2] = e.blue;
  }
  // The modifiers' first factor is the highlight, the second the glow and
  // the third the opacity.
  if (modifiers) {
    // Without modifiers the three factors are not written, so the caller has to preset them. With
    // modifiers, the layers start from full highlight and opacity and no glow.
    ShadingFactors factors{255, 0, 255};
    ApplyLayerModifiers(layers, band->entries.data(), &factors);
    shade->highlight = factors.f1;
    shade->glow = factors.f2;
    shade->opacity = factors.f3;
  }
}

// Leaves no chain pointers behind, which the next SetUpLayeredBand relies on: it appends to
// cornerChains without clearing it.
void EndLayeredBand(LayeredBand* band) {
  FreeRasterRecordChain(band->chain);
  band->chain = nullptr;
  for (RecordLink* chain : band->cornerChains) FreeRasterRecordChain(chain);
  band->cornerChains.clear();
}
