// Old picture black, new picture white, on memory DCs of the software GDI;
// a virtual clock so clock-paced transitions are deterministic.
#pragma once

#include <gtest/gtest.h>

#include <platform/clock.h>
#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "transitions/transition.h"

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Step calls in progress mode, from scratch and continuing.
constexpr DWORD kProgress = trn::kStep | trn::kProgress;
constexpr DWORD kContinuing = trn::kStep | trn::kProgress | trn::kContinue;

// The header of a top-down 32-bit DIB.
inline BITMAPINFO TopDown32(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  return info;
}

// A memory DC over a 32-bit bitmap filled with one colour.
class Canvas {
 public:
  Canvas(int width, int height, COLORREF colour) : width_(width), height_(height) {
    dc_ = CreateCompatibleDC(0);
    bitmap_ = CreateBitmap(width, height, 1, 32, nullptr);
    old_ = SelectObject(dc_, bitmap_);
    Fill(colour);
  }
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  void Fill(COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all{0, 0, width_, height_};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }
  HDC dc() const { return dc_; }
  RECT rect() const { return RECT{0, 0, width_, height_}; }
  COLORREF at(int x, int y) const { return GetPixel(dc_, x, y) & 0xFFFFFF; }
  bool white(int x, int y) const { return at(x, y) == kWhite; }
  // Rows top to bottom, each pixel 0x00RRGGBB as a DIB holds it: read in
  // one call rather than pixel by pixel through the drawing layer.
  std::vector<uint32_t> Rows(int top, int bottom) const {
    std::vector<uint32_t> rows(static_cast<size_t>(width_) * static_cast<size_t>(std::max(bottom - top, 0)));
    if (rows.empty()) return rows;
    BITMAPINFO info = TopDown32(width_, height_);
    GetDIBits(dc_, bitmap_, static_cast<UINT>(top), static_cast<UINT>(bottom - top), rows.data(), &info, DIB_RGB_COLORS);
    return rows;
  }
  static uint32_t DibValue(COLORREF c) {
    return (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
  }
  // Rows wholly of the colour are told by one comparison each.
  int Count(COLORREF colour, RECT r) const {
    const std::vector<uint32_t> rows = Rows(r.top, r.bottom);
    const uint32_t want = DibValue(colour);
    const std::vector<uint32_t> solid(static_cast<size_t>(std::max<LONG>(r.right - r.left, 0)), want);
    int n = 0;
    for (int y = 0; y < r.bottom - r.top; ++y) {
      const uint32_t* row = rows.data() + static_cast<size_t>(y) * static_cast<size_t>(width_) + r.left;
      if (std::memcmp(row, solid.data(), solid.size() * sizeof(uint32_t)) == 0) {
        n += static_cast<int>(solid.size());
        continue;
      }
      for (size_t x = 0; x < solid.size(); ++x) n += (row[x] & 0xFFFFFF) == want ? 1 : 0;
    }
    return n;
  }
  int Count(COLORREF colour) const { return Count(colour, rect()); }
  // One character per pixel: '#' new (white), '.' old (black), '?' other.
  std::string Row(int y, int from = 0, int to = -1) const {
    const std::vector<uint32_t> row = Rows(y, y + 1);
    std::string s;
    for (int x = from; x < (to < 0 ? width_ : to); ++x) {
      const uint32_t v = row[static_cast<size_t>(x)] & 0xFFFFFF;
      s += v == DibValue(kWhite) ? '#' : v == DibValue(kBlack) ? '.' : '?';
    }
    return s;
  }

 private:
  int width_, height_;
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
};

class TransitionTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetClockSource(clock); }
  void TearDown() override {
    platform::display::InjectKey(VK_ESCAPE, false);
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    }
    platform::SetClockSource(nullptr);
  }

  // One handler call over the whole of old (destination) and new (source).
  static LONG Op(DWORD op, trnInstance* t, Canvas& old, Canvas& fresh, LONG start = 0, LONG target = 0) {
    const RECT d = old.rect(), s = fresh.rect();
    return trnDispatch(op, t, start, target, old.dc(), &d, fresh.dc(), &s);
  }

  std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>(1000);
};
