/*
 * Collects highlight points while a picture is rendered and afterwards draws additive stars over
 * those that are bright enough. AddSparklePoint files each point in one pool block, in a chain of
 * keys, one per surface and light pair, each heading a chain of its points. ApplySparkles walks
 * the keys, gathers nearby bright points into clusters, draws one star per cluster and releases
 * the list. Settings and SparkleSwitch must therefore be set before rendering, and the points can
 * be used for one picture only.
 */
#include "render/sparkles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "geometry/pools.h"
#include "geometry/scalar_math.h"
#include "images/pixel_format.h"
#include "render/offscreen_buffer.h"
#include "render/pass_state.h"
#include "render/render_state.h"

namespace {

// The block's first size and its growth step, in bytes.
constexpr std::int32_t kListQuantum = 16384;
// Fills the record at offset 0, which heads the key chain and is no real point. This frees offset
// 0 to mean "no next record" in both links.
constexpr std::int32_t kHeadMark = -99;
// Set in a point's light once it has been examined, which is why light numbers are kept to the
// lower 15 bits.
constexpr std::int32_t kProcessed = 0x8000;
// 3.14159 / 180, in keeping with the pi used for drawing the star.
constexpr double kDegreesToRadians = 0.01745327777777778;

SparkleSettings Settings;
PoolHandle Flares = -1;
// Bytes in use, the head record included; 0 means no list has been started.
std::int32_t Used = 0;

// Links are byte offsets because the block may move when it is resized. A pointer from here must
// not be kept across PoolResize.
SparklePoint* PointAt(std::int32_t offset) {
  return reinterpret_cast<SparklePoint*>(PoolBase(Flares) + offset);
}

std::uint32_t ListSize() { return Flares < 0 ? 0 : GetPoolBlock(Flares).UsedSize(); }

void SwitchOff(const char* message) {
  DebugTrace("%s", message);
  SparkleSwitch = 0;
}

// Bytes lie blue, green, red. The weights add up to 100, so the result stays within 0..255: red
// 200, green 100, blue 50 gives 12450 / 100 = 124. A pixel that cannot be read counts as black.
int Brightness(SparkleFilter& filter, int x, int y) {
  std::uint8_t pixel[4] = {};
  const Rect one{x, y, x + 1, y + 1};
  const PixelFormat format(pixel_code::kRgba32);
  const std::uint8_t* p = filter.GetSourceRow(0, pixel, &one, &format);
  if (!p) return 0;
  return (30 * p[2] + 59 * p[1] + 11 * p[0]) / 100;
}

struct Window {
  int left, top, right, bottom;  // inclusive
};

// Without a source the right and bottom edges are -1, so the window is empty and nothing is drawn.
Window RenderWindow(SparkleFilter& filter) {
  int size[2] = {0, 0};
  if (ImageBase* source = filter.GetSource(0)) source->GetSize(size);
  return {0, 0, size[0] - 1, size[1] - 1};
}

// Adds weight x colour to one pixel of the source and writes it to the consumers.
void Brighten(SparkleFilter& filter, int x, int y, int weight, const int colour[3]) {
  std::uint8_t pixel[4] = {};
  const Rect one{x, y, x + 1, y + 1};
  const PixelFormat format(pixel_code::kRgba32);
  const std::uint8_t* p = filter.GetSourceRow(0, pixel, &one, &format);
  if (!p) return;
  const int blue = std::min(255, p[0] + (weight * colour[2] >> 8));
  const int green = std::min(255, p[1] + (weight * colour[1] >> 8));
  const int red = std::min(255, p[2] + (weight * colour[0] >> 8));
  filter.SetPixel(x, y, red << 8, green << 8, blue << 8);
}

}  // namespace

// One value out of range rejects the whole call, the on/off switch included. Size and distance are
// taken unchecked.
void SetSparkleSettings(int size, int angle, int threshold, int rays, int on, int distance) {
  if (angle < 0 || angle > 180 || rays < 2 || rays > 100 || threshold < 0 || threshold > 100) return;
  Settings = {size, rays, distance, angle, threshold};
  SparkleSwitch = on ? 1 : 0;
}

void GetSparkleSettings(int* size, int* angle, int* threshold, int* rays, int* on, int* distance) {
  *size = Settings.size;
  *angle = Settings.angle;
  *threshold = Settings.threshold;
  *rays = Settings.rays;
  *on = SparkleSwitch;
  *distance = Settings.distance;
}

void ConvertOldSparkleSize(int* size) {
  // Turns 0, 1, 2 into 25, 50, 75. The results lie outside the old range, so a second call changes
  // nothing.
  if (*size >= 0 && *size < 3) *size = 25 * (*size + 1);
}

std::int32_t SparkleListUsed() { return Used; }

void ReleaseSparklePoints() {
  if (Flares >= 0) PoolFree(&Flares);
  Flares = -1;
  Used = 0;
}

void AddSparklePoint(int surface, int light, int x, int row) {
  if (!SparkleSwitch) return;
  // A new list also frees a block left from before. If memory fails here or while growing, the
  // switch goes off and later points are ignored.
  if (Used == 0) {
    if (Flares >= 0) PoolFree(&Flares);
    if (PoolAlloc(kListQuantum, 0, 1, &Flares) != 0) {
      Flares = -1;
      SwitchOff("Could not allocate EMS for flares List - flares deactivated.");
      return;
    }
    *PointAt(0) = {kHeadMark, kHeadMark, 0, 0, 0, 0};
    Used = sizeof(SparklePoint);
  } else if (ListSize() < static_cast<std::uint32_t>(Used) + sizeof(SparklePoint)) {
    if (PoolResize(Flares, static_cast<std::uint32_t>(Used + kListQuantum)) != 0) {
      Used = 0;
      SwitchOff("Could not allocate additional EMS for flares list - flares deactivated.");
      ReleaseSparklePoints();
      return;
    }
  }
  // Key 0 means not found, as offset 0 is the head. If the search fails, last is the end of the
  // key chain, where the new key is linked.
  std::int32_t key = 0, last = 0;
  for (std::int32_t at = 0;;) {
    const SparklePoint* p = PointAt(at);
    if (p->surface == surface && (p->light & 0x7FFF) == (light & 0x7FFF)) {
      key = at;
      break;
    }
    last = at;
    if (p->nextKey == 0) break;
    at = p->nextKey;
  }
  // The row is turned upside down: with a height of 480, row 0 becomes y 479.
  SparklePoint point{surface, light & 0x7FFF, x, DisplayProducerHeight() - row - 1, 0, 0};
  if (key != 0) {
    // Inserted directly behind the key, so no walk to the end of its chain is needed.
    point.nextPoint = PointAt(key)->nextPoint;
    PointAt(key)->nextPoint = Used;
  } else {
    PointAt(last)->nextKey = Used;
  }
  *PointAt(Used) = point;
  Used += sizeof(SparklePoint);
}

SparkleFilter::SparkleFilter() { SetProductionFlags(16); }

void SparkleFilter::Prepare(int width, int height, int nominalWidth, int nominalHeight) {
  scale = (static_cast<double>(height) / nominalHeight + static_cast<double>(width) / nominalWidth) * 0.5;
  // Size 50 at scale 1 gives 90. The threshold percentage is mapped to 0..256, so at scale 1 a
  // setting of 80 gives 204, and 100 gives 256, which no pixel reaches.
  maximumLength = static_cast<int>(Settings.size * 180 * scale * 0.01);
  threshold = static_cast<int>(scale * (Settings.threshold * 256 / 100));
}

int SparkleFilter::Produce() {
  ApplySparkles(*this, maximumLength, threshold, scale);
  return 0;
}

void ApplySparklesToPicture(SparkleFilter& filter) { ApplySparkles(filter, 90, Settings.threshold * 256 / 100, 1.0); }

void ApplySparkles(SparkleFilter& filter, int maximumLength, int threshold, double) {
  if (Flares < 0 || Used == 0) {
    ReleaseSparklePoints();
    return;
  }
  // The block stays in place, since the walk below goes by the links alone.
  Used = 0;
  int size[2] = {0, 0};
  if (ImageBase* source = filter.GetSource(0)) source->GetSize(size);
  std::int32_t key = 0;
  bool leftBehind = false;
  while (PollRenderAbort(0) == 0) {
    // A key is taken again while points were left behind, so one surface and light pair can yield
    // several stars.
    if (!leftBehind) {
      key = PointAt(key)->nextKey;
      if (key == 0) break;
    }
    leftBehind = false;
    // The box starts inverted, so the distance test below is off until a first bright point has
    // set it.
    int minX = size[0], maxX = 0, minY = size[1], maxY = 0;
    int highest = -99, energy = 0;
    for (std::int32_t at = key; at != 0;) {
      SparklePoint& p = *PointAt(at);
      at = p.nextPoint;
      if (p.light & kProcessed) continue;
      // Distance is measured from the middle of the box so far: with x from 100 to 110 and a
      // distance of 20, points at x 86 to 124 pass. The box grows as points join, so the order of
      // the chain affects the clusters.
      if (maxX >= minX && (std::abs((minX + maxX) / 2 - p.x) >= Settings.distance ||
                           std::abs((minY + maxY) / 2 - p.y) >= Settings.distance)) {
        leftBehind = true;
        continue;
      }
      const int brightness = Brightness(filter, p.x, p.y);
      if (brightness >= threshold) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        highest = std::max(highest, brightness);
        energy += brightness / 100;
      }
      // Dim points are marked too, or they would be examined again in each repeat.
      p.light |= kProcessed;
    }
    if (maxX == minX) maxX = minX + 1;
    if (highest >= 0) {
      // 30 points of brightness 255 give energy 60, as each adds 255 / 100 = 2; with size 50 the
      // length is 60. The maximum is applied last and so overrides the minimum of 8.
      const int length = std::min(std::max(energy * Settings.size * 2 / 100, 8), maximumLength);
      DrawSparkleStar(filter, (minX + maxX) >> 1, (minY + maxY) >> 1, Settings.angle * kDegreesToRadians, length, 2,
                      Settings.rays, 200, 200, 200);
    }
  }
  ReleaseSparklePoints();
}

void DrawSparkleStar(SparkleFilter& filter, int cx, int cy, double angle, int length, int width, int rays, int red,
                     int green, int blue) {
  const Window window = RenderWindow(filter);
  filter.BeginDrawing();
  constexpr double kPi = 3.14159, kTwoPi = 6.28318;
  // Amounts to k < rays - 0.5, which gives exactly one stroke per ray. The half step keeps
  // rounding from adding another.
  for (int k = 0; k * kTwoPi / rays < (2 - 1.0 / rays) * kPi; ++k) {
    const double a = k * kTwoPi / rays + angle;
    const int tipX = static_cast<int>(length * std::cos(a) + 0.5 + cx);
    const int tipY = static_cast<int>(length * std::sin(a) + 0.5 + cy);
    // The stroke advances one pixel at a time along its longer axis, so it has no gaps.
    const bool columnMajor = std::abs(tipX - cx) > std::abs(tipY - cy);
    const int major0 = columnMajor ? cx : cy, major1 = columnMajor ? tipX : tipY;
    const int minor0 = columnMajor ? cy : cx, minor1 = columnMajor ? tipY : tipX;
    const int steps = std::abs(major1 - major0);
    // A tip that falls on the centre draws nothing, and the divisions below need a non-zero count.
    if (steps == 0) continue;
    const int direction = major1 > major0 ? 1 : -1;
    std::int32_t minor = (minor0 << 16) | 0x800;
    // Positions have 16 fraction bits: 3 pixels over 8 steps is 24576 per step. The product is
    // formed in 64 bits, as it overflows 32 bits from 32768 pixels up.
    const std::int32_t minorStep = static_cast<std::int32_t>(static_cast<std::int64_t>(minor1 - minor0) * 65536 / steps);
    const int start[3] = {red, green, blue};
    std::int32_t colour[3], colourStep[3];
    for (int c = 0; c < 3; ++c) {
      colour[c] = start[c] << 16;
      // The colour fades evenly towards zero at the tip: 200 over 50 steps loses 4 per step.
      colourStep[c] = -start[c] * 65536 / steps;
    }
    int previousM = minor >> 16, previousFrac = (minor >> 8) & 0xFF;
    for (int i = 0; i < steps; ++i) {
      const int major = major0 + i * direction;
      const int m = minor >> 16, frac = (minor >> 8) & 0xFF;
      const int o = m - ((width + 1) >> 1), p = o + width;
      int first, second, last, secondLast, weightI, weightJ, weightK = 256, weightQ = 256;
      // The stroke stays in the same pixel row or column here, so the two edge pixels share one
      // pixel's weight. Fractions 64 and 32 give 48 and 208; with width 2 and the full middle
      // pixel the total is 512.
      if (m == previousM) {
        first = second = o;
        last = secondLast = p;
        weightJ = (frac + previousFrac) >> 1;
        weightI = 256 - weightJ;
      } else {
        // The stroke crosses a pixel boundary within this step and touches one pixel more. The
        // outermost weight is the area of a small triangle: previousFrac 192 and frac 64 give
        // weightJ 4096 / 256 = 16, then weightQ 240, weightI 16 and weightK 240, again 512 in
        // total.
        if (previousM < m) {
          first = o - 1, second = o, last = p, secondLast = p - 1;
          weightJ = frac * frac / (2 * (frac - previousFrac) + 512);
        } else {
          first = o, second = o + 1, last = p + 1, secondLast = p;
          weightJ = previousFrac * previousFrac / (2 * (previousFrac - frac) + 512);
        }
        weightQ = ((frac + previousFrac + 256) >> 1) - weightJ;
        weightI = 256 - weightQ;
        // At width 1, second and secondLast are the same pixel, so its weight must allow for both
        // edges for the total to stay 256.
        weightK = width == 1 ? weightQ - weightJ : 256 - weightJ;
      }
      const int shade[3] = {colour[0] >> 16, colour[1] >> 16, colour[2] >> 16};
      const bool majorInside = columnMajor ? major >= window.left && major <= window.right
                                           : major >= window.top && major <= window.bottom;
      for (int n = first; n <= last && majorInside; ++n) {
        // The order of the tests matters, because the positions can coincide: in the straight case
        // second equals first, and weightI must win.
        const int weight = n == first ? weightI : n == last ? weightJ : n == second ? weightK : n == secondLast ? weightQ : 256;
        const int x = columnMajor ? major : n, y = columnMajor ? n : major;
        if (x < window.left || x > window.right || y < window.top || y > window.bottom) continue;
        Brighten(filter, x, y, weight, shade);
      }
      previousM = m;
      previousFrac = frac;
      minor += minorStep;
      for (int c = 0; c < 3; ++c) colour[c] += colourStep[c];
    }
  }
  filter.EndDrawing();
}
