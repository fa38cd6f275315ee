/*
 * Renders a bevelled "3D" at twice the final size, averages it down and saves it as an 8-bit BMP.
 * WriteWizardStartPicture sets up the view, light and word, renders into a 32-bit image and sums
 * each 2 x 2 block into one RGB pixel. WriteBmp8 then has StartPalette pick the colours and
 * NearestIndex map each pixel to one of them. The scene is not reset here, so the word and its
 * light join whatever the object table already holds.
 */
#include "wizard_start.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

#include "galleries/bevel_library.h"
#include "geometry/camera_view.h"
#include "geometry/object_store.h"
#include "geometry/object_transforms.h"
#include "geometry/selection_manager.h"
#include "images/image_buffer.h"
#include "images/pixel_format.h"
#include "render/background.h"
#include "render/offscreen_buffer.h"
#include "sample_scene.h"
#include "solids/apply_bevel.h"

namespace {

constexpr int kStartWidth = 384, kStartHeight = 432;
// Rendered twice as large and averaged down.
constexpr int kStartScale = 2;

using Palette = std::array<std::array<std::uint8_t, 3>, 256>;

// The 256 most used colours at four bits a channel, each the mean of the
// pixels it stands for.
Palette StartPalette(const std::vector<std::uint8_t>& rgb) {
  struct Bucket {
    std::uint64_t count = 0, sum[3] = {0, 0, 0};
  };
  // Four bits for each of three channels make 4096 buckets.
  std::vector<Bucket> buckets(4096);
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
    // Red fills the top four bits of the index, then green, then blue: (255, 188, 86) goes to 15 *
    // 256 + 11 * 16 + 5 = 4021.
    Bucket& b = buckets[static_cast<std::size_t>((rgb[i] >> 4) << 8 | (rgb[i + 1] >> 4) << 4 | (rgb[i + 2] >> 4))];
    ++b.count;
    for (int c = 0; c < 3; ++c) b.sum[c] += rgb[i + static_cast<std::size_t>(c)];
  }
  std::vector<std::size_t> order(buckets.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // A stable sort keeps equally used colours in bucket order, so the same picture gives the same
  // palette.
  std::stable_sort(order.begin(), order.end(),
                   [&buckets](std::size_t a, std::size_t b) { return buckets[a].count > buckets[b].count; });
  Palette palette{};
  // Stopping at the first empty bucket avoids a division by zero; palette entries left over stay
  // black.
  for (std::size_t i = 0; i < palette.size() && buckets[order[i]].count > 0; ++i)
    for (int c = 0; c < 3; ++c)
      palette[i][static_cast<std::size_t>(c)] =
          static_cast<std::uint8_t>(buckets[order[i]].sum[c] / buckets[order[i]].count);
  return palette;
}

std::uint8_t NearestIndex(const Palette& palette, const std::uint8_t* rgb) {
  // The largest possible distance is 3 * 255 * 255 = 195075, so the first entry always replaces
  // this start value.
  int best = 0, distance = 1 << 30;
  for (int i = 0; i < 256; ++i) {
    int d = 0;
    for (int c = 0; c < 3; ++c) {
      const int e = static_cast<int>(rgb[c]) - palette[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)];
      d += e * e;
    }
    // On a tie the lower index wins, which is the more used colour.
    if (d < distance) distance = d, best = i;
  }
  return static_cast<std::uint8_t>(best);
}

bool WriteBmp8(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgb) {
  const Palette palette = StartPalette(rgb);
  // BMP rows are padded to a multiple of four bytes. At 384 pixels no padding is needed, but
  // another width may need it.
  const int stride = (kStartWidth + 3) & ~3;
  // 14 bytes of file header, 40 of info header and 256 colours of four bytes put the pixels at
  // 1078.
  const std::uint32_t offset = 54 + 1024;
  std::vector<std::uint8_t> bytes(offset, 0);
  const auto put = [&bytes](std::size_t at, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put(2, offset + static_cast<std::uint32_t>(stride * kStartHeight), 4);
  put(10, offset, 4);
  put(14, 40, 4);
  put(18, kStartWidth, 4);
  put(22, kStartHeight, 4);
  put(26, 1, 2);
  put(28, 8, 2);
  put(46, 256, 4);
  put(50, 256, 4);
  // BMP colours are stored blue, green, red and a zero byte.
  for (std::size_t i = 0; i < 256; ++i) {
    bytes[54 + 4 * i] = palette[i][2];
    bytes[55 + 4 * i] = palette[i][1];
    bytes[56 + 4 * i] = palette[i][0];
  }
  // A positive height means the bottom row comes first in the file.
  for (int y = kStartHeight - 1; y >= 0; --y) {
    for (int x = 0; x < kStartWidth; ++x)
      bytes.push_back(NearestIndex(palette, &rgb[(static_cast<std::size_t>(y) * kStartWidth + static_cast<std::size_t>(x)) * 3]));
    bytes.resize(bytes.size() + static_cast<std::size_t>(stride - kStartWidth), 0);
  }
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

bool WriteWizardStartPicture(const std::filesystem::path& file) {
  constexpr int width = kStartWidth * kStartScale, height = kStartHeight * kStartScale;
  SetBackgroundMode(kBackgroundColour);
  SetBackgroundValues(0xE800, 0xE400, 0xD800, 0);
  SetViewport(0, 0, width - 1, height - 1);
  TheSelectionManager().SetViewSize(width, height);
  if (!LightTheWord()) return false;
  static const std::uint8_t kGold[3] = {255, 188, 86};
  const std::int16_t word = TypeText("3D", width / 2 - 200, height / 2 - 60, 300, kGold);
  if (word < 0) return false;
  SelectionManager& selection = TheSelectionManager();
  selection.Reset();
  selection.Select(word, 0);
  // Below the introduction, a little right of the middle.
  Vector3 moved;
  MoveSelectionCenterTo(&moved, 10, -30, 0, 0);
  Matrix4& transform = GetObjectRecord(word)->transform;
  // The order matters: turning about X first would give a different pose.
  transform.RotateY(15);
  transform.RotateX(-8);
  BevelStyle bevel{};
  TheBevelLibrary.GetProfile(2, &bevel);
  // Set after GetProfile, which would otherwise overwrite them.
  bevel.depth = 60.0f;
  bevel.bevelSize = 8.0f;
  bevel.partMode = 1;
  if (ApplyBevelToSelection(bevel, 0, 0) != 1) return false;

  ImageBuffer target;
  const PixelFormat format(pixel_code::kRgba32);
  if (target.Allocate(width, height, &format, 1.0, 0) != 0) return false;
  OffscreenBuffer buffer;
  buffer.Setup(2, 0, 256);
  buffer.AddConsumer(&target, 0);
  buffer.Render();
  std::vector<std::uint32_t> sums(static_cast<std::size_t>(kStartWidth) * kStartHeight * 3, 0);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* pixels = target.GetRow(row.data(), y, &format);
    for (int x = 0; x < width; ++x) {
      // Integer division sends columns 6 and 7 of rows 8 and 9 to the same final pixel, column 3
      // of row 4.
      std::uint32_t* sum = &sums[(static_cast<std::size_t>(y / kStartScale) * kStartWidth + static_cast<std::size_t>(x / kStartScale)) * 3];
      // The rendered pixels hold blue first, so red is taken from the third byte; the fourth is
      // ignored.
      sum[0] += pixels[4 * x + 2];
      sum[1] += pixels[4 * x + 1];
      sum[2] += pixels[4 * x];
    }
  }
  std::vector<std::uint8_t> rgb(sums.size());
  // Four samples add up to at most 1020, so the quotient fits a byte; fractions are dropped.
  for (std::size_t i = 0; i < sums.size(); ++i) rgb[i] = static_cast<std::uint8_t>(sums[i] / (kStartScale * kStartScale));
  return WriteBmp8(file, rgb);
}
