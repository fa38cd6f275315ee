/*
 * Turns the difference between two transforms into one angle and axis line plus a leftover
 * translation. BuildCandidates does the shared work: it reads the relative matrix raw and snapped,
 * finds a point on the axis, and brings both readings into canonical form. The object and revolve
 * entry points can then try the readings on the live object or camera to see which lands nearer
 * the end transform, so they save the state they overwrite and put it back. The pan takes the raw
 * reading without a trial.
 */
#include "animation/rekeying.h"

#include <cmath>
#include <utility>

#include "animation/anim_scene.h"
#include "animation/node_store.h"
#include "geometry/camera_view.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"

namespace {

constexpr double kDegrees = 57.29577951308230155;
// Goes only to the leftover moves; the Rot itself gets the caller's ease.
constexpr EaseRecord kMoveEase{kEaseSpline, {-0.4f, 0.0f, 0.0f}};

bool Negligible(double v) { return std::fabs(v) <= kNegligible; }

double At(const Matrix4& m, int r, int c) { return m.m[4 * r + c]; }

struct Point {
  double v[3];
};

Point Transform(const Matrix4& m, const Point& p) {
  Point out;
  for (int r = 0; r < 3; ++r) out.v[r] = At(m, r, 0) * p.v[0] + At(m, r, 1) * p.v[1] + At(m, r, 2) * p.v[2] + At(m, r, 3);
  return out;
}

void ToFloats(const Point& p, float out[3]) {
  for (int c = 0; c < 3; ++c) out[c] = static_cast<float>(p.v[c]);
}

// S^-1 applied after E: the change between the two in the parent's frame.
Matrix4 Relative(const Matrix4& start, const Matrix4& end) {
  Matrix4 inverse = start;
  Matrix4 s = start;
  Mat4Invert(s.m, inverse.m);
  Matrix4 r;
  Mat4Multiply(inverse.m, end.m, r.m);
  return r;
}

struct Candidate {
  double angle;
  float first[3];
  float second[3];
};

// The L1 distance between the translation the start turned by the
// candidate reaches and the end's.
double TrialOffset(std::int16_t handle, const Matrix4& start, const Candidate& c, const Matrix4& end, float v[3]) {
  // The trial runs on the live record: it overwrites the object's transform and makes handle the
  // current object, so the caller has to save the transform first and restore it afterwards.
  AnimSceneOps().SetCurrentObject(handle);
  ObjectRecord* object = GetObjectRecordRaw(handle);
  object->transform = start;
  AnimSceneOps().TransformCurrentObject(c.angle, c.first, c.second);
  object = GetObjectRecordRaw(handle);
  double sum = 0.0;
  for (int r = 0; r < 3; ++r) {
    // The signed parts can be appended as moves; the sum only ranks candidates.
    v[r] = static_cast<float>(double{end.m[4 * r + 3]} - object->transform.m[4 * r + 3]);
    sum += std::fabs(v[r]);
  }
  return sum;
}

// Steps shared by the re-keyings: the two readings of the relative matrix
// (raw and snapped), their centre and directions in canonical form, and the
// offset the screw solve leaves. Camera space has z mirrored.
struct Candidates {
  Candidate one{}, two{};
  int flip1 = 0, flip2 = 0;
  bool small = false;
  float v[3] = {0.0f, 0.0f, 0.0f};
};

Candidates BuildCandidates(double angle, const float first[3], const float second[3], const Matrix4& start,
                           const Matrix4& end, bool mirrored) {
  Candidates k;
  const Matrix4 r = Relative(start, end);
  Matrix4 snapped = r;
  SnapRotationEntries(&snapped);
  float axis1[3], axis2[3];
  MatrixToAxisAngle(&r, &k.one.angle, &axis1[0], &axis1[1], &axis1[2]);
  MatrixToAxisAngle(&snapped, &k.two.angle, &axis2[0], &axis2[1], &axis2[2]);
  k.small = k.one.angle > -1.0 && k.one.angle < 1.0;
  float centre[3];
  // A turn under one degree is too slight to place an axis reliably, so the caller's own line is
  // kept and k.v is left for the trial to fill.
  if (k.small) {
    for (int c = 0; c < 3; ++c) {
      centre[c] = first[c];
      k.one.second[c] = second[c];
      k.two.second[c] = second[c];
    }
  } else {
    Point p{};
    // A pure turn has a fixed point, and k.v stays zero. A turn that also slides along its axis
    // has none, so the second solve gives both centre and slide. When that fails too, p falls back
    // to 0, 0, 0 with no slide.
    if (FindRotationAxisPoint(&r, &p.v[0], &p.v[1], &p.v[2]) == 0 &&
        SolveRotationCenter(&r, k.v, &p.v[0], &p.v[1], &p.v[2]) == 0) {
      p = Point{};
      k.v[0] = k.v[1] = k.v[2] = 0.0f;
    }
    Matrix4 inverse = start;
    Matrix4 s = start;
    Mat4Invert(s.m, inverse.m);
    // Each axis is carried over as a second point, not as a direction, because Transform adds the
    // translation, which would shift a bare direction.
    const Point c1{{p.v[0] + axis1[0], p.v[1] + axis1[1], p.v[2] + axis1[2]}};
    const Point c2{{p.v[0] + axis2[0], p.v[1] + axis2[1], p.v[2] + axis2[2]}};
    ToFloats(Transform(inverse, p), centre);
    ToFloats(Transform(inverse, c1), k.one.second);
    ToFloats(Transform(inverse, c2), k.two.second);
    if (mirrored) {
      centre[2] = -centre[2];
      k.one.second[2] = -k.one.second[2];
      k.two.second[2] = -k.two.second[2];
    }
  }
  k.flip1 = CanonicalAxisDirection(&k.one.angle, centre, k.one.second);
  // Snapping can erase a slight turn: 3 degrees about z has cosines of 0.9986, which become 1, so
  // the second angle is 0 and its axis zero. With no direction to judge, it counts as agreeing
  // with the first.
  k.flip2 = k.two.angle != 0.0 ? CanonicalAxisDirection(&k.two.angle, centre, k.two.second) : k.flip1;
  // The matrices can only show 0 to 180 degrees, so a given angle such as 450 has to replace the
  // 90 read from them. Its sign is first matched to the canonical direction of the caller's line.
  if (std::fabs(angle) > 0.00001) {
    double given = angle;
    float towards[3] = {second[0], second[1], second[2]};
    CanonicalAxisDirection(&given, first, towards);
    k.one.angle = k.two.angle = given;
  }
  for (int c = 0; c < 3; ++c) k.one.first[c] = k.two.first[c] = centre[c];
  CanonicalLine(k.one.first, k.one.second);
  CanonicalLine(k.two.first, k.two.second);
  return k;
}

}  // namespace

// Takes off the part of first that lies along the direction. For (1,2,5) and (1,2,8) the direction
// is (0,0,1) and the part is 5, giving (1,2,0) and (1,2,1). Coinciding points have no direction:
// first stays and second equals it.
void CanonicalLine(float first[3], float second[3]) {
  double u[3] = {double{second[0]} - first[0], double{second[1]} - first[1], double{second[2]} - first[2]};
  const double length = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
  if (length > 0.0) {
    for (double& c : u) c /= length;
  }
  const double along = first[0] * u[0] + first[1] * u[1] + first[2] * u[2];
  for (int c = 0; c < 3; ++c) {
    first[c] = static_cast<float>(first[c] - along * u[c]);
    second[c] = static_cast<float>(first[c] + u[c]);
  }
}

extern "C" {

int MatrixToAxisAngle(const Matrix4* m, double* angle, float* x, float* y, float* z) {
  // The trace of a rotation is 1 + 2 cos, so c is the cosine.
  const double c = (At(*m, 0, 0) + At(*m, 1, 1) + At(*m, 2, 2) - 1.0) * 0.5;
  if (c > 0.999999) {
    *angle = 0.0;
    *x = *y = *z = 0.0f;
  } else if (c < -0.999999) {
    *angle = std::acos(-1.0) * kDegrees;
    // At a half turn the matrix is symmetric, so the differences used in the last branch vanish
    // and the axis must come from the diagonal.
    double ax, ay, az;
    HalfTurnAxis(m, &ax, &ay, &az);
    *x = static_cast<float>(ax);
    *y = static_cast<float>(ay);
    *z = static_cast<float>(az);
  } else {
    // The limits above keep s away from zero. A quarter turn about z has c = 0 and s = 1, so z is
    // (1 + 1) / 2 = 1 and the angle 90.
    const double s = std::sqrt(1.0 - c * c);
    *x = static_cast<float>((At(*m, 2, 1) - At(*m, 1, 2)) / (2.0 * s));
    *y = static_cast<float>((At(*m, 0, 2) - At(*m, 2, 0)) / (2.0 * s));
    *z = static_cast<float>((At(*m, 1, 0) - At(*m, 0, 1)) / (2.0 * s));
    *angle = std::atan2(s, c) * kDegrees;
  }
  return 1;
}

int HalfTurnAxis(const Matrix4* m, double* x, double* y, double* z) {
  // A half turn has 2a² - 1 on its diagonal for axis part a. fmax keeps rounding from putting a
  // negative number under the root.
  double ax = std::sqrt(std::fmax((At(*m, 0, 0) + 1.0) / 2.0, 0.0));
  double ay = std::sqrt(std::fmax((At(*m, 1, 1) + 1.0) / 2.0, 0.0));
  double az = std::sqrt(std::fmax((At(*m, 2, 2) + 1.0) / 2.0, 0.0));
  // With two parts negligible the axis follows a coordinate axis, and its sign does not matter for
  // a half turn.
  const bool fixed = Negligible(ax) ? (Negligible(ay) || Negligible(az)) : (Negligible(ay) && Negligible(az));
  if (!fixed) {
    // The roots lost the signs, so one part is taken as positive and the others follow from the
    // products off the diagonal. For axis (0.6, -0.8, 0), entry (1,0) is -0.96, and -0.96 / 1.2
    // gives -0.8.
    if (!Negligible(ax)) {
      ay = At(*m, 1, 0) / (2.0 * ax);
      az = At(*m, 2, 0) / (2.0 * ax);
    } else {
      az = At(*m, 2, 1) / (2.0 * ay);
    }
  }
  *x = ax;
  *y = ay;
  *z = az;
  return 1;
}

// Solves (R - 1)q = t and returns -q, which the map leaves in place. A quarter turn about z with
// translation (1,0,0) gives q = (-0.5,-0.5,0), so the point is (0.5,0.5,0).
int FindRotationAxisPoint(const Matrix4* m, double* x, double* y, double* z) {
  double a[3][3];
  double t[3];
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) a[r][c] = At(*m, r, c) - (r == c ? 1.0 : 0.0);
    t[r] = At(*m, r, 3);
  }
  constexpr int kPairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  double best = 0.0;
  double q[3] = {0.0, 0.0, 0.0};
  bool found = false;
  // The fixed points form a line, so one coordinate may be set to 0 and two rows solved for the
  // others.
  for (int zero = 0; zero < 3; ++zero) {
    const int c0 = zero == 0 ? 1 : 0;
    const int c1 = zero == 2 ? 1 : 2;
    for (const auto& pair : kPairs) {
      const int r0 = pair[0], r1 = pair[1], check = 3 - r0 - r1;
      const double det = a[r0][c0] * a[r1][c1] - a[r0][c1] * a[r1][c0];
      // Among the systems that hold, the largest determinant wins, as dividing by it magnifies
      // rounding least.
      if (std::fabs(det) < 0.0001 || (found && std::fabs(det) <= best)) continue;
      double s[3] = {0.0, 0.0, 0.0};
      s[c0] = (t[r0] * a[r1][c1] - a[r0][c1] * t[r1]) / det;
      s[c1] = (a[r0][c0] * t[r1] - t[r0] * a[r1][c0]) / det;
      // The row left out must agree as well; a slide along the axis shows up here and rejects the
      // system.
      const double residual = a[check][0] * s[0] + a[check][1] * s[1] + a[check][2] * s[2] - t[check];
      if (std::fabs(residual) >= 0.001) continue;
      best = std::fabs(det);
      for (int c = 0; c < 3; ++c) q[c] = s[c];
      found = true;
    }
  }
  // -0 for a coordinate that stays 0 would read as a negative direction later.
  *x = q[0] == 0.0 ? 0.0 : -q[0];
  *y = q[1] == 0.0 ? 0.0 : -q[1];
  *z = q[2] == 0.0 ? 0.0 : -q[2];
  return found ? 1 : 0;
}

// Solves (R - 1)q + v = t for six unknowns. With the quarter turn about z and translation (1,0,2),
// the centre is (0.5,0.5,0) and v is (0,0,2).
int SolveRotationCenter(const Matrix4* m, float translation[3], double* x, double* y, double* z) {
  double e[3][7];
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      e[r][c] = At(*m, r, c) - (r == c ? 1.0 : 0.0);
      e[r][3 + c] = r == c ? 1.0 : 0.0;
    }
    e[r][6] = At(*m, r, 3);
  }
  int pivotColumn[3];
  int pivots = 0;
  // Columns are tried from the left, so the centre takes pivots first and v only gets what the
  // rotation cannot explain. A column without a pivot leaves its unknown at 0.
  for (int column = 0; column < 6 && pivots < 3; ++column) {
    int row = pivots;
    while (row < 3 && std::fabs(e[row][column]) < 0.01) ++row;
    if (row == 3) continue;
    std::swap(e[row], e[pivots]);
    for (int below = pivots + 1; below < 3; ++below) {
      const double f = e[below][column] / e[pivots][column];
      for (int c = column; c < 7; ++c) e[below][c] -= f * e[pivots][c];
    }
    pivotColumn[pivots++] = column;
  }
  double unknowns[6] = {};
  if (pivots == 3) {
    // Back substitution runs from the last pivot, since each row needs the unknowns to its right.
    for (int p = 2; p >= 0; --p) {
      const int column = pivotColumn[p];
      double sum = e[p][6];
      for (int c = column + 1; c < 6; ++c) sum -= e[p][c] * unknowns[c];
      unknowns[column] = sum / e[p][column];
    }
  }
  *x = -unknowns[0];
  *y = -unknowns[1];
  *z = -unknowns[2];
  for (int c = 0; c < 3; ++c) translation[c] = static_cast<float>(unknowns[3 + c]);
  return pivots == 3 ? 1 : 0;
}

// Only the 3 by 3 part changes: 0.997 becomes 1, 0.004 becomes 0, 0.7 stays. The translation is
// kept.
void SnapRotationEntries(Matrix4* m) {
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      float& v = m->m[4 * r + c];
      if (v > 1.0f || v >= 0.995f) {
        v = 1.0f;
      } else if (v <= -0.995f) {
        v = -1.0f;
      } else if (std::fabs(v) <= kNegligible) {
        v = 0.0f;
      }
    }
  }
}

int CanonicalAxisDirection(double* angle, const float first[3], float second[3]) {
  double u[3] = {double{second[0]} - first[0], double{second[1]} - first[1], double{second[2]} - first[2]};
  const double length = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
  if (length != 0.0) {
    for (double& c : u) c /= length;
  }
  // The first part that is not negligible decides, in the order x, y, z: (0.001, -0.7, 0.7) counts
  // as negative because of y.
  const bool negative = !Negligible(u[0]) ? u[0] < 0.0 : !Negligible(u[1]) ? u[1] < 0.0 : u[2] < -0.0;
  if (!negative) return 0;
  *angle = -*angle;
  // Reversing the axis and negating the angle together keeps the same rotation. The reversed
  // second lies one unit from first.
  for (int c = 0; c < 3; ++c) second[c] = static_cast<float>(first[c] - u[c]);
  return 1;
}

int AnimRekeyObjectRotation(std::int16_t handle, double angle, const float first[3], const float second[3],
                            std::int32_t* position, const EaseRecord* ease, const Matrix4* start, const Matrix4* end) {
  Candidates k = BuildCandidates(angle, first, second, *start, *end, false);
  const Candidate* chosen = &k.one;
  // A given angle has one sign for both readings, so opposite flips would turn opposite ways and
  // only a trial can tell which is right. The snapped reading must be strictly nearer to win. For
  // a small turn the trial measures the moves still needed.
  if (k.flip1 != k.flip2 || k.small) {
    ObjectRecord* object = GetObjectRecordRaw(handle);
    const Matrix4 kept = object->transform;
    const double l1 = TrialOffset(handle, *start, k.one, *end, k.v);
    if (!k.small) {
      float other[3];
      if (TrialOffset(handle, *start, k.two, *end, other) < l1) chosen = &k.two;
      k.v[0] = k.v[1] = k.v[2] = 0.0f;
    }
    GetObjectRecordRaw(handle)->transform = kept;
  }
  // The Rot goes in first because it advances position, which the moves below then use. A failed
  // move returns 0 with the Rot already appended.
  if (AnimAppendAxisEffect(handle, 3, position, chosen->angle, chosen->first, chosen->second, ease) == 0) return 0;
  for (int c = 0; c < 3; ++c) {
    if (!Negligible(k.v[c]) && AnimAddToEffect(handle, 35 + c, *position, k.v[c], &kMoveEase) == 0) return 0;
  }
  return 1;
}

int AnimRekeyCameraRevolve(std::int16_t handle, double* angle, float first[3], float second[3], Matrix4* start,
                           const Matrix4* end, Vector3* referenceTarget, Vector3* referencePosition) {
  AnimScene& scene = AnimSceneOps();
  // The camera calls below take no handle, so this camera is made active before its state is read.
  const std::int16_t active = scene.ActiveCamera();
  scene.SetActiveCamera(handle);
  Vector3 target, eye;
  GetCameraTarget(&target, &eye);
  Matrix4 transform;
  GetCameraTransform(&transform);

  Candidates k = BuildCandidates(*angle, first, second, *start, *end, true);
  const Point mirrored{{referencePosition->x, referencePosition->y, -double{referencePosition->z}}};
  const Point reached = Transform(*end, mirrored);
  // The start turned by the candidate, and the L1 distance of the camera
  // origin it gives from the one the end gives.
  auto trial = [&](const Candidate& c, Matrix4* turned, float v[3]) {
    SetCameraTransform(start);
    scene.RotateCameraAboutLine(c.angle, c.first, c.second);
    GetCameraTransform(turned);
    const Point origin = Transform(*turned, mirrored);
    double sum = 0.0;
    for (int r = 0; r < 3; ++r) {
      v[r] = static_cast<float>(reached.v[r] - origin.v[r]);
      sum += std::fabs(v[r]);
    }
    return sum;
  };
  // A trial runs in every case here, because the caller needs the turned start matrix even when
  // the readings agree. In that case k.v keeps the slide from the solve.
  const Candidate* chosen = &k.one;
  Matrix4 turned;
  float unused[3];
  if (k.flip1 != k.flip2 || k.small) {
    const double l1 = trial(k.one, &turned, k.small ? k.v : unused);
    if (!k.small) {
      Matrix4 other;
      if (trial(k.two, &other, unused) < l1) {
        chosen = &k.two;
        turned = other;
      }
      k.v[0] = k.v[1] = k.v[2] = 0.0f;
    }
  } else {
    trial(k.one, &turned, unused);
  }
  *start = turned;
  *angle = chosen->angle;
  for (int c = 0; c < 3; ++c) {
    first[c] = chosen->first[c];
    second[c] = chosen->second[c];
  }

  SetCameraLookAt(*referenceTarget, *referencePosition);
  // Only z keeps its sign, as it is mirrored in camera space.
  scene.TranslateCamera(-k.v[0], -k.v[1], k.v[2]);
  GetCameraTarget(referenceTarget, referencePosition);
  // The saved transform follows the look-at so that it has the last word; the active camera
  // changes back only after both.
  SetCameraLookAt(target, eye);
  SetCameraTransform(&transform);
  scene.SetActiveCamera(active);
  return 1;
}

int AnimRekeyCameraPan(double* angle, float first[3], float second[3], Matrix4* startRotation,
                       const Matrix4* endRotation) {
  // Only the raw reading is used, and the leftover offset k.v is not passed on.
  const Candidates k = BuildCandidates(*angle, first, second, *startRotation, *endRotation, false);
  *angle = k.one.angle;
  for (int c = 0; c < 3; ++c) {
    first[c] = k.one.first[c];
    second[c] = k.one.second[c];
  }
  *startRotation = *endRotation;
  return 1;
}

}  // extern "C"
