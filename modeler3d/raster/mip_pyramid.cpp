/*
 * Averages a picture down into a chain of ever smaller levels inside one memory block.
 * BuildMipPyramid checks the picture, gives the block the size it needs and hands over to
 * FillMipLevels, which gathers pointers to the picture's rows and then shrinks level after level,
 * each read from the one just written. Grey pictures keep 1 byte a pixel; paletted ones are first
 * turned into 4-byte colour, so their levels have the same layout as those of colour pictures.
 * Both entry points return -1 on refusal and 0 on success.
 */
#include "raster/mip_pyramid.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "geometry/memory_block.h"
#include "images/image_buffer.h"

namespace {

enum class MipSource { kGrey, kPaletted, kColour, kUnsupported };

// Any 4-byte format counts as colour, because the averaging treats the four bytes alike and keeps
// their order.
MipSource SourceKind(ImageBuffer* picture) {
  PixelFormat format;
  picture->GetPixelFormat(&format);
  if (format.GetCode() == pixel_code::kGrey8) return MipSource::kGrey;
  if (format.GetCode() == pixel_code::kIndexed8) return MipSource::kPaletted;
  if (format.BytesPerPixel() == 4) return MipSource::kColour;
  return MipSource::kUnsupported;
}

// Levels run until the width reaches 0; a level whose height already did
// is counted but holds no rows.
int LevelCount(int width) { return width > 0 ? std::bit_width(static_cast<unsigned>(width)) : 0; }

// Starts at half size, since the picture itself is not stored. An 8 x 8 picture has levels of 4,
// 2, 1 and 0 pixels a side, so 16 + 4 + 1 + 0 = 21 pixels, or 84 bytes in colour.
std::uint64_t LevelBytes(int width, int height, int bytesPerPixel) {
  std::uint64_t total = 0;
  for (int w = width / 2, h = height / 2, n = LevelCount(width); n > 0; w /= 2, h /= 2, --n)
    total += static_cast<std::uint64_t>(w) * static_cast<std::uint32_t>(h) * static_cast<std::uint32_t>(bytesPerPixel);
  return total;
}

// Stores the low byte first on any machine, which is the order MipHeaderWord reads.
void PutWord(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// One level of 4-byte pixels from a 4-byte source: 2 x 2 means, with an odd
// last column or row folded into the pixels beside it (2 x 3 and 3 x 3 means).
void ReduceColour(const std::vector<const std::uint8_t*>& rows, int w, int h, std::uint8_t* out) {
  const int ow = w / 2, oh = h / 2;
  for (int oy = 0; oy < oh; ++oy) {
    // With a source 5 wide and 5 high, the last output pixel averages columns 2 to 4 of rows 2 to
    // 4, nine samples, while the first averages four.
    const int rowCount = (h & 1) && oy == oh - 1 ? 3 : 2;
    for (int ox = 0; ox < ow; ++ox, out += 4) {
      const int columnCount = (w & 1) && ox == ow - 1 ? 3 : 2;
      for (int k = 0; k < 4; ++k) {
        std::uint32_t sum = 0;
        for (int r = 0; r < rowCount; ++r)
          for (int c = 0; c < columnCount; ++c) sum += rows[static_cast<size_t>(2 * oy + r)][(2 * ox + c) * 4 + k];
        const int n = rowCount * columnCount;
        out[k] = static_cast<std::uint8_t>(n == 4 ? sum >> 2 : sum / static_cast<std::uint32_t>(n));
      }
    }
  }
}

// One level from rows of `size`-byte pixels by plain 2 x 2 means; an odd last
// row or column is left out.
void ReduceEven(const std::vector<const std::uint8_t*>& rows, int w, int h, int size, std::uint8_t* out) {
  for (int oy = 0; oy < h / 2; ++oy) {
    const std::uint8_t* a = rows[static_cast<size_t>(2 * oy)];
    const std::uint8_t* b = rows[static_cast<size_t>(2 * oy + 1)];
    for (int ox = 0; ox < w / 2; ++ox, out += size)
      for (int k = 0; k < size; ++k) {
        const int i = 2 * ox * size + k;
        out[k] = static_cast<std::uint8_t>((a[i] + a[i + size] + b[i] + b[i + size]) >> 2);
      }
  }
}

}  // namespace

int FillMipLevels(ImageBuffer* picture, MemoryBlock* block) {
  int size[2] = {0, 0};
  picture->GetSize(size);
  int w = size[0], h = size[1];
  const MipSource kind = SourceKind(picture);
  if (kind == MipSource::kUnsupported || LevelCount(w) > kMipLevelSlots || !block->HoldsMemory()) return -1;
  const int levelBytesPerPixel = kind == MipSource::kGrey ? 1 : 4;
  // Tested before anything is written, so a block that is too small keeps its contents.
  if (LevelBytes(w, h, levelBytesPerPixel) + kMipHeaderBytes > block->UsedSize()) return -1;

  std::uint8_t* base = block->Base();
  // Clears the unused level slots and the count. Offsets are written after every row has been
  // obtained, so a row that fails leaves a header that says 0 levels.
  std::memset(base, 0, kMipHeaderBytes);
  // The paletted picture's colours, looked up once per row.
  std::vector<std::uint8_t> expanded;
  std::vector<const std::uint8_t*> rows(static_cast<size_t>(std::max(h, 0)));
  if (kind == MipSource::kPaletted) {
    expanded.resize(static_cast<size_t>(w) * 4 * static_cast<size_t>(h));
    PixelFormat source, colour(pixel_code::kRgba32);
    picture->GetPixelFormat(&source);
    for (int y = 0; y < h; ++y) {
      std::uint8_t* d = expanded.data() + static_cast<size_t>(y) * w * 4;
      const std::uint8_t* row = picture->GetRowAddress(y);
      if (!row || !colour.ConvertRow(d, row, &source, w, y)) return -1;
      rows[static_cast<size_t>(y)] = d;
    }
  } else {
    for (int y = 0; y < h; ++y)
      if (!(rows[static_cast<size_t>(y)] = picture->GetRowAddress(y))) return -1;
  }

  std::uint32_t offset = kMipHeaderBytes;
  int levels = 0;
  bool first = true;
  // Makes LevelCount(w) passes, which keeps the offsets within the 11 slots. An 8 x 8 colour
  // picture gets offsets 48, 112, 128 and 132; the last level has no pixels, so its offset is the
  // end of the data.
  while (w > 0) {
    PutWord(base + 4 * levels, offset);
    ++levels;
    std::uint8_t* out = base + offset;
    if (kind == MipSource::kGrey)
      ReduceEven(rows, w, h, 1, out);
    else if (first && kind == MipSource::kPaletted)
      ReduceEven(rows, w, h, 4, out);
    else
      ReduceColour(rows, w, h, out);
    const int ow = w / 2, oh = h / 2;
    // The level just written becomes the source of the next; its rows are packed without padding.
    rows.assign(static_cast<size_t>(oh), nullptr);
    for (int y = 0; y < oh; ++y) rows[static_cast<size_t>(y)] = out + static_cast<size_t>(y) * ow * levelBytesPerPixel;
    offset += static_cast<std::uint32_t>(ow * oh * levelBytesPerPixel);
    w = ow;
    h = oh;
    first = false;
  }
  PutWord(base + 4 * kMipLevelSlots, static_cast<std::uint32_t>(levels));
  return 0;
}

int BuildMipPyramid(ImageBuffer* picture, MemoryBlock* block) {
  int size[2] = {0, 0};
  picture->GetSize(size);
  // Negative sizes become 0 and are refused below; the product is 64-bit so that it cannot
  // overflow before it meets the limit.
  const std::uint64_t pixels = static_cast<std::uint64_t>(std::max(size[0], 0)) * std::max(size[1], 0);
  const MipSource kind = SourceKind(picture);
  if (pixels == 0 || pixels > kMipMaxPixels || kind == MipSource::kUnsupported ||
      LevelCount(size[0]) > kMipLevelSlots)
    return -1;
  std::uint64_t bytes = picture->GetStorageSize();
  if (kind == MipSource::kPaletted) bytes *= 4;
  const int levelBytesPerPixel = kind == MipSource::kGrey ? 1 : 4;
  // A third of the picture covers the series 1/4 + 1/16 + and so on. The larger figure is taken so
  // that the block passes the size test in FillMipLevels even if the storage size is the smaller
  // one.
  const auto wanted = static_cast<std::uint32_t>(
      std::max(bytes / 3, LevelBytes(size[0], size[1], levelBytesPerPixel)) + kMipHeaderBytes);
  if (!block->HoldsMemory() || block->UsedSize() != wanted) {
    block->Release();
    if (block->Allocate(wanted) != kBlockOk) return -1;
  }
  return FillMipLevels(picture, block);
}
