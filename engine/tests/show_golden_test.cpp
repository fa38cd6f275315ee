// A three-slide presentation played headless: snapshots of the show window
// at chosen positions (items flying in, growing, bouncing and leaving) are
// compared by ImageMagick with reviewed golden images.
// QND_UPDATE_GOLDEN=1 writes the golden images from the current drawing.
#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/show_fixture.h"

namespace {

using qndtest::CommandOutput;

class ShowGoldenTest : public ShowEngineTest {
 protected:
  // Plays on until the slide is on screen, then seeks to the position and
  // steps until a tick has drawn it.
  void PlayTo(int slide, SHORT position) {
    for (int i = 0; i < 4000; ++i) {
      shwShowRecord* show = Show();
      ASSERT_NE(show, nullptr);
      if (show->currentSlide == Slide(slide) && !show->slideStartPending && !show->endWait && !show->repaintPending &&
          show->endCounter == 0) {
        break;
      }
      Step();
      clock->advance(20);
    }
    shwShowRecord* show = Show();
    ASSERT_EQ(show->currentSlide, Slide(slide));
    shwSeek(show, position, nullptr);
    for (int i = 0; i < 10 && (show->seekPending || show->position != position); ++i) Step();
    ASSERT_EQ(show->position, position);
  }
  void ExpectLooksLike(const std::string& name) {
    const char* tmp = std::getenv("QND_TEST_TMP");
    const std::string scratch = tmp != nullptr ? tmp : std::filesystem::temp_directory_path().string();
    const std::string snapshot = scratch + "/" + name + ".png";
    const std::string golden = std::string(SHOW_GOLDEN_DIR) + "/" + name + ".png";
    ASSERT_TRUE(platform::display::SaveWindowPng(Show()->window, snapshot));
    if (std::getenv("QND_UPDATE_GOLDEN") != nullptr) {
      std::filesystem::copy_file(snapshot, golden, std::filesystem::copy_options::overwrite_existing);
      return;
    }
    ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
    EXPECT_EQ(CommandOutput("compare -metric AE '" + snapshot + "' '" + golden + "' null:"), "0")
        << name << ": set QND_UPDATE_GOLDEN=1 to rewrite the golden image after a deliberate change of look";
  }
};

}  // namespace

TEST_F(ShowGoldenTest, ItemsFlyGrowBounceAndLeave) {
  QND_REQUIRE_PROGRAMS("compare");
  // Slide 1: a still block and one flying in from the left over the first half.
  AddItem(Slide(0), {80, 80, 280, 200}, RGB(30, 60, 200));
  AddItem(Slide(0), {300, 240, 460, 360}, RGB(220, 40, 40), 0, 16000, 32000, 32000, motion::kLeft);
  // Slide 2: a block growing in place and one stretching in from the top.
  AddItem(Slide(1), {200, 150, 400, 350}, RGB(40, 160, 60), 0, 16000, 32000, 32000, motion::kGrowFlag);
  AddItem(Slide(1), {450, 100, 550, 200}, RGB(240, 180, 0), 0, 16000, 32000, 32000,
          motion::kTop | motion::kStretchFlag);
  // Slide 3: a block leaving to the right and one bouncing in from the bottom.
  AddItem(Slide(2), {100, 100, 260, 220}, RGB(120, 40, 160), 0, 0, 8000, 24000, 0, motion::kRight);
  AddItem(Slide(2), {350, 250, 470, 370}, RGB(0, 150, 150), 0, 16000, 32000, 32000, motion::kBottom | motion::kBounce);

  ASSERT_EQ(qxPlay(presentation, &play), qxOK);
  PlayTo(0, 8000);
  ExpectLooksLike("show_fly_in");
  PlayTo(1, 8000);
  ExpectLooksLike("show_grow");
  PlayTo(2, 20000);
  ExpectLooksLike("show_leave");
}

// The slide change through each kind of transition ends on the new slide
// centred on the 1920 x 1080 screen, pixel for pixel as the change without
// a transition shows it (ImageMagick compares the screen's snapshots).
TEST_F(ShowGoldenTest, SlideTransitionsEndOnTheCentredSlide) {
  QND_REQUIRE_PROGRAMS("compare");
  AddItem(Slide(0), {40, 40, 600, 440}, RGB(30, 60, 200));
  AddItem(Slide(1), {100, 80, 300, 400}, RGB(220, 180, 0));
  AddItem(Slide(1), {320, 200, 620, 460}, RGB(0, 150, 150));
  struct Case {
    const char* name;
    LONG record[4];
  };
  const Case cases[] = {{"none", {0, 0, 0, 0}},
                        {"wipe_from_the_left", {4, 2, 0, 0}},
                        {"cover_from_the_right", {4, 6, 2, 0}},
                        {"spot", {6, 0x00020102, 0, 0}},
                        {"pixelate", {6, 0x0101000B, 0, 0}},
                        {"dissolve", {5, 0, 0, 0}},
                        {"slide_in", {10, 2, 0, 0}}};
  const char* tmp = std::getenv("QND_TEST_TMP");
  const std::string scratch = tmp != nullptr ? tmp : std::filesystem::temp_directory_path().string();
  std::string reference;
  for (const Case& c : cases) {
    Slide(1)->code = c.record[0];
    std::copy(std::begin(c.record) + 1, std::end(c.record), Slide(1)->values);
    ASSERT_EQ(qxPlay(presentation, &play), qxOK) << c.name;
    PlayTo(1, 2000);
    EXPECT_EQ(services.count("transition " + std::to_string(c.record[0])), c.record[0] != 0 ? 1 : 0) << c.name;
    services.calls.clear();
    const std::string snapshot = scratch + "/slide_change_" + c.name + ".png";
    ASSERT_TRUE(platform::display::SaveScreenPng(snapshot));
    shwEndShow(Show());
    Step();
    if (reference.empty()) {
      reference = snapshot;
      continue;
    }
    EXPECT_EQ(CommandOutput("compare -metric AE '" + snapshot + "' '" + reference + "' null:"), "0") << c.name;
  }
}
