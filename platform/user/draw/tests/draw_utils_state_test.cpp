// Focus rectangles, DrawState styles and GrayString.
#include "draw_utils_canvas.h"

#include <gtest/gtest.h>

namespace {

using draw_test::Canvas;
using draw_test::kPaper;

TEST(DrawFocusRect, DotsTheOutlineAndASecondCallRestores) {
  Canvas canvas(6, 5);
  canvas.Set(2, 2, RGB(10, 20, 30));
  const auto before = canvas.All();
  RECT r{0, 0, 6, 5};
  ASSERT_TRUE(DrawFocusRect(canvas.dc(), &r));
  // Every other outline pixel is inverted; the inside is untouched.
  const COLORREF inverted = RGB(254, 253, 252);
  EXPECT_EQ(canvas.At(0, 0), inverted);
  EXPECT_EQ(canvas.At(1, 0), kPaper);
  EXPECT_EQ(canvas.At(5, 1), inverted);
  EXPECT_EQ(canvas.At(0, 4), inverted);
  EXPECT_EQ(canvas.At(2, 2), RGB(10, 20, 30));
  ASSERT_TRUE(DrawFocusRect(canvas.dc(), &r));
  EXPECT_EQ(canvas.All(), before);
}

TEST(DrawFocusRect, ThinRectanglesRestoreToo) {
  for (const RECT r : {RECT{1, 1, 2, 4}, RECT{0, 2, 5, 3}, RECT{2, 2, 3, 3}}) {
    Canvas canvas(5, 5);
    const auto before = canvas.All();
    DrawFocusRect(canvas.dc(), &r);
    DrawFocusRect(canvas.dc(), &r);
    EXPECT_EQ(canvas.All(), before);
  }
}

// A device bitmap with black ink at (0, 0) and (1, 1) on white.
class InkBitmap {
 public:
  InkBitmap() {
    uint8_t bits[2 * 3 * 4];
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x)
        for (int b = 0; b < 4; ++b) bits[(y * 3 + x) * 4 + b] = x == y ? 0 : 255;
    bitmap_ = CreateBitmap(3, 2, 1, 32, bits);
  }
  ~InkBitmap() { DeleteObject(bitmap_); }
  InkBitmap(const InkBitmap&) = delete;
  InkBitmap& operator=(const InkBitmap&) = delete;
  LPARAM handle() const { return static_cast<LPARAM>(bitmap_); }

 private:
  HBITMAP bitmap_;
};

TEST(DrawState, DisabledBitmapIsEmbossed) {
  const InkBitmap ink;
  Canvas canvas(5, 4);
  ASSERT_TRUE(DrawStateA(canvas.dc(), 0, nullptr, ink.handle(), 0, 1, 1, 0, 0, DST_BITMAP | DSS_DISABLED));
  EXPECT_EQ(canvas.All(), (std::vector<std::string>{".....", ".S...", "..S..", "...H."}));
}

TEST(DrawState, MonoPaintsTheShapeInTheBrush) {
  const InkBitmap ink;
  Canvas canvas(4, 3);
  const HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_3DSHADOW));
  ASSERT_TRUE(DrawStateA(canvas.dc(), brush, nullptr, ink.handle(), 0, 0, 0, 0, 0, DST_BITMAP | DSS_MONO));
  DeleteObject(brush);
  EXPECT_EQ(canvas.All(), (std::vector<std::string>{"S...", ".S..", "...."}));
}

TEST(DrawState, NormalBitmapIsCopied) {
  const InkBitmap ink;
  Canvas canvas(3, 2);
  ASSERT_TRUE(DrawStateA(canvas.dc(), 0, nullptr, ink.handle(), 0, 0, 0, 0, 0, DST_BITMAP));
  EXPECT_EQ(canvas.All(), (std::vector<std::string>{"DHH", "HDH"}));
}

BOOL CALLBACK Diagonal(HDC hdc, LPARAM, WPARAM, int cx, int) {
  for (int i = 0; i < cx; ++i) SetPixelV(hdc, i, i, RGB(0, 0, 0));
  return TRUE;
}

TEST(DrawState, ComplexCallsBackAtTheItemOrigin) {
  Canvas canvas(5, 5);
  ASSERT_TRUE(DrawStateA(canvas.dc(), 0, Diagonal, 0, 0, 1, 1, 3, 3, DST_COMPLEX | DSS_UNION));
  // Dithered: only the pixels with an even x + y are drawn.
  EXPECT_EQ(canvas.All(), (std::vector<std::string>{".....", ".D...", "..D..", "...D.", "....."}));
  EXPECT_FALSE(DrawStateA(canvas.dc(), 0, nullptr, 0, 0, 0, 0, 3, 3, DST_COMPLEX));
}

TEST(DrawState, DisabledTextHasBothColours) {
  Canvas canvas(40, 20);
  ASSERT_TRUE(DrawStateA(canvas.dc(), 0, nullptr, reinterpret_cast<LPARAM>("Hi"), 0, 2, 2, 0, 0,
                         DST_TEXT | DSS_DISABLED));
  int shadow = 0, light = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) {
      shadow += canvas.At(x, y) == GetSysColor(COLOR_3DSHADOW);
      light += canvas.At(x, y) == GetSysColor(COLOR_3DHILIGHT);
    }
  EXPECT_GT(shadow, 0);
  EXPECT_GT(light, 0);
}

TEST(GrayString, DithersTheText) {
  Canvas canvas(40, 20);
  ASSERT_TRUE(GrayStringA(canvas.dc(), 0, nullptr, reinterpret_cast<LPARAM>("Hi"), 0, 0, 0, 0, 0));
  int ink = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x)
      if (canvas.At(x, y) != kPaper) {
        ++ink;
        EXPECT_EQ((x + y) % 2, 0);
      }
  EXPECT_GT(ink, 0);
  EXPECT_FALSE(GrayStringA(canvas.dc(), 0, nullptr, 0, 0, 0, 0, 0, 0));
}

TEST(DrawAnimatedRects, OnlySucceeds) {
  const RECT a{0, 0, 1, 1};
  EXPECT_TRUE(DrawAnimatedRects(0, IDANI_CAPTION, &a, &a));
}

}  // namespace

namespace {

TEST(DrawText, ModifyStringWritesTheShortenedPath) {
  draw_test::Canvas canvas(200, 20);
  char path[64] = "C:\\Media\\Projects\\Autumn\\intro.qnd";
  RECT r{0, 0, 120, 20};
  DrawTextExA(canvas.dc(), path, -1, &r, DT_MODIFYSTRING | DT_PATH_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE, nullptr);
  const std::string shown = path;
  EXPECT_NE(shown.find("..."), std::string::npos);
  EXPECT_EQ(shown.substr(shown.size() - 10), "\\intro.qnd");
  // Measured again, the shortened text fits.
  RECT measure{0, 0, 0, 0};
  DrawTextA(canvas.dc(), path, -1, &measure, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
  EXPECT_LE(measure.right, 120);
}

TEST(DrawText, ModifyStringStaysInsideTheCallersBytes) {
  draw_test::Canvas canvas(200, 20);
  // Two bytes shortened to "..." would need three: only two are written.
  std::vector<char> text{'W', 'W'};
  RECT r{0, 0, 2, 20};
  DrawTextExA(canvas.dc(), text.data(), 2, &r, DT_MODIFYSTRING | DT_END_ELLIPSIS | DT_SINGLELINE, nullptr);
  EXPECT_EQ(std::string(text.data(), 2), "..");
}

}  // namespace
