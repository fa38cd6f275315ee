/*
 * Cuts a band of a polygon at the distinct columns of its four corners and works out the values
 * the span kernels need at each cut. The corner keys are merged into sorted breakpoints, and
 * points are then placed along the centre line. With material layers present, each outline is
 * classed at each breakpoint as passing a corner or lying on a segment between two. That class and
 * one parameter per breakpoint then drive the layer coordinates, attributes, world points and
 * coverage heights, so they must be settled before any of these. BandSettings and PerspectiveOn
 * are read throughout and must already describe the current view and polygon.
 */
#include "raster/span_band.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/camera_view.h"
#include "raster/material_layer.h"

SpanBandSettings BandSettings{1.0f, 0, {1.0, 1.0, 1.0}};

// Each component is read before it is written, so in and out may be the same array.
void ScaleToWorld(const float in[3], float out[3]) {
  for (int k = 0; k < 3; ++k) out[k] = static_cast<float>(in[k] * BandSettings.worldScale[k]);
}

namespace {

// A 16.16 column difference in the units of the projection scale (2^-18).
constexpr double kColumnUnit = 3.8146972675e-6;
constexpr double kRowFractionUnit = 1.525878907e-5;
// Denominators at or below this, negative ones included, make the parameter 1, the far end of the
// segment.
constexpr double kGuard = 0.0001;
// Bounds the layer count so that the fixed array of previous records, two per layer, cannot be
// overrun.
constexpr int kMaxBandLayers = 255;

// The order matches the corner and key arrays in SetUpSpanBand, which are indexed by these values.
enum Corner { kTopLeft = 0, kBottomLeft = 1, kTopRight = 2, kBottomRight = 3 };
// The corner codes of the two outlines: 1 top-left, 4 bottom-left, 2 top-right, 8 bottom-right.
int CornerOfCode(int code) { return code == 1 ? kTopLeft : code == 4 ? kBottomLeft : code == 2 ? kTopRight : kBottomRight; }

// Holds two Corner values; equal ones mean the outline passes exactly through that corner.
struct Segment {
  int from;
  int to;
};

// Where a point at screen distance s from the start of a segment (eye points
// p to p + e) lies along it, as a parameter in the perspective of the view.
double EyeParameter(double s, const float p[3], const double e[3]) {
  // Solves s = k ((p0 + t e0) / (p2 + t e2) - p0 / p2) for t. With k = 1, p = (0, 0, 1), e = (2,
  // 0, 1) and s = 0.5, d is 1.5 and t is 1/3: the point (2/3, 0, 4/3) does project to 0.5. Only
  // the upper end is clamped here.
  const double k = BandSettings.projectionScale;
  double d, t;
  if (PerspectiveOn) {
    d = k * e[0] - k * e[2] * (p[0] / p[2]) - s * e[2];
    t = d <= kGuard ? 1.0 : s * p[2] / d;
  } else {
    d = k * e[0];
    t = d <= kGuard ? 1.0 : s / d;
  }
  return t > 1 ? 1.0 : t;
}

// Answers sub-scanlines with a fraction: row 6 with fraction 32768 gives about 6.5. The second
// fraction counts only when the first is zero and the row is not the first sub-scanline of its
// pixel row.
double VerticalPosition(const BandCorner& c) {
  if (c.rowFraction != 0) return c.row + c.rowFraction * kRowFractionUnit;
  if ((c.row & 3) != 0 && c.secondRowFraction != 0) return c.row + c.secondRowFraction * kRowFractionUnit;
  return c.row;
}

}  // namespace

// Returning 0 may still leave some outputs written. With no layers it returns after the centre
// line, so chain, attributes, world points and coverage stay untouched even when requested.
// Otherwise the records hung on chain are left for the caller to release.
int SetUpSpanBand(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::int32_t breakKeys[4],
                  const BandCorner* topLeft, const BandCorner* bottomLeft, const BandCorner* topRight,
                  const BandCorner* bottomRight, float centrePoints[4][3], float centreDifferences[3][3],
                  float centreCopies[4][3], int attributeRequest, BandAttributeRecord* topAttributes,
                  BandAttributeRecord* bottomAttributes, RecordLink** chain, int coverageRequest,
                  double coverageHeights[4], double coverageSteps[3], std::int32_t bottomSteeper[3],
                  std::int32_t breakColumns[4], int worldRequest, BandWorldPoint* topWorld,
                  BandWorldPoint* bottomWorld) {
  const std::array<const BandCorner*, 4> corner{topLeft, bottomLeft, topRight, bottomRight};
  const std::array<std::int32_t, 4> keyOf{a, b, c, d};

  // 1. The distinct keys in increasing order, merging the top pair with the bottom pair.
  int count = 0;
  std::array<int, 4> cornerAt{};
  // Corners sharing a key give one breakpoint, which takes the exact column of the corner taken
  // first.
  const auto take = [&](int which) {
    breakKeys[count] = keyOf[static_cast<size_t>(which)];
    breakColumns[count] = corner[static_cast<size_t>(which)]->column;
    cornerAt[static_cast<size_t>(count)] = which;
    ++count;
  };
  // Relies on a <= c and b <= d, so only the order between the two pairs has to be found. Keys a =
  // 0, b = 3, c = 10, d = 7 come out as 0, 3, 7, 10, while a = 0, b = c = 3, d = 8 give just 0, 3,
  // 8.
  if (a < b) {
    take(kTopLeft);
    if (b < c) {
      take(kBottomLeft);
      if (c < d) {
        take(kTopRight);
        take(kBottomRight);
      } else {
        if (d != b) take(kBottomRight);
        if (c != d) take(kTopRight);
      }
    } else {
      if (c != a) take(kTopRight);
      if (c != b) take(kBottomLeft);
      if (d != b) take(kBottomRight);
    }
  } else {
    take(kBottomLeft);
    if (d > a) {
      if (a != b) take(kTopLeft);
      if (d > c) {
        if (c != a) take(kTopRight);
        take(kBottomRight);
      } else {
        if (d != a) take(kBottomRight);
        if (c != d) take(kTopRight);
      }
    } else {
      if (d != b) take(kBottomRight);
      if (a != d) take(kTopLeft);
      if (c != a) take(kTopRight);
    }
  }
  // Only four equal keys end here, a band with no width in whole columns.
  if (count < 2) return 0;
  const int n = count - 1;

  // 2-3. Points along the centre line at every breakpoint.
  const BandCorner& left = a < b ? *topLeft : *bottomLeft;
  const BandCorner& right = d < c ? *topRight : *bottomRight;
  // The end points take x and z from the outermost corner on their side, and the mean of the top
  // and bottom y.
  float first[3] = {left.eye[0], static_cast<float>((topLeft->eye[1] + bottomLeft->eye[1]) * 0.5), left.eye[2]};
  float last[3] = {right.eye[0], static_cast<float>((topRight->eye[1] + bottomRight->eye[1]) * 0.5), right.eye[2]};
  const double e[3] = {double{last[0]} - first[0], double{last[1]} - first[1], double{last[2]} - first[2]};
  double previous = -1.0;
  for (int i = 0; i <= n; ++i) {
    double t = i == 0 ? 0.0 : 1.0;
    if (i > 0 && i < n) {
      // Ten columns are 655360 in 16.16 and become 2.5 here, a quarter of the pixel distance,
      // which suits a projection scale that is itself divided by 4.
      const double s = static_cast<std::uint32_t>(breakColumns[i] - breakColumns[0]) * kColumnUnit;
      t = EyeParameter(s, first, e);
      // Two inner breakpoints can get the same parameter, for instance when both are clamped to 1.
      // The nudge keeps their centre points apart.
      if (i == 2 && t == previous) t += 0.01;
      previous = t;
    }
    for (int k = 0; k < 3; ++k)
      centrePoints[i][k] = i == n ? last[k] : i == 0 ? first[k] : static_cast<float>(first[k] + t * e[k]);
  }
  for (int i = 0; i <= n; ++i)
    for (int k = 0; k < 3; ++k) {
      centreCopies[i][k] = centrePoints[i][k];
      if (i < n) centreDifferences[i][k] = centrePoints[i + 1][k] - centrePoints[i][k];
    }

  // 4. Without material layers the band needs nothing more.
  const int layers = std::min<int>(BandSettings.layerCount, kMaxBandLayers);
  // Leaves before any work record is allocated.
  if (layers <= 0) return n;

  // 5. The corner each outline passes at each breakpoint (0: between corners).
  std::array<int, 4> top{}, bottom{};
  // With a < b both outlines start at the top-left corner, and the bottom one runs down the left
  // side first; b < a is the mirror case. On equal keys each outline starts at its own corner. The
  // right end follows the same rule.
  top[0] = a < b ? 1 : b < a ? 4 : 1;
  bottom[0] = a < b ? 1 : b < a ? 4 : 4;
  top[static_cast<size_t>(n)] = d < c ? 2 : c < d ? 8 : 2;
  bottom[static_cast<size_t>(n)] = d < c ? 2 : c < d ? 8 : 8;
  // For keys 0, 3, 10, 7 (a to d) the top codes become 1, 0, 0, 2 and the bottom codes 1, 4, 8, 2:
  // the top outline runs straight across while the bottom one turns at both lower corners.
  for (int i = 1; i < n; ++i) {
    const std::int32_t k = breakKeys[i];
    int& tc = top[static_cast<size_t>(i)];
    int& bc = bottom[static_cast<size_t>(i)];
    if (i == 1) {
      if (k == a) {
        tc = 1;
        bc = d == k ? 8 : 0;
      } else if (k == b) {
        bc = 4;
        tc = c == k ? 2 : 0;
      } else if (k == c) {
        tc = 2;
        bc = d == k ? 8 : 0;
      } else {
        bc = 8;
        tc = 0;
      }
    } else {
      // A second inner breakpoint exists only when all four keys differ, so no corner can share
      // its key here.
      if (k == a) {
        tc = 1;
        bc = 0;
      } else if (k == b) {
        bc = 4;
        tc = 0;
      } else if (k == c) {
        tc = 2;
        bc = d == k ? 8 : 0;
      } else {
        bc = 8;
        tc = 0;
      }
    }
  }

  // 6-7. The segment and the parameter of an outline between corners.
  std::array<Segment, 4> topSegment{}, bottomSegment{};
  std::array<double, 4> parameter{};
  for (int i = 1; i < n; ++i) {
    const size_t at = static_cast<size_t>(i);
    const int tp = top[at - 1], tn = top[at + 1], bp = bottom[at - 1], bn = bottom[at + 1];
    // The code before tells which side the outline is on: a bottom-left start climbs the left
    // side, and a passed top-right corner means it descends the right side. With a = c = 0, b = 3,
    // d = 8 the two top corners share a key, and the outline runs from top-left to bottom-right.
    if (top[at] == 0) {
      if (tp == 2 || tp == 4 || tp == 8)
        topSegment[at] = i == 1 ? Segment{kBottomLeft, kTopLeft} : Segment{kTopRight, kBottomRight};
      else
        topSegment[at] = tn == 0 || tn == 2 ? Segment{kTopLeft, kTopRight} : Segment{kTopLeft, kBottomRight};
    }
    if (bottom[at] == 0) {
      if (bp == 1 || bp == 2 || bp == 8)
        bottomSegment[at] = i == 1 ? Segment{kTopLeft, kBottomLeft} : Segment{kBottomRight, kTopRight};
      else
        bottomSegment[at] = bn == 0 || bn == 8 ? Segment{kBottomLeft, kBottomRight} : Segment{kBottomRight, kTopRight};
    }
    // Each inner breakpoint is a corner of at least one outline, so at most one outline needs a
    // parameter and one value per breakpoint is enough.
    if (top[at] == 0 || bottom[at] == 0) {
      const Segment seg = top[at] == 0 ? topSegment[at] : bottomSegment[at];
      const BandCorner& p = *corner[static_cast<size_t>(seg.from)];
      const BandCorner& q = *corner[static_cast<size_t>(seg.to)];
      std::int32_t startColumn = p.column;
      // Uses the breakpoint's column for the start corner's key, because a corner merged into
      // another's breakpoint may have a different column fraction.
      for (int j = 0; j <= n; ++j)
        if (breakKeys[j] == keyOf[static_cast<size_t>(seg.from)]) startColumn = breakColumns[j];
      const double s = static_cast<std::uint32_t>(breakColumns[i] - startColumn) * kColumnUnit;
      const double pe[3] = {double{q.eye[0]} - p.eye[0], double{q.eye[1]} - p.eye[1], double{q.eye[2]} - p.eye[2]};
      parameter[at] = EyeParameter(s, p.eye, pe);
    }
  }
  // EyeParameter does not clamp below, so negative parameters are raised to the segment's start
  // here.
  if (n >= 2 && parameter[1] < 0) parameter[1] = 0;
  if (n == 3 && parameter[2] < 0) parameter[2] = 0;

  // The segment an outline lies on at a breakpoint: a corner code gives a
  // segment of one corner.
  const auto segmentAt = [&](bool isTop, int i) {
    const int code = isTop ? top[static_cast<size_t>(i)] : bottom[static_cast<size_t>(i)];
    if (code != 0) return Segment{CornerOfCode(code), CornerOfCode(code)};
    return isTop ? topSegment[static_cast<size_t>(i)] : bottomSegment[static_cast<size_t>(i)];
  };

  // 8. Every layer's coordinates on both outlines at every breakpoint.
  RasterWorkRecord* allocated = AllocRasterRecords((n + 1) * layers * 2);
  if (!allocated) return 0;
  *chain = allocated->owner;
  // Records are handed out by breakpoint, then layer, then top before bottom. Readers of the chain
  // depend on that order.
  RecordLink* out = *chain;
  std::array<RasterWorkRecord*, 2 * kMaxBandLayers> previousRecords{};
  for (int i = 0; i <= n; ++i) {
    std::array<const RecordLink*, 4> entry{};
    for (size_t k = 0; k < 4; ++k) entry[k] = corner[k]->layerEntries;
    for (int layer = 0; layer < layers && entry[kTopLeft] && out; ++layer) {
      std::array<const RasterWorkRecord*, 4> own{};
      for (size_t k = 0; k < 4; ++k) own[k] = entry[k] ? static_cast<const RasterWorkRecord*>(entry[k]->record) : nullptr;
      const LayerRecord* material = own[kTopLeft]->layer;
      const bool linear = material && (material->flags & LayerScreenLinear);
      for (int outline = 0; outline < 2 && out; ++outline) {
        auto* record = static_cast<RasterWorkRecord*>(out->record);
        out = out->next;
        record->layer = own[kTopLeft]->layer;
        const Segment seg = segmentAt(outline == 0, i);
        const RasterWorkRecord* p = own[static_cast<size_t>(seg.from)];
        const RasterWorkRecord* q = own[static_cast<size_t>(seg.to)];
        // When a corner has no entry for this layer, the top-left corner's values stand in for
        // both ends and the outline gets a constant.
        if (!p || !q) p = q = own[kTopLeft];
        for (int k = 0; k < 3; ++k) {
          std::int32_t value;
          if (seg.from == seg.to) {
            value = p->coordinate[k][0];
            record->coordinate[k][2] = p->coordinate[k][2];
          } else {
            double t = parameter[static_cast<size_t>(i)];
            // Screen-linear layers interpolate by column instead of perspective: keys 0 to 8 at
            // breakpoint 3 give t = 0.375, so coordinates 1000 and 2000 yield 1375.
            if (linear) {
              const double span = static_cast<double>(keyOf[static_cast<size_t>(seg.to)]) - keyOf[static_cast<size_t>(seg.from)];
              t = span <= kGuard ? 1.0 : (static_cast<double>(breakKeys[i]) - keyOf[static_cast<size_t>(seg.from)]) / span;
            }
            // Working in double keeps the difference of two large 32-bit coordinates from
            // overflowing.
            value = static_cast<std::int32_t>(
                std::trunc(t * (static_cast<double>(q->coordinate[k][0]) - p->coordinate[k][0]) + p->coordinate[k][0]));
            record->coordinate[k][2] = value;
          }
          record->coordinate[k][0] = value;
        }
        RasterWorkRecord*& before = previousRecords[static_cast<size_t>(layer * 2 + outline)];
        // A step is known only once the next breakpoint is computed, so it is written back into
        // the previous record. The last breakpoint's records get no step here.
        if (i > 0 && before) {
          for (int k = 0; k < 3; ++k) {
            std::int32_t step = record->coordinate[k][0] - before->coordinate[k][0];
            if (linear) {
              // Linear layers store the step per column in 1/256 units: a change of 100 over 4
              // columns becomes 6400. Other layers store the whole change over the interval.
              const std::int32_t columns = breakKeys[i] - breakKeys[i - 1];
              // Held to 32 bits: a steep map coordinate over few columns would overflow.
              step = columns != 0 ? static_cast<std::int32_t>(std::clamp(std::trunc(step * (256.0 / columns)), -2147483648.0,
                                                                         2147483647.0))
                                  : step;
            }
            before->coordinate[k][1] = step;
          }
        }
        // The name is a reference into previousRecords, so this assignment updates the slot for
        // the next breakpoint.
        before = record;
      }
      for (size_t k = 0; k < 4; ++k)
        if (entry[k]) entry[k] = entry[k]->next;
    }
  }

  // Values of an outline between corners: P + t (Q - P).
  const auto along = [&](bool isTop, int i, auto get) {
    const Segment seg = segmentAt(isTop, i);
    const double p = get(*corner[static_cast<size_t>(seg.from)]);
    if (seg.from == seg.to) return p;
    return p + parameter[static_cast<size_t>(i)] * (get(*corner[static_cast<size_t>(seg.to)]) - p);
  };

  // 9. Shading attributes.
  if ((attributeRequest || (worldRequest & 0xFF) == 1) && topAttributes && bottomAttributes) {
    for (int outline = 0; outline < 2; ++outline) {
      BandAttributeRecord* records = outline == 0 ? topAttributes : bottomAttributes;
      for (int i = 0; i <= n; ++i) {
        const Segment seg = segmentAt(outline == 0, i);
        const BandCorner& p = *corner[static_cast<size_t>(seg.from)];
        const BandCorner& q = *corner[static_cast<size_t>(seg.to)];
        const double t = seg.from == seg.to ? 0.0 : parameter[static_cast<size_t>(i)];
        for (int k = 0; k < 3; ++k) {
          const double pv = p.attributes[k].value, qv = q.attributes[k].value;
          records[i].attribute[k][0] = records[i].attribute[k][2] =
              static_cast<std::int32_t>(std::trunc(t * (qv - pv) + pv));
        }
        // Truncates the change rather than the sum, unlike the three above: from -10 to -5 at t =
        // 0.5 this gives -8, where they would give -7.
        records[i].attribute[3][0] = records[i].attribute[3][2] =
            p.attribute4 + static_cast<std::int32_t>(std::trunc(t * (static_cast<double>(q.attribute4) - p.attribute4)));
      }
      // Runs after all values are in place, since each step needs the next breakpoint's value.
      for (int i = 0; i < n; ++i)
        for (int k = 0; k < 4; ++k) records[i].attribute[k][1] = records[i + 1].attribute[k][0] - records[i].attribute[k][0];
    }
  }

  // 10. World points.
  if ((worldRequest & 0xFF) == 1 && topWorld && bottomWorld) {
    for (int outline = 0; outline < 2; ++outline) {
      BandWorldPoint* records = outline == 0 ? topWorld : bottomWorld;
      for (int i = 0; i <= n; ++i) {
        float eye[3];
        for (int k = 0; k < 3; ++k)
          eye[k] = static_cast<float>(along(outline == 0, i, [k](const BandCorner& x) { return double{x.eye[k]}; }));
        // Interpolation happens in eye space first and the scene's scale is applied to the result.
        ScaleToWorld(eye, records[i].point);
        for (int k = 0; k < 3; ++k) records[i].copy[k] = records[i].point[k];
      }
      for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k) records[i].difference[k] = records[i + 1].point[k] - records[i].point[k];
    }
  }

  // 11. Coverage heights between the outlines.
  if (coverageRequest && coverageHeights && coverageSteps && bottomSteeper) {
    std::array<double, 4> yTop{}, yBottom{};
    for (int i = 0; i <= n; ++i) {
      yTop[static_cast<size_t>(i)] = along(true, i, VerticalPosition);
      yBottom[static_cast<size_t>(i)] = along(false, i, VerticalPosition);
      // Rows count four to a pixel, so a quarter of the distance is the height in pixel rows.
      coverageHeights[i] = (yBottom[static_cast<size_t>(i)] - yTop[static_cast<size_t>(i)]) * 0.25;
    }
    for (int i = 0; i < n; ++i) {
      const size_t at = static_cast<size_t>(i);
      coverageSteps[i] = coverageHeights[i + 1] - coverageHeights[i];
      const double db = std::fabs(yBottom[at + 1] - yBottom[at]), dt = std::fabs(yTop[at + 1] - yTop[at]);
      // A tie counts as bottom steeper in the first interval and keeps the previous interval's
      // answer after that.
      if (i == 0)
        bottomSteeper[i] = db >= dt ? 1 : 0;
      else
        bottomSteeper[i] = db > dt ? 1 : db < dt ? 0 : bottomSteeper[i - 1];
    }
  }
  return n;
}
