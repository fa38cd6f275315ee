// The mip-map pyramid of a picture map: every level below the picture in one
// memory block, each half the width and height of the one above, by 2 x 2
// box averaging. The block starts with a 12-word header: the byte offsets of
// levels 1 to 11, then the number of levels written.
#pragma once

#include <cstdint>

class ImageBuffer;
class MemoryBlock;

inline constexpr int kMipLevelSlots = 11;
inline constexpr std::uint32_t kMipHeaderBytes = 48;
inline constexpr std::uint32_t kMipMaxPixels = 0x100000;

// What a frame's map description keeps of a pyramid: its level count, the
// block that holds it, the level offsets of its header, and 1 while it
// describes a pyramid.
struct MipPyramidDescription {
  std::int32_t levelCount;
  MemoryBlock* pyramid;
  std::uint32_t levelOffsets[kMipLevelSlots];
  std::int32_t inUse;
};

// Sizes the block (picture storage / 3 + 48, four times that for a paletted
// picture, whose levels hold 4-byte pixels) and fills it. -1 when the picture
// has no pixels, more than kMipMaxPixels of them, needs more levels than the
// header holds, or the block cannot be had; else 0.
int BuildMipPyramid(ImageBuffer* picture, MemoryBlock* block);
// Writes the header and the levels into a block already sized; -1 when the
// block is too small or the picture's format is not taken.
int FillMipLevels(ImageBuffer* picture, MemoryBlock* block);

// Header word i of a pyramid block (11 is the level count).
inline std::uint32_t MipHeaderWord(const std::uint8_t* block, int i) {
  const std::uint8_t* p = block + 4 * i;
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
