// What makes pictures show on 256-colour displays as well as true-colour
// ones: conversions between the program's palettes and GDI palettes, and
// PaletteBitmap, a device bitmap with its own palette loaded from a bitmap
// resource or a BMP file.
#pragma once

#include <platform/afx.h>

#include <cstddef>
#include <cstdint>
#include <span>

#include "images/palette.h"

void MakeEmptyPalette(Palette* p);
void MakeCopyOfPalette(Palette* p, const Palette& other);
// The GDI palette's entries as blue, green, red, 0.
void PaletteFromGdi(Palette* p, CPalette* source);
// A 256-entry GDI palette of p's colours (PC_NOCOLLAPSE) replaces target's.
bool CreateGdiPalette(const Palette* p, CPalette* target);

class PaletteBitmap : public CBitmap {
 public:
  PaletteBitmap();
  ~PaletteBitmap() override;

  virtual bool LoadFromResource(int id);
  virtual bool LoadFromFile(const char* path);
  // A whole BMP file in memory (file header first); the rows are those at
  // bfOffBits. Bytes past bfSize are not looked at. The bitmap is made
  // compatible with `screen`, the desktop's DC, or one taken for the call
  // when it is 0 (a caller loading many pictures takes it once).
  bool LoadFromFileImage(std::span<const std::uint8_t> file, HDC screen = 0);
  virtual SIZE* GetSize(SIZE* out);
  virtual CPalette* GetPalette();
  virtual bool IsLoaded();
  virtual bool Draw(CDC* dc, int x, int y, int sourceX, int sourceY);

  bool MakePaletteFromHeader(const BITMAPINFOHEADER* bi, std::span<const std::uint8_t> colours);
  bool HasPalette() const { return hasPalette != 0; }

 private:
  // A packed DIB (header, colour table, rows) checked against its size.
  bool LoadFromDib(std::span<const std::uint8_t> dib, HDC screen = 0);

  BITMAPINFOHEADER header{};
  CPalette palette;
  int hasPalette = 0;
};

// Largest BMP file read whole.
inline constexpr std::size_t kMaxBitmapFileBytes = 256u << 20;
