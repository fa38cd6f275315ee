// The Object and Animation menus' galleries as the program runs them: the
// Apply Material, Bevel and Assign Motion dialogs open on the pick they
// remember, OK applies it to the selection as one step of Undo, and one
// Undo takes it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "animation/housekeeping.h"
#include "document_commands_fixture.h"
#include "galleries/gallery_ids.h"
#include "galleries/motion_gallery.h"
#include "shell/app/modeler_app.h"
#include "scene/selection_filters.h"

namespace document_commands {
namespace {

enum : UINT { kBevelGallery = 32828, kMaterialGallery = 32862, kMotionGallery = 32857, kUndoStep = 57643 };

class TorvexGalleryCommands : public TorvexDocumentCommands {
 protected:
  // The dialog's OK once it shows.
  void PressOk() {
    // The handler is queued here and runs when a dialog shows, so this has to be called before the
    // command that opens the gallery. It picks nothing in the gallery, so OK applies the pick the
    // dialog opened on.
    DriveDialogs({[](HWND dialog) { SendMessageA(dialog, WM_COMMAND, IDOK, 0); }});
  }
  static std::vector<int> ColourOf(std::int16_t h) {
    const std::uint8_t* c = GetObjectRecord(h)->color;
    return {c[0], c[1], c[2]};
  }
};

TEST_F(TorvexGalleryCommands, ApplyMaterialAppliesTheRememberedGoldAsOneStepThatOneUndoTakesBack) {
  // Two objects, so that one step of Undo is shown to cover a whole selection and not just its
  // first object.
  const std::int16_t a = DrawRectangle(60, 300), b = DrawRectangle(200, 300);
  const std::vector<int> before = ColourOf(a);
  const float highlight = GetObjectRecord(b)->surfaceLevel;
  const std::int32_t gold[2] = {0, 11};
  // The remembered pick is stored as raw bytes under the dialog's own resource ID, so its size and
  // layout must match what the dialog reads back.
  ASSERT_TRUE(app_->SetBinarySetting(IDD_APPLY_MATERIAL, gold, sizeof gold));
  SelectOnly({a, b});
  PressOk();
  {
    // The block ends the recorder's life before the Undo command below runs.
    RecordingServices recorded(Services());
    Command(kMaterialGallery);
    for (const std::int16_t h : {a, b}) EXPECT_EQ(ColourOf(h), (std::vector<int>{255, 188, 86}));
    const std::vector<int> actions = Actions(recorded.undo);
    ASSERT_GE(actions.size(), 2u);
    EXPECT_EQ(actions.front(), 46);
    EXPECT_EQ(actions.back(), 47);
    // First 46, last 47 and a single 46 between them mean both rectangles were changed inside one
    // bracket. A bracket for each object would count two.
    EXPECT_EQ(std::count(actions.begin(), actions.end(), 46), 1) << "one step";
    EXPECT_EQ(recorded.lastCommand, 1048);
  }
  Command(kUndoStep);
  EXPECT_EQ(ColourOf(a), before);
  // The colour was noted for a alone. It serves for b too, as both rectangles are drawn the same
  // way.
  EXPECT_EQ(ColourOf(b), before);
  EXPECT_FLOAT_EQ(GetObjectRecord(b)->surfaceLevel, highlight);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(TorvexGalleryCommands, BevelBevelsTheFlatSelectionWithTheRememberedItemAsOneStep) {
  const std::int16_t flat = DrawRectangle(60, 300);
  const std::int32_t item[6] = {0, 6, 0, 0, 0, 0};
  ASSERT_TRUE(app_->SetBinarySetting(IDD_BEVEL, item, sizeof item));
  SelectOnly({flat});
  PressOk();
  Command(kBevelGallery);
  // Flatness tells the two states apart: 0 once the bevel has given the mesh depth, 1 again after
  // Undo.
  EXPECT_EQ(IsFlatMeshObject(GetObjectRecord(flat)), 0);
  Command(kUndoStep);
  EXPECT_EQ(IsFlatMeshObject(GetObjectRecord(flat)), 1);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(TorvexGalleryCommands, AssignMotionGivesTheSelectionTheRememberedSpinAsOneStep) {
  // The spin library the program installs.
  std::filesystem::copy_file(std::filesystem::path(QND_TORVEX_INSTALL) / "spin.LIB",
                             std::filesystem::current_path() / "spin.LIB");
  const std::int16_t a = DrawRectangle(60, 300);
  RememberedMotion spin;
  // The other fields keep the defaults of RememberedMotion.
  spin.cell = 2;  // "Spin Right"
  ASSERT_TRUE(app_->SetBinarySetting(IDD_ASSIGN_MOTION, &spin, sizeof spin));
  SelectOnly({a});
  PressOk();
  RecordingServices recorded(Services());
  Command(kMotionGallery);
  EXPECT_TRUE(BoxTexts().empty()) << (BoxTexts().empty() ? "" : BoxTexts()[0]);
  EXPECT_NE(ObjectHasAnimation(a), 0);
  const std::vector<int> actions = Actions(recorded.undo);
  ASSERT_GE(actions.size(), 2u);
  EXPECT_EQ(actions.front(), 46);
  EXPECT_EQ(actions.back(), 47);
  EXPECT_EQ(recorded.lastCommand, 1060);
}

}  // namespace
}  // namespace document_commands
