#include <gtest/gtest.h>

#include <platform/gdi.h>

#include "render/draw_state.h"
#include "render/outline.h"
#include "render/pen_state.h"
#include "tests/fakes.h"

class PenStateTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dc_ = CreateCompatibleDC(0);
  }
  void TearDown() override {
    gfxSetPenState(0, 0, nullptr, 0);
    gfxState().line = {};
    DeleteDC(dc_);
    EngineTest::TearDown();
  }
  // Asks for a solid line-colour brush of the given red.
  void Request(BYTE red) {
    gfxState().line = {red, 0, 0, 0};
    gfxPenState state{};
    gfxSetPenState(dc_, 0, &state, kWantBrush | kSelectBrush);
    gfxEndPenState(&state);
  }
  HDC dc_ = 0;
};

TEST_F(PenStateTest, SeventeenthBrushEvictsTheSlotAfterTheLastFilled) {
  gfxSetPenState(0, 0, nullptr, 0);
  for (BYTE i = 0; i < kBrushCacheSlots; ++i) Request(static_cast<BYTE>(10 + i));
  EXPECT_EQ(gfxBrushCacheSlot(0).line.red, 10);
  const HBRUSH kept = gfxBrushCacheSlot(1).brush;
  Request(12);  // found again: nothing moves
  EXPECT_EQ(gfxBrushCacheSlot(0).line.red, 10);
  Request(99);
  EXPECT_EQ(gfxBrushCacheSlot(0).line.red, 99);
  EXPECT_EQ(gfxBrushCacheSlot(1).brush, kept);
  Request(98);
  EXPECT_EQ(gfxBrushCacheSlot(1).line.red, 98);
}

TEST_F(PenStateTest, StateRestoresOnceAndFlushesOnANullDC) {
  gfxPenState state{};
  const LONG generation = gfxBrushCacheGeneration();
  gfxSetDrawMode(6);
  gfxSetPenState(dc_, 0, &state, kWantPen | kSelectPen);
  EXPECT_EQ(state.mark, kPenStateMark);
  EXPECT_EQ(GetROP2(dc_), 6);
  gfxEndPenState(&state);
  EXPECT_EQ(state.mark, 0);
  EXPECT_EQ(GetROP2(dc_), R2_COPYPEN);
  gfxEndPenState(&state);  // a second end does nothing
  gfxResetDrawMode();
  EXPECT_EQ(gfxSetPenState(0, 0, &state, 0), 0);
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
  const HDC previous = gfxSetCurrentDC(dc_);
  gfxState().line = {0, 0, 255, 0};
  gfxState().fill = {255, 0, 0, 0};
  gfxState().lineMode = 1;
  gfxFillEllipse({5, 5, 35, 35});
  EXPECT_EQ(GetPixel(dc_, 20, 20) & 0xFFFFFF, RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc_, 6, 6) & 0xFFFFFF, RGB(255, 255, 255));
  gfxState().lineMode = 0;
  gfxSetPenSize(4, 4);
  gfxPenFrameRect({10, 10, 30, 30});
  EXPECT_EQ(GetPixel(dc_, 10, 20) & 0xFFFFFF, RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc_, 20, 20) & 0xFFFFFF, RGB(255, 0, 0));  // the inside is left alone
  gfxSetPenSize(1, 1);

  qxShapeOutline* recorded = gfxBeginOutline(1);
  gfxPenFrameRect({0, 0, 10, 5});
  gfxEndOutline();
  EXPECT_EQ(recorded->count, 5);
  gfxFreeOutline(recorded);
  gfxSetCurrentDC(previous);
  gfxState().lineMode = 0;
  SelectObject(dc_, old);
  DeleteObject(canvas);
}
