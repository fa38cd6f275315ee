// Row helpers shared by the BMP and TIFF codecs: colour pixels delivered in
// any requested format, and rows of any format taken as 32-bit pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "images/pixel_format.h"

// Pixels of blue, green, red (and alpha when stride is 4) into the target
// format: 32-bit, 24-bit, grey, or one byte per pixel by the target
// palette's nearest colour (the 3-3-2 index without one). False for a
// target without such a form.
bool DeliverColourRow(uint8_t* destination, const uint8_t* bgr, int stride, int count, const PixelFormat* target);

// The row as blue, green, red, alpha pixels: the row itself when it is
// 32-bit, else converted into work. NULL when it cannot be converted.
const uint8_t* TakeColourRow(std::vector<uint8_t>& work, const uint8_t* row, const PixelFormat* format, int count,
                             int y);
