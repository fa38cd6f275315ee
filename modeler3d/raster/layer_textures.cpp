#include "raster/layer_textures.h"

#include <array>
#include <cmath>

#include "geometry/matrix4.h"
#include "images/image_buffer.h"
#include "raster/layer_compositing.h"
#include "raster/material_record.h"
#include "raster/texture_sampling.h"

PixelFootprintSides FootprintSides{{1, 1}, {1.0, 1.0}};
std::uint8_t BumpOption = 1;

namespace {

constexpr double kScreenFractionUnit = 0.00390625;

struct MaterialModes {
  int colour;
  int bump;
  int mapping;
  int maskSource;
};

// The state's windows, switches and map flags from the material, and the
// layer's colour and modifier flags.
MaterialModes FillStateFromMaterial(TextureSampleState* state, LayerRecord* layer, const MaterialRecord& m) {
  const std::uint32_t f = m.flags;
  MaterialModes modes{};
  modes.colour = static_cast<int>(f & 3);
  modes.bump = BumpOption ? static_cast<int>((f >> 4) & 3) : 0;
  modes.mapping = static_cast<int>((f >> 8) & 3);
  modes.maskSource = static_cast<int>(((f >> 2) | (f >> 6) | (f >> 21) | (f >> 23)) & 3);
  const bool force = (layer->flags & kLayerForceRepeat) != 0;
  std::int32_t window[4];
  GetMaterialCropWindow(m, window);
  state->windowX0 = window[0];
  state->windowY0 = window[1];
  state->windowX1 = window[2];
  state->windowY1 = window[3];
  state->tileX0 = m.tiling[0];
  state->tileY0 = m.tiling[1];
  state->tileX1 = m.tiling[2];
  state->tileY1 = m.tiling[3];
  if (modes.mapping != 0) {
    state->repeat = (f & kMaterialRepeat) || force;
    state->tiling = (f & kMaterialTiling) != 0;
  } else {
    state->repeat = (f & kMaterialRepeat) != 0;
    state->tiling = (f & kMaterialTiling) || force;
  }
  state->edgeWrap = (f & kMaterialEdgeWrap) || force;
  state->bumpScale = m.bumpScale;
  state->mapFlags = static_cast<std::uint8_t>(((f & kMaterialTexture) ? kMapHasTexture : 0) |
                                              ((f & kMaterialSubSample) ? kMapSubSampleMask : 0));
  if (f & kMaterialSubSample)
    for (int k = 0; k < 4; ++k) state->subSampleParameters[k] = m.subSampleParameters[k];
  if (modes.colour != 0)
    layer->flags |= kLayerColour;
  else
    layer->flags &= ~kLayerColour;
  if (f & 0xC0) layer->flags |= kLayerModifiesThird;
  return modes;
}

// Moves a record's current coordinates to start + step x fraction.
void MoveRecord(RasterWorkRecord* record, double fraction, int coordinates) {
  for (int k = 0; k < coordinates; ++k)
    record->coordinate[k][0] =
        record->coordinate[k][2] + static_cast<std::int32_t>(std::trunc(record->coordinate[k][1] * fraction));
}

RasterWorkRecord* RecordAt(RecordLink* link) { return static_cast<RasterWorkRecord*>(link->record); }

}  // namespace

void SetUpLayerTextures(int recompute, NormalSum* normals, const FixedVector3& polygonNormal,
                        TextureSampleState* state, LayerColourEntry* entries, double firstFraction,
                        double secondFraction, RecordLink* firstList, RecordLink* secondList, int layerCount,
                        int firstScreenFraction, int secondScreenFraction, BumpEntry* bumpEntries,
                        std::int16_t* bumpIndices, int* bumpEntryCount, int* bumpIndexCount) {
  CurrentSingleLayer = nullptr;
  CurrentSingleLayerIndex = -1;
  const auto advance = [](RecordLink*& list) {
    for (int k = 0; k < 2 && list; ++k) list = list->next;
  };
  for (int i = 0; i < layerCount && firstList && firstList->next; ++i) {
    LayerRecord* layer = RecordAt(firstList)->layer;
    if (!layer || layer->mapEntry < 0 || static_cast<std::size_t>(layer->mapEntry) >= MaterialTable.size()) {
      advance(firstList);
      advance(secondList);
      continue;
    }
    layer->layerNumber = static_cast<std::int16_t>(i);
    const MaterialRecord& material = MaterialTable[static_cast<std::size_t>(layer->mapEntry)];
    if (layer->flags & kLayerSingleOnly) {
      if (material.options & kMaterialSingleLayer) {
        CurrentSingleLayer = layer;
        CurrentSingleLayerIndex = i;
      }
      advance(firstList);
      advance(secondList);
      continue;
    }
    const MaterialModes modes = FillStateFromMaterial(state, layer, material);
    if (modes.mapping != 0) {
      CurrentSingleLayer = layer;
      CurrentSingleLayerIndex = i;
    }
    ImageBuffer* image = nullptr;
    int width = 0, height = 0;
    GetMaterialTexture(&image, state, material, &width, &height);
    if (!(material.flags & kMaterialSubSample)) {
      --width;
      --height;
    }
    double first = firstFraction, second = secondFraction;
    if (layer->flags & LayerScreenLinear) {
      first = firstScreenFraction * kScreenFractionUnit;
      second = secondScreenFraction * kScreenFractionUnit;
    }

    // Corners 0 and 1 on the second list's records (top, bottom outline),
    // corners 2 and 3 on the first list's.
    const bool points3D = (layer->flags & kLayerPoints3D) != 0;
    const auto corner = [&](const RasterWorkRecord* r) {
      if (points3D) return FootprintCorner{r->coordinate[0][0], r->coordinate[1][0], r->coordinate[2][0]};
      const std::int32_t u = (r->coordinate[0][0] >> (layer->maxU & 0xFF)) + layer->minU;
      const std::int32_t v = (r->coordinate[1][0] >> ((layer->maxU >> 8) & 0xFF)) + layer->minV;
      if (modes.mapping == 1)
        return FootprintCorner{static_cast<std::int32_t>((std::int64_t{u} * material.transform[2]) >> 8) +
                                   material.transform[0],
                               static_cast<std::int32_t>((std::int64_t{v} * material.transform[3]) >> 8) +
                                   material.transform[1],
                               0};
      return FootprintCorner{static_cast<std::int32_t>((std::int64_t{u} * static_cast<std::int16_t>(width)) >> 8),
                             static_cast<std::int32_t>((std::int64_t{v} * static_cast<std::int16_t>(height)) >> 8), 0};
    };
    std::array<FootprintCorner, 4> c{};
    for (int k = 0; k < 2; ++k) {
      RecordLink* firstLink = k == 0 ? firstList : firstList->next;
      RecordLink* secondLink = secondList ? (k == 0 ? secondList : secondList->next) : firstLink;
      if (!secondLink) secondLink = firstLink;
      if (recompute) MoveRecord(RecordAt(secondLink), second, 3);
      c[static_cast<size_t>(k)] = corner(RecordAt(secondLink));
      MoveRecord(RecordAt(firstLink), first, points3D ? 3 : 2);
      c[static_cast<size_t>(k + 2)] = corner(RecordAt(firstLink));
    }

    // The texture's change along the footprint's sides per whole pixel; the
    // extents are the scan converter's and stay as they are for the next layer.
    if (modes.bump != 0) {
      const FootprintCorner& a02 = FootprintSides.selector[0] ? c[0] : c[1];
      const FootprintCorner& b02 = FootprintSides.selector[0] ? c[2] : c[3];
      const FootprintCorner& a01 = FootprintSides.selector[1] ? c[0] : c[2];
      const FootprintCorner& b01 = FootprintSides.selector[1] ? c[1] : c[3];
      const double e02 = FootprintSides.extent[0], e01 = FootprintSides.extent[1];
      if (e02 == 0) {
        TextureDerivatives.pu = TextureDerivatives.pv = 1.0;
      } else {
        const double scale = 1.0 / (256.0 * e02);
        TextureDerivatives.pu = (b02.x - a02.x) * scale;
        TextureDerivatives.pv = (b02.y - a02.y) * scale;
      }
      if (e01 == 0) {
        TextureDerivatives.qu = TextureDerivatives.qv = 1.0;
      } else {
        const double scale = 1.0 / (256.0 * e01);
        TextureDerivatives.qu = (b01.x - a01.x) * scale;
        TextureDerivatives.qv = (b01.y - a01.y) * scale;
      }
    }

    state->bumpMode = static_cast<std::uint8_t>(modes.bump);
    if (modes.bump != 0 || points3D) state->surfaceNormal = polygonNormal;
    state->colourWanted = modes.colour | modes.mapping | modes.maskSource;
    state->singleLayerPass = 0;
    if (image)
      SampleTexture(image, state, &c[0], &c[1], &c[2], &c[3], material.widen, material.filterLevel,
                    layer->linked ? i : -1, bumpEntries, bumpIndices, bumpEntryCount, bumpIndexCount);

    LayerColourEntry& e = entries[i];
    e.subSampleFlag = SubSampleSwitch && (material.flags & kMaterialSubSample) ? 1 : 0;
    if (e.subSampleFlag) {
      e.subSampleValues[0] = state->subSample[0];
      e.subSampleValues[1] = state->subSample[1];
      e.subSampleMask = static_cast<std::uint16_t>(state->subSample[2]);
    }
    e.coverage = state->coverage;
    if (e.coverage == 0) {
      e.blue = e.green = e.red = e.opacity = e.maskValue = 0;
    } else {
      if (modes.bump != 0 && normals) {
        normals->x += state->surfaceNormal.x;
        normals->y += state->surfaceNormal.y;
        normals->z += state->surfaceNormal.z;
        ++normals->count;
      }
      e.blue = state->colour[0];
      e.green = state->colour[1];
      e.red = state->colour[2];
      e.opacity = state->colour[3];
      if (modes.maskSource != 0) {
        PixelFormat format;
        if (image) image->GetPixelFormat(&format);
        if (modes.maskSource == 2)
          e.maskValue = static_cast<std::uint8_t>((state->colour[0] + state->colour[1] + state->colour[2]) / 3);
        else if (format.GetCode() == pixel_code::kGrey8)
          e.maskValue = state->colour[0];
        else
          e.maskValue = state->colour[3];
      }
      if (e.coverage == 255) {
        if (modes.colour != 3) e.opacity = 255;
      } else {
        e.opacity = modes.colour == 3 ? static_cast<std::uint8_t>((state->colour[3] * (e.coverage + 1)) >> 8)
                                      : e.coverage;
      }
    }
    advance(firstList);
    advance(secondList);
  }
}

int SetUpSingleLayerTexture(int recompute, TextureSampleState* state, LayerColourEntry* entry,
                            SingleLayerFootprint* footprint, std::int32_t quad[4][3], int* quadReady,
                            const LayerColourEntry* entries, std::int16_t subSampleValues[2],
                            std::uint16_t* subSampleMask, BumpEntry* bumpEntries, std::int16_t* bumpIndices,
                            int* bumpEntryCount, int* bumpIndexCount) {
  LayerRecord* layer = CurrentSingleLayer;
  if (!layer || layer->mapEntry < 0 || static_cast<std::size_t>(layer->mapEntry) >= MaterialTable.size()) return 0;
  const MaterialRecord& material = MaterialTable[static_cast<std::size_t>(layer->mapEntry)];
  const std::uint32_t f = material.flags;
  const bool force = (layer->flags & kLayerForceRepeat) != 0;
  FillStateFromMaterial(state, layer, material);
  state->repeat = (f & kMaterialRepeat) || force;
  state->tiling = (f & kMaterialTiling) != 0;
  ImageBuffer* image = nullptr;
  int width = 0, height = 0;
  GetMaterialTexture(&image, state, material, &width, &height);
  --width;
  --height;
  const int mapping = static_cast<int>((f >> 8) & 3);

  // Which stored pairs are converted: corners 0 and 1 (slots 0 and 3) when
  // fresh or recomputed, corners 2 and 3 (slots 1 and 2) always.
  const bool slotUsed[4] = {recompute || footprint->fresh0, true, true, recompute || footprint->fresh1};
  if (mapping == 1 && (f & kMaterialQuadMapping)) {
    if (*quadReady) {
      *quadReady = 0;
      const auto spread = [](std::int32_t s) {
        return static_cast<std::int32_t>((s & 0xFFFF) / 65535.0 * 262144 - 131072);
      };
      const std::int32_t x0 = spread(material.window[0]), y0 = spread(material.window[1]);
      const std::int32_t x1 = spread(material.window[2]), y1 = spread(material.window[3]);
      const std::int32_t points[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
      for (int k = 0; k < 4; ++k) {
        IntPoint3 p{points[k][0], points[k][1], 0};
        TransformIntPoint(&p, material.quadTransform);
        quad[k][0] = p.x;
        quad[k][1] = p.y;
        quad[k][2] = p.z;
      }
    }
    for (int slot = 0; slot < 4; ++slot) {
      if (!slotUsed[slot]) continue;
      std::int32_t* c = footprint->corner[slot];
      const double s = (c[0] & 0xFFFF) / 65536.0, t = c[1] / 65536.0;
      for (int k = 0; k < 2; ++k) {
        const auto a = static_cast<std::int32_t>(quad[0][k] + s * (quad[1][k] - quad[0][k]));
        const auto b = static_cast<std::int32_t>(quad[3][k] + s * (quad[2][k] - quad[3][k]));
        c[k] = static_cast<std::int32_t>(a + t * (b - a));
      }
    }
  } else {
    for (int slot = 0; slot < 4; ++slot) {
      if (!slotUsed[slot]) continue;
      std::int32_t* c = footprint->corner[slot];
      const bool vToo = recompute || slot == 1 || slot == 2;
      if (mapping == 1) {
        c[0] = static_cast<std::int32_t>((std::int64_t{c[0]} * material.transform[2]) >> 8) + material.transform[0];
        if (vToo)
          c[1] = static_cast<std::int32_t>((std::int64_t{c[1]} * material.transform[3]) >> 8) + material.transform[1];
      } else {
        c[0] = static_cast<std::int32_t>((std::int64_t{c[0]} * width) >> 8);
        if (vToo) c[1] = static_cast<std::int32_t>((std::int64_t{c[1]} * height) >> 8);
      }
    }
  }

  const bool points3D = (layer->flags & kLayerPoints3D) != 0;
  const auto corner = [&](int slot) {
    const std::int32_t* c = footprint->corner[slot];
    return FootprintCorner{c[0], c[1], points3D ? c[2] : 0};
  };
  std::array<FootprintCorner, 4> c{corner(0), corner(3), corner(1), corner(2)};
  state->bumpMode = 0;
  state->colourWanted = mapping;
  state->singleLayerPass = 1;
  if (image)
    SampleTexture(image, state, &c[0], &c[1], &c[2], &c[3], material.widen, material.filterLevel, 0, bumpEntries,
                  bumpIndices, bumpEntryCount, bumpIndexCount);
  state->singleLayerPass = 0;

  if (SubSampleSwitch && (f & kMaterialSubSample)) {
    entry->subSampleFlag = 1;
    entry->subSampleValues[0] = subSampleValues[0] = state->subSample[0];
    entry->subSampleValues[1] = subSampleValues[1] = state->subSample[1];
    entry->subSampleMask = *subSampleMask = static_cast<std::uint16_t>(state->subSample[2]);
    entry->coverage = state->coverage;
    entry->blue = entry->green = entry->red = entry->opacity = entry->maskValue = 0;
    return 0;
  }
  entry->subSampleFlag = 0;
  entry->coverage = state->coverage;
  if (entry->coverage == 0) {
    entry->blue = entry->green = entry->red = entry->opacity = entry->maskValue = 0;
    return 0;
  }
  entry->blue = state->colour[0];
  entry->green = state->colour[1];
  entry->red = state->colour[2];
  entry->opacity = entry->coverage == 255 ? state->colour[3]
                                          : static_cast<std::uint8_t>(((state->colour[3] + 1) * entry->coverage) >> 8);
  if (layer->linked) ApplySingleLayerMask(entry, entries);
  return 0;
}

int SampleLayerTexel(const RasterWorkRecord& layer, std::int32_t u, std::int32_t v, std::uint8_t bgra[4]) {
  const LayerRecord* material = layer.layer;
  if (!material || material->mapEntry < 0 || static_cast<std::size_t>(material->mapEntry) >= MaterialTable.size())
    return 0;
  if ((MaterialTable[static_cast<std::size_t>(material->mapEntry)].flags & kMaterialColourMode) == 0) return 0;
  return SampleMaterialTexel(*material, u, v, bgra);
}

int SampleMaterialTexel(const LayerRecord& layer, std::int32_t u, std::int32_t v, std::uint8_t bgra[4]) {
  if (layer.mapEntry < 0 || static_cast<std::size_t>(layer.mapEntry) >= MaterialTable.size()) return 0;
  const MaterialRecord& m = MaterialTable[static_cast<std::size_t>(layer.mapEntry)];
  const bool force = (layer.flags & kLayerForceRepeat) != 0;
  TextureSampleState state{};
  std::int32_t window[4];
  GetMaterialCropWindow(m, window);
  state.windowX0 = window[0];
  state.windowY0 = window[1];
  state.windowX1 = window[2];
  state.windowY1 = window[3];
  state.tileX0 = m.tiling[0];
  state.tileY0 = m.tiling[1];
  state.tileX1 = m.tiling[2];
  state.tileY1 = m.tiling[3];
  state.edgeWrap = (m.flags & kMaterialEdgeWrap) || force;
  state.tiling = (m.flags & kMaterialTiling) || force;
  state.repeat = (m.flags & kMaterialRepeat) != 0;
  state.mapFlags = (m.flags & kMaterialTexture) ? kMapHasTexture : 0;
  state.colourWanted = 1;
  ImageBuffer* image = nullptr;
  int width = 0, height = 0;
  GetMaterialTexture(&image, &state, m, &width, &height);
  std::array<FootprintCorner, 4> c;
  c.fill(FootprintCorner{u * 256, v * 256, 0});
  int entryCount = 0, indexCount = 0;
  if (image)
    SampleTexture(image, &state, &c[0], &c[1], &c[2], &c[3], m.widen, m.filterLevel, -1, nullptr, nullptr,
                  &entryCount, &indexCount);
  for (int k = 0; k < 4; ++k) bgra[k] = state.colour[k];
  return 1;
}
