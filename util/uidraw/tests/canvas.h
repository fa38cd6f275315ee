// A small offscreen picture to draw on and read back pixel by pixel.
#pragma once

#include <platform/afx/dc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uidrawtest {

class Canvas {
 public:
  Canvas(int width, int height, COLORREF background = RGB(255, 255, 255)) : width_(width), height_(height) {
    const HDC screen = GetDC(0);
    bitmap_.Attach(CreateCompatibleBitmap(screen, width, height));
    ReleaseDC(0, screen);
    dc_.CreateCompatibleDC(nullptr);
    old_ = ::SelectObject(dc_.m_hDC, bitmap_.m_hObject);
    dc_.FillSolidRect(0, 0, width, height, background);
  }
  ~Canvas() { ::SelectObject(dc_.m_hDC, old_); }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  CDC* dc() { return &dc_; }
  HDC hdc() const { return dc_.m_hDC; }
  COLORREF at(int x, int y) const { return dc_.GetPixel(x, y); }

  // One string per row: '#' where the pixel has `ink`, '.' elsewhere.
  std::vector<std::string> rows(COLORREF ink) const {
    std::vector<std::string> out;
    for (int y = 0; y < height_; ++y) {
      std::string row;
      for (int x = 0; x < width_; ++x) row += at(x, y) == ink ? '#' : '.';
      out.push_back(row);
    }
    return out;
  }

 private:
  int width_;
  int height_;
  CBitmap bitmap_;
  CDC dc_;
  HGDIOBJ old_ = 0;
};

}  // namespace uidrawtest
