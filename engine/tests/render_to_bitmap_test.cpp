/*
 * Paints items of a small in-memory slide and reads pixels, sizes and return codes back. The
 * fixture builds a presentation with one page for each test and puts coloured items on it. The
 * DIB-rendering calls return a packed block, which the test wraps in a view and frees itself. The
 * conversion calls instead change an item in place and leave the result in its style's picture,
 * whose DIB is a global handle that must be locked while a view reads it. Conversions return 0 on
 * success and 2200 for the refusals tested here.
 */
#include <gtest/gtest.h>

#include <platform/gdi.h>
#include <qndul50/dib.h>
#include <qndul50/memory.h>

#include <vector>

#include "loader/flburst.h"
#include "model/model.h"
#include "render/draw_state.h"
#include "render/paint.h"
#include "render/pen_state.h"
#include "render/render_to_bitmap.h"
#include "services/services.h"
#include "spload/transitions.h"
#include "tests/fakes.h"

namespace render_to_bitmap {

// Reads pixels of a packed DIB without owning it: the header is copied into info, but the pixels
// and palette are read through the caller's pointer. Once the block is freed or unlocked, only
// info may still be used.
struct DibView {
  BITMAPINFOHEADER info{};
  void* dib = nullptr;
  explicit DibView(bxPackedDib d) : dib(d) { bxDibInfo(d, &info); }
  // The pixel at (x, y) from the top: an index for 8 bits, else 0xRRGGBB.
  DWORD At(LONG x, LONG y) const {
    // Callers count rows from the top while the row passed on counts from the bottom, so y is
    // flipped: in a DIB 40 high, y 0 becomes row 39 and y 39 becomes row 0. The coordinates are
    // not range checked.
    const BYTE* p = bxDibXY(dib, x, info.biHeight - 1 - y);
    if (info.biBitCount == 8) return *p;
    // The bytes lie in the order blue, green, red, so p[2] is red. RGB() puts red in the lowest
    // byte, which makes the result directly comparable with the RGB() constants in the tests.
    return RGB(p[2], p[1], p[0]);
  }
  // Gives a real colour at both depths, so a test can compare colours without knowing whether the
  // renderer chose 8 or 24 bits. An 8-bit index is looked up in the DIB's own palette.
  COLORREF Colour(LONG x, LONG y) const {
    if (info.biBitCount != 8) return At(x, y);
    const auto* table = static_cast<const RGBQUAD*>(bxDibPalettePtr(dib));
    const RGBQUAD& q = table[At(x, y)];
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
  }
};

// A presentation with one 640 x 480 slide whose items are painted for real.
class RenderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    presentation_ = objNewPresentation();
    presentation_->pageSetup.unscaled = {0, 0, 640, 480};
    presentation_->pageSetup.cached = {-32000, 0, 0, 0};
    slide_ = objNewSlide();
    objLinkPage(presentation_, slide_, kInsertLast, nullptr);
  }
  void TearDown() override {
    // The pen state is reset while the presentation still exists, and the presentation is freed
    // before the base fixture is torn down. Items the tests leave on the slide are not freed one
    // by one here.
    gfxSetPenState(0, 0, nullptr, 0);
    objFreePresentation(presentation_);
    EngineTest::TearDown();
  }
  // Puts an item on the slide with the same rectangle as frame and bounds. The low byte of type
  // holds the kind, which the tests read back with type & 0xFF. Flag 0x0001 goes with colors[0],
  // the fill colour; a test that wants an edge adds flag 0x0002 and colors[2].
  qxItem* Add(BYTE kind, const RECT& r, COLORREF colour) {
    qxItem* item = objNewItem(slide_);
    item->type = type_code::kItemClass | kind;
    item->frame.unscaled = item->bounds.unscaled = r;
    item->frame.cached = item->bounds.cached = {-32000, 0, 0, 0};
    item->style->flags = 0x0001;
    item->style->colors[0] = {GetRValue(colour), GetGValue(colour), GetBValue(colour), 0};
    objInsertItem(slide_, item);
    return item;
  }
  qxPresentation* presentation_ = nullptr;
  qxPage* slide_ = nullptr;
};

TEST_F(RenderTest, AnEllipseWithTransparencyHasTransparentCorners) {
  qxItem* ellipse = Add(2, {100, 100, 160, 140}, RGB(0, 0, 255));
  qxItem* items[1] = {ellipse};
  const gfxRenderRequest request{items, 1, 0, nullptr, kRenderTransparent};
  bxPackedDib dib = gfxRenderItemsToDIB(&request);
  ASSERT_NE(dib, nullptr);
  const DibView view(dib);
  EXPECT_EQ(view.info.biBitCount, 8);
  EXPECT_EQ(view.info.biWidth, 60);
  EXPECT_EQ(view.info.biHeight, 40);
  // The rectangle 100..160 by 100..140 gives a picture of 60 x 40, so 59 and 39 are the last
  // column and row. Pixel positions count from the item's corner, not from the slide's.
  for (POINT corner : {POINT{0, 0}, POINT{59, 0}, POINT{0, 39}, POINT{59, 39}}) {
    EXPECT_EQ(view.At(corner.x, corner.y), 0u) << corner.x << "," << corner.y;  // index 0 is transparent
  }
  EXPECT_NE(view.At(30, 20), 0u);
  const COLORREF inside = view.Colour(30, 20);  // the nearest colour of the 8-bit palette
  // The palette need not hold pure blue, so the test asks for a strong blue with little red and
  // green instead of an exact match.
  EXPECT_GT(GetBValue(inside), 200);
  EXPECT_LT(GetRValue(inside) + GetGValue(inside), 40);
  bxFreeDibBlock(dib);
  // Without transparency the corners are the white it was painted on.
  const gfxRenderRequest plain{items, 1, 0, nullptr, 0};
  dib = gfxRenderItemsToDIB(&plain);
  ASSERT_NE(dib, nullptr);
  // The view declared above still points at the block just freed, so fresh views are made for the
  // new one.
  EXPECT_EQ(DibView(dib).info.biBitCount, 24);
  EXPECT_EQ(DibView(dib).At(0, 0), RGB(255, 255, 255));
  bxFreeDibBlock(dib);
}

// A masked picture of few colours keeps them exactly in its 8-bit palette.
TEST_F(RenderTest, TransparentRendersOfFewColoursKeepTheirColoursExactly) {
  qxItem* ellipse = Add(2, {0, 0, 50, 30}, RGB(41, 163, 205));
  qxItem* items[1] = {ellipse};
  const gfxRenderRequest request{items, 1, 0, nullptr, kRenderTransparent};
  bxPackedDib dib = gfxRenderItemsToDIB(&request);
  ASSERT_NE(dib, nullptr);
  const DibView view(dib);
  ASSERT_EQ(view.info.biBitCount, 8);
  EXPECT_EQ(view.At(0, 0), 0u);
  // Unlike the first test, this one demands the exact fill: with so few colours in the picture,
  // none has to be replaced by a near one.
  EXPECT_EQ(view.Colour(25, 15), RGB(41, 163, 205));
  bxFreeDibBlock(dib);
}

// An item whose colours all show where it covers its area as well (its
// white, or a white edge round black) keeps them and its transparent corners.
TEST_F(RenderTest, TransparentRendersKeepColoursThatAlsoShowUncovered) {
  struct Case {
    const char* name;
    COLORREF fill;
    bool edged;
    COLORREF centre;  // black is lifted to blue 8 so that it stays visible
  };
  for (const Case& c : {Case{"white", RGB(255, 255, 255), false, RGB(255, 255, 255)},
                        Case{"white-edged black", RGB(0, 0, 0), true, RGB(0, 0, 8)}}) {
    // The ellipse of the first case stays on the slide, at the same place, during the second. It
    // doesn't disturb the result because a request paints just the items in its list.
    qxItem* ellipse = Add(2, {0, 0, 60, 50}, c.fill);
    if (c.edged) {
      ellipse->style->flags |= 0x0002;
      ellipse->style->colors[2] = {255, 255, 255, 0};
    }
    qxItem* items[1] = {ellipse};
    // Both options are set on purpose: the transparent render is still expected in 8 bits, since
    // transparency is carried by palette index 0.
    const gfxRenderRequest request{items, 1, 0, nullptr, kRenderTransparent | kRenderTo24};
    bxPackedDib dib = gfxRenderItemsToDIB(&request);
    ASSERT_NE(dib, nullptr) << c.name;
    const DibView view(dib);
    ASSERT_EQ(view.info.biBitCount, 8) << c.name;
    EXPECT_EQ(view.info.biClrImportant, 1u) << c.name;
    EXPECT_EQ(view.At(0, 0), 0u) << c.name;
    EXPECT_NE(view.At(30, 25), 0u) << c.name;
    // An index at or beyond biClrUsed would have no palette entry, so Colour on the next line
    // would read past the table.
    EXPECT_LT(view.At(30, 25), view.info.biClrUsed) << c.name;
    // The centre must differ from index 0 even when its colour is white like the surroundings, or
    // the shape itself would turn transparent.
    EXPECT_EQ(view.Colour(30, 25), c.centre) << c.name;
    bxFreeDibBlock(dib);
  }
}

TEST_F(RenderTest, AOneWayGradientBackgroundIsAStripWithTheShortcut) {
  qxItem* background = objNewItem(slide_);
  background->frame.unscaled = background->bounds.unscaled = {0, 0, 640, 480};
  background->style->flags = 0x0001;
  background->style->mode = 1;
  // The background hangs on the page's own field instead of being inserted with the other items,
  // so Add isn't used and its frame is set here to the whole page.
  slide_->background = background;
  qxDataPair* fill = objNewDataPair();
  fill->reference = 1;
  background->style->dataPair = fill;
  qxItem* items[1] = {background};
  struct Case {
    LONG options;
    LONG width;
    LONG height;
  };
  // With reference 1 the shortcut keeps the full height of 480 and cuts the width to 8, as the
  // colour changes in one direction only. Without the option the same item comes out at 640 x 480.
  for (const Case& c : {Case{kRenderShortcuts, 8, 480}, Case{0, 640, 480}}) {
    const gfxRenderRequest request{items, 1, 0, nullptr, c.options};
    bxPackedDib dib = gfxRenderItemsToDIB(&request);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(DibView(dib).info.biWidth, c.width);
    EXPECT_EQ(DibView(dib).info.biHeight, c.height);
    bxFreeDibBlock(dib);
  }
  // The style still points at this fill, so changing it here turns the gradient: now the width
  // stays 640 and the height shrinks to 8.
  fill->reference = 4;
  const gfxRenderRequest request{items, 1, 0, nullptr, kRenderShortcuts};
  bxPackedDib dib = gfxRenderItemsToDIB(&request);
  EXPECT_EQ(DibView(dib).info.biWidth, 640);
  EXPECT_EQ(DibView(dib).info.biHeight, 8);
  bxFreeDibBlock(dib);
}

TEST_F(RenderTest, LookFlagsDarkenOrLightenAndAddAMargin) {
  qxItem* rect = Add(1, {10, 10, 50, 30}, RGB(100, 150, 200));
  qxItem* items[1] = {rect};
  const gfxRenderRequest plain{items, 1, kLookMargin, nullptr, 0};
  bxPackedDib base = gfxRenderItemsToDIB(&plain);
  ASSERT_NE(base, nullptr);
  // The item is 40 x 20; the margin flag adds two columns and one row, which gives 42 x 21.
  EXPECT_EQ(DibView(base).info.biWidth, 42);
  EXPECT_EQ(DibView(base).info.biHeight, 21);
  const COLORREF middle = DibView(base).Colour(20, 10);
  bxFreeDibBlock(base);
  const gfxRenderRequest dark{items, 1, kLookDarken, nullptr, 0};
  bxPackedDib darker = gfxRenderItemsToDIB(&dark);
  ASSERT_NE(darker, nullptr);
  EXPECT_EQ(DibView(darker).info.biBitCount, 8);
  const COLORREF shaded = DibView(darker).Colour(20, 10);
  // The sums of the three channels are compared because the darkened picture is 8-bit and its
  // palette may only come near the exact shade.
  EXPECT_LT(GetRValue(shaded) + GetGValue(shaded) + GetBValue(shaded),
            GetRValue(middle) + GetGValue(middle) + GetBValue(middle));
  bxFreeDibBlock(darker);
}

TEST_F(RenderTest, ATextItemTurnedIntoAPictureOnWhite) {
  qxItem* text = Add(item_kind::kText, {40, 40, 140, 90}, RGB(0, 128, 0));
  text->placeholderKind = 2;
  text->boundsFlags = 1;
  text->text = objNewTextRecord(nullptr);
  // A word build in and a Rotate out: the picture keeps the build's effect values, not its header.
  qxTransitionParams* entry = spTransitionParams(&text->entry);
  ASSERT_NE(entry, nullptr);
  entry->effect = 1;
  entry->parameters[0] = 0x1234;
  entry->values[0] = 7;
  ASSERT_NE(spTransitionParams(&text->exit), nullptr);
  static_cast<qxTransitionParams*>(text->exit.pattern)->effect = 11;
  EXPECT_EQ(gfxRenderItem(text, kConvertOnColour, RGB(255, 255, 255)), 0);
  EXPECT_EQ(entry->effect, 0);
  EXPECT_EQ(entry->parameters[0], 0);
  EXPECT_EQ(entry->values[0], 7);
  EXPECT_EQ(text->exit.pattern, nullptr);
  EXPECT_EQ(text->type & 0xFF, item_kind::kPicture);
  EXPECT_EQ(text->text, nullptr);
  EXPECT_EQ(text->placeholderKind, 0);
  EXPECT_EQ(text->boundsFlags & 3, 0);
  ASSERT_NE(text->style->picture, nullptr);
  // style->picture points at the head of the resource, so the cast back to qxPicture relies on
  // head being its first member.
  const auto* picture = reinterpret_cast<qxPicture*>(text->style->picture);
  ASSERT_NE(picture->dib, HGLOBAL{0});
  const DibView view(GlobalLock(picture->dib));
  EXPECT_EQ(view.info.biWidth, text->frame.unscaled.right - text->frame.unscaled.left);
  EXPECT_EQ(view.info.biHeight, text->frame.unscaled.bottom - text->frame.unscaled.top);
  EXPECT_EQ(view.Colour(50, 25), RGB(255, 255, 255));  // an empty text on white
  GlobalUnlock(picture->dib);
  EXPECT_TRUE(objResourceInList(presentation_, text->style->picture));
  // Items without a presentation and unknown conversions are refused.
  EXPECT_EQ(gfxRenderItem(text, 9, 0), 2200);
  // A zeroed item that was never inserted on a page has no presentation to take the new picture,
  // so even a known conversion returns 2200.
  qxItem loose{};
  EXPECT_EQ(gfxRenderItem(&loose, kConvertOnColour, 0), 2200);
}

TEST_F(RenderTest, AnAutomaticConversionMasksTheUncoveredPixels) {
  qxItem* ellipse = Add(2, {0, 0, 40, 40}, RGB(200, 0, 0));
  EXPECT_EQ(gfxRenderItem(ellipse, kConvertAutomatic, 0), 0);
  const auto* picture = reinterpret_cast<qxPicture*>(ellipse->style->picture);
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->mask, HBITMAP{0});
  BITMAP mask{};
  ASSERT_NE(GetObject(picture->mask, sizeof mask, &mask), 0);
  EXPECT_EQ(mask.bmBitsPixel, 1);
  // White (transparent) at the corner outside the ellipse, black at its centre.
  HDC dc = CreateCompatibleDC(0);
  // The mask is read by selecting it into a memory DC. It belongs to the picture, so it is
  // selected out again before the DC goes and is not deleted here.
  const HGDIOBJ old = SelectObject(dc, picture->mask);
  EXPECT_EQ(GetPixel(dc, 0, 0) & 0xFFFFFF, RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 20, 20) & 0xFFFFFF, RGB(0, 0, 0));
  SelectObject(dc, old);
  DeleteDC(dc);
}

TEST_F(RenderTest, TheOptimizersConversionsTurnItemsIntoPictures) {
  struct Case {
    LONG mode;
    bool masked;
  };
  // Of the four modes only 2 leaves no mask, as it paints onto the colour passed in; the other
  // three keep the uncovered pixels apart.
  for (const Case c : {Case{1, true}, Case{2, false}, Case{3, true}, Case{4, true}}) {
    SCOPED_TRACE(c.mode);
    qxItem* ellipse = Add(2, {0, 0, 40, 40}, RGB(200, 0, 0));
    EXPECT_EQ(objConvertItem(ellipse, c.mode, RGB(255, 255, 255)), 0);
    EXPECT_EQ(ellipse->type & 0xFF, item_kind::kPicture);
    const auto* picture = reinterpret_cast<qxPicture*>(ellipse->style->picture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->mask != 0, c.masked);
  }
  qxItem* other = Add(1, {0, 0, 10, 10}, RGB(0, 0, 0));
  EXPECT_EQ(objConvertItem(other, 5, 0), 2200);
  // A refused mode must leave the item as it was, still of kind 1.
  EXPECT_EQ(other->type & 0xFF, 1);
}

// Two shapes painted into one picture the front one shows over both.
TEST_F(RenderTest, TwoItemsBecomeOnePictureOverBoth) {
  for (LONG mode : {2, 4}) {
    SCOPED_TRACE(mode);
    qxItem* back = Add(1, {10, 20, 50, 60}, RGB(255, 0, 0));
    qxItem* front = Add(1, {40, 30, 90, 50}, RGB(0, 0, 255));
    qxItem* items[2] = {back, front};
    ASSERT_EQ(objConvertItems(items, 2, mode, RGB(255, 255, 255)), 0);
    EXPECT_EQ(front->type & 0xFF, item_kind::kPicture);
    EXPECT_EQ(back->type & 0xFF, 1) << "the back item is the caller's to remove";
    // The union of both frames: left 10 and top 20 come from the back item, right 90 from the
    // front one and bottom 60 from the back one. The picture is therefore 80 x 40.
    const RECT expected{10, 20, 90, 60};
    EXPECT_TRUE(EqualRect(&front->frame.unscaled, &expected));
    const auto* picture = reinterpret_cast<qxPicture*>(front->style->picture);
    ASSERT_NE(picture, nullptr);
    const DibView view(GlobalLock(picture->dib));
    EXPECT_EQ(view.info.biWidth, 80);
    EXPECT_EQ(view.info.biHeight, 40);
    // Picture pixel (5, 35) is slide point (15, 55), which lies in the back item and below the
    // front one's bottom edge at 50.
    EXPECT_EQ(view.Colour(5, 35), RGB(255, 0, 0));   // the back one alone
    EXPECT_EQ(view.Colour(40, 20), RGB(0, 0, 255));  // the front one over it
    GlobalUnlock(picture->dib);
    // The back item is taken off the slide before it is freed, so the page keeps no pointer to it
    // when the next mode runs or the presentation is freed.
    objUnlinkItem(back, FALSE);
    objFreeItem(back);
  }
  qxItem* one = Add(2, {0, 0, 40, 40}, RGB(0, 0, 0));
  qxItem* two = Add(2, {0, 0, 40, 40}, RGB(0, 0, 0));
  qxItem* both[2] = {one, two};
  EXPECT_EQ(gfxRenderItems(both, 2, kConvertWarped, 0), 2200) << "a warp takes one item";
}

TEST_F(RenderTest, ASlideRendersAtAGivenWidthAndIntoAMetafile) {
  Add(1, {0, 0, 320, 240}, RGB(255, 0, 0));
  Add(1, {320, 240, 640, 480}, RGB(0, 0, 255));
  // Only the width of this rectangle counts: 320 is half the page, so the height becomes 240 and
  // the 100 is ignored.
  const RECT size{0, 0, 320, 100};
  bxPackedDib dib = gfxRenderSlideToDIB(slide_, &size);
  ASSERT_NE(dib, nullptr);
  const DibView view(dib);
  EXPECT_EQ(view.info.biWidth, 320);
  EXPECT_EQ(view.info.biHeight, 240);
  // At half scale (40, 40) is slide point (80, 80) in the red shape, (280, 200) is (560, 400) in
  // the blue one, and (280, 40) is (560, 80), where nothing lies.
  EXPECT_EQ(view.Colour(40, 40), RGB(255, 0, 0));
  EXPECT_EQ(view.Colour(280, 200), RGB(0, 0, 255));
  EXPECT_EQ(view.Colour(280, 40), RGB(255, 255, 255));
  bxFreeDibBlock(dib);
  // The page as a metafile played into a DIB nearly equals the direct painting.
  HENHMETAFILE metafile = gfxSlideToMetafile(slide_);
  ASSERT_NE(metafile, HENHMETAFILE{0});
  bxPackedDib direct = gfxRenderSlideToDIB(slide_, nullptr);
  ASSERT_NE(direct, nullptr);
  HDC dc = CreateCompatibleDC(0);
  BITMAPINFO info{};
  // The negative height makes the section top-down, with the same size as the page.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 640, -480, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, 0, 0);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  // A new DIB section starts out black, so it is whitened first to match the direct render where
  // no shape is painted.
  PatBlt(dc, 0, 0, 640, 480, WHITENESS);
  const RECT all{0, 0, 640, 480};
  PlayEnhMetaFile(dc, metafile, &all);
  const DibView reference(direct);
  LONG differ = 0;
  for (LONG y = 0; y < 480; ++y) {
    for (LONG x = 0; x < 640; ++x) differ += (GetPixel(dc, x, y) & 0xFFFFFF) != reference.Colour(x, y);
  }
  // Up to 1536 of the 307200 pixels, half a percent, may differ, which leaves room for edges that
  // land differently when the metafile is played.
  EXPECT_LE(differ, 640 * 480 / 200);
  // GDI does not delete a bitmap that is still selected into a DC, hence this order.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  DeleteEnhMetaFile(metafile);
  bxFreeDibBlock(direct);
  // Items alone go into a metafile without bounds.
  qxItem* items[1] = {slide_->firstItem};
  HENHMETAFILE alone = gfxItemsToMetafile(items, 1);
  EXPECT_NE(alone, HENHMETAFILE{0});
  DeleteEnhMetaFile(alone);
}

}  // namespace render_to_bitmap

namespace render_to_bitmap {

TEST_F(RenderTest, ButtonStatesRenderPressedAndSkipARepeatedState) {
  qxItem* button = Add(item_kind::kButton, {0, 0, 40, 20}, RGB(128, 128, 128));
  qxBevel* bevel = static_cast<qxBevel*>(bxNewPtrN(sizeof(qxLayoutRecord)));
  bevel->flags = 0x03;
  bevel->widths[0].value = 3;
  button->button = bevel;
  const qxButtonState same[3] = {{0, nullptr}, {0x40, nullptr}, {0x40, nullptr}};
  // State 1 equals state 2, not state 0, and that is enough for a null result. State 2 itself is
  // still rendered below, so a null tells the caller to reuse a picture and is no failure.
  EXPECT_EQ(gfxRenderButtonState(button, 1, same), nullptr);
  bxPackedDib up = gfxRenderButtonState(button, 0, same);
  bxPackedDib down = gfxRenderButtonState(button, 2, same);
  ASSERT_NE(up, nullptr);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(button->showState, 0);  // the pressed flags are for the rendering only
  // Raised, the top band is lighter than the bottom one; pressed, the other way round.
  auto sum = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
  // Rows 1 and 18 of the 20 lie inside the top and bottom bands of a bevel 3 wide.
  EXPECT_GT(sum(DibView(up).Colour(20, 1)), sum(DibView(up).Colour(20, 18)));
  EXPECT_LT(sum(DibView(down).Colour(20, 1)), sum(DibView(down).Colour(20, 18)));
  bxFreeDibBlock(up);
  bxFreeDibBlock(down);
  // With 0x04 state 1 now differs from both of its neighbours, so it gets a picture of its own.
  const qxButtonState differ[3] = {{0, nullptr}, {0x04, nullptr}, {0x40, nullptr}};
  bxPackedDib hover = gfxRenderButtonState(button, 1, differ);
  EXPECT_NE(hover, nullptr);
  bxFreeDibBlock(hover);
}

}  // namespace render_to_bitmap

namespace render_to_bitmap {

TEST_F(RenderTest, AWarpedConversionCutsTheItemWithItsOutsideMasked) {
  qxItem* ellipse = Add(2, {20, 20, 60, 50}, RGB(0, 160, 0));
  // The single-item call accepts the warp that gfxRenderItems refuses for two items. The 40 x 30
  // result keeps the item's size, and its centre is (20, 15).
  EXPECT_EQ(gfxRenderItem(ellipse, kConvertWarped, 0), 0);
  EXPECT_EQ(ellipse->type & 0xFF, item_kind::kPicture);
  const auto* picture = reinterpret_cast<qxPicture*>(ellipse->style->picture);
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->mask, HBITMAP{0});
  ASSERT_NE(picture->dib, HGLOBAL{0});
  const DibView view(GlobalLock(picture->dib));
  EXPECT_EQ(view.info.biWidth, 40);
  EXPECT_EQ(view.info.biHeight, 30);
  EXPECT_EQ(view.Colour(20, 15), RGB(0, 160, 0));
  GlobalUnlock(picture->dib);
  HDC dc = CreateCompatibleDC(0);
  const HGDIOBJ old = SelectObject(dc, picture->mask);
  EXPECT_EQ(GetPixel(dc, 0, 0) & 0xFFFFFF, RGB(255, 255, 255));  // outside the ellipse
  EXPECT_EQ(GetPixel(dc, 20, 15) & 0xFFFFFF, RGB(0, 0, 0));
  SelectObject(dc, old);
  DeleteDC(dc);
}

}  // namespace render_to_bitmap

namespace render_to_bitmap {

TEST_F(RenderTest, AnUntiledPictureRendersAtItsNaturalSizeWithTheShortcut) {
  qxItem* item = Add(item_kind::kPicture, {100, 100, 200, 180}, RGB(0, 0, 0));
  auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
  // The picture is never added to the presentation's list, so this test has to free it.
  picture->head.presentation = nullptr;
  bxPackedDib source = bxCreateDib(24, 30, 20);
  // bxCreateDib returns a pointer, but the picture stores a handle: GlobalHandle finds it, and the
  // unlock drops the lock the pointer came with. The pixels are left unset, as only sizes are
  // checked.
  picture->dib = GlobalHandle(source);
  GlobalUnlock(picture->dib);
  picture->state.flags = media_flag::kLoaded;
  item->style->picture = &picture->head;
  qxItem* items[1] = {item};
  struct Case {
    LONG options;
    LONG width;
  };
  // The source is 30 wide and the item 100, so the width alone tells whether the picture was
  // passed on at its own size or stretched to the item.
  for (const Case& c : {Case{kRenderShortcuts, 30}, Case{0, 100}}) {
    const gfxRenderRequest request{items, 1, 0, nullptr, c.options};
    bxPackedDib dib = gfxRenderItemsToDIB(&request);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(DibView(dib).info.biWidth, c.width);
    bxFreeDibBlock(dib);
  }
  // The item outlives the picture and is cleaned up with the presentation, so its pointer is
  // cleared before the resource is freed.
  item->style->picture = nullptr;
  objFreeResource(&picture->head);
}

}  // namespace render_to_bitmap
