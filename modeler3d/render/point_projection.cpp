/*
 * Turns model points into screen positions and clip codes. SetupPointProjection must run first: it
 * derives the centre, scales, normalised matrix and near limit from the viewport and camera, and
 * ProjectPoint reads them for each point. With the spherical projection on, points go through
 * SphericalProject instead, which uses camera angles cached on first use. All of this is shared
 * global state, so one view is set up at a time.
 */
#include "render/point_projection.h"

#include <cmath>

#include "geometry/camera_view.h"
#include "raster/scan_coverage.h"
#include "raster/span_band.h"
#include "render/render_state.h"

Matrix4 ModelViewMatrix{};
Matrix4 NormalisedViewMatrix{};
double ProjectionWindow[4] = {-1, 1, -1, 1};
double ProjectionDistance = 1;
float ProjectionCentre[2] = {0, 0};
float ProjectionScale[3] = {0, 0, 0};
float ProjectionUnit = 1;
int SubPixelShift = 0;
double NearLimit = 0;
double ReducedZoomBounds[4] = {1, 1, 1, 1};
int SphericalProjectionOn = 0;
double FrameDepthSpan = 0;
double HalfWindowSize[2] = {0, 0};

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;

struct SphericalAngles {
  bool cached = false;
  double sinA, cosA, sinB, cosB, sinC, cosC;
} angles;

void Transform(const Matrix4& m, const ProjectedPoint& p, double out[3]) {
  for (int r = 0; r < 3; ++r)
    out[r] = double{m.m[4 * r]} * p.x + double{m.m[4 * r + 1]} * p.y + double{m.m[4 * r + 2]} * p.z + m.m[4 * r + 3];
}

// Returns 0x8000 as an out-of-range mark. Accepted values truncate to -32767 up to 32766, so they
// cannot collide with it, and NaN fails both comparisons and gets the mark too.
std::int32_t ToScreen(double v) {
  const double rounded = RoundAtConversion ? v + 0.5 : v;
  return rounded > -32768.0 && rounded < 32767.0 ? static_cast<std::int32_t>(rounded) : 0x8000;
}

// The turn of the spherical projection: about z by c, x by a and y by b,
// taken from the active camera's rotation.
SphericalAngles CameraAngles() {
  Matrix4 transform{}, rotation{};
  transform.SetIdentity();
  rotation.SetIdentity();
  GetCameraTransform(&transform);
  GetCameraRotation(&rotation);
  Matrix4 m{};
  transform.MultiplyInto(m, rotation);
  // Rounding in the matrix product can push the element slightly past 1, where asin would return
  // NaN.
  const double a = std::asin(std::fmax(-1.0, std::fmin(1.0, -double{m.m[6]})));
  const double b = std::atan2(double{m.m[2]}, double{m.m[10]});
  const double c = std::atan2(double{m.m[4]}, double{m.m[5]});
  return {true, std::sin(a), std::cos(a), std::sin(b), std::cos(b), std::sin(c), std::cos(c)};
}

void CacheAngles() { angles = CameraAngles(); }

// A camera-space direction turned into the panorama's orientation.
void Turn(const SphericalAngles& t, double x, double y, double z, double out[3]) {
  const double x1 = x * t.cosC - y * t.sinC, y1 = y * t.cosC + x * t.sinC;
  const double y2 = y1 * t.cosA - z * t.sinA, z2 = z * t.cosA + y1 * t.sinA;
  out[0] = x1 * t.cosB + z2 * t.sinB;
  out[1] = y2;
  out[2] = z2 * t.cosB - x1 * t.sinB;
}

}  // namespace

void SetupPointProjection(const Matrix4& modelView) {
  ModelViewMatrix = modelView;
  int left, top, right, bottom;
  GetViewport(&left, &top, &right, &bottom);
  float hx = static_cast<float>(right - left + 1) / 2, hy = static_cast<float>(bottom - top + 1) / 2;
  float cx = left + hx, cy = top + hy;
  // The band set-up and the edges step eye points in whole pixels per unit.
  BandSettings.projectionScale = hx;
  ProjectionRowScale = hy;
  // Sub-pixel mode works in quarter pixels: a viewport 640 wide has a half width of 320, which
  // becomes 1280, and the shift of 2 leads back to whole pixels.
  if (SubPixelMode) {
    cx *= 4;
    cy *= 4;
    hx *= 4;
    hy *= 4;
    SubPixelShift = 2;
  } else {
    SubPixelShift = 0;
  }
  // ToScreen then truncates without adding a half, so the centre carries it. It is added after the
  // scaling by 4 so that it stays half of the final unit.
  if (!RoundAtConversion) {
    cx += 0.5f;
    cy += 0.5f;
  }
  ProjectionCentre[0] = cx;
  ProjectionCentre[1] = cy;
  ProjectionScale[0] = hx;
  ProjectionScale[1] = hy;
  GetProjectionFactors(&ProjectionWindow[0], &ProjectionWindow[1], &ProjectionWindow[2], &ProjectionWindow[3]);
  ProjectionDistance = CameraDistance;
  // Scales the axes so that the window's edges fall at plus and minus the depth, or at plus and
  // minus 1 in parallel projection. Clipping is then a plain comparison.
  const double scales[3] = {2 / (ProjectionWindow[1] - ProjectionWindow[0]),
                            2 / (ProjectionWindow[3] - ProjectionWindow[2]), 1 / ProjectionDistance};
  NormalisedViewMatrix = modelView;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c)
      NormalisedViewMatrix.m[4 * r + c] = static_cast<float>(modelView.m[4 * r + c] * scales[r]);
  // The near depth of 1.5 is divided by the distance because normalised z is too; a distance of 3
  // gives 0.5.
  NearLimit = 600 * 0.0025 / ProjectionDistance;
}

// Reads the model point from x, y and z and, when screen output is requested, overwrites them with
// the result, so a point must not be projected twice without being reloaded. The spherical branch
// ignores the flags, always writes and returns 0.
int ProjectPoint(ProjectedPoint* point, int flags) {
  const float cx = ProjectionCentre[0], cy = ProjectionCentre[1], hx = ProjectionScale[0], hy = ProjectionScale[1];
  if (SphericalProjectionOn) {
    double v[3];
    Transform(ModelViewMatrix, *point, v);
    float p[3] = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
    SphericalProject(p);
    const double sx = p[0] * hx * 2 / (ProjectionWindow[1] - ProjectionWindow[0]) + cx;
    const double sy = p[1] * hy * 2 / (ProjectionWindow[3] - ProjectionWindow[2]) + cy;
    point->x = static_cast<float>(sx);
    point->y = static_cast<float>(sy);
    point->z = p[2];
    point->ix = static_cast<std::int16_t>(static_cast<std::int32_t>(sx));
    point->iy = static_cast<std::int16_t>(static_cast<std::int32_t>(sy));
    return 0;
  }
  double v[3];
  Transform(NormalisedViewMatrix, *point, v);
  const float x = static_cast<float>(v[0]), y = static_cast<float>(v[1]);
  float z = static_cast<float>(v[2]);
  int code = 0;
  const double* k = ReducedZoomBounds;
  if (flags & kProjectCodes) {
    if (z < NearLimit) code |= kClipNear;
    // Perspective compares with the depth, the parallel projection with 1.
    const double w = PerspectiveOn ? z : 1.0;
    const bool reduced = ReducedZoomActive != 0;
    if (x < -(reduced ? k[0] : 1) * w) code |= kClipLeft;
    if (x > (reduced ? k[2] : 1) * w) code |= kClipRight;
    if (y < -(reduced ? k[3] : 1) * w) code |= kClipBelow;
    if (y > (reduced ? k[1] : 1) * w) code |= kClipAbove;
  }
  if (PerspectiveOn && z <= 0) code |= kClipBehindEye;
  if (!(flags & kProjectScreen)) return code;
  double sx, sy;
  if (PerspectiveOn) {
    // Keeps the division finite for a point level with the eye, and keeps its sign so that it
    // stays on its side.
    if (std::fabs(z) <= 1e-10f) z = std::signbit(z) ? -1e-10f : 1e-10f;
    sx = double{x} / z * hx + cx;
    sy = double{y} / z * hy + cy;
  } else {
    sx = double{x} * hx + cx;
    sy = double{y} * hy + cy;
  }
  point->x = static_cast<float>(sx);
  point->y = static_cast<float>(sy);
  point->z = z;
  const std::int32_t ix = ToScreen(point->x), iy = ToScreen(point->y);
  if (ix == 0x8000 || iy == 0x8000) code |= kClipOverflow;
  point->ix = static_cast<std::int16_t>(ix);
  point->iy = static_cast<std::int16_t>(iy);
  // An unusable point gets -32768 in ix, which ToScreen never yields for a valid one, and the low
  // byte of its clip code in iy.
  if (code & (kClipOverflow | kClipBehindEye)) {
    point->ix = static_cast<std::int16_t>(0x8000);
    point->iy = static_cast<std::int8_t>(code);
  }
  return code;
}

// Replaces a camera-space point by its window position and distance. Longitude 0 to a full turn
// spans the window's width and latitude its height. In a window of -1 to 1, a turned direction
// along negative x is about a quarter turn, giving u near -0.5 and v 0.
void SphericalProject(float point[3]) {
  if (!angles.cached) CacheAngles();
  const double x = point[0], y = point[1], z = point[2];
  double r = std::sqrt(x * x + y * y + z * z);
  double turned[3];
  Turn(angles, x, y, z, turned);
  const double x3 = turned[0], y2 = turned[1];
  double z3 = turned[2];
  if (std::fabs(z3) <= 0.00001) z3 = std::signbit(z3) ? -0.00001 : 0.00001;
  if (r <= 0.00001) r = 0.00001;
  double longitude = std::atan2(-x3, z3);
  if (longitude < 0) longitude += kTwoPi;
  const double s = std::fmax(-1.0, std::fmin(1.0, y2 / r));
  const double latitude = std::asin(s);
  const double* w = ProjectionWindow;
  const double u = std::fmax(w[0], std::fmin(w[1], w[0] + (w[1] - w[0]) * longitude / kTwoPi));
  const double v = std::fmax(w[2], std::fmin(w[3], w[2] + (latitude + kPi / 2) * (w[3] - w[2]) / kPi));
  point[0] = static_cast<float>(u);
  point[1] = static_cast<float>(v);
  point[2] = static_cast<float>(r);
}

// Needed after the camera's rotation changes, since SphericalProject otherwise goes on using the
// old angles.
void ResetSphericalAngles() { angles.cached = false; }

// Turns the three unit axes and stores each result as a column. It computes fresh angles and
// leaves the cached ones alone.
Matrix4 SphericalTurnMatrix() {
  const SphericalAngles now = CameraAngles();
  Matrix4 m{};
  m.SetIdentity();
  for (int c = 0; c < 3; ++c) {
    double out[3];
    Turn(now, c == 0, c == 1, c == 2, out);
    for (int r = 0; r < 3; ++r) m.m[4 * r + c] = static_cast<float>(out[r]);
  }
  return m;
}

// Undoes the factor of 4 from sub-pixel mode. Nothing records that it ran, so a second call
// without a new setup would divide again.
void UseWholePixelScale() {
  ProjectionCentre[0] /= 4;
  ProjectionCentre[1] /= 4;
  ProjectionScale[0] /= 4;
  ProjectionScale[1] /= 4;
  FrameDepthSpan = DepthRange[1] - DepthRange[0];
  HalfWindowSize[0] = (ProjectionWindow[1] - ProjectionWindow[0]) / 2;
  HalfWindowSize[1] = (ProjectionWindow[3] - ProjectionWindow[2]) / 2;
}
