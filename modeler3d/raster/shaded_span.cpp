/*
 * Shades one group of scan edges across a pixel row. The edges give start values and steps for the
 * normal channels and the polygon's plane gives the depth; each pixel with coverage is then
 * depth-tested, coloured by layers, traced rays, reflections and lights, and either written to the
 * row buffers or stored as a fragment. CoverageRow must hold the group's masks before the call.
 * DepthRow, SurfaceIdRow and ColourRow carry results from one polygon to the next, so each span is
 * tested against those drawn before it.
 */
#include "raster/shaded_span.h"

#include <algorithm>
#include <cmath>

#include "raster/band_pixels.h"
#include "raster/edge_table.h"
#include "raster/fixed_vector.h"
#include "raster/pixel_fragments.h"
#include "raster/pixel_light.h"
#include "raster/ray_scene.h"
#include "raster/row_buffers.h"
#include "raster/scan_coverage.h"
#include "raster/span_fill.h"
#include "raster/span_stages.h"
#include "render/highlight_tables.h"

namespace {

// Channels carry components raised by this bias so that negative ones fit an unsigned word; a
// channel of 8191 is a component of 0.
constexpr std::int32_t kNormalBias = 8191;

// Rounds 16.16 to the nearest sub-column: 0x28000 (2.5) gives 3 and 0x27FFF gives 2. The 64-bit
// sum keeps the largest x from overflowing.
int SubColumn(std::int32_t x) { return static_cast<int>((std::int64_t{x} + 0x8000) >> 16); }
// The unsigned cast keeps depths with the top bit set in the range 0 to 65535 instead of turning
// them negative.
int Depth16(const RasterEdge& e) { return static_cast<int>(static_cast<std::uint32_t>(e.depth) >> 16); }
// Channels 0 to 2 the normal, 3 to 5 the secondary vector.
std::uint16_t Channel(const RasterEdge& e, int c) {
  const std::int32_t value = c < 3 ? e.normal[c][0] : e.secondary[c - 3][0];
  return static_cast<std::uint16_t>(std::clamp(value >> 16, 0, 0xFFFF));
}

// 16.16 with 64 bits: a steep edge moves the start back across many columns,
// and the move alone leaves 32 bits.
struct Interpolant {
  std::int64_t value;
  std::int64_t step;
};

// start = a << 16 | 0x800; step = (b - a) x 65536 / n, 0 for n = 0.
Interpolant Setup(std::uint16_t a, std::uint16_t b, int n) {
  // The 0x800 makes up for the step's truncation. From 0 to 1 in 3 steps the step is 21845; three
  // of them reach 65535, which would still read as 0, but with 2048 added the sum reads as 1.
  Interpolant i{(std::int64_t{a} << 16) | 0x800, 0};
  if (n != 0 && a != b) i.step = (std::int64_t{b} - a) * 65536 / n;
  return i;
}

// An interpolated component unbiased; values carried past the span's ends
// stop at the unit vector's range.
std::int16_t Component(const Interpolant& i) {
  return static_cast<std::int16_t>(std::clamp<std::int64_t>((i.value >> 16) - kNormalBias, -FixedUnit, FixedUnit));
}

// The depth of a partly covered pixel from the group's outline clipped to
// its column: the mean of the clipped corners; -1 when nothing is left.
int OutlineDepth(const BandOutlineCorner (&outline)[4], int pixel) {
  // Cutting a convex outline at one boundary adds at most one corner, hence room for 5 and then 6.
  // Boundaries are in sub-columns: pixel 3 keeps what lies between 12 and 16.
  BandOutlineCorner right[5], inside[6];
  const int n = ClipBandToColumn(4 * pixel, outline, right, 4, kKeepRightOfBoundary);
  const int m = ClipBandToColumn(4 * pixel + 4, right, inside, n, kKeepLeftOfBoundary);
  if (m == 0) return -1;
  std::int64_t sum = 0;
  for (int i = 0; i < m; ++i) sum += inside[i].depth;
  return static_cast<int>(sum / m);
}

std::uint8_t Clamp255(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

}  // namespace

int SampleSpanShadows(ShadowSampleRecord* samples, int capacity) {
  if (capacity < 1) return 0;
  samples[0] = {256, 64};
  return 1;
}

// Returns -1 for hidden, 0 for clearly in front, and 1 or 2 for depths within the tolerance. With
// 1000 stored and a tolerance of 10, z = 1011 gives -1, 985 gives 0, 995 gives 2 and 1005 gives 1.
// Within one surface only a strictly nearer depth passes, and nothing is blended.
int ShadedVisibility(std::uint16_t z, std::uint16_t stored, bool sameSurface, std::uint16_t tolerance) {
  if (sameSurface) return stored > z ? 0 : -1;
  if (static_cast<std::uint16_t>(z - tolerance) > stored) return -1;
  if (static_cast<std::uint16_t>(z + tolerance) < stored) return 0;
  return z < stored ? 2 : 1;
}

void RasteriseShadedSpan(RasterPolygon& polygon, const RasterEdge& l0, const RasterEdge& l1, const RasterEdge& r0,
                         const RasterEdge& r1, int fog, const CrossingTable&) {
  // Marked hidden first and cleared by any pixel that passes the depth test, so the early returns
  // below leave the mark set.
  polygon.flags |= kPolygonHidden;
  // The brightening of tinted (metal) surfaces goes by the polygon's own level.
  HighlightLevel = polygon.highlight;
  const int cl0 = SubColumn(l0.x), cl1 = SubColumn(l1.x), cr0 = SubColumn(r0.x), cr1 = SubColumn(r1.x);
  // Widths in sub-columns of the group's l0-r0 and l1-r1 pairs. Taking the smaller column as the
  // start makes a crossed pair 0 wide instead of negative: cl0 = 10 with cr0 = 8 gives 0.
  const int wT = cr0 - std::min(cl0, cr0), wB = cr1 - std::min(cl1, cr1);
  // The secondary vector is interpolated beside the normal when the polygon's
  // vertices carry one.
  const int channels = (polygon.flags & kPolygonSecondaryVector) ? 6 : 3;
  Interpolant normal[6] = {};
  int startColumn;
  if (std::max(wT, wB) == 1) {
    // A span one sub-column wide takes its interpolants over the whole group.
    const RasterEdge& left = cl1 < cl0 ? l1 : l0;
    const RasterEdge& right = cr0 > cr1 ? r0 : r1;
    // Measured between the outermost columns: a slanted sliver from 4 to 5 on one pair and 2 to 3
    // on the other has a width of 3, so the change is not squeezed into a single step.
    const int width = std::max(cr0, cr1) - std::min(cl0, cl1);
    startColumn = SubColumn(left.x);
    for (int c = 0; c < channels; ++c) normal[c] = Setup(Channel(left, c), Channel(right, c), width);
  } else {
    // The wider pair sets the step, which also avoids a width of 0 unless both are 0.
    const bool bottom = wB > wT;
    const RasterEdge& left = bottom ? l1 : l0;
    const RasterEdge& right = bottom ? r1 : r0;
    startColumn = cl0;
    for (int c = 0; c < channels; ++c) {
      normal[c] = Setup(Channel(left, c), Channel(right, c), bottom ? wB : wT);
      // The slope may come from the l1-r1 pair, but the value must be l0's because startColumn is
      // l0's column.
      normal[c].value = Setup(Channel(l0, c), Channel(l0, c), 0).value;
    }
  }
  // Rounds down to the pixel's first sub-column, 10 to 8, and the interpolants then move back by
  // those 2 steps. This has to happen while the steps are still per sub-column.
  const int firstColumn = std::min(cl0, cl1) & ~3;
  for (Interpolant& n : normal) n.value -= n.step * (startColumn - firstColumn);

  const int depths[4] = {Depth16(l0), Depth16(l1), Depth16(r0), Depth16(r1)};
  int low = *std::min_element(depths, depths + 4) + kShadedDepthMargin;
  int high = *std::max_element(depths, depths + 4) - kShadedDepthMargin;
  // When the margins cross, both limits become the midpoint, since std::clamp needs low not above
  // high.
  if (low > high) low = high = (low + high) / 2;

  // Leaves out planes seen edge-on or from behind, and keeps the division by plane[2] below away
  // from zero.
  if (polygon.plane[2] > -0.0001f) return;
  const double perColumn = polygon.depthStepPerColumn, perRow = polygon.depthStepPerRow;
  // Solves the plane for depth at the first sub-column and the row's first sub-row; the added half
  // steps move it to the middle of that sub-pixel.
  double z = (double{polygon.plane[3]} - double{polygon.plane[1]} * (4.0 * CurrentRow) -
              double{polygon.plane[0]} * firstColumn) /
                 polygon.plane[2] +
             (perColumn + perRow) * 0.5;
  const int left = firstColumn >> 2, right = std::max(cr0, cr1) >> 2;
  int from = left, last = right;
  // Widening takes in one more pixel on each side, held within column 0 and the clip limit.
  if (BandEdgeWidening) {
    if (from > 0) --from;
    last = std::min(last + 1, ScanClipMaxX);
  }
  TouchedFirst = std::min(TouchedFirst, from);
  TouchedLast = std::max(TouchedLast, last);
  // From here on the steps are per pixel, four sub-columns each.
  for (Interpolant& n : normal) n.step *= 4;

  const bool exactDepth = (CoverageOptions & kCoverageExactDepth) != 0;
  // The corners run around the outline, so that neighbours in the array share an edge when it is
  // clipped.
  const BandOutlineCorner outline[4] = {
      {l0.x, Depth16(l0)}, {r0.x, Depth16(r0)}, {r1.x, Depth16(r1)}, {l1.x, Depth16(l1)}};
  const bool plain = (polygon.flags & kPolygonConstantColour) != 0;
  // The polygon's surface layers give each pixel its map colour and opacity.
  const bool layered = (polygon.shadingWord & kLayeredShadingBits) && polygon.layerList;
  if (layered && !Spans().SetUpLayeredBand(polygon, l0, l1, r0, r1)) return;
  // Ends the layered band on leaving the function. It is created only after the set-up succeeded,
  // so a failed set-up is not ended.
  struct BandEnd {
    bool held;
    ~BandEnd() {
      if (held) Spans().EndLayeredBand();
    }
  } bandEnd{layered};
  const bool modifiers = (polygon.shadingWord & kShadeModifiers) != 0;
  const bool traced = polygon.rayScene != nullptr;
  // A traced polygon uses the looked-up reflection only when its vertices carry the secondary
  // vector.
  const bool reflection =
      (polygon.shadingWord & kShadeReflection) && ((polygon.flags & kPolygonSecondaryVector) || !traced);
  int previousDepth = low;
  last = std::min({last, ScanClipMaxX, static_cast<int>(CoverageRow.size()) - 1});
  for (int x = from; x <= last; ++x) {
    // Columns left of the picture count as uncovered but are still walked, so that depth and
    // normals have the right values at column 0.
    const std::uint16_t m = x >= 0 ? CoverageRow[static_cast<std::size_t>(x)] : 0;
    if (m != 0 && x < static_cast<int>(DepthRow.size())) {
      int depth;
      if (m == 0xFFFF) {
        // The pixel's centre lies 1.5 sub-steps from the first sub-pixel's middle in both
        // directions, the mean of 0, 1, 2 and 3.
        depth = std::clamp(static_cast<int>(1.5 * (perColumn + perRow)) + static_cast<int>(z), low, high);
      } else if (exactDepth) {
        // A widened pixel lies outside the outline, so it takes the nearest column of the span; if
        // clipping leaves nothing, the previous pixel's depth serves.
        const int exact = OutlineDepth(outline, std::clamp(x, left, right));
        depth = exact >= 0 ? exact : previousDepth;
      } else {
        int n = 0, rows = 0, columns = 0;
        // Averages the covered sub-pixels; bits 0 to 3 are the first sub-row. Mask 0x0013 has n =
        // 3, rows = 1 and columns = 1, so steps of 30 per row and 60 per column add 90 / 3 = 30 to
        // z. The mask is nonzero here, so n is at least 1.
        for (int bit = 0; bit < 16; ++bit)
          if (m & (1u << bit)) {
            ++n;
            rows += bit >> 2;
            columns += bit & 3;
          }
        depth = std::clamp(static_cast<int>(rows * perRow + columns * perColumn) / n + static_cast<int>(z), low, high);
      }
      previousDepth = depth;
      const auto p = static_cast<std::size_t>(x);
      const auto d16 = static_cast<std::uint16_t>(depth);
      const int state = ShadedVisibility(d16, DepthRow[p], SurfaceIdRow[p] == polygon.surfaceId, DepthTolerance);
      if (state >= 0) {
        polygon.flags &= ~kPolygonHidden;
        int transparency = polygon.baseColour[3];
        std::uint8_t rgb[3] = {polygon.baseColour[0], polygon.baseColour[1], polygon.baseColour[2]};
        std::uint8_t highlight[3] = {0, 0, 0};
        if (layered) {
          LayerShade shade{{0, 0, 0}, {0, 0, 0}, 255, 255, 0};
          Spans().ShadeLayeredPixel(polygon, x, m, d16, nullptr, modifiers, shade);
          if (polygon.shadingWord & kShadeByLayerColour) std::copy(shade.colour, shade.colour + 3, rgb);
          // Combines layer opacity with the polygon's transparency, where 0 is opaque: opacity 128
          // over an opaque polygon gives 255 - 128 = 127, and opacity 0 gives 255.
          if (shade.opacity != 255) transparency = 255 - shade.opacity * (256 - transparency) / 256;
        }
        const std::int16_t pixelNormal[3] = {Component(normal[0]), Component(normal[1]), Component(normal[2])};
        // The halves added place the point at the pixel's centre; depth fills the upper 16 bits,
        // the form in which edges carry it.
        const std::int32_t screen[3] = {x * 65536 + 32768, CurrentRow * 65536 + 32768,
                                        static_cast<std::int32_t>(static_cast<std::uint32_t>(d16) << 16)};
        float point[3] = {};
        UnprojectScreenPoint(screen, point);
        // A refracting polygon's traced colour weighs by its transparency,
        // and the pixel counts as opaque.
        std::uint8_t tracedColour[3] = {0, 0, 0};
        // -1 means no traced colour; 0 is a real weight, so later tests use >= 0.
        int tracedWeight = -1;
        if (traced) {
          // The pixel's footprint: its four corners at the pixel's depth.
          float corners[4][3];
          // The corners go round the pixel: (0,0), (1,0), (1,1), (0,1).
          for (int k = 0; k < 4; ++k) {
            const std::int32_t at[3] = {(x + ((k == 1 || k == 2) ? 1 : 0)) * 65536,
                                        (CurrentRow + (k >= 2 ? 1 : 0)) * 65536, screen[2]};
            UnprojectScreenPoint(at, corners[k]);
            ScaleToView(corners[k], corners[k]);
          }
          if (RayScenes().TracePixelRays(polygon.rayScene, polygon.rayTriangle, corners, tracedColour) == 0)
            tracedWeight = transparency;
        }
        std::uint8_t reflected[3];
        float seen[3];
        ScaleToView(point, seen);
        const bool reflects = reflection && RayScenes().LookUpReflection(polygon, seen, pixelNormal, reflected) == 0;
        // Constant colours skip the lighting below, so their reflection is added here into the
        // room left up to 256: 200 with a reflection of 100 gives 200 + 100 * 56 / 256 = 221. The
        // index 2 - c is needed because the reflection's channels run in the opposite order.
        if (plain && reflects)
          for (int c = 0; c < 3; ++c) rgb[c] = Clamp255(rgb[c] + reflected[2 - c] * (256 - rgb[c]) / 256);
        if (!plain) {
          PixelLightInput in;
          in.polygon = &polygon;
          in.pixel = {x, CurrentRow, d16};
          in.normal = {pixelNormal[0], pixelNormal[1], pixelNormal[2]};
          if (channels == 6) {
            in.second = {Component(normal[3]), Component(normal[4]), Component(normal[5])};
            in.useSecond = (polygon.shadingWord & 0x30) != 0;
          }
          std::copy(rgb, rgb + 3, in.colour);
          in.colour[3] = static_cast<std::uint8_t>(transparency);
          in.highlightLevel = std::min<int>(polygon.highlight, 255);
          // Lights, shadow buffers and the eye are in camera units, as the reflections are.
          std::copy(seen, seen + 3, in.point);
          if (reflects) {
            in.reflection = true;
            for (int c = 0; c < 3; ++c) in.reflectionColour[c] = reflected[2 - c];
          }
          if (tracedWeight >= 0) {
            in.rayTrace = true;
            for (int c = 0; c < 3; ++c) in.tracedColour[c] = tracedColour[2 - c];
            in.tracedWeight = tracedWeight;
          }
          // Grown only when too small, and indexed like FrameLightTable, so entry n belongs to
          // light n.
          if (PixelLightStates.size() < FrameLightTable.size()) PixelLightStates.resize(FrameLightTable.size());
          for (std::size_t n = 0; n < FrameLightTable.size(); ++n) {
            const LightEntry& light = FrameLightTable[n];
            // Distant and ambient lights keep the direction they already have; the others need one
            // for this pixel before the light is evaluated.
            if (light.kind == kLightDistant || light.kind == kLightAmbient) continue;
            const double v[3] = {in.point[0] - light.position[0], in.point[1] - light.position[1],
                                 in.point[2] - light.position[2]};
            const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
            FixedVector3& from = PixelLightStates[n].fromLight;
            // A point exactly at the light has no direction and gets the zero vector instead of a
            // division by zero.
            from = length > 0 && std::isfinite(length) ? FixedVector3{static_cast<std::int16_t>(v[0] / length * FixedUnit),
                                             static_cast<std::int16_t>(v[1] / length * FixedUnit),
                                             static_cast<std::int16_t>(v[2] / length * FixedUnit)}
                              : FixedVector3{0, 0, 0};
          }
          // The light once per shadow sample, each result weighted.
          ShadowSampleRecord samples[1];
          const int count = SampleSpanShadows(samples, 1);
          int sums[6] = {};
          for (int k = 0; k < count; ++k) {
            PixelLightResult sample{};
            if (ExactPixelLightMode)
              EvaluatePixelLightExact(in, sample);
            else
              EvaluatePixelLight(in, sample);
            for (int c = 0; c < 3; ++c) {
              sums[c] += sample.diffuse[c] * samples[k].weight;
              sums[3 + c] += sample.highlight[c] * samples[k].weight;
            }
          }
          PixelLightResult lit{};
          for (int c = 0; c < 3 && count > 0; ++c) {
            // Weights count in 64ths, so one sample of weight 64 returns its own value: 200 sums
            // to 12800 and shifts back to 200. Without samples the result stays black.
            lit.diffuse[c] = Clamp255((sums[c] >> 6) / count);
            lit.highlight[c] = Clamp255((sums[3 + c] >> 6) / count);
          }
          if (tracedWeight >= 0) transparency = 0;
          for (int c = 0; c < 3; ++c) {
            // Diffuse light keeps the share the trace leaves: 200 with a weight of 64 becomes 200
            // * 192 / 256 = 150.
            rgb[c] = tracedWeight >= 0 ? static_cast<std::uint8_t>(lit.diffuse[c] * (256 - tracedWeight) / 256)
                                       : lit.diffuse[c];
            highlight[c] = lit.highlight[c];
            // An opaque pixel takes its highlight into the colour, and clearing it prevents a
            // second addition; a translucent one passes it on separately with its fragment.
            if (transparency == 0) {
              rgb[c] = Clamp255(rgb[c] + highlight[c]);
              highlight[c] = 0;
            }
          }
        }
        std::uint8_t* out = &ColourRow[p * 4];
        // Only a fully covered, opaque pixel can go straight into the row. State 0 replaces colour
        // and depth, while states 1 and 2 lie within the tolerance and are blended. Either way the
        // surface id is stored, so later spans of this surface meet the strict test.
        if (m == 0xFFFF && transparency == 0) {
          if (state == 0) {
            out[0] = rgb[2];
            out[1] = rgb[1];
            out[2] = rgb[0];
            DepthRow[p] = d16;
          } else {
            BlendNearDepth(state, x, d16, rgb[0], rgb[1], rgb[2]);
          }
          out[3] = 0;
          SurfaceIdRow[p] = polygon.surfaceId;
        } else {
          AddPixelFragment(x, m, rgb[0], rgb[1], rgb[2], static_cast<std::uint8_t>(transparency), d16, highlight[0],
                           highlight[1], highlight[2], static_cast<std::uint16_t>(fog), polygon.surfaceId, 0, 0);
        }
      }
    }
    // A widened pixel borrows its neighbour's values: nothing advances after the extra left pixel,
    // nor from the span's last pixel on.
    const bool extraLeft = BandEdgeWidening && x < left, extraRight = BandEdgeWidening && x >= right;
    if (!extraLeft && !extraRight) {
      z += polygon.depthStepPerPixel;
      for (Interpolant& n : normal) n.value += n.step;
    }
  }
}
