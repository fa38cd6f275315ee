#include <qndtest/outside_tools.h>

#include <cstdio>
#include <filesystem>

#include "views/tests/surface_fixture.h"

namespace viewstest {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

class SurfaceDrawingTest : public SurfaceTest {
 protected:
  void SetUp() override {
    Open(200, 100);
    surface->CreateOffscreenBitmap(200, 100);
  }
  void White() { surface->SetColor(0xFFFF, 0xFFFF, 0xFFFF, 0); }
};

TEST_F(SurfaceDrawingTest, PenUpMarkStartsTheNextLineWithoutASegment) {
  surface->BeginDrawing();
  White();
  surface->MoveTo(-32768, 5);
  surface->LineTo(10, 10);
  surface->LineTo(20, 10);
  surface->EndDrawing();
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      const bool drawn = y == 10 && x >= 10 && x < 20;
      ASSERT_EQ(WindowPixel(x, y), drawn ? kWhite : RGB(0, 0, 0)) << x << "," << y;
      ASSERT_EQ(BitmapPixel(x, y), drawn ? kWhite : RGB(0, 0, 0)) << x << "," << y;
    }
}

TEST_F(SurfaceDrawingTest, OnePointPolylineNeverReachesGdi) {
  surface->BeginDrawing();
  White();
  surface->MoveTo(1, 1);
  surface->MoveTo(5, 5);
  surface->LineTo(9, 5);
  surface->EndDrawing();
  ASSERT_EQ(gdi.polylineCalls.size(), 1u);
  EXPECT_EQ(gdi.polylineCalls[0], std::vector<DWORD>{2});
  EXPECT_EQ(WindowPixel(1, 1), RGB(0, 0, 0));
}

TEST_F(SurfaceDrawingTest, LongPathCopiesEveryThousandSegmentsAndMatchesOnePolyline) {
  std::vector<POINT> path{{0, 0}};
  for (int i = 1; i <= 2500; ++i) path.push_back({(i * 7) % 200, (i * 13) % 100});
  int lineTos = 0;
  std::vector<int> copiedAt;
  gdi.onCopy = [&] { copiedAt.push_back(lineTos); };
  surface->BeginDrawing();
  White();
  surface->MoveTo(path[0].x, path[0].y);
  for (int i = 1; i <= 2500; ++i) {
    ++lineTos;
    surface->LineTo(path[i].x, path[i].y);
  }
  surface->EndDrawing();
  EXPECT_EQ(copiedAt, (std::vector<int>{1002, 2004, 2500}));

  HDC screen = GetDC(0);
  HBITMAP reference = CreateCompatibleBitmap(screen, 200, 100);
  ReleaseDC(0, screen);
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(dc, reference);
  const RECT all{0, 0, 200, 100};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  HPEN pen = CreatePen(PS_SOLID, 0, kWhite);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  Polyline(dc, path.data(), static_cast<int>(path.size()));
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) ASSERT_EQ(WindowPixel(x, y), GetPixel(dc, x, y)) << x << "," << y;
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(reference);
}

TEST_F(SurfaceDrawingTest, SixHundredShortPolylinesGoOutFiveHundredAtATime) {
  surface->BeginDrawing();
  White();
  for (int i = 0; i < 600; ++i) {
    surface->MoveTo(i % 200, i / 200);
    surface->LineTo(i % 200, i / 200 + 20);
  }
  surface->EndDrawing();
  ASSERT_EQ(gdi.polylineCalls.size(), 2u);
  EXPECT_EQ(gdi.polylineCalls[0], std::vector<DWORD>(500, 2));
  EXPECT_EQ(gdi.polylineCalls[1].size(), 100u);
  EXPECT_EQ(WindowPixel(199, 21), kWhite);
  EXPECT_EQ(WindowPixel(199, 22), RGB(0, 0, 0));
}

TEST_F(SurfaceDrawingTest, SameColourTwiceFlushesOnlyWhenTheColourChanges) {
  surface->BeginDrawing();
  White();
  surface->MoveTo(0, 0);
  surface->LineTo(50, 0);
  White();
  EXPECT_TRUE(gdi.copies.empty());
  surface->SetColor(0xFF00, 0, 0, 0);
  ASSERT_EQ(gdi.copies.size(), 1u);
  surface->EndDrawing();
  EXPECT_EQ(gdi.copies.size(), 1u);
  EXPECT_EQ(WindowPixel(49, 0), kWhite);
}

TEST_F(SurfaceDrawingTest, PixelShowsInsideBothRectanglesAndIsDroppedOutside) {
  const Rect region{0, 0, 100, 100};
  surface->BeginUpdate(&region);
  surface->AbortUpdate();
  services.outputRect[2] = 150;
  services.outputRect[3] = 100;
  struct Case {
    int x, y;
    bool shown;
  };
  for (const Case c : {Case{30, 40, true}, Case{120, 40, false}, Case{160, 40, false}}) {
    gdi.copies.clear();
    surface->BeginDrawing();
    surface->SetPixel(c.x, c.y, 0xFFFF, 0x8000, 0x0000);
    surface->EndDrawing();
    EXPECT_EQ(WindowPixel(c.x, c.y), c.shown ? RGB(255, 128, 0) : RGB(0, 0, 0)) << c.x;
    if (c.shown) {
      ASSERT_EQ(gdi.copies.size(), 1u);
      EXPECT_EQ(gdi.copies[0].width * gdi.copies[0].height, 1);
    }
  }
}

TEST_F(SurfaceDrawingTest, XorPassDrawnTwiceRestoresTheWindow) {
  QND_REQUIRE_PROGRAMS("compare");
  surface->FillRect(20, 10, 120, 70, IntPair{0x336699, 0});
  const auto dir = std::filesystem::temp_directory_path() / ("xor_pass_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string before = (dir / "before.png").string(), after = (dir / "after.png").string();
  ASSERT_TRUE(SavePng(before));
  const auto band = [&] {
    surface->BeginXorDrawing();
    surface->XorMoveTo(5, 5);
    surface->XorLineTo(150, 60);
    surface->XorLineTo(40, 90);
    surface->XorMoveTo(0, 50);
    surface->XorLineTo(199, 50);
    surface->EndUpdate();
    surface->EndXorDrawing();
  };
  band();
  EXPECT_NE(WindowPixel(100, 50), RGB(0x33, 0x66, 0x99));
  band();
  ASSERT_TRUE(SavePng(after));
  EXPECT_EQ(qndtest::CommandOutput("compare -metric AE " + before + " " + after + " null: 2>&1"), "0");
  std::filesystem::remove_all(dir);
}

TEST_F(SurfaceDrawingTest, XorPassEndedWithoutFlushLeavesItsSegmentsUndrawn) {
  surface->BeginXorDrawing();
  surface->XorMoveTo(0, 50);
  surface->XorLineTo(199, 50);
  surface->EndXorDrawing();
  EXPECT_TRUE(gdi.polylineCalls.empty());
  EXPECT_EQ(WindowPixel(100, 50), RGB(0, 0, 0));
}

class OffscreenBitmapTest : public SurfaceTest {};

TEST_F(OffscreenBitmapTest, BitmapsUpToTheLimitOnly) {
  Open(100, 100);
  struct Case {
    int width, height;
    bool made;
  };
  for (const Case c : {Case{4096, 4096, true}, Case{16'777'217, 1, false}, Case{4097, 4096, false},
                       Case{0, 480, false}, Case{640, 0, false}, Case{1920, 1080, true}}) {
    surface->CreateOffscreenBitmap(c.width, c.height);
    EXPECT_EQ(surface->OffscreenBitmap() != 0, c.made) << c.width << "x" << c.height;
    EXPECT_EQ(surface->ValidRegion() != 0, c.made);
    EXPECT_EQ(surface->BitmapSize().cx, c.width);
    EXPECT_EQ(surface->BitmapSize().cy, c.height);
  }
}

TEST_F(OffscreenBitmapTest, NewBitmapHoldsTheBackgroundsHighBytes) {
  Open(100, 100);
  services.backgroundValues[0] = 0x12FF;
  services.backgroundValues[1] = 0x5601;
  services.backgroundValues[2] = 0x9A80;
  surface->CreateOffscreenBitmap(64, 32);
  EXPECT_EQ(BitmapPixel(0, 0), RGB(0x12, 0x56, 0x9A));
  EXPECT_EQ(BitmapPixel(63, 31), RGB(0x12, 0x56, 0x9A));
  EXPECT_EQ(surface->GetWidth(), 64);
  EXPECT_EQ(surface->GetHeight(), 32);
}

}  // namespace
}  // namespace viewstest
