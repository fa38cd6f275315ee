/*
 * Shades one band of a polygon on the current row and settles it against what the row already
 * holds. RenderBandPixels sets up colour steps and a plane depth, then gives a covered pixel its
 * depth, compares that with DepthRow and SurfaceIdRow, shades it, and writes it, mixes it through
 * BlendNearDepth or hands it on as a fragment. The row buffers, clip limit and tolerance are
 * shared globals, so CoverageRow and CurrentRow must already describe this band when it is called.
 * Layered polygons also need the Spans() set-up and end calls around the pixel loop.
 */
#include "raster/band_pixels.h"

#include <algorithm>
#include <cstddef>

#include "raster/pixel_fragments.h"
#include "raster/row_buffers.h"
#include "raster/scan_coverage.h"
#include "raster/span_fill.h"
#include "raster/span_stages.h"

std::uint8_t SilhouettePass = 0;
std::uint8_t BandEdgeWidening = 0;

namespace {

// Rounds a 16.16 position to the nearest sub-column: 0x18000 (1.5) gives 2. The sum is 64-bit so
// that adding the half cannot overflow near the top of the range.
int SubColumn(std::int32_t x) { return static_cast<int>((std::int64_t{x} + 0x8000) >> 16); }
std::int32_t Channel(std::int32_t value) { return value >> 16; }
// Goes through unsigned so that a depth with its top bit set stays in 0..65535 instead of turning
// negative.
int Depth16(const RasterEdge& e) { return static_cast<int>(static_cast<std::uint32_t>(e.depth) >> 16); }

// The seven channels a corner carries: red, green, blue, transparency and the three highlights.
void CornerChannels(const RasterEdge& e, std::int32_t out[7]) {
  for (int c = 0; c < 3; ++c) out[c] = Channel(e.normal[c][0]);
  out[3] = Channel(e.fourth);
  for (int c = 0; c < 3; ++c) out[4 + c] = Channel(e.secondary[c][0]);
}

std::uint8_t Clamp255(std::int32_t v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// Rounds toward minus infinity where plain division would round toward zero: -1 gives -1, -256
// gives -1 and -257 gives -2.
int FloorDiv256(int value) { return value >= 0 ? value / 256 : -((-value + 255) / 256); }

// The colour, highlight and transparency of a pixel shaded through its
// layers, from the interpolated lighting and highlight channels.
void ShadeThroughLayers(const RasterPolygon& polygon, bool constant, const std::uint8_t lit[3],
                        const std::uint8_t constantColour[3], LayerShade shade, std::uint8_t rgb[3],
                        std::uint8_t highlight[3], std::uint8_t& transparency) {
  const std::uint32_t b = polygon.shadingWord;
  // Factors run from 1 to 256 so that 255 becomes an exact "times one" after the shift by 8; zero
  // stays zero and switches the term off.
  const int f1 = shade.highlight ? shade.highlight + 1 : 0;
  const int f2 = shade.glow ? shade.glow + 1 : 0;
  int t = transparency;
  // Multiplies what the surface and the layers each let stay opaque. With opacity 128 and t 128:
  // 128 * -128 - 1 = -16385, floored to -65, so t becomes 191, about three quarters transparent.
  if (shade.opacity < 255) t = t == 0 ? 255 - shade.opacity : 256 + FloorDiv256(shade.opacity * (t - 256) - 1);
  for (int c = 0; c < 3; ++c) {
    const int layerColour = shade.colour[c];
    int colour = 0, h = constant ? 0 : highlight[c];
    if (constant) {
      colour = (b & kShadeByLayerColour) ? layerColour : constantColour[c];
    } else {
      int l = lit[c];
      // The glow moves the lighting toward white by a share of the room left below 255, so a
      // channel already at 255 gains nothing.
      if (f2) l += ((polygon.tint[c] * (255 - l)) >> 8) * f2 >> 8;
      if (b & kShadeByLayerColour) l = ((l + 1) * layerColour) >> 8;
      colour = l;
    }
    // From here the colour is already weighted by its opacity; the highlight terms below use this
    // reduced value to measure the room left above it.
    if (t) colour = (colour * (256 - t)) >> 8;
    if (!constant && (b & kShadeHighlightScale)) h = f1 ? (h * f1) >> 8 : 0;
    if (b & kShadeReflection) {
      const int e = shade.entry[c], k = polygon.reflectivity + 1;
      if (constant) {
        h = (e * (256 - colour)) >> 8;
      } else {
        // Metal tints the reflection with the layer colour, hence one more factor and a shift of
        // 16 instead of 8.
        const int reflected = (polygon.flags & kPolygonMetal) ? (e * layerColour * k) >> 16 : (e * k) >> 8;
        // Reflection and highlight are joined by filling the remaining room twice, first above h
        // and then above the colour, so bright terms level off instead of adding up past white.
        h = ((((reflected * (256 - h)) >> 8) + h) * (256 - colour)) >> 8;
      }
    } else if (!constant) {
      h = ((256 - colour) * h) >> 8;
    }
    // An opaque pixel takes its highlight into the colour here, because the straight write in
    // RenderBandPixels stores rgb alone. A transparent one keeps it apart for the fragment.
    if (t == 0) {
      colour += h;
      h = 0;
    }
    rgb[c] = Clamp255(colour);
    highlight[c] = Clamp255(h);
  }
  transparency = Clamp255(t);
}

// The depth of a partly covered pixel from the band's outline clipped to its
// four sub-columns: the mean of the clipped corners; -1 when nothing is left.
int OutlineDepth(const BandOutlineCorner (&outline)[4], int pixel) {
  // A pixel is four sub-columns wide, so pixel 5 is clipped to 20..24. Each clip can add a corner,
  // which is why the two buffers hold five and six.
  BandOutlineCorner right[5], inside[6];
  const int n = ClipBandToColumn(4 * pixel, outline, right, 4, kKeepRightOfBoundary);
  const int m = ClipBandToColumn(4 * pixel + 4, right, inside, n, kKeepLeftOfBoundary);
  if (m == 0) return -1;
  std::int64_t sum = 0;
  for (int i = 0; i < m; ++i) sum += inside[i].depth;
  return static_cast<int>(sum / m);
}

}  // namespace

int ClipBandToColumn(int boundary, const BandOutlineCorner* in, BandOutlineCorner* out, int count, int keep) {
  // Widened before the shift so that a large boundary does not overflow 32 bits.
  const std::int64_t line = std::int64_t{boundary} << 16;
  // The right side includes the line and the left side excludes it, so a corner exactly on a pixel
  // boundary belongs to one side only.
  const auto kept = [&](const BandOutlineCorner& c) { return keep == kKeepRightOfBoundary ? c.column >= line : c.column < line; };
  int written = 0;
  for (int i = 0; i < count; ++i) {
    const BandOutlineCorner& a = in[i];
    const BandOutlineCorner& b = in[(i + 1) % count];
    if (kept(a)) out[written++] = a;
    // The ends lie on different sides, so their columns differ and the division is never by zero.
    // Columns 2 and 6 with depths 100 and 300, cut at 4, give f = 0.5 and depth 200.
    if (kept(a) != kept(b)) {
      const double f = static_cast<double>(line - a.column) / (static_cast<double>(b.column) - a.column);
      out[written++] = {static_cast<std::int32_t>(line), a.depth + static_cast<std::int32_t>(f * (b.depth - a.depth))};
    }
  }
  return written;
}

// Weights run from an even mix at equal depth to nothing at the edge of the tolerance. With
// tolerance 8, stored 100 and incoming 104, g is 64 and the new colour gets a quarter; incoming 96
// leaves the stored colour a quarter. Zero tolerance means an even mix and avoids the division.
// The caller must have checked x against the rows.
void BlendNearDepth(int mode, int x, std::uint16_t z, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  const auto p = static_cast<std::size_t>(x);
  const int s = DepthRow[p], t = DepthTolerance;
  std::uint8_t* stored = &ColourRow[p * 4];
  const std::uint8_t incoming[3] = {blue, green, red};
  if (mode == 1) {
    const int g = t ? (s + t - z) * 128 / t : 128;
    for (int c = 0; c < 3; ++c) stored[c] = static_cast<std::uint8_t>((stored[c] * (256 - g) >> 8) + (incoming[c] * g >> 8));
  } else {
    const int g = t ? (z + t - s) * 128 / t : 128;
    for (int c = 0; c < 3; ++c) stored[c] = static_cast<std::uint8_t>((stored[c] * g >> 8) + (incoming[c] * (256 - g) >> 8));
    DepthRow[p] = z;
  }
}

std::uint16_t RenderBandPixels(RasterPolygon& polygon, const RasterEdge& topLeft, const RasterEdge& bottomLeft,
                               const RasterEdge& topRight, const RasterEdge& bottomRight, int one,
                               const void* layerEntries) {
  // Assumed hidden until a pixel passes the depth test; the early returns below therefore leave
  // the flag set.
  polygon.flags |= kPolygonHidden;
  const int tl = SubColumn(topLeft.x), bl = SubColumn(bottomLeft.x);
  const int tr = SubColumn(topRight.x), br = SubColumn(bottomRight.x);
  const int start = std::min(tl, bl), end = std::max(tr, br);
  const int depths[4] = {Depth16(topLeft), Depth16(bottomLeft), Depth16(topRight), Depth16(bottomRight)};
  // Limits for the pixel depths, drawn in by 3 at both ends so that the plane cannot run past the
  // corners. A band too thin in depth takes its middle: corners 100 to 104 give 103 and 101, so
  // both become 102.
  int low = *std::min_element(depths, depths + 4) + 3, high = *std::max_element(depths, depths + 4) - 3;
  if (low > high) low = high = (low + high) / 2;

  const bool constant = (polygon.flags & kPolygonConstantColour) != 0;
  const bool layered = (polygon.shadingWord & kLayeredShadingBits) != 0;
  const bool highlights = !constant && ((polygon.flags & kPolygonHighlights) || layered);
  const int channels = highlights ? 7 : 4;
  Dda colour[7]{};
  std::int32_t first[7], other[7];
  if (end - start <= 1) {
    CornerChannels(tl <= bl ? topLeft : bottomLeft, first);
    CornerChannels(tr >= br ? topRight : bottomRight, other);
  } else {
    CornerChannels(topLeft, first);
  }
  if (constant) {
    for (int c = 0; c < 7; ++c) colour[c] = {first[c] << 16, 0};
  } else {
    int steps = end - start;
    if (end - start > 1) {
      const bool top = tr - tl >= br - bl;
      CornerChannels(top ? topRight : bottomRight, other);
      steps = top ? tr - tl : br - bl;
      // Moves the channels back from the corner to the left boundary of its pixel: a start of 10
      // lies in the pixel beginning at 8, so with tl also 10 they go back two steps.
      const int back = tl - (start & ~3);
      for (int c = 0; c < channels; ++c) {
        colour[c] = DdaSetup(first[c], other[c], steps);
        colour[c].value -= colour[c].step * back;
      }
    } else {
      // A band of no width still gets one step.
      for (int c = 0; c < channels; ++c) colour[c] = DdaSetup(first[c], other[c], std::max(steps, 1));
    }
    // The steps were per sub-column; the loop below advances by whole pixels.
    for (int c = 0; c < channels; ++c) colour[c].step *= 4;
  }
  // The depth below is divided by plane[2], so a coefficient that is positive or nearly zero draws
  // nothing.
  if (polygon.plane[2] > -0.0001f) return 0;

  const int left = start / 4, right = end / 4;
  const double perRow = polygon.depthStepPerRow, perColumn = polygon.depthStepPerColumn;
  // Solves the plane equation for depth at the pixel's first sub-sample, in sub-sample units, with
  // half a row and half a column step added to reach its middle.
  double d = (double{polygon.plane[3]} - double{polygon.plane[1]} * (4.0 * CurrentRow) -
              double{polygon.plane[0]} * (4.0 * left)) /
                 polygon.plane[2] +
             0.5 * (perRow + perColumn);
  // Widening changes the loop's range but not left and right, which still decide where the
  // interpolation advances.
  int from = left, last = right;
  if (BandEdgeWidening) {
    if (from > 0) --from;
    last = std::min(last + 1, ScanClipMaxX);
  }
  TouchedFirst = std::min(TouchedFirst, from);
  TouchedLast = std::max(TouchedLast, last);
  const bool shadeLayers = layered && !SilhouettePass;
  // A refused band returns without EndLayeredBand; once set-up succeeds, the loop must run through
  // to that call.
  if (shadeLayers && !Spans().SetUpLayeredBand(polygon, topLeft, bottomLeft, topRight, bottomRight)) return 0;
  const std::uint8_t constantColour[3] = {polygon.baseColour[0], polygon.baseColour[1], polygon.baseColour[2]};
  const bool modifiers = (polygon.shadingWord & kShadeModifiers) != 0;
  const bool exactDepth = (CoverageOptions & kCoverageExactDepth) != 0;
  // Listed around the outline, not in parameter order, because the clipper joins each corner to
  // the next and the last to the first.
  const BandOutlineCorner outline[4] = {{topLeft.x, Depth16(topLeft)},
                                        {topRight.x, Depth16(topRight)},
                                        {bottomRight.x, Depth16(bottomRight)},
                                        {bottomLeft.x, Depth16(bottomLeft)}};
  last = std::min({last, ScanClipMaxX, static_cast<int>(CoverageRow.size()) - 1});
  for (int x = from; x <= last; ++x) {
    const std::uint16_t m = x >= 0 ? CoverageRow[static_cast<std::size_t>(x)] : 0;
    if (m != 0 && x < static_cast<int>(DepthRow.size())) {
      int z;
      if (m == 0xFFFF) {
        // Pixels added by widening use the nearest real column of the band. An empty clip answers
        // -1 and falls through to the sample mean.
        z = static_cast<int>(d);
      } else if (const int exact = exactDepth ? OutlineDepth(outline, std::clamp(x, left, right)) : -1; exact >= 0) {
        z = exact;
      } else {
        // Averages the offsets of the covered samples in the 4 by 4 mask. Mask 0x0033 gives n = 4
        // and both sums 2; with steps of 8 per row and 4 per column, 24 / 4 adds 6.
        int n = 0, sumRow = 0, sumColumn = 0;
        for (int bit = 0; bit < 16; ++bit)
          if (m & (1u << bit)) {
            ++n;
            sumRow += bit >> 2;
            sumColumn += bit & 3;
          }
        z = static_cast<int>(sumRow * perRow + sumColumn * perColumn) / n + static_cast<int>(d);
      }
      const auto depth = static_cast<std::uint16_t>(std::clamp(z, low, high));
      const auto p = static_cast<std::size_t>(x);
      const std::uint16_t s = DepthRow[p];
      const auto tolerance = DepthTolerance;
      int mode = -1;
      // Within one surface the nearer depth simply wins, so its own bands are not cross-faded
      // where they meet.
      if (SurfaceIdRow[p] == polygon.surfaceId) {
        if (depth < s) mode = 0;
      } else if (static_cast<std::uint16_t>(depth - tolerance) > s) {
        mode = -1;
      } else if (static_cast<std::uint16_t>(depth + tolerance) < s) {
        mode = 0;
      } else {
        mode = depth < s ? 2 : 1;
      }
      if (mode >= 0) {
        polygon.flags &= ~kPolygonHidden;
        std::uint8_t rgb[3], highlight[3] = {0, 0, 0};
        for (int c = 0; c < 3; ++c) rgb[c] = Clamp255(colour[c].value >> 16);
        if (highlights)
          for (int c = 0; c < 3; ++c) highlight[c] = Clamp255(colour[4 + c].value >> 16);
        std::uint8_t t = Clamp255(colour[3].value >> 16);
        if (shadeLayers) {
          LayerShade shade{{0, 0, 0}, {0, 0, 0}, 255, 255, 0};
          Spans().ShadeLayeredPixel(polygon, x, m, depth, layerEntries, modifiers, shade);
          const std::uint8_t lit[3] = {rgb[0], rgb[1], rgb[2]};
          ShadeThroughLayers(polygon, constant, lit, constantColour, shade, rgb, highlight, t);
        }
        std::uint8_t* out = &ColourRow[p * 4];
        // The silhouette ignores transparency, but a partly covered pixel still becomes a
        // fragment.
        if (m == 0xFFFF && (t == 0 || SilhouettePass)) {
          if (SilhouettePass) {
            out[0] = out[1] = out[2] = 0;
            out[3] = 255;
            DepthRow[p] = depth;
          } else {
            if (mode == 0) {
              out[0] = rgb[2];
              out[1] = rgb[1];
              out[2] = rgb[0];
              DepthRow[p] = depth;
            } else {
              BlendNearDepth(mode, x, depth, rgb[0], rgb[1], rgb[2]);
            }
            out[3] = 0;
          }
          // Also set after a blend that kept the stored depth, so this surface must then come
          // nearer to draw here again.
          SurfaceIdRow[p] = polygon.surfaceId;
        } else {
          AddPixelFragment(x, m, rgb[0], rgb[1], rgb[2], t, depth, highlight[0], highlight[1], highlight[2],
                           static_cast<std::uint16_t>(one), polygon.surfaceId, SilhouettePass, 0);
        }
      }
    }
    // A widened pixel on the left reuses the first pixel's values; one on the right lies a step
    // beyond the last.
    if (x >= left && x <= right) {
      d += polygon.depthStepPerPixel;
      for (int c = 0; c < channels; ++c) colour[c].value += colour[c].step;
    }
  }
  if (shadeLayers) Spans().EndLayeredBand();
  return 0;
}
