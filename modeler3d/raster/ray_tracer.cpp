#include "raster/ray_tracer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "geometry/vector3.h"
#include "raster/layer_textures.h"
#include "raster/material_record.h"
#include "raster/pixel_light.h"
#include "raster/reflection_lookup.h"
#include "render/polygon_layers.h"
#include "render/render_state.h"

namespace {

constexpr int kMaxRayLevels = 16;
constexpr std::uint32_t kRenderQualityOption = 0x100;
constexpr double kNormalScale = 0.00012208521;  // 1 / 8191

RayColourSource builtInColours;
RayColourSource* colours = &builtInColours;

double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

bool Normalise(double v[3]) {
  const double length = std::sqrt(Dot(v, v));
  if (!(length > 0) || !std::isfinite(length)) return false;
  for (int k = 0; k < 3; ++k) v[k] /= length;
  return true;
}

bool SamePoint(const double a[3], const double b[3]) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

// One ray of a footprint.
struct TraceRay {
  RayTriangle* triangle;
  double weight[3];
  double point[3];
  double normal[3];
  double direction[3];
  int kept;
  bool alive;
  bool missed;
};

// The hits of one level that the following levels continue from.
struct LevelHits {
  int count;
  RayTriangle* triangles[4];
  double points[4][3];
  double normals[4][3];
};

// Refracts the direction at a surface between the two indices, or reflects
// it where refraction is impossible; kept tells whether it passes through:
// a refracted ray whose sides against the shading and the plane normal
// disagree does not, a reflected one only when they do.
int Bend(const double in[3], const double normal[3], const RayTriangle& triangle, double from, double to,
         double out[3], int* kept) {
  const Vector3 i{static_cast<float>(in[0]), static_cast<float>(in[1]), static_cast<float>(in[2])};
  const Vector3 n{static_cast<float>(normal[0]), static_cast<float>(normal[1]), static_cast<float>(normal[2])};
  Vector3 bent{};
  bool reflected = false;
  const int refracted = Vector3Refract(&i, &n, from, to, &bent);
  if (refracted == kVectorTotalReflection) {
    if (Vector3Reflect(&i, &n, &bent) != 0) return -1;
    reflected = true;
  } else if (refracted != 0) {
    return -1;
  }
  out[0] = bent.x;
  out[1] = bent.y;
  out[2] = bent.z;
  double plane[3], d = 0;
  GetTrianglePlane(triangle, plane, &d);
  const double s = Dot(out, normal), p = Dot(out, plane);
  const bool opposite = (s > 0 && p < 0) || (s < 0 && p > 0);
  *kept = reflected ? (opposite ? 1 : 0) : (opposite ? 0 : 1);
  return 0;
}

// The footprint's points moved onto the triangle with their normals;
// coinciding points merged.
int PlaceOnTriangle(RayTriangle* triangle, const double (*points)[3], int count, const double* extra,
                    TraceRay rays[4], int* placed) {
  *placed = 0;
  for (int k = 0; k < count; ++k) {
    TraceRay ray{};
    ray.triangle = triangle;
    ClampedBarycentric(*triangle, points[k], ray.weight);
    InterpolateTrianglePoint(*triangle, ray.weight, ray.point);
    if (InterpolateTriangleNormal(*triangle, ray.weight, ray.normal) != 0) return -1;
    if (extra) {
      for (int c = 0; c < 3; ++c) ray.normal[c] += extra[c];
      if (!Normalise(ray.normal)) return -1;
    }
    bool merged = false;
    for (int j = 0; j < *placed && !merged; ++j) merged = SamePoint(rays[j].point, ray.point);
    if (!merged) rays[(*placed)++] = ray;
  }
  return 0;
}

// Four footprints from one: segments, triangles or quadrilaterals.
void SplitFootprint(const double (*p)[3], int count, double parts[4][4][3]) {
  const auto mix = [](const double a[3], const double b[3], double t, double out[3]) {
    for (int c = 0; c < 3; ++c) out[c] = a[c] + (b[c] - a[c]) * t;
  };
  if (count == 2) {
    double q[5][3];
    for (int k = 0; k <= 4; ++k) mix(p[0], p[1], k / 4.0, q[k]);
    for (int s = 0; s < 4; ++s)
      for (int c = 0; c < 3; ++c) {
        parts[s][0][c] = q[s][c];
        parts[s][1][c] = q[s + 1][c];
      }
    return;
  }
  double mid[4][3];
  for (int k = 0; k < count; ++k) mix(p[k], p[(k + 1) % count], 0.5, mid[k]);
  if (count == 3) {
    const double* corners[4][3] = {{p[0], mid[0], mid[2]}, {mid[0], p[1], mid[1]}, {mid[2], mid[1], p[2]},
                                   {mid[0], mid[1], mid[2]}};
    for (int s = 0; s < 4; ++s)
      for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c) parts[s][k][c] = corners[s][k][c];
    return;
  }
  double centre[3];
  for (int c = 0; c < 3; ++c) centre[c] = (p[0][c] + p[1][c] + p[2][c] + p[3][c]) / 4;
  for (int s = 0; s < 4; ++s) {
    const double* corners[4] = {p[s], mid[s], centre, mid[(s + 3) % 4]};
    for (int k = 0; k < 4; ++k)
      for (int c = 0; c < 3; ++c) parts[s][k][c] = corners[k][c];
  }
}

// The steps a pixel's rays took through the object. A footprint cut into
// four shares its corners with its parts and they share theirs with each
// other; a ray leaving the same triangle from the same point in the same
// direction takes the same step, so each is walked once.
class StepMemo {
 public:
  struct Step {
    const RayTriangle* from;
    bool inside;
    double point[3];
    double direction[3];
    bool missed;
    RayTriangle* triangle;  // what the ray met, with the hit's values
    int kept;
    double at[3];
    double weight[3];
    double normal[3];
    double bent[3];
  };

  const Step* Find(const TraceRay& ray, bool inside) const {
    for (int k = 0; k < count_; ++k) {
      const Step& step = steps_[k];
      if (step.from == ray.triangle && step.inside == inside && Same(step.point, ray.point) &&
          Same(step.direction, ray.direction))
        return &step;
    }
    return nullptr;
  }
  // The step from before to after, once there is room.
  void Keep(const TraceRay& before, bool inside, const TraceRay& after) {
    if (count_ == kSteps) return;
    Step& step = steps_[count_++];
    step.from = before.triangle;
    step.inside = inside;
    std::copy(before.point, before.point + 3, step.point);
    std::copy(before.direction, before.direction + 3, step.direction);
    step.missed = after.missed;
    step.triangle = after.triangle;
    step.kept = after.kept;
    std::copy(after.point, after.point + 3, step.at);
    std::copy(after.weight, after.weight + 3, step.weight);
    std::copy(after.normal, after.normal + 3, step.normal);
    std::copy(after.direction, after.direction + 3, step.bent);
  }
  // Writes what the step writes: a miss only marks the ray.
  static void Apply(const Step& step, TraceRay* ray) {
    ray->missed = step.missed;
    if (step.missed) return;
    ray->triangle = step.triangle;
    ray->kept = step.kept;
    std::copy(step.at, step.at + 3, ray->point);
    std::copy(step.weight, step.weight + 3, ray->weight);
    std::copy(step.normal, step.normal + 3, ray->normal);
    std::copy(step.bent, step.bent + 3, ray->direction);
  }

 private:
  // Bit for bit, as the walk would see them.
  static bool Same(const double a[3], const double b[3]) { return std::memcmp(a, b, 3 * sizeof(double)) == 0; }

  static constexpr int kSteps = 64;
  int count_ = 0;
  Step steps_[kSteps];
};

struct TraceSettings {
  RayScene* scene;
  RayQuality quality;
  const double* extra;
  StepMemo* memo;
};

int TraceFootprint(const TraceSettings& settings, RayTriangle* triangle, const double (*points)[3], int count,
                   int depth, ColourVector* colour);

int Subdivide(const TraceSettings& settings, RayTriangle* triangle, const double (*points)[3], int count, int depth,
              ColourVector* colour) {
  double parts[4][4][3];
  SplitFootprint(points, count, parts);
  const int pieceCount = count == 2 ? 2 : count;
  ClearColour(colour);
  for (int s = 0; s < 4; ++s) {
    ColourVector piece{};
    if (const int code = TraceFootprint(settings, triangle, parts[s], pieceCount, depth + 1, &piece); code != 0)
      return code;
    AddColours(colour, piece);
  }
  ScaleColour(colour, 0.25);
  return 0;
}

// The colour of the final hits of a level with the colour behind them:
// false when the hits disagree in their surfaces.
bool ShadeRayHit(const LevelHits& hits, const ColourVector& traced, ColourVector* colour) {
  const RaySurface* surfaces[4];
  bool sameTriangle = true;
  for (int k = 0; k < hits.count; ++k) {
    surfaces[k] = hits.triangles[k]->surface;
    sameTriangle = sameTriangle && hits.triangles[k] == hits.triangles[0];
  }
  if (!sameTriangle && !AllSurfacesEqual(surfaces, hits.count)) return false;
  double normal[3] = {0, 0, 0}, point[3] = {0, 0, 0};
  for (int k = 0; k < hits.count; ++k)
    for (int c = 0; c < 3; ++c) {
      normal[c] += hits.normals[k][c];
      point[c] += hits.points[k][c] / hits.count;
    }
  if (!Normalise(normal)) return false;
  std::int16_t fixed[3];
  for (int c = 0; c < 3; ++c) fixed[c] = static_cast<std::int16_t>(normal[c] * 8191);
  std::uint8_t tracedBgr[3];
  ColourToBytes(traced, tracedBgr);
  const std::uint8_t tracedRgb[3] = {tracedBgr[2], tracedBgr[1], tracedBgr[0]};
  std::uint8_t diffuse[3] = {0, 0, 0}, highlight[3] = {0, 0, 0};
  const RaySurface& surface = *surfaces[0];
  colours->EvaluateHitLight(surface, point, fixed, tracedRgb, diffuse, highlight);
  const int transparency = std::clamp(static_cast<int>(surface.transparency * 255), 0, 255);
  std::uint8_t rgb[3];
  for (int c = 0; c < 3; ++c)
    rgb[c] = static_cast<std::uint8_t>(std::min(255, ((diffuse[c] * (256 - transparency)) >> 8) + highlight[c]));
  const std::uint8_t bgr[3] = {rgb[2], rgb[1], rgb[0]};
  ColourFromBytes(colour, bgr);
  return true;
}

int TraceFootprint(const TraceSettings& settings, RayTriangle* triangle, const double (*points)[3], int count,
                   int depth, ColourVector* colour) {
  ClearColour(colour);
  const RayQuality& q = settings.quality;
  TraceRay rays[4];
  int placed = 0;
  if (PlaceOnTriangle(triangle, points, count, settings.extra, rays, &placed) != 0) return -1;
  const bool divisible = placed > 1;
  const int limit = divisible && depth < q.limit ? q.levels - 1 : 0;
  if (divisible && depth < q.forced) return Subdivide(settings, triangle, points, count, depth, colour);

  // Into the surface from the eye.
  int alive = 0;
  for (int k = 0; k < placed; ++k) {
    TraceRay& ray = rays[k];
    double view[3] = {ray.point[0], ray.point[1], ray.point[2]};
    if (!Normalise(view)) return -1;
    const double index = triangle->surface ? triangle->surface->refraction : 1.0;
    if (Bend(view, ray.normal, *triangle, 1.0, index, ray.direction, &ray.kept) != 0) return -1;
    ray.alive = ray.kept == 1;
    if (ray.alive) ++alive;
  }
  if (alive == 0) return 0;

  // Only a level's first count hits are read: the counts are all that is cleared.
  LevelHits levels[kMaxRayLevels + 1];
  for (LevelHits& hits : levels) hits.count = 0;
  int deepest = 0;
  bool inside = true;
  bool escaped = false;
  ColourVector escape{};
  const RaySurface* lastSurface = triangle->surface;
  for (int level = 1; level < q.levels; ++level) {
    int missed = 0, passing = 0, staying = 0;
    TraceRay before[4];
    std::copy(rays, rays + placed, before);
    for (int k = 0; k < placed; ++k) {
      TraceRay& ray = rays[k];
      if (!ray.alive) continue;
      // A ray sharing origin and direction with one already traced takes its result.
      const TraceRay* twin = nullptr;
      for (int j = 0; j < k && !twin; ++j)
        if (before[j].alive && SamePoint(before[j].point, ray.point) &&
            SamePoint(before[j].direction, ray.direction))
          twin = &rays[j];
      if (twin) {
        ray = *twin;
      } else if (const StepMemo::Step* step = settings.memo->Find(ray, inside)) {
        StepMemo::Apply(*step, &ray);
      } else {
        const TraceRay start = ray;
        int hit = 0;
        RayTriangle* met = nullptr;
        RayHit record{};
        const int walked = TraceRayInGrid(settings.scene->grid, ray.point, ray.direction, ray.triangle, 0.001, 1e300,
                                          &hit, &met, &record);
        if (walked != 0) return walked;
        ray.missed = hit == 0;
        if (hit) {
          ray.triangle = met;
          for (int c = 0; c < 3; ++c) {
            ray.point[c] = record.point[c];
            ray.weight[c] = record.weight[c];
          }
          if (InterpolateTriangleNormal(*met, ray.weight, ray.normal) != 0) return -1;
          const double index = met->surface ? met->surface->refraction : 1.0;
          double bent[3];
          if (Bend(ray.direction, ray.normal, *met, inside ? index : 1.0, inside ? 1.0 : index, bent, &ray.kept) != 0)
            return -1;
          for (int c = 0; c < 3; ++c) ray.direction[c] = bent[c];
        }
        settings.memo->Keep(start, inside, ray);
      }
      if (ray.missed)
        ++missed;
      else if (ray.kept)
        ++passing;
      else
        ++staying;
    }
    const bool missedWins = missed > passing && missed > staying;
    const bool stayWins = !missedWins && ((staying >= missed && missed > passing) ||
                                          (passing >= missed && staying > passing));
    const auto record = [&](bool keepPassing, bool keepStaying) {
      LevelHits& hits = levels[level];
      hits.count = 0;
      for (int k = 0; k < placed; ++k) {
        TraceRay& ray = rays[k];
        if (!ray.alive) continue;
        if (ray.missed || (ray.kept ? !keepPassing : !keepStaying)) {
          ray.alive = false;
          continue;
        }
        hits.triangles[hits.count] = ray.triangle;
        for (int c = 0; c < 3; ++c) {
          hits.points[hits.count][c] = ray.point[c];
          hits.normals[hits.count][c] = ray.normal[c];
        }
        lastSurface = ray.triangle->surface;
        ++hits.count;
      }
      deepest = level;
    };
    if (missedWins) {
      if (passing + staying > 0 && level < limit) return Subdivide(settings, triangle, points, count, depth, colour);
      const RaySurface* surfaces[4];
      double directions[4][3], from[4][3];
      int n = 0;
      for (int k = 0; k < placed; ++k) {
        if (!rays[k].alive || !rays[k].missed) continue;
        surfaces[n] = lastSurface;
        for (int c = 0; c < 3; ++c) {
          directions[n][c] = rays[k].direction[c];
          from[n][c] = rays[k].point[c];
        }
        ++n;
      }
      for (int k = n; k < 4; ++k) {
        surfaces[k] = surfaces[n - 1];
        for (int c = 0; c < 3; ++c) {
          directions[k][c] = directions[n - 1][c];
          from[k][c] = from[n - 1][c];
        }
      }
      bool missing = false;
      if (const int code = colours->SampleEscape(*settings.scene, surfaces, directions, from, &escape, &missing);
          code != 0)
        return code;
      if (missing) {
        if (level < limit) return Subdivide(settings, triangle, points, count, depth, colour);
        ClearColour(&escape);
      }
      escaped = true;
      break;
    }
    if (!stayWins) {
      if ((missed || staying) && level < limit) return Subdivide(settings, triangle, points, count, depth, colour);
      record(true, false);
      inside = !inside;
      continue;
    }
    if (staying == 0) {
      if (level >= limit) break;
      return Subdivide(settings, triangle, points, count, depth, colour);
    }
    if (missed || passing) {
      if (level < limit) return Subdivide(settings, triangle, points, count, depth, colour);
    }
    record(false, true);
  }
  // Rays still travelling after the last level bring black.
  ColourVector behind{};
  if (escaped) behind = escape;
  for (int level = deepest; level >= 1; --level) {
    if (levels[level].count == 0) {
      ClearColour(&behind);
      continue;
    }
    ColourVector shaded{};
    if (!ShadeRayHit(levels[level], behind, &shaded)) {
      if (level < limit) return Subdivide(settings, triangle, points, count, depth, colour);
      ClearColour(&shaded);
    }
    behind = shaded;
  }
  *colour = behind;
  return 0;
}

}  // namespace

int GetRayQuality(int level, RayQuality* out) {
  switch (level) {
    case 0: *out = {0, 1, 3}; return 0;
    case 2: *out = {0, 2, 5}; return 0;
    case 3: *out = {1, 2, 8}; return 0;
    case 5: *out = {2, 2, 16}; return 0;
    default: return -1;
  }
}

int CreateRayScene(RayScene** scene) {
  *scene = AllocRayScene();
  if (!*scene) return -1;
  RayScene* s = *scene;
  *s = RayScene{};
  return 0;
}

void SetRaySceneView(RayScene* scene, const float centre[3], double radius, double value) {
  for (int k = 0; k < 3; ++k) scene->viewCentre[k] = centre[k];
  scene->viewRadius = radius;
  scene->viewValue = value;
}

void GetRaySceneView(const RayScene& scene, float centre[3], double* radius, double* value) {
  for (int k = 0; k < 3; ++k) centre[k] = scene.viewCentre[k];
  *radius = scene.viewRadius;
  *value = scene.viewValue;
}

int AddRayTriangle(RayScene* scene, const RayTriangleSource& source, RaySurface* surface, RayTriangle** out) {
  *out = nullptr;
  RayTriangle* t = AllocRayTriangle();
  if (!t) return -1;
  *t = RayTriangle{};
  float* corners[3] = {t->a, t->b, t->c};
  float* normals[3] = {t->na, t->nb, t->nc};
  for (int v = 0; v < 3; ++v)
    for (int c = 0; c < 3; ++c) {
      corners[v][c] = source.point[v][c];
      normals[v][c] = source.normal[v][c];
    }
  if (SetupRayTriangle(t) != 0) {
    FreeRayTriangle(t);
    return 0;
  }
  const float component = t->n[t->axis];
  const std::int32_t reference = source.reference[t->axis];
  if ((component < 0 && reference >= 1) || (component > 0 && reference < 0)) FlipRayTriangle(t);
  t->surface = surface;
  t->next = scene->triangles;
  scene->triangles = t;
  *out = t;
  return 0;
}

int BuildRaySceneGrid(RayScene* scene) {
  if (!scene->triangles) return 0;
  double lo[3], hi[3];
  for (int c = 0; c < 3; ++c) lo[c] = hi[c] = scene->triangles->a[c];
  std::int32_t count = 0;
  for (const RayTriangle* t = scene->triangles; t; t = t->next, ++count)
    for (const float* p : {t->a, t->b, t->c})
      for (int c = 0; c < 3; ++c) {
        lo[c] = std::min(lo[c], double{p[c]});
        hi[c] = std::max(hi[c], double{p[c]});
      }
  std::int32_t cells = count > 7500 ? 30000 : 4 * count;
  if (cells < 97) cells = 100;
  if (const int code = SetupRayGrid(&scene->grid, lo, hi, cells); code != 0) return code;
  for (RayTriangle* t = scene->triangles; t; t = t->next)
    if (const int code = AddTriangleToGrid(&scene->grid, t); code != 0) return code;
  PackRayGrid(&scene->grid);
  return 0;
}

bool SurfacesEqual(const RaySurface* a, const RaySurface* b) {
  if (a == b) return true;
  if (!a || !b) return false;
  if (a->refraction != b->refraction || a->reflection != b->reflection || a->transparency != b->transparency)
    return false;
  const LayerRecord* x = a->layers;
  const LayerRecord* y = b->layers;
  for (; x && y; x = NextLayer(x), y = NextLayer(y))
    if (x->mapEntry != y->mapEntry) return false;
  return x == y;
}

bool AllSurfacesEqual(const RaySurface* const* surfaces, int count) {
  for (int k = 1; k < count; ++k)
    if (!SurfacesEqual(surfaces[0], surfaces[k])) return false;
  return true;
}

int RayColourSource::SampleEscape(const RayScene& scene, const RaySurface* const surfaces[4], const double rays[4][3],
                                  const double points[4][3], ColourVector* colour, bool* missing) {
  ClearColour(colour);
  *missing = false;
  if (!AllSurfacesEqual(surfaces, 4)) {
    *missing = true;
    return 0;
  }
  return SampleHitReflection(scene, surfaces[0], rays, points, colour);
}

void RayColourSource::EvaluateHitLight(const RaySurface& surface, const double point[3], const std::int16_t normal[3],
                                       const std::uint8_t tracedRgb[3], std::uint8_t diffuse[3],
                                       std::uint8_t highlight[3]) {
  RasterPolygon polygon{};
  PixelLightInput in;
  in.polygon = &polygon;
  in.normal = {normal[0], normal[1], normal[2]};
  in.colour[0] = surface.colour[2];
  in.colour[1] = surface.colour[1];
  in.colour[2] = surface.colour[0];
  in.colour[3] = surface.colour[3];
  in.highlightLevel = std::clamp(static_cast<int>(surface.reflection * 255), 0, 255);
  for (int c = 0; c < 3; ++c) {
    in.point[c] = static_cast<float>(point[c]);
    in.tracedColour[c] = tracedRgb[c];
  }
  in.rayTrace = true;
  in.tracedWeight = std::clamp(static_cast<int>(surface.transparency * 255), 0, 255);
  PixelLightResult result{};
  EvaluatePixelLight(in, result);
  std::copy(result.diffuse, result.diffuse + 3, diffuse);
  std::copy(result.highlight, result.highlight + 3, highlight);
}

void InstallRayColourSource(RayColourSource* source) { colours = source ? source : &builtInColours; }

int TracePixelRays(RayScene* scene, RayTriangle* triangle, const float corners[4][3], const std::int16_t (*normals)[3],
                   const int* sampleIndices, int sampleCount, std::uint8_t bgr[3]) {
  if (!scene || !triangle) return -1;
  const int level = (RenderOptions & kRenderQualityOption) && triangle->surface ? triangle->surface->quality : 0;
  StepMemo memo;
  TraceSettings settings{scene, {}, nullptr, &memo};
  if (GetRayQuality(level, &settings.quality) != 0 || settings.quality.levels > kMaxRayLevels) return -1;
  double points[4][3];
  int count = 0;
  for (int k = 0; k < 4; ++k) {
    const double p[3] = {corners[k][0], corners[k][1], corners[k][2]};
    bool seen = false;
    for (int j = 0; j < count && !seen; ++j) seen = SamePoint(points[j], p);
    if (seen) continue;
    for (int c = 0; c < 3; ++c) points[count][c] = p[c];
    ++count;
  }
  const int samples = std::max(1, sampleCount);
  ColourVector sum{};
  for (int i = 0; i < samples; ++i) {
    double extra[3];
    settings.extra = nullptr;
    if (normals && sampleIndices && sampleCount > 0) {
      const std::int16_t* n = normals[sampleIndices[i]];
      for (int c = 0; c < 3; ++c) extra[c] = n[c] * kNormalScale;
      settings.extra = extra;
    }
    ColourVector one{};
    if (const int code = TraceFootprint(settings, triangle, points, count, 0, &one); code != 0) return code;
    AddColours(&sum, one);
  }
  if (samples > 1) ScaleColour(&sum, 1.0 / samples);
  ColourToBytes(sum, bgr);
  return 0;
}
