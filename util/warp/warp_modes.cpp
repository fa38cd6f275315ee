/*
 * Turns a mode and its parameters into a Plan: the size of the result, the mapping with its
 * quadrilaterals, the initial state of the mask and, where the picture is turned or scaled, the
 * moved reference point. PlanFor picks the builder, and sizing, percentages and mirroring share
 * Scale. An empty optional means that the request is refused.
 */
#include "warp/warp_modes.h"

#include "dib/dib_block.h"
#include "fixed/rotation.h"

#include <platform/core.h>
#include <qndul50/fixed.h>

#include <cstdint>
#include <cstdlib>

namespace qnd::warp {

namespace {

// Narrows to 32 bits, which suits numbers but not the function pointer of a custom warp.
LONG Param(const bxWarpParams& p, size_t i) { return static_cast<LONG>(p.parameters[i]); }

POINT Reference(const bxWarpParams& p) { return {p.referenceX, p.referenceY}; }

// 32-bit arithmetic on the caller's reference point wraps like the record's fields.
LONG Wrapped(int64_t v) { return static_cast<LONG>(static_cast<uint32_t>(v)); }

// The size of the bounds (plus `extra` on each axis); none beyond the
// largest picture, which also keeps the moves below inside 32 bits.
std::optional<SIZE> SizeOfBounds(const RECT& bounds, LONG extra) {
  // Widened first, because the difference of two extreme 32-bit coordinates does not fit in 32
  // bits.
  const int64_t w = int64_t{bounds.right} - bounds.left + extra, h = int64_t{bounds.bottom} - bounds.top + extra;
  if (w > dib::kMaxSide || h > dib::kMaxSide) return std::nullopt;
  return SIZE{static_cast<LONG>(w), static_cast<LONG>(h)};
}

Quad Shifted(Quad q, LONG dx, LONG dy) {
  for (POINT& pt : q) pt.x -= dx, pt.y -= dy;
  return q;
}

std::optional<Plan> Rotate(const bxWarpParams& p, SIZE picture) {
  // The remainder keeps its sign, so -45 stays -45 here and becomes 315 below.
  LONG degrees = Param(p, 0) % 360;
  if (degrees < 0) degrees += 360;
  const bool centreGiven = Param(p, 3) != 0;
  const LONG cx = centreGiven ? Param(p, 1) : picture.cx / 2;
  const LONG cy = centreGiven ? Param(p, 2) : picture.cy / 2;
  Plan plan;
  plan.source = CornersOf(0, 0, picture.cx, picture.cy);
  // Rounded to nearest on both sides of the centre, so that a quarter or
  // half turn of W x H is exactly H x W or W x H and keeps every pixel.
  Quad turned = plan.source;
  for (POINT& corner : turned) fixed::RotateToNearest(degrees, corner, cx, cy);
  RECT bounds;
  bxBoundsOfPoints(&bounds, turned.data(), 4);
  // The corners are pixel positions, so one is added: from 25 to 74 is 50 pixels.
  const std::optional<SIZE> size = SizeOfBounds(bounds, 1);
  if (!size) return std::nullopt;
  plan.size = *size;
  plan.target = Shifted(turned, bounds.left, bounds.top);
  plan.maskStartsTransparent = true;
  // One is taken off before the turn and put back after it, so the point turns as a pixel index
  // counted from zero.
  POINT ref{Wrapped(int64_t{p.referenceX} - 1), Wrapped(int64_t{p.referenceY} - 1)};
  fixed::RotateToNearest(degrees, ref, cx, cy);
  plan.reference = POINT{Wrapped(int64_t{ref.x} - bounds.left + 1), Wrapped(int64_t{ref.y} - bounds.top + 1)};
  return plan;
}

LONG ScaledReference(LONG reference, LONG size, LONG old, bool mirrored) {
  // MulDiv keeps a 64-bit product and rounds. A reference of 30 on a width of 100 scaled to 200
  // becomes 60, or 140 when mirrored.
  const LONG scaled = MulDiv(reference, size, old);
  return mirrored ? Wrapped(int64_t{size} - scaled) : scaled;
}

// The picture scaled to |width| x |height|, mirrored on a negative axis.
std::optional<Plan> Scale(const bxWarpParams& p, SIZE picture, LONG width, LONG height) {
  // Widened before abs, since the smallest 32-bit value has no positive counterpart.
  const int64_t absWidth = std::abs(int64_t{width}), absHeight = std::abs(int64_t{height});
  if (absWidth == 0 || absHeight == 0 || absWidth > dib::kMaxSide || absHeight > dib::kMaxSide) return std::nullopt;
  const bool mirrorX = width < 0, mirrorY = height < 0;
  const LONG w = static_cast<LONG>(absWidth), h = static_cast<LONG>(absHeight);
  Plan plan;
  plan.size = {w, h};
  plan.source = CornersOf(0, 0, picture.cx, picture.cy);
  plan.target = CornersOf(0, 0, w, h);
  // Only the target corners are swapped, 0 with w - 1; against the unchanged source corners this
  // reverses the direction of the walk.
  for (POINT& pt : plan.target) {
    if (mirrorX) pt.x = w - 1 - pt.x;
    if (mirrorY) pt.y = h - 1 - pt.y;
  }
  const POINT ref = Reference(p);
  plan.reference = POINT{ScaledReference(ref.x, w, picture.cx, mirrorX), ScaledReference(ref.y, h, picture.cy, mirrorY)};
  return plan;
}

std::optional<Plan> Perspective(const bxWarpParams& p) {
  Quad points;
  for (size_t i = 0; i < 4; ++i) points[i] = POINT{Param(p, 2 * i), Param(p, 2 * i + 1)};
  RECT bounds;
  bxBoundsOfPoints(&bounds, points.data(), 4);
  // Nothing is added because these points are outer edges, unlike the pixel corners of a rotation.
  const std::optional<SIZE> size = SizeOfBounds(bounds, 0);
  if (!size) return std::nullopt;
  Plan plan;
  plan.mapping = Mapping::kPerspective;
  plan.size = *size;
  plan.target = Shifted(points, bounds.left, bounds.top);
  plan.maskStartsTransparent = true;
  return plan;
}

std::optional<Plan> Crop(const bxWarpParams& p) {
  const LONG left = Param(p, 0), top = Param(p, 1), right = Param(p, 2), bottom = Param(p, 3);
  if (right <= left || bottom <= top) return std::nullopt;
  const std::optional<SIZE> size = SizeOfBounds(RECT{left, top, right, bottom}, 0);
  if (!size) return std::nullopt;
  Plan plan;
  plan.size = *size;
  // The rectangle may reach past the picture. Source and target have equal sizes, so pixels map
  // one to one.
  plan.source = CornersOf(left, top, right, bottom);
  plan.target = CornersOf(0, 0, plan.size.cx, plan.size.cy);
  return plan;
}

std::optional<Plan> Custom(const bxWarpParams& p) {
  // Tested at full width, as the pointer's low 32 bits alone could be zero.
  if (!p.parameters[0]) return std::nullopt;
  Plan plan;
  plan.mapping = Mapping::kCustom;
  plan.size = {Param(p, 1), Param(p, 2)};
  plan.maskStartsTransparent = true;
  return plan;
}

}  // namespace

std::optional<Plan> PlanFor(const bxWarpParams& params, SIZE picture) {
  std::optional<Plan> plan;
  switch (params.mode) {
    case BXWARP_ROTATE: plan = Rotate(params, picture); break;
    case BXWARP_SIZE: plan = Scale(params, picture, Param(params, 0), Param(params, 1)); break;
    case BXWARP_PERCENT:
      // A negative percentage gives a negative side and so mirrors: 50 at -200 becomes -100.
      plan = Scale(params, picture, MulDiv(picture.cx, Param(params, 0), 100), MulDiv(picture.cy, Param(params, 1), 100));
      break;
    case BXWARP_PERSPECTIVE: plan = Perspective(params); break;
    case BXWARP_MIRROR:
      plan = Scale(params, picture, Param(params, 0) ? -picture.cx : picture.cx, Param(params, 1) ? -picture.cy : picture.cy);
      break;
    case BXWARP_CROP: plan = Crop(params); break;
    case BXWARP_CUSTOM: plan = Custom(params); break;
    default: break;
  }
  // Catches what the builders let through: a custom size of zero or less, and perspective points
  // that share one column or row.
  if (plan && (plan->size.cx <= 0 || plan->size.cy <= 0)) return std::nullopt;
  return plan;
}

}  // namespace qnd::warp
