/*
 * Builds palette images and catalog files as byte vectors and writes such bytes to disk. The
 * palette and the nearest-colour lookup share one order, red * 36 + green * 6 + blue, so the
 * indexes are right only for an image that carries that palette. The image builder asks a callback
 * for each pixel's index, and the catalog builder joins a thumbnail and an object behind a fixed
 * header.
 */
#include "catalog_writer.h"

#include <fstream>

namespace {

void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  out[at] = static_cast<std::uint8_t>(v);
  out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Rounds to the nearest of six levels spaced 51 apart: 25 gives 0, 26 gives 1 and 255 gives 5.
int CubeLevel(std::uint8_t value) { return (value + 25) / 51; }

}  // namespace

std::vector<CatalogColour> CubePalette() {
  std::vector<CatalogColour> table;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        table.push_back({static_cast<std::uint8_t>(r * 51), static_cast<std::uint8_t>(g * 51),
                         static_cast<std::uint8_t>(b * 51)});
  // The cube fills 6 * 6 * 6 = 216 entries; the other 40 are black.
  table.resize(256, CatalogColour{0, 0, 0});
  return table;
}

std::uint8_t NearestCubeIndex(CatalogColour c) {
  // White gives 5 * 36 + 5 * 6 + 5 = 215, the last cube entry, so the result never points into the
  // black rest.
  return static_cast<std::uint8_t>(CubeLevel(c.red) * 36 + CubeLevel(c.green) * 6 + CubeLevel(c.blue));
}

std::vector<std::uint8_t> EightBitBmp(int width, int height, const std::vector<CatalogColour>& table,
                                      const std::function<std::uint8_t(int x, int y)>& index) {
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 takes 8.
  const std::size_t stride = (static_cast<std::size_t>(width) + 3) / 4 * 4;
  const std::size_t offset = 14 + 40 + 256 * 4;
  // Starting from zeros covers the header fields not set below, the fourth byte of each colour and
  // the row padding.
  std::vector<std::uint8_t> out(offset + stride * static_cast<std::size_t>(height), 0);
  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 2, static_cast<std::uint32_t>(out.size()));
  Put32(out, 10, static_cast<std::uint32_t>(offset));
  Put32(out, 14, 40);
  Put32(out, 18, static_cast<std::uint32_t>(width));
  Put32(out, 22, static_cast<std::uint32_t>(height));
  Put16(out, 26, 1);
  Put16(out, 28, 8);
  Put32(out, 46, 256);
  for (std::size_t i = 0; i < 256 && i < table.size(); ++i) {
    out[54 + i * 4] = table[i].blue;
    out[54 + i * 4 + 1] = table[i].green;
    out[54 + i * 4 + 2] = table[i].red;
  }
  // A positive height means rows are stored bottom up, so y = 0 goes into the last row of the
  // file.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      out[offset + static_cast<std::size_t>(height - 1 - y) * stride + static_cast<std::size_t>(x)] = index(x, y);
  return out;
}

std::vector<std::uint8_t> CatalogFileBytes(std::span<const std::uint8_t> thumbnail, std::span<const std::uint8_t> object,
                                           std::uint32_t kind, bool signature) {
  // The thumbnail always starts at byte 256. Without the signature the first four bytes stay zero.
  std::vector<std::uint8_t> out(256, 0);
  if (signature) Put32(out, 0, 65011);
  Put32(out, 4, kind);
  out.insert(out.end(), thumbnail.begin(), thumbnail.end());
  out.insert(out.end(), object.begin(), object.end());
  return out;
}

bool WriteHostFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary);
  // If the file could not be opened, the stream is already in a failed state, so nothing is
  // written and the result is false.
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}
