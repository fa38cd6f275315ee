// Distortions and special filters: each pixel of the area takes the source
// pixel at a position that its rule computes, or stays as copied.
#include "effects/effect_kinds.h"
#include "effects/runtime_rand.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace qnd::effects {

namespace {

constexpr double kPi = 3.1415926;
constexpr double kDegree = 0.017453292222222222;
constexpr double kDegreesPerRadian = 57.295780490442965;

enum Kind : LONG {
  kMosaic = 1,
  kPolarMosaic,
  kPolarMapping,
  kJitter,
  kWaves,
  kTwirl,
  kShift,
  kPinch,
  kRandomTiles,
  kMelt,
  kRadialMelt,
  kModeFilter,
  kBevel,
};

// Truncation towards zero that also takes infinities and NaN (from powers
// of a zero radius) to a position that the clamping handles.
LONG Trunc(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<LONG>(std::clamp(v, -1e9, 1e9));
}

// What a rule knows of the pixel it produces.
struct Context {
  const Area& area;
  LONG centreX;
  LONG centreY;
  double radius;  // half the area's diagonal
  LONG x = 0;
  LONG y = 0;
  double r = 0;
  double theta = 0;

  POINT Polar(double r2, double theta2) const {
    return {Trunc(r2 * std::cos(theta2) + centreX), Trunc(r2 * std::sin(theta2) + centreY)};
  }
  bool Outside() const { return r > radius; }
};

using Sample = std::optional<POINT>;

template <class Rule>
void Resample(const Source& source, const Target& target, const Area& area, Rule rule) {
  Context c{area, (area.left + area.right + 1) >> 1, (area.top + area.bottom + 1) >> 1,
            std::hypot(static_cast<double>(area.width()), static_cast<double>(area.height())) / 2};
  for (LONG y = area.top; y <= area.bottom; ++y) {
    for (LONG x = area.left; x <= area.right; ++x) {
      c.x = x, c.y = y;
      const double dx = x - c.centreX, dy = y - c.centreY;
      c.r = std::sqrt(dx * dx + dy * dy);
      c.theta = std::atan2(dy, dx);
      const Sample at = rule(c);
      if (!at) continue;
      const BYTE* p = source.clamped(at->x, at->y);
      BYTE* out = target.at(x, y);
      out[0] = p[0], out[1] = p[1], out[2] = p[2];
    }
  }
}

int MeanOfThreeDraws() {
  dib::CrtRand& rand = RuntimeRand();
  const int a = rand.next(), b = rand.next(), c = rand.next();
  return (a + b + c) / 3;
}

// One offset per entry, each drawn offset kept over a random run of entries.
std::vector<LONG> TileOffsets(size_t count, LONG shortest, LONG longest, LONG offset) {
  dib::CrtRand& rand = RuntimeRand();
  std::vector<LONG> table(count);
  for (size_t i = 0; i < count;) {
    const LONG value = static_cast<LONG>(rand.next() % (2 * static_cast<int64_t>(offset)) - offset);
    const LONG run = shortest == longest ? shortest : static_cast<LONG>(shortest + rand.next() % (static_cast<int64_t>(longest) - shortest));
    const size_t end = std::min(count, i + 1 + static_cast<size_t>(std::max<LONG>(run, 0)));
    for (; i < end; ++i) table[i] = value;
  }
  return table;
}

// A random walk of one value per entry, blended towards the mirrored
// entries over the last 16 so that it closes smoothly.
std::vector<double> MeltTable(size_t count, LONG amount) {
  dib::CrtRand& rand = RuntimeRand();
  std::vector<double> table(count);
  double v = amount * 0.005;
  const double n = static_cast<double>(count);
  for (size_t i = 0; i < count; ++i) {
    v += amount * static_cast<double>(rand.next() - 16383) / 32767.0 / n;
    if (v < 0) v = 0;
    table[i] = v;
  }
  // The mirrored entry of i is count - i, which exists only from i = 1 on.
  for (size_t i = count > 15 ? count - 15 : 1; i < count; ++i) {
    const double k = static_cast<double>(i) - n + 16;
    table[i] = (k * table[count - i] + (n - static_cast<double>(i)) * table[i]) / 16;
  }
  return table;
}

void RandomTiles(const Source& source, const Target& target, const Area& area, LONG shortest, LONG longest,
                 LONG offset) {
  if (offset <= 0) return;
  const std::vector<LONG> columns = TileOffsets(static_cast<size_t>(area.width()), shortest, longest, offset);
  const std::vector<LONG> rows = TileOffsets(static_cast<size_t>(area.height()), shortest, longest, offset);
  Resample(source, target, area, [&](const Context& c) -> Sample {
    const LONG x = c.x + rows[static_cast<size_t>(c.y - area.top)];
    const LONG y = c.y + columns[static_cast<size_t>(c.x - area.left)];
    if (x < 0 || y < 0 || x >= source.width || y >= source.height) return std::nullopt;
    return POINT{x, y};
  });
}

}  // namespace

void Distort(const Source& source, const Target& target, const Area& area, const Params& params) {
  const LONG a = static_cast<LONG>(params.a);
  switch (params.kind) {
    case kMosaic:
      if (a <= 0) return;
      return Resample(source, target, area, [a](const Context& c) -> Sample { return POINT{a * (c.x / a), a * (c.y / a)}; });
    case kPolarMosaic: {
      const LONG ring = a >> 16, sectors = a & 0xFFFF;
      if (ring <= 0 || sectors == 0) return;
      const double step = kPi / sectors;
      return Resample(source, target, area, [=](const Context& c) -> Sample {
        return c.Polar(ring * std::trunc(c.r / ring), step * std::trunc(c.theta / step));
      });
    }
    case kPolarMapping: {
      const double span = area.bottom + 1;
      return Resample(source, target, area, [span](const Context& c) -> Sample {
        if (c.Outside()) return std::nullopt;
        double phi = std::atan2(static_cast<double>(c.centreX - c.x), static_cast<double>(c.centreY - c.y)) * 180 / std::numbers::pi;
        if (phi < 0) phi += 360;
        return POINT{c.area.left + Trunc(phi * span / 360), c.area.top + Trunc(span * c.r / c.radius)};
      });
    }
    case kJitter:
      if (a <= 0) return;
      return Resample(source, target, area, [a](const Context& c) -> Sample {
        const int j = MeanOfThreeDraws();
        const int k = MeanOfThreeDraws();
        return POINT{c.x + (j % a) - a / 2, c.y + (k % a) - a / 2};
      });
    case kWaves: {
      const LONG hn = a & 0xFF, ha = (a >> 8) & 0xFF, vn = (a >> 16) & 0xFF, va = (a >> 24) & 0xFF;
      if ((hn && area.right == area.left) || (vn && area.bottom == area.top)) return;
      return Resample(source, target, area, [=](const Context& c) -> Sample {
        POINT p{c.x, c.y};
        if (hn)
          p.y = c.y + Trunc(std::sin(static_cast<double>(c.x - c.area.left) / (c.area.right - c.area.left) * hn * kPi) * ha);
        if (vn)
          p.x = c.x + Trunc(std::sin(static_cast<double>(c.y - c.area.top) / (c.area.bottom - c.area.top) * vn * kPi) * va);
        return p;
      });
    }
    case kTwirl:
      return Resample(source, target, area, [a](const Context& c) -> Sample {
        if (c.Outside()) return std::nullopt;
        const double d = (c.radius - c.r) / c.radius;
        const double q = std::sqrt(1 - d * d);
        return c.Polar(std::pow(c.r, 0.85) * std::pow(c.radius, 0.15), c.theta + (1 - q) * a * kDegree);
      });
    case kShift:
      if (a <= 0) return;
      return Resample(source, target, area, [a](const Context& c) -> Sample { return POINT{c.x + (c.x % a) - a / 2, c.y}; });
    case kPinch: {
      const double p = a * 0.01;
      return Resample(source, target, area, [p](const Context& c) -> Sample {
        if (c.Outside()) return std::nullopt;
        return c.Polar(std::pow(c.r, p) * std::pow(c.radius, 1 - p), c.theta);
      });
    }
    case kRandomTiles: return RandomTiles(source, target, area, a, params.b, params.c);
    case kMelt: {
      const std::vector<double> table = MeltTable(static_cast<size_t>(source.width), a);
      const LONG height = source.height;
      return Resample(source, target, area, [&table, height](const Context& c) -> Sample {
        return POINT{c.x, c.y + Trunc((height - c.y) * table[static_cast<size_t>(c.x)])};
      });
    }
    case kRadialMelt: {
      const std::vector<double> table = MeltTable(360, a);
      return Resample(source, target, area, [&table](const Context& c) -> Sample {
        if (c.Outside()) return std::nullopt;
        const LONG index = std::clamp<LONG>(Trunc(c.theta * kDegreesPerRadian + 179.9), 0, 359);
        return c.Polar(c.r - std::trunc((c.radius - c.r) * table[static_cast<size_t>(index)]), c.theta);
      });
    }
    case kModeFilter: return ModeFilter(source, target, area, a);
    case kBevel: return Bevel(source, target, area, a, params.b, params.c);
    default: return;
  }
}

}  // namespace qnd::effects
