#include "objects/text_fit.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <qndul50/memory.h>

#include "model/item_text.h"
#include "render/scale.h"
#include "tests/text_items_fixture.h"

namespace {

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

// Frames hold their text's first line exactly; the expected frames follow
// from the text's bounds as the text engine lays it out.
class TextFitTest : public TextItemsTest {
 protected:
  void SetUp() override {
    TextItemsTest::SetUp();
    // The page the frames live in: 640 x 480 from the origin.
    p->scale = {0, 0, 0x10000, 0x10000, 72, 72};
    p->pageSetup.unscaled = {0, 0, 640, 480};
    page->pageSetup = &p->pageSetup;
  }
  // Lines wrap at the layout width (mode bit 0x40), not the style's right indent.
  qxItem* Framed(const std::string& content, RECT frame) {
    qxItem* item = AddText(content);
    Text(item)->displayFlags |= 0x40;
    item->frame.unscaled = item->bounds.unscaled = frame;
    return item;
  }
  // The text's bounds in page units, its lines wrapped at `width` units.
  RECT Laid(const qxItem* item, LONG width) const {
    qxObject* instance = item->text->instance;
    txSetLayoutSize(instance, gfxCoordToUnits(static_cast<SHORT>(width), &p->scale, kAxisLengthX),
                    gfxCoordToUnits(2048, &p->scale, kAxisLengthY));
    txRebuildLines(instance);
    RECT bounds{};
    EXPECT_TRUE(txGetTextBounds(instance, &bounds, 0));
    return bounds;
  }
  RECT OneLine(const qxItem* item) const { return Laid(item, 0x7FFF); }
  // The widest frame (page units) in which the text takes more than one line.
  LONG Wrapping(const qxItem* item) const {
    const LONG h = Height(OneLine(item));
    LONG w = Width(OneLine(item));
    while (w > 1 && Height(Laid(item, w)) <= h) --w;
    return w;
  }
  // The text laid out at the first of 0, 1, 3, 7, 15 and 31 % more than the
  // width at which it is less than 120 % of the height.
  RECT Widened(const qxItem* item, LONG width, LONG height) const {
    for (LONG step : {1, 2, 4, 8, 16, 32}) {
      const RECT laid = Laid(item, width * (step + 99) / 100);
      if (Height(laid) < height * 120 / 100) return laid;
    }
    ADD_FAILURE() << "no widening fits";
    return {};
  }
  static void Align(const qxItem* item, LONG code) {
    txSelectAll(item->text->instance);
    ASSERT_TRUE(txApplyCharFormat(item->text->instance, 0, code));
  }
  static std::vector<LONG> Edges(const qxItem* item) {
    const RECT& r = item->frame.unscaled;
    return {r.left, r.top, r.right, r.bottom};
  }
};

constexpr char kWords[] = "abcd efgh ijk";

// A frame just too narrow for the text's line wraps it: widened, the text is
// one line again, and the frame grows to that line by the anchor (2 units of
// margin). Which edges move: -1 the low one, 1 the high one, 0 both halves.
TEST_F(TextFitTest, FramesGrowFromTheirAnchor) {
  const qxItem* probe = Framed(kWords, {0, 0, 10, 10});
  const LONG h = Height(OneLine(probe));
  const LONG w = Wrapping(probe);
  ASSERT_EQ(Height(Laid(probe, w * 131 / 100)), h) << "widened, the text fits";
  struct Case {
    const char* what;
    LONG alignment;
    DWORD anchoring;
    int across;
    int down;
  } cases[] = {
      {"narrow frame keeps its top left", 1, 0, 1, 1},
      {"centred paragraphs grow both ways across", 3, 0, 0, 1},
      {"right-aligned paragraphs grow to the left", 2, 0, -1, 1},
      {"anchor bits: bottom right", 1, 4 | 8, -1, -1},
      {"anchor bits: centred both ways", 1, 15, 0, 0},
  };
  const auto grown = [](LONG low, LONG high, LONG by, int edge) -> std::pair<LONG, LONG> {
    if (edge < 0) return {low - by, high};
    if (edge > 0) return {low, high + by};
    return {low - by / 2, high + by - by / 2};
  };
  for (const Case& c : cases) {
    qxItem* item = Framed(kWords, {100, 100, 100 + w, 100 + h});
    Align(item, c.alignment);
    txSetLayoutCode(item->text->instance, static_cast<LONG>(c.anchoring));
    const RECT laid = Widened(item, w, h);
    ASSERT_EQ(Text(item)->lines.size(), 1u) << c.what;
    spFitTextFrame(item, item->text->instance, FALSE);
    const auto [left, right] = grown(100, 100 + w, Width(laid) + 2 - w, c.across);
    const auto [top, bottom] = grown(100, 100 + h, Height(laid) + 2 - h, c.down);
    EXPECT_EQ(Edges(item), (std::vector<LONG>{left, top, right, bottom})) << c.what;
  }
}

// A frame spanning the page grows both ways and is clipped to the page.
TEST_F(TextFitTest, WideFramesGrowBothWaysInsideThePage) {
  std::string words = "xxxx";
  qxItem* probe = Framed(words, {0, 0, 10, 10});
  while (Width(OneLine(probe)) < 680) {
    words += " xxxx";
    txSelectAll(probe->text->instance);
    txReplaceSelection(probe->text->instance, words.c_str());
  }
  const RECT line = OneLine(probe);
  ASSERT_LT(Width(line), 620 * 131 / 100);
  qxItem* item = Framed(words, {10, 100, 630, 100 + Height(line)});
  spFitTextFrame(item, item->text->instance, FALSE);
  EXPECT_EQ(Edges(item), (std::vector<LONG>{0, 99, 640, 101 + Height(line)}));
}

// Keeping the size: no widening; the frame grows to the wrapped text.
TEST_F(TextFitTest, KeepSizeGrowsToTheWrappedText) {
  qxItem* item = Framed(kWords, {0, 0, 10, 10});
  const RECT line = OneLine(item);
  const LONG w = Wrapping(item);
  const RECT wrapped = Laid(item, w);
  ASSERT_GT(Height(wrapped), Height(line));
  item->frame.unscaled = item->bounds.unscaled = {100, 100, 100 + w, 100 + Height(line)};
  spFitTextFrame(item, item->text->instance, TRUE);
  EXPECT_EQ(Edges(item), (std::vector<LONG>{100, 100, 100 + std::max(w, Width(wrapped) + 2), 102 + Height(wrapped)}));
}

// A text that no widening up to 131 % brings within a fifth of the frame's
// height keeps the frame's size plus the margin; a text that fits keeps its frame.
TEST_F(TextFitTest, FramesThatCannotOrNeedNotWidenKeepTheirSize) {
  qxItem* tall = Framed(kWords, {0, 0, 10, 10});
  const RECT line = OneLine(tall);
  const LONG w = Wrapping(tall) * 2 / 3;
  ASSERT_GT(Height(Laid(tall, w * 131 / 100)), Height(line) * 120 / 100) << "widened, the text still wraps";
  tall->frame.unscaled = tall->bounds.unscaled = {100, 100, 100 + w, 100 + Height(line)};
  spFitTextFrame(tall, tall->text->instance, FALSE);
  EXPECT_EQ(Edges(tall), (std::vector<LONG>{100, 100, 102 + w, 102 + Height(line)}));
  qxItem* fits = Framed("abc", {100, 100, 180, 140});
  ASSERT_LT(Width(OneLine(fits)), 80);
  ASSERT_LT(Height(OneLine(fits)), 40);
  spFitTextFrame(fits, fits->text->instance, FALSE);
  EXPECT_EQ(Edges(fits), (std::vector<LONG>{100, 100, 180, 140}));
}

TEST_F(TextFitTest, TheFilledShapeBehindFollowsTheFrame) {
  qxItem* shape = AddItem(type_code::kItemClass | item_kind::kRectangle);
  qxItem* item = Framed(kWords, {0, 0, 10, 10});
  ASSERT_EQ(item->prev, shape);
  const RECT line = OneLine(item);
  const LONG w = Wrapping(item);
  const RECT frame{100, 100, 100 + w, 100 + Height(line)};
  shape->frame.unscaled = shape->bounds.unscaled = item->frame.unscaled = item->bounds.unscaled = frame;
  shape->style->flags |= 0x01;
  spFitTextFrame(item, item->text->instance, FALSE);
  EXPECT_EQ(Edges(shape), Edges(item));
  EXPECT_EQ(Edges(item), (std::vector<LONG>{100, 100, 102 + Width(line), 102 + Height(line)}));
}

// The character scale of a paragraph is its character spacing (code 6).
TEST_F(TextFitTest, ConversionRaisesNarrowCharacterScales) {
  qxItem* item = Framed("a\nb\nc", {100, 100, 180, 140});
  qxObject* instance = item->text->instance;
  const LONG scales[] = {90, 98, 97};
  for (LONG i = 0; i < 3; ++i) {
    ASSERT_TRUE(txSelectRange(instance, i, 0, i, 0));
    ASSERT_TRUE(txApplyCharFormat(instance, scales[i], 6));
  }
  spConvertTextItem(item);
  const auto scaleOf = [instance](LONG paragraph) {
    EXPECT_TRUE(txSelectRange(instance, paragraph, 0, paragraph, 0));
    return txParagraphAttr(instance, 0, 6 | 0x4000);
  };
  EXPECT_EQ(scaleOf(0), 100);
  EXPECT_EQ(scaleOf(1), 98);
  EXPECT_EQ(scaleOf(2), 100);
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
  ASSERT_LT(txTallestLine(small->text->instance) / 30, 910);
  spConvertTextItem(small);
  EXPECT_EQ(small->style->groups[3].value, 910);
  EXPECT_EQ(small->style->groups[4].value, 910);
  EXPECT_EQ(small->style->groups[3].unset, 1);
  qxItem* large = Framed("abc", {100, 200, 400, 300});
  txSelectAll(large->text->instance);
  ASSERT_TRUE(txSetFontSize(large->text->instance, 64 * 16));
  spConvertTextItem(large);
  const LONG tallest = txTallestLine(large->text->instance);
  EXPECT_GE(tallest, MulDiv(64, 0x10000, 72)) << "a 64-point line";
  EXPECT_EQ(large->style->groups[3].value, tallest / 30);
}

// A button's text scales to the room inside its border: a frame whose room
// inside a 4-unit border is 100/87 of the text's width (and more than its
// height needs) gives ratio 87.
TEST_F(TextFitTest, ButtonTextScalesToTheRoomInsideItsBorder) {
  qxItem* button = Framed("abcdefghij", {0, 0, 10, 10});
  qxObject* instance = button->text->instance;
  txSelectAll(instance);
  ASSERT_TRUE(txSetFontSize(instance, 20 * 16));
  const RECT line = OneLine(button);
  LONG width = Width(line) + 8;
  while (MulDiv(100, Width(line), width - 8) > 87) ++width;
  ASSERT_EQ(MulDiv(100, Width(line), width - 8), 87);
  const LONG height = 8 + Height(line) * 10 / 7;
  ASSERT_LT(MulDiv(100, Height(line), height - 8), 87);
  button->frame.unscaled = button->bounds.unscaled = {0, 0, width, height};
  button->type = type_code::kItemClass | item_kind::kButton;
  if (button->button == nullptr) button->button = bxNewPtrN(sizeof(qxLayoutRecord));
  static_cast<qxBevel*>(button->button)->widths[0].length = 4;
  spConvertTextItem(button);
  EXPECT_EQ(FormatAt(button, 1).size, MulDiv(20 * 16, 100, 87));
  EXPECT_EQ(Edges(button), (std::vector<LONG>{0, 0, width, height}));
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
