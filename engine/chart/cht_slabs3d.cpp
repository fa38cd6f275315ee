// 3D lines, areas and stacked areas: each series a slab of front and back
// faces joined by wall quads along their outline.
#include <platform/core.h>

#include <qndul50/fixed.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "chart/chart.h"
#include "chart/cht_elements.h"
#include "chart/cht_render.h"

namespace {

// Turns each plotted series into a solid slab: one outline is laid at a near and a far depth, and
// quads join the two along its edges. Lines take the outline from a thickened polyline, areas from
// a top and a bottom chain, stacked areas from running sums at every point. The line and area
// renderers map the value axes first, then pass their outline twice through AddFace and once
// through chtBuildWalls. Stacked areas create their groups and empty front faces first, fill the
// fronts from the sums, and derive backs, ends and top walls from the finished fronts. Screen y
// grows downwards, so a larger value gives a smaller y.
struct ValueSet {
  double minimum, maximum, scale;
  int32_t base;
};

// Any axis other than 1 gets the y2 mapping, so the callers skip series whose axis is neither 1
// nor 2 beforehand. The mapping has to be filled by chtMapValueAxes before this is read.
ValueSet SetOf(const chtChart* c, int axis) {
  const chtValueMapping& m = c->valueMapping;
  if (axis == 1) return {m.y1Min, m.y1Max, m.y1Scale, m.y1Base};
  return {m.y2Min, m.y2Max, m.y2Scale, m.y2Base};
}

// Signed distance of a value from its baseline: the minimum when the range is not below zero, zero
// when the range spans it, else the maximum. With scale 2, value 50 in 20..100 gives 30 * 2 = 60,
// value 20 in -50..50 gives 40, and value -30 in -100..-10 gives a negative length. The clamp
// needs minimum <= maximum, which the callers test first.
LONG ValueLength(const ValueSet& set, double v) {
  v = std::clamp(v, set.minimum, set.maximum);
  const double length = set.minimum >= 0 ? v - set.minimum : set.maximum > 0 ? v : v - set.maximum;
  return static_cast<LONG>(length * set.scale + 0.5);
}

struct Point3 {
  int32_t x, y, z;
};

// The plot array holds x, y, z triples, so point i starts at element 3 * i.
Point3 PointOf(const chtFace* face, LONG i) { return {face->plot[3 * i], face->plot[3 * i + 1], face->plot[3 * i + 2]}; }

void SetAnchor(chtElement* e, LONG x, LONG y, LONG z) {
  e->anchor[0] = x;
  e->anchor[1] = y;
  e->anchor[2] = z;
}

// A face of the points at depth z with its normal pair and anchor; added to the group.
LONG AddFace(chtChart* c, chtGroup* group, LONG series, const std::vector<POINT>& points, LONG z, const Point3& n0,
             const Point3& n1, chtFace** out) {
  chtFace* face = nullptr;
  if (LONG r = chtMake(&face, c, 0x80000000u | static_cast<uint32_t>(series), static_cast<LONG>(points.size()), false))
    return r;
  for (size_t i = 0; i < points.size(); ++i) face->SetPoint(static_cast<LONG>(i), points[i].x, points[i].y, z);
  // The step from the first normal point to the second leads out of the slab. A front face at zc -
  // hd gets zc + hd and then zc, a step towards smaller z; a back face gets the mirrored pair.
  face->SetNormalPoint(0, n0.x, n0.y, n0.z);
  face->SetNormalPoint(1, n1.x, n1.y, n1.z);
  // The anchor takes x and y from the first normal point but the depth of the face itself. A
  // caller that needs another anchor, such as the floor, sets it after this returns.
  SetAnchor(face, n0.x, n0.y, z);
  chtCellInterval(c, face->interval, series, 0);
  // The caller's pointer is set after this succeeds, so it is never handed a face that did not
  // join the group.
  if (LONG r = group->Add(face, true)) return r;
  *out = face;
  return CHT_OK;
}

LONG AddGroup(chtChart* c, chtGroup* parent, chtGroup** out) {
  chtGroup* group = nullptr;
  if (LONG r = chtMake(&group, c)) return r;
  if (LONG r = parent->Add(group, true)) return r;
  *out = group;
  return CHT_OK;
}

}  // namespace

// Builds the quad over the outline edge from b to cc. Of d only the depth is used, so the far side
// repeats the x and y of the near side exactly and the wall meets both faces without a gap.
extern "C" LONG chtAddWallQuad(chtChart* c, chtGroup* group, LONG series, const int32_t* b, const int32_t* cc,
                               const int32_t* d, LONG lineWall, LONG endWall) {
  chtFace* face = nullptr;
  if (LONG r = chtMake(&face, c, 0x80000000u | static_cast<uint32_t>(series), 4L, false)) return r;
  if (LONG r = group->Add(face, true)) return r;
  // The face is already in the group here, so a failure empties it instead of deleting it; the
  // group keeps a face without points.
  if (LONG r = chtCellInterval(c, face->interval, series, 0)) {
    face->SetPointCount(0);
    return r;
  }
  face->SetPoint(0, b[0], b[1], b[2]);
  face->SetPoint(1, cc[0], cc[1], cc[2]);
  face->SetPoint(2, cc[0], cc[1], d[2]);
  face->SetPoint(3, b[0], b[1], d[2]);
  const LONG mx = (b[0] + cc[0]) / 2, my = (b[1] + cc[1]) / 2, mz = (b[2] + d[2]) / 2;
  SetAnchor(face, mx, my, mz);
  // The first normal point is the edge's midpoint moved by the edge turned a quarter, the second
  // is the midpoint itself. For a top edge from (0, 100) to (10, 100) the pair is (5, 110) and (5,
  // 100), a step upwards on the screen and so out of a slab whose top runs left to right.
  face->SetNormalPoint(0, mx + (b[1] - cc[1]), my + (cc[0] - b[0]), mz);
  face->SetNormalPoint(1, mx, my, mz);
  face->open = 1;
  // Without the alternate layout every wall gets 50. With it, line walls get 100 whatever endWall
  // says, end walls 50 and the others 75.
  face->SetShade(!c->alternateLayout ? 50 : lineWall ? 100 : endWall ? 50 : 75);
  return CHT_OK;
}

// Walks the shared outline from its last edge to its first; quad i spans points i - 1 and i, so n
// points give n - 1 quads. Front and back must have the same points in the same order. The group
// is handed out before the quads are made, so after an error it may hold part of the walls.
extern "C" LONG chtBuildWalls(chtChart* c, chtFace* front, chtFace* back, chtGroup* parent, chtGroup** out,
                              LONG series, LONG lineWalls) {
  *out = nullptr;
  chtGroup* walls = nullptr;
  if (LONG r = AddGroup(c, parent, &walls)) return r;
  *out = walls;
  const LONG n = front->PointCount();
  bool endWall = false;
  for (LONG i = n - 1; i >= 1; --i) {
    // In an area outline of 3 points n is 8, and (8 - 2) / 2 + 1 = 4 is the edge from the top
    // right point 3 to the bottom right point 4.
    if (!lineWalls && (i == 1 || i == (n - 2) / 2 + 1)) endWall = true;
    if (LONG r = chtAddWallQuad(c, walls, series, front->plot + 3 * (i - 1), front->plot + 3 * i,
                                back->plot + 3 * (i - 1), lineWalls, endWall))
      return r;
  }
  return CHT_OK;
}

LONG chtRender3DLines(chtChart* c, const chtBox& box, LONG position, chtGroup* group) {
  // At least two points are needed, because x is interpolated with pointCount - 1 as the divisor.
  if (c->seriesCount < 1 || c->pointCount < 2) return CHT_NOT_ENOUGH_DATA;
  if (LONG r = chtMapValueAxes(c, &box, c->type)) return r;
  const LONG plotted = c->valueMapping.plottedSeries;
  if (plotted == 0) return CHT_NOT_ENOUGH_DATA;
  const LONG points = c->pointCount;
  // Half the slab's depth. With a box 1000 deep, interColumnZ 50 and 2 plotted series this is 1000
  // * 50 / 400 = 125, a slab of 250 inside a slot of 500.
  const LONG hd = MulDiv(box.z1 - box.z0, c->interColumnZ, plotted * 200);
  const LONG cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
  const bool stepping = position <= 0x10000;
  LONG s = 0, slot = 0;
  for (chtSeries* series = c->series; series != nullptr; series = series->next, ++s) {
    if (series->axis != 1 && series->axis != 2) continue;
    const ValueSet set = SetOf(c, series->axis);
    // Written as a negated comparison so that a NaN bound is refused along with an empty range.
    // Slabs of earlier series are already in the group when this returns.
    if (!(set.maximum > set.minimum)) return CHT_ZERO_RANGE;
    // Centre of the series' slot: with depth 1000 and 2 plotted series the centres lie at 250 and
    // 750. Series without a value axis take no slot, while s still counts them and stays the true
    // series index.
    const LONG zc = box.z0 + MulDiv(box.z1 - box.z0, 2 * slot + 1, 2 * plotted);
    ++slot;
    // The slot was counted above, so a series that has not appeared yet keeps its place and the
    // others do not shift in depth as the build goes on.
    if (stepping && chtCellCoverage(c, s, 0) == 0) continue;
    chtPolyline* working = nullptr;
    if (LONG r = chtMake(&working, c, 0x80000000u | static_cast<uint32_t>(s), points, false)) return r;
    // The centre line is only input for the outline and never joins the group, so it is released
    // at the end of each pass. The outline below is held the same way.
    std::unique_ptr<chtPolyline> line(working);
    for (LONG k = 0; k < points; ++k) {
      double v = 0;
      if (LONG r = chtGetValue(c, &v, s, k)) return r;
      line->SetPoint(k, box.x0 + MulDiv(box.x1 - box.x0, k, points - 1), set.base - ValueLength(set, v));
    }
    // The line is cut before it is thickened, so the outline and the walls built from it follow
    // the shortened line.
    if (stepping) chtTruncatePolyline(c, line.get(), s);
    chtPolygon* outline = nullptr;
    // A line too short to have an outline is reported as 4, which keeps it apart from the
    // CHT_NOT_ENOUGH_DATA returned for a chart without data.
    if (LONG r = chtThickLineOutline(c, line.get(), s, &outline)) return r == CHT_NOT_ENOUGH_DATA ? 4 : r;
    std::unique_ptr<chtPolygon> ribbon(outline);
    const std::vector<POINT> chain(ribbon->points, ribbon->points + ribbon->count);
    chtGroup* slab = nullptr;
    if (LONG r = AddGroup(c, group, &slab)) return r;
    slab->SetTag(1);
    slab->id = 0x80008000u | static_cast<uint32_t>(s);
    SetAnchor(slab, cx, cy, zc);
    chtFace* front = nullptr;
    chtFace* back = nullptr;
    if (LONG r = AddFace(c, slab, s, chain, zc - hd, {cx, cy, zc + hd}, {cx, cy, zc}, &front)) return r;
    if (LONG r = AddFace(c, slab, s, chain, zc + hd, {cx, cy, zc - hd}, {cx, cy, zc}, &back)) return r;
    SetAnchor(front, cx, cy, zc - hd);
    SetAnchor(back, cx, cy, zc + hd);
    chtGroup* walls = nullptr;
    if (LONG r = chtBuildWalls(c, front, back, slab, &walls, s, 1)) return r;
    SetAnchor(walls, cx, cy, zc);
  }
  return CHT_OK;
}

LONG chtRender3DAreas(chtChart* c, const chtBox& box, LONG position, chtGroup* group) {
  if (c->seriesCount < 1 || c->pointCount < 2) return CHT_NOT_ENOUGH_DATA;
  if (LONG r = chtMapValueAxes(c, &box, c->type)) return r;
  if (c->valueMapping.plottedSeries == 0) return CHT_NOT_ENOUGH_DATA;
  const LONG points = c->pointCount, count = c->seriesCount;
  // Slots are counted over all series here, not just the plotted ones, and the centre below uses
  // s. A series without a value axis therefore leaves its slot empty, unlike in the line chart.
  const LONG hd = MulDiv((box.z1 - box.z0) / (count * 2), c->interColumnZ, 100);
  const LONG cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
  const bool stepping = position <= 0x10000;
  const LONG n = 2 * points + 2;
  LONG s = 0;
  for (chtSeries* series = c->series; series != nullptr; series = series->next, ++s) {
    if (series->axis != 1 && series->axis != 2) continue;
    const ValueSet set = SetOf(c, series->axis);
    if (!(set.maximum > set.minimum)) return CHT_ZERO_RANGE;
    const LONG coverage = stepping ? chtCellCoverage(c, s, 0) : 0x10000;
    if (coverage == 0) continue;
    const LONG zc = box.z0 + MulDiv(box.z1 - box.z0, 2 * s + 1, 2 * count);
    // Layout of the outline for points p: 1..p is the top chain from left to right, p + 1..2p the
    // bottom chain from right to left, and 0 and 2p + 1 repeat point 1. All y values start on the
    // baseline, so a value of length 0 leaves both chains there.
    std::vector<POINT> outline(static_cast<size_t>(n), POINT{0, set.base});
    for (LONG k = 0; k < points; ++k) {
      const LONG x = box.x0 + MulDiv(box.x1 - box.x0, k, points - 1);
      outline[static_cast<size_t>(k + 1)].x = x;
      outline[static_cast<size_t>(n - 2 - k)].x = x;
      double v = 0;
      if (LONG r = chtGetValue(c, &v, s, k)) return r;
      const LONG length = ValueLength(set, v);
      // Coverage is a 16.16 fraction, so 0x8000 draws a length of 200 as 100 and the area grows
      // out of its baseline while the chart builds.
      const LONG y = set.base - bxFixMul(coverage, length);
      // Values below the baseline pull the bottom chain; the top stays on it.
      if (length > 0) outline[static_cast<size_t>(k + 1)].y = y;
      else if (length < 0) outline[static_cast<size_t>(n - 2 - k)].y = y;
    }
    // This has to follow the loop, since point 1 gets its final place there. The last point closes
    // the outline back to the top left.
    outline[0] = outline[static_cast<size_t>(n - 1)] = outline[1];
    chtGroup* slab = nullptr;
    if (LONG r = AddGroup(c, group, &slab)) return r;
    slab->SetTag(1);
    slab->id = static_cast<uint32_t>(s + 4);
    SetAnchor(slab, cx, cy, zc);
    chtFace* front = nullptr;
    chtFace* back = nullptr;
    if (LONG r = AddFace(c, slab, s, outline, zc - hd, {cx, cy, zc + hd}, {cx, cy, zc}, &front)) return r;
    if (LONG r = AddFace(c, slab, s, outline, zc + hd, {cx, cy, zc - hd}, {cx, cy, zc}, &back)) return r;
    SetAnchor(front, cx, cy, zc - hd);
    SetAnchor(back, cx, cy, zc + hd);
    chtGroup* walls = nullptr;
    if (LONG r = chtBuildWalls(c, front, back, slab, &walls, s, 0)) return r;
    SetAnchor(walls, cx, cy, zc);
  }
  return CHT_OK;
}

LONG chtRender3DStackedAreas(chtChart* c, const chtBox& box, LONG position, chtGroup* group) {
  if (c->seriesCount < 1 || c->pointCount < 2) return CHT_NOT_ENOUGH_DATA;
  const LONG points = c->pointCount, count = c->seriesCount;
  const LONG zc = (box.z0 + box.z1) / 2, hd = MulDiv(box.z1 - box.z0, c->segmentDepth, 200);
  const LONG cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
  const double minimum = c->axes[1].minimum, maximum = c->axes[1].maximum;
  const bool stepping = position <= 0x10000;
  chtGroup* topWalls = nullptr;
  chtGroup* fronts = nullptr;
  chtGroup* backs = nullptr;
  chtGroup* lefts = nullptr;
  chtGroup* rights = nullptr;
  // All five groups exist before any face is made, so the faces can be filed by side while the
  // series are walked.
  for (chtGroup** g : {&topWalls, &fronts, &backs, &lefts, &rights})
    if (LONG r = AddGroup(c, group, g)) return r;
  SetAnchor(fronts, cx, cy, zc - hd);
  SetAnchor(backs, cx, box.y0, zc);
  SetAnchor(lefts, box.x0, cy, zc);
  SetAnchor(rights, box.x1, cy, zc);

  std::vector<chtFace*> faces;
  LONG topmost = count - 1;
  for (LONG i = 0; i < count; ++i) {
    chtFace* face = nullptr;
    // The capacity of 2 * points + 1 fits a band of two chains and its closing point. The lowest
    // band needs points + 3, which is no more because points is at least 2. The faces stay empty
    // until the sums are known.
    if (LONG r = chtMake(&face, c, 0x80000000u | static_cast<uint32_t>(i), 2 * points + 1, false)) return r;
    if (LONG r = fronts->Add(face, true)) return r;
    chtCellInterval(c, face->interval, i, 0);
    face->SetPointCount(0);
    faces.push_back(face);
    // While building, the top walls take the style of the highest series that already shows;
    // otherwise that of the last series.
    if (stepping && chtCellCoverage(c, i, 0) != 0) topmost = i;
  }
  // The 100 percent form is let through because it gets its own range, and its own test, at each
  // point.
  if (!(maximum > minimum) && !c->percent100) return CHT_ZERO_RANGE;
  double k = c->percent100 ? 0 : (box.y1 - box.y0) / (maximum - minimum);
  std::vector<LONG> tops(static_cast<size_t>(points), box.y1);
  std::vector<std::vector<POINT>> chains(static_cast<size_t>(count));
  for (LONG p = 0; p < points; ++p) {
    const LONG x = box.x0 + MulDiv(box.x1 - box.x0, p, points - 1);
    double cap = maximum;
    if (c->percent100) {
      // The full height is the sum of the point's non-negative values. Values 30, 50 and 20 with
      // minimum 0 and a height of 200 give k = 2 and tops 60, 160 and 200 above the floor.
      cap = 0;
      for (LONG j = 0; j < count; ++j) {
        double v = 0;
        if (LONG r = chtGetValue(c, &v, j, p)) return r;
        if (v >= 0) cap += v;
      }
      if (cap - minimum == 0) return CHT_ZERO_RANGE;
      k = (box.y1 - box.y0) / (cap - minimum);
    }
    double sum = 0;
    for (LONG j = 0; j < count; ++j) {
      double v = 0;
      if (LONG r = chtGetValue(c, &v, j, p)) return r;
      v = std::max(v, 0.0);
      // Only the running sum is scaled by the coverage, not the cap, so a 100 percent stack grows
      // towards its full height instead of filling it from the start.
      if (stepping) v = v * chtCellCoverage(c, j, 0) / 65536.0;
      sum += v;
      // A sum beyond the range is held at its edge, so the band stays inside the box and may
      // become flat there.
      const double held = std::max(std::min(sum, cap), minimum);
      const LONG y = box.y1 - static_cast<LONG>(std::trunc((held - minimum) * k));
      chains[static_cast<size_t>(j)].push_back({x, y});
      // Overwritten by each series in turn, so the top of the whole stack remains.
      tops[static_cast<size_t>(p)] = y;
    }
  }
  // Each face is the band between its own sums and the ones below it.
  for (LONG j = 0; j < count; ++j) {
    std::vector<POINT> band = chains[static_cast<size_t>(j)];
    if (j == 0) {
      band.push_back({box.x1, box.y1});
      band.push_back({box.x0, box.y1});
    } else {
      const std::vector<POINT>& below = chains[static_cast<size_t>(j - 1)];
      // The chain below is added backwards, so the band runs right along its top and left along
      // its bottom without crossing itself. Point points - 1 is then the top right, points the
      // bottom right, n - 2 the bottom left and n - 1 the closing top left; the end faces below
      // rely on these places.
      band.insert(band.end(), below.rbegin(), below.rend());
    }
    band.push_back(band.front());
    chtFace* face = faces[static_cast<size_t>(j)];
    face->SetPointCount(static_cast<LONG>(band.size()));
    for (size_t q = 0; q < band.size(); ++q) face->SetPoint(static_cast<LONG>(q), band[q].x, band[q].y, zc - hd);
    face->SetNormalPoint(0, cx, cy, zc);
    face->SetNormalPoint(1, cx, cy, zc - hd);
  }
  std::vector<chtFace*> backFaces;
  for (LONG i = 0; i < count; ++i) {
    const chtFace* front = faces[static_cast<size_t>(i)];
    const LONG n = front->PointCount();
    std::vector<POINT> band;
    for (LONG q = 0; q < n; ++q) band.push_back({front->plot[3 * q], front->plot[3 * q + 1]});
    chtFace* back = nullptr;
    if (LONG r = AddFace(c, backs, i, band, zc + hd, {cx, cy, zc}, {cx, cy, zc + hd}, &back)) return r;
    backFaces.push_back(back);
    const Point3 last = PointOf(front, n - 1), beforeLast = PointOf(front, n - 2);
    chtFace* end = nullptr;
    if (LONG r = chtMake(&end, c, 0x80000000u | static_cast<uint32_t>(i), 4L, false)) return r;
    if (LONG r = lefts->Add(end, true)) return r;
    end->SetPoint(0, box.x0, last.y, zc - hd);
    end->SetPoint(1, box.x0, beforeLast.y, zc - hd);
    end->SetPoint(2, box.x0, beforeLast.y, zc + hd);
    end->SetPoint(3, box.x0, last.y, zc + hd);
    end->SetNormalPoint(0, cx, cy, zc);
    end->SetNormalPoint(1, box.x0, cy, zc);
    chtCellInterval(c, end->interval, i, 0);
    if (c->alternateLayout) end->SetShade(50);
    const Point3 a = PointOf(front, points), b = PointOf(front, points - 1);
    chtFace* right = nullptr;
    if (LONG r = chtMake(&right, c, 0x80000000u | static_cast<uint32_t>(i), 4L, false)) return r;
    if (LONG r = rights->Add(right, true)) return r;
    right->SetPoint(0, box.x1, a.y, zc - hd);
    right->SetPoint(1, box.x1, b.y, zc - hd);
    right->SetPoint(2, box.x1, b.y, zc + hd);
    right->SetPoint(3, box.x1, a.y, zc + hd);
    right->SetNormalPoint(0, cx, cy, zc);
    right->SetNormalPoint(1, box.x1, cy, zc);
    chtCellInterval(c, right->interval, i, 0);
    if (c->alternateLayout) right->SetShade(50);
  }
  chtFace* floor = nullptr;
  if (LONG r = AddFace(c, group, 0, {{box.x0, box.y1}, {box.x1, box.y1}, {box.x1, box.y1}, {box.x0, box.y1}}, zc - hd,
                       {cx, cy, zc}, {cx, box.y1, zc}, &floor))
    return r;
  // AddFace puts all four corners at the front depth, so the two far corners are moved back here
  // to lay the floor flat.
  floor->SetPoint(2, box.x1, box.y1, zc + hd);
  floor->SetPoint(3, box.x0, box.y1, zc + hd);
  SetAnchor(floor, cx, box.y1, zc);
  chtFace* lastFront = faces.back();
  const chtFace* lastBack = backFaces.back();
  for (LONG a = 0; a + 1 < points; ++a) {
    // The first points entries of the last front are the top of the stack, so only that part of
    // the outline gets walls.
    if (LONG r = chtAddWallQuad(c, topWalls, topmost, lastFront->plot + 3 * a, lastFront->plot + 3 * (a + 1),
                                lastBack->plot + 3 * a, 0, 0))
      return r;
    SetAnchor(lastFront, lastFront->plot[3 * a], cy, zc);
  }
  topWalls->id = 1;
  if (!(c->alternateLayout && c->showDropLines)) return CHT_OK;
  int32_t sweep[4];
  chtGetBuildValues(c, sweep);
  // The last point gets no drop line.
  for (LONG p = 0; p + 1 < points; ++p) {
    const LONG x = box.x0 + MulDiv(box.x1 - box.x0, p, points - 1);
    chtEdge* drop = nullptr;
    if (LONG r = chtMake(&drop, c, 0x40000000u | static_cast<uint32_t>(count), 2L, false)) return r;
    if (LONG r = fronts->Add(drop, true)) return r;
    drop->SetPoint(0, x, box.y1, zc - hd);
    drop->SetPoint(1, x, tops[static_cast<size_t>(p)], zc - hd);
    drop->id = 0x80008000u | static_cast<uint32_t>(p + points) << 16;
    // Drop lines belong to no single series, so they take the chart's build values in place of a
    // cell interval.
    std::copy(sweep, sweep + 4, drop->interval);
  }
  return CHT_OK;
}
