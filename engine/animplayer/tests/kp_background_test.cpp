// Stage backgrounds: tiles around the scroll offset, pictures placed once,
// colours, and scrolling with acceleration.
#include "animplayer/kp_compose.h"
#include "animplayer/kp_frames.h"
#include "animplayer/tests/kp_movie_fixture.h"

#include <platform/gdi.h>

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kStripeRed = 0x0000FF, kStripeBlue = 0xFF0000, kBlank = 0xFFFFFF;

// A stage with a background of `width` x 4 pixels, red in its first column.
kp::PlayerEvent* Striped(kp::Context& c, LONG stageWidth, LONG stageHeight, int width, int32_t placement) {
  kptest::Reset(c, 1);
  kp::BackgroundResource& r = c.backgrounds.entries.emplace_back();
  r.name = "Stripes";
  r.record.dib = kptest::Dib24(width, 4, [](int x, int) { return x == 0 ? kStripeRed : kStripeBlue; });
  kp::BackgroundEvent e;
  e.background = "Stripes";
  e.placement = placement;
  kp::PlayerEvent* event = kptest::AddEvent(c, 1, kp::kBackgroundKind, e);
  EXPECT_TRUE(kp::MakeStageSurfaces(c, stageWidth, stageHeight));
  return event;
}

TEST(KpBackground, TilesStartAroundTheWrappedOffset) {
  kp::Context c;
  kp::PlayerEvent* e = Striped(c, 640, 4, 30, kp::kTile);
  kp::DrawBackground(c, c.stage->stage, e, -10, 0);
  // Tiles of the stage's width start at 630 - 640 and 630: the picture's
  // first column repeats every 30 pixels from -10, and again at 630.
  for (auto [x, colour] : {std::pair{0, kStripeBlue}, {20, kStripeRed}, {590, kStripeRed}, {620, kStripeRed}, {625, kStripeBlue}, {630, kStripeRed},
                           {631, kStripeBlue}, {639, kStripeBlue}})
    EXPECT_EQ(GetPixel(c.stage->stage, x, 2), colour) << x;
}

TEST(KpBackground, PlacedOnceOrWhiteOrColour) {
  struct Case {
    int32_t placement;
    std::vector<std::pair<int, COLORREF>> pixels;
  };
  for (const Case& t : {Case{kp::kTopLeft, {{0, kStripeRed}, {5, kStripeBlue}, {9, kStripeBlue}, {10, kBlank}, {39, kBlank}}},
                        Case{kp::kCentred, {{14, kBlank}, {15, kStripeRed}, {24, kStripeBlue}, {25, kBlank}}},
                        Case{8, {{0, kBlank}, {15, kBlank}}}}) {
    kp::Context c;
    kp::PlayerEvent* e = Striped(c, 40, 4, 10, t.placement);
    kp::DrawBackground(c, c.stage->stage, e, 0, 0);
    for (auto [x, colour] : t.pixels) EXPECT_EQ(GetPixel(c.stage->stage, x, 1), colour) << t.placement << " at " << x;
  }
  kp::Context c;
  kptest::Reset(c, 1);
  ASSERT_TRUE(kp::MakeStageSurfaces(c, 8, 8));
  kp::BackgroundEvent missing;
  missing.background = "nowhere";
  missing.colour = 0x123456;
  kp::PlayerEvent* e = kptest::AddEvent(c, 1, kp::kBackgroundKind, missing);
  kp::DrawBackground(c, c.stage->stage, e, 3, 3);
  EXPECT_EQ(GetPixel(c.stage->stage, 7, 7), 0x123456u);
}

TEST(KpBackground, ScrollAcceleratesToItsEndVelocity) {
  kp::Context c;
  kptest::Reset(c, 10);
  kp::ScrollEvent s;
  s.start = {5, 0};
  s.startVelocity = {1, -4};
  s.endVelocity = {4, -1};
  s.acceleration = {2, 1};
  kp::PlayerEvent* e = kptest::AddEvent(c, 2, kp::kScrollKind, s);
  struct Case {
    int frame;
    LONG x, y;
  };
  // Velocities x 1, 3, 4, 4...; y -4, -3, -2, -1, -1...
  for (const Case& t : {Case{2, 5, 0}, Case{3, 6, -4}, Case{4, 9, -7}, Case{5, 13, -9}, Case{7, 21, -11}}) {
    c.frame = static_cast<int16_t>(t.frame);
    const POINT at = kp::ScrollOffset(c, e);
    EXPECT_EQ(at.x, t.x) << t.frame;
    EXPECT_EQ(at.y, t.y) << t.frame;
  }
}

}  // namespace
