// A white canvas (24 bits unless told) in a memory DC that is the engine's current DC while
// it lives, for tests that paint through the engine and read pixels back.
#pragma once

#include <platform/gdi.h>

#include <algorithm>

#include "render/draw_state.h"

class EngineCanvas {
 public:
  static constexpr COLORREF kWhite = RGB(255, 255, 255);

  EngineCanvas(int width, int height, WORD depth = 24) : width_(width), height_(height) {
    dc_ = CreateCompatibleDC(0);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, depth, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, 0, 0);
    old_ = SelectObject(dc_, bitmap_);
    PatBlt(dc_, 0, 0, width, height, WHITENESS);
    previous_ = gfxSetCurrentDC(dc_);
  }
  ~EngineCanvas() {
    gfxSetCurrentDC(previous_);
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  EngineCanvas(const EngineCanvas&) = delete;
  EngineCanvas& operator=(const EngineCanvas&) = delete;

  HDC dc() const { return dc_; }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y) & 0xFFFFFF; }
  // The number of pixels in the area that are not white.
  int NotWhite(const RECT& area) const {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) n += At(x, y) != kWhite;
    }
    return n;
  }
  int NotWhite() const { return NotWhite({0, 0, width_, height_}); }
  // The bounds of the pixels that are not white.
  RECT Inked() const {
    RECT r{width_, height_, 0, 0};
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        if (At(x, y) == kWhite) continue;
        r = {std::min<LONG>(r.left, x), std::min<LONG>(r.top, y), std::max<LONG>(r.right, x + 1),
             std::max<LONG>(r.bottom, y + 1)};
      }
    }
    return r;
  }

 private:
  int width_;
  int height_;
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
  HDC previous_ = 0;
};
