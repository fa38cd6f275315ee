/*
 * Sizes and zero-fills a picture's pixels, and feeds a whole picture to a row writer, stopping at
 * the first failure.
 */
#include "kit_raster.h"

bool KitRaster::Allocate(int w, int h, int b) {
  // A refused size leaves the raster unchanged.
  if (w <= 0 || h <= 0 || w > 65535 || h > 65535) return false;
  width = w;
  height = h;
  bits = b;
  pixels.assign(static_cast<size_t>(Stride() * h), 0);
  return true;
}

int KitWriteRows(std::unique_ptr<KitRowWriter> writer, const KitRaster& raster) {
  if (!writer) return kit_result::kCannotOpen;
  for (int y = 0; y < raster.height; ++y)
    if (const int result = writer->Row(raster.Row(y))) return result;
  return writer->Finish();
}
