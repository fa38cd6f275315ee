// Writes object catalog files (".cco"): the 256-byte header with the
// signature and the kind, a thumbnail as a complete 8-bit BMP file, then
// the object's group file image. The program only reads them; the sample
// catalog, the tests and the benchmark make theirs here.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

struct CatalogColour {
  std::uint8_t red, green, blue;
};

// The 216 colours of a 6 x 6 x 6 cube, then black to 256 entries.
std::vector<CatalogColour> CubePalette();
// The palette index nearest a colour in CubePalette.
std::uint8_t NearestCubeIndex(CatalogColour colour);
// A bottom-up 8-bit BMP file with a full 256-entry table; `index` gives the
// pixel at (x, y), y downwards.
std::vector<std::uint8_t> EightBitBmp(int width, int height, const std::vector<CatalogColour>& table,
                                      const std::function<std::uint8_t(int x, int y)>& index);
// The catalog file: signature 65011 (unless `signature` is false), the kind,
// zeros to 256, the thumbnail, the object.
std::vector<std::uint8_t> CatalogFileBytes(std::span<const std::uint8_t> thumbnail, std::span<const std::uint8_t> object,
                                           std::uint32_t kind = 1, bool signature = true);
// Writes the bytes to a host path; false on failure.
bool WriteHostFile(const std::string& path, std::span<const std::uint8_t> bytes);
