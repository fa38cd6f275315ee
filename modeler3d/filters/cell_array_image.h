// The images that hold the raster a filter played as cell arrays: one class
// per bits per pixel, each giving its size and pixel format and converting
// its stored rows (bottom row first) into the pixels asked for.
#pragma once

#include <memory>

#include "filters/filter_codec.h"

class CellArrayImage : public FilterCodec {
 public:
  explicit CellArrayImage(const char* sourceName) : FilterCodec(sourceName, 0) {}

  int GetImageInfo(int* width, int* height, double* aspect, PixelFormat* format) override;
  int ReadRow(int row, int count, uint8_t* destination, const PixelFormat* format) override;
  const uint8_t* ConvertRow(uint8_t* destination, const uint8_t* source, int count, const PixelFormat* format,
                            int row) override;

  // The format the stored pixels are converted into before the caller's.
  virtual void NativeFormat(PixelFormat* format) const = 0;
  // The code the header reports when it is not the native one; 0 otherwise.
  virtual uint16_t HeaderCode() const { return 0; }
  // Bytes of one stored row that hold pixels.
  virtual int64_t RowBytes(int width) const = 0;
  // One stored row into the native format.
  virtual void Expand(uint8_t* destination, const uint8_t* source, int count) const = 0;
};

// The image class for the bits per pixel (0, 1, 4, 8, 24, 32); NULL for others.
std::unique_ptr<CellArrayImage> CreateCellArrayImage(int bitsPerPixel, const char* sourceName);
