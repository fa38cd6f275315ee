// Pixel formats: a format code and, for paletted codes, a shared palette
// (NULL is the system palette). ConvertRow is the one conversion point for
// rows moving between images, files and windows.
#pragma once

#include <cstdint>

#include "images/image_types.h"

class Palette;
class DepthPixelFormat;

namespace pixel_code {
inline constexpr uint16_t kNone = 0;
inline constexpr uint16_t kRawByte = 1;
inline constexpr uint16_t kRgb24 = 4;
inline constexpr uint16_t kIndexed8 = 17;
inline constexpr uint16_t kGrey8 = 33;
inline constexpr uint16_t kRgb555 = 66;
inline constexpr uint16_t kRgba32 = 68;
inline constexpr uint16_t kIndexed1 = 257;
inline constexpr uint16_t kIndexed4 = 259;
inline constexpr uint16_t kPaletted = 0x10;
}  // namespace pixel_code

class PixelFormat {
 public:
  PixelFormat() = default;
  explicit PixelFormat(uint16_t code) : code_(code) {}
  PixelFormat(const PixelFormat& other);
  // Takes a reference to the palette, then drops it again when it equals
  // the system palette (code 17 only).
  PixelFormat(uint16_t code, Palette* palette);
  PixelFormat& operator=(const PixelFormat& other);
  virtual ~PixelFormat();

  virtual int BytesPerPixel() const;

  uint16_t GetCode() const { return code_; }
  void SetCode(uint16_t code);
  void ResetWithoutRelease(uint16_t code);
  Palette* GetPalette() const { return palette_; }
  void SetPalette(Palette* palette);

  bool IsSame(const PixelFormat& other) const;
  bool Matches(const PixelFormat& other) const { return IsSame(other); }

  // Converts count pixels of a row in the source format into this format.
  // Answers the source itself when the formats are the same, NULL for a
  // NULL destination or an unsupported pair, else the destination.
  const uint8_t* ConvertRow(uint8_t* destination, const uint8_t* source, const PixelFormat* sourceFormat, int count,
                            int y) const;
  uint8_t* ConvertFromDepth(uint8_t* destination, const uint8_t* source, const DepthPixelFormat* depthFormat,
                            int count) const;

 protected:
  void TakePalette(Palette* palette);
  void ReleasePalette();
  void ApplySystemPaletteRule();

  uint16_t code_ = 0;
  Palette* palette_ = nullptr;
};

// The format of pixels in files: its BytesPerPixel is the stored size.
class PackedPixelFormat : public PixelFormat {
 public:
  PackedPixelFormat() = default;
  explicit PackedPixelFormat(uint16_t code) : PixelFormat(code) {}
  PackedPixelFormat(uint16_t code, Palette* palette) : PixelFormat(code, palette) {}
  PackedPixelFormat(const PackedPixelFormat& other) = default;
  PackedPixelFormat& operator=(const PixelFormat& other);
  PackedPixelFormat& operator=(const PackedPixelFormat& other) {
    return *this = static_cast<const PixelFormat&>(other);
  }
  ~PackedPixelFormat() override = default;

  int BytesPerPixel() const override;
  // Entry `index` of the format's own palette, or without one of the
  // system palette (the 3-3-2 colour cube); black for an index outside 0-255.
  PaletteColor GetPaletteEntry(int index) const;
  // The in-memory format for rows of this file format.
  void GetStorageFormat(PixelFormat* out) const;
};

// A format named by its bit depth, as device-independent bitmaps give it.
class DepthPixelFormat : public PixelFormat {
 public:
  explicit DepthPixelFormat(int bits);
  DepthPixelFormat(int bits, Palette* palette);
  ~DepthPixelFormat() override = default;

  int GetBits() const { return bits_; }
  uint8_t* PackRow(uint8_t* destination, const uint8_t* source, const PixelFormat* sourceFormat, int count,
                   int y) const;

 private:
  static uint16_t CodeForBits(int bits);
  int bits_;
};
