/*
 * Builds the list of surface layers that apply to a polygon and the map coordinates each corner
 * carries for them. CollectPolygonLayers comes first: it filters the polygon's vector slots
 * against MaterialTable, sorts the accepted layers and sums up their bits. CornerLayerRecords then
 * runs per corner, pairing one work record with each list entry and widening the layers' bounds in
 * high quality. SetLayerShiftCounts comes last, since it overwrites part of those bounds. Layers
 * are chained through their owner links, so a layer's owner must stay intact.
 */
#include "render/polygon_layers.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "geometry/link_lists.h"
#include "geometry/vector_records.h"
#include "raster/material_record.h"
#include "render/flat_pass.h"
#include "render/object_state.h"
#include "render/pass_state.h"
#include "render/point_projection.h"
#include "render/render_state.h"

namespace {

// An entry beyond the table reads as no flags, which no test for an applicable layer accepts.
std::uint32_t EntryFlags(std::uint16_t entry) {
  return entry < MaterialTable.size() ? MaterialTable[entry].flags : 0;
}

// Drops bit 31 of the raw word and sign-extends the remaining 31 bits: 0x7FFFFFFF gives -1, and
// 0x80000005 gives 5.
std::int32_t From31Bits(float word) {
  const auto bits = std::bit_cast<std::uint32_t>(word);
  return static_cast<std::int32_t>(bits << 1) >> 1;
}

}  // namespace

LayerRecord* NextLayer(const LayerRecord* layer) {
  const RecordLink* next = layer->owner->next;
  return next ? static_cast<LayerRecord*>(next->record) : nullptr;
}

// Keeps the list in descending key order, with equal keys in order of insertion: a new 5 put into
// 5, 3 lands between them.
void InsertLayerRecord(LayerRecord* layer, LayerRecord** head) {
  if (!*head || (*head)->orderKey < layer->orderKey) {
    layer->owner->next = *head ? (*head)->owner : nullptr;
    *head = layer;
    return;
  }
  LayerRecord* before = *head;
  for (LayerRecord* next = NextLayer(before); next && next->orderKey >= layer->orderKey; next = NextLayer(next))
    before = next;
  RecordLink** slot = &before->owner->next;
  layer->owner->next = *slot;
  *slot = layer->owner;
}

// On false, the layers accepted so far stay in out->list, and PolygonFeatures has not been
// touched.
bool CollectPolygonLayers(LayerPass pass, std::int16_t model, const ModelPolygon& polygon, std::uint32_t mainFlags,
                          AppliedLayers* out) {
  *out = {};
  if (!(RenderOptions & 0x2) || PlainSurface) return true;
  const bool hq = HighQualityFlag != 0;
  const bool smooth = pass == LayerPass::kSmooth;
  const bool bump = smooth && ObjectPerPixel;
  const std::uint32_t option = RenderOptions;
  const std::uint32_t extra = 0x1E000CC | (bump ? 0x30u : 0u);
  std::uint32_t features = 0;
  bool linking = false;
  for (int n = 0; n < polygon.vectorsPerSide; ++n) {
    std::uint16_t entry = 0xFFFF;
    if (GetModelLinkIndex(model, polygon.linkSlot + n, &entry) != 0) continue;
    const std::uint32_t f = EntryFlags(entry);
    LayerRecord* layer = AllocLayerRecord();
    if (!layer) return false;
    // The reset below would also clear the owner link, through which the list and the pool record
    // are reached, so it is saved and put back.
    RecordLink* owner = layer->owner;
    *layer = LayerRecord{};
    layer->owner = owner;
    owner->next = nullptr;
    layer->layerNumber = static_cast<std::int16_t>(n);
    if (hq) {
      // The minimum starts at the top of the range so that the first corner replaces it.
      layer->minU = layer->minV = 0x7FFFFFFF;
      layer->maxU = layer->maxV = 0;
    }
    const std::uint32_t kind = (f >> 8) & 3, projection = (f >> 10) & 0xF;
    bool applies = ((option & 0x10) && (f & 0x3)) || (hq && (option & 0x10) && (f & extra)) ||
                   (hq && (option & 0x8) && (kind == 2 || kind == 3)) || (hq && (option & 0x4) && kind == 1);
    // The flat pass refuses kind 1 whenever the polygon has flag 0x10; the smooth pass needs
    // option 0x8 as well.
    const bool kindOneRefused = (mainFlags & 0x10) && (!smooth || (option & 0x8));
    if ((kind == 1 && kindOneRefused) || (kind == 2 && MapRenderFlag)) applies = false;
    if (!applies) {
      FreeLayerRecord(layer);
      continue;
    }
    layer->mapEntry = static_cast<std::int16_t>(entry);
    if (projection == 7 || kind == 2) {
      layer->flags |= 0x20;
      features |= 0x200;
    }
    if (kind == 2) layer->flags |= 0x100;
    if (f & 0xC0) layer->flags |= 0x10;
    if (f & (3u << 21)) layer->flags |= 0x40;
    if (f & (3u << 23)) layer->flags |= 0x80;
    if (f & 0x3) layer->flags |= 0x8;
    if (projection == 4 || (f & (1u << 26))) layer->flags |= 0x4;
    if (hq) {
      if (kind == 1 || kind == 3) {
        layer->flags |= 0x1;
        if (ObjectPerPixel && !SphericalProjectionOn) layer->flags |= 0x2;
      }
      if (f & 0xC0) features |= 0x20;
      if (kind) features |= 0x8;
      if (f & (3u << 21)) features |= 0x80;
      if (f & (3u << 23)) features |= 0x100;
      if (bump && (f & 0x30)) {
        features |= 0x2;
        out->packed |= 0x10;
      }
    } else {
      ImageBuffer* image = nullptr;
      TextureSampleState state{};
      int width = 0, height = 0;
      if (entry < MaterialTable.size()) GetMaterialTexture(&image, &state, MaterialTable[entry], &width, &height);
      // Outside high quality maxU is no bound but the picture size, height in the upper half: 256
      // wide by 128 high is 0x00800100. CornerLayerRecords unpacks it.
      layer->maxU = static_cast<std::int32_t>((static_cast<std::uint32_t>(height) << 16) |
                                              (static_cast<std::uint32_t>(width) & 0xFFFF));
    }
    if (f & 0x3) features |= 0x1;
    if (f & 0xC) linking = true;
    out->colourBits |= f & 0x3;
    out->kinds |= kind;
    // Bits 0-1 and 6-9 keep their places, while bits 21-22 move down to 10-11 and bits 23-24 to
    // 12-13.
    out->packed |= (f & 0x3) | (f & 0xC0) | (f & 0x300) | (((f >> 21) & 3) << 10) | (((f >> 23) & 3) << 12);
    // Layers without bits 0-1 get key 0 whatever their table order says.
    layer->orderKey = (f & 0x3) && entry < MaterialTable.size() ? MaterialTable[entry].order : 0;
    InsertLayerRecord(layer, &out->list);
    ++out->count;
  }
  // Links are resolved only after the list is complete, because the linked entry may belong to a
  // layer that was collected later.
  if (linking)
    for (LayerRecord* layer = out->list; layer; layer = NextLayer(layer)) {
      const auto entry = static_cast<std::uint16_t>(layer->mapEntry);
      const std::int16_t linked = entry < MaterialTable.size() ? MaterialTable[entry].linkedEntry : -1;
      if (linked == -1) continue;
      for (LayerRecord* other = out->list; other; other = NextLayer(other))
        if (other->mapEntry == linked) layer->linked = other;
    }
  PolygonFeatures |= features;
  // Layers accepted for bits 2-3 alone set no feature. The count then drops to 0 while the list
  // keeps its records, so users must test count and not the list pointer.
  if (!(features & (0x1 | 0x2 | 0x20 | 0x80 | 0x100 | 0x8 | 0x200))) {
    out->count = 0;
    out->packed = 0;
  }
  return true;
}

RecordLink* CornerLayerRecords(LayerPass pass, const ModelRecord& record, const ModelEdge& corner,
                               const AppliedLayers& layers, bool main, RasterNode** nodes) {
  RasterWorkRecord* last = AllocRasterRecords(layers.count);
  RasterNode* node = last ? AllocRasterNode() : nullptr;
  if (!node) return nullptr;
  node->chain = last->owner;
  node->next = *nodes;
  *nodes = node;
  RecordLink* link = last->owner;
  // The work chain and the layer list advance together, so the nth work record belongs to the nth
  // layer.
  for (LayerRecord* layer = layers.list; layer && link; layer = NextLayer(layer), link = link->next) {
    auto& work = *static_cast<RasterWorkRecord*>(link->record);
    work.layer = layer;
    std::int32_t* values = work.coordinate[0];
    values[0] = values[1] = values[2] = 0;
    // Layers with flag 0x2 keep zero coordinates and never widen their bounds; SetLayerShiftCounts
    // skips them for the same reason.
    if (layer->flags & 0x2) continue;
    ModelNormal words{};
    CopyModelNormalPoolElement(&words, static_cast<std::uint32_t>(record.firstVectorRecord + corner.vectorIndex +
                                                                  layer->layerNumber));
    std::int32_t u = From31Bits(words.x), v = From31Bits(words.y);
    if (layer->flags & 0x4) {
      values[2] = From31Bits(words.z);
    } else if (std::bit_cast<std::uint32_t>(words.x) & 0x80000000u) {
      layer->flags |= 0x1;
    }
    const bool bounded = pass == LayerPass::kFlat || !(layer->flags & 0x100) || MirrorFrameFlag;
    if (!HighQualityFlag) {
      const std::int64_t width = layer->maxU & 0xFFFF, height = (static_cast<std::uint32_t>(layer->maxU) >> 16);
      // Scales 16.16 map coordinates to quarter pixels of the picture: u = 65536 (1.0) with width
      // 256 gives 16384 * 256 >> 12 = 1024. The product is formed in 64 bits so that it cannot
      // overflow.
      u = static_cast<std::int32_t>((width * (u >> 2)) >> 12);
      v = static_cast<std::int32_t>((height * (v >> 2)) >> 12);
    } else if (main && bounded) {
      layer->minU = std::min(layer->minU, u);
      layer->maxU = std::max(layer->maxU, u);
      layer->minV = std::min(layer->minV, v);
      layer->maxV = std::max(layer->maxV, v);
    }
    values[0] = u;
    values[1] = v;
  }
  return node->chain;
}

void SetLayerShiftCounts(const AppliedLayers& layers) {
  for (LayerRecord* layer = layers.count ? layers.list : nullptr; layer; layer = NextLayer(layer)) {
    if (layer->flags & 0x2) continue;
    std::uint8_t shifts[2];
    SetMapLinkShifts(layer->minU, layer->maxU, layer->minV, layer->maxV, shifts);
    // The two shift bytes replace the first two bytes of maxU, which is no bound from here on. The
    // bounds must therefore be final before this call, and a second call would read shifts as a
    // bound.
    std::memcpy(&layer->maxU, shifts, sizeof shifts);
  }
}
