// Wipes: shapes between the steps of their progression, the region at a
// frame, wipe definition files, and a frame drawn through a running wipe.
#include "animplayer/kp_compose.h"
#include "animplayer/kp_frames.h"
#include "animplayer/kp_wipes.h"
#include "animplayer/tests/kp_movie_fixture.h"

#include <platform/gdi.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// A bar from the left edge, 0, half and all of the stage wide at its three steps.
kp::Wipe Bar() {
  kp::Wipe w;
  w.name = "Bar";
  // The progression counts in thousandths of the wipe's length, so step 5 of a length of 10 falls
  // exactly on the entry 500.
  w.progression = {0, 500, 1000};
  w.steps = 3;
  w.verticesPerStep = 4;
  // The points run step after step, 3 x 4 = 12 in all, on a square of 5000 units that is stretched
  // to the stage: x 2500 on a stage 200 wide is pixel 100.
  for (int32_t x : {0, 2500, 5000})
    for (kp::Point16 p : {kp::Point16{0, 0}, {x, 0}, {x, 5000}, {0, 5000}}) w.vertices.push_back(p);
  return w;
}

std::array<LONG, 4> Box(HRGN region) {
  RECT r{};
  // A null region leaves the box at 0, 0, 0, 0, which no expected box here equals.
  if (region) GetRgnBox(region, &r);
  return {r.left, r.top, r.right, r.bottom};
}

TEST(KpWipes, ShapeBetweenItsSteps) {
  struct Case {
    LONG step;
    std::array<LONG, 4> box;
  };
  // Length 10 on a 200 x 100 stage: step 5 is exactly the half bar, step 3
  // lies 600/1000 of the way from nothing to it.
  for (const Case& t : {Case{5, {0, 0, 100, 100}}, Case{3, {0, 0, 60, 100}}, Case{1, {0, 0, 20, 100}},
                        Case{10, {0, 0, 200, 100}}}) {
    HRGN region = kp::kpWipeShape(Bar(), t.step, 10, 200, 100);
    EXPECT_EQ(Box(region), t.box) << t.step;
    // Each shape is a new region that the caller has to delete.
    if (region) DeleteObject(region);
  }
  kp::Wipe oval;
  oval.ellipse = true;
  oval.progression = {0, 1000};
  // An ellipse has two points to a step, opposite corners of its bounding box. Half way, 2000 to 0
  // gives 1000 and 3000 to 5000 gives 4000, so on 100 pixels the box runs from 20 to 80.
  oval.vertices = {{2000, 2000}, {3000, 3000}, {0, 0}, {5000, 5000}};
  HRGN half = kp::kpWipeShape(oval, 1, 2, 100, 100);
  EXPECT_EQ(Box(half), (std::array<LONG, 4>{20, 20, 80, 80}));
  // Inside the box but outside the curve, so a plain rectangle would fail here.
  EXPECT_FALSE(PtInRegion(half, 21, 21));
  EXPECT_TRUE(PtInRegion(half, 50, 50));
  DeleteObject(half);
  kp::Wipe shortOne = Bar();
  // Step 10 of 10 stands at 1000, past the last entry 900, so there is no later shape to move
  // towards.
  shortOne.progression = {0, 500, 900};
  EXPECT_EQ(kp::kpWipeShape(shortOne, 10, 10, 200, 100), static_cast<HRGN>(0));
}

class KpWipeFrames : public ::testing::Test {
 protected:
  // Red until frame 2, where a wipe of length 10 brings in blue.
  void SetUp() override {
    kptest::Reset(c_, 12);
    c_.stageWidth = 200;
    c_.stageHeight = 100;
    c_.wipes.entries.push_back({"Bar", "", Bar(), 0});
    kp::BackgroundEvent red, blue;
    // A COLORREF keeps red in its low byte, so 0x0000FF is red and 0xFF0000 is blue.
    red.colour = 0x0000FF;
    blue.colour = 0xFF0000;
    kptest::AddEvent(c_, 1, kp::kBackgroundKind, red);
    kptest::AddEvent(c_, 2, kp::kBackgroundKind, blue);
    kp::WipeEvent wipe;
    wipe.wipe = "Bar";
    wipe.length = 10;
    wipe_ = kptest::AddEvent(c_, 2, kp::kWipeKind, wipe);
    kp::Rewind(c_);
  }
  COLORREF At(int x) { return GetPixel(c_.stage->stage, x, 50); }

  kp::Context c_;
  kp::PlayerEvent* wipe_ = nullptr;
};

TEST_F(KpWipeFrames, RegionAtFrames) {
  kp::MakeStageSurfaces(c_, 200, 100);
  EXPECT_EQ(kp::kpWipeRegion(c_, wipe_, 1), static_cast<HRGN>(0));
  // The wipe's own frame 2 counts as step 1, so frame 4 is step 3 and the bar is 60 wide.
  HRGN third = kp::kpWipeRegion(c_, wipe_, 4);
  EXPECT_EQ(Box(third), (std::array<LONG, 4>{0, 0, 60, 100}));
  EXPECT_EQ(kp::kpWipeRegion(c_, wipe_, 4), third);  // kept
  EXPECT_EQ(Box(kp::kpWipeRegion(c_, wipe_, 40)), (std::array<LONG, 4>{0, 0, 200, 100}));
  // An unknown name gives the whole stage, where Bar at frame 7, step 6, would be 120 wide.
  std::get<kp::WipeEvent>(wipe_->body).wipe = "missing";
  EXPECT_EQ(Box(kp::kpWipeRegion(c_, wipe_, 7)), (std::array<LONG, 4>{0, 0, 200, 100}));
}

TEST_F(KpWipeFrames, NewBackgroundShowsThroughTheShape) {
  kp::GotoFrame(c_, 4);
  kp::RenderFrame(c_, false);
  EXPECT_EQ(At(59), 0xFF0000u);
  EXPECT_EQ(At(60), 0x0000FFu);
  kp::StepForward(c_);
  kp::RenderFrame(c_, false);
  EXPECT_EQ(At(79), 0xFF0000u);
  EXPECT_EQ(At(80), 0x0000FFu);
  kp::GotoFrame(c_, 11);
  kp::RenderFrame(c_, false);
  EXPECT_EQ(At(199), 0xFF0000u);
}

TEST(KpWipeFile, DefinitionSectionsAndSteps) {
  const char* tmp = std::getenv("TMPDIR");
  const std::string file = std::string(tmp ? tmp : "/tmp") + "/wipes.ini";
  // The temporary stream is closed at the end of this statement, so the file is complete before it
  // is read.
  std::ofstream(file) << "[name]\nBar=Bar wipe\nBroken=Broken wipe\n"
                         "[Bar wipe]\nprogression=5, 10\nnumPoints=2\n0=0 0 0 5000\n1=10 20 30 40\n2=5000 0 5000 5000\n"
                         "[Broken wipe]\nprogression=5 10\nnumPoints=2\n0=0 0 0 5000\n1=1 2 3 4\n";
  std::optional<kp::Wipe> bar = kp::kpReadWipeFile(file, "Bar");
  ASSERT_TRUE(bar);
  // A 0 is put in front and the rest scaled to end at 1000: 5 of 10 becomes 500.
  EXPECT_EQ(bar->progression, (std::vector<int16_t>{0, 500, 1000}));
  EXPECT_FALSE(bar->ellipse);
  ASSERT_EQ(bar->vertices.size(), 6u);
  EXPECT_EQ(bar->vertices[3].y, 40);
  EXPECT_EQ(bar->file, file);
  EXPECT_FALSE(kp::kpReadWipeFile(file, "Broken"));  // no vertices for step 2
  EXPECT_FALSE(kp::kpReadWipeFile(file, "Nothing"));
}

}  // namespace
