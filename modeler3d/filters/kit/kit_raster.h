// The raster filter kit's picture in memory and the reader and writer each
// format's filter supplies. Rows run from the top; direct colour holds red,
// green, blue (and alpha) bytes, paletted pictures one index a pixel.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct KitRaster {
  int width = 0;
  int height = 0;
  int bits = 24;  // 8 (indices into palette), 24 or 32
  std::vector<std::array<uint8_t, 3>> palette;
  std::vector<uint8_t> pixels;

  int64_t Stride() const { return (int64_t{bits} * width + 31) / 32 * 4; }
  uint8_t* Row(int y) { return pixels.data() + Stride() * y; }
  const uint8_t* Row(int y) const { return pixels.data() + Stride() * y; }
  bool Allocate(int w, int h, int b);
};

struct KitOptions {
  int compression = 0;
  int quality = 75;
  int progressive = 0;
  int interlace = 0;
  int transparent = 0;
  std::array<uint8_t, 3> transparentColour{};
  int bitmapMode = 0;
};

// The most pixels a picture read through the kit may have: a file cannot
// make the reader hold more than a few hundred megabytes.
inline constexpr int64_t kKitMaxPixels = int64_t{1} << 26;

// Rows in each band a reader hands to its sink.
inline constexpr int kKitBandRows = 64;

// Receives a picture band by band while a reader decodes it in row order.
class KitBandSink {
 public:
  virtual ~KitBandSink() = default;
  // The picture's size, depth and palette (its pixels left empty).
  virtual int Begin(const KitRaster& header) = 0;
  // count rows from row top, each of the header's stride.
  virtual int Rows(int top, int count, const uint8_t* rows) = 0;
};

// Takes a picture row by row from the top while it is being received.
class KitRowWriter {
 public:
  virtual ~KitRowWriter() = default;
  virtual int Row(const uint8_t* row) = 0;
  virtual int Finish() = 0;
};

// Each format's filter: 0 on success, else the filter's failure result.
// A reader that decodes in row order hands its bands to the sink (when
// there is one) instead of filling the raster.
int KitReadPicture(const std::string& hostPath, KitRaster& raster, KitBandSink* sink);
int KitWritePicture(const std::string& hostPath, const KitRaster& raster, const KitOptions& options);
// Writes a whole picture through a row writer, for formats that have one.
int KitWriteRows(std::unique_ptr<KitRowWriter> writer, const KitRaster& raster);
// A writer that takes the rows as they come, or NULL when the format
// needs the whole picture (KitWritePicture).
std::unique_ptr<KitRowWriter> KitOpenRowWriter(const std::string& hostPath, const KitRaster& header,
                                               const KitOptions& options);
// The option file of the export filter, "" for formats without one.
extern const char* const kKitOptionFile;
// Direct cells arrive blue first (the order the 24-bit exporter sends to
// PNG and TIFF filters).
extern const bool kKitCellsBlueFirst;

// Failure results of the kit's filters.
namespace kit_result {
inline constexpr int kOk = 0;
inline constexpr int kCannotOpen = 2;
inline constexpr int kBadFile = 3;
inline constexpr int kStopped = 4;
inline constexpr int kOutOfMemory = 18176;
}  // namespace kit_result
