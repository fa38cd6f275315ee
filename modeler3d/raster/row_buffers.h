// The row buffers of the span stage, shared by the scan converter's stages:
// colour (blue, green, red, fourth byte per pixel), 16-bit depth, surface id,
// the 4 x 4 coverage mask and the fragment list head of each pixel, with the
// row's pixel range, the range the spans touched and the depth tolerance.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/raster_memory.h"

extern std::vector<std::uint8_t> ColourRow;
extern std::vector<std::uint16_t> DepthRow;
extern std::vector<std::uint16_t> SurfaceIdRow;
extern std::vector<std::uint16_t> CoverageRow;
extern std::vector<RecordLink*> FragmentRow;
extern bool FragmentsPresent;

extern int RowFirstPixel;
extern int RowLastPixel;
extern int TouchedFirst;
extern int TouchedLast;
// The pixel row being rendered; a smaller one than last seen starts a frame.
extern int CurrentRow;
extern std::uint16_t DepthTolerance;

// Sizes every row buffer for pixels 0..width-1 (the coverage row one more, as
// its clear runs one past the last pixel) and empties the fragment lists.
void SizeRowBuffers(int width);
