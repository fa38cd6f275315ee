// The plot box of a chart after titles and legend: 2D margins, or the 3D box
// with its depth and walls and the projection scales and origin that make
// its projection, with room for the axis labels, fill the plot area.
#include <platform/core.h>

#include <qndul50/fixed.h>

#include <algorithm>
#include <memory>

#include "chart/chart.h"
#include "chart/cht_elements.h"
#include "chart/cht_layout.h"

namespace {

constexpr LONG kLabelGap = 3640;
// Indexes c->visibleWalls, so the order must match the enum in chtFindVisibleWalls, which fills
// it.
enum { Z0, Z1, Y0, Y1, X0, X1 };            // visible walls
enum { XLO, YLO, ZLO, XHI, YHI, ZHI };      // label margins

struct FaceDeleter {
  void operator()(chtFace* face) const { delete face; }
};

// The depth is passed apart from the box, because the alternate pie is fitted with its thickness
// instead of the box's own z edges.
void SetCorners(chtFace* face, const chtBox& b, LONG z0, LONG z1) {
  const int32_t corners[8][3] = {{b.x0, b.y0, z0}, {b.x1, b.y0, z0}, {b.x1, b.y1, z0}, {b.x0, b.y1, z0},
                                 {b.x0, b.y0, z1}, {b.x1, b.y0, z1}, {b.x1, b.y1, z1}, {b.x0, b.y1, z1}};
  for (int i = 0; i < 8; ++i) face->SetPoint(i, corners[i][0], corners[i][1], corners[i][2]);
}

// Starts inside out, so the first point compared replaces all four limits.
struct Extent {
  LONG minX = 0x40000000, minY = 0x40000000;
  LONG maxX = static_cast<LONG>(0xC0000000u), maxY = static_cast<LONG>(0xC0000000u);
};

// The result depends on the scales, matrix and origin the chart holds at the time of the call.
Extent ProjectedExtent(chtFace* face) {
  face->Project();
  Extent e;
  for (LONG i = 0; i < face->PointCount(); ++i) {
    const LONG x = face->projected[3 * i], y = face->projected[3 * i + 1];
    e.minX = std::min(e.minX, x);
    e.maxX = std::max(e.maxX, x);
    e.minY = std::min(e.minY, y);
    e.maxY = std::max(e.maxY, y);
  }
  return e;
}

bool IsPie(const chtChart* c) { return chtBaseType(c->type) == CHT_PIE; }

// The cube of a charted box of side s around the origin.
void CubeForm(chtChart* c, LONG s) {
  // For s 1000, heightPercent 80 and chartDepth 50 the box runs from -500 to 500 in x, -400 to 400
  // in y and -250 to 250 in z.
  chtBox& p = c->plotBox;
  p.x0 = s / -2;
  p.x1 = s / 2;
  p.y1 = MulDiv(s, c->heightPercent, 200);
  p.y0 = -p.y1;
  p.z1 = MulDiv(s, c->chartDepth, 200);
  p.z0 = -p.z1;
}

void MoveBox(chtBox& b, LONG dx, LONG dy, LONG dz) {
  b.x0 += dx;
  b.x1 += dx;
  b.y0 += dy;
  b.y1 += dy;
  b.z0 += dz;
  b.z1 += dz;
}

// One wall constellation, `visible` shown and `hidden` not, with the two label margins it raises.
struct MarginCase {
  int visible, hidden, first, second;
};

// Raises the two margins of the first case whose wall is visible and whose
// other wall is hidden.
void RaiseByWalls(const chtChart* c, LONG* m, const MarginCase (&cases)[4], LONG value) {
  // The order of the cases matters, since the search ends at the first match. Margins are only
  // ever raised, so axes sharing a side get the larger need.
  for (const MarginCase& k : cases) {
    if (c->visibleWalls[k.visible] && !c->visibleWalls[k.hidden]) {
      m[k.first] = std::max(m[k.first], value);
      m[k.second] = std::max(m[k.second], value);
      return;
    }
  }
}

// The room the axis labels of a perspective chart need on the six sides of its box.
void LabelMargins(chtChart* c, LONG* m) {
  const bool bars = chtBaseType(c->type) == CHT_BAR;
  static const MarginCase kZ[4] = {{Y1, X1, YHI, XHI}, {X0, Y1, YHI, XLO}, {Y0, X0, YLO, XLO}, {X1, Y0, YLO, XHI}};
  static const MarginCase kXBar[4] = {{X0, Z0, XLO, ZLO}, {Z1, X0, ZHI, XLO}, {X1, Z1, XHI, ZHI}, {Z0, X1, ZLO, XHI}};
  static const MarginCase kX[4] = {{Y1, Z0, YHI, ZLO}, {Z1, Y1, ZHI, YHI}, {Y0, Z1, YLO, ZHI}, {Z0, Y0, ZLO, YLO}};
  static const MarginCase kY1Bar[4] = {{Y1, Z0, YHI, ZLO}, {Z1, Y1, ZHI, YHI}, {Y0, Z1, YLO, ZHI}, {Z0, Y0, ZLO, YLO}};
  static const MarginCase kY1[4] = {{X0, Z0, XLO, ZLO}, {Z1, X0, ZHI, XLO}, {X1, Z1, ZHI, XHI}, {Z0, X1, ZLO, XHI}};
  static const MarginCase kY2Bar[4] = {{Y0, Z0, YLO, ZLO}, {Z1, Y0, ZHI, YLO}, {Y1, Z1, YHI, ZHI}, {Z0, Y1, ZLO, YHI}};
  static const MarginCase kY2[4] = {{X0, Z1, XLO, ZHI}, {Z0, X0, ZLO, XLO}, {X1, Z0, XHI, ZLO}, {Z1, X1, ZHI, XHI}};
  LONG across = 0, along = 0;
  // Axis 3 has no separate treatment of its ends; the larger of its two needs goes to the sides
  // its walls pick.
  chtAxisMargin3D(c, 3, &across, &along);
  if (const LONG value = std::max(across, along); value != 0) RaiseByWalls(c, m, kZ, value);
  const struct {
    const MarginCase (&cases)[4];
    bool alongX;
  } axes[3] = {{bars ? kXBar : kX, !bars}, {bars ? kY1Bar : kY1, bars}, {bars ? kY2Bar : kY2, bars}};
  for (int axis = 0; axis < 3; ++axis) {
    chtAxisMargin3D(c, axis, &across, &along);
    if (across == 0 && along == 0) continue;
    // The room beside the axis depends on the visible walls, while `along` goes to both ends of
    // its direction, where the outermost labels stick out by half their size.
    RaiseByWalls(c, m, axes[axis].cases, across);
    const int low = axes[axis].alongX ? XLO : YLO, high = axes[axis].alongX ? XHI : YHI;
    m[low] = std::max(m[low], along);
    m[high] = std::max(m[high], along);
  }
}

}  // namespace

// Label sizes are divided by the projection scales to turn them into box units: at scale 0x8000 a
// height of 100 needs 200. The scales must therefore come from an earlier chtFitProjection and be
// nonzero.
extern "C" LONG chtAxisMargin3D(const chtChart* c, LONG axis, LONG* across, LONG* along) {
  if (c == nullptr || across == nullptr || along == nullptr || axis < 0 || axis > 3) return CHT_BAD_ARGUMENT;
  *across = *along = kLabelGap;
  const chtAxis& a = c->axes[axis];
  if (chtAxisLabelsShown(&a) && chtAxisLabelsAllowed(c, axis)) {
    // Perpendicular labels take their width across the axis and half their height along it; the
    // others the reverse.
    if (a.labelsPerpendicular) {
      *across += bxFixDiv(a.labelWidth, c->projectScaleX);
      *along += bxFixDiv(a.labelHeight / 2, c->projectScaleY);
    } else {
      *across += bxFixDiv(a.labelHeight, c->projectScaleY);
      *along += bxFixDiv(a.labelWidth / 2, c->projectScaleX);
    }
  }
  if (a.titleShown) *across += bxFixDiv(a.titleHeight, c->projectScaleY);
  return CHT_OK;
}

// Measures the box at scale one and sets the scales that stretch its projection over `area`. An
// area 4000 wide over a projection 2000 wide gives 0x20000 - 1, the last unit held back against
// rounding past the edge.
extern "C" LONG chtFitProjection(chtChart* c, chtFace* face, const chtBox* box, const chtBox* area) {
  if (c == nullptr || face == nullptr || box == nullptr || area == nullptr) return CHT_BAD_ARGUMENT;
  // Both scales enter the projection, so old values would distort the measurement. A direction
  // with no extent keeps this 1.0.
  c->projectScaleX = c->projectScaleY = 0x10000;
  chtComputeViewMatrix(c);
  LONG z0 = box->z0, z1 = box->z1;
  if (IsPie(c) && c->alternateLayout) {
    z0 = MulDiv(z0, c->pieThickness, 200);
    z1 = MulDiv(z1, c->pieThickness, 200);
  }
  SetCorners(face, *box, z0, z1);
  const Extent e = ProjectedExtent(face);
  if (e.maxX != e.minX) c->projectScaleX = bxFixDiv(area->x1 - area->x0, e.maxX - e.minX) - 1;
  if (e.maxY != e.minY) c->projectScaleY = bxFixDiv(area->y1 - area->y0, e.maxY - e.minY) - 1;
  if (c->alternateLayout && (IsPie(c) || !c->oblique))
    c->projectScaleX = c->projectScaleY = std::min(c->projectScaleX, c->projectScaleY);
  return CHT_OK;
}

namespace {

// Whether every edge of the box lies within 2^28 units of the origin, where
// the box's extents and the walls added to them cannot overflow.
bool WithinReach(const chtBox& b) {
  constexpr int32_t kFar = 1 << 28;
  for (const int32_t v : {b.x0, b.y0, b.z0, b.x1, b.y1, b.z1})
    if (v < -kFar || v > kFar) return false;
  return true;
}

}  // namespace

// Turns the plot area into the box the data are laid out in. In 3D that box is moved around the
// origin, its projection fitted to the area, and the origin set last to bring it back onto the
// page. Needs the visible walls from chtFindVisibleWalls.
LONG chtFitPlotBox(chtChart* c) {
  const unsigned type = c->type;
  const bool threeD = (type & CHT_3D) != 0;
  if (chtBaseType(type) == CHT_TABLE) return CHT_OK;
  if (LONG r = threeD ? chtMargins3DOblique(c) : chtMargins2D(c)) return r;
  chtBox& p = c->plotBox;
  // A damaged frame or damaged margins leave a box no chart can be laid out in.
  if (!WithinReach(p)) return CHT_BAD_ARGUMENT;
  // Keeps the area in page coordinates; from here on `p` becomes the model box.
  const chtBox area = p;
  const bool pie = IsPie(c);
  if (threeD && !pie) {
    // Writes the limit back into the chart's own setting, so it outlasts this layout.
    if (!c->alternateLayout && c->chartDepth > 100) c->chartDepth = 100;
    p.z1 = MulDiv(p.z1 - p.z0, c->chartDepth, 200);
    p.z0 = -p.z1;
  }
  const bool cube = threeD && c->alternateLayout && !c->oblique && !pie;
  const LONG side = std::min(p.x1 - p.x0, p.y1 - p.y0);
  if (cube) CubeForm(c, side);
  // `target` keeps the walls that are taken off `p` below; it is what gets projected and fitted.
  chtBox target = p;
  // The extents measured from here on must not contain an old offset, as the final origin is
  // derived from them.
  std::fill(c->origin, c->origin + 3, 0);
  if (!threeD) {
    c->projectScaleX = c->projectScaleY = 0;
    return CHT_OK;
  }
  const uint8_t* wall = c->visibleWalls;
  const int32_t* thick = c->wallThickness;  // z walls, y walls, x walls
  if (wall[Y0]) p.y0 += thick[1];
  else if (wall[Y1]) p.y1 -= thick[1];
  if (wall[X0]) p.x0 += thick[2];
  else if (wall[X1]) p.x1 -= thick[2];
  if (wall[Z0]) p.z0 += thick[0];
  else if (wall[Z1]) p.z1 -= thick[0];
  if (!cube) {
    // Both boxes move by the same amount, so the walls keep their place around the data box.
    const LONG w = p.x1 - p.x0, h = p.y1 - p.y0;
    const LONG dx = -(w / 2) - p.x0, dy = -(h / 2) - p.y0;
    MoveBox(p, dx, dy, 0);
    MoveBox(target, dx, dy, 0);
  } else {
    const chtBox before = p;
    CubeForm(c, side);
    MoveBox(target, p.x0 - before.x0, p.y0 - before.y0, p.z0 - before.z0);
  }
  chtFace* made = nullptr;
  if (LONG r = chtMake(&made, c, 0u, 8L, false)) return r;
  std::unique_ptr<chtFace, FaceDeleter> face(made);
  // This first fit ignores the labels; it supplies the scales LabelMargins needs to express their
  // sizes in box units.
  if (LONG r = chtFitProjection(c, face.get(), &target, &area)) return r;
  if (!c->oblique && !pie) {
    LONG m[6] = {};
    LabelMargins(c, m);
    target.x0 -= m[XLO];
    target.y0 -= m[YLO];
    target.z0 -= m[ZLO];
    target.x1 += m[XHI];
    target.y1 += m[YHI];
    target.z1 += m[ZHI];
    // Fits again with the enlarged target, which lowers the scales and frees the label room.
    if (LONG r = chtFitProjection(c, face.get(), &target, &area)) return r;
  }
  const Extent e = ProjectedExtent(face.get());
  if (c->alternateLayout && !c->oblique) {
    // A uniform scale can leave space in one direction, so the projection is centred. Otherwise
    // its low corner is put on that of the area.
    c->origin[0] = (area.x0 + area.x1) / 2 - (e.minX + e.maxX) / 2;
    c->origin[1] = (area.y0 + area.y1) / 2 - (e.minY + e.maxY) / 2;
  } else {
    c->origin[0] = area.x0 - e.minX;
    c->origin[1] = pie && c->alternateLayout ? 0 : area.y0 - e.minY;
  }
  return CHT_OK;
}
