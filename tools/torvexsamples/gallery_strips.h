// The galleries' bitmap strips, rendered by the program from its presets:
// twelve 93 x 70 cells down one column each, a bevelled letter in each
// material, a letter with each bevel, and a letter with each motion's path.
// Written as 24-bit BMP files (materials.bmp, bevels.bmp, motions.bmp) for
// the galleries' resource script; the maps must be in the maps folder.
#pragma once

#include <filesystem>

bool WriteGalleryStrips(const std::filesystem::path& folder);
