// The galleries' bitmap strips, rendered by the program from its presets:
// twelve 93 x 70 cells down one column each, a bevelled letter in each
// material, a letter with each bevel, and a letter with each motion's path.
// Written as 24-bit BMP files (materials.bmp, bevels.bmp, motions.bmp) for
// the galleries' resource script; the maps must be in the maps folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

inline constexpr int kCellWidth = 93, kCellHeight = 70;

// One cell's pixels, red, green, blue from the top row.
using Cell = std::vector<std::uint8_t>;

struct Strip {
  std::vector<Cell> cells;
  // The cells down one column.
  bool WriteBmp(const std::filesystem::path& file) const;
};

// The scene rendered at the size given, averaged down to a cell.
Cell RenderCell(int width, int height);

bool WriteGalleryStrips(const std::filesystem::path& folder);
