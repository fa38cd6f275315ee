// Frame composition on the stage buffer: dithered fades, ghost trails, the
// update region and a composed frame against its reviewed picture.
#include "animplayer/kp_compose.h"
#include "animplayer/kp_frames.h"
#include "animplayer/tests/kp_movie_fixture.h"

#include <platform/gdi.h>
#include <platform/gdi/png.h>
#include <qndtest/outside_tools.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace {

// Composes cels, trails, effects and video windows on the stage buffer and checks the pixels or
// the update region that result. Some tests call a drawing function directly on surfaces they
// made; the others set the stage size, add actors, placements and events, rewind and let
// RenderFrame do the work. The update region compares the frame last rendered with the current
// one, so those tests render first, then change the frame or the playing state, then ask. One test
// compares a whole frame with a stored picture.
constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;

// Row x, column y: the order in which pixel (x, y) of a fade gets drawn.
constexpr int kOrder[8][8] = {
    {0, 48, 12, 60, 3, 51, 15, 63}, {32, 16, 44, 28, 35, 19, 47, 31}, {8, 56, 4, 52, 11, 59, 7, 55},
    {40, 24, 36, 20, 43, 27, 39, 23}, {2, 50, 14, 62, 1, 49, 13, 61}, {34, 18, 46, 30, 33, 17, 45, 29},
    {10, 58, 6, 54, 9, 57, 5, 53},    {42, 26, 38, 22, 41, 25, 37, 21}};

TEST(KpCompose, FadeLevelsDrawTheCelThroughTheirDither) {
  kp::Context c;
  kptest::Reset(c, 1);
  ASSERT_TRUE(kp::MakeStageSurfaces(c, 8, 8));
  const kp::Cel cel = kptest::PictureCel(8, 8, kWhite, [](int, int) { return kBlack; });
  for (LONG level = 1; level <= 10; ++level) {
    // The stage is made white again for each level; otherwise pixels drawn at the level before
    // would be counted too.
    PatBlt(c.stage->stage, 0, 0, 8, 8, WHITENESS);
    kp::kpDrawCel(c, {c.stage->stage, &cel, 4, 4, level, {}});
    // A pixel is drawn when its order is at or below this threshold. Level 1 gives 64 / 11 = 5 and
    // so orders 0 to 5, six pixels; level 10 gives 640 / 11 = 58 and so 59 pixels. The orders 0 to
    // 63 occur once each, hence threshold + 1 below.
    const int threshold = static_cast<int>(level) * 64 / 11;
    int drawn = 0;
    for (int x = 0; x < 8; ++x) {
      for (int y = 0; y < 8; ++y) {
        const bool black = GetPixel(c.stage->stage, x, y) == kBlack;
        drawn += black;
        EXPECT_EQ(black, kOrder[x][y] <= threshold) << "level " << level << " at " << x << "," << y;
      }
    }
    EXPECT_EQ(drawn, threshold + 1) << level;
  }
  PatBlt(c.stage->stage, 0, 0, 8, 8, WHITENESS);
  // Level 0 means no dither, not the faintest level. By the formula above only order 0 would be
  // drawn; pixel (1, 0) has order 32, so black there shows that the cel went on solid.
  kp::kpDrawCel(c, {c.stage->stage, &cel, 4, 4, 0, {}});
  EXPECT_EQ(GetPixel(c.stage->stage, 1, 0), kBlack);
}

TEST(KpCompose, TransparencyByMaskOrColour) {
  // A red square with a white ring; the ring shows the stage, given as a
  // colour, as mask rows, or left to the colour of the moment.
  auto ring = [](int x, int y) { return x == 0 || y == 0 || x == 5 || y == 5 ? kWhite : 0x0000FFu; };
  struct Case {
    const char* name;
    bool keyed, maskRows;
  };
  // The three cases reach the same picture by different ways. In the last one hasTransparent is
  // off and there are no mask rows, yet the colour in transparent must still be left out.
  for (const Case& t : {Case{"colour", true, false}, Case{"mask rows", false, true}, Case{"of the moment", false, false}}) {
    kp::Context c;
    kptest::Reset(c, 1);
    ASSERT_TRUE(kp::MakeStageSurfaces(c, 10, 10));
    kp::Cel cel = kptest::PictureCel(6, 6, kWhite, ring);
    cel.hasTransparent = t.keyed;
    if (t.maskRows) {
      // Rows padded to 16 bits; 1 shows the stage. The painted picture must be black there.
      cel.maskBits = {0xFC, 0, 0x84, 0, 0x84, 0, 0x84, 0, 0x84, 0, 0xFC, 0};
      cel.dib = kptest::Dib24(6, 6, [&](int x, int y) { return ring(x, y) == kWhite ? kBlack : 0x0000FFu; });
    }
    if (!t.keyed && !t.maskRows) cel.transparent = kWhite;
    HBRUSH green = CreateSolidBrush(0x00FF00);
    RECT all{0, 0, 10, 10};
    FillRect(c.stage->stage, &all, green);
    DeleteObject(green);
    // The 6 x 6 cel is centred on (5, 5) and covers 2 to 7 both ways, so (2, 2) is its corner on
    // the ring and (4, 4) its pixel (2, 2).
    kp::kpDrawCel(c, {c.stage->stage, &cel, 5, 5, 0, {}});
    EXPECT_EQ(GetPixel(c.stage->stage, 2, 2), 0x00FF00u) << t.name;  // the ring
    EXPECT_EQ(GetPixel(c.stage->stage, 4, 4), 0x0000FFu) << t.name;  // inside
    EXPECT_EQ(GetPixel(c.stage->stage, 0, 0), 0x00FF00u) << t.name;  // outside
  }
}

TEST(KpCompose, GhostLevelsFromFarthestToNearest) {
  struct Case {
    LONG count, ghosts;
    bool fade;
    std::vector<LONG> levels;
  };
  // With two ghosts of a count of three the levels are 5 and 9: the farthest is dropped and the
  // others keep the level of their place. Twelve ghosts give only ten levels, and the faintest is
  // 1 and not 0, as 0 would draw it solid. Without fading the zeros mean just that.
  for (const Case& t : {Case{3, 3, true, {2, 5, 9}}, Case{3, 2, true, {5, 9}}, Case{3, 3, false, {0, 0, 0}},
                        Case{1, 1, true, {5}}, Case{12, 12, true, {1, 1, 2, 3, 4, 5, 5, 6, 7, 8}}}) {
    EXPECT_EQ(kp::GhostLevels(t.count, t.ghosts, t.fade), t.levels) << t.count << " " << t.ghosts;
  }
}

std::array<LONG, 4> UpdateBox(kp::Context& c) {
  kp::ComputeUpdateRegion(c);
  RECT box{};
  // This is the bounding box only; a region of two separate parts gives one box around both.
  GetRgnBox(c.stage->update, &box);
  return {box.left, box.top, box.right, box.bottom};
}

TEST(KpCompose, UpdateRegionHoldsWhatChanged) {
  kp::Context c;
  kptest::Reset(c, 4);
  c.stageWidth = 100;
  c.stageHeight = 60;
  kp::ActorResource* actor =
      kptest::AddActor(c, "A", {kptest::PictureCel(10, 10, kWhite, [](int, int) { return kBlack; })});
  // Still from frame 1 to 2, then moved by 20.
  kptest::AddPlacement(c, actor, 1, {{1, 50, 30, 0}, {1, 50, 30, 0}, {1, 70, 30, 0}});
  kp::Rewind(c);
  kp::RenderFrame(c, false);
  kp::StepForward(c);
  EXPECT_EQ(UpdateBox(c), (std::array<LONG, 4>{8, 8, 16, 16}));  // nothing changed: the token square
  kp::RenderFrame(c, false);
  kp::StepForward(c);
  // The old place spans 45 to 55 and the new one 65 to 75. Both must be repainted, the old one to
  // remove the actor there.
  EXPECT_EQ(UpdateBox(c), (std::array<LONG, 4>{45, 25, 75, 35}));
  kp::RenderFrame(c, false);
  kp::StepForward(c);
  EXPECT_EQ(UpdateBox(c), (std::array<LONG, 4>{65, 25, 75, 35}));  // it left the stage
  kp::BackgroundEvent grey;
  grey.colour = 0x808080;
  kptest::AddEvent(c, 4, kp::kBackgroundKind, grey);
  // Stepping back and rendering makes frame 3 the last one drawn, so going forward again meets the
  // new background at frame 4. A changed background touches the whole stage of 100 x 60.
  kp::StepBack(c);
  kp::RenderFrame(c, false);
  kp::StepForward(c);
  EXPECT_EQ(UpdateBox(c), (std::array<LONG, 4>{0, 0, 100, 60}));
}

TEST(KpCompose, ComposedFrameMatchesItsPicture) {
  QND_REQUIRE_PROGRAMS("compare");
  kp::Context c;
  kptest::Reset(c, 6);
  c.stageWidth = 96;
  c.stageHeight = 64;
  kp::BackgroundEvent sky;
  sky.colour = 0xF0C080;
  kptest::AddEvent(c, 1, kp::kBackgroundKind, sky);
  auto disc = [](uint32_t colour) {
    // The squared radius 42 takes in (13, 7), at distance 36, but not (14, 7), at 49. The disc
    // thus keeps a white, transparent margin of one pixel inside the 15 x 15 cel.
    return [colour](int x, int y) { return (x - 7) * (x - 7) + (y - 7) * (y - 7) <= 42 ? colour : kWhite; };
  };
  kp::ActorResource* ball = kptest::AddActor(c, "Ball", {kptest::PictureCel(15, 15, kWhite, disc(0x2020D0)),
                                                         kptest::PictureCel(15, 15, kWhite, disc(0x20A020))});
  kp::ActorResource* block =
      kptest::AddActor(c, "Block", {kptest::PictureCel(30, 20, kWhite, [](int x, int y) {
                          return (x / 5 + y / 5) % 2 ? 0x404040u : 0xE0E0E0u;
                        })});
  // A ball rolling right over a block with a fading trail of three, the block behind it.
  kp::PlayerPlacement* rolling = kptest::AddPlacement(
      c, ball, 1, {{1, 12, 32, 1}, {2, 24, 30, 1}, {1, 36, 28, 1}, {2, 48, 30, 1}, {1, 60, 32, 1}, {2, 72, 34, 1}});
  rolling->trailBack = 3;
  rolling->fadeBack = true;
  kptest::AddPlacement(c, block, 1, std::vector<kp::PlayerPoint>(6, {1, 48, 40, 2}));
  kp::Rewind(c);
  // Frame 5 has four earlier points, enough for the trail of three to show in full.
  kp::GotoFrame(c, 5);
  kp::RenderFrame(c, false);
  const char* tmp = std::getenv("TMPDIR");
  const std::string path = std::string(tmp ? tmp : "/tmp") + "/kp_composed_frame.png";
  ASSERT_TRUE(QndSaveBitmapPng(c.stage->stageBitmap, path.c_str()));
  EXPECT_EQ(qndtest::GoldenDifference(path, std::string(KP_GOLDEN_DIR) + "/composed_frame.png"), "0");
}

}  // namespace

namespace {

TEST(KpTextCel, TextBecomesAPictureDrawnInItsColour) {
  kp::Cel cel;
  cel.kind = 1;
  cel.text.text = "Hi there";
  cel.text.hasFont = true;
  // A negative height asks GDI for a character height of 20 pixels rather than a line cell of 20.
  cel.text.font.height = -20;
  cel.text.font.weight = 700;
  std::strcpy(cel.text.font.face.data(), "DejaVu Sans");
  cel.text.rect = {0, 0, 400, 100};
  cel.text.textColour = 0x0000C0;
  ASSERT_TRUE(kp::kpRenderTextCel(cel));
  // The text rectangle is 400 wide, but the cel must shrink to the text. Staying under 200 also
  // makes it fit the stage used below.
  EXPECT_GT(cel.size.x, 40);
  EXPECT_LT(cel.size.x, 200);
  EXPECT_GE(cel.size.y, 18);
  EXPECT_EQ(cel.registration.x, cel.size.x / 2);
  EXPECT_EQ(cel.registration.y, cel.size.y / 2);

  kp::Context c;
  kptest::Reset(c, 1);
  ASSERT_TRUE(kp::MakeStageSurfaces(c, 200, 60));
  HBRUSH green = CreateSolidBrush(0x00FF00);
  RECT all{0, 0, 200, 60};
  FillRect(c.stage->stage, &all, green);
  DeleteObject(green);
  kp::kpDrawCel(c, {c.stage->stage, &cel, 100, 30, 0, {}});
  LONG ink = 0, other = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 200; ++x) {
      const COLORREF p = GetPixel(c.stage->stage, x, y);
      ink += p == 0x0000C0;
      // Counts pixels that are neither text nor stage, so smoothed glyph edges or a left-over box
      // behind the text would show up here.
      other += p != 0x0000C0 && p != 0x00FF00;
    }
  }
  EXPECT_GT(ink, 100);  // glyphs in the text colour
  EXPECT_EQ(other, 0);  // and nothing but the stage around them
}

}  // namespace

namespace {

TEST(KpCompose, EntryAndExitEffectsRevealAndHideTheCel) {
  kp::Context c;
  kptest::Reset(c, 9);
  c.stageWidth = 40;
  c.stageHeight = 40;
  kp::ActorResource* actor =
      kptest::AddActor(c, "A", {kptest::PictureCel(20, 20, kWhite, [](int, int) { return kBlack; })});
  // Nine frames: three revealing it, three plain, three hiding it again,
  // through a dissolve of 4 x 4 cells of 5 x 5 pixels.
  kp::PlayerPlacement* p = kptest::AddPlacement(c, actor, 1, std::vector<kp::PlayerPoint>(9, {1, 20, 20, 0}));
  kp::PlacementEffect effect;
  effect.entryFrames = 3;
  effect.exitFrames = 3;
  kp::DisplayEffectEvent dissolve;
  dissolve.kind = 1;
  dissolve.cells = {4, 4};
  dissolve.cellSize = {5, 5};
  effect.effect.push_back(dissolve);
  p->source.display.push_back(effect);
  kp::Rewind(c);
  std::vector<int> shown;
  for (int frame = 1; frame <= 9; ++frame) {
    kp::RenderFrame(c, false);
    int black = 0;
    // The cel is centred on (20, 20) and covers 10 to 29, 400 pixels in 16 cells of 25.
    for (int y = 10; y < 30; ++y)
      for (int x = 10; x < 30; ++x) black += GetPixel(c.stage->stage, x, y) == kBlack;
    shown.push_back(black);
    kp::StepForward(c);
  }
  // Three entry frames divide the effect into quarters: 4, 8 and 12 cells are 100, 200 and 300
  // pixels, and the full cel comes with the first plain frame. The exit mirrors this, so its last
  // frame still shows 100 pixels.
  EXPECT_EQ(shown, (std::vector<int>{100, 200, 300, 400, 400, 400, 300, 200, 100}));
}

}  // namespace

namespace {

// A placement's colour override takes the place of its cel's transparent
// colour: here the red half shows the stage instead of the white ring.
TEST(KpCompose, ColourOverrideReplacesTheTransparentColour) {
  constexpr uint32_t kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00;
  for (bool overridden : {false, true}) {
    kp::Context c;
    kptest::Reset(c, 1);
    ASSERT_TRUE(kp::MakeStageSurfaces(c, 10, 10));
    kp::ActorResource* actor = kptest::AddActor(
        c, "Halves", {kptest::PictureCel(6, 6, kWhite, [&](int x, int y) { return x == 0 || y == 0 ? kWhite : x < 3 ? kRed : kBlue; })});
    kp::PlayerPlacement* p = kptest::AddPlacement(c, actor, 1, {{1, 5, 5, 0}});
    p->overrideColour = overridden;
    p->colour = kRed;
    HBRUSH green = CreateSolidBrush(kGreen);
    RECT all{0, 0, 10, 10};
    FillRect(c.stage->stage, &all, green);
    DeleteObject(green);
    kp::kpDrawPlacement(c, c.stage->stage, {p, 0}, true);
    // The cel's top-left corner lies at (2, 2).
    EXPECT_EQ(GetPixel(c.stage->stage, 3, 4), overridden ? kGreen : kRed) << overridden;
    EXPECT_EQ(GetPixel(c.stage->stage, 6, 4), kBlue) << overridden;
    // The cel's white corner shows that the override replaces the old transparent colour and does
    // not add a second one: with it, white is painted.
    EXPECT_EQ(GetPixel(c.stage->stage, 2, 2), overridden ? kWhite : kGreen) << overridden;
  }
}

}  // namespace

namespace {

// The video's window on the stage: its key colour while playing, a framed
// placeholder while the movie is edited, nothing otherwise; it repaints
// when play starts or stops.
TEST(KpCompose, VideoWindowShowsItsKeyColourOrAPlaceholder) {
  struct Case {
    const char* what;
    bool playing, keyed;
    uint16_t mode;
    COLORREF inside, edge;
  };
  const Case cases[] = {{"playing with a key colour", true, true, 1, 0xFF00FF, 0xFF00FF},
                        {"playing without", true, false, 1, kWhite, kWhite},
                        {"edited", false, true, 2, kWhite, 0xA0A0A0},
                        {"stopped", false, true, 1, kWhite, kWhite}};
  for (const Case& t : cases) {
    kp::Context c;
    kptest::Reset(c, 2);
    c.stageWidth = 80;
    c.stageHeight = 60;
    c.displayMode = t.mode;
    kp::VideoEvent video;
    video.window = {10, 10, 70, 50};
    video.keyFlag = t.keyed;
    video.keyColour = 0xFF00FF;
    kptest::AddEvent(c, 1, kp::kVideoKind, video);
    kp::Rewind(c);
    // Set after Rewind and directly on the context, so the video's look depends on this flag
    // without any playback being started.
    c.playing = t.playing;
    c.stageDirty = true;
    kp::RenderFrame(c, false);
    EXPECT_EQ(GetPixel(c.stage->stage, 20, 15), t.inside) << t.what;
    // Column 10 is the window's left edge. It is grey only for the placeholder's frame; the key
    // colour runs right up to the edge.
    EXPECT_EQ(GetPixel(c.stage->stage, 10, 30), t.edge) << t.what;
    EXPECT_EQ(GetPixel(c.stage->stage, 5, 5), kWhite) << t.what;
    if (t.mode == 2) {
      LONG ink = 0;  // the placeholder's text in the middle
      for (int y = 20; y < 40; ++y)
        for (int x = 20; x < 60; ++x) ink += GetPixel(c.stage->stage, x, y) == kBlack;
      EXPECT_GT(ink, 0);
    }
  }
  kp::Context c;
  kptest::Reset(c, 2);
  c.stageWidth = 80;
  c.stageHeight = 60;
  kp::VideoEvent video;
  video.window = {10, 10, 70, 50};
  kptest::AddEvent(c, 1, kp::kVideoKind, video);
  kp::Rewind(c);
  kp::RenderFrame(c, false);
  // The frame stays the same and only the playing state changes after rendering, so the region can
  // come from nothing but the video window.
  c.playing = true;
  EXPECT_EQ(UpdateBox(c), (std::array<LONG, 4>{10, 10, 70, 50}));
  c.playing = false;
}

}  // namespace
