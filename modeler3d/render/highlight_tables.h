// The brightening and highlight lobe tables of the light models, and the
// row buffers that hold one scan line of colours and depths.
#pragma once

#include <cstdint>

#include "geometry/pools.h"
#include "images/image_types.h"

// The renderer's limit on the output width.
inline constexpr int kMaxRasterWidth = 8192;

// Strength of the brightening (set per object); below 5 nothing brightens.
extern std::uint16_t HighlightLevel;
// Depth distance over which the row blend weight runs from 0 to 256.
extern std::uint16_t BlendRange;
// 128 rows of 64 bytes, and 128 rows of 27 16-bit lobe values; -1 when absent.
extern PoolHandle FalloffBytes;
extern PoolHandle HighlightLobes;

// The four row buffers, the first one colour per column (NULL when absent),
// and the usable length of the fourth.
PaletteColor* RowColours();
std::uint16_t* RowDepths();
std::uint16_t* RowValues();
std::uint16_t* RowScanValues();
extern int RowScanLength;

// Allocates the row buffers that are missing, builds both tables and clears
// the background-picture flag. Answers 0, also when a buffer is missing.
int AllocRowBuffers();
int FreeRowBuffers();
void BuildHighlightTables();
// Intensity a (0..255) brightened toward white by angle index b (0..127).
std::uint16_t Brighten(int a, int b);
// The lobe value (0..65528) of sharpness a (0..26) at the angle in radians.
std::uint16_t HighlightLookup(int a, double angle);
inline constexpr int kBlendBehind = 1;
inline constexpr int kBlendInFront = 2;
void BlendIntoRow(int kind, int column, std::uint16_t depth, int red, int green, int blue);
