#include "render/bezier.h"

#include <platform/gdi.h>
#include <qndul50/memory.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "render/draw_state.h"
#include "render/outline.h"

namespace {

constexpr LONG kMaxDirectSteps = 40;
constexpr LONG kStartResolution = 32;

struct BezierState {
  LONG resolution = kStartResolution;
  gfxBezierOutput output = nullptr;
  POINT* shared = nullptr;
};

BezierState& bezier() {
  static BezierState state;
  return state;
}

BOOL PolygonOutput(HDC dc, const POINT* points, int count) { return Polygon(dc, points, count); }

gfxBezierOutput CurrentOutput() { return bezier().output != nullptr ? bezier().output : PolygonOutput; }

bool ValidChain(const POINT* chain, LONG count) { return chain != nullptr && count >= 4 && count % 3 == 1; }

// Appends p, merging it into the last point when it continues the last direction.
void Emit(POINT* out, LONG& n, POINT& direction, POINT p) {
  const POINT last = out[n - 1];
  if ((direction.x != 0 || direction.y != 0) &&
      int64_t{direction.x} * (p.y - last.y) == int64_t{p.x - last.x} * direction.y) {
    out[n - 1] = p;
    return;
  }
  direction = {p.x - last.x, p.y - last.y};
  out[n++] = p;
}

LONG Round16(int64_t v) { return static_cast<LONG>((v + 32768) >> 16); }

// The forward differences of one coordinate of a segment.
struct Differences {
  int64_t position, step, second, third;
  Differences(LONG a, LONG b, LONG c, LONG e, int64_t d1, int64_t d2, int64_t d3) {
    const int64_t t3 = d3 * (3 * (int64_t{b} - c) + e - a);
    const int64_t t2 = d2 * 3 * (int64_t{a} - 2 * int64_t{b} + c);
    step = d1 * 3 * (int64_t{b} - a) + t2 + t3;
    second = 2 * (3 * t3 + t2);
    third = 6 * t3;
    position = int64_t{a} << 16;
  }
  LONG Next() {
    position += step;
    step += second;
    second += third;
    return Round16(position);
  }
};

}  // namespace

BOOL gfxFlattenBezier(const POINT* chain, LONG count, LONG steps, POINT** out, LONG* outCount) {
  if (!ValidChain(chain, count) || steps < 1 || steps > kMaxDirectSteps || out == nullptr || outCount == nullptr) {
    return FALSE;
  }
  const LONG segments = (count - 1) / 3;
  const int64_t room = int64_t{segments} * steps + 1;
  POINT* points = nullptr;
  if (room <= kSharedFlatPoints) {
    if (bezier().shared == nullptr) {
      bezier().shared = static_cast<POINT*>(bxNewArrayPtrN(sizeof(POINT), kSharedFlatPoints));
    }
    points = bezier().shared;
  } else if (room <= INT32_MAX / static_cast<int64_t>(sizeof(POINT))) {
    points = static_cast<POINT*>(bxNewArrayPtrN(sizeof(POINT), static_cast<LONG>(room)));
  }
  if (points == nullptr) return FALSE;
  const int64_t d1 = 65536 / steps;
  const int64_t d2 = d1 / steps;
  const int64_t d3 = d2 / steps;
  LONG n = 1;
  points[0] = chain[0];
  POINT direction{0, 0};
  for (LONG s = 0; s < segments; ++s) {
    const POINT* p = chain + 3 * s;
    if (p[1].x == p[0].x && p[1].y == p[0].y && p[3].x == p[2].x && p[3].y == p[2].y) {
      Emit(points, n, direction, p[3]);
      continue;
    }
    Differences x(p[0].x, p[1].x, p[2].x, p[3].x, d1, d2, d3);
    Differences y(p[0].y, p[1].y, p[2].y, p[3].y, d1, d2, d3);
    for (LONG i = 0; i < steps; ++i) {
      const LONG px = x.Next();
      Emit(points, n, direction, {px, y.Next()});
    }
  }
  *out = points;
  *outCount = n;
  return TRUE;
}

BOOL gfxSubdivideBezier(const POINT* chain, LONG count, LONG levels, POINT** out, LONG* outCount) {
  if (chain == nullptr || count <= 3 || count % 3 != 1 || levels < 1 || levels > 16 || out == nullptr) return FALSE;
  std::vector<POINT> current(chain, chain + count);
  for (LONG level = 0; level < levels; ++level) {
    std::vector<POINT> next{current.front()};
    for (size_t s = 0; s + 3 < current.size(); s += 3) {
      const POINT p0 = current[s], p1 = current[s + 1], p2 = current[s + 2], p3 = current[s + 3];
      auto mid = [](std::initializer_list<std::pair<LONG, POINT>> terms, LONG divisor) {
        int64_t x = 0, y = 0;
        for (auto [w, p] : terms) {
          x += int64_t{w} * p.x;
          y += int64_t{w} * p.y;
        }
        return POINT{static_cast<LONG>(x / divisor), static_cast<LONG>(y / divisor)};
      };
      next.push_back(mid({{1, p0}, {1, p1}}, 2));
      next.push_back(mid({{1, p0}, {2, p1}, {1, p2}}, 4));
      next.push_back(mid({{1, p0}, {3, p1}, {3, p2}, {1, p3}}, 8));
      next.push_back(mid({{1, p1}, {2, p2}, {1, p3}}, 4));
      next.push_back(mid({{1, p2}, {1, p3}}, 2));
      next.push_back(p3);
    }
    current.swap(next);
  }
  auto* block = static_cast<POINT*>(bxNewArrayPtrN(sizeof(POINT), static_cast<LONG>(current.size())));
  if (block == nullptr) return FALSE;
  std::copy(current.begin(), current.end(), block);
  *out = block;
  if (outCount != nullptr) *outCount = static_cast<LONG>(current.size());
  return TRUE;
}

LONG gfxFlattenAuto(HDC, const POINT* chain, LONG count, POINT** out) {
  LONG steps = bezier().resolution;
  LONG levels = 0;
  while (steps > kMaxDirectSteps) {
    steps /= 2;
    ++levels;
  }
  POINT* divided = nullptr;
  LONG dividedCount = count;
  if (levels > 0) {
    if (!gfxSubdivideBezier(chain, count, levels, &divided, &dividedCount)) return 0;
    chain = divided;
  }
  LONG n = 0;
  const BOOL ok = gfxFlattenBezier(chain, dividedCount, steps, out, &n);
  bxDisposPtr(divided);
  return ok ? n : 0;
}

LONG gfxDrawFlattened(HDC dc, const POINT* chain, LONG count) {
  POINT* points = nullptr;
  const LONG n = gfxFlattenAuto(dc, chain, count, &points);
  if (n == 0) return 0;
  const LONG result = CurrentOutput()(dc, points, n);
  gfxFreeFlattened(points);
  return result;
}

gfxBezierOutput gfxSetBezierOutput(gfxBezierOutput callback) {
  if (callback == nullptr) return nullptr;
  const gfxBezierOutput previous = CurrentOutput();
  bezier().output = callback;
  return previous;
}

LONG gfxSetBezierResolution(LONG steps) {
  if (steps <= 0) return -1;
  const LONG previous = bezier().resolution;
  bezier().resolution = steps;
  return previous;
}

void gfxFreeFlattened(POINT* points) {
  if (points != bezier().shared) bxDisposPtr(points);
}

LONG gfxControlDistance(LONG w) { return static_cast<LONG>((int64_t{w} * 36195 / 2 + 32768) >> 16); }

namespace {

RECT Ordered(const RECT& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
          std::max(r.top, r.bottom)};
}

std::vector<POINT> EllipseChain(const RECT& rect, LONG kx, LONG ky) {
  RECT r = Ordered(rect);
  --r.right;
  --r.bottom;
  const LONG cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  return {{cx, r.top},         {cx + kx, r.top},    {r.right, cy - ky}, {r.right, cy}, {r.right, cy + ky},
          {cx + kx, r.bottom}, {cx, r.bottom},      {cx - kx, r.bottom}, {r.left, cy + ky}, {r.left, cy},
          {r.left, cy - ky},   {cx - kx, r.top},    {cx, r.top}};
}

void Straight(std::vector<POINT>& chain, POINT to) {
  chain.push_back(chain.back());
  chain.push_back(to);
  chain.push_back(to);
}

}  // namespace

std::vector<POINT> gfxEllipseChain(const RECT& rect, gfxShapeCache* cache) {
  const RECT r = Ordered(rect);
  const LONG w = r.right - r.left, h = r.bottom - r.top;
  if (cache == nullptr) return EllipseChain(r, gfxControlDistance(w), gfxControlDistance(h));
  if (cache->width != w || cache->height != h) *cache = {w, h, gfxControlDistance(w), gfxControlDistance(h)};
  return EllipseChain(r, cache->kx, cache->ky);
}

std::vector<POINT> gfxRoundRectChain(const RECT& rect, LONG a, LONG b) {
  RECT r = Ordered(rect);
  --r.right;
  --r.bottom;
  a = std::clamp<LONG>(a, 0, r.right - r.left);
  b = std::clamp<LONG>(b, 0, r.bottom - r.top);
  const LONG h = (a + 1) / 2, v = (b + 1) / 2;
  const LONG kx = gfxControlDistance(a), ky = gfxControlDistance(b);
  std::vector<POINT> c{{r.left + h, r.top}};
  auto corner = [&](POINT c1, POINT c2, POINT end) { c.insert(c.end(), {c1, c2, end}); };
  Straight(c, {r.right - h, r.top});
  corner({r.right + kx - h, r.top}, {r.right, r.top + v - ky}, {r.right, r.top + v});
  Straight(c, {r.right, r.bottom - v});
  corner({r.right, r.bottom - v + ky}, {r.right - h + kx, r.bottom}, {r.right - h, r.bottom});
  Straight(c, {r.left + h, r.bottom});
  corner({r.left + h - kx, r.bottom}, {r.left, r.bottom - v + ky}, {r.left, r.bottom - v});
  Straight(c, {r.left, r.top + v});
  corner({r.left, r.top + v - ky}, {r.left + h - kx, r.top}, {r.left + h, r.top});
  return c;
}

std::vector<POINT> gfxArcChain(const RECT& rect, LONG a, LONG b, BOOL fill) {
  static constexpr LONG kDirX[8] = {0, 46341, 65536, 46341, 0, -46341, -65536, -46341};
  static constexpr LONG kDirY[8] = {-65536, -46341, 0, 46341, 65536, 46341, 0, -46341};
  static constexpr LONG kTanX[8] = {36195, 23720, 0, -23720, -36195, -23720, 0, 23720};
  static constexpr LONG kTanY[8] = {0, 23720, 36195, 23720, 0, -23720, -36195, -23720};
  if (a == b) return {};
  const LONG first = std::min(a, b) / 45;
  const LONG last = std::max(a, b) / 45;
  if (first == last) return {};
  const RECT r = Ordered(rect);
  const int64_t cx = (int64_t{r.left} + r.right) << 15;
  const int64_t cy = (int64_t{r.top} + r.bottom) << 15;
  const int64_t rx = (int64_t{r.right - r.left} << 15) - 65536;
  const int64_t ry = (int64_t{r.bottom - r.top} << 15) - 65536;
  auto octant = [](LONG k) { return static_cast<size_t>(((k % 8) + 8) % 8); };
  auto at = [&](LONG k) { return POINT{Round16(cx + kDirX[octant(k)] * rx / 65536), Round16(cy + kDirY[octant(k)] * ry / 65536)}; };
  // The tangent's control offset, in 16.16, for a segment of the given octants.
  auto tangent = [&](LONG k, LONG span) {
    const int64_t divisor = span == 2 ? 65536 : 2 * 65536;
    return std::pair<int64_t, int64_t>{kTanX[octant(k)] * rx / divisor, kTanY[octant(k)] * ry / divisor};
  };
  const POINT centre{Round16(cx), Round16(cy)};
  std::vector<POINT> chain;
  if (fill) {
    chain = {centre};
    Straight(chain, at(first));
  } else {
    chain = {at(first)};
  }
  for (LONG k = first; k < last;) {
    const LONG end = std::min((k / 2 + 1) * 2, last);
    const LONG span = end - k;
    const auto [t0x, t0y] = tangent(k, span);
    const auto [t1x, t1y] = tangent(end, span);
    const int64_t sx = cx + kDirX[octant(k)] * rx / 65536, sy = cy + kDirY[octant(k)] * ry / 65536;
    const int64_t ex = cx + kDirX[octant(end)] * rx / 65536, ey = cy + kDirY[octant(end)] * ry / 65536;
    chain.push_back({Round16(sx + t0x), Round16(sy + t0y)});
    chain.push_back({Round16(ex - t1x), Round16(ey - t1y)});
    chain.push_back(at(end));
    k = end;
  }
  if (fill) Straight(chain, centre);
  return chain;
}
