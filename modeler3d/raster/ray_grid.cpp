#include "raster/ray_grid.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr std::uint64_t kMostCells = 1u << 24;

void FromFloats(const float in[3], double out[3]) {
  for (int k = 0; k < 3; ++k) out[k] = in[k];
}
double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
void Cross(const double a[3], const double b[3], double out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}
double CrossComponent(const double a[3], const double b[3], int k) {
  const int i = (k + 1) % 3, j = (k + 2) % 3;
  return a[i] * b[j] - a[j] * b[i];
}
bool FitsFloat(double v) { return std::isfinite(v) && std::fabs(v) <= FLT_MAX; }

// Ties: y over x, z over y and over x.
int DominantAxis(const float n[3]) {
  const float x = std::fabs(n[0]), y = std::fabs(n[1]), z = std::fabs(n[2]);
  if (z >= y && z >= x) return 2;
  return y >= x ? 1 : 0;
}

// The weights of a and b by the dominant axis.
double FirstWeight(const RayTriangle& t, const double p[3]) {
  double b[3], e1[3], pb[3];
  FromFloats(t.b, b);
  FromFloats(t.e1, e1);
  for (int k = 0; k < 3; ++k) pb[k] = p[k] - b[k];
  return CrossComponent(e1, pb, t.axis) / t.n[t.axis];
}
double SecondWeight(const RayTriangle& t, const double p[3]) {
  double c[3], e2[3], pc[3];
  FromFloats(t.c, c);
  FromFloats(t.e2, e2);
  for (int k = 0; k < 3; ++k) pc[k] = p[k] - c[k];
  return CrossComponent(e2, pc, t.axis) / t.n[t.axis];
}
void RawWeights(const RayTriangle& t, const double p[3], double* u, double* w) {
  *u = FirstWeight(t, p);
  *w = SecondWeight(t, p);
}

}  // namespace

int SetupRayTriangle(RayTriangle* t) {
  double a[3], b[3], c[3], ab[3], ac[3], n[3];
  FromFloats(t->a, a);
  FromFloats(t->b, b);
  FromFloats(t->c, c);
  for (int k = 0; k < 3; ++k) {
    ab[k] = b[k] - a[k];
    ac[k] = c[k] - a[k];
  }
  Cross(ab, ac, n);
  const double d = (Dot(n, a) + Dot(n, b) + Dot(n, c)) / 3;
  for (int k = 0; k < 3; ++k) {
    const double e1 = c[k] - b[k], e2 = a[k] - c[k];
    if (!FitsFloat(n[k]) || !FitsFloat(e1) || !FitsFloat(e2)) return 1;
    t->n[k] = static_cast<float>(n[k]);
    t->e1[k] = static_cast<float>(e1);
    t->e2[k] = static_cast<float>(e2);
  }
  if (!std::isfinite(d)) return 1;
  t->d = d;
  t->axis = DominantAxis(t->n);
  t->flipped = 0;
  return 0;
}

namespace {

// The ray parameter where the ray meets the plane n . p = d, when it lies
// between tMin and tMax.
inline bool PlaneParameter(const float plane[3], double d, const double o[3], const double r[3], double tMin,
                           double tMax, double* param) {
  double n[3];
  FromFloats(plane, n);
  const double nr = Dot(n, r);
  if (nr == 0) return false;
  *param = (d - Dot(n, o)) / nr;
  return *param >= tMin && *param <= tMax;
}

// The hit at the plane's parameter, when it lies inside the triangle.
inline bool HitInside(const RayTriangle& t, const double o[3], const double r[3], double param, RayHit* hit) {
  double p[3];
  for (int k = 0; k < 3; ++k) p[k] = o[k] + param * r[k];
  // The second weight only for a point the first keeps.
  const double u = FirstWeight(t, p);
  if (!(u >= 0 && u <= 1)) return false;
  const double w = SecondWeight(t, p);
  if (!(w >= 0 && w <= 1 && 1 - u - w >= 0)) return false;
  hit->t = param;
  for (int k = 0; k < 3; ++k) hit->point[k] = p[k];
  hit->weight[0] = u;
  hit->weight[1] = w;
  hit->weight[2] = 1 - u - w;
  return true;
}

}  // namespace

int IntersectRayTriangle(const RayTriangle& t, const double o[3], const double r[3], double tMin, double tMax,
                         RayHit* hit) {
  double param = 0;
  return PlaneParameter(t.n, t.d, o, r, tMin, tMax, &param) && HitInside(t, o, r, param, hit) ? 1 : 0;
}

void ClampedBarycentric(const RayTriangle& t, const double p[3], double weight[3]) {
  double u = 0, w = 0;
  RawWeights(t, p, &u, &w);
  if (u < 0) {
    u = 0;
    w = std::clamp(w, 0.0, 1.0);
  } else if (w < 0) {
    w = 0;
    u = std::clamp(u, 0.0, 1.0);
  } else if (w < u - 1) {
    u = 1;
    w = 0;
  } else if (w > u + 1) {
    u = 0;
    w = 1;
  } else if (u + w > 1) {
    u = (u - w + 1) / 2;
    w = 1 - u;
  }
  weight[0] = u;
  weight[1] = w;
  weight[2] = 1 - u - w;
}

int InterpolateTriangleNormal(const RayTriangle& t, const double weight[3], double out[3]) {
  for (int k = 0; k < 3; ++k) out[k] = weight[0] * t.na[k] + weight[1] * t.nb[k] + weight[2] * t.nc[k];
  const double length = std::sqrt(Dot(out, out));
  if (!(length > 0) || !std::isfinite(length)) return -1;
  for (int k = 0; k < 3; ++k) out[k] /= length;
  return 0;
}

void InterpolateTrianglePoint(const RayTriangle& t, const double weight[3], double out[3]) {
  for (int k = 0; k < 3; ++k) out[k] = weight[0] * t.a[k] + weight[1] * t.b[k] + weight[2] * t.c[k];
}

void InterpolateHitLightValues(const RayTriangle& t, const double weight[3], int lights, std::int32_t* out) {
  for (int i = 0; i < lights * 3; ++i) {
    double sum = 0;
    for (int corner = 0; corner < 3; ++corner)
      if (t.lights[corner]) sum += weight[corner] * t.lights[corner][i];
    out[i] = static_cast<std::int32_t>(sum);
  }
}

void FlipRayTriangle(RayTriangle* t) { t->flipped ^= 1; }

void GetTrianglePlane(const RayTriangle& t, double n[3], double* d) {
  const double sign = t.flipped ? -1 : 1;
  for (int k = 0; k < 3; ++k) n[k] = sign * t.n[k];
  *d = sign * t.d;
}

int SetupRayGrid(RayGrid* grid, const double minimum[3], const double maximum[3], std::int32_t count) {
  double lo[3], hi[3], extent[3];
  for (int k = 0; k < 3; ++k) {
    grid->origin[k] = 0;
    grid->scale[k] = 1;
    lo[k] = std::min(minimum[k], maximum[k]);
    hi[k] = std::max(minimum[k], maximum[k]) + 0.1;
  }
  double volume = 1;
  for (int k = 0; k < 3; ++k) {
    grid->origin[k] = lo[k];
    extent[k] = hi[k] - lo[k];
    if (extent[k] != 0) volume *= extent[k];
  }
  const double edge = std::pow(static_cast<double>(std::max(count, 1)), -1.0 / 3.0) * std::cbrt(volume);
  std::uint64_t total = 1;
  for (int k = 0; k < 3; ++k) {
    if (extent[k] == 0 || !(edge > 0)) {
      grid->cells[k] = 1;
      continue;
    }
    const double n = std::clamp(std::ceil(extent[k] / edge), 1.0, 32767.0);
    grid->cells[k] = static_cast<std::int16_t>(n);
    grid->scale[k] = n / extent[k];
    total *= static_cast<std::uint64_t>(n);
  }
  grid->table = nullptr;
  grid->packed = nullptr;
  grid->packedStart = nullptr;
  // Far beyond any wanted count: a table this large is refused, not wrapped.
  if (total > kMostCells) return -2;
  std::int32_t* words = AllocZeroedFrameInts(static_cast<std::uint32_t>(total * (sizeof(GridLink*) / 4)));
  if (!words) return -2;
  grid->table = reinterpret_cast<GridLink**>(words);
  return 0;
}

int ToGridCoordinates(const RayGrid& grid, const double point[3], int relative, double out[3]) {
  if (!point) return -1;
  for (int k = 0; k < 3; ++k) out[k] = (relative == 1 ? point[k] - grid.origin[k] : point[k]) * grid.scale[k];
  return 0;
}

int AddTriangleToGrid(RayGrid* grid, RayTriangle* triangle) {
  grid->packed = nullptr;
  grid->packedStart = nullptr;
  double a[3], b[3], c[3], pa[3], pb[3], pc[3];
  FromFloats(triangle->a, pa);
  FromFloats(triangle->b, pb);
  FromFloats(triangle->c, pc);
  ToGridCoordinates(*grid, pa, 1, a);
  ToGridCoordinates(*grid, pb, 1, b);
  ToGridCoordinates(*grid, pc, 1, c);
  double ab[3], ac[3], m[3];
  for (int k = 0; k < 3; ++k) {
    ab[k] = b[k] - a[k];
    ac[k] = c[k] - a[k];
  }
  Cross(ab, ac, m);
  int lo[3], hi[3];
  for (int k = 0; k < 3; ++k) {
    const int n = grid->cells[k];
    const double low = std::floor(std::min({a[k], b[k], c[k]})), high = std::floor(std::max({a[k], b[k], c[k]}));
    if (!(low < n) || !(high >= 0)) return 0;
    lo[k] = std::max(0, static_cast<int>(low));
    hi[k] = std::min(n - 1, static_cast<int>(high));
  }
  const auto plane = [&](double x, double y, double z) {
    const double d[3] = {x - a[0], y - a[1], z - a[2]};
    return Dot(d, m);
  };
  for (int iz = lo[2]; iz <= hi[2]; ++iz)
    for (int iy = lo[1]; iy <= hi[1]; ++iy)
      for (int ix = lo[0]; ix <= hi[0]; ++ix) {
        const double p = plane(ix, iy, iz);
        bool takes = p == 0;
        for (int corner = 0; !takes && corner < 8; ++corner) {
          const double q = plane(ix + (corner & 1), iy + ((corner >> 1) & 1), iz + ((corner >> 2) & 1));
          takes = q == 0 || (q < 0) != (p < 0);
        }
        if (!takes) continue;
        const std::int64_t index = (std::int64_t{iz} * grid->cells[1] + iy) * grid->cells[0] + ix;
        if (index < 0 || index >= std::int64_t{grid->cells[0]} * grid->cells[1] * grid->cells[2]) return -1;
        GridLink* link = AllocGridLink();
        if (!link) return 254;
        link->item = triangle;
        link->next = grid->table[index];
        grid->table[index] = link;
      }
  return 0;
}

int PackRayGrid(RayGrid* grid) {
  grid->packed = nullptr;
  grid->packedStart = nullptr;
  const std::int64_t cells = std::int64_t{grid->cells[0]} * grid->cells[1] * grid->cells[2];
  std::int64_t count = 0;
  for (std::int64_t i = 0; i < cells; ++i)
    for (const GridLink* link = grid->table[i]; link; link = link->next) ++count;
  const std::int64_t bytes = count * std::int64_t{sizeof(GridEntry)} + (cells + 1) * 4;
  if (count > std::numeric_limits<std::int32_t>::max() || bytes > 0xFFFFFFF0) return -1;
  // A grid left unpacked only walks slower: the frame goes on.
  const int outOfMemory = RasterOutOfMemory;
  std::int32_t* block = AllocFramePointers(static_cast<std::uint32_t>((bytes + 3) / 4));
  if (!block) {
    RasterOutOfMemory = outOfMemory;
    return -1;
  }
  auto* entries = reinterpret_cast<GridEntry*>(block);
  auto* starts = reinterpret_cast<std::int32_t*>(entries + count);
  std::int32_t at = 0;
  for (std::int64_t i = 0; i < cells; ++i) {
    starts[i] = at;
    for (const GridLink* link = grid->table[i]; link; link = link->next) {
      auto* triangle = static_cast<RayTriangle*>(link->item);
      GridEntry& entry = entries[at++];
      std::copy(triangle->n, triangle->n + 3, entry.n);
      entry.d = triangle->d;
      entry.triangle = triangle;
    }
  }
  starts[cells] = at;
  grid->packed = entries;
  grid->packedStart = starts;
  return 0;
}

int TraceRayInGrid(const RayGrid& grid, const double origin[3], const double direction[3], const RayTriangle* ignore,
                   double tMin, double tMax, int* hit, RayTriangle** triangle, RayHit* record) {
  *hit = 0;
  *triangle = nullptr;
  double o[3], d[3], inv[3] = {0, 0, 0};
  ToGridCoordinates(grid, origin, 1, o);
  ToGridCoordinates(grid, direction, 0, d);
  for (int k = 0; k < 3; ++k) {
    const int n = grid.cells[k];
    if (d[k] == 0) {
      if (o[k] < 0 || o[k] > n) return 0;
      continue;
    }
    inv[k] = 1 / d[k];
    double t0 = -o[k] * inv[k], t1 = (n - o[k]) * inv[k];
    if (t0 > t1) std::swap(t0, t1);
    tMin = std::max(tMin, t0);
    tMax = std::min(tMax, t1);
  }
  if (tMin > tMax) return 0;
  int cell[3];
  double next[3];
  constexpr double kNever = std::numeric_limits<double>::infinity();
  for (int k = 0; k < 3; ++k) {
    const double at = o[k] + d[k] * tMin;
    cell[k] = static_cast<int>(std::trunc(std::floor(at)));
    // Rounding at the grid's faces must not start the walk outside it.
    if (d[k] > 0) {
      cell[k] = std::clamp(cell[k], 0, grid.cells[k] - 1);
      next[k] = (cell[k] + 1 - o[k]) * inv[k];
    } else if (d[k] < 0) {
      if (at == cell[k]) --cell[k];
      cell[k] = std::clamp(cell[k], 0, grid.cells[k] - 1);
      next[k] = (cell[k] - o[k]) * inv[k];
    } else {
      cell[k] = std::clamp(cell[k], 0, grid.cells[k] - 1);
      next[k] = kNever;
    }
  }
  double entry = tMin;
  for (;;) {
    const double exit = std::min({next[0], next[1], next[2]});
    for (int k = 0; k < 3; ++k)
      if (cell[k] < 0 || cell[k] >= grid.cells[k]) return -1;
    const std::int64_t index = (std::int64_t{cell[2]} * grid.cells[1] + cell[1]) * grid.cells[0] + cell[0];
    RayHit best{};
    RayTriangle* nearest = nullptr;
    const double last = std::min(exit, tMax);
    if (grid.packed) {
      const GridEntry* const end = grid.packed + grid.packedStart[index + 1];
      for (const GridEntry* e = grid.packed + grid.packedStart[index]; e != end; ++e) {
        double param = 0;
        if (e->triangle == ignore || !PlaneParameter(e->n, e->d, origin, direction, entry, last, &param)) continue;
        RayHit h{};
        if (HitInside(*e->triangle, origin, direction, param, &h) && (!nearest || h.t < best.t)) {
          best = h;
          nearest = e->triangle;
        }
      }
    } else {
      for (const GridLink* link = grid.table[index]; link; link = link->next) {
        auto* candidate = static_cast<RayTriangle*>(link->item);
        if (candidate == ignore) continue;
        RayHit h{};
        if (IntersectRayTriangle(*candidate, origin, direction, entry, last, &h) && (!nearest || h.t < best.t)) {
          best = h;
          nearest = candidate;
        }
      }
    }
    if (nearest) {
      *hit = 1;
      *triangle = nearest;
      *record = best;
      return 0;
    }
    if (tMax < exit) return 0;
    for (int k = 0; k < 3; ++k) {
      if (next[k] != exit) continue;
      cell[k] += d[k] > 0 ? 1 : -1;
      if (cell[k] < 0 || cell[k] >= grid.cells[k]) return 0;
      next[k] += std::fabs(inv[k]);
    }
    entry = exit;
  }
}

void ColourFromBytes(ColourVector* colour, const std::uint8_t bgr[3]) {
  colour->blue = bgr[0] / 255.0;
  colour->green = bgr[1] / 255.0;
  colour->red = bgr[2] / 255.0;
}

void ColourToBytes(const ColourVector& colour, std::uint8_t bgr[3]) {
  const auto byte = [](double v) {
    const double scaled = std::trunc(v * 255);
    return static_cast<std::uint8_t>(scaled > 255 ? 255 : (scaled > 0 ? scaled : 0));
  };
  bgr[0] = byte(colour.blue);
  bgr[1] = byte(colour.green);
  bgr[2] = byte(colour.red);
}

void AddColours(ColourVector* a, const ColourVector& b) {
  a->red += b.red;
  a->green += b.green;
  a->blue += b.blue;
}

void ScaleColour(ColourVector* a, double f) {
  a->red *= f;
  a->green *= f;
  a->blue *= f;
}

void ClearColour(ColourVector* a) { *a = ColourVector{}; }
