// A 24-bit BMP file of one colour, for the tests that import pictures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace qndtest_media {

inline void WriteBitmapFile(const std::filesystem::path& path, int w, int h, uint8_t red, uint8_t green, uint8_t blue) {
  // BMP rows are padded to a multiple of four bytes: a width of 3 needs 9 bytes and takes 12.
  const int stride = (w * 3 + 3) / 4 * 4;
  // The zero fill supplies the row padding and the header fields not set below.
  std::string bytes(54 + static_cast<size_t>(stride) * h, '\0');
  auto put = [&](size_t at, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put(2, static_cast<uint32_t>(bytes.size()), 4);
  // Pixels start after the 14-byte file header and the 40-byte info header.
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<uint32_t>(w), 4);
  put(22, static_cast<uint32_t>(h), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t at = 54 + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3;
      // Pixels are stored blue first.
      bytes[at] = static_cast<char>(blue);
      bytes[at + 1] = static_cast<char>(green);
      bytes[at + 2] = static_cast<char>(red);
    }
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace qndtest_media
