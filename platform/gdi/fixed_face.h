// "Quendar Fixed": a bitmap face built into the layer, 8 x 16 pixel cells
// (ascent 12, descent 4) scaled by whole multiples, so that layout is exact
// on any machine whatever fonts are installed.
#pragma once

#include <cstdint>
#include <span>

namespace platform::gdi::fixed_face {

inline constexpr char kFaceName[] = "Quendar Fixed";
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 16;
inline constexpr int kAscent = 12;
// Glyph designs are 5 x 9 dots: rows 0-6 stand on the baseline, rows 7-8
// hang below it. They sit one column in from the cell's left edge.
inline constexpr int kDesignWidth = 5;
inline constexpr int kDesignHeight = 9;
inline constexpr int kDesignLeft = 1;
inline constexpr int kDesignTop = kAscent - 7;

// The 9 rows of the design for a character (bit 4 is the leftmost dot);
// characters without a design get a hollow box.
std::span<const uint8_t, kDesignHeight> Design(char32_t c);

}  // namespace platform::gdi::fixed_face
