// Reading GIF files: counting the images, and decoding one image composited
// over the ones before it on a canvas of the logical screen.
#pragma once

#include <platform/types.h>

#include <cstdint>
#include <vector>

namespace qnd::gif {

// Canvas pixels: red, green and blue in the low three bytes; the top byte
// marks a transparent pixel.
constexpr uint32_t kTransparentMark = 0xFF000000u;
// More canvas pixels than this are refused.
constexpr uint64_t kMaxCanvasPixels = 2097152;

// Either composited colours in `pixels`, or, for an image decoded whole on
// a fresh canvas, its colour indices with the colour table.
struct Picture {
  LONG width = 0;
  LONG height = 0;
  std::vector<uint32_t> pixels;  // rows top to bottom
  std::vector<BYTE> indices;     // rows top to bottom
  std::vector<uint32_t> colors;  // the indices' table, 256 entries
  int transparentIndex = -1;     // with `indices`
  WORD x = 0;
  WORD y = 0;
  WORD delay = 0;  // hundredths of a second
  bool transparent = false;  // any pixel marked
  LONG loopCount = -1;  // from a looping extension before the image
};

// Counts the images of the GIF at the reader's position. kOk with the count
// (which may be 0), or a codec code.
int CountImages(LONG stream, int& count);

// Decodes image `wanted` (from 0). kOk, or a codec code (kFrameRange when
// the file has fewer images).
int ReadImage(LONG stream, int wanted, Picture& picture);

}  // namespace qnd::gif
