// The drawing surface of a scene or picture view: an off-screen bitmap that
// renderers, picture readers and tools reach as an ImageBase. Lines and
// pixels are batched into a memory DC and the changed rectangle is copied to
// the window; rows arrive in bands converted to the screen's format.
#pragma once

#include <platform/gdi.h>
#include <platform/user.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "images/image_base.h"
#include "images/palette.h"
#include "images/pixel_format.h"
#include "views/surface_gdi.h"

namespace views {

// 4096 x 4096: room for a maximised view on any screen of today.
inline constexpr int64_t kMaxOffscreenPixels = 16'777'216;
// Bytes of converted rows copied to GDI at once.
inline constexpr int kBandBytes = 0xE000;
// The window timer that shows a slowly filling band.
inline constexpr UINT_PTR kFlushTimerId = 1;
inline constexpr UINT kFlushTimerMs = 2000;

// Consumer flags of AttachProducer (StartRows).
inline constexpr int kBottomUpRows = 2;
inline constexpr int kScanMarker = 4;
inline constexpr int kPrepareNothing = 16;

// The window-system colour of a drawing colour (red, green, blue in the
// pixel word's bytes from the third down).
COLORREF FromPaletteColor(IntPair colour);

// Called with the window DC and every rectangle copied to the window.
using OverlayFunction = void (*)(void* context, HDC window, int left, int top, int right, int bottom);

class ViewSurface : public ImageBase {
 public:
  explicit ViewSurface(SurfaceGdi& gdi = SurfaceGdi::Platform());
  ~ViewSurface() override;

  // The window the surface shows in; the view sets it once it exists.
  void SetWindow(HWND window) { window_ = window; }
  HWND Window() const { return window_; }

  void CreateOffscreenBitmap(int width, int height);
  void CreateOffscreenBitmap(SIZE size) { CreateOffscreenBitmap(size.cx, size.cy); }
  // Deletes the bitmap and the valid region; the recorded size stays.
  void DeleteOffscreenBitmap();
  HBITMAP OffscreenBitmap() const { return bitmap_; }
  HRGN ValidRegion() const { return validRegion_; }
  SIZE BitmapSize() const { return {bitmapWidth_, bitmapHeight_}; }

  void SetOverlayCallback(void* context, OverlayFunction function) {
    overlayContext_ = context;
    overlayFunction_ = function;
  }
  void SetOverlaySuppressed(bool suppressed) { overlaySuppressed_ = suppressed; }
  bool OverlaySuppressed() const { return overlaySuppressed_; }
  // A DC that a derived view lends while it paints: copies go there.
  void SetPaintDC(HDC dc) { paintDC_ = dc; }

  virtual void FillRectInDC(HDC dc, int left, int top, int right, int bottom, IntPair colour);
  virtual void FlushToWindow();

  void CreateDefaultPalette();
  HPALETTE GdiPalette() const { return gdiPalette_; }
  const PixelFormat& DisplayFormat() const { return displayFormat_; }
  int BandRows() const { return bandRows_; }
  int RowBytes() const { return rowBytes_; }

  // ImageBase: the size is the window's client area.
  void GetSize(int size[2]) override;
  // Attaches a producer (flags as above).
  void StartRows(int flags, const Rect* bounds) override;
  // Begins a progressive region.
  int BeginUpdate(const Rect* rect) override;
  int SetPalette(Palette* palette) override;
  int PutNextRow(const uint8_t* row, const PixelFormat* format) override;
  // Shows what waits: the polyline batch in a pass, else the band's rows.
  int EndUpdate() override;
  // Reads rect's rows top to bottom - 1 as 32-bit or paletted pixels.
  const uint8_t* GetRowSpan(uint8_t* destination, const Rect* rect, const PixelFormat* format) override;
  void PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) override;
  // The end of an image: marker painted black, band shown, timer stopped.
  void AbortUpdate() override;
  void BeginDrawing() override;
  void EndDrawing() override;
  void DrawLine(int x1, int y1, int x2, int y2, IntPair colour) override;
  void FillRect(int left, int top, int right, int bottom, IntPair colour) override;
  void SetColor(int red, int green, int blue, int fourth) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void SetPixel(int x, int y, int red, int green, int blue) override;
  void BeginXorDrawing() override;
  void EndXorDrawing() override;
  void XorMoveTo(int x, int y) override;
  void XorLineTo(int x, int y) override;

 protected:
  // Where the view is scrolled to; rows without a bitmap are placed by it.
  virtual POINT ScrollPosition() const { return {0, 0}; }
  // After a band was shown; the base view reports the elapsed time here.
  virtual void BandShown() {}

  SurfaceGdi& Gdi() { return gdi_; }
  // The memory DC of a buffered drawing pass (it holds the bitmap), else 0.
  HDC DrawingPassDC() const { return xorPass_ ? 0 : drawDC_; }
  void CallOverlay(HDC dc, int left, int top, int right, int bottom);

 private:
  static constexpr int kPointLimit = 1000;
  static constexpr int kPixelLimit = 100;

  void ExtendDirtyRect(int x, int y);
  void StartPolyline(int x, int y);
  void AddPolylinePoint(int x, int y);
  void FlushPolylines();
  void FlushPixels();
  void AddPixel(int x, int y, COLORREF colour);
  void DropPen();
  void RebuildGdiPalette();
  int ScreenDepth() const;

  void BeginBand(const Rect& rect, int flags);
  void PutBandRow(const uint8_t* row, const PixelFormat* format);
  void BlitDibRows(int x, int y, int width, int height, int sourceX, int sourceY, UINT firstScan, UINT scanLines,
                   const uint8_t* bits, const PixelFormat& format);
  void StopFlushTimer();
  void StartFlushTimer();
  bool TakeTimerMessages();
  void DrawScanMarker(int x1, int x2, int y);
  HDC TakeWindowDC();
  void GiveBackWindowDC(HDC dc);

  SurfaceGdi& gdi_;
  HWND window_ = 0;

  Rect region_;
  PixelFormat displayFormat_;
  int bandRows_ = 0;
  int bandRow_ = 0;
  int currentRow_ = 0;
  int rowBytes_ = 0;
  int pixelBytes_ = 0;
  std::vector<uint8_t> band_;

  uint16_t lastColour_[3] = {0, 0, 0};
  RECT dirty_{};
  bool dirtyEmpty_ = true;
  HGDIOBJ oldBitmap_ = 0;
  bool penLifted_ = false;
  HBITMAP bitmap_ = 0;
  HRGN validRegion_ = 0;
  int bitmapWidth_ = 0;
  int bitmapHeight_ = 0;
  int nextRow_ = 0;
  int lastRow_ = 0;
  int imageFlags_ = 0;
  bool rendering_ = false;
  int rowsLeft_ = 0;
  bool attachPending_ = false;
  // -1 until a marker shows: an image that ends without one keeps its rows.
  int markerRow_ = -1;
  UINT_PTR flushTimer_ = 0;
  // When the flush timer's message can first wait (tick count).
  DWORD flushDue_ = 0;

  std::array<POINT, 2 * kPointLimit + 1> points_{};
  std::array<DWORD, kPointLimit / 2 + 1> counts_{};
  int currentPolyline_ = -1;
  int pointCount_ = 0;
  std::array<POINT, kPixelLimit + 1> pixelPositions_{};
  std::array<COLORREF, kPixelLimit + 1> pixelColours_{};
  int pixelCount_ = 0;

  HPALETTE gdiPalette_ = 0;
  PaletteRef palette_;
  bool defaultPalette_ = false;
  HGDIOBJ oldPen_ = 0;
  HPEN pen_ = 0;
  HDC paintDC_ = 0;
  HDC drawDC_ = 0;
  // The memory DC that bands reach the bitmap through, made at the first.
  HDC bandDC_ = 0;
  bool xorPass_ = false;
  bool overlaySuppressed_ = false;
  int segmentCount_ = 0;
  void* overlayContext_ = nullptr;
  OverlayFunction overlayFunction_ = nullptr;
};

}  // namespace views
