/*
 * Holds the geometry that turns the user's camera into a mirror camera, plus a switch for the view
 * zoom. Points are first reflected in the mirror's plane; the reflected eye, forward and up points
 * then go to MirrorCameraTurn, which reduces them to three angles. MirrorPictureWindow separately
 * decides which screen pixels need rendering. The zoom functions share ReducedZoomActive, which
 * records whether the division is in force.
 */
#include "render/mirror_pictures.h"

#include <algorithm>
#include <cmath>

#include "geometry/camera_view.h"
#include "render/scene_redraw.h"

namespace {

constexpr double kDegrees = 57.2957795130823;
constexpr double kInPlane = 1e-06;
// Direction components below this count as rounding noise; atan2 of two such values would give an
// arbitrary angle, so the angle stays 0.
constexpr double kNoTurn = 0.0001;
constexpr int kWindowMargin = 10;
constexpr int kSmallestRegionWindow = 20;

double Dot(const Vector3& a, const Vector3& b) { return double{a.x} * b.x + double{a.y} * b.y + double{a.z} * b.z; }

// Right-handed turns by degrees about y and x.
void TurnAboutY(Vector3* v, double degrees) {
  const double a = degrees / kDegrees, c = std::cos(a), s = std::sin(a);
  const double x = v->x * c + v->z * s, z = -v->x * s + v->z * c;
  v->x = static_cast<float>(x);
  v->z = static_cast<float>(z);
}

void TurnAboutX(Vector3* v, double degrees) {
  const double a = degrees / kDegrees, c = std::cos(a), s = std::sin(a);
  const double y = v->y * c - v->z * s, z = v->y * s + v->z * c;
  v->y = static_cast<float>(y);
  v->z = static_cast<float>(z);
}

}  // namespace

Vector3 ReflectPointInPlane(const Vector3& p, const Vector3& q, const Vector3& n, double d) {
  if (std::fabs(Dot(n, p) - d) <= kInPlane) return p;
  const Vector3 offset{p.x - q.x, p.y - q.y, p.z - q.z};
  // A point 3 above the plane y = 0 gives k = 6 and lands at 3 - 6 = -3.
  const double k = 2 * Dot(offset, n);
  return {static_cast<float>(p.x - k * n.x), static_cast<float>(p.y - k * n.y), static_cast<float>(p.z - k * n.z)};
}

CameraTurn MirrorCameraTurn(const Vector3& eye, const Vector3& forward, const Vector3& up) {
  Vector3 g{forward.x - eye.x, forward.y - eye.y, forward.z - eye.z};
  Vector3 u{up.x - eye.x, up.y - eye.y, up.z - eye.z};
  CameraTurn turn{};
  // Yaw is measured from -z: a view along +x gives atan2(-1, 0), or -90, and turning it back by
  // +90 puts it on -z. A view straight up or down keeps yaw 0 and leaves everything to pitch.
  if (std::fabs(g.x) >= kNoTurn || std::fabs(g.z) >= kNoTurn) turn.yaw = std::atan2(-g.x, -g.z) * kDegrees;
  TurnAboutY(&g, -turn.yaw);
  TurnAboutY(&u, -turn.yaw);
  if (std::fabs(g.y) >= kNoTurn || std::fabs(g.x) >= kNoTurn) turn.pitch = std::atan2(g.y, -g.z) * kDegrees;
  TurnAboutX(&u, -turn.pitch);
  // With yaw and pitch undone, only x and y of the up vector matter. The sign is opposite to a
  // right-handed turn about z: up along +x gives +90.
  if (std::fabs(u.x) >= kNoTurn || std::fabs(u.y) >= kNoTurn) turn.roll = std::atan2(-u.x, u.y) * -kDegrees;
  return turn;
}

bool MirrorPictureWindow(const RegionRect& local, const RegionRect& viewport, bool regionPass,
                         const RegionRect& region, RegionRect* window) {
  RegionRect w{local.left - kWindowMargin, local.top - kWindowMargin, local.right + kWindowMargin,
               local.bottom + kWindowMargin};
  const bool touches =
      w.right >= viewport.left && w.left <= viewport.right && w.bottom >= viewport.top && w.top <= viewport.bottom;
  w = {std::max(w.left, viewport.left), std::max(w.top, viewport.top), std::min(w.right, viewport.right),
       std::min(w.bottom, viewport.bottom)};
  bool picture = touches;
  if (regionPass) {
    w = {std::max(w.left, region.left - kWindowMargin), std::max(w.top, region.top - kWindowMargin),
         std::min(w.right, region.right + kWindowMargin), std::min(w.bottom, region.bottom + kWindowMargin)};
    // A region with equal left and right edges widens to exactly 20 and is refused. A clipped
    // window whose edges have crossed has a negative extent and fails too.
    if (w.right - w.left <= kSmallestRegionWindow || w.bottom - w.top <= kSmallestRegionWindow) picture = false;
  }
  *window = w;
  return picture;
}

void SetReducedZoom(int on) {
  // The flag makes repeated calls harmless: a second 1 does not divide again, and a 0 without an
  // earlier 1 does not enlarge the view.
  if (on == 1 && !ReducedZoomActive) {
    SetViewZoom(GetViewZoom() * 0.3333333333333333);
    ReducedZoomActive = 1;
  } else if (on == 0 && ReducedZoomActive) {
    SetViewZoom(GetViewZoom() * 3.0);
    ReducedZoomActive = 0;
  }
}

int SetReducedZoomAndRedraw(int on) {
  SetReducedZoom(on);
  if (StandardViewFlag) RedrawScene();
  return 0;
}
