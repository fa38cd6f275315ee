// Rows written straight into a DC's pixels: a producer of 32-bit pictures
// (blue, green, red and an unused byte a pixel) that would draw each one 1:1
// with StretchDIBits writes it where that blit would have copied it, when
// the copy would leave every byte as it is.
#pragma once

#include <platform/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform::gdi {

// Writes the part of a picture (in its own coordinates) that lies on the
// surface: its row part.top + k goes to at + k * pitch, column part.left
// first. The pitch is negative on surfaces stored bottom row first.
using RowsWriter = std::function<bool(uint8_t* at, std::ptrdiff_t pitch, const RECT& part)>;

// Calls `write` for a width x height picture at the logical point (x, y)
// when a SRCCOPY StretchDIBits of a 32-bit DIB of that size there would
// copy its rows unchanged (no stretch, mirror, conversion or recording, and
// no clip cutting into the part on the surface), reports that part drawn and
// returns write's result; false without calling it otherwise, for the caller
// to blit.
PLATFORM_API bool DrawRowsInPlace(HDC hdc, int x, int y, int width, int height, const RowsWriter& write);

}  // namespace platform::gdi
