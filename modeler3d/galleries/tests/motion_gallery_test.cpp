// The motions gallery on the program's scene: a preview round animates
// copies of the selection with the lights hidden, closing puts the scene
// back, "No Motion" still runs a round, and the pick is one setting for
// every host.
#include <gtest/gtest.h>

#include "galleries/gallery_ids.h"
#include "galleries/motion_gallery.h"
#include "galleries/motion_library.h"
#include "galleries/preview_wnd.h"
#include "gallery_scene_fixture.h"

namespace {

using gallerytest::GalleryScene;

// Used as the gallery's cell and as the index into TheMotionLibrary alike.
constexpr int kSpinRight = 2;

class MotionGalleryTest : public GalleryScene {
 protected:
  void SetUp() override {
    GalleryScene::SetUp();
    if (HasFatalFailure()) return;
    // The host calls this in place of the document when the preview assigns a motion, so it has to
    // be set before a gallery makes its first pick.
    host.onAssign = &SpinGroups;
  }
  // The document's assignment as far as the preview needs it: every
  // selected top-level object but a light turns half round.
  static int SpinGroups(int kind) {
    if (kind == 0) return 1;
    // Selected returns a list of its own, so turning objects can't disturb the loop. Only
    // top-level objects are turned: a letter inside a selected group already turns with the group
    // and would otherwise turn twice.
    for (const std::int16_t h : gallerytest::Selected())
      if (ObjectKind(*GetObjectRecord(h)) != kKindLight && TopLevelAncestor(h) == h) SpinHalfTurn(h);
    return 1;
  }
  // The "A" and its light, both selected.
  std::int16_t SelectTextAndLight() {
    const std::int16_t group = Type("A");
    LightTheText();
    // The light's handle is found by its kind among the objects in use; with several lights the
    // last one would be kept. LightDrawn relies on this handle, which is -1 until this helper has
    // run.
    for (const std::int16_t h : gallerytest::InUseObjects())
      if (ObjectKind(*GetObjectRecord(h)) == kKindLight) light = h;
    TheSelectionManager().Reset();
    TheSelectionManager().Select(group, 0);
    TheSelectionManager().Select(light, 0);
    return group;
  }
  void Open() {
    gallery = std::make_unique<MotionGallery>();
    ASSERT_TRUE(gallery->CreateIn({5, 5}, window.get(), IDD_MOTION_GALLERY));
  }
  // The clock stops just past the gallery's delay, so the round has started but its frames have
  // not yet advanced. Tests step it further themselves.
  void Pick(int cell) {
    gallery->CheckCell(cell);
    gallery->OnSelectionChanged();
    Advance(gallery->TimerInterval() + 1);
  }
  bool LightDrawn() const { return (GetObjectRecord(light)->flags & kObjectDrawn) != 0; }

  std::unique_ptr<MotionGallery> gallery;
  std::int16_t light = -1;
};

TEST_F(MotionGalleryTest, APreviewRoundAnimatesCopiesOfTheSelectionWithTheLightsHidden) {
  SelectTextAndLight();
  const std::vector<std::int16_t> before = gallerytest::InUseObjects();
  ASSERT_TRUE(LightDrawn());
  ASSERT_NO_FATAL_FAILURE(Open());
  ZTMotionPreviewWnd* preview = gallery->MotionPreview();
  ASSERT_NE(preview, nullptr);
  Pick(kSpinRight);
  ASSERT_EQ(host.assignments.size(), 1u);
  int kind = 0;
  MotionOptions library{};
  // The library's own entry is the reference, so the test checks that kind and options reach the
  // host unchanged.
  TheMotionLibrary.Get(kSpinRight, &kind, &library);
  EXPECT_EQ(host.assignments[0].kind, kind);
  EXPECT_EQ(std::vector<int>(std::begin(host.assignments[0].options.words), std::end(host.assignments[0].options.words)),
            std::vector<int>(std::begin(library.words), std::end(library.words)));
  EXPECT_EQ(host.assignments[0].redraw, 0);
  EXPECT_EQ(host.assignments[0].undo, 0);
  EXPECT_EQ(gallery->IsPreviewing(), 1);
  EXPECT_FALSE(LightDrawn()) << "the lights are hidden while the preview plays";
  ASSERT_FALSE(preview->Objects().empty());
  for (const std::int16_t copy : preview->Objects()) EXPECT_EQ(std::count(before.begin(), before.end(), copy), 0);
  EXPECT_FALSE(preview->IsForward());
  ASSERT_GT(preview->FrameCount(), 1);
  EXPECT_EQ(preview->Frame(), preview->FrameCount()) << "a backward preview starts at the last frame";
  // Taken before the clock moves on, so it shows the copies at the last frame, where the backward
  // round starts.
  const Picture start = Render();
  // The timer comes once for each pump however late it is.
  for (int step = 0; step < 30; ++step) Advance(35);
  EXPECT_LT(preview->Frame(), preview->FrameCount());
  EXPECT_GT(Render().Differing(start), 0) << "the copies turn";
}

TEST_F(MotionGalleryTest, ClosingInTheMiddleOfAPreviewPutsTheSceneBackAsItWas) {
  SelectTextAndLight();
  const std::vector<std::int16_t> before = gallerytest::InUseObjects(), selected = gallerytest::Selected();
  // Saved before the gallery opens, as a running preview may change it.
  const std::uint8_t animation = AnimationModeFlag;
  ASSERT_NO_FATAL_FAILURE(Open());
  Pick(kSpinRight);
  // A few frames are played and the round is checked to be still running, so the closing below
  // really falls in the middle of it.
  for (int step = 0; step < 4; ++step) Advance(35);
  ASSERT_EQ(gallery->IsPreviewing(), 1);
  gallery->DestroyWindow();
  EXPECT_EQ(gallerytest::InUseObjects(), before) << "no copy is left";
  EXPECT_TRUE(LightDrawn());
  EXPECT_EQ(gallerytest::Selected(), selected);
  EXPECT_EQ(AnimationModeFlag, animation);
}

// SpinGroups turns nothing for kind 0, yet the host must still be asked once and the round must
// start.
TEST_F(MotionGalleryTest, NoMotionStillRunsAPreviewRoundWithKindZero) {
  SelectTextAndLight();
  ASSERT_NO_FATAL_FAILURE(Open());
  Pick(0);
  ASSERT_EQ(host.assignments.size(), 1u);
  EXPECT_EQ(host.assignments[0].kind, 0);
  EXPECT_EQ(gallery->IsPreviewing(), 1);
}

TEST_F(MotionGalleryTest, ThePickIsOneHundredByteSettingSharedByEveryHost) {
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(gallery->GetCheckedCell(), 0) << "nothing remembered: No Motion";
  gallery->CheckCell(9);
  int kind = 0;
  MotionOptions options{};
  // Read while the window still exists, to compare later with the stored block and with the
  // dialog's answer.
  gallery->GetMotion(kind, options);
  gallery->DestroyWindow();
  const std::vector<unsigned char>& stored = host.settings[IDD_ASSIGN_MOTION];
  // The size must hold before the bytes are copied, as memcpy reads a whole RememberedMotion from
  // them.
  ASSERT_EQ(stored.size(), 100u);
  RememberedMotion block;
  std::memcpy(&block, stored.data(), sizeof block);
  EXPECT_EQ(block.cell, 9);
  EXPECT_EQ(block.reserved, 0);
  EXPECT_EQ(std::memcmp(&block.options, &options, sizeof options), 0);

  // The dialog makes a gallery of its own, so cell 9 can reach it only through the host's
  // settings.
  qndtest::ScriptedDialog<MotionLiteDialog> dialog;
  dialog.body = [](qndtest::ScriptedDialog<MotionLiteDialog>& d) {
    EXPECT_EQ(d.Gallery().GetCheckedCell(), 9) << "another host sees the same pick";
    d.SendMessage(WM_COMMAND, IDOK, 0);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // OK is sent without a new pick, so the dialog must answer the remembered kind and options.
  EXPECT_EQ(dialog.GetKind(), kind);
  EXPECT_EQ(std::memcmp(&dialog.GetMotion(), &options, sizeof options), 0);
}

}  // namespace
