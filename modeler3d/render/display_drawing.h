// Drawing on the display producer in the renderer's coordinates (y upward).
// The pen, the lines and the line colour of the editing overlay are the
// scene's (DisplayMoveTo, DisplayLineTo, SetLineColor); these complete them.
#pragma once

#include <cstdint>

// Sets (x, height - y - 1) in every consumer that supports it, with the high
// bytes of the three 16-bit values.
void DisplaySetPixel(int x, int y, std::uint16_t red, std::uint16_t green, std::uint16_t blue);
void GetLineColor(std::uint16_t* red, std::uint16_t* green, std::uint16_t* blue, std::uint16_t* fourth);
