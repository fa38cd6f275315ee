// The backdrop of 3D charts: the edges of thick walls, the back and front
// walls, side walls, floor and ceiling with the goal bands painted on them,
// grid lines continued over the wall edges, then the 3D grid; projected.
#include <platform/core.h>

#include <vector>

#include "chart/chart.h"
#include "chart/cht_elements.h"
#include "chart/cht_layout.h"

namespace {

enum { Z0, Z1, Y0, Y1, X0, X1 };  // walls, as in visibleWalls
constexpr uint32_t kBackWall = 0x20000001, kSideWall = 0x20000002, kFloor = 0x20000003;
constexpr LONG kNoShade = 100;

struct P3 {
  LONG x, y, z;
};

class Walls {
 public:
  Walls(chtChart* c, chtGroup* group)
      : c_(c), group_(group), p_(c->plotBox), in_(c->innerPlotBox), bars_(chtBaseType(c->type) == CHT_BAR) {}

  LONG Build() {
    const bool any = c_->showBackWall || c_->showFloor || c_->showSideWalls;
    if (any) {
      if (LONG r = BackEdges()) return r;
      if (LONG r = SideEdges()) return r;
      if (LONG r = FloorEdges()) return r;
      if (LONG r = BackWalls()) return r;
      if (LONG r = SideWalls()) return r;
      if (LONG r = Floors()) return r;
    }
    return bars_ ? chtGrid3DBar(c_, group_) : chtGrid3D(c_, group_);
  }

 private:
  bool Visible(int wall) const { return c_->visibleWalls[wall] != 0; }
  LONG Cx() const { return (p_.x0 + p_.x1) / 2; }
  LONG Cy() const { return (p_.y0 + p_.y1) / 2; }
  LONG Cz() const { return (p_.z0 + p_.z1) / 2; }

  // A face of four corners with its normal pair; a wall's shade applies only
  // with `alternateLayout` clear unless `always`.
  LONG Face(uint32_t id, std::initializer_list<P3> corners, P3 n0, P3 n1, LONG shade, bool always = false) {
    chtFace* face = nullptr;
    if (LONG r = chtMake(&face, c_, id, 4L, false)) return r;
    face->id = id;
    LONG i = 0;
    for (const P3& q : corners) face->SetPoint(i++, q.x, q.y, q.z);
    face->SetNormalPoint(0, n0.x, n0.y, n0.z);
    face->SetNormalPoint(1, n1.x, n1.y, n1.z);
    if (shade != kNoShade && (always || !c_->alternateLayout)) face->SetShade(shade);
    group_->Add(face, true);
    return CHT_OK;
  }

  // Grid lines of an axis across a wall edge: the run's coordinate `along`
  // (0 x, 1 y, 2 z) substituted into both ends.
  LONG EdgeRun(int axis, int along, P3 a, P3 b) {
    const chtAxis& ax = c_->axes[axis];
    if (!c_->gridOnWallEdges || !ax.majorGrid) return CHT_OK;
    const std::vector<chtGridLine> lines = chtGridRun3D(c_, axis, along, true);
    if (lines.empty()) return CHT_OK;
    chtGroup* container = nullptr;
    if (LONG r = chtMake(&container, c_)) return r;
    group_->Add(container, true);
    for (const chtGridLine& l : lines) {
      LONG* slotA = along == 0 ? &a.x : along == 1 ? &a.y : &a.z;
      LONG* slotB = along == 0 ? &b.x : along == 1 ? &b.y : &b.z;
      *slotA = *slotB = l.position;
      chtEdge* edge = nullptr;
      if (LONG r = chtMake(&edge, c_, l.id, 2L, false)) return r;
      edge->id = l.id;
      edge->SetPoint(0, a.x, a.y, a.z);
      edge->SetPoint(1, b.x, b.y, b.z);
      container->Add(edge, true);
    }
    return CHT_OK;
  }

  // The value axes' runs (Y1 then Y2), or the category axis's, across an edge.
  LONG ValueRuns(int along, P3 a, P3 b) {
    for (int axis = 1; axis <= 2; ++axis)
      if (LONG r = EdgeRun(axis, along, a, b)) return r;
    return CHT_OK;
  }

  LONG XLeft() const { return c_->showSideWalls && Visible(X0) ? p_.x0 - c_->wallThickness[2] : p_.x0; }
  LONG XRight() const { return c_->showSideWalls && Visible(X1) ? p_.x1 + c_->wallThickness[2] : p_.x1; }

  LONG BackEdges() {
    const LONG tz = c_->wallThickness[0];
    if (tz == 0) return CHT_OK;
    for (int wall : {Z1, Z0}) {
      if (!Visible(wall)) continue;
      const LONG zw = wall == Z1 ? p_.z1 : p_.z0, zf = wall == Z1 ? p_.z1 + tz : p_.z0 - tz;
      for (int side : {X0, X1}) {
        if (Visible(side)) continue;
        const LONG x = side == X0 ? p_.x0 : p_.x1;
        if (c_->showBackWall)
          if (LONG r = Face(kBackWall, {{x, p_.y0, zw}, {x, p_.y0, zf}, {x, p_.y1, zf}, {x, p_.y1, zw}},
                            {Cx(), Cy(), zw}, {x, Cy(), zw}, 50))
            return r;
        const P3 a{x, 0, zw}, b{x, 0, zf};
        if (LONG r = bars_ ? EdgeRun(0, 1, a, b) : ValueRuns(1, a, b)) return r;
      }
      for (int side : {Y0, Y1}) {
        if (Visible(side)) continue;
        const LONG y = side == Y0 ? p_.y0 : p_.y1;
        if (c_->showBackWall)
          if (LONG r = Face(kBackWall, {{XRight(), y, zw}, {XRight(), y, zf}, {XLeft(), y, zf}, {XLeft(), y, zw}},
                            {Cx(), Cy(), zw}, {Cx(), y, zw}, 75))
            return r;
        const P3 a{0, y, zw}, b{0, y, zf};
        if (LONG r = bars_ ? ValueRuns(0, a, b) : EdgeRun(0, 0, a, b)) return r;
      }
    }
    return CHT_OK;
  }

  LONG SideEdges() {
    const LONG tx = c_->wallThickness[2];
    if (tx == 0) return CHT_OK;
    for (int wall : {X0, X1}) {
      if (!Visible(wall)) continue;
      const LONG xw = wall == X0 ? p_.x0 : p_.x1, xf = wall == X0 ? p_.x0 - tx : p_.x1 + tx;
      for (int side : {Y0, Y1}) {
        if (Visible(side)) continue;
        const LONG y = side == Y0 ? p_.y0 : p_.y1;
        if (c_->showSideWalls)
          if (LONG r = Face(kSideWall, {{xw, y, p_.z0}, {xf, y, p_.z0}, {xf, y, p_.z1}, {xw, y, p_.z1}},
                            {xw, Cy(), Cz()}, {xw, y, Cz()}, 75))
            return r;
        if (LONG r = EdgeRun(3, 2, {xw, y, 0}, {xf, y, 0})) return r;
      }
      for (int side : {Z0, Z1}) {
        if (Visible(side)) continue;
        const LONG z = side == Z0 ? p_.z0 : p_.z1;
        if (c_->showSideWalls)
          if (LONG r = Face(kSideWall, {{xw, p_.y0, z}, {xf, p_.y0, z}, {xf, p_.y1, z}, {xw, p_.y1, z}},
                            {xw, Cy(), Cz()}, {xw, Cy(), z}, kNoShade))
            return r;
        const P3 a{xw, 0, z}, b{xf, 0, z};
        if (LONG r = bars_ ? EdgeRun(0, 1, a, b) : ValueRuns(1, a, b)) return r;
      }
    }
    return CHT_OK;
  }

  LONG FloorEdges() {
    const LONG ty = c_->wallThickness[1], tz = c_->wallThickness[0];
    if (ty == 0) return CHT_OK;
    const LONG zl = c_->showBackWall && Visible(Z0) ? p_.z0 - tz : p_.z0;
    const LONG zh = c_->showBackWall && Visible(Z1) ? p_.z1 + tz : p_.z1;
    for (int wall : {Y1, Y0}) {
      if (!Visible(wall)) continue;
      const LONG yw = wall == Y1 ? p_.y1 : p_.y0, yf = wall == Y1 ? p_.y1 + ty : p_.y0 - ty;
      for (int side : {X0, X1}) {
        if (Visible(side)) continue;
        const LONG x = side == X0 ? p_.x0 : p_.x1;
        if (c_->showFloor)
          if (LONG r = Face(kFloor, {{x, yw, zh}, {x, yf, zh}, {x, yf, zl}, {x, yw, zl}}, {Cx(), yw, Cz()},
                            {x, yw, Cz()}, 50))
            return r;
        if (LONG r = EdgeRun(3, 2, {x, yw, 0}, {x, yf, 0})) return r;
      }
      for (int side : {Z0, Z1}) {
        if (Visible(side)) continue;
        const LONG z = side == Z0 ? p_.z0 : p_.z1;
        if (c_->showFloor)
          if (LONG r = Face(kFloor, {{XLeft(), yw, z}, {XLeft(), yf, z}, {XRight(), yf, z}, {XRight(), yw, z}},
                            {Cx(), yw, Cz()}, {Cx(), yw, z}, kNoShade))
            return r;
        const P3 a{0, yw, z}, b{0, yf, z};
        if (LONG r = bars_ ? ValueRuns(0, a, b) : EdgeRun(0, 0, a, b)) return r;
      }
    }
    return CHT_OK;
  }

  struct Span {
    LONG from = 0, to = 0;
  };

  // The band of an axis across x (X and, on bars, the value axes), y (the
  // value axes of other types) or z (Z).
  bool BandX(int axis, Span* s) const {
    if (axis == 0 && chtBaseType(c_->type) != CHT_SCATTER && chtBaseType(c_->type) != CHT_HISTOGRAM) return false;
    return chtGoalBandSpan(c_->axes[axis], in_.x0, in_.x1 - in_.x0, false, &s->from, &s->to);
  }
  bool BandY(int axis, Span* s) const {
    return chtGoalBandSpan(c_->axes[axis], in_.y1, in_.y1 - in_.y0, true, &s->from, &s->to);
  }
  bool BandZ(Span* s) const { return chtGoalBandSpan(c_->axes[3], in_.z0, in_.z1 - in_.z0, false, &s->from, &s->to); }

  static uint32_t BandId(int axis) { return 0x400000u | static_cast<uint32_t>(axis); }

  LONG BackWalls() {
    if (!c_->showBackWall) return CHT_OK;
    for (int wall : {Z1, Z0}) {
      if (!Visible(wall)) continue;
      const LONG zw = wall == Z1 ? p_.z1 : p_.z0;
      const P3 n0{Cx(), Cy(), zw}, n1{Cx(), Cy(), Cz()};
      if (LONG r = Face(kBackWall, {{p_.x0, p_.y0, zw}, {p_.x1, p_.y0, zw}, {p_.x1, p_.y1, zw}, {p_.x0, p_.y1, zw}},
                        n0, n1, kNoShade))
        return r;
      Span s;
      for (int axis = 0; axis <= 2; ++axis) {
        if (axis == 0 || bars_) {
          if (BandX(axis, &s))
            if (LONG r = Face(BandId(axis), {{s.from, p_.y0, zw}, {s.to, p_.y0, zw}, {s.to, p_.y1, zw},
                                             {s.from, p_.y1, zw}}, n0, n1, kNoShade))
              return r;
        } else if (BandY(axis, &s)) {
          if (LONG r = Face(BandId(axis), {{p_.x0, s.from, zw}, {p_.x1, s.from, zw}, {p_.x1, s.to, zw},
                                           {p_.x0, s.to, zw}}, n0, n1, kNoShade))
            return r;
        }
      }
    }
    return CHT_OK;
  }

  LONG SideWalls() {
    if (!c_->showSideWalls) return CHT_OK;
    for (int wall : {X0, X1}) {
      if (!Visible(wall)) continue;
      const LONG xw = wall == X0 ? p_.x0 : p_.x1;
      const P3 n0{xw, Cy(), Cz()}, n1{Cx(), Cy(), Cz()};
      if (LONG r = Face(kSideWall, {{xw, p_.y0, p_.z1}, {xw, p_.y0, p_.z0}, {xw, p_.y1, p_.z0}, {xw, p_.y1, p_.z1}},
                        n0, n1, 50))
        return r;
      Span s;
      if (BandZ(&s))
        if (LONG r = Face(BandId(3), {{xw, p_.y0, s.to}, {xw, p_.y0, s.from}, {xw, p_.y1, s.from}, {xw, p_.y1, s.to}},
                          n0, n1, 50, true))
          return r;
      if (bars_) continue;
      for (int axis = 1; axis <= 2; ++axis)
        if (BandY(axis, &s))
          if (LONG r = Face(BandId(axis), {{xw, s.from, p_.z1}, {xw, s.from, p_.z0}, {xw, s.to, p_.z0},
                                           {xw, s.to, p_.z1}}, n0, n1, 50, true))
            return r;
    }
    return CHT_OK;
  }

  LONG Floors() {
    if (!c_->showFloor) return CHT_OK;
    for (int wall : {Y1, Y0}) {
      if (!Visible(wall)) continue;
      const LONG yw = wall == Y1 ? p_.y1 : p_.y0;
      const P3 n0{Cx(), yw, Cz()}, n1{Cx(), Cy(), Cz()};
      if (LONG r = Face(kFloor, {{p_.x0, yw, p_.z0}, {p_.x1, yw, p_.z0}, {p_.x1, yw, p_.z1}, {p_.x0, yw, p_.z1}},
                        n0, n1, 75))
        return r;
      Span s;
      auto acrossX = [&](int axis) -> LONG {
        if (!BandX(axis, &s)) return CHT_OK;
        return Face(BandId(axis), {{s.from, yw, p_.z0}, {s.to, yw, p_.z0}, {s.to, yw, p_.z1}, {s.from, yw, p_.z1}},
                    n0, n1, 75, true);
      };
      if (bars_)
        for (int axis = 1; axis <= 2; ++axis)
          if (LONG r = acrossX(axis)) return r;
      if (LONG r = acrossX(0)) return r;
      if (BandZ(&s))
        if (LONG r = Face(BandId(3), {{p_.x0, yw, s.from}, {p_.x1, yw, s.from}, {p_.x1, yw, s.to}, {p_.x0, yw, s.to}},
                          n0, n1, 75, true))
          return r;
    }
    return CHT_OK;
  }

  chtChart* c_;
  chtGroup* group_;
  const chtBox& p_;
  const chtBox& in_;
  bool bars_;
};

}  // namespace

LONG chtBackdrop3D(chtChart* c, chtGroup* group) {
  if (LONG r = Walls(c, group).Build()) return r;
  group->Project();
  return CHT_OK;
}
