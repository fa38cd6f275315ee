// The texture of every material layer of a pixel: each layer's mapping
// coordinates, moved to the pixel's edges along the band, become a texture
// footprint; the layer's state is filled from its material, the texture is
// sampled and the result left in the layer's colour entry.
#pragma once

#include <cstdint>

#include "raster/material_layer.h"
#include "raster/texture_state.h"

// Which footprint sides the scan converter measured for the pixel (0 takes
// the opposite side) and their extents in pixels; bump derivatives divide by them.
struct PixelFootprintSides {
  int selector[2];
  double extent[2];
};
extern PixelFootprintSides FootprintSides;
// The renderer's bump option: without it layers are sampled without bumps.
extern std::uint8_t BumpOption;

struct NormalSum {
  std::int32_t x;
  std::int32_t y;
  std::int32_t z;
  std::int32_t count;
};

// The lists are breakpoint chains of the band set-up (two records a layer,
// top outline first) bounding the pixel; the fractions place its edges in
// the intervals (screen fractions in 1/256 for screen-linear layers). The
// second list may be null.
void SetUpLayerTextures(int recompute, NormalSum* normals, const FixedVector3& polygonNormal,
                        TextureSampleState* state, LayerColourEntry* entries, double firstFraction,
                        double secondFraction, RecordLink* firstList, RecordLink* secondList, int layerCount,
                        int firstScreenFraction, int secondScreenFraction, BumpEntry* bumpEntries,
                        std::int16_t* bumpIndices, int* bumpEntryCount, int* bumpIndexCount);

// The footprint of the current single layer as the caller keeps it between
// pixels: (u, v, w) of corners 0, 2, 3 and 1 in that order, and whether
// corners 0 and 1 were supplied afresh for this pixel.
struct SingleLayerFootprint {
  std::int32_t corner[4][3];
  std::uint8_t fresh0;
  std::uint8_t fresh1;
};

// Samples the current single layer (see SetUpLayerTextures) from the
// caller's footprint, converted in place to texel coordinates; the quad of a
// quad-mapped material is built into quad when quadReady is set (which is
// then cleared). Answers 0; nothing is done without a current single layer.
int SetUpSingleLayerTexture(int recompute, TextureSampleState* state, LayerColourEntry* entry,
                            SingleLayerFootprint* footprint, std::int32_t quad[4][3], int* quadReady,
                            const LayerColourEntry* entries, std::int16_t subSampleValues[2],
                            std::uint16_t* subSampleMask, BumpEntry* bumpEntries, std::int16_t* bumpIndices,
                            int* bumpEntryCount, int* bumpIndexCount);

// One layer of a quick span's pixel: the layer's material texture at texel
// (u, v) as a point footprint, into blue, green, red, alpha. 0 when the
// layer's material is disabled (colour mode 0), which ends the pixel's layers.
int SampleLayerTexel(const RasterWorkRecord& layer, std::int32_t u, std::int32_t v, std::uint8_t bgra[4]);
// The layer's material texture at texel (u, v) as a point footprint, whatever
// its colour mode: a reflection map has none. 0 without a material.
int SampleMaterialTexel(const LayerRecord& layer, std::int32_t u, std::int32_t v, std::uint8_t bgra[4]);
