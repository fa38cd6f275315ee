// Small textures built in code and a sampling state over their whole window,
// shared by the texture sampler tests.
#pragma once

#include <cstdint>
#include <memory>

#include "images/image_buffer.h"
#include "images/palette.h"
#include "raster/texture_state.h"

inline std::unique_ptr<ImageBuffer> MakeTexture(int w, int h, const PixelFormat& format) {
  ImageDesc desc;
  desc.width = w;
  desc.height = h;
  desc.format = format;
  return std::make_unique<ImageBuffer>(desc);
}

// Texel (u, v) with rows counted up from the bottom, as the samplers count them.
inline std::uint8_t* TexelAt(ImageBuffer& image, int u, int v) {
  int size[2];
  image.GetSize(size);
  return image.GetPixelAddress(u, size[1] - 1 - v);
}

// 32-bit texels blue = 10 u, green = 10 v, red = 100, alpha = 200 + u.
inline std::unique_ptr<ImageBuffer> PositionTexture(int w, int h) {
  auto image = MakeTexture(w, h, PixelFormat(pixel_code::kRgba32));
  for (int v = 0; v < h; ++v)
    for (int u = 0; u < w; ++u) {
      std::uint8_t* p = TexelAt(*image, u, v);
      p[0] = static_cast<std::uint8_t>(10 * u);
      p[1] = static_cast<std::uint8_t>(10 * v);
      p[2] = 100;
      p[3] = static_cast<std::uint8_t>(200 + u);
    }
  return image;
}

// Grey texels 50 + 10 u + 40 v.
inline std::unique_ptr<ImageBuffer> GreyTexture(int w, int h) {
  auto image = MakeTexture(w, h, PixelFormat(pixel_code::kGrey8));
  for (int v = 0; v < h; ++v)
    for (int u = 0; u < w; ++u) *TexelAt(*image, u, v) = static_cast<std::uint8_t>(50 + 10 * u + 40 * v);
  return image;
}

// Paletted texels index u + 4 v; entry i is (blue 3 i, green 100, red 255 - i, alpha 9).
inline std::unique_ptr<ImageBuffer> PalettedTexture(int w, int h) {
  PaletteRef palette = PaletteRef::Make(0);
  for (int i = 0; i < 256; ++i)
    palette->entries[i] = PaletteEntry{static_cast<std::uint8_t>(3 * i), 100, static_cast<std::uint8_t>(255 - i), 9};
  palette->colourCount = 256;
  auto image = MakeTexture(w, h, PixelFormat(pixel_code::kIndexed8, palette.get()));
  for (int v = 0; v < h; ++v)
    for (int u = 0; u < w; ++u) *TexelAt(*image, u, v) = static_cast<std::uint8_t>(u + 4 * v);
  return image;
}

inline TextureSampleState WholeWindowState(int w, int h) {
  TextureSampleState state{};
  state.windowX1 = w - 1;
  state.windowY1 = h - 1;
  state.colourWanted = 1;
  state.coverage = 255;
  return state;
}
