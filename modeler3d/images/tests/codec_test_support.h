// Pictures, saving and loading through a codec type, and comparison with
// the decodes of the outside tools, shared by the codec tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "external_tools.h"
#include "images/image_buffer.h"
#include "images/palette.h"
#include "images/picture_file.h"
#include "test_files.h"

inline std::unique_ptr<ImageBuffer> MakePicture(int w, int h, const PixelFormat& format) {
  ImageDesc desc;
  desc.width = w;
  desc.height = h;
  desc.format = format;
  return std::make_unique<ImageBuffer>(desc);
}

// A palette of 256 distinct colours.
inline PaletteRef RampPalette() {
  // The third field equals the index, which alone keeps the 256 entries distinct; the other two
  // make a swap of channels visible.
  PaletteRef palette = PaletteRef::Make(0);
  for (int i = 0; i < 256; ++i)
    palette->entries[i] = PaletteEntry{static_cast<uint8_t>(i * 37), static_cast<uint8_t>(255 - i),
                                       static_cast<uint8_t>(i), 0};
  palette->colourCount = 256;
  return palette;
}

// An 8-bit picture whose indices vary along both axes and repeat in runs.
inline std::unique_ptr<ImageBuffer> IndexedPicture(int w, int h, Palette* palette) {
  // Two rows in three hold runs of four equal indices, and every third row steps by 7 so that no
  // neighbours match. A run coder thus meets both runs and raw stretches.
  auto image = MakePicture(w, h, PixelFormat(pixel_code::kIndexed8, palette));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) *image->GetPixelAddress(x, y) = static_cast<uint8_t>((y % 3 ? x / 4 : x * 7) + y * 13);
  return image;
}

// A 32-bit picture of gradients and flat patches.
inline std::unique_ptr<ImageBuffer> ColourPicture(int w, int h) {
  auto image = MakePicture(w, h, PixelFormat(pixel_code::kRgba32));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = image->GetPixelAddress(x, y);
      // Patches of 8 by 8 alternate like a chessboard. In a flat one the first three bytes stay
      // constant along a row, but the fourth still changes with x, so whole 32-bit pixels do not
      // repeat there.
      const bool flat = (x / 8 + y / 8) % 2;
      p[0] = flat ? 30 : static_cast<uint8_t>(x * 9);
      p[1] = flat ? 200 : static_cast<uint8_t>(y * 5 + x);
      p[2] = static_cast<uint8_t>(255 - y * 3);
      p[3] = static_cast<uint8_t>(x + y);
    }
  return image;
}

inline int SavePicture(ImageBuffer& image, std::unique_ptr<PictureCodec> codec, const PixelFormat& fileFormat,
                       int option = 0) {
  // The codec is handed over to the image, so each save needs a new one.
  image.SetCodec(std::move(codec), option);
  return image.Save(&fileFormat);
}

inline std::unique_ptr<ImageBuffer> LoadPicture(int type, const std::string& path, int& rc) {
  auto image = std::make_unique<ImageBuffer>(PictureFile(type, 0), path.c_str());
  // The image is returned even when loading fails, so callers must look at rc before using it.
  rc = image->Load(nullptr, 0);
  return image;
}

// The red, green, blue of every pixel, rows top-down.
inline RgbPicture RgbOf(ImageBuffer& image) {
  RgbPicture picture;
  int size[2];
  image.GetSize(size);
  picture.width = size[0];
  picture.height = size[1];
  const PixelFormat rgba(pixel_code::kRgba32);
  std::vector<uint8_t> row(static_cast<size_t>(size[0]) * 4);
  for (int y = 0; y < size[1]; ++y) {
    // Use the returned pointer rather than row.data(); null means the row could not be had, and
    // the empty picture then fails a size comparison with any real one.
    const uint8_t* p = image.GetRow(row.data(), y, &rgba);
    if (!p) return RgbPicture{};
    // The pixel bytes come blue first, so they are turned round to red, green, blue.
    for (int x = 0; x < size[0]; ++x) picture.rgb.insert(picture.rgb.end(), {p[x * 4 + 2], p[x * 4 + 1], p[x * 4]});
  }
  return picture;
}

inline void ExpectSamePicture(const RgbPicture& expected, const RgbPicture& actual, const std::string& judge) {
  ASSERT_EQ(expected.width, actual.width) << judge;
  ASSERT_EQ(expected.height, actual.height) << judge;
  // The equal sizes checked here keep the loop's index within both arrays. The loop stops at the
  // first difference: byte 7 is reported as pixel 2, channel 1.
  ASSERT_EQ(expected.rgb.size(), actual.rgb.size()) << judge;
  for (size_t i = 0; i < expected.rgb.size(); ++i)
    ASSERT_EQ(expected.rgb[i], actual.rgb[i]) << judge << ": pixel " << i / 3 << " channel " << i % 3;
}
