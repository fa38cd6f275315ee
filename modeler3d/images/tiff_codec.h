// Baseline TIFF pictures: the first image of grey (8-bit or 1-bit),
// palette, RGB and RGBA files in strips, uncompressed, LZW (with or without
// horizontal differencing) or PackBits, in either byte order; written
// little-endian with one strip per row, uncompressed or LZW.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "images/palette.h"
#include "images/picture_codec.h"

namespace tiff_error {
// An unsupported or inconsistent file.
inline constexpr int kUnsupported = 29;
// A required tag missing, or a directory value that cannot be read.
inline constexpr int kDirectory = 30;
}  // namespace tiff_error

struct TiffInfo {
  int valid = 0;
  int byteOrder = 1;  // 1 little-endian, 0 big-endian
  int width = 0;
  int rowsPerStrip = 0;
  int samples = 1;
  int bits[12] = {};
  int planar = 1;
  int compression = 1;
  int photometric = 1;
  int strips = 0;
  int64_t startPosition = 0;
  int64_t dataStart = 0;
  std::vector<uint32_t> stripOffsets;
  std::vector<uint32_t> stripByteCounts;
  int height = 0;
  int predictor = 1;
  uint32_t xResolution[2] = {};
  uint32_t yResolution[2] = {};
  int group = 1;
  uint16_t formatCode = 0;
  PaletteRef palette;
  int resolution = 72;
  int directoryPending = 0;
};

class TiffCodec : public PictureCodec {
 public:
  explicit TiffCodec(const char* name);
  ~TiffCodec() override;

  void GetSize(int size[2]) override { size[0] = size[1] = 0; }
  void PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) override;

  int Open(int mode, int share) override;
  int Close() override;
  int ReadHeader(int* width, int* height, double* aspect, PixelFormat* format) override;
  // option non-zero: LZW with horizontal differencing (none for palettes).
  int WriteHeader(int width, int height, double aspect, const PixelFormat* format, int option,
                  int resolution) override;
  int WriteFileHeader() override;
  int ReadRows(int first, int count, uint8_t* buffer, const PixelFormat* format) override;
  int WriteRows(int first, int count, const uint8_t* rows, const PixelFormat* format) override;
  int Reserved1(int) override { return codec_error::kNotSupported; }
  int Reserved2(int) override { return codec_error::kNotSupported; }

 private:
  int EnsureHeader();
  int ReadDirectory();
  void InstallCoder();
  void MoveToStrip(int strip);
  int StoredRowBytes() const;
  bool ReadStoredRow(uint8_t* destination);
  int ReadRow(int row, uint8_t* destination, const PixelFormat* format);
  int WriteRow(int row, const uint8_t* data, const PixelFormat* format);
  int WriteDirectory();

  std::unique_ptr<TiffInfo> info_;
  int headerRead_ = 0;
  int lastRow_ = -1;
  int currentStrip_ = 0;
  int rowInStrip_ = 0;
  bool writing_ = false;
  std::vector<uint8_t> raw_;
  std::vector<uint8_t> work_;
};
