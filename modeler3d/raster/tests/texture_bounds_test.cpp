#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <random>

#include "geometry/memory_block.h"
#include "raster/box_samplers.h"
#include "raster/footprint_area.h"
#include "raster/footprint_sampler.h"
#include "raster/mip_pyramid.h"
#include "raster/texture_sampling.h"
#include "render/render_state.h"
#include "texture_fixtures.h"

namespace {

// Footprints, windows and switches drawn at random over small pictures of
// every format, with and without pyramids: under the address sanitizer any
// read outside a picture or a pyramid fails the test.
TEST(TextureBoundsTest, RandomFootprintsStayInsideTheirPictures) {
  std::mt19937 random(53);
  const auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  std::array<std::unique_ptr<ImageBuffer>, 3> images{PositionTexture(7, 5), GreyTexture(6, 3), PalettedTexture(5, 6)};
  std::array<MemoryBlock, 3> blocks;
  std::array<MipPyramidDescription, 3> pyramids{};
  for (size_t i = 0; i < images.size(); ++i) {
    ASSERT_EQ(BuildMipPyramid(images[i].get(), &blocks[i]), 0);
    pyramids[i].pyramid = &blocks[i];
  }
  const std::uint32_t options = RenderOptions;
  const std::uint8_t quality = HighQualityFlag;
  for (int n = 0; n < 20000; ++n) {
    const size_t which = static_cast<size_t>(any(0, 2));
    ImageBuffer* image = images[which].get();
    int size[2];
    image->GetSize(size);
    TextureSampleState state{};
    state.windowX0 = any(-2, size[0]);
    state.windowX1 = any(state.windowX0 - 1, size[0] + 2);
    state.windowY0 = any(-2, size[1]);
    state.windowY1 = any(state.windowY0 - 1, size[1] + 2);
    state.tileX0 = any(-2, 3);
    state.tileX1 = any(state.tileX0 - 1, 8);
    state.tileY0 = any(-2, 3);
    state.tileY1 = any(state.tileY0 - 1, 8);
    state.edgeWrap = any(0, 1);
    state.repeat = any(0, 1);
    state.tiling = any(0, 1);
    state.colourWanted = 1;
    state.bumpMode = static_cast<std::uint8_t>(any(0, 2));
    state.bumpScale = static_cast<std::int16_t>(any(0, 200));
    state.bumpAxis1 = {100, 0, 0};
    state.bumpAxis2 = {0, 100, 0};
    state.samplerMode = any(0, 1);
    state.pyramidLink = &pyramids[which];
    state.mapFlags = static_cast<std::uint8_t>(any(0, 3));
    const std::int32_t u0 = any(-4000, 4000), v0 = any(-4000, 4000);
    const std::int32_t du = any(0, 3000), dv = any(0, 3000);
    FootprintCorner c[4] = {{u0, v0, 0}, {u0 + du, v0 + any(-300, 300), 0}, {u0 + any(-300, 300), v0 + dv, 0},
                            {u0 + du, v0 + dv, 0}};
    switch (any(0, 3)) {
      case 0: {
        const FootprintRectangle r{u0, u0 + du, v0 + dv, v0};
        SampleTextureFootprint(image, &state, r, any(0, 1), u0, v0, any(0, 40000));
        break;
      }
      case 1:
        FootprintCentreAndCoverage(&state, c[0], c[1], c[2], c[3]);
        break;
      case 2: {
        using Box = int (*)(ImageBuffer*, TextureSampleState*, int, std::uint16_t, int, std::uint16_t, int,
                            std::uint16_t, int, std::uint16_t);
        const Box boxes[6] = {BoxFilterColour, BoxFilterColourWrapped, BoxFilterGrey,
                              BoxFilterGreyWrapped, BoxFilterPaletted, BoxFilterPalettedWrapped};
        const int x0 = any(-3, 10), y0 = any(-3, 10);
        boxes[which * 2 + static_cast<size_t>(any(0, 1))](
            image, &state, x0, static_cast<std::uint16_t>(any(0, 256)), y0, static_cast<std::uint16_t>(any(0, 256)),
            x0 + any(0, 7), static_cast<std::uint16_t>(any(0, 256)), y0 + any(0, 7),
            static_cast<std::uint16_t>(any(0, 256)));
        break;
      }
      default: {
        RenderOptions = any(0, 1) ? RenderOptions | 0x100 : RenderOptions & ~0x100u;
        HighQualityFlag = static_cast<std::uint8_t>(any(0, 1));
        std::array<BumpEntry, 256> entries{};
        std::array<std::int16_t, 256> indices{};
        int entryCount = 0, indexCount = any(0, 250);
        SampleTexture(image, &state, &c[0], &c[1], &c[2], &c[3], any(0, 4), any(0, 6), 1, entries.data(),
                      indices.data(), &entryCount, &indexCount);
        ASSERT_LE(indexCount, 256);
      }
    }
  }
  RenderOptions = options;
  HighQualityFlag = quality;
}

}  // namespace
