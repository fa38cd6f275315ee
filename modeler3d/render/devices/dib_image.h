// An image of the views kept as a device bitmap in a memory DC: picture
// rows from the image producers land in it (converted to its own palette on
// palette displays), lines and fills are drawn into it, and it is blitted
// into windows.
#pragma once

#include <platform/afx.h>

#include <cstdint>

#include "images/image_base.h"
#include "images/palette.h"

class ImageSource;

// The scene's palette switch: while on, pictures shown on palette displays
// are converted to the GDI palette the view hands over.
extern std::uint8_t ScenePaletteOn;

class DibImage : public ImageBase {
 public:
  DibImage();
  ~DibImage() override;

  void GetSize(int size[2]) override;
  // Flag 0x2: rows arrive from the bottom up.
  void StartRows(int flags, const Rect* bounds) override;
  // 0, or 9 once the rows have run past the bitmap.
  int PutNextRow(const uint8_t* row, const PixelFormat* format) override;
  void PutRow(int y, const uint8_t* row, const PixelFormat* format) override;
  // Only rectangles one row high.
  void PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) override;
  void BeginDrawing() override;
  void EndDrawing() override;
  void FillRect(int x1, int y1, int x2, int y2, IntPair colour) override;
  void SetColor(int red, int green, int blue, int alpha) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;

  // A bitmap compatible with the reference DC, filled with the colour (red
  // in bits 16-23, green 8-15, blue 0-7).
  virtual bool Create(CDC* reference, const SIZE* size, std::uint32_t colour);
  virtual bool Blt(CDC* dc, int x, int y);
  virtual bool StretchBlt(CDC* dc, int x, int y, int w, int h);
  virtual bool SetupPalette(ImageSource* source);
  virtual void SetPaletteFromGdi(CPalette* source);

  CDC& MemoryDC() { return memoryDC; }

 private:
  void SelectGdiPalette(CDC& dc, CPalette** before);

  CBitmap bitmap;
  CGdiObject* selectedBefore = nullptr;
  CPen pen;
  CPen* penBefore = nullptr;
  int width = 0;
  int height = 0;
  CDC memoryDC;
  CPalette gdiPalette;
  int paletteReady = 0;
  Palette palette{0};
  int ownPalette = 0;
  int currentRow = 0;
  int rowStep = 1;
};
