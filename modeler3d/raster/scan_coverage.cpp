#include "raster/scan_coverage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "geometry/camera_view.h"
#include "render/render_services.h"
#include "render/render_state.h"
#include "raster/band_pixels.h"
#include "raster/row_buffers.h"
#include "raster/span_fill.h"

RecordLink* ActivePolygonList = nullptr;
std::uint32_t CoverageOptions = kCoverageEdgeFractions;
std::uint8_t SimpleShading = 0;
std::uint8_t PerPixelShading = 0;
std::uint8_t PerPixelLightPositions = 0;
std::uint8_t PanoramicProjection = 0;
double ProjectionRowScale = 1.0;

namespace {

constexpr int kCrossingError = 15;
constexpr std::uint32_t kHalf = 32768;
constexpr std::uint32_t kLayerRowParameter = 0x20;
constexpr std::int32_t kOutsideX = 0x7FFFFFFF;

// Panoramic edges outside the picture sit at integer x 0x8000.
void MoveOutsideEdge(RasterEdge& e) {
  if (PanoramicProjection && (static_cast<std::uint32_t>(e.x) >> 16) == 0x8000) e.x = kOutsideX;
}

// Truncated toward zero and held to the 32-bit range (0 for not a number).
std::int32_t TruncSaturated(double value) {
  if (!(value == value)) return 0;
  return static_cast<std::int32_t>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

RasterWorkRecord& WorkOf(RecordLink* link) { return *static_cast<RasterWorkRecord*>(link->record); }

// Copies the values of one chain of layer interpolants into another of the same length.
void CopyLayers(RecordLink* from, RecordLink* to) {
  for (; from && to; from = from->next, to = to->next) {
    std::copy(&WorkOf(from).coordinate[0][0], &WorkOf(from).coordinate[0][0] + 9, &WorkOf(to).coordinate[0][0]);
    WorkOf(to).layer = WorkOf(from).layer;
  }
}

RasterEdge& EdgeOf(RecordLink* link) { return *static_cast<RasterEdge*>(link->record); }

std::int32_t Along(std::int32_t from, std::int32_t to, double ratio) {
  return from + static_cast<std::int32_t>(ratio * (static_cast<double>(to) - from));
}

// Values step modulo 2^32: a 16.16 depth key above 0x7FFF fills the sign bit.
void Advance(std::int32_t pair[2], std::uint32_t travel, bool fractions) {
  const std::uint32_t fraction = travel & 0xFFFF;
  std::int64_t delta = std::int64_t{pair[1]} * static_cast<std::int64_t>(travel >> 16);
  if (fractions && fraction) delta += std::int64_t{pair[1]} * fraction / 65536;
  pair[0] = static_cast<std::int32_t>(static_cast<std::uint32_t>(pair[0]) + static_cast<std::uint32_t>(delta));
}

int DepthKey(std::int32_t depth) { return static_cast<int>(static_cast<std::uint32_t>(depth) >> 16); }

// The crossings of the row being scanned. Only the counts are cleared for
// each row: nothing reads a sub-row's crossings past its count.
CrossingTable rowCrossings{};

struct RowScan {
  explicit RowScan(RasterPolygon& p) : polygon(p) {}
  RasterPolygon& polygon;
  CrossingTable& crossings = rowCrossings;
  bool fractions = false;
  bool plainSecondary = false;
  bool resort = false;
  std::int32_t largestX = 0;
  bool anyKept = false;
  std::vector<RasterEdge*> retired;
  int activeLayers = 0;
  bool positions = false;
  // Snapshots of the current, the leftmost and the rightmost edge's layer interpolants.
  RecordLink* chains[3] = {nullptr, nullptr, nullptr};

  // False, with the flag set, when a snapshot chain cannot be had.
  bool TakeChains() {
    if (activeLayers < 1) return true;
    for (RecordLink*& chain : chains) {
      RasterWorkRecord* last = AllocRasterRecords(activeLayers);
      if (!last) return false;
      chain = last->owner;
    }
    return true;
  }
  void ReturnChains() {
    for (RecordLink*& chain : chains) {
      FreeRasterRecordChain(chain);
      chain = nullptr;
    }
  }

  // The edge's 3D point at its new row and its layers' map values there.
  void PlaceEdge(RasterEdge& e, std::uint32_t travel) const {
    const bool perspective = PerspectiveOn != 0;
    const double startY = e.start[1], startZ = e.start[2];
    e.ratio = perspective ? (startZ != 0 ? static_cast<float>(startY / startZ) : 0.0f) : static_cast<float>(startY);
    e.rowsTravelled = static_cast<float>(e.rowsTravelled + travel / 262144.0);
    const double k = ProjectionRowScale, rows = e.rowsTravelled;
    const double dy = e.direction[1], dz = e.direction[2];
    double denominator = 0, t = 1;
    if (perspective) {
      denominator = k * dy - k * e.ratio * dz - dz * rows;
      if (denominator != 0) t = startZ * rows / denominator;
    } else {
      denominator = dy * k;
      if (denominator != 0) t = rows / denominator;
    }
    if (denominator == 0 || !(t <= 1)) t = 1;
    for (int i = 0; i < 3; ++i) e.point[i] = static_cast<float>(e.direction[i] * t + e.start[i]);
    for (RecordLink* link = e.layers; link; link = link->next) {
      RasterWorkRecord& layer = WorkOf(link);
      const double parameter = layer.layer && (layer.layer->flags & kLayerRowParameter) ? rows : t;
      for (auto& value : layer.coordinate)
        value[0] = static_cast<std::int32_t>(static_cast<std::uint32_t>(TruncSaturated(value[1] * parameter)) +
                                             static_cast<std::uint32_t>(value[2]));
    }
  }

  // Steps one edge through the sub-rows from its current one, recording crossings.
  int Step(RasterEdge& e) {
    int s = e.y & 3;
    int n = e.count;
    std::uint32_t travel = 0;
    for (; n >= 0 && s <= 3; --n, ++s) {
      int& count = crossings.count[s];
      if (count >= kCrossingsPerSubRow) {
        Renderer().ReportError(kCrossingError);
        return kCrossingError;
      }
      const std::int32_t before = e.x;
      auto record = [&](std::int32_t x) { crossings.x[s][count++] = static_cast<std::uint32_t>(x); };
      if (fractions && e.startFraction != 0) {
        const std::uint32_t sf = e.startFraction;
        --e.count;
        ++e.y;
        if (n != 0) {
          const std::uint32_t a = 65536 - sf;
          e.x += static_cast<std::int32_t>(std::int64_t{e.dx} * a / 65536);
          travel = (travel & 0xFFFF0000u) | a;
          if (a > kHalf) record(Along(before, e.x, static_cast<double>(a - kHalf) / a));
          e.startFraction = 0;
        } else {
          const std::uint32_t ef = e.endFraction;
          const std::uint32_t span = ef - sf;
          e.x += static_cast<std::int32_t>(std::int64_t{e.dx} * static_cast<std::int32_t>(span) / 65536);
          travel = (travel & 0xFFFF0000u) | (span & 0xFFFF);
          if (sf < kHalf && kHalf <= ef) record(Along(before, e.x, static_cast<double>(32767 - sf) / span));
          e.startFraction = e.endFraction = 0;
        }
      } else if (fractions && n == 0) {
        const std::uint32_t ef = e.endFraction;
        e.x += static_cast<std::int32_t>(std::int64_t{e.dx} * ef / 65536);
        travel += ef;
        e.endFraction = 0;
        if (ef > 32767) record(Along(before, e.x, 32767.0 / ef));
      } else {
        travel += 0x10000;
        e.x = static_cast<std::int32_t>(static_cast<std::uint32_t>(before) + static_cast<std::uint32_t>(e.dx));
        record(static_cast<std::int32_t>((static_cast<std::uint32_t>(before) + static_cast<std::uint32_t>(e.x)) >> 1));
      }
    }
    AdvanceValues(e, travel);
    if (positions) PlaceEdge(e, travel);
    const auto whole = static_cast<std::int32_t>(travel >> 16);
    e.count = static_cast<std::int16_t>(e.count - whole);
    e.y = static_cast<std::uint16_t>(e.y + whole);
    return 0;
  }

  void AdvanceValues(RasterEdge& e, std::uint32_t travel) const {
    std::int32_t depth[2] = {e.depth, e.depthStep};
    Advance(depth, travel, fractions);
    e.depth = depth[0];
    const bool perPixel = PerPixelShading && !SimpleShading;
    for (auto& component : e.normal) Advance(component, travel, fractions);
    if (perPixel) {
      if (polygon.flags & kPolygonSecondaryStepped)
        for (auto& component : e.secondary) Advance(component, travel, fractions);
      if ((polygon.shadingWord & 0x30) && e.texture)
        for (auto& pair : e.texture->pairs) Advance(pair, travel, fractions);
    } else {
      std::int32_t fourth[2] = {e.fourth, e.fourthStep};
      Advance(fourth, travel, fractions);
      e.fourth = fourth[0];
      if (plainSecondary)
        for (auto& component : e.secondary) Advance(component, travel, fractions);
    }
  }

  // Keeps the edge in the list, noting order, or unlinks it for retirement.
  void KeepOrRetire(RecordLink*& previous, RecordLink* link) {
    RasterEdge& e = EdgeOf(link);
    if (e.count >= 1 || e.endFraction != 0) {
      if (anyKept && e.x < largestX)
        resort = true;
      else
        largestX = e.x;
      anyKept = true;
      previous = link;
      return;
    }
    (previous ? previous->next : polygon.edgeList) = link->next;
    retired.push_back(&e);
  }
};

bool AllEven(const CrossingTable& table) {
  return std::all_of(std::begin(table.count), std::end(table.count), [](int c) { return c % 2 == 0; });
}

// Bubble passes by x, equal x by slope; each pass one node shorter.
void ResortEdges(RasterPolygon& polygon) {
  std::size_t limit = 0;
  for (RecordLink* link = polygon.edgeList; link; link = link->next) ++limit;
  bool swapped = true;
  while (swapped && limit > 1) {
    swapped = false;
    RecordLink** slot = &polygon.edgeList;
    std::size_t compared = 0;
    while ((*slot)->next && compared + 1 < std::min<std::size_t>(limit, 65536)) {
      RecordLink* a = *slot;
      RecordLink* b = a->next;
      const RasterEdge &ea = EdgeOf(a), &eb = EdgeOf(b);
      if (eb.x < ea.x || (eb.x == ea.x && eb.slope < ea.slope)) {
        a->next = b->next;
        b->next = a;
        *slot = b;
        swapped = true;
      }
      slot = &(*slot)->next;
      ++compared;
    }
    --limit;
  }
}

}  // namespace

void FillSubRowCoverage(int r, const std::uint32_t* crossings, int count) {
  const auto nibble = static_cast<std::uint16_t>(0xF << (4 * r));
  const int limit = static_cast<int>(CoverageRow.size());
  auto gain = [&](std::uint32_t pixel, std::uint16_t bits) {
    if (pixel < static_cast<std::uint32_t>(limit)) CoverageRow[pixel] = static_cast<std::uint16_t>(CoverageRow[pixel] | bits);
  };
  for (int i = 0; i + 1 < count; i += 2) {
    const std::uint32_t cs = (crossings[i] + 32768u) >> 16;
    const std::uint32_t ce = (crossings[i + 1] + 32768u) >> 16;
    const std::uint32_t ps = cs >> 2, pe = ce >> 2;
    const auto head = static_cast<std::uint16_t>(nibble & (nibble << (cs & 3)));
    const auto tail = static_cast<std::uint16_t>(nibble & (nibble >> (4 - (ce & 3))));
    if (ps == pe) {
      gain(ps, static_cast<std::uint16_t>(head & tail));
      continue;
    }
    gain(ps, head);
    for (std::uint32_t p = ps + 1; p < pe && p < static_cast<std::uint32_t>(limit); ++p) gain(p, nibble);
    gain(pe, tail);
  }
}

int ScanPolygonRow(RasterPolygon& polygon) {
  RowScan scan(polygon);
  scan.fractions = (CoverageOptions & kCoverageEdgeFractions) != 0;
  SimpleShading = (polygon.flags & kPolygonSimple) != 0;
  PerPixelShading = (polygon.flags & kPolygonPerPixel) != 0;
  scan.plainSecondary = !PerPixelShading && !SimpleShading &&
                        ((polygon.shadingWord & 0x3FC3) != 0 || (polygon.flags & kPolygonPlainSecondary) != 0);
  scan.activeLayers = SimpleShading ? 0 : polygon.appliedLayerCount;
  scan.positions = !SimpleShading && (scan.activeLayers != 0 || (PerPixelLightPositions && PerPixelShading));
  if (!scan.TakeChains()) {
    scan.ReturnChains();
    return 0;
  }
  RecordLink* previous = nullptr;
  RecordLink* node = polygon.edgeList;
  while (node) {
    const int first = std::max(RowFirstPixel, 0);
    const int end = std::min(RowLastPixel + 2, static_cast<int>(CoverageRow.size()));
    if (end > first) std::fill(CoverageRow.begin() + first, CoverageRow.begin() + end, std::uint16_t{0});
    std::fill(std::begin(scan.crossings.count), std::end(scan.crossings.count), 0);
    RasterEdge leftBefore{}, leftAfter{}, rightBefore{}, rightAfter{};
    leftBefore.x = leftAfter.x = 0x7FFFFFFF;
    rightBefore.x = rightAfter.x = 0;
    int minimumDepth = 65535;
    while (node) {
      RecordLink* next = node->next;
      RasterEdge& e = EdgeOf(node);
      MoveOutsideEdge(e);
      const RasterEdge before = e;
      CopyLayers(e.layers, scan.chains[0]);
      minimumDepth = std::min(minimumDepth, DepthKey(e.depth));
      if (const int result = scan.Step(e)) {
        scan.ReturnChains();
        return result;
      }
      MoveOutsideEdge(e);
      const double sb = before.x, sa = e.x;
      if ((sa - leftAfter.x) + (sb - leftBefore.x) < 0) {
        CopyLayers(scan.chains[0], scan.chains[1]);
        leftBefore = before;
        leftBefore.layers = e.layers ? scan.chains[1] : nullptr;
        leftAfter = e;
      }
      if ((rightAfter.x - sa) + (rightBefore.x - sb) <= 0) {
        CopyLayers(scan.chains[0], scan.chains[2]);
        rightBefore = before;
        rightBefore.layers = e.layers ? scan.chains[2] : nullptr;
        rightAfter = e;
      }
      minimumDepth = std::min(minimumDepth, DepthKey(e.depth));
      scan.KeepOrRetire(previous, node);
      node = next;
      if (AllEven(scan.crossings)) break;
    }
    if (!AllEven(scan.crossings)) std::fill(std::begin(scan.crossings.count), std::end(scan.crossings.count), 0);
    if (polygon.flags & kPolygonHidden) {
      const int lowered = minimumDepth - DepthTolerance;
      const int from = std::max(std::min(leftBefore.x, leftAfter.x) >> 18, 0);
      const int to = std::min(std::max(rightBefore.x, rightAfter.x) >> 18, static_cast<int>(DepthRow.size()) - 1);
      for (int p = from; p <= to; ++p)
        if (DepthRow[static_cast<std::size_t>(p)] > lowered) {
          polygon.flags &= ~kPolygonHidden;
          break;
        }
    }
    if (!(polygon.flags & kPolygonHidden)) {
      for (int r = 0; r < 4; ++r) {
        std::uint32_t* row = scan.crossings.x[r];
        std::sort(row, row + scan.crossings.count[r]);
        FillSubRowCoverage(r, row, scan.crossings.count[r]);
      }
      if (PerPixelShading && !SimpleShading)
        Spans().RasteriseShadedSpan(polygon, leftBefore, leftAfter, rightBefore, rightAfter, 1, scan.crossings);
      else
        RenderBandPixels(polygon, leftBefore, leftAfter, rightBefore, rightAfter, 1, polygon.layerList);
    }
    if (RasterOutOfMemory) {
      scan.ReturnChains();
      return 14;
    }
  }
  scan.ReturnChains();
  for (RasterEdge* e : scan.retired) {
    if (e->layers) FreeRasterRecordChain(e->layers);
    if (e->texture) FreeEdgeMapDeltas(e->texture);
    FreeEdgeRecord(e);
  }
  if (scan.resort) ResortEdges(polygon);
  return 0;
}

int ScanActivePolygons() {
  RecordLink* previous = nullptr;
  for (RecordLink* link = ActivePolygonList; link;) {
    RecordLink* next = link->next;
    // The next polygon's record and first edge, fetched while this one is scanned.
    if (next) {
      const auto* coming = static_cast<const RasterPolygon*>(next->record);
      __builtin_prefetch(coming);
      if (const RecordLink* edge = coming->edgeList) {
        __builtin_prefetch(edge->record);
        if (edge->next) __builtin_prefetch(edge->next->record);
      }
    }
    auto& polygon = *static_cast<RasterPolygon*>(link->record);
    if (const int result = ScanPolygonRow(polygon)) return result;
    if (RasterOutOfMemory || RenderStatus != 0) return 13;
    if (!polygon.edgeList && polygon.pendingEdgeCount == 0) {
      (previous ? previous->next : ActivePolygonList) = next;
      polygon.flags &= ~kPolygonActive;
      FreePolygonRecordWithLinks(&polygon);
    } else {
      previous = link;
    }
    link = next;
  }
  return 0;
}

void StepPolygonEdgePairs() {
  RecordLink* previousPolygon = nullptr;
  for (RecordLink* polygonLink = ActivePolygonList; polygonLink;) {
    RecordLink* nextPolygon = polygonLink->next;
    auto& polygon = *static_cast<RasterPolygon*>(polygonLink->record);
    RecordLink* previous = nullptr;
    bool resort = false, anyKept = false;
    std::int16_t largest = 0;
    auto keepOrRetire = [&](RecordLink* node) {
      auto& edge = *static_cast<QuickEdgeRecord*>(node->record);
      if (edge.rowsLeft < 1) {
        (previous ? previous->next : polygon.edgeList) = node->next;
        if (edge.layers) FreeRasterRecordChain(edge.layers);
        FreeQuickEdgeRecord(&edge);
        return;
      }
      const auto x = static_cast<std::int16_t>(edge.column >> 16);
      if (anyKept && x < largest)
        resort = true;
      else
        largest = x;
      anyKept = true;
      previous = node;
    };
    for (RecordLink* first = polygon.edgeList; first;) {
      RecordLink* second = first->next;
      if (!second) {
        --static_cast<QuickEdgeRecord*>(first->record)->rowsLeft;
        break;
      }
      FillSpanBetweenEdges(*static_cast<QuickEdgeRecord*>(first->record),
                           *static_cast<QuickEdgeRecord*>(second->record), polygon.appliedLayerCount);
      if (RasterOutOfMemory) return;
      RecordLink* following = second->next;
      keepOrRetire(first);
      keepOrRetire(second);
      first = following;
    }
    if (resort) {
      for (bool swapped = true; swapped;) {
        swapped = false;
        for (RecordLink** slot = &polygon.edgeList; *slot && (*slot)->next; slot = &(*slot)->next) {
          RecordLink* a = *slot;
          RecordLink* b = a->next;
          if (static_cast<std::int16_t>(static_cast<QuickEdgeRecord*>(b->record)->column >> 16) <
              static_cast<std::int16_t>(static_cast<QuickEdgeRecord*>(a->record)->column >> 16)) {
            a->next = b->next;
            b->next = a;
            *slot = b;
            swapped = true;
          }
        }
      }
    }
    if (!polygon.edgeList) {
      (previousPolygon ? previousPolygon->next : ActivePolygonList) = nextPolygon;
      polygon.flags &= ~kPolygonActive;
      if (polygon.pendingEdgeCount == 0) FreePolygonRecordWithLinks(&polygon);
    } else {
      previousPolygon = polygonLink;
    }
    polygonLink = nextPolygon;
  }
}
