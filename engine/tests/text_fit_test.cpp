#include "objects/text_fit.h"

#include <gtest/gtest.h>

#include <qndul50/memory.h>

#include "model/item_text.h"
#include "tests/text_items_fixture.h"

namespace {

// The fake lays characters 8 units wide and lines as high as their points
// (16 by default); with `wrap` it breaks lines at the layout width.
class TextFitTest : public FakeTextItemsTest {
 protected:
  void SetUp() override {
    FakeTextItemsTest::SetUp();
    // The page the frames live in: 640 x 480 from the origin.
    p->scale = {0, 0, 0x10000, 0x10000, 72, 72};
    p->pageSetup.unscaled = {0, 0, 640, 480};
    page->pageSetup = &p->pageSetup;
  }
  qxItem* Framed(const std::string& content, RECT frame) {
    qxItem* item = AddText(content);
    Text(item)->wrap = true;
    item->frame.unscaled = item->bounds.unscaled = frame;
    return item;
  }
  static std::vector<LONG> Edges(const qxItem* item) {
    const RECT& r = item->frame.unscaled;
    return {r.left, r.top, r.right, r.bottom};
  }
};

// 11 characters in a 10-column frame: widened to 11 columns the text is one
// line, and the frame grows to it by the anchor (2 units of margin).
TEST_F(TextFitTest, FramesGrowFromTheirAnchor) {
  struct Case {
    const char* what;
    LONG alignment;
    DWORD anchoring;
    std::vector<LONG> frame;
  } cases[] = {
      {"narrow frame keeps its top left", 1, 0, {100, 100, 190, 118}},
      {"centred paragraphs grow both ways across", 3, 0, {95, 100, 185, 118}},
      {"right-aligned paragraphs grow to the left", 2, 0, {90, 100, 180, 118}},
      {"anchor bits: bottom right", 1, 4 | 8, {90, 98, 180, 116}},
      {"anchor bits: centred both ways", 1, 15, {95, 99, 185, 117}},
  };
  for (const Case& c : cases) {
    qxItem* item = Framed("abcdefghijk", {100, 100, 180, 116});
    Text(item)->paragraphs[0].alignment = c.alignment;
    Text(item)->anchoring = c.anchoring;
    spFitTextFrame(item, item->text->instance, FALSE);
    EXPECT_EQ(Edges(item), c.frame) << c.what;
  }
}

// A frame spanning the page grows both ways and is clipped to the page.
TEST_F(TextFitTest, WideFramesGrowBothWaysInsideThePage) {
  qxItem* item = Framed(std::string(80, 'x'), {10, 100, 630, 116});
  spFitTextFrame(item, item->text->instance, FALSE);
  EXPECT_EQ(Edges(item), (std::vector<LONG>{0, 99, 640, 117}));
}

// Keeping the size: no widening; the frame grows to the wrapped text.
TEST_F(TextFitTest, KeepSizeGrowsToTheWrappedText) {
  qxItem* item = Framed("abcdefghijk", {100, 100, 180, 116});
  spFitTextFrame(item, item->text->instance, TRUE);
  EXPECT_EQ(Edges(item), (std::vector<LONG>{100, 100, 182, 134}));
}

// A text that no widening up to 131 % brings within a fifth of the frame's
// height keeps the frame's size plus the margin; a text that fits keeps its frame.
TEST_F(TextFitTest, FramesThatCannotOrNeedNotWidenKeepTheirSize) {
  qxItem* tall = Framed(std::string(25, 'x'), {100, 100, 180, 116});
  spFitTextFrame(tall, tall->text->instance, FALSE);
  EXPECT_EQ(Edges(tall), (std::vector<LONG>{100, 100, 182, 118}));
  qxItem* fits = Framed("abc", {100, 100, 180, 140});
  spFitTextFrame(fits, fits->text->instance, FALSE);
  EXPECT_EQ(Edges(fits), (std::vector<LONG>{100, 100, 180, 140}));
}

TEST_F(TextFitTest, TheFilledShapeBehindFollowsTheFrame) {
  qxItem* shape = AddItem(type_code::kItemClass | item_kind::kRectangle);
  shape->frame.unscaled = shape->bounds.unscaled = {100, 100, 180, 116};
  shape->style->flags |= 0x01;
  qxItem* item = Framed("abcdefghijk", {100, 100, 180, 116});
  ASSERT_EQ(item->prev, shape);
  spFitTextFrame(item, item->text->instance, FALSE);
  EXPECT_EQ(Edges(shape), Edges(item));
  EXPECT_EQ(Edges(item), (std::vector<LONG>{100, 100, 190, 118}));
}

TEST_F(TextFitTest, ConversionRaisesNarrowCharacterScales) {
  qxItem* item = Framed("abc", {100, 100, 180, 140});
  Text(item)->chars[0].scale = 90;
  Text(item)->chars[1].scale = 98;
  Text(item)->chars[2].scale = 97;
  spConvertTextItem(item);
  EXPECT_EQ(Text(item)->chars[0].scale, 100);
  EXPECT_EQ(Text(item)->chars[1].scale, 98);
  EXPECT_EQ(Text(item)->chars[2].scale, 100);
}

// Shadow colours contrast with what lies behind: black text on the default
// white page gets grey, red text black, any text on a black shape white.
TEST_F(TextFitTest, ShadowColoursContrastWithWhatIsBehind) {
  const auto shadow = [](const qxItem* item) {
    const qxColor& c = item->style->colors[4];
    return RGB(c.red, c.green, c.blue);
  };
  qxItem* plain = Framed("abc", {100, 100, 180, 140});
  plain->style->flags |= 0x04;
  spConvertTextItem(plain);
  EXPECT_EQ(shadow(plain), RGB(0x91, 0x91, 0x91));
  EXPECT_EQ(plain->style->colors[5].red, 0x91);

  qxItem* red = Framed("abc", {100, 200, 180, 240});
  red->style->flags |= 0x04;
  const qxColor redColour{0xFF, 0, 0, 0};
  txSetTextColor(red->text->instance, &redColour, 0);
  spConvertTextItem(red);
  EXPECT_EQ(shadow(red), RGB(0, 0, 0));

  qxItem* shape = AddItem(type_code::kItemClass | item_kind::kRectangle);
  shape->frame.unscaled = shape->bounds.unscaled = {300, 100, 380, 140};
  shape->style->flags |= 0x01;
  shape->style->colors[0] = {0, 0, 0, 0};
  qxItem* onBlack = Framed("abc", {300, 100, 380, 140});
  onBlack->style->flags |= 0x04;
  spConvertTextItem(onBlack);
  EXPECT_EQ(shadow(onBlack), RGB(0xFF, 0xFF, 0xFF));

  qxItem* unshadowed = Framed("abc", {100, 300, 180, 340});
  unshadowed->style->flags &= static_cast<WORD>(~0x04);
  const qxColor before = unshadowed->style->colors[4];
  spConvertTextItem(unshadowed);
  EXPECT_EQ(shadow(unshadowed), RGB(before.red, before.green, before.blue));
}

// Spacing: the tallest line / 30 in 16.16 inches, at least one point (910).
TEST_F(TextFitTest, SpacingFollowsTheTallestLine) {
  qxItem* small = Framed("abc", {100, 100, 180, 140});
  spConvertTextItem(small);
  EXPECT_EQ(small->style->groups[3].value, 910);
  EXPECT_EQ(small->style->groups[4].value, 910);
  EXPECT_EQ(small->style->groups[3].unset, 1);
  qxItem* large = Framed("abc", {100, 200, 400, 300});
  for (FakeCharFormat& f : Text(large)->chars) f.size = 64 * 16;
  spConvertTextItem(large);
  EXPECT_EQ(large->style->groups[3].value, MulDiv(64, 0x10000, 72) / 30);
}

// A button's text scales to the room inside its border: 10 characters (80
// x 16) in a 100 x 40 frame with a 4-unit border give ratios 87 and 50.
TEST_F(TextFitTest, ButtonTextScalesToTheRoomInsideItsBorder) {
  qxItem* button = Framed("abcdefghij", {0, 0, 100, 40});
  Text(button)->wrap = false;
  button->type = type_code::kItemClass | item_kind::kButton;
  if (button->button == nullptr) button->button = bxNewPtrN(sizeof(qxLayoutRecord));
  static_cast<qxBevel*>(button->button)->widths[0].length = 4;
  spConvertTextItem(button);
  EXPECT_TRUE(text.Logged("scale-sizes", button->text->instance, 100, 87));
  EXPECT_EQ(Edges(button), (std::vector<LONG>{0, 0, 100, 40}));
}

TEST_F(TextFitTest, ItemsWithoutTextAreLeftAlone) {
  qxItem* shape = AddItem(type_code::kItemClass | item_kind::kRectangle);
  shape->frame.unscaled = {1, 2, 3, 4};
  spConvertTextItem(shape);
  spFitTextFrame(shape, nullptr, FALSE);
  spConvertTextItem(nullptr);
  EXPECT_EQ(Edges(shape), (std::vector<LONG>{1, 2, 3, 4}));
}

}  // namespace
