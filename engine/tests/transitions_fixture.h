// Old picture black, new picture white, on memory DCs of the software GDI;
// a virtual clock so clock-paced transitions are deterministic.
#pragma once

#include <gtest/gtest.h>

#include <platform/clock.h>
#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <memory>
#include <string>

#include "transitions/transition.h"

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Step calls in progress mode, from scratch and continuing.
constexpr DWORD kProgress = trn::kStep | trn::kProgress;
constexpr DWORD kContinuing = trn::kStep | trn::kProgress | trn::kContinue;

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
  int Count(COLORREF colour, RECT r) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += at(x, y) == colour ? 1 : 0;
    return n;
  }
  int Count(COLORREF colour) const { return Count(colour, rect()); }
  // One character per pixel: '#' new (white), '.' old (black), '?' other.
  std::string Row(int y, int from = 0, int to = -1) const {
    std::string s;
    for (int x = from; x < (to < 0 ? width_ : to); ++x) s += at(x, y) == kWhite ? '#' : at(x, y) == kBlack ? '.' : '?';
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
