#include "raster/reflection_lookup.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "geometry/camera_view.h"
#include "raster/layer_textures.h"
#include "raster/material_record.h"
#include "render/point_projection.h"
#include "render/polygon_layers.h"

Matrix4 ReflectionRotation;
double ReflectionScale = 3.0;
bool FastReflections = false;

namespace {

constexpr double kLongitudeScale = 65536 / (2 * std::numbers::pi);
constexpr double kLatitudeScale = 20860.75670094093;  // 65536 / pi
constexpr std::uint32_t kMapKindBits = 0x300;

double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

bool Normalise(double v[3]) {
  const double length = std::sqrt(Dot(v, v));
  if (!(length > 0) || !std::isfinite(length)) return false;
  for (int k = 0; k < 3; ++k) v[k] /= length;
  return true;
}

// The 14-bit vector renormalised, as floats of unit length.
bool UnitFrom14(const std::int16_t v[3], double out[3]) {
  for (int k = 0; k < 3; ++k) out[k] = v[k];
  return Normalise(out);
}

// From the sphere's centre to where the ray from point meets it.
int SphereDirection(const double point[3], const double r[3], double radius, const float centre[3], double out[3]) {
  double offset[3];
  for (int k = 0; k < 3; ++k) offset[k] = point[k] - centre[k];
  const double s = ReflectionScale * radius - Dot(offset, r) + 1;
  for (int k = 0; k < 3; ++k) out[k] = point[k] + s * r[k] - centre[k];
  return Normalise(out) ? 0 : -1;
}

}  // namespace

void SetupReflectionLookup() { ReflectionRotation = SphericalTurnMatrix(); }

int DirectionToSphereCoords(const double direction[3], SphereCoords* out) {
  const Vector3 in{static_cast<float>(direction[0]), static_cast<float>(direction[1]),
                   static_cast<float>(direction[2])};
  Vector3 turned{};
  ReflectionRotation.TransformPoint(turned, in);
  const double x = turned.x;
  const double y = std::clamp(double{turned.y}, -1.0, 1.0);
  double z = turned.z;
  if (std::fabs(z) < 0.00001) z = std::signbit(z) ? -0.00001 : 0.00001;
  out->longitude = static_cast<std::int32_t>(std::atan2(-x, z) * kLongitudeScale);
  out->latitude = static_cast<std::int32_t>((std::asin(y) + std::numbers::pi / 2) * kLatitudeScale);
  out->longitudeCopy = out->longitude;
  return 0;
}

int RayToSphereCoords(const double point[3], const double ray[3], double radius, const float centre[3],
                      SphereCoords* out) {
  double r[3] = {ray[0], ray[1], ray[2]};
  if (!Normalise(r)) return -1;
  double d[3];
  if (SphereDirection(point, r, radius, centre, d) != 0) return -1;
  return DirectionToSphereCoords(d, out);
}

int ReflectionLookup(const float point[3], const float centre[3], const std::int16_t normal[3], double radius,
                     const float planeNormal[3], const float planePoint[3], int* seam, SphereCoords* out) {
  if (point[2] == 0) return 0;
  double p[3] = {point[0], point[1], point[2]};
  double v[3] = {-p[0], -p[1], -p[2]};  // toward the eye
  if (!Normalise(v)) return 0;
  double n[3];
  if (!UnitFrom14(normal, n)) return 0;
  // A normal turned away from the eye while the polygon faces it is bent
  // onto the silhouette plane before reflecting.
  double toEye[3], plane[3] = {planeNormal[0], planeNormal[1], planeNormal[2]};
  for (int k = 0; k < 3; ++k) toEye[k] = -planePoint[k];
  const bool pointSide = Dot(toEye, plane) >= 0;
  const bool normalSide = Dot(n, v) >= 0;
  if (pointSide != normalSide) {
    const double along = Dot(n, v);
    for (int k = 0; k < 3; ++k) n[k] -= along * v[k];
    if (!Normalise(n)) return 0;
  }
  double r[3];
  const double nv = Dot(n, v);
  for (int k = 0; k < 3; ++k) r[k] = 2 * nv * n[k] - v[k];
  if (!Normalise(r)) return 0;
  double d[3];
  if (SphereDirection(p, r, radius, centre, d) != 0) return 0;
  DirectionToSphereCoords(d, out);
  if (FastReflections) return 1;
  // Neighbouring look-ups stay on one side of the seam at half a turn: a
  // jump across it is shifted by a whole turn.
  const std::int32_t longitude = out->longitude;
  if (*seam < 0 && longitude >= 16384) {
    out->longitude = longitude - 65536;
    *seam = -2;
  } else if (*seam > 0 && longitude < -16384) {
    out->longitude = longitude + 65536;
    *seam = 2;
  } else {
    *seam = longitude < 0 ? -1 : 1;
  }
  return 1;
}

const LayerRecord* FindReflectionLayer(const LayerRecord* layers) {
  for (const LayerRecord* layer = layers; layer; layer = NextLayer(layer)) {
    if (layer->mapEntry < 0 || static_cast<std::size_t>(layer->mapEntry) >= MaterialTable.size()) continue;
    const std::uint32_t kind = (MaterialTable[static_cast<std::size_t>(layer->mapEntry)].flags & kMapKindBits) >> 8;
    if (kind == 1 || kind == 3) return layer;
  }
  return nullptr;
}

int SampleReflectionLayer(const LayerRecord& layer, const SphereCoords& coords, std::uint8_t bgr[3]) {
  const MaterialRecord& m = MaterialTable[static_cast<std::size_t>(layer.mapEntry)];
  ImageBuffer* image = nullptr;
  TextureSampleState state{};
  int width = 0, height = 0;
  GetMaterialTexture(&image, &state, m, &width, &height);
  if (!image || width <= 0 || height <= 0) return -1;
  const std::int64_t longitude = ((std::int64_t{coords.longitude} % 65536) + 65536) % 65536;
  const std::int64_t latitude = std::clamp<std::int64_t>(coords.latitude, 0, 65536);
  std::uint8_t bgra[4] = {0, 0, 0, 0};
  if (SampleMaterialTexel(layer, static_cast<std::int32_t>(longitude * (width - 1) / 65536),
                          static_cast<std::int32_t>(latitude * (height - 1) / 65536), bgra) == 0)
    return -1;
  std::copy(bgra, bgra + 3, bgr);
  return 0;
}

int SampleHitReflection(const RayScene& scene, const RaySurface* surface, const double rays[4][3],
                        const double points[4][3], ColourVector* colour) {
  ClearColour(colour);
  const LayerRecord* layer = surface ? FindReflectionLayer(surface->layers) : nullptr;
  if (!layer) return 0;
  // Fewer than four rays come with the last repeated: a ray from the point
  // of the one before, in its direction, takes its colour.
  ColourVector one{};
  for (int k = 0; k < 4; ++k) {
    if (k == 0 || std::memcmp(rays[k], rays[k - 1], sizeof rays[k]) != 0 ||
        std::memcmp(points[k], points[k - 1], sizeof points[k]) != 0) {
      SphereCoords coords{};
      if (RayToSphereCoords(points[k], rays[k], scene.viewRadius, scene.viewCentre, &coords) != 0) return -1;
      std::uint8_t bgr[3];
      if (SampleReflectionLayer(*layer, coords, bgr) != 0) {
        ClearColour(colour);
        return 0;
      }
      ColourFromBytes(&one, bgr);
    }
    AddColours(colour, one);
  }
  ScaleColour(colour, 0.25);
  return 0;
}
