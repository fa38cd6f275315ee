/*
 * Copies the cropped part of a top-down 32-bit picture into one buffer holding a bitmap header and
 * bottom-up rows.
 */
#include "views/clipboard_dib.h"

#include <algorithm>
#include <cstring>

namespace {

// Writes the low byte first whatever the host's byte order: 40 becomes 40, 0, 0, 0.
void Put32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

std::vector<std::uint8_t> ClipboardDib(const std::uint8_t* pixels, int width, int height, const RECT& crop) {
  const int left = std::max(0, static_cast<int>(crop.left));
  const int top = std::max(0, static_cast<int>(crop.top));
  const int right = std::min(width, static_cast<int>(crop.right));
  const int bottom = std::min(height, static_cast<int>(crop.bottom));
  if (!pixels || right <= left || bottom <= top) return {};
  const int w = right - left;
  const int h = bottom - top;
  // 32-bit rows are always whole multiples of 4 bytes.
  const std::size_t stride = static_cast<std::size_t>(w) * 4;
  // The vector starts zeroed, so header fields not written below stay 0.
  std::vector<std::uint8_t> dib(kDibHeaderBytes + stride * static_cast<std::size_t>(h));
  std::uint8_t* header = dib.data();
  Put32(header, kDibHeaderBytes);
  Put32(header + 4, static_cast<std::uint32_t>(w));
  Put32(header + 8, static_cast<std::uint32_t>(h));
  header[12] = 1;   // planes
  header[14] = 32;  // bits per pixel; compression 0 (none)
  Put32(header + 20, static_cast<std::uint32_t>(stride * static_cast<std::size_t>(h)));
  for (int row = 0; row < h; ++row) {
    // Flips the rows: with a crop from top 2 to bottom 5, output row 0 reads source row 4 and
    // output row 2 reads source row 2.
    const std::uint8_t* from = pixels + (static_cast<std::size_t>(bottom - 1 - row) * width + left) * 4;
    std::memcpy(dib.data() + kDibHeaderBytes + stride * static_cast<std::size_t>(row), from, stride);
  }
  return dib;
}
