/*
 * Checks how mapping modes, extents and origins turn logical points into device pixels. Each test
 * starts with its own memory DC, changes its state step by step and mostly reads the result
 * through ToDevice, a wrapper for LPtoDP. DC state carries over from call to call within a test,
 * so the order of the setters matters.
 */
#include <platform/gdi.h>
#include <platform/gdi/coords.h>

#include <gtest/gtest.h>

namespace {

class Coords : public ::testing::Test {
 protected:
  void SetUp() override { dc_ = CreateCompatibleDC(0); }
  void TearDown() override { DeleteDC(dc_); }
  POINT ToDevice(POINT p) {
    LPtoDP(dc_, &p, 1);
    return p;
  }
  HDC dc_ = 0;
};

TEST_F(Coords, FixedModesAtNinetySixDpi) {
  struct Case {
    int mode;
    POINT logical;
    POINT device;
  };
  // Apart from MM_TEXT, y grows upwards in these modes, so a negative logical y lands at a
  // positive device y: -50 hundredths of an inch gives 0.5 * 96 = 48.
  const Case cases[] = {
      {MM_TEXT, {7, 9}, {7, 9}},
      {MM_TWIPS, {1440, -2880}, {96, 192}},  // one inch right, two down
      {MM_LOENGLISH, {100, -50}, {96, 48}},
      {MM_HIENGLISH, {1000, 0}, {96, 0}},
      {MM_LOMETRIC, {254, -254}, {96, 96}},
      {MM_HIMETRIC, {2540, 0}, {96, 0}},
  };
  for (const Case& c : cases) {
    SetMapMode(dc_, c.mode);
    const POINT p = ToDevice(c.logical);
    EXPECT_EQ(p.x, c.device.x) << c.mode;
    EXPECT_EQ(p.y, c.device.y) << c.mode;
  }
}

TEST_F(Coords, ExtentsOnlyChangeInScalableModes) {
  SIZE size;
  // In MM_TEXT the call reports success yet leaves the extent at 1.
  EXPECT_TRUE(SetWindowExtEx(dc_, 10, 10, nullptr));
  GetWindowExtEx(dc_, &size);
  EXPECT_EQ(size.cx, 1);
  EXPECT_EQ(SetMapMode(dc_, MM_ANISOTROPIC), MM_TEXT);
  EXPECT_FALSE(SetWindowExtEx(dc_, 0, 10, nullptr));
  SetWindowExtEx(dc_, 100, 100, nullptr);
  SetViewportExtEx(dc_, 50, -200, nullptr);
  SetWindowOrgEx(dc_, 10, 10, nullptr);
  SetViewportOrgEx(dc_, 5, 300, nullptr);
  // x is (30 - 10) * 50 / 100 + 5 = 15; y is (20 - 10) * -200 / 100 + 300 = 280.
  const POINT p = ToDevice({30, 20});
  EXPECT_EQ(p.x, 5 + 10);
  EXPECT_EQ(p.y, 300 - 20);
  POINT back = p;
  DPtoLP(dc_, &back, 1);
  EXPECT_EQ(back.x, 30);
  EXPECT_EQ(back.y, 20);
}

TEST_F(Coords, IsotropicKeepsUnitsSquare) {
  SetMapMode(dc_, MM_ISOTROPIC);
  SetWindowExtEx(dc_, 100, 100, nullptr);
  // The scales asked for are 4 across and 2 down, so the width drops to 100 * 2 = 200 while the
  // signs stay.
  SetViewportExtEx(dc_, 400, -200, nullptr);
  SIZE v;
  GetViewportExtEx(dc_, &v);
  EXPECT_EQ(v.cx, 200);  // the larger scale shrinks to the smaller one
  EXPECT_EQ(v.cy, -200);
  EXPECT_TRUE(ScaleViewportExtEx(dc_, 1, 2, 1, 2, nullptr));
  GetViewportExtEx(dc_, &v);
  EXPECT_EQ(v.cx, 100);
  EXPECT_EQ(v.cy, -100);
  EXPECT_FALSE(ScaleViewportExtEx(dc_, 1, 0, 1, 1, nullptr));
}

TEST_F(Coords, OriginsOffsetAndRound) {
  OffsetViewportOrgEx(dc_, 3, 4, nullptr);
  OffsetWindowOrgEx(dc_, 1, 1, nullptr);
  POINT org;
  GetViewportOrgEx(dc_, &org);
  EXPECT_EQ(org.x, 3);
  // The window origin is subtracted and the viewport origin added: 0 - 1 + 3 = 2 and 0 - 1 + 4 =
  // 3.
  const POINT p = ToDevice({0, 0});
  EXPECT_EQ(p.x, 2);
  EXPECT_EQ(p.y, 3);
  SetMapMode(dc_, MM_ANISOTROPIC);
  SetWindowExtEx(dc_, 3, 3, nullptr);
  SetViewportExtEx(dc_, 1, 1, nullptr);
  // The offsets made above survive the mode change and would shift the rounding results.
  SetViewportOrgEx(dc_, 0, 0, nullptr);
  SetWindowOrgEx(dc_, 0, 0, nullptr);
  EXPECT_EQ(ToDevice({1, -1}).x, 0);   // 0.33 rounds down
  EXPECT_EQ(ToDevice({2, -2}).x, 1);   // 0.67 rounds up
  // -0.67 goes to the nearest integer; truncation would give 0.
  EXPECT_EQ(ToDevice({-2, -2}).x, -1);
  EXPECT_EQ(SetMapMode(0x1234, MM_TEXT), 0);
  EXPECT_EQ(SetMapMode(dc_, 99), 0);
}

}  // namespace
