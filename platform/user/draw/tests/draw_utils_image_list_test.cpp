// Image lists: adding with masks, drawing in each style, removing,
// resizing, copying and merging, read back as pixel tables.
#include "draw_utils_canvas.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using draw_test::Canvas;
using draw_test::kPaper;

// Builds small image lists from pictures written as letters, draws them and reads the canvas back
// as letters. Picture turns letters into a bitmap through this table, and Name turns pixels back,
// so both directions share one set of colours. The fixture gives its tests a list of two 3 by 2
// images with magenta as the transparent colour. The plain tests at the end make their own lists,
// for bad input and for a list without a mask.
const std::map<char, COLORREF> kColors = {{'R', RGB(255, 0, 0)}, {'G', RGB(0, 255, 0)}, {'B', RGB(0, 0, 255)},
                                          {'K', RGB(0, 0, 0)},   {'W', RGB(255, 255, 255)}, {'.', kPaper},
                                          {'h', RGB(0, 0, 128)},  {'M', RGB(255, 0, 255)}};

// The colours in the table differ from one another, so the order of the search does not matter. A
// colour missing from it shows up as '?'.
char Name(COLORREF c) {
  for (const auto& [letter, color] : kColors)
    if (color == c) return letter;
  return '?';
}

// A bitmap painted from rows of letters.
class Picture {
 public:
  // Needs at least one row, and letters that are in kColors, since at() throws for others.
  explicit Picture(const std::vector<std::string>& rows)
      : canvas_(static_cast<int>(rows[0].size()), static_cast<int>(rows.size())) {
    for (size_t y = 0; y < rows.size(); ++y)
      for (size_t x = 0; x < rows[y].size(); ++x)
        canvas_.Set(static_cast<int>(x), static_cast<int>(y), kColors.at(rows[y][x]));
  }
  HBITMAP bitmap() const { return canvas_.bitmap(); }

 private:
  Canvas canvas_;
};

class ImageListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Room for one image, growing by one, so adding the strip of two already makes the list grow.
    list_ = ImageList_Create(3, 2, ILC_COLOR24 | ILC_MASK, 1, 1);
    ASSERT_NE(list_, 0u);
    // Magenta is the transparent colour.
    const Picture strip({"RMBGGM", "MRBKMM"});
    // Image 0 becomes RMB over MRB and image 1 GGM over KMM. The result 0 is the index of the
    // first one added.
    ASSERT_EQ(ImageList_AddMasked(list_, strip.bitmap(), RGB(255, 0, 255)), 0);
  }
  // Expects the list to be still there, so a test must not destroy list_ itself.
  void TearDown() override { EXPECT_TRUE(ImageList_Destroy(list_)); }

  // Draws on a fresh canvas, so a '.' in the result is a pixel the call did not touch.
  std::vector<std::string> Drawn(int index, UINT style, COLORREF bk = CLR_DEFAULT, COLORREF fg = CLR_DEFAULT) {
    Canvas canvas(3, 2);
    EXPECT_TRUE(ImageList_DrawEx(list_, index, canvas.dc(), 0, 0, 0, 0, bk, fg, style));
    return canvas.Rows(RECT{0, 0, 3, 2}, Name);
  }

  HIMAGELIST list_ = 0;
};

TEST_F(ImageListTest, CutsTheStripIntoImages) {
  EXPECT_EQ(ImageList_GetImageCount(list_), 2);
  int cx = 0, cy = 0;
  ASSERT_TRUE(ImageList_GetIconSize(list_, &cx, &cy));
  EXPECT_EQ(cx, 3);
  EXPECT_EQ(cy, 2);
  IMAGEINFO info{};
  ASSERT_TRUE(ImageList_GetImageInfo(list_, 1, &info));
  // Image 1 starts after one width of 3, so its rectangle runs from 3 to 6.
  EXPECT_EQ(info.rcImage.left, 3);
  EXPECT_EQ(info.rcImage.right, 6);
  EXPECT_NE(info.hbmMask, 0u);
}

struct DrawCase {
  const char* name;
  int index;
  UINT style;
  COLORREF bk;
  COLORREF fg;
  std::vector<std::string> rows;
};

class ImageListDraw : public ImageListTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(ImageListDraw, PaintsTheExpectedPixels) {
  const DrawCase& c = GetParam();
  EXPECT_EQ(Drawn(c.index, c.style, c.bk, c.fg), c.rows);
}

// Image 0 is transparent at (1, 0) and (0, 1). These pixels show paper, the given background or,
// with ILD_IMAGE, the black that was stored there. Blend50 tints where x + y is even: (0, 0), (2,
// 0) and (1, 1). Its 'h' is the default highlight colour, so the case depends on unchanged system
// colours. Blend25 tints only where x and y are both even, which leaves the second row alone.
INSTANTIATE_TEST_SUITE_P(
    Styles, ImageListDraw,
    ::testing::Values(DrawCase{"NormalWithoutBackgroundIsTransparent", 0, ILD_NORMAL, CLR_DEFAULT, CLR_DEFAULT,
                               {"R.B", ".RB"}},
                      DrawCase{"NormalOnGreen", 0, ILD_NORMAL, RGB(0, 255, 0), CLR_DEFAULT, {"RGB", "GRB"}},
                      DrawCase{"TransparentIgnoresBackground", 1, ILD_TRANSPARENT, RGB(0, 0, 255), CLR_DEFAULT,
                               {"GG.", "K.."}},
                      DrawCase{"Mask", 1, ILD_MASK, CLR_DEFAULT, CLR_DEFAULT, {"KKW", "KWW"}},
                      DrawCase{"ImageOnly", 0, ILD_IMAGE, CLR_DEFAULT, CLR_DEFAULT, {"RKB", "KRB"}},
                      DrawCase{"Blend50", 0, ILD_BLEND50 | ILD_TRANSPARENT, CLR_DEFAULT, CLR_DEFAULT,
                               {"h.h", ".hB"}},
                      DrawCase{"Blend25", 0, ILD_BLEND25 | ILD_TRANSPARENT, CLR_DEFAULT, RGB(0, 0, 255),
                               {"B.B", ".RB"}},
                      DrawCase{"BlendWithoutColour", 0, ILD_SELECTED | ILD_TRANSPARENT, CLR_DEFAULT, CLR_NONE,
                               {"R.B", ".RB"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageListTest, BackgroundColourIsKept) {
  // The call returns the previous colour, and a new list has none.
  EXPECT_EQ(ImageList_SetBkColor(list_, RGB(0, 255, 0)), CLR_NONE);
  EXPECT_EQ(ImageList_GetBkColor(list_), RGB(0, 255, 0));
  Canvas canvas(3, 2);
  ASSERT_TRUE(ImageList_Draw(list_, 0, canvas.dc(), 0, 0, ILD_NORMAL));
  EXPECT_EQ(canvas.Rows(RECT{0, 0, 3, 2}, Name), (std::vector<std::string>{"RGB", "GRB"}));
}

TEST_F(ImageListTest, DrawExClipsToTheGivenSize) {
  Canvas canvas(3, 2);
  ASSERT_TRUE(ImageList_DrawEx(list_, 0, canvas.dc(), 0, 0, 2, 1, RGB(0, 255, 0), CLR_NONE, ILD_NORMAL));
  // Only 2 by 1 pixels are drawn: the red one and the background in the hole beside it. The rest
  // stays paper.
  EXPECT_EQ(canvas.Rows(RECT{0, 0, 3, 2}, Name), (std::vector<std::string>{"RG.", "..."}));
}

TEST_F(ImageListTest, AddWithMaskBitmapAndReplace) {
  const Picture image({"BBB", "RRR"});
  // White marks the background: KWK leaves a hole in the middle of the first row, WKK one at the
  // start of the second.
  const Picture mask({"KWK", "WKK"});
  EXPECT_EQ(ImageList_Add(list_, image.bitmap(), mask.bitmap()), 2);
  EXPECT_EQ(Drawn(2, ILD_TRANSPARENT), (std::vector<std::string>{"B.B", ".RR"}));
  // Without a mask bitmap the new image is opaque, so the holes image 0 had before are gone.
  ASSERT_TRUE(ImageList_Replace(list_, 0, image.bitmap(), 0));
  EXPECT_EQ(Drawn(0, ILD_TRANSPARENT), (std::vector<std::string>{"BBB", "RRR"}));
  EXPECT_FALSE(ImageList_Replace(list_, 7, image.bitmap(), 0));
}

TEST_F(ImageListTest, RemoveShiftsAndMinusOneEmpties) {
  ASSERT_TRUE(ImageList_Remove(list_, 0));
  EXPECT_EQ(ImageList_GetImageCount(list_), 1);
  // Image 1 has moved down to index 0 together with its mask.
  EXPECT_EQ(Drawn(0, ILD_TRANSPARENT), (std::vector<std::string>{"GG.", "K.."}));
  EXPECT_FALSE(ImageList_Remove(list_, 5));
  ASSERT_TRUE(ImageList_Remove(list_, -1));
  EXPECT_EQ(ImageList_GetImageCount(list_), 0);
  Canvas canvas(3, 2);
  // An emptied list refuses index 0, although the old pixels may still be in its bitmaps.
  EXPECT_FALSE(ImageList_Draw(list_, 0, canvas.dc(), 0, 0, ILD_NORMAL));
}

TEST_F(ImageListTest, GrowingAddsBlankImagesAndKeepsTheOthers) {
  ASSERT_TRUE(ImageList_SetImageCount(list_, 40));
  EXPECT_EQ(ImageList_GetImageCount(list_), 40);
  // The last of the added images is drawn as solid black, not as paper, so its mask has to be
  // opaque as well.
  EXPECT_EQ(Drawn(39, ILD_NORMAL), (std::vector<std::string>{"KKK", "KKK"}));
  EXPECT_EQ(Drawn(1, ILD_TRANSPARENT), (std::vector<std::string>{"GG.", "K.."}));
  ASSERT_TRUE(ImageList_SetImageCount(list_, 1));
  EXPECT_EQ(ImageList_GetImageCount(list_), 1);
}

TEST_F(ImageListTest, NewIconSizeEmptiesTheList) {
  // Taller than the old images, so the bitmaps have to be made anew.
  ASSERT_TRUE(ImageList_SetIconSize(list_, 4, 4));
  EXPECT_EQ(ImageList_GetImageCount(list_), 0);
  int cx = 0, cy = 0;
  ImageList_GetIconSize(list_, &cx, &cy);
  EXPECT_EQ(cx, 4);
  EXPECT_FALSE(ImageList_SetIconSize(list_, 0, 4));
}

TEST_F(ImageListTest, CopyMovesOrSwaps) {
  ASSERT_TRUE(ImageList_Copy(list_, 0, list_, 1, ILCF_SWAP));
  EXPECT_EQ(Drawn(0, ILD_TRANSPARENT), (std::vector<std::string>{"GG.", "K.."}));
  EXPECT_EQ(Drawn(1, ILD_TRANSPARENT), (std::vector<std::string>{"R.B", ".RB"}));
  // The name says move, but image 0 remains in place: index 1 gets a copy of it.
  ASSERT_TRUE(ImageList_Copy(list_, 1, list_, 0, ILCF_MOVE));
  EXPECT_EQ(Drawn(1, ILD_TRANSPARENT), (std::vector<std::string>{"GG.", "K.."}));
  const HIMAGELIST other = ImageList_Create(3, 2, ILC_COLOR24, 1, 1);
  EXPECT_FALSE(ImageList_Copy(other, 0, list_, 0, ILCF_MOVE));
  ImageList_Destroy(other);
}

TEST_F(ImageListTest, MergeDrawsTheSecondOverTheFirst) {
  // With dx = 1 the second image starts at column 1, so the result is 1 + 3 = 4 wide.
  const HIMAGELIST merged = ImageList_Merge(list_, 0, list_, 1, 1, 0);
  ASSERT_NE(merged, 0u);
  int cx = 0, cy = 0;
  ImageList_GetIconSize(merged, &cx, &cy);
  EXPECT_EQ(cx, 4);
  EXPECT_EQ(cy, 2);
  Canvas canvas(4, 2);
  ASSERT_TRUE(ImageList_Draw(merged, 0, canvas.dc(), 0, 0, ILD_TRANSPARENT));
  // In the second row K lies over R at column 1, while B at column 2 shows through a hole of the
  // second image. The last column is covered only by transparent pixels.
  EXPECT_EQ(canvas.Rows(RECT{0, 0, 4, 2}, Name), (std::vector<std::string>{"RGG.", ".KB."}));
  ImageList_Destroy(merged);
}

TEST(ImageList, RefusesBadHandlesAndSizes) {
  EXPECT_EQ(ImageList_Create(0, 16, ILC_COLOR24, 1, 1), 0u);
  EXPECT_FALSE(ImageList_Destroy(0x1234));
  EXPECT_EQ(ImageList_GetImageCount(0x1234), 0);
  EXPECT_EQ(ImageList_Add(0x1234, 0, 0), -1);
  const HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24, 1, 1);
  // A bitmap narrower than one image adds nothing.
  const Picture narrow({"RRR"});
  // 3 pixels hold no image of 16, so the number to add is 0 and the call fails.
  EXPECT_EQ(ImageList_Add(list, narrow.bitmap(), 0), -1);
  EXPECT_EQ(ImageList_GetImageCount(list), 0);
  EXPECT_TRUE(ImageList_Destroy(list));
  // The handle is no longer known after the first call.
  EXPECT_FALSE(ImageList_Destroy(list));
}

TEST(ImageList, WithoutMaskDrawsEveryPixel) {
  const HIMAGELIST list = ImageList_Create(2, 1, ILC_COLOR24, 1, 1);
  const Picture image({"MR"});
  // The key colour matches M, but there is no mask to record it, so the pixel keeps its magenta
  // and is drawn even with ILD_TRANSPARENT.
  ASSERT_EQ(ImageList_AddMasked(list, image.bitmap(), RGB(255, 0, 255)), 0);
  Canvas canvas(2, 1);
  ASSERT_TRUE(ImageList_Draw(list, 0, canvas.dc(), 0, 0, ILD_TRANSPARENT));
  EXPECT_EQ(canvas.Rows(RECT{0, 0, 2, 1}, Name), (std::vector<std::string>{"MR"}));
  ImageList_Destroy(list);
}

}  // namespace
