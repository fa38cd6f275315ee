#include "raster/span_stages.h"

namespace {

class InertSpanStages : public SpanStages {
 public:
  void RasteriseShadedSpan(RasterPolygon&, const RasterEdge&, const RasterEdge&, const RasterEdge&,
                           const RasterEdge&, int, const CrossingTable&) override {}
  void ShadeLayeredBand(RasterPolygon&, const RasterEdge&, const RasterEdge&, const RasterEdge&, const RasterEdge&,
                        int, const void*) override {}
  void ShadeLayeredSpan(int, std::uint16_t, int, std::uint16_t, QuickEdgeRecord&, QuickEdgeRecord&, int) override {}
};

InertSpanStages inert;
SpanStages* installed = &inert;

}  // namespace

void InstallSpanStages(SpanStages* stages) { installed = stages ? stages : &inert; }

SpanStages& Spans() { return *installed; }
