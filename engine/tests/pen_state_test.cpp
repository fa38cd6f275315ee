/*
 * Exercises the drawing state shared by the engine: the pen and brush cache, thick lines and
 * outlines, and the palettes behind screens, pictures, slides and shows. Drawing takes its
 * colours, mode and pen size from one global record and, for the primitives, its target from a
 * current DC, so a test that changes these puts them back. Results are read from pixels of small
 * bitmaps or from palette entries. The engine palette exists between gfxInitPalettes and
 * gfxFreePalettes, and tests that use it call the first while the fixture calls the second. The
 * optimal palette tests build slides by hand and detach borrowed records before freeing the slide.
 */
#include <gtest/gtest.h>

#include <platform/gdi.h>
#include <qndul50/dib.h>
#include <qndul50/halftone.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "chart/cht_element_styles.h"
#include "model/alloc.h"
#include "model/model.h"
#include "show/show.h"
#include "show/show_record.h"
#include "render/draw_state.h"
#include "render/outline.h"
#include "render/button_paint.h"
#include "render/palettes.h"
#include "render/pen_state.h"
#include "tests/fakes.h"
#include "text/txobject.h"

class PenStateTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dc_ = CreateCompatibleDC(0);
  }
  void TearDown() override {
    // A null DC flushes the brush cache. This runs before the DC goes, so no cached brush is
    // carried into the next test.
    gfxSetPenState(0, 0, nullptr, 0);
    gfxState().line = {};
    DeleteDC(dc_);
    EngineTest::TearDown();
  }
  // Asks for a solid line-colour brush of the given red.
  void Request(BYTE red) {
    // The brush is cached under the line colour, so a new red means a new entry and a repeated one
    // a hit. Ending the state at once takes the brush out of the DC but leaves it in the cache.
    gfxState().line = {red, 0, 0, 0};
    gfxPenState state{};
    gfxSetPenState(dc_, 0, &state, kWantBrush | kSelectBrush);
    gfxEndPenState(&state);
  }
  HDC dc_ = 0;
};

TEST_F(PenStateTest, SeventeenthBrushEvictsTheSlotAfterTheLastFilled) {
  // The slot numbers checked below hold only if filling starts with an empty cache.
  gfxSetPenState(0, 0, nullptr, 0);
  // Slot i gets red 10 + i, so slot 0 holds 10 and slot 2 holds 12.
  for (BYTE i = 0; i < kBrushCacheSlots; ++i) Request(static_cast<BYTE>(10 + i));
  EXPECT_EQ(gfxBrushCacheSlot(0).line.red, 10);
  const HBRUSH kept = gfxBrushCacheSlot(1).brush;
  Request(12);  // found again: nothing moves
  EXPECT_EQ(gfxBrushCacheSlot(0).line.red, 10);
  // The cache is full and its last slot was filled last, so the next one wraps round to slot 0.
  // Had the hit on 12 counted as a fill, the new brush would have gone to slot 3.
  Request(99);
  EXPECT_EQ(gfxBrushCacheSlot(0).line.red, 99);
  EXPECT_EQ(gfxBrushCacheSlot(1).brush, kept);
  // Replacement goes round in order: slot 0 was filled last, so slot 1 is next, though its brush
  // was older than none but the one just evicted.
  Request(98);
  EXPECT_EQ(gfxBrushCacheSlot(1).line.red, 98);
}

TEST_F(PenStateTest, StateRestoresOnceAndFlushesOnANullDC) {
  gfxPenState state{};
  const LONG generation = gfxBrushCacheGeneration();
  // The mode is set ahead of the state because it is gfxSetPenState that brings it to the DC.
  gfxSetDrawMode(6);
  gfxSetPenState(dc_, 0, &state, kWantPen | kSelectPen);
  EXPECT_EQ(state.mark, kPenStateMark);
  EXPECT_EQ(GetROP2(dc_), 6);
  gfxEndPenState(&state);
  // Clearing the mark is what makes a second end harmless: the saved objects are put back once and
  // not selected again later.
  EXPECT_EQ(state.mark, 0);
  // Ending the state restores the DC's own raster operation even though the engine's draw mode is
  // still 6 until it is reset below.
  EXPECT_EQ(GetROP2(dc_), R2_COPYPEN);
  gfxEndPenState(&state);  // a second end does nothing
  gfxResetDrawMode();
  EXPECT_EQ(gfxSetPenState(0, 0, &state, 0), 0);
  // The generation rises with a flush, so code that kept a brush from the cache can tell that it
  // is gone.
  EXPECT_GT(gfxBrushCacheGeneration(), generation);
  EXPECT_EQ(gfxBrushCacheSlot(0).brush, 0u);
}

TEST_F(PenStateTest, PrimitivesPaintWithTheModeColourOrRecord) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 40, -40, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP canvas = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, 0, 0);
  const HGDIOBJ old = SelectObject(dc_, canvas);
  PatBlt(dc_, 0, 0, 40, 40, WHITENESS);
  // The primitives take no DC and paint on the current one. The previous one is kept to be put
  // back before this canvas is deleted.
  const HDC previous = gfxSetCurrentDC(dc_);
  gfxState().line = {0, 0, 255, 0};
  gfxState().fill = {255, 0, 0, 0};
  // Mode 1 paints in the fill colour and mode 0 in the line colour, so the red ellipse and the
  // blue frame below come from the same global record.
  gfxState().lineMode = 1;
  gfxFillEllipse({5, 5, 35, 35});
  EXPECT_EQ(GetPixel(dc_, 20, 20) & 0xFFFFFF, RGB(255, 0, 0));
  // Inside the bounds but outside the ellipse: (6, 6) is about 19.8 from the centre (20, 20),
  // whose radius is 15.
  EXPECT_EQ(GetPixel(dc_, 6, 6) & 0xFFFFFF, RGB(255, 255, 255));
  gfxState().lineMode = 0;
  gfxSetPenSize(4, 4);
  gfxPenFrameRect({10, 10, 30, 30});
  // The pen of 4 lies on the inner side of the rectangle's edge, so x = 10 is covered.
  EXPECT_EQ(GetPixel(dc_, 10, 20) & 0xFFFFFF, RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc_, 20, 20) & 0xFFFFFF, RGB(255, 0, 0));  // the inside is left alone
  gfxSetPenSize(1, 1);

  // Between begin and end, the primitives add to the outline instead of painting.
  qxShapeOutline* recorded = gfxBeginOutline(1);
  gfxPenFrameRect({0, 0, 10, 5});
  gfxEndOutline();
  // The four corners and a fifth point that returns to the first to close the frame.
  EXPECT_EQ(recorded->count, 5);
  gfxFreeOutline(recorded);
  // Must come before the canvas is taken out and deleted, or later primitives would paint with
  // this test's bitmap gone.
  gfxSetCurrentDC(previous);
  gfxState().lineMode = 0;
  SelectObject(dc_, old);
  DeleteObject(canvas);
}

namespace {

// A white 40 x 30 canvas; counts the pixels of a colour after `draw`.
class ThickLineCanvas {
 public:
  ThickLineCanvas() {
    dc_ = CreateCompatibleDC(0);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 40, -30, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, 0, 0);
    // The bitmap first held by the DC is kept, since the destructor must select it back before
    // this one can be deleted.
    old_ = SelectObject(dc_, bitmap_);
    PatBlt(dc_, 0, 0, 40, 30, WHITENESS);
  }
  ~ThickLineCanvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  int Count(COLORREF colour) const {
    int n = 0;
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) n += (GetPixel(dc_, x, y) & 0xFFFFFF) == colour;
    }
    return n;
  }
  HDC dc() const { return dc_; }

 private:
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
};

}  // namespace

TEST_F(PenStateTest, ThickLinesByPenShape) {
  gfxState().line = {255, 0, 0, 0};
  gfxState().fill = {0, 0, 255, 0};
  // The line is 20 long and level, so the pixel counts below can be worked out by hand.
  const POINT across[] = {{10, 10}, {30, 10}};
  {
    // An oblong pen: the hull of the 6 x 2 pen rectangles at both ends.
    ThickLineCanvas canvas;
    gfxThickPolyline(canvas.dc(), across, 2, 6, 2);
    // The pen is centred on the points, so the hull runs from x = 10 - 3 to 30 + 3 and from y = 10
    // - 1 to 10 + 1: 26 by 2, or 52 pixels.
    EXPECT_EQ(canvas.Count(RGB(255, 0, 0)), (20 + 6) * 2);
    EXPECT_EQ(GetPixel(canvas.dc(), 7, 9) & 0xFFFFFF, RGB(255, 0, 0));
    // Row 11 is the first below the hull, as its bottom edge is not painted.
    EXPECT_EQ(GetPixel(canvas.dc(), 7, 11) & 0xFFFFFF, RGB(255, 255, 255));
  }
  {
    // A square pen of 2 draws a polyline of that width in the line colour.
    ThickLineCanvas canvas;
    gfxThickPolyline(canvas.dc(), across, 2, 2, 2);
    // The range from 40 to 66 leaves the shape of the line's ends open, since the exact pixels
    // there depend on how the pen is rasterised.
    EXPECT_GE(canvas.Count(RGB(255, 0, 0)), 20 * 2);
    EXPECT_LE(canvas.Count(RGB(255, 0, 0)), 22 * 3);
  }
  {
    // A patterned mode: only the line's pixels take the pattern; the rest stays white.
    ThickLineCanvas canvas;
    gfxState().lineMode = 17;  // every other row in the first colour
    gfxThickPolyline(canvas.dc(), across, 2, 1, 1);
    gfxState().lineMode = 0;
    const int red = canvas.Count(RGB(255, 0, 0)), blue = canvas.Count(RGB(0, 0, 255));
    // A one pixel line leaves out its end point, so x runs from 10 to 29. It lies in a single row
    // of the pattern and may come out in either colour, so just the sum is fixed.
    EXPECT_EQ(red + blue, 20);
    EXPECT_EQ(canvas.Count(RGB(255, 255, 255)), 40 * 30 - 20);
  }
  {
    // Outlines framed with an oblong pen go through the same routine.
    ThickLineCanvas canvas;
    const HDC previous = gfxSetCurrentDC(canvas.dc());
    gfxSetPenSize(6, 2);
    qxShapeOutline* line = gfxNewOutline(2);
    line->points[0] = across[0];
    line->points[1] = across[1];
    // The 2 passed to gfxNewOutline is room for points. The number in use is set here by hand.
    line->count = 2;
    gfxFrameOutline(line);
    gfxFreeOutline(line);
    gfxSetPenSize(1, 1);
    gfxSetCurrentDC(previous);
    EXPECT_EQ(canvas.Count(RGB(255, 0, 0)), (20 + 6) * 2);
  }
  // TearDown clears the line colour but not the fill.
  gfxState().fill = {};
}

class PalettesTest : public EngineTest {
 protected:
  void TearDown() override {
    // The palettes are global and would otherwise carry over, with their changed entries, into the
    // next test.
    gfxFreePalettes();
    EngineTest::TearDown();
  }
  static std::vector<PALETTEENTRY> Entries(HPALETTE palette) {
    // With a null buffer GetPaletteEntries returns the number of entries, which sizes the vector
    // for the second call.
    std::vector<PALETTEENTRY> entries(GetPaletteEntries(palette, 0, 0, nullptr));
    GetPaletteEntries(palette, 0, static_cast<UINT>(entries.size()), entries.data());
    return entries;
  }
};

TEST_F(PalettesTest, EnginePaletteCopiesTheBaseWithItsFlags) {
  ASSERT_TRUE(gfxInitPalettes());
  const std::vector<PALETTEENTRY> base = Entries(gfxBasePalette());
  const std::vector<PALETTEENTRY> engine = Entries(gfxEnginePalette());
  ASSERT_EQ(base.size(), 256u);  // a true-colour screen: the halftone palette
  ASSERT_EQ(engine.size(), 256u);
  for (size_t i = 0; i < 256; ++i) {
    EXPECT_EQ(engine[i].peRed, base[i].peRed);
    // The first ten and last ten entries are left to the system's static colours. The 236 between
    // them are marked so that Windows gives them their own places instead of matching them to
    // equal ones.
    EXPECT_EQ(engine[i].peFlags, (i < 10 || i >= 246) ? 0 : PC_NOCOLLAPSE) << i;
  }
  EXPECT_TRUE(gfxExactColours());
  // Loading a palette whole replaces the entries and flushes the brush cache.
  const LONG generation = gfxBrushCacheGeneration();
  // LOGPALETTE already includes one entry, so this block has one more than the four need.
  std::vector<BYTE> block(sizeof(LOGPALETTE) + 4 * sizeof(PALETTEENTRY));
  auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
  log->palVersion = 0x300;
  log->palNumEntries = 4;
  for (BYTE i = 0; i < 4; ++i) log->palPalEntry[i] = {static_cast<BYTE>(60 * i), 1, 2, 0};
  HPALETTE four = CreatePalette(log);
  // Turned off first, so that the check after the load shows the load itself turning it on.
  gfxSetExactColours(FALSE);
  gfxLoadEnginePalette(four);
  EXPECT_EQ(Entries(gfxEnginePalette()).size(), 4u);
  EXPECT_EQ(Entries(gfxEnginePalette())[3].peRed, 180);
  EXPECT_TRUE(gfxExactColours());
  EXPECT_GT(gfxBrushCacheGeneration(), generation);
  // Loading copies the entries, so the engine palette stays valid and the source is still the
  // test's to delete.
  DeleteObject(four);
}

TEST_F(PalettesTest, MergedColoursTakeTheirNearestFreeEntries) {
  ASSERT_TRUE(gfxInitPalettes());
  HPALETTE target = bxCreateHalftonePalette();
  const std::vector<PALETTEENTRY> before = Entries(target);
  // Two colours nearest to the same entry: the closer keeps it, the other moves on.
  std::vector<BYTE> block(sizeof(LOGPALETTE) + 3 * sizeof(PALETTEENTRY));
  auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
  log->palVersion = 0x300;
  log->palNumEntries = 3;
  // Flipping the lowest bit of blue puts this colour one step away from entry 100, while the next
  // is an exact match. The nearer one is listed second, so the outcome can't come from order
  // alone.
  log->palPalEntry[0] = {before[100].peRed, before[100].peGreen, static_cast<BYTE>(before[100].peBlue ^ 1), 0};
  log->palPalEntry[1] = {before[100].peRed, before[100].peGreen, before[100].peBlue, 0};
  log->palPalEntry[2] = {255, 255, 255, 0};  // white lies on a static entry and goes elsewhere
  HPALETTE source = CreatePalette(log);
  gfxMergeIntoEnginePalette(source, target);
  const std::vector<PALETTEENTRY> after = Entries(target);
  EXPECT_EQ(after[100].peBlue, before[100].peBlue);
  // The entry keeps its colour but now has the flag, which shows that it was claimed by the exact
  // match.
  EXPECT_EQ(after[100].peFlags, PC_NOCOLLAPSE);
  // Searches entries 10 to 245, outside the static ones, and asks for the flag too, so a halftone
  // entry that happened to hold the colour isn't taken for a merged one.
  const auto placed = [&](const PALETTEENTRY& c) {
    for (UINT i = 10; i < 246; ++i) {
      const PALETTEENTRY& e = after[i];
      if (e.peRed == c.peRed && e.peGreen == c.peGreen && e.peBlue == c.peBlue && e.peFlags == PC_NOCOLLAPSE) return true;
    }
    return false;
  };
  EXPECT_TRUE(placed(log->palPalEntry[0]));
  EXPECT_TRUE(placed(log->palPalEntry[2]));
  EXPECT_EQ(after[255].peFlags, 0);
  EXPECT_EQ(after[255].peRed, 255);  // static entries come from the system palette
  DeleteObject(source);
  DeleteObject(target);
}

TEST_F(PalettesTest, MemoryDCsAndBrushesOnScreens) {
  ASSERT_TRUE(gfxInitPalettes());
  HDC screen = CreateCompatibleDC(0);
  EXPECT_FALSE(gfxIsPaletteDC(screen));
  EXPECT_EQ(gfxPaletteForDC(screen), gfxEnginePalette());
  // Without a DC there is nothing to select into, and the engine palette comes back itself.
  EXPECT_EQ(gfxSelectEnginePalette(0, nullptr), gfxEnginePalette());
  const HPALETTE previous = gfxSelectEnginePalette(screen, nullptr);
  EXPECT_EQ(GetCurrentObject(screen, OBJ_PAL), gfxEnginePalette());
  // The engine palette has to be out of this DC before the fixture frees it.
  SelectPalette(screen, previous, FALSE);
  HDC memory = gfxCreateMemDC(screen);
  ASSERT_NE(memory, 0u);
  // A memory DC made by the engine comes with its palette selected, which a plain
  // CreateCompatibleDC doesn't do.
  EXPECT_EQ(GetCurrentObject(memory, OBJ_PAL), gfxEnginePalette());
  gfxDeleteMemDC(memory);
  const qxColor red{255, 0, 0, 0};
  HBRUSH brush = gfxBrushForDC(screen, &red);
  LOGBRUSH lb{};
  GetObjectA(brush, sizeof lb, &lb);
  // On a screen without a palette the brush takes the plain colour, not a palette-relative one.
  EXPECT_EQ(lb.lbColor, RGB(255, 0, 0));
  DeleteObject(brush);
  EXPECT_EQ(gfxBrushForDC(0, &red), 0u);
  // Through a palette: a colour far from every entry is dithered, an exact one stays solid.
  HBRUSH exact = gfxBrushForColor(gfxEnginePalette(), RGB(255, 0, 0));
  GetObjectA(exact, sizeof lb, &lb);
  EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
  // PALETTERGB differs from RGB in its high byte, which asks GDI for the nearest entry of the
  // selected palette.
  EXPECT_EQ(lb.lbColor, PALETTERGB(255, 0, 0));
  DeleteObject(exact);
  HBRUSH dithered = gfxBrushForColor(gfxEnginePalette(), RGB(10, 200, 77));
  GetObjectA(dithered, sizeof lb, &lb);
  EXPECT_NE(lb.lbStyle, static_cast<UINT>(BS_SOLID));
  DeleteObject(dithered);
  DeleteDC(screen);
}

namespace {

// A slide whose items are rectangles filled with the given colours, each on a quarter of the page.
qxPage* SlideOf(std::initializer_list<COLORREF> colours) {
  qxPage* slide = objNewSlide();
  qxItem* last = nullptr;
  for (COLORREF c : colours) {
    qxItem* item = objNewItem(slide);
    // Flag 1 with pattern 0 fills with the first colour alone, so each item brings exactly one
    // fill colour to the slide.
    item->style->flags = 0x0001;
    item->style->colors[0] = {GetRValue(c), GetGValue(c), GetBValue(c), 0};
    item->style->fillPattern = 0;
    item->bounds.unscaled = {0, 0, 100, 100};
    // Links the list both ways: back to the last item here, then forward from that item or, for
    // the first, from the slide's head.
    item->prev = last;
    (last != nullptr ? last->next : slide->firstItem) = item;
    slide->lastItem = last = item;
  }
  return slide;
}

// Compares channel by channel: with a tolerance of 8, an entry at 242 matches 250 and one at 241
// doesn't.
bool HasEntry(HPALETTE palette, COLORREF c, int tolerance) {
  PALETTEENTRY entries[256]{};
  const UINT n = GetPaletteEntries(palette, 0, 256, entries);
  for (UINT i = 0; i < n; ++i) {
    if (std::abs(entries[i].peRed - GetRValue(c)) <= tolerance && std::abs(entries[i].peGreen - GetGValue(c)) <= tolerance &&
        std::abs(entries[i].peBlue - GetBValue(c)) <= tolerance) {
      return true;
    }
  }
  return false;
}

// A memory DC on an 8-bit DIB: a 256-colour palette device.
struct PaletteDevice {
  PaletteDevice() : dc(CreateCompatibleDC(0)) {
    // BITMAPINFO has room for one table entry, but an 8-bit bitmap has 256, so the header is
    // followed by a full table.
    struct {
      BITMAPINFOHEADER header;
      RGBQUAD table[256];
    } info{};
    info.header = {sizeof(BITMAPINFOHEADER), 8, 8, 1, 8, BI_RGB, 0, 0, 0, 256, 0};
    void* bits = nullptr;
    bitmap = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, 0, 0);
    old = SelectObject(dc, bitmap);
  }
  ~PaletteDevice() {
    // Takes the engine palette out of the DC. Devices are locals and die before the fixture's
    // TearDown, which can then free a palette that no DC holds.
    SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  // The destructor deletes the handles, so a copy would delete them twice.
  PaletteDevice(const PaletteDevice&) = delete;
  PaletteDevice& operator=(const PaletteDevice&) = delete;
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

}  // namespace

TEST_F(PalettesTest, APicturesPaletteComesFromItsDibOnce) {
  auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
  ASSERT_NE(picture, nullptr);
  bxPackedDib dib = bxCreateDib(8, 4, 4);
  auto* table = static_cast<RGBQUAD*>(bxDibPalettePtr(dib));
  // RGBQUAD stores blue first: {200, 100, 50} is red 50 and blue 200, which the checks on entry 1
  // confirm.
  table[0] = {10, 20, 30, 0};
  table[1] = {200, 100, 50, 0};
  // The picture keeps the global handle rather than the pointer, so the block is unlocked once the
  // table has been filled in.
  picture->dib = GlobalHandle(dib);
  GlobalUnlock(picture->dib);
  EXPECT_EQ(gfxDibPalette(picture, 4), 0);
  // The call returned 0, as it also does where no palette is made, so success shows only in the
  // picture's field.
  ASSERT_NE(picture->palette, 0u);
  PALETTEENTRY entry{};
  GetPaletteEntries(picture->palette, 1, 1, &entry);
  EXPECT_EQ(entry.peRed, 50);
  EXPECT_EQ(entry.peBlue, 200);
  const HPALETTE kept = picture->palette;
  EXPECT_EQ(gfxDibPalette(picture, 4), 0);
  // The second call finds the palette and keeps it. A new handle here would mean the first one was
  // lost or freed under its users.
  EXPECT_EQ(picture->palette, kept);
  objFreeResource(&picture->head);
}

TEST_F(PalettesTest, KindTwelveTakesOnlyAPictureThatOwnsATextureRecord) {
  struct Case {
    bool textured;
    LONG kind;
    bool paletteMade;
  };
  // Kind 12 makes a palette only with a texture record, kind 4 makes one with the record present,
  // and kind 5 makes none in spite of it.
  for (const Case c : {Case{true, 12, true}, Case{false, 12, false}, Case{true, 4, true}, Case{true, 5, false}}) {
    SCOPED_TRACE(testing::Message() << "textured " << c.textured << " kind " << c.kind);
    auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
    ASSERT_NE(picture, nullptr);
    if (c.textured) {
      auto* extra = static_cast<qxPictureExtra*>(objAlloc(type_code::kPictureExtra));
      ASSERT_NE(extra, nullptr);
      extra->kind = kTextureDescription;
      picture->texture = reinterpret_cast<qxObject*>(extra);
    }
    bxPackedDib dib = bxCreateDib(8, 2, 2);
    static_cast<RGBQUAD*>(bxDibPalettePtr(dib))[0] = {40, 80, 120, 0};
    picture->dib = GlobalHandle(dib);
    GlobalUnlock(picture->dib);
    EXPECT_EQ(gfxDibPalette(picture, c.kind), 0);
    EXPECT_EQ(picture->palette != 0, c.paletteMade);
    if (c.paletteMade) {
      PALETTEENTRY entry{};
      GetPaletteEntries(picture->palette, 0, 1, &entry);
      EXPECT_EQ(entry.peRed, 120);
      EXPECT_EQ(entry.peBlue, 40);
    }
    objFreeResource(&picture->head);
  }
  // A null picture is accepted and gives the same 0.
  EXPECT_EQ(gfxDibPalette(nullptr, 12), 0);
}

TEST_F(PalettesTest, ASlidesOptimalPaletteHoldsItsColours) {
  qxPage* slide = SlideOf({RGB(250, 10, 10), RGB(10, 200, 30), RGB(90, 40, 170)});
  HPALETTE optimal = gfxSlideOptimalPalette(slide);
  ASSERT_NE(optimal, 0u);
  // 256 less the 20 static entries leaves 236 for the slide's own colours.
  EXPECT_LE(GetPaletteEntries(optimal, 0, 0, nullptr), 236u);
  for (COLORREF c : {RGB(250, 10, 10), RGB(10, 200, 30), RGB(90, 40, 170)}) EXPECT_TRUE(HasEntry(optimal, c, 8));
  // The palette is made for the caller, who deletes it.
  DeleteObject(optimal);
  objFreeSlide(slide);

  // A picture of 512 colours, 25 pixels each, leaves the halftone palette in place.
  qxPage* busy = SlideOf({RGB(0, 0, 0)});
  auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
  bxPackedDib dib = bxCreateDib(24, 128, 100);
  for (LONG y = 0; y < 100; ++y) {
    for (LONG x = 0; x < 128; ++x) {
      // 128 x 100 pixels in runs of 25 give i from 0 to 511. Each channel takes three bits of i as
      // one of eight levels: 8, 40 and so on up to 232.
      const LONG i = (y * 128 + x) / 25;
      BYTE* p = bxDibXY(dib, x, y);
      p[0] = static_cast<BYTE>((i & 7) * 32 + 8);
      p[1] = static_cast<BYTE>(((i >> 3) & 7) * 32 + 8);
      p[2] = static_cast<BYTE>(((i >> 6) & 7) * 32 + 8);
    }
  }
  picture->dib = GlobalHandle(dib);
  GlobalUnlock(picture->dib);
  busy->firstItem->style->picture = &picture->head;
  // Zero tells the caller that no palette was made, and thus needs no deleting.
  EXPECT_EQ(gfxSlideOptimalPalette(busy), 0u);
  // The picture is freed on its own, so the item has to let go of it before the slide is freed.
  busy->firstItem->style->picture = nullptr;
  objFreeResource(&picture->head);
  objFreeSlide(busy);
}

TEST_F(PalettesTest, AChartItemsElementStylesColourTheOptimalPalette) {
  qxPage* slide = SlideOf({RGB(0, 0, 0)});
  auto* chart = static_cast<qxChart*>(objAlloc(type_code::kChart));
  ASSERT_NE(chart, nullptr);
  // The element styles must exist before their colours can be set below.
  ASSERT_TRUE(chtResetElementStyles(chart));
  const COLORREF series[] = {RGB(230, 120, 20), RGB(30, 160, 150), RGB(140, 60, 200)};
  for (int i = 0; i < 3; ++i) {
    chart->styles[i]->colors[0] = {GetRValue(series[i]), GetGValue(series[i]), GetBValue(series[i]), 0};
    chart->styles[i]->fillPattern = 0;
  }
  slide->firstItem->chart = reinterpret_cast<qxObject*>(chart);
  HPALETTE optimal = gfxSlideOptimalPalette(slide);
  // The item's own fill is black, so the three series colours can only have come from the chart's
  // styles.
  ASSERT_NE(optimal, 0u);
  for (COLORREF c : series) EXPECT_TRUE(HasEntry(optimal, c, 8));
  DeleteObject(optimal);
  // The chart has its own release call, so freeing the slide must not find it.
  slide->firstItem->chart = nullptr;
  chtFreeChartRecord(chart);
  objFreeSlide(slide);
}

TEST_F(PalettesTest, AButtonsBevelShadesAreInTheOptimalPalette) {
  qxPage* slide = SlideOf({RGB(40, 90, 160)});
  qxItem* button = slide->firstItem;
  button->type = type_code::kItemClass | item_kind::kButton;
  // The bevel lives on the stack and is only lent to the item. It is detached again before
  // objFreeSlide, which must not try to free it.
  qxBevel bevel{};
  bevel.flags = kBevelFace | kBevelBands;
  bevel.widths[0].value = 4;
  button->button = &bevel;
  qxColor set1[5], set2[5];
  // The expected shades are worked out from the same two style colours instead of being written in
  // as numbers, so the test follows any change to the shading.
  gfxBevelColors(button->style->colors[0], button->style->colors[1], set1, set2, FALSE, FALSE);
  HPALETTE optimal = gfxSlideOptimalPalette(slide);
  ASSERT_NE(optimal, 0u);
  for (int i : {0, 4}) EXPECT_TRUE(HasEntry(optimal, RGB(set1[i].red, set1[i].green, set1[i].blue), 8)) << i;
  DeleteObject(optimal);
  button->button = nullptr;
  objFreeSlide(slide);
}

TEST_F(PalettesTest, AShowRealisesTheEnginePaletteForEachSlide) {
  ASSERT_TRUE(gfxInitPalettes());
  PaletteDevice window, back;
  shwShowRecord show;
  show.windowDC = window.dc;
  show.backDC = back.dc;
  // One entry is all LOGPALETTE itself can hold, which is enough to recognise this palette by its
  // blue of 3.
  LOGPALETTE log{0x300, 1, {{1, 2, 3, 0}}};
  show.palette = CreatePalette(&log);
  shwApplyPalette(kShowPaletteSlide, &show);
  EXPECT_TRUE(gfxExactColours());
  PALETTEENTRY entry{};
  GetPaletteEntries(gfxEnginePalette(), 0, 1, &entry);
  EXPECT_EQ(entry.peBlue, 3);
  // The slide step loads the show's palette into the engine palette and selects it for the back
  // buffer, where the next slide is drawn.
  EXPECT_EQ(GetCurrentObject(back.dc, OBJ_PAL), gfxEnginePalette());
  EXPECT_NE(GetCurrentObject(window.dc, OBJ_PAL), gfxEnginePalette());  // a new slide leaves the show's DC

  // Reset brings back the base palette's entries and this time selects the engine palette into the
  // window as well.
  shwApplyPalette(kShowPaletteReset, &show);
  EXPECT_EQ(Entries(gfxEnginePalette()).size(), Entries(gfxBasePalette()).size());
  EXPECT_EQ(GetCurrentObject(window.dc, OBJ_PAL), gfxEnginePalette());
  DeleteObject(show.palette);

  // Screens of more colours have no palette to apply.
  const HPALETTE before = static_cast<HPALETTE>(GetCurrentObject(back.dc, OBJ_PAL));
  // The kind of the window's DC decides. The back buffer still has 256 colours, yet its palette is
  // left alone.
  HDC screen = CreateCompatibleDC(0);
  show.windowDC = screen;
  shwApplyPalette(kShowPaletteReset, &show);
  EXPECT_EQ(GetCurrentObject(back.dc, OBJ_PAL), before);
  DeleteDC(screen);
}

namespace {

// Colours the characters from `first` on (positions start at 1) with the colour.
void ColourRun(qxTextInstance* text, LONG first, LONG count, COLORREF rgb) {
  // The colour must be in the text's table first, because a run refers to it by the reference
  // found here.
  const tx::ColorEntry entry{rgb, 0};
  LONG reference = 0;
  ASSERT_TRUE(txFindOrAddColor(text, &entry, &reference));
  // Both ends are included: 40 characters from position 61 are 61 to 100. The ASSERTs here leave
  // this helper but not the test that called it.
  const txSelection range{first, first + count - 1, 1};
  ASSERT_TRUE(txSetSelection(text, &range));
  ASSERT_TRUE(txSetRunColor(text, reference));
}

}  // namespace

TEST_F(PalettesTest, TextRunsCountByTheirShareOfTheText) {
  qxTextContext* context = txNewContext();
  qxTextInstance* text = txNewInstance(context);
  ASSERT_EQ(txReplaceSelection(text, std::string(100, 'x').c_str()), 100);
  ColourRun(text, 1, 60, RGB(220, 30, 120));
  ColourRun(text, 61, 40, RGB(30, 120, 220));
  // This colour is put in the text's table but given to no run, to show that the palette counts
  // characters and not table entries.
  const tx::ColorEntry unused{RGB(120, 220, 30), 0};
  LONG reference = 0;
  ASSERT_TRUE(txFindOrAddColor(text, &unused, &reference));
  qxPage* slide = SlideOf({RGB(250, 250, 250)});
  qxItem* item = slide->firstItem;
  item->style->flags = 0x0002;  // a black frame (a static colour) and no fill: only the text counts
  item->text = objNewTextRecord(nullptr);
  // The text record borrows the instance. It is detached below before the slide is freed, then
  // destroyed ahead of the context it was made in.
  item->text->instance = txObject(text);
  HPALETTE optimal = gfxSlideOptimalPalette(slide);
  ASSERT_NE(optimal, 0u);
  EXPECT_TRUE(HasEntry(optimal, RGB(220, 30, 120), 8));
  EXPECT_TRUE(HasEntry(optimal, RGB(30, 120, 220), 8));
  EXPECT_FALSE(HasEntry(optimal, RGB(120, 220, 30), 8));  // a colour no character takes adds nothing
  DeleteObject(optimal);
  item->text->instance = nullptr;
  objFreeSlide(slide);
  txDestroy(text);
  txDestroyContext(context);
}
