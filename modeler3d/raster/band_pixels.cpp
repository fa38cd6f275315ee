#include "raster/band_pixels.h"

#include <algorithm>
#include <cstddef>

#include "raster/pixel_fragments.h"
#include "raster/row_buffers.h"
#include "raster/span_fill.h"
#include "raster/span_stages.h"

std::uint8_t SilhouettePass = 0;

namespace {

int SubColumn(std::int32_t x) { return static_cast<int>((std::int64_t{x} + 0x8000) >> 16); }
std::int32_t Channel(std::int32_t value) { return value >> 16; }
int Depth16(const RasterEdge& e) { return static_cast<int>(static_cast<std::uint32_t>(e.depth) >> 16); }

// The seven channels a corner carries: red, green, blue, transparency and the three highlights.
void CornerChannels(const RasterEdge& e, std::int32_t out[7]) {
  for (int c = 0; c < 3; ++c) out[c] = Channel(e.normal[c][0]);
  out[3] = Channel(e.fourth);
  for (int c = 0; c < 3; ++c) out[4 + c] = Channel(e.secondary[c][0]);
}

std::uint8_t Clamp255(std::int32_t v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

}  // namespace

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
  polygon.flags |= kPolygonHidden;
  const int tl = SubColumn(topLeft.x), bl = SubColumn(bottomLeft.x);
  const int tr = SubColumn(topRight.x), br = SubColumn(bottomRight.x);
  const int start = std::min(tl, bl), end = std::max(tr, br);
  const int depths[4] = {Depth16(topLeft), Depth16(bottomLeft), Depth16(topRight), Depth16(bottomRight)};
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
      const int back = tl - (start & ~3);
      for (int c = 0; c < channels; ++c) {
        colour[c] = DdaSetup(first[c], other[c], steps);
        colour[c].value -= colour[c].step * back;
      }
    } else {
      for (int c = 0; c < channels; ++c) colour[c] = DdaSetup(first[c], other[c], std::max(steps, 1));
    }
    for (int c = 0; c < channels; ++c) colour[c].step *= 4;
  }
  if (polygon.plane[2] > -0.0001f) return 0;

  const int left = start / 4, right = end / 4;
  const double perRow = polygon.depthStepPerRow, perColumn = polygon.depthStepPerColumn;
  double d = (double{polygon.plane[3]} - double{polygon.plane[1]} * (4.0 * CurrentRow) -
              double{polygon.plane[0]} * (4.0 * left)) /
                 polygon.plane[2] +
             0.5 * (perRow + perColumn);
  TouchedFirst = std::min(TouchedFirst, left);
  TouchedLast = std::max(TouchedLast, right);
  if (layered && !SilhouettePass) {
    Spans().ShadeLayeredBand(polygon, topLeft, bottomLeft, topRight, bottomRight, one, layerEntries);
    return 0;
  }
  const int last = std::min(right, static_cast<int>(CoverageRow.size()) - 1);
  for (int x = left; x <= last; ++x, d += polygon.depthStepPerPixel) {
    const std::uint16_t m = x >= 0 ? CoverageRow[static_cast<std::size_t>(x)] : 0;
    if (m != 0 && x < static_cast<int>(DepthRow.size())) {
      int z;
      if (m == 0xFFFF) {
        z = static_cast<int>(d);
      } else {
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
        const std::uint8_t t = Clamp255(colour[3].value >> 16);
        std::uint8_t* out = &ColourRow[p * 4];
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
          SurfaceIdRow[p] = polygon.surfaceId;
        } else {
          AddPixelFragment(x, m, rgb[0], rgb[1], rgb[2], t, depth, highlight[0], highlight[1], highlight[2],
                           static_cast<std::uint16_t>(one), polygon.surfaceId, SilhouettePass, 0);
        }
      }
    }
    for (int c = 0; c < channels; ++c) colour[c].value += colour[c].step;
  }
  return 0;
}
