#include "raster/span_stages.h"

namespace {

class InertSpanStages : public SpanStages {
 public:
  void RasteriseShadedSpan(RasterPolygon&, const RasterEdge&, const RasterEdge&, const RasterEdge&,
                           const RasterEdge&, int, const CrossingTable&) override {}
  void ShadeLayeredBand(RasterPolygon&, const RasterEdge&, const RasterEdge&, const RasterEdge&, const RasterEdge&,
                        int, const void*) override {}
  int SampleLayerTexel(const RasterWorkRecord&, std::int32_t, std::int32_t, std::uint8_t*) override { return 0; }
};

InertSpanStages inert;
SpanStages* installed = &inert;

}  // namespace

void InstallSpanStages(SpanStages* stages) { installed = stages ? stages : &inert; }

SpanStages& Spans() { return *installed; }
