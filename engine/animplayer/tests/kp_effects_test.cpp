// Display effects: the dissolve's cells, its steps to the whole picture, and
// frames whose effect cannot start shown plainly.
#include "animplayer/kp_compose.h"
#include "animplayer/kp_effects.h"
#include "animplayer/kp_frames.h"
#include "animplayer/tests/kp_movie_fixture.h"

#include <platform/clock.h>
#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <gtest/gtest.h>

#include <set>

namespace {

struct Surface {
  Surface(LONG w, LONG h, DWORD rop) {
    HDC screen = GetDC(0);
    dc = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(0, screen);
    old = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, w, h, rop);
  }
  ~Surface() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  LONG Count(LONG w, LONG h, COLORREF colour) const {
    LONG n = 0;
    for (LONG y = 0; y < h; ++y)
      for (LONG x = 0; x < w; ++x) n += GetPixel(dc, x, y) == colour;
    return n;
  }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

kp::EffectRecord Dissolve(int16_t across, int16_t down, int16_t w, int16_t h) {
  kp::DisplayEffectEvent e;
  e.kind = 1;
  e.cells = {across, down};
  e.cellSize = {w, h};
  return kp::EffectOf(e);
}

TEST(KpDissolve, CellsAreCappedAndOrderedAtRandom) {
  struct Case {
    int16_t across, down;
    LONG cellsAcross, cellsDown;
  };
  for (const Case& t : {Case{200, 200, 80, 80}, Case{5, 300, 5, 80}, Case{0, 0, 1, 1}}) {
    kp::EffectRecord r = Dissolve(t.across, t.down, 1, 1);
    const RECT target{0, 0, 100, 100};
    ASSERT_EQ(kp::kpEffect(kp::kEffectStart, r, 0, 0, 0, target, 0, {}), 1);
    EXPECT_EQ(r.across, t.cellsAcross);
    EXPECT_EQ(r.down, t.cellsDown);
    EXPECT_EQ(r.total, 10000);
    std::set<std::pair<LONG, LONG>> cells;
    for (POINT p : r.order) cells.insert({p.x, p.y});
    EXPECT_EQ(cells.size(), static_cast<size_t>(t.cellsAcross * t.cellsDown));
  }
  // Restarting coarser doubles the cells and keeps at most 12 each way.
  kp::EffectRecord r = Dissolve(200, 200, 2, 3);
  kp::kpEffect(kp::kEffectStart, r, 0, 0, 0, {0, 0, 10, 10}, 0, {});
  kp::kpEffect(kp::kEffectStart | kp::kEffectCoarser, r, 0, 0, 0, {0, 0, 10, 10}, 0, {});
  EXPECT_EQ(r.across, 12);
  EXPECT_EQ(r.cellWidth, 4);
  EXPECT_EQ(r.cellHeight, 6);
}

TEST(KpDissolve, StepsCopyTheSourceCellByCell) {
  Surface source(160, 160, BLACKNESS), target(160, 160, WHITENESS);
  // 80 x 80 cells of one pixel repeat four times over the target: 125 cells
  // of 4 pixels make the 500 units of a step.
  kp::EffectRecord r = Dissolve(200, 200, 1, 1);
  const RECT t{0, 0, 160, 160};
  ASSERT_EQ(kp::kpEffect(kp::kEffectStart, r, 0, 0, target.dc, t, source.dc, {}), 1);
  ASSERT_EQ(kp::kpEffect(kp::kEffectStep, r, 0, 0, target.dc, t, source.dc, {}), 1);
  EXPECT_EQ(target.Count(160, 160, 0), 500);
  int steps = 1;
  while (kp::kpEffect(kp::kEffectStep, r, 0, 0, target.dc, t, source.dc, {})) ++steps;
  EXPECT_EQ(steps + 1, 52);  // 6400 cells, 125 a step
  EXPECT_EQ(target.Count(160, 160, 0), 160 * 160);
}

TEST(KpDissolve, ProgressAndInversion) {
  Surface source(40, 40, BLACKNESS), target(40, 40, WHITENESS);
  kp::EffectRecord r = Dissolve(10, 10, 4, 4);
  const RECT t{0, 0, 40, 40};
  kp::kpEffect(kp::kEffectStart, r, 0, 0, target.dc, t, source.dc, {});
  // Half of the progress draws half of the cells.
  kp::kpEffect(kp::kEffectStep | kp::kEffectProgress, r, 0, 5000, target.dc, t, source.dc, {});
  EXPECT_EQ(target.Count(40, 40, 0), 800);
  kp::kpEffect(kp::kEffectStep | kp::kEffectOneCell | kp::kEffectInvert, r, 0, 0, target.dc, t, source.dc, {});
  EXPECT_EQ(target.Count(40, 40, 0), 816);
  kp::kpEffect(kp::kEffectFinish, r, 0, 0, target.dc, t, source.dc, {});
  EXPECT_EQ(target.Count(40, 40, 0), 1600);
}

TEST(KpFrameEffect, DissolveOnceThenPlain) {
  auto clock = std::make_shared<platform::VirtualClock>(1000);
  platform::SetClockSource(clock);
  kp::Context c;
  kptest::Reset(c, 2);
  ASSERT_TRUE(kp::MakeStageSurfaces(c, 40, 40));
  PatBlt(c.stage->stage, 0, 0, 40, 40, BLACKNESS);
  kp::DisplayEffectEvent dissolve;
  dissolve.kind = 1;
  dissolve.options = 1;
  dissolve.milliseconds = 200;
  dissolve.cells = {8, 8};
  dissolve.cellSize = {5, 5};
  kp::PlayerEvent* e = kptest::AddEvent(c, 1, kp::kDisplayEffectKind, dissolve);
  kp::Rewind(c);
  Surface window(40, 40, WHITENESS);
  const DWORD start = GetTickCount();
  kp::kpRunFrameEffect(c, window.dc, {0, 0, 40, 40});
  EXPECT_EQ(window.Count(40, 40, 0), 1600);
  EXPECT_TRUE(e->done);
  EXPECT_GE(GetTickCount() - start, 150u);  // paced over its duration
  // Played once: the next paint copies plainly, as does a fade that cannot start.
  PatBlt(window.dc, 0, 0, 40, 40, WHITENESS);
  kp::kpRunFrameEffect(c, window.dc, {0, 0, 40, 40});
  EXPECT_EQ(window.Count(40, 40, 0), 1600);
  kp::DisplayEffectEvent fade;
  fade.kind = 2;
  kp::EffectRecord record = kp::EffectOf(fade);
  EXPECT_EQ(kp::kpEffect(kp::kEffectStart, record, 0, 0, window.dc, {0, 0, 40, 40}, c.stage->stage, {}), 0);
  platform::SetClockSource(nullptr);
}

}  // namespace

namespace {

// A palette fade on an 8-bit palette display: the window's black runs to
// the fade colour, the new frame (white) goes in at half-way and the
// colours run on to its own.
TEST(KpPaletteFade, FadesThroughTheColourToTheNewFrame) {
  auto clock = std::make_shared<platform::VirtualClock>(1000);
  platform::SetClockSource(clock);
  ASSERT_TRUE(platform::display::SetHeadlessScreenFormat(32, 16, 8));
  // The new frame first: asking for the screen's DC repaints the desktop.
  Surface fresh(32, 16, WHITENESS);
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  const RECT t{0, 0, 32, 16};
  FillRect(screen, &t, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  kp::DisplayEffectEvent fade;
  fade.kind = 2;
  fade.milliseconds = 1000;
  fade.fadeColour = RGB(255, 0, 0);
  kp::EffectRecord r = kp::EffectOf(fade);
  auto shown = [&] { return GetPixel(screen, 5, 5) & 0xFFFFFF; };
  ASSERT_EQ(kp::kpEffect(kp::kEffectStart, r, 0, 0, screen, t, fresh.dc, {}), 1);
  EXPECT_EQ(shown(), RGB(0, 0, 0));
  clock->advance(250);
  EXPECT_EQ(kp::kpEffect(kp::kEffectStep, r, 0, 0, screen, t, fresh.dc, {}), 1);
  EXPECT_EQ(shown(), RGB(128, 0, 0));  // half way to the colour
  clock->advance(300);
  EXPECT_EQ(kp::kpEffect(kp::kEffectStep, r, 0, 0, screen, t, fresh.dc, {}), 1);
  EXPECT_TRUE(r.switched);
  EXPECT_EQ(shown(), RGB(255, 0, 0));  // the colour, with the new frame under it
  clock->advance(250);
  EXPECT_EQ(kp::kpEffect(kp::kEffectStep, r, 0, 0, screen, t, fresh.dc, {}), 1);
  const COLORREF back = shown();
  EXPECT_EQ(GetRValue(back), 255);
  EXPECT_GT(GetGValue(back), 100);
  EXPECT_LT(GetGValue(back), 200);
  clock->advance(300);
  EXPECT_EQ(kp::kpEffect(kp::kEffectStep, r, 0, 0, screen, t, fresh.dc, {}), 0);
  EXPECT_EQ(kp::kpEffect(kp::kEffectEnd, r, 0, 0, screen, t, fresh.dc, {}), 1);
  EXPECT_EQ(shown(), RGB(255, 255, 255));
  EXPECT_EQ(r.fadePalette, 0u);
  PALETTEENTRY first{};
  GetSystemPaletteEntries(screen, 1, 1, &first);
  EXPECT_EQ(RGB(first.peRed, first.peGreen, first.peBlue), RGB(128, 0, 0)) << "the static colours are back";
  DeleteDC(screen);
  platform::display::SetHeadlessScreenSize(1024, 768);
  platform::SetClockSource(nullptr);
}

}  // namespace
