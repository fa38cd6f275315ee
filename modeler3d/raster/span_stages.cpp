#include "raster/span_stages.h"

namespace {

SpanStages inert;
SpanStages* installed = &inert;

}  // namespace

void SpanStages::RasteriseShadedSpan(RasterPolygon&, const RasterEdge&, const RasterEdge&, const RasterEdge&,
                                     const RasterEdge&, int, const CrossingTable&) {}

int SpanStages::SetUpLayeredBand(RasterPolygon&, const RasterEdge&, const RasterEdge&, const RasterEdge&,
                                 const RasterEdge&) {
  return 0;
}

void SpanStages::EndLayeredBand() {}

void SpanStages::ShadeLayeredPixel(RasterPolygon&, int, std::uint16_t, std::uint16_t, const void*, bool, LayerShade&) {}

int SpanStages::SampleLayerTexel(const RasterWorkRecord&, std::int32_t, std::int32_t, std::uint8_t*) { return 0; }

void InstallSpanStages(SpanStages* stages) { installed = stages ? stages : &inert; }

SpanStages& Spans() { return *installed; }
