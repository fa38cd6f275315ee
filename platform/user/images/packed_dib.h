// Packed DIBs from resources and files (header, colour table and pixels in
// one block) checked against their length before any pixel is read, and
// made into gdi bitmaps.
#pragma once

#include <platform/types.h>

#include <span>
#include <vector>

namespace platform::user {

struct BitmapOptions {
  bool dibSection = false;  // keep the DIB's own format
  int width = 0;            // 0: the picture's own size
  int height = 0;
  bool map3dColors = false;   // greys of the table become the 3D colours
  bool transparent = false;   // the first pixel's table entry becomes the window colour
};

// A device bitmap of the screen's format, or a DIB section; 0 with
// ERROR_INVALID_DATA for damaged bytes.
HBITMAP CreateBitmapFromPackedDib(std::span<const BYTE> dib, const BitmapOptions& options);

// The packed DIB of a .bmp file's bytes (the file header dropped, the
// pixels taken from where the header says); empty when it is not one.
std::vector<BYTE> PackedDibOfBmpFile(std::span<const BYTE> file);

}  // namespace platform::user
