// Canvas pictures as packed DIBs.
#include "gif/picture_dib.h"

#include <qndul50/colorreduce.h>

#include <platform/gdi/drawing_objects.h>

#include "dib/dib_block.h"

#include <algorithm>
#include <array>
#include <optional>

namespace qnd::gif {

namespace {

// Colour-to-index map of at most 256 colours in a small open hash.
class ExactPalette {
 public:
  // The index of the colour, or -1 once more than 256 colours were seen.
  int IndexOf(uint32_t color) {
    // The cache starts as 0xFFFFFFFF with index -1. Exact passes marked pixels as 0, and a value
    // with all bits set carries the mark, so no lookup there meets the start value.
    if (color == last_color_) return last_index_;
    // The shift by 22 leaves the top 10 bits of the 32-bit product, a slot from 0 to 1023. At most
    // 256 slots are ever used, so the probe below always reaches a free one and ends.
    size_t slot = (color * 2654435761u) >> 22;
    while (used_[slot]) {
      if (keys_[slot] == color) return Remember(color, values_[slot]);
      slot = (slot + 1) & (kSlots - 1);
    }
    // A 257th colour is refused before it is stored, which keeps the indices given out within a
    // BYTE, 0 to 255.
    if (colors_.size() == 256) return -1;
    used_[slot] = true;
    keys_[slot] = color;
    values_[slot] = static_cast<BYTE>(colors_.size());
    colors_.push_back(color);
    return Remember(color, values_[slot]);
  }
  const std::vector<uint32_t>& colors() const { return colors_; }

 private:
  static constexpr size_t kSlots = 1024;
  int Remember(uint32_t color, int index) {
    last_color_ = color;
    last_index_ = index;
    return index;
  }
  std::array<uint32_t, kSlots> keys_{};
  std::array<BYTE, kSlots> values_{};
  // Kept apart from the keys because colour 0 is a valid key and could not mark a free slot.
  std::array<bool, kSlots> used_{};
  std::vector<uint32_t> colors_;
  uint32_t last_color_ = 0xFFFFFFFFu;
  int last_index_ = -1;
};

// Colours carry red in the low byte and blue in bits 16 to 23, while RGBQUAD begins with blue:
// 0x0000FF becomes {0, 0, 255, 0}, pure red.
RGBQUAD Quad(uint32_t color) {
  return RGBQUAD{static_cast<BYTE>(color >> 16), static_cast<BYTE>(color >> 8), static_cast<BYTE>(color), 0};
}

// A new 8-bit picture whose colour table holds exactly the colours.
bxPackedDib New8(const Picture& picture, const std::vector<uint32_t>& colors) {
  // At least one entry, since a biClrUsed of 0 means a full table of 256 in an 8-bit DIB. Three
  // colours take 12 bytes and store 3 in biClrUsed.
  const size_t table = std::max<size_t>(colors.size(), 1) * 4;
  const size_t image = static_cast<size_t>(dib::StrideOf(picture.width, 8)) * picture.height;
  BYTE* block = dib::AllocBlock(dib::kInfoHeader + table + image);
  if (!block) return nullptr;
  dib::Write<DWORD>(block, dib::field::kSize, dib::kInfoHeader);
  dib::Write<LONG>(block, dib::field::kWidth, picture.width);
  // A positive height means the bottom row is stored first, hence the height - 1 - y wherever rows
  // are copied.
  dib::Write<LONG>(block, dib::field::kHeight, picture.height);
  dib::Write<WORD>(block, dib::field::kPlanes, 1);
  dib::Write<WORD>(block, dib::field::kBitCount, 8);
  dib::Write<DWORD>(block, dib::field::kSizeImage, static_cast<DWORD>(image));
  dib::Write<DWORD>(block, dib::field::kClrUsed, static_cast<DWORD>(table / 4));
  for (size_t i = 0; i < colors.size(); ++i) {
    const RGBQUAD quad = Quad(colors[i]);
    std::memcpy(block + dib::kInfoHeader + i * 4, &quad, 4);
  }
  return block;
}

// Exactly indexed, transparent pixels at index 0; null when there are too
// many colours.
bxPackedDib Exact(const Picture& picture) {
  ExactPalette palette;
  // Entered before any pixel so that 0 gets index 0; this leaves room for 255 further colours.
  if (picture.transparent) palette.IndexOf(0);
  // The indices wait here because the size of the colour table, which decides where the pixels
  // begin, is known only after the last pixel.
  std::vector<BYTE> indices(picture.pixels.size());
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    const uint32_t p = picture.pixels[i];
    const int index = palette.IndexOf((p & kTransparentMark) ? 0 : p);
    if (index < 0) return nullptr;
    indices[i] = static_cast<BYTE>(index);
  }
  bxPackedDib dib = New8(picture, palette.colors());
  if (!dib) return nullptr;
  for (LONG y = 0; y < picture.height; ++y)
    std::copy_n(indices.begin() + static_cast<size_t>(y) * picture.width, picture.width,
                bxDibXY(dib, 0, picture.height - 1 - y));
  return dib;
}

// A 24-bit copy with `transparentAs` in place of the marked pixels. Each pixel is stored blue,
// green, red.
bxPackedDib Deep(const Picture& picture, uint32_t transparentAs) {
  bxPackedDib dib = bxCreateDib(24, picture.width, picture.height);
  if (!dib) return nullptr;
  for (LONG y = 0; y < picture.height; ++y) {
    BYTE* row = bxDibXY(dib, 0, picture.height - 1 - y);
    const uint32_t* source = picture.pixels.data() + static_cast<size_t>(y) * picture.width;
    for (LONG x = 0; x < picture.width; ++x) {
      const uint32_t p = (source[x] & kTransparentMark) ? transparentAs : source[x];
      row[x * 3] = static_cast<BYTE>(p >> 16);
      row[x * 3 + 1] = static_cast<BYTE>(p >> 8);
      row[x * 3 + 2] = static_cast<BYTE>(p);
    }
  }
  return dib;
}

// More than 255 opaque colours with transparency: 255 reduced colours
// behind the transparent index 0.
bxPackedDib Reduced(const Picture& picture) {
  // Transparent pixels borrow the first opaque colour, so they bring no colour of their own into
  // the reduction.
  const auto opaque = std::find_if(picture.pixels.begin(), picture.pixels.end(),
                                   [](uint32_t p) { return (p & kTransparentMark) == 0; });
  bxPackedDib deep = Deep(picture, opaque != picture.pixels.end() ? *opaque : 0);
  if (!deep) return nullptr;
  bxPackedDib result = nullptr;
  if (bxColorReduce* context = bxStartColorReduce()) {
    bxAddColorReduceDib(context, deep);
    if (HPALETTE palette = bxEndColorReduce(context, 255)) {
      bxPackedDib mapped = bxDib24toDib8(deep, nullptr, palette, FALSE);
      DeleteObject(palette);
      if (mapped) {
        const std::vector<RGBQUAD> table = dib::ColorsOf(*dib::LayoutOf(mapped));
        // Entry 0 belongs to the transparent pixels, so each reduced colour moves up by one place.
        std::vector<uint32_t> colors{0};
        for (const RGBQUAD& c : table) colors.push_back(c.rgbRed | (c.rgbGreen << 8) | (c.rgbBlue << 16));
        colors.resize(std::min<size_t>(colors.size(), 256));
        // If this fails, the row loop is skipped and both work pictures are still freed.
        result = New8(picture, colors);
        for (LONG y = 0; result && y < picture.height; ++y) {
          const BYTE* source = bxDibXY(mapped, 0, picture.height - 1 - y);
          BYTE* target = bxDibXY(result, 0, picture.height - 1 - y);
          // Mapped index 0 becomes 1 and 254 becomes 255, in step with the shifted table. The min
          // keeps 255 from wrapping round to 0, which would turn the pixel transparent.
          const uint32_t* marks = picture.pixels.data() + static_cast<size_t>(y) * picture.width;
          for (LONG x = 0; x < picture.width; ++x)
            target[x] = (marks[x] & kTransparentMark) ? 0 : static_cast<BYTE>(std::min(source[x] + 1, 255));
        }
        bxFreeDibBlock(mapped);
      }
    }
  }
  bxFreeDibBlock(deep);
  return result;
}

}  // namespace

bxPackedDib PictureToDib(const Picture& picture, int& transparentIndex) {
  if (!picture.indices.empty()) {
    // A copy, because the transparent entry is set to 0 and the picture is const. The pixels keep
    // their indices here, so the transparent index may be other than 0.
    std::vector<uint32_t> colors = picture.colors;
    transparentIndex = picture.transparent ? picture.transparentIndex : -1;
    if (transparentIndex >= 0) colors[static_cast<size_t>(transparentIndex)] = 0;
    bxPackedDib dib = New8(picture, colors);
    if (!dib) return nullptr;
    for (LONG y = 0; y < picture.height; ++y)
      std::copy_n(picture.indices.begin() + static_cast<size_t>(y) * picture.width, picture.width,
                  bxDibXY(dib, 0, picture.height - 1 - y));
    return dib;
  }
  transparentIndex = picture.transparent ? 0 : -1;
  // Null means too many colours or no memory; both lead on to the next line.
  if (bxPackedDib dib = Exact(picture)) return dib;
  return picture.transparent ? Reduced(picture) : Deep(picture, 0);
}

}  // namespace qnd::gif
