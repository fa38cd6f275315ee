// BMP pictures of the kit's filters: a reader of every BMP layout of 1, 4,
// 8, 16, 24 and 32 bits (plain, bit fields, run-length 4 and 8, both row
// orders), checked against the file's size; written through the program's
// BMP codec, always uncompressed.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "core_pictures.h"

const char* const kKitOptionFile = "ebbmp2.ini";
const bool kKitCellsBlueFirst = false;

namespace {

// A bounds-checked little-endian view of the whole file. Reads past the end give 0 instead of
// failing, so code that must reject a short file has to ask Has first.
class Bytes {
 public:
  explicit Bytes(std::vector<uint8_t> data) : data_(std::move(data)) {}
  // Compares by subtraction because at + n could wrap for a huge n. In a file of 10 bytes, 2 bytes
  // at 8 fit and 3 do not.
  bool Has(size_t at, size_t n) const { return at <= data_.size() && n <= data_.size() - at; }
  uint32_t U16(size_t at) const { return Has(at, 2) ? data_[at] | data_[at + 1] << 8 : 0; }
  uint32_t U32(size_t at) const { return Has(at, 4) ? U16(at) | U16(at + 2) << 16 : 0; }
  uint8_t At(size_t at) const { return at < data_.size() ? data_[at] : 0; }
  size_t Size() const { return data_.size(); }

 private:
  std::vector<uint8_t> data_;
};

// A channel from a bit-field mask, scaled to eight bits.
uint8_t Channel(uint32_t pixel, uint32_t mask) {
  // The search below needs a set bit to stop at, and a zero mask has none.
  if (!mask) return 0;
  int shift = 0;
  while (!(mask >> shift & 1)) ++shift;
  const uint32_t max = mask >> shift;
  // Adding half the maximum rounds to the nearest value. Mask 0x7C00 gives shift 10 and maximum
  // 31, so a field of 31 becomes 255 and one of 16 becomes (4080 + 15) / 31 = 132.
  return static_cast<uint8_t>((((pixel & mask) >> shift) * 255 + max / 2) / max);
}

}  // namespace

int KitReadPicture(const std::string& hostPath, KitRaster& raster, KitBandSink*) {
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) return kit_result::kCannotOpen;
  const Bytes f(std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  // 26 bytes are the 14-byte file header and the smallest information header of 12.
  if (!f.Has(0, 26) || f.At(0) != 'B' || f.At(1) != 'M') return kit_result::kBadFile;
  const uint32_t offset = f.U32(10), headerSize = f.U32(14);
  const bool core = headerSize == 12;
  if (headerSize < 12 || !f.Has(14, headerSize)) return kit_result::kBadFile;
  const int64_t width = core ? f.U16(18) : static_cast<int32_t>(f.U32(18));
  int64_t height = core ? static_cast<int16_t>(f.U16(20)) : static_cast<int32_t>(f.U32(22));
  const uint32_t bits = core ? f.U16(24) : f.U16(28);
  const uint32_t compression = core ? 0 : f.U32(30);
  // A negative height marks rows stored from the top down, so the sign is taken before it is
  // removed.
  const bool topDown = height < 0;
  height = std::llabs(height);
  // Limiting each side first keeps the 64-bit product, and the stride sums further down, from
  // overflowing.
  if (width <= 0 || height <= 0 || width > 65535 || height > 65535 || width * height > kKitMaxPixels)
    return kit_result::kBadFile;

  // Defaults for pixels without bit fields: five bits per channel at 16 bits, eight at 32.
  // Bit-field pictures replace them below.
  uint32_t masks[3] = {0x7C00, 0x3E0, 0x1F};
  if (bits == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
  size_t paletteAt = 14 + headerSize;
  if (compression == 3 || compression == 6) {
    // Masks start at 54 either way with a 40-byte header: longer headers from 52 hold them inside,
    // while after a 40-byte one they follow at 14 + 40 and push the palette back by 12 bytes.
    const size_t at = headerSize >= 52 ? 54 : 14 + headerSize;
    for (int i = 0; i < 3; ++i) masks[i] = f.U32(at + 4 * i);
    if (headerSize < 52) paletteAt += 12;
  } else if (compression > 2) {
    return kit_result::kBadFile;
  }
  const bool paletted = bits <= 8;
  if (!(bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32)) return kit_result::kBadFile;
  if ((compression == 1 && bits != 8) || (compression == 2 && bits != 4)) return kit_result::kBadFile;
  if (!raster.Allocate(static_cast<int>(width), static_cast<int>(height), paletted ? 8 : 24)) return kit_result::kBadFile;
  if (paletted) {
    const uint32_t used = core ? 0 : f.U32(46);
    // A count of 0 means the full palette for the depth, 16 entries at 4 bits.
    const uint32_t count = std::min<uint32_t>(used ? used : 1u << bits, 256);
    const size_t entry = core ? 3 : 4;
    for (uint32_t i = 0; i < count; ++i) {
      const size_t at = paletteAt + i * entry;
      if (!f.Has(at, 3)) return kit_result::kBadFile;
      raster.palette.push_back({f.At(at + 2), f.At(at + 1), f.At(at)});
    }
    // Filled up to 256 so that any 8-bit index has an entry, even one beyond the stored colours.
    raster.palette.resize(256);
  }
  auto rowOf = [&](int64_t stored) { return static_cast<int>(topDown ? stored : height - 1 - stored); };

  if (compression == 1 || compression == 2) {
    // Run-length data: counted runs and escapes (end of line, end of
    // picture, a move, an absolute run padded to a word).
    size_t at = offset;
    int64_t x = 0, y = 0;
    auto put = [&](uint8_t index) {
      // Pixels past the right edge are dropped while x still advances, so an overlong run does not
      // spill into the next row.
      if (x < width && y < height) raster.Row(rowOf(y))[x] = index;
      ++x;
    };
    // Data that ends without an end-of-picture mark is accepted with the rows decoded so far.
    while (f.Has(at, 2) && y < height) {
      const uint8_t count = f.At(at), value = f.At(at + 1);
      at += 2;
      if (count) {
        // At 4 bits the two halves of the byte alternate, high half first: count 5 with 0x12 gives
        // 1, 2, 1, 2, 1.
        for (int i = 0; i < count; ++i) put(compression == 1 ? value : (i & 1 ? value & 15 : value >> 4));
      } else if (value == 0) {
        x = 0, ++y;
      } else if (value == 1) {
        break;
      } else if (value == 2) {
        x += f.At(at), y += f.At(at + 1);
        at += 2;
      } else {
        // An absolute run of 5 pixels at 4 bits takes 3 bytes, and the position then advances by 4
        // to stay on a word boundary.
        const size_t bytes = compression == 1 ? value : (value + 1u) / 2;
        if (!f.Has(at, bytes)) return kit_result::kBadFile;
        for (int i = 0; i < value; ++i)
          put(compression == 1 ? f.At(at + i) : (i & 1 ? f.At(at + i / 2) & 15 : f.At(at + i / 2) >> 4));
        at += (bytes + 1) & ~size_t{1};
      }
    }
    return kit_result::kOk;
  }

  // Rows are padded to four bytes: 5 pixels of 24 bits need 15 bytes and occupy 16.
  const int64_t stride = (int64_t{bits} * width + 31) / 32 * 4;
  if (!f.Has(offset, static_cast<size_t>(stride * height))) return kit_result::kBadFile;
  for (int64_t s = 0; s < height; ++s) {
    const size_t row = offset + static_cast<size_t>(stride * s);
    uint8_t* out = raster.Row(rowOf(s));
    for (int64_t x = 0; x < width; ++x) {
      switch (bits) {
        // The leftmost pixel is the highest bit of its byte.
        case 1: out[x] = f.At(row + x / 8) >> (7 - x % 8) & 1; break;
        case 4: out[x] = x & 1 ? f.At(row + x / 2) & 15 : f.At(row + x / 2) >> 4; break;
        case 8: out[x] = f.At(row + x); break;
        case 24:
          // The file stores blue first, the raster red first.
          out[3 * x] = f.At(row + 3 * x + 2), out[3 * x + 1] = f.At(row + 3 * x + 1), out[3 * x + 2] = f.At(row + 3 * x);
          break;
        default: {
          const uint32_t pixel = bits == 16 ? f.U16(row + 2 * x) : f.U32(row + 4 * x);
          for (int c = 0; c < 3; ++c) out[3 * x + c] = Channel(pixel, masks[c]);
        }
      }
    }
  }
  return kit_result::kOk;
}

int KitWritePicture(const std::string& hostPath, const KitRaster& raster, const KitOptions&) {
  return CoreWritePicture(4, hostPath, raster, 0);
}

// Answers null whatever the options, so the caller must be ready to go without a row writer.
std::unique_ptr<KitRowWriter> KitOpenRowWriter(const std::string&, const KitRaster&, const KitOptions&) {
  return nullptr;
}
