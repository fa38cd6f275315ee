/*
 * Keeps the one set of span stages that Spans() hands out and gives the base class neutral bodies,
 * so an override supplies just the steps it needs.
 */
#include "raster/span_stages.h"

#include "raster/shaded_span.h"
#include "raster/texture_span_stages.h"

namespace {

TextureSpanStages builtIn;
SpanStages* installed = &builtIn;

}  // namespace

// The leading :: picks the free function; without it the method would call itself without end.
void SpanStages::RasteriseShadedSpan(RasterPolygon& polygon, const RasterEdge& leftBefore, const RasterEdge& leftAfter,
                                     const RasterEdge& rightBefore, const RasterEdge& rightAfter, int fog,
                                     const CrossingTable& crossings) {
  ::RasteriseShadedSpan(polygon, leftBefore, leftAfter, rightBefore, rightAfter, fog, crossings);
}

int SpanStages::SetUpLayeredBand(RasterPolygon&, const RasterEdge&, const RasterEdge&, const RasterEdge&,
                                 const RasterEdge&) {
  return 0;
}

void SpanStages::EndLayeredBand() {}

void SpanStages::ShadeLayeredPixel(RasterPolygon&, int, std::uint16_t, std::uint16_t, const void*, bool, LayerShade&) {}

int SpanStages::SampleLayerTexel(const RasterWorkRecord&, std::int32_t, std::int32_t, std::uint8_t*) { return 0; }

// The caller keeps ownership, so it must install null or another object before this one goes away.
void InstallSpanStages(SpanStages* stages) { installed = stages ? stages : &builtIn; }

SpanStages& Spans() { return *installed; }
