/*
 * Turns, shifts, zooms and dollies the camera by reading its matrix or its target and position,
 * changing them and storing them through the camera setters. Rotations about a line carry that
 * line onto the x axis, turn about x and undo the carrying; the variants differ in how the line is
 * given and which matrix is changed. A dolly scales the lens with the distance, and its recorded
 * form also notes the step for undo and animation. Angles are in degrees.
 */
#include "scene/camera_moves.h"

#include <algorithm>
#include <cmath>

#include <array>
#include <optional>

#include "geometry/camera_view.h"
#include "geometry/scene_state.h"
#include "geometry/services.h"
#include "scene/camera_objects.h"
#include "scene/camera_records.h"
#include "scene/current_object.h"

double CameraLensScale = 1.0;
Vector3 FacedPolygonEdges[2] = {};

namespace {

constexpr double kDegrees = 57.2957795130823;
constexpr double kTiny = 0.00001;
constexpr double kMinLens = 0.001;
constexpr double kMaxLens = 1000.0;

double Clamp1(double c) { return std::clamp(c, -1.0, 1.0); }

void SetClampedLens(double lens) { SetCameraLens(std::clamp(lens, kMinLens, kMaxLens)); }

Vector3 Point(double x, double y, double z) {
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

// The two angles that carry the line's direction onto the x axis: a1 turns
// it about x into the x-y plane, a2 is then its angle from x.
void LineAngles(double dx, double dy, double dz, double length, double* a1, double* a2) {
  *a1 = (dy == kTiny && std::fabs(dz) < kTiny) ? 0.0 : std::atan2(dz, dy) * kDegrees;
  *a2 = std::acos(Clamp1(dx / length)) * kDegrees;
}

// Undo type and animation code of a dolly.
constexpr int kUndoDolly = 8;
constexpr int kAnimDolly = 41;
// 3 × 2 × 11.0236: lens units to millimetres.
constexpr double kFocalLengthFactor = 66.1416;

Vector3 Minus(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector3 Plus(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(const Vector3& v) { return std::sqrt(double{v.x} * v.x + double{v.y} * v.y + double{v.z} * v.z); }
Vector3 Unit(const Vector3& v) {
  const double length = Length(v);
  if (length == 0.0) return v;
  return Point(v.x / length, v.y / length, v.z / length);
}
double LargestComponent(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
bool Coincide(const Vector3& a, const Vector3& b) {
  return std::fabs(a.x - b.x) < 0.001f && std::fabs(a.y - b.y) < 0.001f && std::fabs(a.z - b.z) < 0.001f;
}

using Triple = std::array<Vector3, 3>;

// The size of the largest component of the triangle's unit normal.
double Steepness(const Triple& t) { return LargestComponent(Unit(Cross(Minus(t[1], t[0]), Minus(t[2], t[0])))); }

// Picks the three vertices of the current polygon (in view space) that span
// it best and sums all of them; nothing when no triple spans a plane.
std::optional<Triple> PickPolygonTriple(Vector3* sum, int* count) {
  Triple t{};
  int collected = 0;
  bool good = false;
  std::optional<Triple> fallback;
  *sum = {0.0f, 0.0f, 0.0f};
  *count = 0;
  float x, y, z;
  std::uint16_t vertex;
  while (NextEdgeOfCurrentPolygon(&x, &y, &z, &vertex) != 0) {
    Vector3 q{x, y, z};
    Mat4TransformPoint(ViewMatrix.m, &q);
    *sum = Plus(*sum, q);
    ++*count;
    if (good) continue;
    if (collected == 1 && Coincide(q, t[0])) continue;
    // The first two vertices stay and each later one replaces the third, until a triple spans a
    // plane.
    t[std::min(collected, 2)] = q;
    if (collected < 3) ++collected;
    if (collected < 3) continue;
    // A unit normal's largest component is at least 0.577 (1 / sqrt 3), while vertices exactly in
    // one line give 0, so 0.5 tells the two apart.
    const double steep = Steepness(t);
    if (steep >= 0.5) {
      good = true;
    } else if (!fallback && steep >= 0.02) {
      fallback = t;
    }
  }
  if (collected < 3) return std::nullopt;
  for (int turn = 0; !good && turn < 2; ++turn) {
    t = {t[1], t[2], t[0]};
    good = Steepness(t) >= 0.5;
  }
  if (good) return t;
  return fallback;
}

}  // namespace

void RotateCameraAboutLine(double angle, double p1x, double p1y, double p1z, double p2x, double p2y, double p2z) {
  double dx = p2x - p1x, dy = p2y - p1y;
  const double dz = p2z - p1z;
  double length = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (std::fabs(length) < kTiny) length = kTiny;
  // LineAngles compares dy with kTiny exactly, so a small dy must be replaced here. A line along
  // positive x then gets a1 = 0 and a2 = 0; one along positive z gets about 90 for both.
  if (std::fabs(dy) < kTiny) dy = kTiny;
  double a1, a2;
  LineAngles(dx, dy, dz, length, &a1, &a2);
  Matrix4 m;
  m.SetIdentity();
  // Moves the pivot to the origin, lays the line on the x axis, turns, then undoes the steps in
  // reverse order. z is shifted with the opposite sign to x and y, at both ends alike.
  TranslateMatrix(m.m, -p1x, -p1y, p1z);
  RotateMatrixX(m.m, a1);
  RotateMatrixZ(m.m, -a2);
  RotateMatrixX(m.m, angle);
  RotateMatrixZ(m.m, a2);
  RotateMatrixX(m.m, -a1);
  TranslateMatrix(m.m, p1x, p1y, -p1z);
  Matrix4 transform;
  GetCameraTransform(&transform);
  Mat4Multiply(transform.m, m.m, transform.m);
  SetCameraTransform(&transform);
}

void RotateCameraAboutCameraLine(double angle, double p1x, double p1y, double p1z, double p2x, double p2y,
                                 double p2z) {
  Vector3 a = Point(p1x, p1y, p1z), b = Point(p2x, p2y, p2z);
  ApplyCameraTransform(&a);
  ApplyCameraTransform(&b);
  RotateCameraAboutLine(angle, a.x, a.y, a.z, b.x, b.y, b.z);
}

void RotateCameraAboutTargetLine(double angle, double p1x, double p1y, double p1z, double p2x, double p2y,
                                 double p2z) {
  Vector3 target, position;
  GetCameraTarget(&target, &position);
  RotateCameraAboutLine(angle, p1x + target.x, p1y + target.y, p1z + target.z, p2x + target.x, p2y + target.y,
                        p2z + target.z);
}

void RotateCameraAboutPositionLine(double angle, double p1x, double p1y, double p1z, double p2x, double p2y,
                                   double p2z) {
  Vector3 target, position;
  GetCameraTarget(&target, &position);
  RotateCameraAboutLine(angle, p1x + position.x, p1y + position.y, p1z + position.z, p2x + position.x,
                        p2y + position.y, p2z + position.z);
}

// Only the difference of the two points counts, as the axis runs through the camera's position:
// (1, 1, 1) to (1, 2, 1) gives the direction (0, 1, 0).
void RotateCameraAboutAxisDirection(double angle, double p1x, double p1y, double p1z, double p2x, double p2y,
                                    double p2z) {
  RotateCameraAboutPositionLine(angle, 0.0, 0.0, 0.0, p2x - p1x, p2y - p1y, p2z - p1z);
}

void RotateCameraAboutLineDirect(double angle, double p1x, double p1y, double p1z, double p2x, double p2y,
                                 double p2z) {
  float dx = static_cast<float>(p2x - p1x), dy = static_cast<float>(p2y - p1y), dz = static_cast<float>(p2z - p1z);
  const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (length != 0.0f) {
    dx /= length;
    dy /= length;
    dz /= length;
  }
  if (std::fabs(dy) < kTiny) dy = static_cast<float>(kTiny);
  // dy holds the value rounded to float, which differs from the double kTiny, so the comparison
  // needs the same cast.
  const double a1 = (dy == static_cast<float>(kTiny) && std::fabs(dz) < kTiny) ? 0.0 : std::atan2(-dz, dy) * kDegrees;
  const double a2 = std::acos(Clamp1(dx)) * kDegrees;
  Matrix4 transform;
  GetCameraTransform(&transform);
  TranslateMatrix(transform.m, -p1x, -p1y, -p1z);
  RotateMatrixX(transform.m, a1);
  RotateMatrixZ(transform.m, -a2);
  RotateMatrixX(transform.m, angle);
  RotateMatrixZ(transform.m, a2);
  RotateMatrixX(transform.m, -a1);
  TranslateMatrix(transform.m, p1x, p1y, p1z);
  SetCameraTransform(&transform);
}

// Applies the same chain of steps to the camera's rotation matrix; the camera transform is not
// touched here.
void RotateCameraRotationAboutLine(double angle, double p1x, double p1y, double p1z, double p2x, double p2y,
                                   double p2z) {
  double dx = p2x - p1x, dy = p2y - p1y;
  const double dz = p2z - p1z;
  double length = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (std::fabs(length) < kTiny) length = kTiny;
  if (std::fabs(dy) < kTiny) dy = kTiny;
  const double a1 = (dy == kTiny && std::fabs(dz) < kTiny) ? 0.0 : std::atan2(-dz, dy) * kDegrees;
  const double a2 = std::acos(Clamp1(dx / length)) * kDegrees;
  Matrix4 rotation;
  GetCameraRotation(&rotation);
  TranslateMatrix(rotation.m, -p1x, -p1y, p1z);
  RotateMatrixX(rotation.m, a1);
  RotateMatrixZ(rotation.m, -a2);
  RotateMatrixX(rotation.m, angle);
  RotateMatrixZ(rotation.m, a2);
  RotateMatrixX(rotation.m, -a1);
  TranslateMatrix(rotation.m, p1x, p1y, -p1z);
  SetCameraRotation(&rotation);
}

// Target and position get the same offset, so viewing direction and distance stay as they were.
void TranslateCamera(double dx, double dy, double dz) {
  Vector3 a, b;
  GetCameraTarget(&a, &b);
  const Vector3 d = Point(dx, dy, dz);
  SetCameraLookAt({a.x + d.x, a.y + d.y, a.z + d.z}, {b.x + d.x, b.y + d.y, b.z + d.z});
}

void MoveCameraInOwnFrame(double dx, double dy, double dz) {
  Matrix4 transform, flip, frame, inverse;
  GetCameraTransform(&transform);
  flip.SetIdentity();
  flip.m[10] = -1.0f;
  Mat4Multiply(transform.m, flip.m, frame.m);
  // The inversion gets a copy because frame is needed again: each point goes through the inverse,
  // is shifted there and comes back through frame, with z negated on both sides.
  Matrix4 source = frame;
  Mat4Invert(source.m, inverse.m);
  Vector3 points[2];
  GetCameraTarget(&points[0], &points[1]);
  for (Vector3& p : points) {
    p.z = -p.z;
    Mat4TransformPoint(inverse.m, &p);
    p = {static_cast<float>(p.x + dx), static_cast<float>(p.y + dy), static_cast<float>(p.z + dz)};
    Mat4TransformPoint(frame.m, &p);
    p.z = -p.z;
  }
  SetCameraLookAt(points[0], points[1]);
}

int ZoomCameraLens(double factor) {
  double lens = 0.0;
  GetCameraLens(&lens);
  // The factor divides: lens 50 and factor 2 give 25. The result is kept within 0.001..1000.
  SetClampedLens(lens / factor);
  return 1;
}

void DollyCamera(double x) {
  double lens = 0.0;
  GetCameraLens(&lens);
  const double old = CameraDistance;
  CameraDistance = old - x;
  // The distance stops at 1 and the step shrinks to match: from 10, a step of 12 leaves distance 1
  // and step 9.
  if (CameraDistance < 1.0) {
    CameraDistance = 1.0;
    x = old - 1.0;
  }
  // Points on the view axis, the new eye at depth x and the target at the old distance. Both are
  // converted before the look-at call changes the camera they are measured from.
  Vector3 a = Point(0.0, 0.0, x), b = Point(0.0, 0.0, old);
  ApplyInverseCameraRotation(&a);
  ApplyInverseCameraRotation(&b);
  // Lens and distance keep their ratio unless the clamp cuts in: from distance 100 with lens 40, a
  // step of 50 gives lens 20.
  SetClampedLens(CameraDistance * lens / old);
  SetCameraLookAt(b, a);
}

void DudCameraAtPoint(double qx, double qy, double qz) {
  Vector3 target, position;
  GetCameraTarget(&target, &position);
  // Scales the point's offset to the target's depth: a target 100 away in z and a point 50 away
  // give k = 2. qz must differ from the position's z, or the divisor is zero.
  const double k = (double{target.z} - position.z) / (qz - position.z);
  const double h = std::atan2(k * qx, CameraDistance) * kDegrees;
  const double v = std::atan2(k * qy, CameraDistance) * kDegrees;
  RotateCameraAboutLine(-h, position.x, position.y, position.z, position.x, position.y + 1.0, position.z);
  GetCameraTarget(&target, &position);
  RotateCameraAboutLine(v, position.x, position.y, position.z, position.x + 1.0, position.y, position.z);
}

double DollyCameraRecorded(double x) {
  const std::int16_t object = CurrentObjectHandle;
  const std::int16_t camera = ActiveCameraHandle;
  Services().SetViewUpdates(0);
  double lens = 0.0;
  GetCameraLens(&lens);
  const double distance = CameraDistance;
  // Limits the step before it is used, so that the recorded value is the one carried out. With
  // distance 100, lens 500 and x = -150 the lens would be 1250; x becomes -100 and the lens 1000.
  if ((distance - x) * lens / distance > kMaxLens) x = distance - distance * kMaxLens / lens;
  if (distance - x < 1.0) x = distance - 1.0;
  DollyCamera(x);
  const double values[] = {x};
  if (camera != SceneCameraHandle) Services().AnimRecordChange(kAnimDolly, camera, values);
  Services().RecordUndo(kUndoDolly, camera, values);
  if (CurrentObjectHandle != object) SetCurrentObject(object);
  Services().SetViewUpdates(1);
  GetCameraLens(&lens);
  return lens / CameraLensScale * kFocalLengthFactor;
}

int FaceCameraToCurrentPolygon() {
  Vector3 sum;
  int count = 0;
  const std::optional<Triple> triple = PickPolygonTriple(&sum, &count);
  if (!triple) return 0;
  const auto& [a, b, c] = *triple;

  Vector3 centre = Point(sum.x / count, sum.y / count, sum.z / count);
  ApplyInverseCameraRotation(&centre);
  Vector3 target, position;
  GetCameraTarget(&target, &position);
  const float oldPositionZ = position.z;
  // Moves target and eye together: the polygon's centre becomes the target while the offset from
  // target to eye stays.
  SetCameraLookAt(centre, Plus(centre, Minus(position, target)));

  const Vector3 e1 = Unit(Minus(b, a)), e2 = Unit(Minus(b, c));
  FacedPolygonEdges[0] = e1;
  FacedPolygonEdges[1] = e2;
  const bool facing =
      std::fabs(e1.z) < 0.001f && std::fabs(e2.z) < 0.001f && std::fabs(centre.z - oldPositionZ) < 0.001f;

  Vector3 n = Cross(e1, e2);
  const double length = std::max(Length(n), 0.000001);
  // The normal is turned to positive z, then z is kept off zero because it divides n.x below.
  if (n.z < 0.0f) n = {-n.x, -n.y, -n.z};
  if (n.z < 0.000001f) n.z = 0.000001f;

  GetCameraTarget(&target, &position);
  Matrix4 transform, rotation, inverse;
  GetCameraTransform(&transform);
  GetCameraRotation(&rotation);
  Matrix4 source = rotation;
  Mat4Invert(source.m, inverse.m);
  // Pivots on the eye: the turns are made after the camera rotation, whose inverse then takes it
  // out again, and the shift to the eye is undone last.
  TranslateMatrix(transform.m, -position.x, -position.y, position.z);
  Mat4Multiply(transform.m, rotation.m, transform.m);
  RotateMatrixY(transform.m, -std::atan2(double{n.x} / n.z, 1.0) * kDegrees);
  RotateMatrixX(transform.m, std::acos(Clamp1(n.y / length)) * kDegrees);
  Mat4Multiply(transform.m, inverse.m, transform.m);
  TranslateMatrix(transform.m, position.x, position.y, -position.z);
  SetCameraTransform(&transform);

  GetCameraTarget(&target, &position);
  TransformToActiveCamera(&target);
  TransformToActiveCamera(&position);
  // Sets the depths exactly, target at the camera distance and eye at zero, so rounding in the
  // steps above does not change the distance.
  target.z = static_cast<float>(CameraDistance);
  position.z = 0.0f;
  ApplyInverseCameraRotation(&target);
  ApplyInverseCameraRotation(&position);
  SetCameraLookAt(target, position);
  // A 0 here does not mean failure, as the early return does: the camera has been set either way.
  return facing ? 0 : 1;
}
