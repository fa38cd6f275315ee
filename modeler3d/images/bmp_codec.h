// Windows bitmap pictures: uncompressed 8-bit (with a colour table) and
// 24-bit files, rows bottom-up (or top-down for a negative height) and
// padded to 4 bytes. Other depths and compressed files are refused.
#pragma once

#include <cstdint>
#include <vector>

#include "images/palette.h"
#include "images/picture_codec.h"

class BmpCodec : public PictureCodec {
 public:
  static constexpr int kFileHeaderSize = 14;
  static constexpr int kInfoHeaderSize = 40;

  explicit BmpCodec(const char* name);
  ~BmpCodec() override = default;

  void GetSize(int size[2]) override;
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
  int64_t RowSize() const { return (static_cast<int64_t>(bits_) / 8 * bmpWidth_ + 3) & ~int64_t{3}; }
  int64_t RowOffset(int row) const;
  // Entries of the colour table written: the palette's count, or all 256.
  int TableEntries() const;

  int bmpWidth_ = 0;
  int bmpHeight_ = 0;
  int bits_ = 0;
  bool topDown_ = false;
  int headerRead_ = 0;
  PaletteRef palette_;
  int64_t dataOffset_ = 0;
  std::vector<uint8_t> raw_;
  std::vector<uint8_t> work_;
};
