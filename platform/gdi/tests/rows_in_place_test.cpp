// Pictures written straight into a DC's pixels land exactly where and as a
// StretchDIBits of the same picture would put them, or are refused.
#include "gdi_fixtures.h"

#include <platform/gdi/rows_in_place.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 64, kHeight = 48;  // the surface
constexpr int kPictureWidth = 24, kPictureHeight = 16;

// A memory DC over a DIB section, filled with a pattern of its own.
class Canvas {
 public:
  Canvas(int bpp, bool bottomUp, bool swappedMasks) : section_(Info(bpp, bottomUp, swappedMasks)) {
    // row(0) is used as the start of one contiguous block of bytes() bytes. Both canvases of a
    // case get the same pattern, so a byte changed outside the picture shows up in the comparison.
    for (size_t i = 0; i < section_.bytes(); ++i) section_.row(0)[i] = static_cast<uint8_t>(i * 13 + 7);
  }
  HDC dc() const { return section_.dc(); }
  std::vector<uint8_t> bits() const { return {section_.row(0), section_.row(0) + section_.bytes()}; }

 private:
  static gdi_test::DibInfo256 Info(int bpp, bool bottomUp, bool swappedMasks) {
    // A negative height makes the section top-down, a positive one bottom-up.
    gdi_test::DibInfo256 info = gdi_test::MakeInfo(kWidth, bottomUp ? kHeight : -kHeight, bpp);
    if (swappedMasks) {
      // Red in the low byte: the bit fields follow the header.
      info.header.biCompression = BI_BITFIELDS;
      const DWORD masks[3] = {0x0000FF, 0x00FF00, 0xFF0000};
      std::memcpy(info.colors, masks, sizeof masks);
    }
    return info;
  }
  gdi_test::DibDC section_;
};

// The defaults describe a plain 32-bit top-down surface with an untouched DC. Where inPlace is
// false, the call must refuse and leave the pixels as they were.
struct Case {
  const char* name;
  int x, y;
  bool inPlace;
  int bpp = 32;
  bool bottomUp = false;
  bool swappedMasks = false;
  std::function<void(HDC)> prepare = [](HDC) {};
};

// At (5, 7) the picture spans columns 5 to 28 and so meets only the first rectangle, yet this clip
// is still expected to be refused. SelectClipRgn takes a copy, which lets both handles be deleted
// here.
void ClipToTwoRectangles(HDC dc) {
  HRGN a = CreateRectRgn(0, 0, 20, 20);
  HRGN b = CreateRectRgn(30, 10, 60, 40);
  CombineRgn(a, a, b, RGN_OR);
  SelectClipRgn(dc, a);
  DeleteObject(a);
  DeleteObject(b);
}

// The mapping mode comes first, because MM_TEXT ignores extents. With a window extent of 1, x and
// y are device pixels per logical unit, and a negative value mirrors that axis.
void Scale(HDC dc, int x, int y) {
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 1, 1, nullptr);
  SetViewportExtEx(dc, x, y, nullptr);
}

TEST(RowsInPlace, LandAsTheBlitWouldOrAreRefused) {
  std::mt19937 random(7);
  std::vector<uint32_t> picture(static_cast<size_t>(kPictureWidth) * kPictureHeight);
  for (uint32_t& pixel : picture) pixel = random();
  BITMAPINFO info{};
  // The negative height makes the first row of picture the top one, the same order the callback
  // below copies in.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), kPictureWidth, -kPictureHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};

  const Case cases[] = {
      {"inside", 5, 7, true},
      {"on a bottom-up surface", 5, 7, true, 32, true},
      {"over the top left corner", -9, -5, true},
      {"over the bottom right corner", 50, 40, true, 32, true},
      {"moved by the window origin", 5, 7, true, 32, false, false, [](HDC dc) { SetWindowOrgEx(dc, 3, -2, nullptr); }},
      {"in a rectangular clip", 5, 7, true, 32, false, false, [](HDC dc) { IntersectClipRect(dc, 10, 10, 20, 18); }},
      {"in a clip of two rectangles", 5, 7, false, 32, false, false, ClipToTwoRectangles},
      {"scaled", 5, 7, false, 32, false, false, [](HDC dc) { Scale(dc, 2, 2); }},
      {"mirrored", 40, 7, false, 32, false, false, [](HDC dc) { Scale(dc, -1, 1); }},
      {"on 24 bits", 5, 7, false, 24},
      {"in another channel order", 5, 7, false, 32, false, true},
      {"off the surface", 100, 7, false},
  };
  for (const Case& c : cases) {
    Canvas direct(c.bpp, c.bottomUp, c.swappedMasks), blitted(c.bpp, c.bottomUp, c.swappedMasks);
    c.prepare(direct.dc());
    c.prepare(blitted.dc());
    const std::vector<uint8_t> before = direct.bits();
    // part is in picture coordinates and at addresses its top left pixel. At (-9, -5) the visible
    // part is {9, 5, 24, 16}, so the first copy takes 15 pixels from index 5 * 24 + 9 = 129. On a
    // bottom-up surface pitch is negative, since lower rows have lower addresses.
    const bool drawn = platform::gdi::DrawRowsInPlace(
        direct.dc(), c.x, c.y, kPictureWidth, kPictureHeight, [&](uint8_t* at, std::ptrdiff_t pitch, const RECT& part) {
          for (LONG y = part.top; y < part.bottom; ++y)
            std::memcpy(at + pitch * (y - part.top), &picture[static_cast<size_t>(y) * kPictureWidth + part.left],
                        static_cast<size_t>(part.right - part.left) * 4);
          return true;
        });
    EXPECT_EQ(drawn, c.inPlace) << c.name;
    if (drawn) {
      StretchDIBits(blitted.dc(), c.x, c.y, kPictureWidth, kPictureHeight, 0, 0, kPictureWidth, kPictureHeight,
                    picture.data(), &info, DIB_RGB_COLORS, SRCCOPY);
      EXPECT_EQ(direct.bits(), blitted.bits()) << c.name;
      // Without this check, two canvases that both stayed unchanged would pass as equal.
      EXPECT_NE(direct.bits(), before) << c.name;
    } else {
      EXPECT_EQ(direct.bits(), before) << c.name;
    }
  }
}

TEST(RowsInPlace, RefusedOnAMetafile) {
  HDC dc = CreateEnhMetaFileA(0, nullptr, nullptr, nullptr);
  // A metafile DC records calls and has no pixels to hand out, so the callback must not run at
  // all.
  bool called = false;
  EXPECT_FALSE(platform::gdi::DrawRowsInPlace(dc, 0, 0, 8, 8, [&](uint8_t*, std::ptrdiff_t, const RECT&) {
    called = true;
    return true;
  }));
  EXPECT_FALSE(called);
  DeleteEnhMetaFile(CloseEnhMetaFile(dc));
}

}  // namespace
