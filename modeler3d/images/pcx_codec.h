// PCX pictures: run-length files of 1, 2, 4 and 8 bits per pixel (single
// plane or bit planes) are read as 8-bit palette indices; 8-bit single-plane
// files are written with the 256-colour palette block at the end.
#pragma once

#include <cstdint>
#include <vector>

#include "images/palette.h"
#include "images/picture_codec.h"

// Holds the raw 128-byte header as the single source of the layout: the accessors for bits, planes
// and line length decode header_ on each call, so whatever changes those bytes changes the
// decoding too. EnsureHeader fills the remaining state for reading and WriteHeader for writing.
class PcxCodec : public PictureCodec {
 public:
  static constexpr int kHeaderSize = 128;
  static constexpr int kPaletteBlock = 769;

  explicit PcxCodec(const char* name);
  ~PcxCodec() override = default;

  // The size is answered as 0 by 0; ReadHeader gives the real one.
  void GetSize(int size[2]) override { size[0] = size[1] = 0; }
  const uint8_t* GetRow(uint8_t* buffer, int y, const PixelFormat* format) override;
  const uint8_t* GetRowSpan(uint8_t* buffer, const Rect* rect, const PixelFormat* format) override;
  void PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) override;

  int Open(int mode, int share) override;
  int Close() override;
  int ReadHeader(int* width, int* height, double* aspect, PixelFormat* format) override;
  int WriteHeader(int width, int height, double aspect, const PixelFormat* format, int option,
                  int resolution) override;
  int WriteFileHeader() override;
  int ReadRows(int first, int count, uint8_t* buffer, const PixelFormat* format) override;
  int WriteRows(int first, int count, const uint8_t* rows, const PixelFormat* format) override;
  int Reserved1(int) override { return codec_error::kNotSupported; }
  int Reserved2(int) override { return codec_error::kNotSupported; }

 private:
  int EnsureHeader();
  int ReadPaletteBlock();
  void InstallCoder();
  int TotalBits() const { return header_[64]; }
  int BitsPerPlane() const { return header_[3]; }
  int Planes() const { return header_[65]; }
  int BytesPerLine() const { return header_[66] | header_[67] << 8; }

  // Set by WriteHeader, cleared by Open and Close; rows are written only while it is 1.
  int valid_ = 0;
  int headerRead_ = 0;
  uint8_t header_[kHeaderSize] = {};
  PaletteRef palette_;
  int pcxWidth_ = 0;
  int pcxHeight_ = 0;
  int64_t dataPosition_ = 0;
  // The next row to decode or write, not the last one handled.
  int currentRow_ = 0;
  bool writing_ = false;
  // One row of 8-bit indices, kept as a member so that its storage is reused between calls.
  std::vector<uint8_t> raw_;
};
