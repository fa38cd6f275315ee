// The one interface of every raster image of the program: size, rows in any
// pixel format, overlay drawing, progress and status messages. Defaults
// answer "not supported" (NULL rows, 3 from PutNextRow, 0 elsewhere).
#pragma once

#include <cstdint>

#include "images/image_types.h"
#include "images/pixel_format.h"

// The interface takes these by pointer, so forward declarations are enough.
class Palette;
class PointerArray;
class PointerArray2;
class PointerArray3;

// Images cannot be copied, and the virtual destructor lets an owner delete one through a pointer
// to this base.
class ImageBase {
 public:
  ImageBase() = default;
  ImageBase(const ImageBase&) = delete;
  ImageBase& operator=(const ImageBase&) = delete;
  virtual ~ImageBase() = default;

  virtual void GetSize(int size[2]) = 0;
  // Opens a run of PutNextRow calls. ImageBuffer reads the value 2 in flags as bottom-up order and
  // places its row cursor accordingly.
  virtual void StartRows(int flags, const Rect* bounds);
  virtual void SetSourceFlags(int flags);
  virtual int BeginUpdate(const Rect* rect);
  virtual int SetPalette(Palette* palette);
  virtual int PutNextRow(const uint8_t* row, const PixelFormat* format);
  virtual int EndUpdate();
  virtual int BeginFrame(int mode);
  virtual int EndFrame();
  virtual void GetPixelFormat(PixelFormat* out);
  // The answer, not buffer, tells whether there is a row: the default returns null and leaves
  // buffer untouched.
  virtual const uint8_t* GetRow(uint8_t* buffer, int y, const PixelFormat* format);
  virtual const uint8_t* GetRowSpan(uint8_t* buffer, const Rect* rect, const PixelFormat* format);
  virtual void PutRow(int y, const uint8_t* row, const PixelFormat* format);
  virtual void PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format);
  virtual void SetBounds(const Rect* rect);
  virtual int GetWidth();
  virtual int GetHeight();
  virtual void AbortUpdate();
  virtual void BeginDrawing();
  virtual void EndDrawing();
  virtual void DrawLine(int x1, int y1, int x2, int y2, IntPair colour);
  // The direction of y is up to the override: ImageBuffer counts it upwards from the bottom edge.
  virtual void FillRect(int x1, int y1, int x2, int y2, IntPair colour);
  virtual void Clear(IntPair colour);
  virtual void SetColor(int red, int green, int blue, int alpha);
  virtual void MoveTo(int x, int y);
  virtual void LineTo(int x, int y);
  virtual void SetPixel(int x, int y, int red, int green, int blue);
  virtual void BeginXorDrawing();
  virtual void EndXorDrawing();
  virtual void XorMoveTo(int x, int y);
  virtual void XorLineTo(int x, int y);
  virtual void AddFlarePoint(int a, int b, int c, int d);
  virtual void HandleMessage(PointerArray* message);
  virtual int AskUser(PointerArray2* question);
  virtual void ShowProgress(PointerArray3* progress);
  virtual double GetZoom();

  const Rect& Bounds() const { return bounds_; }

 protected:
  // Right and bottom are exclusive: {0, 0, 640, 480} is 640 wide and 480 high.
  Rect bounds_;
};
