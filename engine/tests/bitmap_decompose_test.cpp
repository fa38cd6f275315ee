/*
 * Tests the drawing of a DIB as a quad tree of plain rectangles, then the fitting of rectangles,
 * the gathering of a region and the progress of texture generation. Source24 paints a picture from
 * a colour function and hands it to gfxDrawDibQuadTree with RecordPiece as the painter, so most
 * tests judge a list of pieces and need no DC. The drawing pumps the thread's messages, so tests
 * that post one must leave the queue empty for those after them. The progress sink and the scratch
 * region are global and are released by the tests that use them.
 */
#include <gtest/gtest.h>

#include <platform/gdi.h>
#include <platform/user.h>

#include <string>
#include <vector>

#include "progress/progress.h"
#include "render/bitmap_decompose.h"
#include "render/texture_progress.h"

namespace {

// One painted rectangle: source is in pixels of the bitmap, target in coordinates of the
// destination.
struct QuadPiece {
  RECT source;
  RECT target;
  COLORREF colour;
};

// The client pointer carries the vector to fill. The colour arrives in DIB order, blue first, so
// index 2 is red.
void RecordPiece(void* client, HDC, const RECT* source, const RECT* target, const BYTE* colour) {
  static_cast<std::vector<QuadPiece>*>(client)->push_back({*source, *target, RGB(colour[2], colour[1], colour[0])});
}

// A bottom-up 24-bit source painted by a function of (x, y).
struct Source24 {
  BITMAPINFO info{};
  std::vector<BYTE> bits;
  template <class F>
  Source24(LONG w, LONG h, F colourAt) {
    // A positive height means the rows are stored from the bottom up.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    // DIB rows are padded to 4 bytes: a width of 37 needs 111 bytes and gets 112.
    const LONG stride = (w * 3 + 3) & ~3;
    bits.assign(static_cast<size_t>(stride) * h, 0);
    for (LONG y = 0; y < h; ++y) {
      // Picture row 0 is the last one in memory, so with 23 rows y = 0 lands in row 22.
      BYTE* row = bits.data() + static_cast<size_t>(h - 1 - y) * stride;
      for (LONG x = 0; x < w; ++x) {
        const COLORREF c = colourAt(x, y);
        row[x * 3] = GetBValue(c);
        row[x * 3 + 1] = GetGValue(c);
        row[x * 3 + 2] = GetRValue(c);
      }
    }
  }
  // Draws to (10, 20), at the source's own size where tw or th is 0. The DC can be 0 because the
  // painter only records, and with no mask the transparent value is a colour to leave out.
  std::vector<QuadPiece> Draw(COLORREF transparent, LONG tw = 0, LONG th = 0, LONG* result = nullptr) const {
    std::vector<QuadPiece> pieces;
    const LONG w = info.bmiHeader.biWidth, h = info.bmiHeader.biHeight;
    const LONG r = gfxDrawDibQuadTree(0, 10, 20, tw != 0 ? tw : w, th != 0 ? th : h, 0, 0, w, h, bits.data(), &info,
                                      transparent, 0, RecordPiece, &pieces);
    if (result != nullptr) *result = r;
    return pieces;
  }
};

// Adds up target areas. A pixel painted twice counts twice, so overlaps raise the sum as gaps
// lower it.
LONG Area(const std::vector<QuadPiece>& pieces) {
  LONG area = 0;
  for (const QuadPiece& p : pieces) area += (p.target.right - p.target.left) * (p.target.bottom - p.target.top);
  return area;
}

constexpr COLORREF kQuadWhite = RGB(255, 255, 255);
constexpr COLORREF kQuadRed = RGB(255, 0, 0);

}  // namespace

TEST(QuadTree, ASinglePixelIsOneRectangleOrNothing) {
  const Source24 red(1, 1, [](LONG, LONG) { return kQuadRed; });
  const auto pieces = red.Draw(kQuadWhite);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].colour, kQuadRed);
  EXPECT_EQ(pieces[0].target.left, 10);
  EXPECT_EQ(pieces[0].target.right, 11);
  // The only colour is now the transparent one, so nothing is left to paint.
  EXPECT_TRUE(red.Draw(kQuadRed).empty());
}

TEST(QuadTree, AUniformSourceOfAnySizeIsOneRectangle) {
  // 37 and the height of 23 are no powers of two, so uneven halves must still join into one
  // rectangle.
  for (LONG w : {2, 37, 64}) {
    const Source24 flat(w, 23, [](LONG, LONG) { return RGB(10, 200, 30); });
    LONG result = -1;
    const auto pieces = flat.Draw(kQuadWhite, 0, 0, &result);
    EXPECT_EQ(result, 1);
    ASSERT_EQ(pieces.size(), 1u) << w;
    const RECT expected{10, 20, 10 + w, 43};
    EXPECT_TRUE(EqualRect(&pieces[0].target, &expected)) << w;
  }
}

TEST(QuadTree, ATransparentLeftHalfLeavesOnlyTheRightHalf) {
  const Source24 half(40, 30, [](LONG x, LONG) { return x < 20 ? kQuadWhite : kQuadRed; });
  const auto pieces = half.Draw(kQuadWhite);
  ASSERT_FALSE(pieces.empty());
  // No piece may straddle column 20, even where the tree's own cuts fall elsewhere.
  for (const QuadPiece& p : pieces) {
    EXPECT_GE(p.source.left, 20);
    EXPECT_EQ(p.colour, kQuadRed);
  }
  EXPECT_EQ(Area(pieces), 20 * 30);
}

TEST(QuadTree, PiecesAreScaledIntoALargerTarget) {
  static constexpr COLORREF kCorners[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(9, 9, 9)};
  const Source24 four(2, 2, [](LONG x, LONG y) { return kCorners[y * 2 + x]; });
  const auto pieces = four.Draw(kQuadWhite, 100, 60);
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(Area(pieces), 100 * 60);
  for (const QuadPiece& p : pieces) {
    // Each source pixel grows to 100 / 2 by 60 / 2, and its colour must match the corner it was
    // read from.
    EXPECT_EQ(p.target.right - p.target.left, 50);
    EXPECT_EQ(p.target.bottom - p.target.top, 30);
    EXPECT_EQ(p.colour, kCorners[p.source.top * 2 + p.source.left]);
  }
  // Without a painter the pieces are filled on the DC.
  HDC dc = CreateCompatibleDC(0);
  BITMAPINFO canvas{};
  // The negative height makes this canvas top-down.
  canvas.bmiHeader = {sizeof(BITMAPINFOHEADER), 120, -90, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* canvasBits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &canvas, DIB_RGB_COLORS, &canvasBits, 0, 0);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  PatBlt(dc, 0, 0, 120, 90, WHITENESS);
  EXPECT_EQ(gfxDrawDibQuadTree(dc, 10, 20, 100, 60, 0, 0, 2, 2, four.bits.data(), &four.info, kQuadWhite, 0, nullptr,
                               nullptr),
            1);
  // The target spans x 10 to 109 and y 20 to 79, so its quarters meet at (60, 50): (30, 30) is in
  // the first and (100, 70) in the last.
  EXPECT_EQ(GetPixel(dc, 30, 30) & 0xFFFFFF, kCorners[0]);
  EXPECT_EQ(GetPixel(dc, 100, 70) & 0xFFFFFF, kCorners[3]);
  EXPECT_EQ(GetPixel(dc, 5, 5) & 0xFFFFFF, kQuadWhite);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST(QuadTree, ACancelWhileThePumpRunsStopsTheDrawing) {
  // No two neighbours share a colour, so nothing merges: 4096 separate pieces, enough work for the
  // pump to run before the end.
  const Source24 checks(64, 64, [](LONG x, LONG y) { return (x + y) % 2 == 0 ? kQuadRed : RGB(0, 0, 0); });
  // Window 0 puts the message in this thread's own queue, where the drawing finds it.
  ASSERT_TRUE(PostMessage(0, WM_COMMAND, IDCANCEL, 0));
  LONG result = -1;
  const auto pieces = checks.Draw(kQuadWhite, 0, 0, &result);
  EXPECT_EQ(result, 0);
  EXPECT_LT(pieces.size(), 64u * 64u);  // what was painted before stays
  MSG msg{};
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));  // the cancel was consumed
  // Other messages are dispatched and the drawing goes on.
  ASSERT_TRUE(PostMessage(0, WM_USER, 0, 0));
  EXPECT_EQ(checks.Draw(kQuadWhite, 0, 0, &result).size(), 64u * 64u);
  EXPECT_EQ(result, 1);
}

TEST(QuadTree, AQuitWhileThePumpRunsStopsTheDrawingAndStaysForTheMessageLoop) {
  const Source24 checks(64, 64, [](LONG x, LONG y) { return (x + y) % 2 == 0 ? kQuadRed : RGB(0, 0, 0); });
  PostQuitMessage(3);
  LONG result = -1;
  // A quit ends the drawing like a cancel but must not be swallowed, or the program's main loop
  // would never see it.
  EXPECT_LT(checks.Draw(kQuadWhite, 0, 0, &result).size(), 64u * 64u);
  EXPECT_EQ(result, 0);
  MSG msg{};
  // Also takes the quit off the queue, so later tests that draw are not stopped by it.
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 3u);
}

TEST(QuadTree, PalettedAndWideSourcesAreRead) {
  // 8-bit through the colour table, top-down rows.
  struct {
    BITMAPINFOHEADER header;
    // RGBQUAD is blue first, so entry 0 is red and entry 1 is blue.
    RGBQUAD colours[2];
  } info8{{sizeof(BITMAPINFOHEADER), 4, -2, 1, 8, BI_RGB, 0, 0, 0, 2, 0}, {{0, 0, 255, 0}, {255, 0, 0, 0}}};
  // Two rows of 4 bytes, with red only in the first two pixels of the first row.
  const BYTE bits8[8] = {0, 0, 1, 1, 1, 1, 1, 1};
  std::vector<QuadPiece> pieces;
  gfxDrawDibQuadTree(0, 0, 0, 4, 2, 0, 0, 4, 2, bits8, reinterpret_cast<const BITMAPINFO*>(&info8), kQuadWhite, 0,
                     RecordPiece, &pieces);
  LONG red = 0;
  for (const QuadPiece& p : pieces) {
    if (p.colour == kQuadRed) red += (p.source.right - p.source.left) * (p.source.bottom - p.source.top);
    if (p.colour == kQuadRed) {
      // Red in the top row shows that the negative height was honoured; read from the bottom up it
      // would be in row 1.
      EXPECT_EQ(p.source.top, 0);
    }
  }
  EXPECT_EQ(red, 2);
  // 32 bits are read as 24: a uniform source is one rectangle.
  BITMAPINFO info32{};
  info32.bmiHeader = {sizeof(BITMAPINFOHEADER), 3, 3, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  // In memory each pixel is 99 66 33 00, so blue is 0x99 and red 0x33.
  std::vector<DWORD> bits32(9, 0x00336699);
  pieces.clear();
  EXPECT_EQ(gfxDrawDibQuadTree(0, 0, 0, 3, 3, 0, 0, 3, 3, bits32.data(), &info32, kQuadWhite, 0, RecordPiece, &pieces), 1);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].colour, RGB(0x33, 0x66, 0x99));
}

TEST(QuadTree, AMaskChoosesThePaintedPixelsAndMustBeOneBit) {
  const Source24 red(8, 2, [](LONG, LONG) { return kQuadRed; });
  const BYTE maskRows[4] = {0xF0, 0, 0xF0, 0};  // left half set, rows of 2 bytes
  HBITMAP mask = CreateBitmap(8, 2, 1, 1, maskRows);
  std::vector<QuadPiece> pieces;
  // Transparency 0 paints the pixels whose bit is clear.
  EXPECT_EQ(gfxDrawDibQuadTree(0, 0, 0, 8, 2, 0, 0, 8, 2, red.bits.data(), &red.info, 0, mask, RecordPiece, &pieces), 1);
  EXPECT_EQ(Area(pieces), 8);
  for (const QuadPiece& p : pieces) EXPECT_GE(p.source.left, 4);
  pieces.clear();
  // With a mask the transparent value names a bit, not a colour. 1 paints the set bits instead, so
  // pieces end at column 4 at the latest.
  gfxDrawDibQuadTree(0, 0, 0, 8, 2, 0, 0, 8, 2, red.bits.data(), &red.info, 1, mask, RecordPiece, &pieces);
  for (const QuadPiece& p : pieces) EXPECT_LT(p.source.right, 5);
  DeleteObject(mask);
  HBITMAP colour = CreateBitmap(8, 2, 1, 24, nullptr);
  // A mask with more than one bit per pixel is refused: the result is 0.
  EXPECT_EQ(gfxDrawDibQuadTree(0, 0, 0, 8, 2, 0, 0, 8, 2, red.bits.data(), &red.info, 0, colour, RecordPiece, &pieces), 0);
  DeleteObject(colour);
}

TEST(FitRectInRect, KeepsProportionsAndCentres) {
  struct Case {
    RECT source;
    RECT target;
    BOOL shrinkOnly;
    RECT expected;
  };
  // 400 by 300 in 240 by 240 is limited by its width: scaled to 240 by 180, it leaves 60 rows, 30
  // above and 30 below. With shrinkOnly the 40 by 30 source keeps its size and is centred at (240
  // - 40) / 2 = 100 and (240 - 30) / 2 = 105. A source without width comes back unchanged.
  const Case cases[] = {
      {{0, 0, 400, 300}, {0, 0, 240, 240}, FALSE, {0, 30, 240, 210}},
      {{0, 0, 300, 400}, {0, 0, 240, 240}, FALSE, {30, 0, 210, 240}},
      {{0, 0, 40, 30}, {0, 0, 240, 240}, FALSE, {0, 30, 240, 210}},
      {{0, 0, 40, 30}, {0, 0, 240, 240}, TRUE, {100, 105, 140, 135}},
      {{0, 0, 0, 30}, {0, 0, 240, 240}, FALSE, {0, 0, 0, 30}},
  };
  for (const Case& c : cases) {
    RECT out{};
    gfxFitRectInRect(&c.source, &c.target, c.shrinkOnly, &out);
    EXPECT_TRUE(EqualRect(&out, &c.expected)) << out.left << "," << out.top << "," << out.right << "," << out.bottom;
  }
}

TEST(AddRectToRegion, OrsNonEmptyRectanglesThroughTheScratchRegion) {
  // Starts as a valid empty region, since the rectangles are combined into an existing handle.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  const RECT a{0, 0, 10, 10}, b{20, 0, 30, 10}, empty{5, 5, 5, 9};
  EXPECT_TRUE(gfxAddRectToRegion(&a, region));
  EXPECT_TRUE(gfxAddRectToRegion(&b, region));
  EXPECT_FALSE(gfxAddRectToRegion(&empty, region));
  EXPECT_TRUE(PtInRegion(region, 25, 5));
  EXPECT_FALSE(PtInRegion(region, 15, 5));
  EXPECT_FALSE(gfxAddRectToRegion(nullptr, 0));  // frees the scratch region
  // Works again after the release, so the scratch region is made anew when it is needed.
  EXPECT_TRUE(gfxAddRectToRegion(&a, region));
  gfxAddRectToRegion(nullptr, 0);
  DeleteObject(region);
}

namespace texture_progress {

// Keeps the calls as text in the order they arrive, so one comparison checks both order and
// values.
class ProgressRecorder : public qxProgressSink {
 public:
  std::vector<std::string> calls;
  void begin(const CHAR* text, LONG total) override { calls.push_back(std::string(text) + " " + std::to_string(total)); }
  LONG update(const CHAR*, LONG value) override {
    calls.push_back(std::to_string(value));
    return 0;
  }
  void end() override { calls.push_back("end"); }
};

TEST(TextureProgress, ReportsOnlyPastFiveHundredUnits) {
  ProgressRecorder sink;
  qxProgressSink* previous = engSetProgressSink(&sink);
  texSetProgressName("Marble");
  // Nothing reaches the sink yet. The steps add up to 200, 500, 501 and 1101, and only at 501 does
  // the begin call go out, with the full 2000, followed by the sum so far. Small textures
  // therefore show no progress at all.
  texProgressBegin(2000);
  EXPECT_EQ(texProgressStep(200), 200);
  EXPECT_EQ(texProgressStep(300), 500);  // exactly 500 is not yet past
  EXPECT_EQ(texProgressStep(1), 0);
  EXPECT_EQ(texProgressStep(600), 0);
  engProgressEnd();
  texSetProgressName(nullptr);
  // The sink lives on this test's stack, so it must be unhooked before the test returns.
  engSetProgressSink(previous);
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"Generating Texture 'Marble'... 2000", "501", "1101", "end"}));
}

}  // namespace texture_progress
