// A picture as the clipboard's device-independent bitmap: a 40-byte header
// without a colour table, then 32-bit rows from the bottom up.
#pragma once

#include <platform/types.h>

#include <cstdint>
#include <vector>

inline constexpr int kDibHeaderBytes = 40;

// The part `crop` of a picture whose rows run from the top, each pixel blue,
// green, red and a spare byte; the crop is held to the picture. Empty when
// nothing of it is left.
std::vector<std::uint8_t> ClipboardDib(const std::uint8_t* pixels, int width, int height, const RECT& crop);
