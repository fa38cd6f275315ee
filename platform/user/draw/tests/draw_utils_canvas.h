// A 24-bit canvas for the classic drawing tests, read back as rows of
// letters naming the default system colours.
#pragma once

#include "gdi/tests/gdi_fixtures.h"

#include <platform/user/draw_utils.h>
#include <platform/user/image_list.h>
#include <platform/user/metrics.h>

#include <string>
#include <vector>

namespace draw_test {

// The untouched background.
constexpr COLORREF kPaper = RGB(1, 2, 3);

// F face, S shadow, H highlight, D dark shadow, L light, W window,
// T text (window text, button text and frame are black), '.' paper, '?'
// anything else.
inline char Letter(COLORREF c) {
  if (c == kPaper) return '.';
  if (c == GetSysColor(COLOR_3DHILIGHT)) return 'H';
  if (c == GetSysColor(COLOR_3DLIGHT)) return 'L';
  if (c == GetSysColor(COLOR_3DFACE)) return 'F';
  if (c == GetSysColor(COLOR_3DSHADOW)) return 'S';
  if (c == GetSysColor(COLOR_3DDKSHADOW)) return 'D';
  return '?';
}

class Canvas {
 public:
  Canvas(int width, int height) : dib_(width, height, 24), width_(width), height_(height) { Clear(); }

  HDC dc() const { return dib_.dc(); }
  HBITMAP bitmap() const { return dib_.bitmap(); }
  void Clear() const {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) Set(x, y, kPaper);
  }
  COLORREF At(int x, int y) const {
    const uint32_t v = dib_.get(x, y);
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }
  void Set(int x, int y, COLORREF c) const {
    dib_.set(x, y, (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c));
  }
  // The rectangle's pixels as letters (or the given naming), one string a row.
  template <class Name = char (*)(COLORREF)>
  std::vector<std::string> Rows(const RECT& r, Name name = Letter) const {
    std::vector<std::string> rows;
    for (int y = r.top; y < r.bottom; ++y) {
      std::string row;
      for (int x = r.left; x < r.right; ++x) row.push_back(name(At(x, y)));
      rows.push_back(row);
    }
    return rows;
  }
  std::vector<std::string> All() const { return Rows(RECT{0, 0, width_, height_}); }

 private:
  gdi_test::DibDC dib_;
  int width_;
  int height_;
};

}  // namespace draw_test
