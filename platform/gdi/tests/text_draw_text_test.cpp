/*
 * Checks DrawText with a face whose cells are 8 x 16, so expected sizes are multiples of 8 and 16
 * plus the rectangle's origin. Measuring is judged by the rectangle that DT_CALCRECT writes back,
 * drawing by the pixels left on the fixture's canvas. The fixture is built anew for every test,
 * but ink builds up within one, so tests clear the canvas where earlier ink would disturb a check.
 */
#include "text_canvas.h"

#include <gtest/gtest.h>

namespace {

// DrawText with the built-in 8 x 16 face, black on white.
class DrawTextFixed : public ::testing::Test {
 protected:
  DrawTextFixed() : canvas_(200, 100) {
    canvas_.UseFont("Quendar Fixed", -16);
    SetBkMode(canvas_.dc(), TRANSPARENT);
  }
  // The origin (10, 5) is part of every expected value: right is 10 plus the text width, bottom is
  // 5 plus 16 per line.
  RECT Calc(const char* text, UINT format, int width = 200) {
    RECT r{10, 5, 10 + width, 95};
    DrawTextA(canvas_.dc(), text, -1, &r, format | DT_CALCRECT);
    return r;
  }
  TextCanvas canvas_;
};

TEST_F(DrawTextFixed, CalcRectMeasuresLines) {
  // "Hello" ends at 10 + 5 * 8 = 50. An expanded tab moves "b" to column 8, so it ends at 10 + 72
  // = 82; unexpanded, the tab adds no width. At width 60 seven cells fit, which leaves four
  // letters and the three dots: 10 + 56 = 66.
  struct Case {
    const char* text;
    UINT format;
    int width;
    LONG right;
    LONG bottom;
  } cases[] = {
      {"Hello", DT_SINGLELINE, 200, 50, 21},
      {"a\r\nb\nc", 0, 200, 18, 53},
      {"aaa bbb ccc", DT_WORDBREAK, 60, 66, 37},        // "aaa bbb" / "ccc"
      {"abcdefghij", DT_WORDBREAK, 40, 50, 37},         // broken inside the word
      {"aaa    bbb", DT_WORDBREAK, 40, 34, 37},         // spaces at the break are dropped
      {"a\tb", DT_EXPANDTABS | DT_SINGLELINE, 200, 82, 21},
      {"a\tb", DT_SINGLELINE, 200, 26, 21},
      {"&File", DT_SINGLELINE, 200, 42, 21},
      {"&File", DT_SINGLELINE | DT_NOPREFIX, 200, 50, 21},
      {"a&&b", DT_SINGLELINE, 200, 34, 21},
      {"abcdefghij", DT_SINGLELINE | DT_END_ELLIPSIS, 60, 66, 21},  // "abcd..."
      {"C:\\dir\\longname\\file.txt", DT_SINGLELINE | DT_PATH_ELLIPSIS, 120, 130, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const RECT r = Calc(c.text, c.format, c.width);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 5);
    EXPECT_EQ(r.right, c.right);
    EXPECT_EQ(r.bottom, c.bottom);
  }
}

TEST_F(DrawTextFixed, ReturnsHeightOrOffsetToBottom) {
  RECT r{0, 0, 100, 40};
  EXPECT_EQ(DrawTextA(canvas_.dc(), "ab\ncd", -1, &r, 0), 32);
  // The result is the distance from the rectangle's top to the bottom of the text: (40 - 16) / 2 +
  // 16 = 28 when centred, and the full 40 at the bottom.
  EXPECT_EQ(DrawTextA(canvas_.dc(), "ab", -1, &r, DT_SINGLELINE | DT_VCENTER), 28);
  EXPECT_EQ(DrawTextA(canvas_.dc(), "ab", -1, &r, DT_SINGLELINE | DT_BOTTOM), 40);
  EXPECT_EQ(DrawTextA(canvas_.dc(), "", -1, &r, 0), 0);
  EXPECT_EQ(DrawTextA(canvas_.dc(), "ab", 2, nullptr, 0), 0);
  EXPECT_EQ(DrawTextA(0, "ab", 2, &r, 0), 0);
}

TEST_F(DrawTextFixed, AlignsInTheRectangle) {
  // Centred, the text starts at x = 20 + (100 - 16) / 2 = 62 and y = 20 + (60 - 16) / 2 = 42.
  // Adding H's first inked column 1 and row 5 gives the ink corner (63, 47).
  struct Case {
    UINT format;
    RECT ink;
  } cases[] = {
      // "HH" is 16 wide; H inks columns 1-5 of its cell and rows 5-11.
      {DT_SINGLELINE, {21, 25, 34, 32}},
      {DT_SINGLELINE | DT_CENTER | DT_VCENTER, {63, 47, 76, 54}},
      {DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, {105, 69, 118, 76}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    canvas_.Clear(RGB(255, 255, 255));
    RECT r{20, 20, 120, 80};
    DrawTextA(canvas_.dc(), "HH", -1, &r, c.format);
    const RECT ink = canvas_.InkBounds();
    EXPECT_EQ(ink.left, c.ink.left);
    EXPECT_EQ(ink.top, c.ink.top);
    EXPECT_EQ(ink.right, c.ink.right);
    EXPECT_EQ(ink.bottom, c.ink.bottom);
  }
}

TEST_F(DrawTextFixed, EllipsisDrawsWhatTextOutDraws) {
  struct Case {
    const char* text;
    UINT format;
    int width;
    const char* shown;
  } cases[] = {
      {"abcdefghij", DT_END_ELLIPSIS, 60, "abcd..."},
      {"abcdefghij", DT_END_ELLIPSIS, 200, "abcdefghij"},
      {"C:\\dir\\longname\\file.txt", DT_PATH_ELLIPSIS, 120, "C:\\...\\file.txt"},
      {"C:\\dir\\longname\\file.txt", DT_PATH_ELLIPSIS, 80, "...\\fil..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    canvas_.Clear(RGB(255, 255, 255));
    RECT r{0, 0, c.width, 16};
    // DT_NOCLIP together with the scan over all 200 columns exposes text running past the width,
    // which clipping would hide.
    DrawTextA(canvas_.dc(), c.text, -1, &r, c.format | DT_SINGLELINE | DT_NOCLIP);
    TextCanvas expected(200, 100);
    expected.UseFont("Quendar Fixed", -16);
    SetBkMode(expected.dc(), TRANSPARENT);
    TextOutA(expected.dc(), 0, 0, c.shown, static_cast<int>(std::strlen(c.shown)));
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 200; ++x) ASSERT_EQ(canvas_.at(x, y), expected.at(x, y)) << x << "," << y;
  }
}

TEST_F(DrawTextFixed, PrefixUnderlinesTheMarkedCharacter) {
  RECT r{0, 0, 100, 16};
  DrawTextA(canvas_.dc(), "&File", -1, &r, DT_SINGLELINE);
  // The bar sits on row 13, one below the baseline's first row, under "F" only.
  for (int x = 0; x < 8; ++x) EXPECT_EQ(canvas_.at(x, 13), RGB(0, 0, 0)) << x;
  EXPECT_EQ(canvas_.Inked({8, 13, 100, 14}), 0);

  canvas_.Clear(RGB(255, 255, 255));
  DrawTextA(canvas_.dc(), "&File", -1, &r, DT_SINGLELINE | DT_HIDEPREFIX);
  EXPECT_EQ(canvas_.Inked({0, 13, 100, 14}), 0);
  EXPECT_GT(canvas_.Inked({0, 0, 100, 16}), 0);

  canvas_.Clear(RGB(255, 255, 255));
  DrawTextA(canvas_.dc(), "&File", -1, &r, DT_SINGLELINE | DT_PREFIXONLY);
  // Only the bar under "F" is drawn: one row of 8 pixels.
  EXPECT_EQ(canvas_.Inked({0, 0, 100, 16}), 8);
}

TEST_F(DrawTextFixed, ClipsToTheRectangleUnlessNoClip) {
  // The edge at 20 cuts through the third "H", whose cell covers columns 16 to 23.
  RECT r{0, 0, 20, 16};
  DrawTextA(canvas_.dc(), "HHHHHH", -1, &r, DT_SINGLELINE);
  EXPECT_EQ(canvas_.Inked({20, 0, 200, 100}), 0);
  EXPECT_GT(canvas_.Inked({0, 0, 20, 16}), 0);
  // No clearing is needed first, as the check above found no ink from column 20 on.
  DrawTextA(canvas_.dc(), "HHHHHH", -1, &r, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(canvas_.Inked({20, 0, 200, 100}), 0);
}

TEST_F(DrawTextFixed, EditControlHidesAPartlyVisibleLastLine) {
  // A height of 40 holds two and a half lines; the third would cover rows 32 to 47.
  RECT r{0, 0, 100, 40};
  DrawTextA(canvas_.dc(), "H\nH\nH", -1, &r, 0);
  EXPECT_GT(canvas_.Inked({0, 32, 100, 40}), 0);
  canvas_.Clear(RGB(255, 255, 255));
  DrawTextA(canvas_.dc(), "H\nH\nH", -1, &r, DT_EDITCONTROL);
  EXPECT_EQ(canvas_.Inked({0, 32, 100, 40}), 0);
  EXPECT_GT(canvas_.Inked({0, 16, 100, 32}), 0);
}

TEST_F(DrawTextFixed, DrawTextExUsesMarginsAndTabLength) {
  // After the size come a tab length of 2 characters, a left margin of 5 and a right margin of 7.
  // The tab takes "b" to 2 * 8 = 16, so the text is 24 wide and the margins are added on both
  // sides.
  DRAWTEXTPARAMS params{sizeof params, 2, 5, 7, 0};
  RECT r{0, 0, 100, 40};
  // DrawTextExA takes a writable string, so a literal cannot be passed directly.
  char text[] = "a\tb";
  EXPECT_EQ(DrawTextExA(canvas_.dc(), text, -1, &r, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT, &params), 16);
  EXPECT_EQ(r.right, 5 + 24 + 7);
  EXPECT_EQ(params.uiLengthDrawn, 3u);
}

}  // namespace
