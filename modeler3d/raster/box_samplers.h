// Exact box filters for pixel footprints of at most 64 texels: the
// area-weighted mean of the texels under the footprint rectangle and, for
// bump-mapped layers, the mean height slope across it. One member per texel
// format and addressing mode; all take (image, state, x0, w0, y0, h0, x1, w1,
// y1, h1): the first and last texel columns and rows (rows counted up from
// the bottom) and the weights of the first and last of each in 1/256 texel.
// Each answers 0.
#pragma once

#include <cstdint>

#include "raster/texture_state.h"

int BoxFilterColour(ImageBuffer* image, TextureSampleState* state, int x0, std::uint16_t w0, int y0,
                    std::uint16_t h0, int x1, std::uint16_t w1, int y1, std::uint16_t h1);
int BoxFilterColourWrapped(ImageBuffer* image, TextureSampleState* state, int x0, std::uint16_t w0, int y0,
                           std::uint16_t h0, int x1, std::uint16_t w1, int y1, std::uint16_t h1);
int BoxFilterPaletted(ImageBuffer* image, TextureSampleState* state, int x0, std::uint16_t w0, int y0,
                      std::uint16_t h0, int x1, std::uint16_t w1, int y1, std::uint16_t h1);
int BoxFilterPalettedWrapped(ImageBuffer* image, TextureSampleState* state, int x0, std::uint16_t w0, int y0,
                             std::uint16_t h0, int x1, std::uint16_t w1, int y1, std::uint16_t h1);
int BoxFilterGrey(ImageBuffer* image, TextureSampleState* state, int x0, std::uint16_t w0, int y0, std::uint16_t h0,
                  int x1, std::uint16_t w1, int y1, std::uint16_t h1);
int BoxFilterGreyWrapped(ImageBuffer* image, TextureSampleState* state, int x0, std::uint16_t w0, int y0,
                         std::uint16_t h0, int x1, std::uint16_t w1, int y1, std::uint16_t h1);
