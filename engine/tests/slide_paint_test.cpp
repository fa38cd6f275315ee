/*
 * Paints small slides into memory bitmaps and raster printers and checks single pixels or pixel
 * counts against values worked out by hand. The tests build items on a master and a slide, point
 * the engine's current DC at a canvas, and call either the whole-slide painter or the painter of
 * one item. That DC, the paint modes and the show hooks are global, so the fixtures put them back
 * after each test. A second fixture replaces some of the show hooks to see what painting asks of a
 * running show. The last test checks the inclusive rectangle helpers without any fixture.
 */
#include <gtest/gtest.h>

#include <platform/gdi.h>
#include <platform/profile.h>

#include <cstdlib>
#include <utility>
#include <string>
#include <vector>

#include <qnden50/properties.h>

#include "model/model.h"
#include "render/draw_state.h"
#include "render/paint.h"
#include "render/pen_state.h"
#include "render/show_hooks.h"
#include "show/show_services.h"
#include "tests/fakes.h"
#include "text/txengine.h"
#include "text/txobject.h"

namespace slide_paint {

constexpr COLORREF kWhite = RGB(255, 255, 255);
// As a canvas fill it differs from the white page, which lets a test tell pixels nobody painted
// from bare page.
constexpr COLORREF kGrey = RGB(90, 90, 90);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A 24-bit DIB section selected into a memory DC, filled with one colour.
class Canvas {
 public:
  Canvas(int width, int height, COLORREF fill) : width_(width), height_(height) {
    dc_ = CreateCompatibleDC(0);
    BITMAPINFO info{};
    // A negative height stores the rows top-down, so y grows downwards as it does on the page.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, 0, 0);
    old_ = SelectObject(dc_, bitmap_);
    const RECT all{0, 0, width, height};
    const HBRUSH brush = CreateSolidBrush(fill);
    FillRect(dc_, &all, brush);
    // FillRect takes the brush as an argument and never leaves it selected, so it can go at once.
    DeleteObject(brush);
  }
  // The old bitmap goes back first, as a bitmap can't be deleted while a DC holds it.
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  // A copy would delete the same DC and bitmap a second time.
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  HDC dc() const { return dc_; }
  // The mask drops the byte above the three colour channels. GetPixel answers CLR_INVALID outside
  // the bitmap, which masks to white, so coordinates must lie on the canvas.
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y) & 0xFFFFFF; }
  // Counts exact matches only. The right and bottom edges of the area are excluded, as in other
  // GDI rectangles.
  int Count(COLORREF colour, const RECT& area) const {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) n += At(x, y) == colour;
    }
    return n;
  }
  int Count(COLORREF colour) const { return Count(colour, {0, 0, width_, height_}); }
  // Pixels near black, as the edges of smoothed glyphs are.
  int Dark(const RECT& area) const {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        const COLORREF c = At(x, y);
        // The three channels are added up: a grey of 79 gives 237 and counts, a grey of 80 gives
        // 240 and doesn't. Pure red, green or blue gives 255 and doesn't count either.
        n += GetRValue(c) + GetGValue(c) + GetBValue(c) < 240;
      }
    }
    return n;
  }

 private:
  int width_;
  int height_;
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
};

qxColor ColorOf(COLORREF c) { return {GetRValue(c), GetGValue(c), GetBValue(c), 0}; }

// Gives an item the same frame and bounds in page units. It writes the fields directly, so it
// belongs before the item is painted.
void Place(qxItem* item, const RECT& r) {
  item->frame.unscaled = item->bounds.unscaled = r;
  item->frame.cached = item->bounds.cached = {-32000, 0, 0, 0};
}


// A presentation with a 640 x 480 page, a master and one slide, painted
// into memory DCs with the engine's DC switched to them.
class SlidePaintTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    presentation_ = objNewPresentation();
    ASSERT_NE(presentation_, nullptr);
    presentation_->pageSetup.unscaled = {0, 0, 640, 480};
    presentation_->pageSetup.cached = {-32000, 0, 0, 0};
    master_ = objNewSlide();
    // A page starts as a slide and becomes the master by its type. The slide is then tied to it
    // through its master pointer, which is how master items get painted under it.
    master_->type = type_code::kMaster;
    objLinkPage(presentation_, master_, kInsertLast, nullptr);
    slide_ = objNewSlide();
    objLinkPage(presentation_, slide_, kInsertLast, nullptr);
    slide_->master = master_;
    // Only remembered here. Each test switches the DC itself, through Paint or gfxSetCurrentDC.
    previous_ = gfxState().dc;
  }
  // A test's canvases are already destroyed when this runs, so the engine is first taken off their
  // DC, before anything else is released.
  void TearDown() override {
    gfxSetCurrentDC(previous_);
    gfxSetPenState(0, 0, nullptr, 0);
    // Some tests leave renderToBitmap or shadowMode set, and either would suppress the
    // placeholders in a later test.
    gfxPaintState() = gfxPaintModes{};
    objFreePresentation(presentation_);
    EngineTest::TearDown();
  }
  // A filled rectangle item of the colour on the page.
  qxItem* AddRect(qxPage* page, const RECT& r, COLORREF colour) {
    qxItem* item = objNewItem(page);
    Place(item, r);
    item->style->flags = 0x0001;
    item->style->colors[0] = ColorOf(colour);
    objInsertItem(page, item);
    return item;
  }
  // Paints the fixture's slide with no item filter. A null target leaves the page at its own size,
  // so page units equal canvas pixels.
  void Paint(HDC dc, const RECT* target, BOOL fit) {
    gfxSetCurrentDC(dc);
    gfxDrawSlide(slide_, target, fit, nullptr, nullptr, FALSE);
  }
  qxPresentation* presentation_ = nullptr;
  qxPage* master_ = nullptr;
  qxPage* slide_ = nullptr;
  HDC previous_ = 0;
};

TEST_F(SlidePaintTest, ASlideItemLinkedToTheMastersTitleHidesIt) {
  qxItem* title = AddRect(master_, {100, 100, 200, 150}, kRed);
  Canvas before(640, 480, kGrey);
  Paint(before.dc(), nullptr, FALSE);
  EXPECT_EQ(before.At(150, 120), kRed);
  qxItem* own = AddRect(slide_, {300, 300, 310, 310}, kBlue);
  // The link alone hides the master's item. The slide's own item lies elsewhere, so it can't be
  // covering the red one.
  own->masterItem = title;
  Canvas after(640, 480, kGrey);
  Paint(after.dc(), nullptr, FALSE);
  EXPECT_EQ(after.At(150, 120), kWhite);  // only the white page shows there
  EXPECT_EQ(after.At(305, 305), kBlue);
}

TEST_F(SlidePaintTest, AMasterItemInAGroupIsHiddenWhenTheSlideLinksTheGroup) {
  qxItem* group = objNewItem(master_);
  group->type = type_code::kItemClass | item_kind::kGroup;
  group->groupContents = objNewSlide();
  objInsertItem(master_, group);
  qxItem* member = objNewItem(group->groupContents);
  objInsertItem(group->groupContents, member);
  // The member reaches its group through parent, which the test sets by hand after inserting it.
  member->parent = group;
  EXPECT_FALSE(gfxMasterItemHidden(member, slide_));
  qxItem* link = AddRect(slide_, {0, 0, 10, 10}, kBlue);
  link->masterItem = group;
  // The link names only the group, yet the member inside it is hidden too.
  EXPECT_TRUE(gfxMasterItemHidden(member, slide_));
  EXPECT_TRUE(gfxMasterItemHidden(group, slide_));
  // It doesn't work upwards: linking one member leaves the group itself visible.
  link->masterItem = member;
  EXPECT_FALSE(gfxMasterItemHidden(group, slide_));
}

TEST_F(SlidePaintTest, FitCentresTheSlideAndNoFitStretchesIt) {
  AddRect(slide_, {0, 0, 640, 480}, kBlue);
  // The page is scaled by 100 / 480, which makes it 133 pixels wide with about 33 left over on
  // each side. So x = 35 and x = 164 are just inside, and 10 and 190 are outside.
  const RECT target{0, 0, 200, 100};
  Canvas fitted(200, 100, kGrey);
  Paint(fitted.dc(), &target, TRUE);
  // 4:3 into 2:1: 133 pixels wide, centred.
  EXPECT_EQ(fitted.At(10, 50), kGrey);
  EXPECT_EQ(fitted.At(190, 50), kGrey);
  EXPECT_EQ(fitted.At(100, 50), kBlue);
  EXPECT_EQ(fitted.At(35, 2), kBlue);
  EXPECT_EQ(fitted.At(164, 97), kBlue);
  const int blue = fitted.Count(kBlue);
  // The tolerance allows for roughly two columns of 100 pixels gained or lost by rounding at the
  // sides.
  EXPECT_NEAR(blue, 133 * 100, 250);
  Canvas stretched(200, 100, kGrey);
  Paint(stretched.dc(), &target, FALSE);
  // Stretched, the blue item covers each of the 20000 pixels, so the count is exact.
  EXPECT_EQ(stretched.Count(kBlue), 200 * 100);
}

TEST_F(SlidePaintTest, PaintingIntoASmallRectangleAndBackRestoresEveryStoredValue) {
  // The small picture is a quarter of the page size, and these odd coordinates don't divide by
  // four: 13 becomes 3.25. Values scaled down and back up from rounded numbers would come out
  // changed.
  qxItem* a = AddRect(slide_, {13, 17, 211, 97}, kBlue);
  a->style->flags |= 0x0006;
  a->style->groups[1].value = 3;
  a->style->groups[2].value = 5;
  a->style->groups[3].value = 7;
  a->style->groups[4].value = 9;
  qxItem* b = AddRect(master_, {401, 333, 587, 461}, kRed);
  // Holds copies of the values, since the painter works on the same items the test looks at
  // afterwards.
  struct Stored {
    RECT frame, bounds;
    SHORT groups[5];
  };
  auto snapshot = [](const qxItem* item) {
    Stored s{item->frame.unscaled, item->bounds.unscaled, {}};
    for (int i = 0; i < 5; ++i) s.groups[i] = item->style->groups[i].value;
    return s;
  };
  const Stored beforeA = snapshot(a);
  const Stored beforeB = snapshot(b);
  const RECT small{0, 0, 160, 120};
  Canvas thumbnail(160, 120, kGrey);
  Paint(thumbnail.dc(), &small, TRUE);
  // This pixel is (480, 400) on the page, inside the red item that spans 401 to 587 and 333 to
  // 461.
  EXPECT_EQ(thumbnail.At(120, 100), kRed);  // the master's item, scaled down
  Canvas window(640, 480, kGrey);
  // The second painting is at full size again, and the values are compared only after both.
  Paint(window.dc(), nullptr, FALSE);
  for (const auto& [item, before] : {std::pair{a, beforeA}, std::pair{b, beforeB}}) {
    const Stored now = snapshot(item);
    EXPECT_TRUE(EqualRect(&now.frame, &before.frame));
    EXPECT_TRUE(EqualRect(&now.bounds, &before.bounds));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(now.groups[i], before.groups[i]) << i;
  }
  // Painting at another size must not leave the slide with a page setup of its own.
  EXPECT_EQ(slide_->pageSetupKind, 0);
  EXPECT_EQ(slide_->pageSetup, &presentation_->pageSetup);
  EXPECT_EQ(window.At(100, 50), kBlue);
}

TEST_F(SlidePaintTest, AShadowNeedsAnOffset) {
  qxItem* item = AddRect(slide_, {100, 100, 200, 200}, kBlue);
  item->style->flags |= 0x0004;
  item->style->colors[4] = ColorOf(kBlack);
  // The shadow flag and colour are set, but with both offsets at zero no black may appear, not
  // even at the edges.
  item->style->groups[3].value = item->style->groups[4].value = 0;
  Canvas none(640, 480, kWhite);
  gfxSetCurrentDC(none.dc());
  gfxPaintItem(item);
  EXPECT_EQ(none.Count(kBlack), 0);
  EXPECT_EQ(none.At(150, 150), kBlue);
  item->style->groups[3].value = 6;
  item->style->groups[4].value = 4;
  Canvas shadowed(640, 480, kWhite);
  gfxSetCurrentDC(shadowed.dc());
  gfxPaintItem(item);
  // Moved by 6 and 4, the shadow covers 106 to 206 across and 104 to 204 down, so this point shows
  // it below the item's lower right corner.
  EXPECT_EQ(shadowed.At(203, 202), kBlack);
  EXPECT_EQ(shadowed.At(150, 150), kBlue);
  // Below the item but left of where the shadow starts.
  EXPECT_EQ(shadowed.At(103, 202), kWhite);
  // The item hides the part of the shadow it overlaps, 94 by 96 pixels. That leaves 10000 - 9024 =
  // 976 black ones.
  EXPECT_EQ(shadowed.Count(kBlack), 100 * 100 - 94 * 96);
  // The style, frame and bounds are what they were.
  EXPECT_EQ(item->style->colors[0].blue, 255);
  EXPECT_EQ(item->frame.unscaled.left, 100);
  EXPECT_EQ(item->bounds.unscaled.top, 100);
}

TEST_F(SlidePaintTest, AnUnfilledPolygonIsNotClippedByItsBounds) {
  qxItem* item = AddRect(slide_, {100, 100, 200, 200}, kBlue);
  item->type = type_code::kItemClass | 5;
  item->style->flags = 0x0002;
  item->style->colors[2] = ColorOf(kRed);
  // The bounds now end at x = 150 while the frame runs on to 200, so anything red beyond 150 was
  // drawn outside the bounds.
  item->bounds.unscaled = {100, 100, 150, 200};
  Canvas canvas(640, 480, kWhite);
  gfxSetCurrentDC(canvas.dc());
  gfxPaintItem(item);
  EXPECT_GT(canvas.Count(kRed, {151, 0, 640, 480}), 0);
  // A filled rectangle is cut where its bounds end.
  item->type = type_code::kItemClass | item_kind::kRectangle;
  item->style->flags = 0x0001;
  Canvas cut(640, 480, kWhite);
  gfxSetCurrentDC(cut.dc());
  gfxPaintItem(item);
  EXPECT_EQ(cut.At(140, 150), kBlue);
  EXPECT_EQ(cut.At(160, 150), kWhite);
}

// Each case puts one item on the slide, asks for its label and removes it again. For text the
// placeholder kind picks the wording, and a kind of 0 gives the plain name.
TEST_F(SlidePaintTest, PlaceholderLabelsFollowTheKind) {
  struct Case {
    BYTE kind;
    WORD placeholder;
    const char* label;
  };
  const Case cases[] = {
      {item_kind::kText, 2, "Title Placeholder"}, {item_kind::kText, 3, "Body Text Placeholder"},
      {item_kind::kText, 0, "Text"},              {item_kind::kPicture, 0, "Picture"},
      {item_kind::kSound, 0, "Sound"},            {item_kind::kPrintedSlide, 0, "Slide 1"},
      {item_kind::kSpeakerNotes, 0, "Speaker Notes 1"}, {72, 0, "3D Text"},
      {item_kind::kButton, 0, "Untitled"},
  };
  for (const Case& c : cases) {
    qxItem* item = objNewItem(slide_);
    item->type = type_code::kItemClass | c.kind;
    item->placeholderKind = c.placeholder;
    objInsertItem(slide_, item);
    // The kind is widened to int for the message, because a BYTE would print as a character.
    EXPECT_EQ(gfxPlaceholderLabel(item), c.label) << int{c.kind};
    // The item leaves the page's list before it is freed, or the slide would still point at it.
    objUnlinkItem(item, TRUE);
    objFreeItem(item);
  }
}

TEST_F(SlidePaintTest, AnEmptyPictureItemShowsItsPlaceholderOnScreenOnly) {
  qxItem* item = AddRect(slide_, {20, 20, 300, 200}, kWhite);
  item->type = type_code::kItemClass | item_kind::kPicture;
  item->style->flags = 0;
  // With no style flags set, this colour isn't painted as an ordinary fill. The light grey serves
  // the placeholder and is too bright for Dark to count.
  item->style->colors[0] = ColorOf(RGB(200, 200, 200));
  Canvas screen(400, 300, kWhite);
  gfxSetCurrentDC(screen.dc());
  gfxPaintItem(item);
  // The bevel and the dark half of the label.
  EXPECT_GT(screen.Count(kBlack, {20, 20, 300, 22}), 0);
  EXPECT_GT(screen.Dark({40, 22, 298, 40}), 0);
  EXPECT_EQ(screen.Count(kBlack, {0, 0, 400, 19}), 0);

  const char* tmp = std::getenv("QND_TEST_TMP");
  const std::string out = std::string(tmp != nullptr ? tmp : "/tmp") + "/placeholder-printed.png";
  // The printer is set up through profile strings, which have to be in place before CreateDCA is
  // asked for it by name.
  WriteProfileStringA("devices", "Paint Printer", "qndraster,LPT1:");
  WriteProfileStringA("Paint Printer", "Resolution", "72");
  HDC printer = CreateDCA(nullptr, "Paint Printer", out.c_str(), nullptr);
  ASSERT_NE(printer, 0u);
  gfxSetCurrentDC(printer);
  gfxPaintItem(item);
  // The same item must leave the printer's page white. The grid starts ten pixels outside the item
  // and ends about ten past it.
  for (int y = 10; y < 210; y += 3) {
    for (int x = 10; x < 310; x += 3) ASSERT_EQ(GetPixel(printer, x, y) & 0xFFFFFF, kWhite) << x << "," << y;
  }
  // The engine has to let go of the printer DC before it is deleted.
  gfxSetCurrentDC(0);
  DeleteDC(printer);
}

// At 300 dots per inch, 50 pixels are a sixth of an inch. An item 400 pixels high has room for
// seven such rules between its edges.
TEST_F(SlidePaintTest, HandoutRulesOnA300DpiPrinterEvery50PixelsWithA2PixelPen) {
  qxItem* rules = AddRect(slide_, {0, 0, 400, 400}, kWhite);
  rules->type = type_code::kItemClass | item_kind::kHandoutRules;
  rules->style->flags = 0;
  const char* tmp = std::getenv("QND_TEST_TMP");
  const std::string out = std::string(tmp != nullptr ? tmp : "/tmp") + "/handout-rules.png";
  WriteProfileStringA("devices", "Rules Printer", "qndraster,LPT1:");
  WriteProfileStringA("Rules Printer", "Resolution", "300");
  HDC printer = CreateDCA(nullptr, "Rules Printer", out.c_str(), nullptr);
  ASSERT_NE(printer, 0u);
  gfxSetCurrentDC(printer);
  gfxPaintItem(rules);
  std::vector<int> starts;
  std::vector<int> widths;
  // Walks down one column and gathers black pixels into runs. If rows 50 and 51 are black, the
  // first opens a run, the second meets start 50 + width 1 and widens it, and a black row 100
  // opens the next.
  for (int y = 0; y < 400; ++y) {
    if ((GetPixel(printer, 200, y) & 0xFFFFFF) != kBlack) continue;
    if (!starts.empty() && starts.back() + widths.back() == y) {
      ++widths.back();
    } else {
      starts.push_back(y);
      widths.push_back(1);
    }
  }
  ASSERT_EQ(starts.size(), 7u);
  for (size_t i = 0; i < starts.size(); ++i) {
    EXPECT_EQ(widths[i], 2) << i;
    if (i > 0) {
      // Distances are measured between the starts of neighbouring runs, so the pen's width doesn't
      // enter into them.
      EXPECT_EQ(starts[i] - starts[i - 1], 50) << i;
    }
  }
  Canvas screen(400, 400, kWhite);
  gfxSetCurrentDC(screen.dc());
  gfxPaintItem(rules);  // on the screen: its placeholder instead
  EXPECT_EQ(screen.At(200, 50), kWhite);
  gfxSetCurrentDC(0);
  DeleteDC(printer);
}

TEST_F(SlidePaintTest, APrintedSlideItemPrintsItsSlideFitted) {
  AddRect(slide_, {0, 0, 640, 480}, kBlue);
  qxPage* handout = objNewSlide();
  // The handout is a page of its own in the same presentation, and its items refer to the page
  // they print through gfxSetPrintedSlide.
  handout->type = type_code::kPrintMaster;
  objLinkPage(presentation_, handout, kInsertLast, nullptr);
  qxItem* printed = objNewItem(handout);
  Place(printed, {100, 100, 300, 200});
  printed->type = type_code::kItemClass | item_kind::kPrintedSlide;
  objInsertItem(handout, printed);
  qxItem* itself = objNewItem(handout);
  Place(itself, {400, 100, 500, 200});
  itself->type = type_code::kItemClass | item_kind::kPrintedSlide;
  objInsertItem(handout, itself);
  gfxSetPrintedSlide(printed, slide_);
  // Following this link would paint the handout inside itself without end.
  gfxSetPrintedSlide(itself, handout);  // a page printing itself draws nothing
  const char* tmp = std::getenv("QND_TEST_TMP");
  const std::string out = std::string(tmp != nullptr ? tmp : "/tmp") + "/printed-slide.png";
  WriteProfileStringA("devices", "Slide Printer", "qndraster,LPT1:");
  WriteProfileStringA("Slide Printer", "Resolution", "96");
  HDC printer = CreateDCA(nullptr, "Slide Printer", out.c_str(), nullptr);
  ASSERT_NE(printer, 0u);
  gfxSetCurrentDC(printer);
  const RECT page{0, 0, 640, 480};
  gfxDrawSlide(handout, &page, FALSE, nullptr, nullptr, FALSE);
  // 4:3 into 2:1: 133 pixels wide around x = 200.
  EXPECT_EQ(GetPixel(printer, 200, 150) & 0xFFFFFF, kBlue);
  // Inside the item but left of the fitted slide, which starts near x = 133. So the slide was
  // fitted, not stretched.
  EXPECT_EQ(GetPixel(printer, 105, 150) & 0xFFFFFF, kWhite);
  EXPECT_EQ(GetPixel(printer, 450, 150) & 0xFFFFFF, kWhite);
  // The depth counter goes back to zero once the nested painting is done, also after the item that
  // refers to its own page.
  EXPECT_EQ(gfxPaintState().printedSlideDepth, 0);
  // The links are removed while both items still exist, before the presentation is freed in
  // TearDown.
  gfxSetPrintedSlide(printed, nullptr);
  gfxSetPrintedSlide(itself, nullptr);
  gfxSetCurrentDC(0);
  DeleteDC(printer);
}

TEST_F(SlidePaintTest, AShowPaintsItsItemsWhereItsTransitionsPutThem) {
  qxItem* item = AddRect(slide_, {100, 100, 200, 150}, kBlue);
  const HDC before = gfxState().dc;
  Canvas canvas(640, 480, kGrey);
  // These services take the DC as an argument, unlike the painters called elsewhere here, which
  // use the engine's current one.
  engine::showServices().gfxPaintSlideBackground(canvas.dc(), slide_, {0, 0, 640, 480});
  EXPECT_EQ(canvas.At(5, 5), kWhite);
  engine::showServices().gfxPaintItem(canvas.dc(), item, {300, 300, 400, 350});  // moved by its entry
  EXPECT_EQ(canvas.At(350, 325), kBlue);
  // The item's own place stays bare: the rectangle passed in decides where it lands, not its
  // stored frame.
  EXPECT_EQ(canvas.At(150, 125), kWhite);
  engine::showServices().gfxPaintItem(canvas.dc(), item, item->frame.unscaled);
  EXPECT_EQ(canvas.At(150, 125), kBlue);
  // Each service call must leave the engine's DC as it found it, and the item's frame too.
  EXPECT_EQ(gfxState().dc, before);
  EXPECT_EQ(item->frame.unscaled.left, 100);
}

TEST_F(SlidePaintTest, ANarrowTitlePlaceholderHasNoLabel) {
  // Paints the placeholder of a title with the given width and counts the dark pixels where its
  // label would be. Earlier titles stay on the slide but don't matter, since only the item passed
  // in is painted.
  auto darkInside = [&](LONG width) {
    qxItem* title = AddRect(slide_, {0, 0, width, 100}, kWhite);
    title->type = type_code::kItemClass | item_kind::kText;
    title->placeholderKind = 2;
    title->style->colors[0] = ColorOf(RGB(200, 200, 200));
    Canvas canvas(400, 120, kWhite);
    gfxSetCurrentDC(canvas.dc());
    gfxPaintPlaceholder(title, title->frame.unscaled);
    // Past the icon, inside the bevel.
    return canvas.Dark({2 + 13, 2, width - 2, 98});
  };
  EXPECT_EQ(darkInside(40), 0);
  EXPECT_GT(darkInside(300), 0);
}

TEST_F(SlidePaintTest, ATitleLabelKeepsClearOfTextInTheTopLeft) {
  qxItem* title = AddRect(slide_, {0, 0, 300, 100}, kWhite);
  title->type = type_code::kItemClass | item_kind::kText;
  title->placeholderKind = 2;
  title->style->colors[0] = ColorOf(RGB(200, 200, 200));
  qxObject* instance = txObject(txNewInstance(presentation_->textContext));
  // The short text sits in the top left, where the label would otherwise start.
  ASSERT_GT(txReplaceSelection(instance, "Hi"), 0);
  title->text = objNewTextRecord(instance);
  Canvas canvas(300, 100, kWhite);
  gfxSetCurrentDC(canvas.dc());
  gfxPaintPlaceholder(title, title->frame.unscaled);
  // The placeholder painter doesn't draw the item's text, so dark pixels here could only be the
  // label's. It has moved to the lower right quarter.
  EXPECT_EQ(canvas.Dark({3, 3, 150, 50}), 0);
  EXPECT_GT(canvas.Dark({150, 50, 297, 97}), 0);
}

TEST_F(SlidePaintTest, NoPlaceholdersWhileRenderingIntoBitmapsOrInShadowMode) {
  qxItem* item = AddRect(slide_, {10, 10, 200, 100}, kWhite);
  item->type = type_code::kItemClass | item_kind::kMovie;
  // The two modes are tried one at a time, so each must suppress the placeholder without the
  // other.
  for (int mode = 0; mode < 2; ++mode) {
    gfxPaintState().renderToBitmap = mode == 0 ? 1 : 0;
    gfxPaintState().shadowMode = mode == 1;
    Canvas canvas(300, 200, kWhite);
    gfxSetCurrentDC(canvas.dc());
    gfxPaintPlaceholder(item, item->frame.unscaled);
    // The bevel and label would be dark, so a canvas that is white throughout proves nothing was
    // drawn.
    EXPECT_EQ(canvas.Count(kWhite), 300 * 200) << mode;
  }
}

TEST_F(SlidePaintTest, AnUnknownKindIsLabelled) {
  qxItem* item = AddRect(slide_, {10, 10, 300, 100}, kWhite);
  // No item kind has this value here, and the painter must show that with a framed label rather
  // than skip the item.
  item->type = type_code::kItemClass | 99;
  Canvas canvas(400, 200, kWhite);
  gfxSetCurrentDC(canvas.dc());
  gfxPaintItem(item);
  EXPECT_EQ(canvas.At(10, 10), kBlack);  // the label's outer frame
  EXPECT_GT(canvas.Dark({16, 16, 294, 94}), 0);  // its text
}

TEST_F(SlidePaintTest, TheFilterChoosesItems) {
  qxItem* keep = AddRect(slide_, {10, 10, 50, 50}, kBlue);
  AddRect(slide_, {100, 10, 150, 50}, kRed);
  Canvas canvas(640, 480, kGrey);
  gfxSetCurrentDC(canvas.dc());
  struct Chosen {
    // The filter is called with the item and the pointer given to gfxDrawSlide, here the one item
    // to keep. A static member has the plain function type needed.
    static BOOL Only(qxItem* item, void* data) { return item == data ? TRUE : FALSE; }
  };
  gfxDrawSlide(slide_, nullptr, FALSE, &Chosen::Only, keep, FALSE);
  EXPECT_EQ(canvas.At(30, 30), kBlue);
  // White, not grey: the filter dropped the red item but the page background was still painted.
  EXPECT_EQ(canvas.At(120, 30), kWhite);
}

// A gradient object as the Tunepad's Gradient page makes it: left to right,
// red at the start, green at an eighth and blue at the end.
qxObject* NewLeftToRightGradient() {
  qxObject* gradient = nullptr;
  if (qxCreateObject(0xFF04, &gradient, nullptr) != qxOK) return nullptr;
  qxGradientProps a{};
  // The state fields mark which properties the call is to set.
  a.kindState = a.variantState = a.stopsState = 1;
  a.kind = 1;
  a.variant = 0;
  // Colours are COLORREFs with red in the low byte, so 0x0000FF is red. Positions run up to 0x8000
  // at the end, and 0x1000 / 0x8000 is the eighth.
  for (const auto& [colour, position] : {std::pair<DWORD, WORD>{0x0000FF, 0}, {0x00FF00, 0x1000}, {0xFF0000, 0x8000}}) {
    a.stopColors.Add(colour);
    a.stopPositions.Add(position);
  }
  if (qxSetObjectProperties(gradient, &a) != qxOK) {
    // On failure the half-made object is released here. On success the caller has to dispose of
    // it.
    qxDisposeObject(gradient);
    return nullptr;
  }
  return gradient;
}

// Near a colour, as the bands of a gradient come out.
bool Near(COLORREF got, COLORREF want) {
  // Each channel may be off by up to 23, so a wrong stop still fails while the steps between bands
  // pass.
  return std::abs(GetRValue(got) - GetRValue(want)) < 24 && std::abs(GetGValue(got) - GetGValue(want)) < 24 &&
         std::abs(GetBValue(got) - GetBValue(want)) < 24;
}

TEST_F(SlidePaintTest, AShapeFilledWithAGradientObjectShowsItsStops) {
  qxObject* gradient = NewLeftToRightGradient();
  ASSERT_NE(gradient, nullptr);
  struct Case {
    const char* name;
    BYTE kind;
    bool throughStyleCalls;
  };
  // The gradient reaches the item in two ways, put straight into the style or passed through the
  // style call, and both must paint alike.
  for (const Case& c : {Case{"rectangle held by the style", 1, false}, Case{"ellipse given by the style calls", 2, true}}) {
    qxItem* item = AddRect(slide_, {96, 100, 352, 200}, kGrey);
    item->type = type_code::kItemClass | c.kind;
    if (c.throughStyleCalls) {
      qxStyleAttrs a{};
      a.fillKindState = a.fillDataState = 1;
      a.fillKind = qxFillPattern;
      a.fillData = gradient;
      ASSERT_EQ(qxSetObjectStyle(reinterpret_cast<qxObject*>(item), &a), qxOK) << c.name;
    } else {
      item->style->dataPair = objCopyDataPair(reinterpret_cast<qxDataPair*>(gradient));
    }
    Canvas canvas(640, 480, kBlack);
    Paint(canvas.dc(), nullptr, FALSE);
    EXPECT_PRED2(Near, canvas.At(97, 150), kRed) << c.name;
    // The item is 256 pixels wide, so the green stop lies 32 pixels in, at 96 + 32 = 128.
    EXPECT_PRED2(Near, canvas.At(128, 150), kGreen) << c.name;
    EXPECT_PRED2(Near, canvas.At(350, 150), kBlue) << c.name;
    // The canvas is black and the page white, so grey could only come from the item's own fill
    // colour.
    EXPECT_EQ(canvas.Count(kGrey, {96, 100, 352, 200}), 0) << c.name << ": the plain fill colour shows nowhere";
    objUnlinkItem(item, FALSE);
    // The item goes but the gradient stays usable for the next pass. It is disposed of once, after
    // the loop.
    objFreeItem(item);
  }
  EXPECT_EQ(qxDisposeObject(gradient), qxOK);
}

// The semi-transparent switch, whether a file's flag word or the style calls
// set it, shows the fill colour on every other pixel over the page.
TEST_F(SlidePaintTest, ASemiTransparentFillShowsThePageOnEveryOtherPixel) {
  for (const bool throughStyleCalls : {false, true}) {
    qxItem* item = AddRect(slide_, {100, 100, 164, 140}, kRed);
    // The second colour is blue to show that the other half of the pixels comes from the page, not
    // from the item.
    item->style->colors[1] = ColorOf(kBlue);
    qxStyleAttrs a{};
    a.fillSwitchState = 1;
    a.fillSwitch = 1;
    if (throughStyleCalls) {
      ASSERT_EQ(qxSetObjectStyle(reinterpret_cast<qxObject*>(item), &a), qxOK);
    } else {
      // Set by hand, the switch has to go into both the flags and the mode.
      item->style->flags |= 0x0200;
      item->style->mode |= 0x0200;
    }
    qxStyleAttrs read{};
    // In a query the state field asks for the property, so the switch set either way is read back
    // through the same call.
    read.fillSwitchState = 1;
    ASSERT_EQ(qxGetObjectStyle(reinterpret_cast<qxObject*>(item), &read), qxOK);
    EXPECT_EQ(read.fillSwitch, 1) << throughStyleCalls;
    Canvas canvas(640, 480, kGrey);
    Paint(canvas.dc(), nullptr, FALSE);
    const RECT area{100, 100, 164, 140};
    // Of the 64 * 40 = 2560 pixels, exactly 1280 are red and 1280 show the white page.
    EXPECT_EQ(canvas.Count(kRed, area), 64 * 40 / 2) << throughStyleCalls;
    EXPECT_EQ(canvas.Count(kWhite, area), 64 * 40 / 2) << throughStyleCalls;
    // Equal counts alone could also come from two solid halves, so two neighbouring pixels must
    // differ as well.
    EXPECT_NE(canvas.At(100, 100), canvas.At(101, 100)) << throughStyleCalls;
    objUnlinkItem(item, FALSE);
    objFreeItem(item);
  }
}

// What painting asks the running show, answered by a fake show that runs on
// the fixture's presentation: the items it has on screen, whether it draws
// the slide's background itself, and the sound and MCI items it plays.
struct FakeShow {
  // A null presentation here means that no show is running.
  const qxPresentation* runsOn = nullptr;
  const qxItem* hidden = nullptr;
  BOOL drawing = FALSE;
  std::vector<std::pair<char, const qxItem*>> played;
};
// The hooks are lambdas without captures, so what they answer and record has to live where they
// can reach it without a pointer.
FakeShow& Fake() {
  static FakeShow fake;
  return fake;
}
// The address of a static serves as a unique handle for the show. There is no show record behind
// it, so it may be compared but not read.
shwShowRecord* FakeRecord() {
  static int marker;
  return reinterpret_cast<shwShowRecord*>(&marker);
}

class ShowPaintTest : public SlidePaintTest {
 protected:
  void SetUp() override {
    SlidePaintTest::SetUp();
    // The fake outlives each test, so the answers and played items of the last one are cleared
    // first.
    Fake() = FakeShow{};
    kept_ = gfxShows();
    // Starts from the installed hooks, so those not replaced below keep working as before.
    gfxShowHooks fake = kept_;
    fake.showOf = [](const qxPage* page) {
      return page->presentation == Fake().runsOn ? FakeRecord() : nullptr;
    };
    fake.itemShown = [](shwShowRecord* show, const qxItem* item) -> BOOL {
      return show == FakeRecord() && item != Fake().hidden;
    };
    fake.drawing = [](const shwShowRecord*) { return Fake().drawing; };
    fake.paintSound = [](shwShowRecord*, qxItem* item) { Fake().played.emplace_back('s', item); };
    fake.paintMci = [](shwShowRecord*, qxItem* item) { Fake().played.emplace_back('m', item); };
    gfxSetShowHooks(fake);
  }
  void TearDown() override {
    // The real hooks return before the base class frees the presentation the fake may still refer
    // to.
    gfxSetShowHooks(kept_);
    SlidePaintTest::TearDown();
  }
  gfxShowHooks kept_{};
};

TEST_F(ShowPaintTest, ARunningShowPaintsOnlyTheItemsItHasOnScreen) {
  AddRect(slide_, {10, 10, 50, 50}, kRed);
  Fake().hidden = AddRect(slide_, {100, 10, 150, 50}, kBlue);
  Fake().runsOn = presentation_;
  Canvas during(640, 480, kGrey);
  Paint(during.dc(), nullptr, FALSE);
  EXPECT_EQ(during.At(30, 30), kRed);
  EXPECT_EQ(during.At(120, 30), kWhite);
  // Ends the show without touching the hidden item, so only the show's absence can bring it back.
  Fake().runsOn = nullptr;
  Canvas after(640, 480, kGrey);
  Paint(after.dc(), nullptr, FALSE);
  EXPECT_EQ(after.At(120, 30), kBlue) << "without a show every item is painted";
}

TEST_F(ShowPaintTest, AShowDrawingItsSlidePaintsTheBackgroundItself) {
  Fake().runsOn = presentation_;
  Fake().drawing = TRUE;
  Canvas drawing(640, 480, kGrey);
  Paint(drawing.dc(), nullptr, FALSE);
  // Nothing painted the page here, so the canvas colour is still there. Once the show isn't
  // drawing, the same pixel turns white.
  EXPECT_EQ(drawing.At(300, 300), kGrey);
  Fake().drawing = FALSE;
  Canvas idle(640, 480, kGrey);
  Paint(idle.dc(), nullptr, FALSE);
  EXPECT_EQ(idle.At(300, 300), kWhite);
}

TEST_F(ShowPaintTest, SoundAndMciItemsPaintedInAShowAreTheShowsToPlay) {
  qxItem* sound = AddRect(slide_, {10, 10, 50, 50}, kRed);
  sound->type = type_code::kItemClass | item_kind::kSound;
  qxItem* mci = AddRect(slide_, {100, 10, 150, 50}, kRed);
  mci->type = type_code::kItemClass | item_kind::kMCI;
  Canvas idle(640, 480, kGrey);
  Paint(idle.dc(), nullptr, FALSE);
  // With no show running on the presentation, painting these items must not start anything.
  EXPECT_TRUE(Fake().played.empty());
  Fake().runsOn = presentation_;
  Canvas during(640, 480, kGrey);
  Paint(during.dc(), nullptr, FALSE);
  // Each item is played once through the hook for its kind, in the order the items were added.
  const std::vector<std::pair<char, const qxItem*>> played{{'s', sound}, {'m', mci}};
  EXPECT_EQ(Fake().played, played);
}

TEST(InclusiveIntersection, BothCornersMustLieInsideBoth) {
  RECT out{};
  EXPECT_TRUE(gfxIntersectRectIncl({0, 0, 10, 10}, {5, 5, 20, 20}, &out));
  const RECT overlap{5, 5, 10, 10};
  EXPECT_TRUE(EqualRect(&out, &overlap));
  // The right and bottom edges belong to these rectangles, so sharing the single point (10, 10) is
  // enough. With the usual exclusive edges the result would be empty.
  EXPECT_TRUE(gfxIntersectRectIncl({0, 0, 10, 10}, {10, 10, 20, 20}, &out));  // a touching corner
  EXPECT_FALSE(gfxIntersectRectIncl({0, 0, 10, 10}, {11, 0, 20, 10}, &out));
  // The call before left 10 here, so the zero shows that a failed intersection also clears the
  // result.
  EXPECT_EQ(out.right, 0);
  EXPECT_TRUE(gfxPointInRect(10, 10, {0, 0, 10, 10}));
  EXPECT_FALSE(gfxPointInRect(11, 10, {0, 0, 10, 10}));
}

}  // namespace slide_paint
