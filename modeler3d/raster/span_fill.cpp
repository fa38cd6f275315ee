/*
 * Fills one row of a polygon between two edges with a depth test and then moves both edges to the
 * next row. FillSpanBetweenEdges picks a layered, flat or colour-interpolated fill; a pixel is
 * stored only if its depth is smaller than the one in DepthRow. All fills write ColourRow and
 * DepthRow and widen the touched range. Edge values are 16.16, and the upper half is what gets
 * compared and stored.
 */
#include "raster/span_fill.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "raster/row_buffers.h"
#include "raster/span_stages.h"

// The last column that may be written, inclusive.
int ScanClipMaxX = 0x7FFF;

namespace {

// The shift is unsigned, so a column of -1.0 reads as 65535.
int Column(std::int32_t fixed) { return static_cast<int>(static_cast<std::uint32_t>(fixed) >> 16); }
std::uint16_t Upper(std::int32_t fixed) { return static_cast<std::uint16_t>(static_cast<std::uint32_t>(fixed) >> 16); }

// Fixed-point values step with 32-bit wrap-around.
std::int32_t Stepped(std::int32_t value, std::int32_t step, std::int32_t times = 1) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) +
                                   static_cast<std::uint32_t>(step) * static_cast<std::uint32_t>(times));
}

// TouchedLast is inclusive while xr is one past the end. The range is widened before clipping and
// depth tests, so it can cover columns that were not written.
void MarkDirty(int xl, int xr) {
  TouchedFirst = std::min(TouchedFirst, xl);
  if (TouchedLast < xr) TouchedLast = xr - 1;
}

// One past the last column written: the right column, the clip or the row's end.
int SpanEnd(int xr) {
  return std::min({xr, ScanClipMaxX + 1, static_cast<int>(DepthRow.size())});
}

// Does no checking itself: callers must have tested the depth and kept x from 0 up to SpanEnd.
void Put(int x, const std::uint8_t bgra[4], std::uint16_t depth) {
  std::copy(bgra, bgra + 4, &ColourRow[static_cast<std::size_t>(x) * 4]);
  DepthRow[static_cast<std::size_t>(x)] = depth;
}

}  // namespace

// From 10 to 20 over 4 columns the step is 163840 (2.5) and the start is 10 plus 1/32. That small
// excess makes up for the truncated step, which loses under 1/65536 per column. A zero n gives a
// zero step.
Dda DdaSetup(std::int32_t a, std::int32_t b, std::int32_t n) {
  return {static_cast<std::int32_t>((static_cast<std::uint32_t>(a) << 16) | 0x800),
          n ? static_cast<std::int32_t>(std::int64_t{b - a} * 65536 / n) : 0};
}

std::int32_t StepScanEdge(QuickEdgeRecord& edge) {
  edge.column += edge.columnStep;
  edge.depth += edge.depthStep;
  // An edge with layers advances their coordinates in place and leaves its colours alone; an edge
  // without layers advances its colours.
  if (edge.layers) {
    for (RecordLink* link = edge.layers; link; link = link->next) {
      auto& record = *static_cast<RasterWorkRecord*>(link->record);
      for (auto& triple : record.coordinate) triple[0] = Stepped(triple[0], triple[1]);
    }
  } else {
    for (auto& channel : edge.colour) channel[0] += channel[1];
  }
  // Answers the rows left after this one, so 0 means the edge is used up.
  return --edge.rowsLeft;
}

void FillLayeredSpan(int leftColumn, std::uint16_t leftDepth, int rightColumn, std::uint16_t rightDepth,
                     QuickEdgeRecord& left, QuickEdgeRecord& right, int layerCount) {
  const int xl = leftColumn, xr = rightColumn;
  if (xl >= xr) return;
  MarkDirty(xl, xr);
  const int n = xr - xl;
  Dda depth = DdaSetup(leftDepth, rightDepth, n);
  // Half a step moves the depth sample to the middle of the pixel.
  depth.value += depth.step / 2;
  RasterWorkRecord* last = AllocRasterRecords(layerCount);
  if (!last) return;
  // Per layer: u and v with their steps across the span, and the column the layer has reached.
  struct LayerWalk {
    RasterWorkRecord* record;
    int reached;
  };
  std::vector<LayerWalk> walks;
  RecordLink* work = last->owner;
  // Stops at the shortest of the three lists, so a layer missing on either edge is not drawn.
  for (RecordLink *l = left.layers, *r = right.layers, *w = work; l && r && w; l = l->next, r = r->next, w = w->next) {
    const auto& from = *static_cast<const RasterWorkRecord*>(l->record);
    const auto& to = *static_cast<const RasterWorkRecord*>(r->record);
    auto& record = *static_cast<RasterWorkRecord*>(w->record);
    for (int q = 0; q < 2; ++q) {
      record.coordinate[q][0] = from.coordinate[q][0];
      // The difference is taken in 64 bits because two 32-bit coordinates can lie further apart
      // than 32 bits hold. The early return above guarantees n > 0.
      record.coordinate[q][1] = static_cast<std::int32_t>((std::int64_t{to.coordinate[q][0]} - from.coordinate[q][0]) / n);
    }
    record.layer = from.layer;
    walks.push_back({&record, xl});
  }
  const int end = SpanEnd(xr);
  for (int x = xl; x < end; ++x, depth.value += depth.step) {
    // Hidden pixels skip the sampling, and the layers catch up later.
    if (x < 0 || Upper(depth.value) >= DepthRow[static_cast<std::size_t>(x)]) continue;
    int sums[4] = {0, 0, 0, 0};
    for (LayerWalk& walk : walks) {
      auto& uv = walk.record->coordinate;
      // Advances by all columns passed since the last sample: after column 5 was sampled, reached
      // is 6, and at column 9 this adds three steps.
      for (int q = 0; q < 2; ++q) uv[q][0] = Stepped(uv[q][0], uv[q][1], x - walk.reached);
      walk.reached = x;
      std::uint8_t texel[4] = {0, 0, 0, 0};
      // A failed sample drops this layer and those after it for the pixel, which is still written
      // with the sums so far.
      if (!Spans().SampleLayerTexel(*walk.record, uv[0][0] >> 18, uv[1][0] >> 18, texel)) break;
      for (int q = 0; q < 2; ++q) uv[q][0] = Stepped(uv[q][0], uv[q][1]);
      walk.reached = x + 1;
      for (int c = 0; c < 4; ++c) sums[c] += texel[c];
    }
    // Layers add up and saturate: 200 and 100 give 255.
    const std::uint8_t bgra[4] = {static_cast<std::uint8_t>(std::min(sums[0], 255)),
                                  static_cast<std::uint8_t>(std::min(sums[1], 255)),
                                  static_cast<std::uint8_t>(std::min(sums[2], 255)),
                                  static_cast<std::uint8_t>(std::min(sums[3], 255))};
    Put(x, bgra, Upper(depth.value));
  }
  FreeRasterRecordChain(work);
}

// Both edges are stepped even when the span is empty, so they stay on the same row. The answer is
// the right edge's remaining rows; the left edge's count has to be read from its record.
std::int32_t FillSpanBetweenEdges(QuickEdgeRecord& left, QuickEdgeRecord& right, int layerCount) {
  const int xl = Column(left.column), xr = Column(right.column);
  if (layerCount != 0) {
    FillLayeredSpan(xl, Upper(left.depth), xr, Upper(right.depth), left, right, layerCount);
  } else if (xl < xr) {
    MarkDirty(xl, xr);
    const int end = SpanEnd(xr);
    const int n = xr - xl;
    bool sameColour = true;
    // Only whole colour values are compared; a difference in the fraction alone still takes the
    // flat fill.
    for (int c = 0; c < 4; ++c) sameColour = sameColour && Upper(left.colour[c][0]) == Upper(right.colour[c][0]);
    if (sameColour) {
      const std::uint8_t bgra[4] = {static_cast<std::uint8_t>(Upper(left.colour[kBlue][0])),
                                    static_cast<std::uint8_t>(Upper(left.colour[kGreen][0])),
                                    static_cast<std::uint8_t>(Upper(left.colour[kRed][0])),
                                    static_cast<std::uint8_t>(Upper(left.colour[kAlpha][0]))};
      const std::uint16_t dl = Upper(left.depth), dr = Upper(right.depth);
      if (dl == dr) {
        // With constant depth nothing has to be stepped, so the loop can start directly at column
        // 0 when the span begins left of it.
        for (int x = std::max(xl, 0); x < end; ++x)
          if (DepthRow[static_cast<std::size_t>(x)] > dl) Put(x, bgra, dl);
      } else {
        Dda depth = DdaSetup(dl, dr, n);
        depth.value += depth.step / 2;
        for (int x = xl; x < end; ++x, depth.value += depth.step)
          if (x >= 0 && Upper(depth.value) < DepthRow[static_cast<std::size_t>(x)]) Put(x, bgra, Upper(depth.value));
      }
    } else {
      Dda channel[4];
      for (int c = 0; c < 4; ++c) channel[c] = DdaSetup(Upper(left.colour[c][0]), Upper(right.colour[c][0]), n);
      Dda depth = DdaSetup(Upper(left.depth), Upper(right.depth), n);
      for (int x = xl; x < end; ++x) {
        if (x >= 0 && Upper(depth.value) < DepthRow[static_cast<std::size_t>(x)]) {
          const std::uint8_t bgra[4] = {static_cast<std::uint8_t>(Upper(channel[kBlue].value)),
                                        static_cast<std::uint8_t>(Upper(channel[kGreen].value)),
                                        static_cast<std::uint8_t>(Upper(channel[kRed].value)),
                                        static_cast<std::uint8_t>(Upper(channel[kAlpha].value))};
          Put(x, bgra, Upper(depth.value));
        }
        // Depth and colours advance on hidden and off-screen pixels too, otherwise the later ones
        // would get values from the wrong column.
        depth.value += depth.step;
        for (Dda& c : channel) c.value += c.step;
      }
    }
  }
  StepScanEdge(left);
  return StepScanEdge(right);
}
