// Text builds: units of a text cel arriving and leaving frame by frame, the
// stage area they repaint, and the pauses of a build-in.
#include "animplayer/kp_compose.h"
#include "animplayer/kp_frames.h"
#include "animplayer/tests/kp_movie_fixture.h"

#include <platform/gdi.h>

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr COLORREF kInk = 0x0000C0, kStage = 0x00FF00;

// Four characters of 10 x 10 in a row, two words ("ab cd"), all ink.
kp::Cel FourCharacters() {
  kp::Cel cel;
  cel.kind = 1;
  cel.size = {40, 10};
  cel.registration = {20, 5};
  cel.bits.assign(6 * 10, 0);  // rows of 40 pixels padded to 48; 0 is ink
  cel.text.textColour = kInk;
  for (int i = 0; i < 4; ++i) cel.text.charRects.push_back({10 * i, 0, 10 * i + 10, 10});
  cel.text.wordStarts = {0, 2};
  cel.text.lineStarts = {0};
  return cel;
}

struct Built {
  kp::Context c;
  kp::PlayerPlacement* p = nullptr;
};

// A placement of six frames whose cel lies at (50, 20) to (90, 30) on a
// 100 x 50 stage.
void Make(Built& b, const kp::BuildEffect& effect) {
  kptest::Reset(b.c, 6);
  b.c.stageWidth = 100;
  b.c.stageHeight = 50;
  ASSERT_TRUE(kp::MakeStageSurfaces(b.c, 100, 50));
  kp::ActorResource* actor = kptest::AddActor(b.c, "Text", {FourCharacters()});
  std::vector<kp::PlayerPoint> points(6, kp::PlayerPoint{1, 70, 25, 0});
  b.p = kptest::AddPlacement(b.c, actor, 1, points);
  b.p->source.build.push_back(effect);
}

// The x of each unit drawn, left edges in unit order.
std::vector<LONG> UnitsAt(Built& b, size_t point) {
  std::vector<LONG> xs;
  for (const kp::ShownUnit& unit : kp::LayoutBuild(b.c, *b.p, point).shown) xs.push_back(unit.at.x);
  return xs;
}

TEST(KpTextBuild, WordsArriveOneAfterTheOtherFromTheLeft) {
  kp::BuildEffect in;
  in.framesIn = 4;
  in.directionIn = 2;
  in.unitIn = 2;
  Built b;
  Make(b, in);
  // Two words of two frames each; a word starts at (-20, its top).
  EXPECT_EQ(UnitsAt(b, 0), (std::vector<LONG>{15}));
  EXPECT_EQ(UnitsAt(b, 1), (std::vector<LONG>{50}));
  EXPECT_EQ(UnitsAt(b, 2), (std::vector<LONG>{50, 25}));
  EXPECT_EQ(UnitsAt(b, 3), (std::vector<LONG>{50, 70}));
  EXPECT_FALSE(kp::LayoutBuild(b.c, *b.p, 4).active);

  // Drawn on the stage: at point 2 the second word is on its way.
  HBRUSH green = CreateSolidBrush(kStage);
  RECT all{0, 0, 100, 50};
  FillRect(b.c.stage->stage, &all, green);
  DeleteObject(green);
  kp::kpDrawPlacement(b.c, b.c.stage->stage, {b.p, 2}, true);
  for (auto [x, ink] : {std::pair{24, false}, {25, true}, {44, true}, {45, false}, {50, true}, {69, true}, {75, false}})
    EXPECT_EQ(GetPixel(b.c.stage->stage, x, 25) == kInk, ink) << x;
}

TEST(KpTextBuild, UnitsShareTheFramesAndLeaveLastFirst) {
  struct Case {
    const char* what;
    uint16_t unit, direction;
    size_t point;
    std::vector<LONG> xs;
  };
  // Build-out over the last three frames (points 3 to 5): three frames left
  // at point 3, one at point 5.
  const Case cases[] = {
      {"whole cel, to the right", 0, 6, 3, {50}},
      {"whole cel, to the right", 0, 6, 4, {67}},
      {"whole cel, to the right", 0, 6, 5, {83}},
      {"characters: 3 frames for 4", 3, 9, 3, {50, 60, 70}},
      {"characters: 3 frames for 4", 3, 9, 5, {50}},
      {"characters to the centre", 3, 8, 4, {50, 60}},
  };
  for (const Case& t : cases) {
    kp::BuildEffect out;
    out.framesOut = 3;
    out.directionOut = t.direction;
    out.unitOut = t.unit;
    Built b;
    Make(b, out);
    EXPECT_EQ(UnitsAt(b, t.point), t.xs) << t.what << " at " << t.point;
  }
}

TEST(KpTextBuild, TurningDirectionsAndTheAreaToRepaint) {
  kp::BuildEffect in;
  in.framesIn = 4;
  in.directionIn = 0x100 | 4;  // turning, from the bottom
  in.unitIn = 2;
  Built b;
  Make(b, in);
  // The first word comes up from the bottom, the second from the bottom right.
  const kp::BuildLayout first = kp::LayoutBuild(b.c, *b.p, 0);
  ASSERT_EQ(first.shown.size(), 1u);
  EXPECT_EQ(first.shown[0].at.x, 50);
  EXPECT_EQ(first.shown[0].at.y, 35);
  const kp::BuildLayout second = kp::LayoutBuild(b.c, *b.p, 2);
  ASSERT_EQ(second.shown.size(), 2u);
  EXPECT_EQ(second.shown[1].at.x, 85);
  EXPECT_EQ(second.shown[1].at.y, 35);

  // Each frame of the build repaints where its units were and are.
  kp::Rewind(b.c);
  kp::RenderFrame(b.c, false);
  kp::StepForward(b.c);
  kp::ComputeUpdateRegion(b.c);
  RECT box{};
  GetRgnBox(b.c.stage->update, &box);
  EXPECT_EQ((std::array<LONG, 4>{box.left, box.top, box.right, box.bottom}), (std::array<LONG, 4>{50, 20, 70, 45}));
}

TEST(KpTextBuild, BuildInPausesAtWordEndsWhilePlaying) {
  kp::BuildEffect in;
  in.framesIn = 4;
  in.directionIn = 9;
  in.unitIn = 3;
  in.pause = 2;
  in.pauseMouse = true;
  in.pauseTenths = 30;
  Built b;
  Make(b, in);
  b.c.playing = true;
  b.c.phase = kp::kDrawing;
  for (size_t point = 0; point < 4; ++point) {
    b.c.pause = {};
    b.c.frame = static_cast<int16_t>(point + 1);
    kp::kpDrawPlacement(b.c, b.c.stage->stage, {b.p, point}, true);
    // Characters 1 ("b") and 3 ("d") end their words.
    const bool pauses = point == 1 || point == 3;
    EXPECT_EQ(b.c.pause.frame, pauses ? b.c.frame : 0) << point;
    if (pauses) {
      EXPECT_TRUE(b.c.pause.event.leftClick);
      EXPECT_TRUE(b.c.pause.event.rightClick);
      EXPECT_EQ(b.c.pause.event.pauseTenths, 30);
    }
  }
  // Not while stepping by hand.
  b.c.phase = kp::kReady;
  b.c.pause = {};
  kp::kpDrawPlacement(b.c, b.c.stage->stage, {b.p, 1}, true);
  EXPECT_EQ(b.c.pause.frame, 0);
}

}  // namespace
