// Gradient backgrounds: the colour stops spread along the line from the
// gradient's start to its end, drawn at load time as a 24-bit picture.
#include "animplayer/kp_compose.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace kp {
namespace {

uint32_t Channel(uint32_t colour, int shift) { return (colour >> shift) & 0xFF; }

// The colour of line t of n lines: between stops, blended or the nearer one.
uint32_t LineColour(const std::vector<uint32_t>& stops, bool blend, LONG t, LONG n) {
  const LONG count = static_cast<LONG>(stops.size());
  if (count == 1) return stops.front() & 0xFFFFFF;
  const LONG k = std::min<LONG>(t * (count - 1) / n, count - 2);
  const LONG u = t - n * k / (count - 1), length = std::max<LONG>(1, n / (count - 1));
  const uint32_t a = stops[k], b = stops[k + 1];
  if (!blend) return (2 * u < length ? a : b) & 0xFFFFFF;
  uint32_t out = 0;
  for (int shift : {0, 8, 16}) {
    const LONG from = static_cast<LONG>(Channel(a, shift)), to = static_cast<LONG>(Channel(b, shift));
    out |= static_cast<uint32_t>(std::clamp<LONG>(from + (to - from) * u / length, 0, 255)) << shift;
  }
  return out;
}

}  // namespace

std::vector<uint8_t> kpMakeGradient(const Gradient& g) {
  const LONG w = g.size.x, h = g.size.y;
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096 || g.colours.empty()) return {};
  LONG dx = g.end.x - g.start.x, dy = g.end.y - g.start.y;
  if (dx == 0 && dy == 0) dy = -1;
  const bool down = std::abs(dx) < std::abs(dy);
  std::vector<uint32_t> stops = g.colours;
  if ((down && dy < 0) || (!down && dx < 0)) std::reverse(stops.begin(), stops.end());
  // Lines run across the direction, slanted by s over the picture.
  const LONG s = down ? dx * w / dy : dy * h / dx;
  const LONG lines = std::abs(s) + (down ? h : w) + 16, base = 8 + std::max<LONG>(s, 0);
  const LONG stride = (w * 3 + 3) & ~3;
  std::vector<uint8_t> dib(40 + static_cast<size_t>(stride) * h);
  const uint32_t header[] = {40, static_cast<uint32_t>(w), static_cast<uint32_t>(h)};
  std::memcpy(dib.data(), header, sizeof header);
  dib[12] = 1;
  dib[14] = 24;
  const uint32_t image = static_cast<uint32_t>(stride * h);
  std::memcpy(&dib[20], &image, 4);
  // Each strip line's colour once; the pixels only look theirs up.
  std::vector<std::array<uint8_t, 3>> strip(static_cast<size_t>(lines));
  for (LONG t = 0; t < lines; ++t) {
    const uint32_t colour = LineColour(stops, g.blend, t, lines);
    strip[static_cast<size_t>(t)] = {static_cast<uint8_t>(Channel(colour, 16)), static_cast<uint8_t>(Channel(colour, 8)),
                                     static_cast<uint8_t>(Channel(colour, 0))};
  }
  for (LONG y = 0; y < h; ++y) {
    uint8_t* row = &dib[40 + static_cast<size_t>(h - 1 - y) * stride];
    for (LONG x = 0; x < w; ++x) {
      const LONG t = down ? y - x * s / w + base : x - y * s / h + base;
      std::memcpy(row + 3 * x, strip[static_cast<size_t>(std::clamp<LONG>(t, 0, lines - 1))].data(), 3);
    }
  }
  return dib;
}

}  // namespace kp
