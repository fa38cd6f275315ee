// Truevision TGA pictures: colour-mapped, true-colour and grey, plain and
// run-length, read and written; every written file ends with a TGA 2.0
// extension area and footer naming the software.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "images/palette.h"
#include "images/picture_codec.h"

struct TgaHeader {
  static constexpr int kSize = 18;

  int valid = 0;
  uint8_t idLength = 0;
  uint8_t colourMapType = 0;
  int imageType = 0;
  uint16_t mapFirst = 0;
  uint16_t mapLength = 0;
  uint8_t mapEntrySize = 0;
  uint16_t xOrigin = 0;
  uint16_t yOrigin = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  uint8_t depth = 0;
  uint8_t descriptor = 0;
  double aspect = 1.0;
  uint8_t premultiplied = 0;
  int32_t scanLineOffset = 0;
  PaletteRef palette;
  int headerWritten = 0;

  bool RunLength() const { return imageType >= 9; }
  bool ColourMapped() const { return imageType == 1 || imageType == 9; }
  // The pixel format of the file's stored pixels.
  uint16_t FileCode() const;
  // Bytes of one stored pixel.
  int PixelBytes() const;
  int64_t MapBytes() const;
};

class TgaCodec : public PictureCodec {
 public:
  static constexpr int kExtensionSize = 495;
  static constexpr int kFooterSize = 26;

  explicit TgaCodec(const char* name);
  ~TgaCodec() override = default;

  void GetSize(int size[2]) override;
  const uint8_t* GetRow(uint8_t* buffer, int y, const PixelFormat* format) override;
  const uint8_t* GetRowSpan(uint8_t* buffer, const Rect* rect, const PixelFormat* format) override;
  void PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) override;

  void GetPictureFile(PictureFile* out) override;
  int Open(int mode, int share) override;
  int Close() override;
  int ReadHeader(int* width, int* height, double* aspect, PixelFormat* format) override;
  // option bit 0: run-length; bit 1: premultiplied alpha.
  int WriteHeader(int width, int height, double aspect, const PixelFormat* format, int option,
                  int resolution) override;
  int WriteFileHeader() override;
  int ReadRows(int first, int count, uint8_t* buffer, const PixelFormat* format) override;
  int WriteRows(int first, int count, const uint8_t* rows, const PixelFormat* format) override;
  int Reserved1(int) override { return 3; }
  int Reserved2(int) override { return 3; }

  // Reduces 32-bit pixels to 5-5-5 words with an error carried across
  // pixels, rows and files; bit 15 from the alpha byte when alphaBit.
  static void DitherTo555(uint8_t* destination, const uint8_t* source, int count, bool alphaBit);

 private:
  int EnsureHeader();
  int ReadFooter();
  int ReadColourMap();
  void InstallCoder();
  void SkipRows(int rows);
  void SeekStoredRow(int row);
  // Reads the next stored row's pixels as the file holds them.
  void ReadStoredPixels(uint8_t* destination);
  bool ReadStoredRow(uint8_t* destination, const PixelFormat* format);
  bool WriteStoredRow(const uint8_t* row, const PixelFormat* format);
  int WriteClosing();

  std::unique_ptr<TgaHeader> header_;
  int headerRead_ = 0;
  int currentRow_ = 0;
  int64_t dataPosition_ = 0;
  int64_t dataStart_ = 0;
  std::vector<uint8_t> raw_;
  std::vector<uint8_t> work_;
};
