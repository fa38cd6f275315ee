/*
 * Gives the polygon corners mapped with a link the u and v at which their mirrored view direction
 * meets a sphere around the object. ComputeReflectionCoordinates finds the link's layer, gathers
 * camera angles, bounding sphere and normals, then walks the polygons and stores two integers per
 * corner. A corner is either reflected on its own or, on polygons that pass the gradient test,
 * interpolated between four reflected points of the bounding rectangle. ReflectionState carries
 * angles, sphere and scales in and results out, so it must be filled before the first reflection.
 * Points and normals depend on ViewMatrix, which is refreshed for the object beforehand.
 */
#include "render/reflection_coordinates.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/link_lists.h"
#include "geometry/model_store.h"
#include "geometry/object_matrices.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/vector_records.h"
#include "images/scene_context.h"
#include "raster/reflection_lookup.h"
#include "render/environment_pictures.h"
#include "render/flat_pass.h"
#include "render/normal_groups.h"
#include "render/normal_scratch.h"
#include "render/render_services.h"
#include "render/vector_routines.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kHalfPi = 1.570796326794895;
// These bits belong to different words: the first three are polygon flags, kSubtreeMap is a link
// flag and kStateNormalGroups an object state bit.
constexpr std::uint32_t kContour = 0x2;
constexpr std::uint32_t kFlat = 0x20;
constexpr std::uint32_t kReversed = 0x40;
constexpr std::uint32_t kSubtreeMap = 0x40000;
constexpr std::uint32_t kStateNormalGroups = 0x1000;
constexpr int kErrorScratch = 2;

// The kind sits in bits 8 and 9, so flags of 0x200 give kind 2. Kind 0 yields an empty mask, on
// which ComputeReflectionCoordinates returns without work.
std::uint32_t KindMask(const LinkRecord& record) {
  switch ((record.flags >> 8) & 3) {
    case 1: return kKindMaskOne;
    case 2: return kKindMaskTwo;
    case 3: return kKindMaskThree;
    default: return 0;
  }
}

// Box corners, box middle and polygon corners all pass through here, so sphere and points stay in
// one space whether or not perspective is on.
Vector3 ToCamera(const ModelVertex& v) {
  Vector3 out{};
  ViewMatrix.TransformPoint(out, v);
  if (PerspectiveOn) ProjectPerspective(&out);
  return out;
}

// The camera's three angles from its transform, position and rotation.
void CameraAngles(ReflectionState* state) {
  Matrix4 transform, rotation;
  transform.SetIdentity();
  rotation.SetIdentity();
  GetCameraTransform(&transform);
  GetCameraRotation(&rotation);
  Vector3 target{}, position{};
  GetCameraTarget(&target, &position);
  Matrix4 m;
  m.SetIdentity();
  Mat4Multiply(m.m, transform.m, m.m);
  TranslateMatrix(m.m, -position.x, -position.y, position.z);
  Mat4Multiply(m.m, rotation.m, m.m);
  float a1 = 0, a2 = 0, a3 = 0;
  ExtractCameraAngles(m, &a1, &a2, &a3);
  state->sinA1 = std::sin(a1);
  state->cosA1 = std::cos(a1);
  state->sinA2 = std::sin(a2);
  state->cosA2 = std::cos(a2);
  state->sinA3 = std::sin(a3);
  state->cosA3 = std::cos(a3);
}

// Each polygon's own camera-space normal; a contour keeps the one before.
std::vector<Vector3> PolygonNormals(std::int16_t model, const ModelRecord& record) {
  std::vector<Vector3> normals(record.polygonCount);
  // Starts at zero, so a contour or a polygon of fewer than three sides that comes before any
  // measured polygon gets a zero normal.
  Vector3 last{};
  std::int32_t edge = 0;
  for (std::uint16_t i = 0; i < record.polygonCount; ++i) {
    const ModelPolygon* p = GetModelPolygon(model, i);
    if (p->sideCount >= 3 && !(p->flags & kContour)) {
      GetProjectedPolygonNormal(&last, model, i, edge, ViewMatrix);
      if (p->flags & kReversed) Vector3Negate(&last);
    }
    normals[i] = last;
    // Polygons own consecutive runs of edges, so this must advance for the ones not measured too:
    // after side counts 4 and 3 the next run starts at edge 7.
    edge += p->sideCount;
  }
  return normals;
}

// Each vertex's scratch record holds the sum of the normals of the smooth
// polygons around it and their count.
bool SumCornerNormalsForMap(std::int16_t model, const ModelRecord& record) {
  // The sums below add to what a record already holds, so all of them are cleared first.
  for (std::uint32_t v = 0; v < record.vertexCount; ++v) {
    const ScratchRecord zero{};
    if (WriteScratchRecord(&zero, v) != 0) return false;
  }
  std::uint32_t remembered = 0;
  std::int32_t edge = 0;
  for (std::uint16_t i = 0; i < record.polygonCount; ++i) {
    const ModelPolygon* p = GetModelPolygon(model, i);
    // A contour takes only its reversed bit from its own flags; flatness and the rest carry over
    // from the polygon before it, so a hole in a flat polygon is left out of the sums as well.
    if (p->flags & kContour)
      remembered = (remembered & ~kReversed) | (p->flags & kReversed);
    else
      remembered = p->flags;
    if (p->sideCount > 2 && !(remembered & kFlat)) {
      Vector3 n{};
      GetProjectedPolygonNormal(&n, model, i, edge, ViewMatrix);
      if (remembered & kReversed) Vector3Negate(&n);
      for (int k = 0; k < p->sideCount; ++k) {
        const ModelEdge* e = GetModelEdge(model, edge + k);
        ScratchRecord r{};
        if (ReadScratchRecord(&r, e->vertex) != 0) return false;
        r.normal[0] += n.x;
        r.normal[1] += n.y;
        r.normal[2] += n.z;
        ++r.count;
        WriteScratchRecord(&r, e->vertex);
      }
    }
    edge += p->sideCount;
  }
  return true;
}

// The averaged normal of a vertex, kept averaged for later corners.
Vector3 ScratchNormal(std::uint32_t vertex) {
  ScratchRecord r{};
  ReadScratchRecord(&r, vertex);
  // A count above 1 marks a sum not yet averaged. Writing the unit normal back with count 1 makes
  // later calls for this vertex return it unchanged. A zero sum is not normalised, as it has no
  // direction.
  if (r.count > 1) {
    Vector3 n{r.normal[0] / r.count, r.normal[1] / r.count, r.normal[2] / r.count};
    float length = 0;
    Vector3Length(&length, &n);
    if (length > 0) Vector3Normalize(&n);
    r.normal[0] = n.x;
    r.normal[1] = n.y;
    r.normal[2] = n.z;
    r.count = 1;
    WriteScratchRecord(&r, vertex);
  }
  return {r.normal[0], r.normal[1], r.normal[2]};
}

struct CornerPlan {
  std::int32_t edge;
  std::uint32_t vertex;
  Vector3 point;
};

// The four corners of the projected range on the polygon's plane, reflected,
// and the corners of the polygon interpolated between them; false when the
// range is too thin.
struct PlanarCorners {
  double minX, minY, rangeX, rangeY;
  // Both arrays go round the rectangle: (minX, minY), (maxX, minY), (maxX, maxY), (minX, maxY).
  // Interpolate relies on this order.
  std::int32_t v[4];
  double longitude[4];
};

bool PlanarShortcut(const std::vector<CornerPlan>& corners, const Vector3& normal, ReflectionState* state,
                    PlanarCorners* out) {
  double minX = corners[0].point.x, maxX = minX, minY = corners[0].point.y, maxY = minY;
  for (const CornerPlan& c : corners) {
    minX = std::min(minX, double{c.point.x});
    maxX = std::max(maxX, double{c.point.x});
    minY = std::min(minY, double{c.point.y});
    maxY = std::max(maxY, double{c.point.y});
  }
  // Interpolate divides by both ranges, so a polygon seen nearly edge-on is refused here and its
  // corners are reflected singly.
  if (maxX - minX < 0.00005 || maxY - minY < 0.00005) return false;
  const Vector3& last = corners.back().point;
  const double d = double{normal.x} * last.x + double{normal.y} * last.y + double{normal.z} * last.z;
  const double xs[4] = {minX, maxX, maxX, minX}, ys[4] = {minY, minY, maxY, maxY};
  int steps = 0;
  for (int k = 0; k < 4; ++k) {
    // Solves the plane equation for z, so the caller must rule out a normal.z near zero. With
    // normal (0.6, 0, 0.8) through (0, 0, 10), d is 8 and x = 4 gives z = (8 - 2.4) / 0.8 = 7.
    const double z = (d - ys[k] * normal.y - xs[k] * normal.x) / normal.z;
    const Vector3 p{static_cast<float>(xs[k]), static_cast<float>(ys[k]), static_cast<float>(z)};
    ReflectCornerToSphere(p, normal, normal, state, 1);
    out->v[k] = state->v;
    out->longitude[k] = state->longitude;
  }
  for (int k = 0; k < 4; ++k)
    if (std::fabs(out->longitude[(k + 1) % 4] - out->longitude[k]) > kPi) ++steps;
  // Longitudes here run from -pi to pi, so neighbours more than pi apart lie across the seam.
  // Lifting the negative ones makes the range continuous: 3.0 and -3.0 become 3.0 and about 3.283,
  // and blending no longer runs the long way round.
  if (steps >= 2)
    for (double& l : out->longitude)
      if (l < 0) l += 2 * kPi;
  out->minX = minX;
  out->minY = minY;
  out->rangeX = maxX - minX;
  out->rangeY = maxY - minY;
  return true;
}

// Blends up the left side (corners 0 to 3) and the right side (1 to 2) by s, then across by t. v
// is cut to a whole number at each stage: halfway between 100 and 201 gives 150. A negative
// longitude gains a full turn before u is taken, so -pi/2 lands near 49152.
void Interpolate(const PlanarCorners& c, const Vector3& p, ReflectionState* state) {
  const double s = (p.y - c.minY) / c.rangeY, t = (p.x - c.minX) / c.rangeX;
  const double vA = std::trunc(c.v[0] + s * (c.v[3] - c.v[0]));
  const double vB = std::trunc(c.v[1] + s * (c.v[2] - c.v[1]));
  state->v = static_cast<std::int32_t>(std::trunc(vA + t * (vB - vA)));
  const double lA = c.longitude[0] + s * (c.longitude[3] - c.longitude[0]);
  const double lB = c.longitude[1] + s * (c.longitude[2] - c.longitude[1]);
  double longitude = lA + t * (lB - lA);
  if (longitude < 0) longitude += 2 * kPi;
  state->longitude = longitude;
  state->u = static_cast<std::int32_t>(std::trunc(longitude * 65536 / (2 * kPi)));
}

// Writes u and v into the corner's record for the layer; the record's third
// word stays its own.
void StoreCoordinates(std::int16_t model, std::int32_t vectorIndex, std::int32_t u, std::int32_t v) {
  ModelNormal* target = GetModelNormal(model, vectorIndex);
  if (!target) return;
  // The float fields hold the integers' bit patterns, not their numeric values, so a reader must
  // cast the bits back.
  target->x = std::bit_cast<float>(u);
  target->y = std::bit_cast<float>(v);
}

}  // namespace

int ExtractCameraAngles(const Matrix4& matrix, float* a1, float* a2, float* a3) {
  const float* m = matrix.m;
  // Element 9 holds the negated sine of a1: -0.5 gives y = 0.5, c = 0.866 and a1 = 30 degrees.
  // Snapping near 1 also keeps rounding from making the root's argument negative.
  double y = -double{m[9]};
  if (y > 0.999999) y = 1;
  if (y < -0.999999) y = -1;
  const double c = std::sqrt(1 - y * y);
  *a1 = static_cast<float>(std::atan2(y, c));
  // With c at zero a2 and a3 turn about the same axis, so a2 is set to 0 and a3 takes the whole
  // turn. Unsnapped values of y leave c at about 0.0014 or more, so they take the other branch.
  if (std::fabs(c) < 0.000001) {
    *a2 = 0;
    *a3 = static_cast<float>(std::atan2(-double{m[4]}, double{m[0]}));
  } else {
    *a3 = static_cast<float>(std::atan2(m[1] / c, m[5] / c));
    *a2 = static_cast<float>(std::atan2(m[8] / c, m[10] / c));
  }
  return 1;
}

// The radius is half the length of one box diagonal after the transform. Without an object or
// model record, radius and centre stay zero. ViewMatrix must already be the current object's.
double* GetObjectBoundingSphere(double* radius, float centre[3]) {
  *radius = 0;
  centre[0] = centre[1] = centre[2] = 0;
  const ObjectRecord* object = GetObjectRecordRaw(CurrentObjectHandle);
  ModelRecord record{};
  if (!object || GetModelRecordCopy(object->dataIndex, &record) != 0) return radius;
  const Vector3 middle{(record.minCorner.x + record.maxCorner.x) / 2, (record.minCorner.y + record.maxCorner.y) / 2,
                       (record.minCorner.z + record.maxCorner.z) / 2};
  const Vector3 c = ToCamera(middle), lo = ToCamera(record.minCorner), hi = ToCamera(record.maxCorner);
  centre[0] = c.x;
  centre[1] = c.y;
  centre[2] = c.z;
  const double dx = double{hi.x} - lo.x, dy = double{hi.y} - lo.y, dz = double{hi.z} - lo.z;
  *radius = std::sqrt(dx * dx + dy * dy + dz * dz) / 2;
  return radius;
}

void ReflectCornerToSphere(const Vector3& p, Vector3 n, const Vector3& np, ReflectionState* state, int keepUnwrapped) {
  Vector3 view{};
  const int facing = ViewFacing(p, np, &view);
  // A smoothed normal can lean to the other side of the view from its polygon; it is bent back to
  // the silhouette before it is used for mirroring.
  if (PlaneSide(n, view) != facing) BendNormalToSilhouette(view, np, &n);
  const Vector3 eye{state->eye[0], state->eye[1], state->eye[2]};
  Vector3 d{};
  DirectionVector(&d, p, eye);
  const double g = DotProduct3Vec(d, n);
  // Mirrors d about n: with n = (0, 0, 1) and d = (0.6, 0, 0.8), g is 0.8 and r is (-0.6, 0, 0.8).
  double r[3] = {2 * g * n.x - d.x, 2 * g * n.y - d.y, 2 * g * n.z - d.z};
  const double length = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
  if (length > 0)
    for (double& c : r) c /= length;
  const double offset[3] = {double{p.x} - state->centre[0], double{p.y} - state->centre[1],
                            double{p.z} - state->centre[2]};
  // Moves p along r until its distance from the centre, measured along r, is radius *
  // ReflectionScale + 1. With radius 5, scale 1 and an offset of 2 along r, s is 4 and the end
  // lies at 6. The sideways offset remains, so parallel reflections from different corners still
  // differ.
  const double s = state->radius * ReflectionScale - (r[0] * offset[0] + r[1] * offset[1] + r[2] * offset[2]) + 1;
  double e[3] = {p.x + s * r[0] - state->centre[0], p.y + s * r[1] - state->centre[1],
                 p.z + s * r[2] - state->centre[2]};
  const double el = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
  if (el > 0)
    for (double& c : e) c /= el;
  // Turns the direction by the camera angles about z, then x, then y; the order matters because
  // each step uses the previous result.
  const double x1 = e[0] * state->cosA3 - e[1] * state->sinA3, y1 = e[1] * state->cosA3 + e[0] * state->sinA3;
  const double y2 = y1 * state->cosA1 - e[2] * state->sinA1, z1 = y1 * state->sinA1 + e[2] * state->cosA1;
  const double x2 = z1 * state->sinA2 + x1 * state->cosA2;
  double z2 = z1 * state->cosA2 - x1 * state->sinA2;
  // Rounding can push y2 just past 1, where asin has no result. The latitude then runs from 0 to
  // pi, and y2 = 0 gives v near 32768.
  const double y = std::clamp(y2, -1.0, 1.0);
  state->latitude = std::asin(y) + kHalfPi;
  if (z2 >= 0 && z2 < 0.00001) z2 = 0.00001;
  if (z2 < 0 && z2 > -0.00001) z2 = -0.00001;
  const double unwrapped = std::atan2(-x2, z2);
  const double wrapped = unwrapped < 0 ? unwrapped + 2 * kPi : unwrapped;
  // The flag affects only the longitude kept in the state; u is taken from the wrapped value in
  // both cases.
  state->longitude = keepUnwrapped ? unwrapped : wrapped;
  state->v = static_cast<std::int32_t>(std::trunc(state->latitude * state->latitudeScale));
  state->u = static_cast<std::int32_t>(std::trunc(wrapped * state->longitudeScale));
}

int FindObjectLayerForLink(std::uint32_t mask, std::int16_t link, const LinkRecord& record, std::int32_t* polygon) {
  *polygon = -1;
  const ObjectRecord* object = GetObjectRecordRaw(CurrentObjectHandle);
  if (!object) return -1;
  const std::int16_t model = object->dataIndex;
  if (record.flags & kSubtreeMap) {
    std::int32_t position = -1;
    const std::uint16_t ordinal = FindLayerOfKind(model, kModelLayers, mask, 0, nullptr, &position);
    // A model-level layer of this kind settles the question alone: if it holds another link, the
    // polygons are not searched.
    if (ordinal != kNoLayer) return GetLinkIndex(position) == static_cast<std::uint16_t>(link) ? ordinal : -1;
  }
  // The map's owner says whether single polygons can hold it.
  const ObjectRecord* owner = GetObjectRecordRaw(static_cast<std::int16_t>(record.values816to819[0]));
  const std::uint32_t kind = (record.flags >> 8) & 3;
  const std::uint32_t needed = kind == 1 ? 0x10 : 0x60;
  if (!owner || !(owner->state & needed)) return -1;
  std::uint16_t found = kNoLayer;
  const std::uint16_t ordinal =
      FindPolygonUsingLink(model, static_cast<std::uint16_t>(link), kind == 1 ? 8 : 16, record, &found);
  if (ordinal == kNoLayer) return -1;
  *polygon = found;
  return ordinal;
}

int ComputeReflectionCoordinates(int enable, std::int16_t link, const LinkRecord& record) {
  if (!enable) return 1;
  const ObjectRecord* object = GetObjectRecordRaw(CurrentObjectHandle);
  if (!object || object->dataIndex < 0) return 1;
  const std::int16_t model = object->dataIndex;
  const std::uint32_t mask = KindMask(record);
  std::int32_t single = -1;
  if (mask == 0 || FindObjectLayerForLink(mask, link, record, &single) < 0) return 1;

  // Value-initialised and never given an eye position here, so reflections are taken with the eye
  // at the origin.
  ReflectionState state{};
  CameraAngles(&state);
  state.longitudeScale = 65536 / (2 * kPi);
  state.latitudeScale = 65536 / kPi;
  ModelRecord record3d{};
  if (GetModelRecordCopy(model, &record3d) != 0) return 1;
  UpdateCurrentObjectViewMatrix();
  GetObjectBoundingSphere(&state.radius, state.centre);

  const std::vector<Vector3> polygonNormals = PolygonNormals(model, record3d);
  const int shading = static_cast<int>((object->flags >> 1) & 15);
  std::span<NormalGroup> groups;
  bool grouped = false, scratch = false;
  // Holds a reference, not a copy, so it sees whether groups were built later on and releases them
  // on every return, the user abort included.
  struct Release {
    bool& grouped;
    ~Release() {
      if (grouped) ReleaseNormalGroups();
    }
  } release{grouped};
  if (shading == 1) {
    // If the groups can't be built, the summed scratch normals take over; with other shading
    // values the corners use the polygon's own normal.
    if ((object->state & kStateNormalGroups) &&
        BuildNormalGroupsUnmirrored(model, kGroupsNoProjected, polygonNormals, &groups) == 0) {
      grouped = true;
    } else {
      if (EnsureScratchCapacity(record3d.vertexCount) != 0) {
        Renderer().ReportError(kErrorScratch);
        return 1;
      }
      if (!SumCornerNormalsForMap(model, record3d)) return 1;
      scratch = true;
    }
  }

  // A layer found on one polygon limits the walk to it and the contours that directly follow; a
  // model-level layer walks the whole mesh.
  std::int32_t first = 0, end = record3d.polygonCount;
  if (single >= 0) {
    first = single;
    end = single + 1;
    while (end < record3d.polygonCount && (GetModelPolygon(model, end)->flags & kContour)) ++end;
  }
  std::int32_t edge = 0;
  for (std::int32_t i = 0; i < first; ++i) edge += GetModelPolygon(model, i)->sideCount;

  bool previousPlanar = false;
  PlanarCorners planar{};
  // The edge offset is advanced in the loop step, before i changes, so that a continue keeps it in
  // line with the polygon.
  for (std::int32_t i = first; i < end; edge += GetModelPolygon(model, i)->sideCount, ++i) {
    if (g_sceneContext && g_sceneContext->PollUserAbort(0)) return 0;
    const ModelPolygon polygon = *GetModelPolygon(model, i);
    std::int32_t position = -1;
    const std::uint16_t ordinal = FindLayerOfKind(model, static_cast<std::uint16_t>(i), mask, 0, nullptr, &position);
    if (ordinal == kNoLayer || GetLinkIndex(position) != static_cast<std::uint16_t>(link)) continue;
    const Vector3& np = polygonNormals[static_cast<std::size_t>(i)];
    std::vector<CornerPlan> corners;
    for (int k = 0; k < polygon.sideCount; ++k) {
      const ModelEdge* e = GetModelEdge(model, edge + k);
      corners.push_back({edge + k, e->vertex, ToCamera(*GetModelVertex(model, e->vertex))});
    }
    if (corners.empty()) continue;
    // A contour reuses the rectangle fitted for the polygon before it, so both share one mapping.
    bool usePlanar = previousPlanar && (polygon.flags & kContour);
    if (!(polygon.flags & kContour)) {
      const bool flat = (polygon.flags & kFlat) != 0;
      // The order counts: PlanarShortcut divides by np.z and fills planar, so it runs only after
      // the tests before it pass.
      usePlanar = PolygonGradientTest(model, i, record3d.polygonCount, polygon.sideCount, flat) &&
                  std::fabs(np.z) >= 0.00005 && PlanarShortcut(corners, np, &state, &planar);
      previousPlanar = usePlanar;
    }
    int crossings = 0;
    double firstLongitude = 0, lastLongitude = 0;
    std::vector<std::int32_t> records;
    for (std::size_t k = 0; k < corners.size(); ++k) {
      const CornerPlan& c = corners[k];
      if (usePlanar) {
        Interpolate(planar, c.point, &state);
      } else {
        Vector3 n = np;
        if (grouped)
          FindGroupNormal(groups, i, static_cast<int>(c.vertex), &n);
        else if (scratch && !(polygon.flags & kFlat))
          n = ScratchNormal(c.vertex);
        ReflectCornerToSphere(c.point, n, np, &state, 0);
      }
      if (k == 0)
        firstLongitude = state.longitude;
      else if (std::fabs(state.longitude - lastLongitude) > kPi)
        ++crossings;
      lastLongitude = state.longitude;
      // The records of a corner's layers lie side by side from vectorIndex, and the ordinal picks
      // this link's.
      const std::int32_t at = GetModelEdge(model, c.edge)->vectorIndex + ordinal;
      StoreCoordinates(model, at, state.u, state.v);
      records.push_back(at);
    }
    if (std::fabs(firstLongitude - lastLongitude) > kPi) ++crossings;
    // Across the seam the low side continues past a full turn.
    if (crossings >= 2)
      for (const std::int32_t at : records) {
        ModelNormal* target = GetModelNormal(model, at);
        const auto u = std::bit_cast<std::uint32_t>(target->x);
        // A u of 0x0100 becomes 0x80010100, while 0xFF00 stays, so the polygon spans a short
        // stretch past 0x10000 and not nearly the whole map. A raised value is no longer below
        // 0x8000, so it can't be raised twice.
        if (u < 0x8000) target->x = std::bit_cast<float>((u + 0x10000) | 0x80000000u);
      }
  }
  return 1;
}
