// The surface layers of a polygon in the object passes: which of its
// layers apply, their list ordered by the map entries' order words, and the
// map coordinates each corner carries for them into the edges.
#pragma once

#include <cstdint>

#include "geometry/model_records.h"
#include "raster/raster_memory.h"

// The surface layers applied to one main polygon, in list order.
struct AppliedLayers {
  LayerRecord* list = nullptr;
  int count = 0;
  std::uint32_t colourBits = 0;  // OR of the entries' bits 0-1
  std::uint32_t kinds = 0;       // OR of the entries' map kinds
  std::uint32_t packed = 0;      // the packed layer word
};

// The rules of the pass that collects them: the smooth path adds the
// entries' bits 4-5 under per-pixel shading and refuses kind-1 layers of a
// polygon that excludes them only with option 0x8.
enum class LayerPass { kFlat, kSmooth };

LayerRecord* NextLayer(const LayerRecord* layer);
// Behind every record whose key is greater or equal.
void InsertLayerRecord(LayerRecord* layer, LayerRecord** head);
// Takes a layer record for each of the polygon's layers that applies, ORs
// the polygon's features into PolygonFeatures; false when the raster memory
// runs out.
bool CollectPolygonLayers(LayerPass pass, std::int16_t model, const ModelPolygon& polygon, std::uint32_t mainFlags,
                          AppliedLayers* out);
// One work record per applied layer with the corner's map coordinates, in
// list order, on a node pushed onto the polygon's node list (a main
// polygon's corners widen the layers' bounds, kind-2 layers' only in the
// mirror-picture mode on the smooth path); null when the raster memory runs out.
RecordLink* CornerLayerRecords(LayerPass pass, const ModelRecord& record, const ModelEdge& corner,
                               const AppliedLayers& layers, bool main, RasterNode** nodes);
// Turns each layer's bounds into its shift counts (high quality).
void SetLayerShiftCounts(const AppliedLayers& layers);
