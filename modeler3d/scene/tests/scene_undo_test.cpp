/*
 * Runs scene commands under a live SceneUndo and checks that one PerformUndo brings the old scene
 * back and a second one applies the command again. Constructing SceneUndo installs its journal,
 * and commands reach that journal through Services().RecordUndo or record a step themselves, so
 * the object must exist before the command runs. Whole scenes are compared as text made by
 * SceneText. Further tests follow what the text leaves out: link records held for a deleted model,
 * the active camera, the shadow switches and the lifetime of the journal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "geometry/link_lists.h"
#include "geometry/link_records.h"
#include "geometry/model_store.h"
#include "geometry/object_grouping.h"
#include "geometry/object_rotation.h"
#include "geometry/object_settings.h"
#include "geometry/object_store.h"
#include "geometry/object_transforms.h"
#include "geometry/part_records.h"
#include "geometry/selection_deletion.h"
#include "geometry/selection_manager.h"
#include "model_builder.h"
#include "geometry/camera_view.h"
#include "geometry/services.h"
#include "scene/camera_moves.h"
#include "scene/camera_records.h"
#include "scene/current_object.h"
#include "scene/light_records.h"
#include "scene/object_duplication.h"
#include "scene/shadow_objects.h"
#include "render/render_state.h"
#include "scene/undo_scene.h"
#include "scene_fixture.h"

namespace {

// The scene as text: every object in use with its fields, model, part and
// light, numbers rounded so that a reversal's float error does not count.
std::string SceneText() {
  std::string text;
  char line[160];
  const auto number = [&](double v) {
    // Values that would round to zero are printed as exactly zero, because -0.0002 would otherwise
    // come out as "-0.000" and differ from "0.000" in the comparison.
    std::snprintf(line, sizeof line, "%.3f ", std::fabs(v) < 5e-4 ? 0.0 : v);
    text += line;
  };
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const ObjectRecord& r = *GetObjectRecord(static_cast<std::int16_t>(h));
    if (!ObjectInUse(r)) continue;
    // The mask keeps the low 13 flag bits, so a difference in a higher bit such as 0x8000 does not
    // show in the text; the deletion test below checks that bit itself. Handle, links and name are
    // included, so an object that returned under another handle would count as a difference.
    std::snprintf(line, sizeof line, "\n#%u %s kind %u flags %x links %d %d %d colour %u %u %u %u m ", h, r.name,
                  ObjectKind(r), r.flags & 0x1FFF, r.backLink, r.nextSibling, r.firstChild, r.color[0], r.color[1],
                  r.color[2], r.color[3]);
    text += line;
    for (const float v : r.transform.m) number(v);
    if (ObjectKind(r) == kKindMesh && r.dataIndex >= 0) {
      const ModelRecord* model = GetModelRecord(r.dataIndex);
      text += " v ";
      for (std::int32_t i = 0; i < model->vertexCount; ++i) {
        const ModelVertex* v = GetModelVertex(r.dataIndex, i);
        number(v->x);
        number(v->y);
        number(v->z);
      }
    }
    if (ObjectKind(r) == kKindLight) {
      const LightRecord* light = GetLightRecord(static_cast<std::uint16_t>(r.dataIndex));
      text += " light ";
      number(light->position.x);
      number(light->target.y);
    }
    const PartRecord* part = r.partIndex >= 0 ? GetPartRecord(r.partIndex) : nullptr;
    // A part is printed when object and part name each other. If an undo restored one side of that
    // pair and not the other, the part would vanish from the text and the comparison would fail.
    if (part != nullptr && part->owner == static_cast<std::int16_t>(h)) {
      text += " part ";
      for (std::uint32_t i = 0; i < part->entryCount; ++i) number(GetPartEntry(r.partIndex, i)->x);
    }
  }
  return text;
}

class SceneUndoTest : public SceneFixture {
 protected:
  // Builds a closed tetrahedron with its corner at (x, 0, 0), reaching 2 along x, 3 along y and 4
  // along z. Box(-5) covers x from -5 to -3 and Box(2) covers 2 to 4, so the two are apart and
  // aligning them has to move something.
  static std::int16_t Box(float x) {
    return BuildModel({{x, 0, 0}, {x + 2, 0, 0}, {x, 3, 0}, {x, 0, 4}}, {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}})
        .object;
  }
  // Gives the object a part of three entries with x values 0.5, 1.5 and 2.5. The entries and the
  // record are first written to the scratch slot, which must be sized beforehand; the commit then
  // yields the real index. Owner and partIndex are set last, one on each side, since the part is
  // bound to the object by both.
  static void GivePart(std::int16_t handle) {
    std::uint32_t capacity = 0;
    ASSERT_EQ(SizeScratchBuffers(&capacity), kScratchPart);
    PartRecord part{};
    part.entryCount = 3;
    part.pointsPerRow = 3;
    for (std::uint32_t i = 0; i < 3; ++i) {
      PartEntry entry{};
      entry.x = static_cast<float>(i) + 0.5f;
      SetPartEntry(kScratchPart, i, &entry);
    }
    SetPartRecord(kScratchPart, &part);
    std::int16_t index = -1;
    ASSERT_EQ(CommitScratchPart(&index), 0);
    GetPartRecord(index)->owner = handle;
    GetObjectRecord(handle)->partIndex = index;
  }
  // Makes the object both the whole selection and the current object, since the two are kept
  // separately and commands may read either.
  static void SelectOnly(std::int16_t handle) {
    TheSelectionManager().Reset();
    TheSelectionManager().Select(handle, 0);
    SetCurrentObject(handle);
  }
};

// Each command runs on a fresh scene with the same two boxes, and the scene text is taken before
// it, after it, after the undo and after the redo. A new command joins the check by being added to
// the table, plus any special selection or hierarchy it needs in the loop below.
TEST_F(SceneUndoTest, UndoRestoresTheSceneAndASecondUndoRedoesTheCommand) {
  struct Command {
    const char* name;
    std::function<void(std::int16_t mesh)> run;
    // A replay restores the hierarchy without recording it again, so a
    // change of links alone is undone but not redone.
    bool redoes = true;
  };
  const Command commands[] = {
      {"move", [](std::int16_t) { MoveSelectionBy({3, -2, 1}, 1, 0, 0, 1); }},
      {"rotate",
       [](std::int16_t) {
         const float a[3] = {0, 0, 0}, b[3] = {0, 0, 1};
         RotateSelectionAboutAxis(30, a, b, 0, 0);
       }},
      {"colour",
       [](std::int16_t) {
         ObjectTextSettings settings;
         settings.red = 200;
         settings.blue = 7;
         settings.changeMask = kSettingRed | kSettingBlue;
         ApplyObjectSettingsToAll(settings, 1, 0);
       }},
      {"delete", [](std::int16_t) { DeleteSelection(1, 0, 1); }},
      {"create",
       [](std::int16_t mesh) {
         std::int16_t copy = -1;
         CopyObject(mesh, mesh, &copy, 2, 0, 1);
       }},
      {"duplicate",
       [](std::int16_t) {
         const float offset[3] = {10, 0, 0};
         DuplicateSelectedObjects(offset, 0, 1);
       }},
      {"mirror", [](std::int16_t) { MirrorSelectedObjects(0, 0, 0, 1); }},
      {"align", [](std::int16_t) { AlignSelection(1, 0, 0, 1); }},
      {"group", [](std::int16_t) { GroupSelection(); }},
      // The views' attach and detach commands record the child's state with the hierarchy first.
      {"attach",
       [](std::int16_t mesh) {
         // The other box was created right after this one at the top level, so it is found as the
         // next sibling and becomes the parent.
         const std::int16_t parent = GetObjectRecord(mesh)->nextSibling;
         const double withHierarchy[1] = {1.0};
         // The step has to be recorded before the links change, because it stores the state that
         // the undo will return to.
         Services().RecordUndo(24, mesh, withHierarchy);
         AttachObjectToParent(parent, mesh);
       },
       false},
      {"detach",
       [](std::int16_t mesh) {
         const double withHierarchy[1] = {1.0};
         Services().RecordUndo(24, mesh, withHierarchy);
         DetachObjectToTopLevel(mesh, 0);
       },
       false},
      {"ungroup", [](std::int16_t) { UngroupSelection(); }},
  };
  for (const Command& command : commands) {
    // The fixture has already set up a scene for this test, so it is torn down and set up again
    // for each command. The SceneUndo is constructed after that and destroyed at the end of the
    // pass, so no step from one command reaches the next.
    SceneFixture::TearDown();
    SceneFixture::SetUp();
    SceneUndo undo;
    const std::int16_t mesh = Box(-5);
    GivePart(mesh);
    const std::int16_t other = Box(2);
    const std::string name = command.name;
    TheSelectionManager().Reset();
    // Detaching needs a child to begin with, so the mesh is placed under the other box. Shifting
    // the parent by 5 along z makes the parent's transform matter when the child leaves it.
    if (name == "detach") {
      AttachObjectToParent(other, mesh);
      GetObjectRecord(other)->transform.Translate(0, 0, 5);
    }
    // Here the group is selected instead of the mesh, and its shift of 5 along z gives it a
    // transform that counts when it is dissolved.
    if (name == "ungroup") {
      const std::int16_t g = GroupObjects(mesh, other);
      GetObjectRecord(g)->transform.Translate(0, 0, 5);
      TheSelectionManager().Select(g, 0);
    } else {
      TheSelectionManager().Select(mesh, 0);
      // Aligning and grouping work on several objects, so both boxes are selected for them.
      if (name == "align" || name == "group") TheSelectionManager().Select(other, 0);
    }
    SetCurrentObject(mesh);

    const std::string before = SceneText();
    command.run(mesh);
    const std::string after = SceneText();
    // Without this guard a command that did nothing would pass, since the undone scene would
    // trivially equal the old one.
    ASSERT_NE(after, before) << command.name;
    ASSERT_TRUE(undo.Journal().IsUndoEnabled()) << command.name;
    // The journal holds one step and PerformUndo flips it: the first call leaves the state undone,
    // the second replays the command and leaves it waiting again. The state is checked along with
    // the text because the next call's direction depends on it.
    undo.Journal().PerformUndo();
    EXPECT_EQ(undo.Journal().State(), kUndoStateUndone) << command.name;
    EXPECT_EQ(SceneText(), before) << command.name;
    if (!command.redoes) continue;
    undo.Journal().PerformUndo();
    EXPECT_EQ(undo.Journal().State(), kUndoStateWaiting) << command.name;
    EXPECT_EQ(SceneText(), after) << command.name;
  }
}

TEST_F(SceneUndoTest, ADeletedObjectComesBackUnderItsName) {
  SceneUndo undo;
  const std::int16_t mesh = Box(0);
  GivePart(mesh);
  std::snprintf(GetObjectRecord(mesh)->name, sizeof GetObjectRecord(mesh)->name, "Wheel");
  SelectOnly(mesh);
  DeleteSelection(1, 0, 1);
  ASSERT_FALSE(ObjectInUse(*GetObjectRecord(mesh)));
  undo.Journal().PerformUndo();
  std::int16_t found = -1;
  ASSERT_EQ(FindObjectByName("Wheel", &found), 0);
  EXPECT_EQ(found, mesh);
  // A name and a handle alone would not prove a full return, so the part must be attached again
  // and bit 0x8000, which SceneText masks out, must be clear.
  EXPECT_GE(GetObjectRecord(found)->partIndex, 0);
  EXPECT_EQ(GetObjectRecord(found)->flags & 0x8000u, 0u);
}

TEST_F(SceneUndoTest, UndoingADeletionPutsTheModelsPictureMapBackInUse) {
  SceneUndo undo;
  const std::int16_t mesh = Box(0);
  const std::int16_t model = GetObjectRecord(mesh)->dataIndex;
  LinkRecord link{};
  link.flags = 1u << 8;
  std::int32_t number = -1;
  ASSERT_EQ(AddModelLink(model, &link, &number), 0);
  SelectOnly(mesh);
  DeleteSelection(1, 0, 1);
  ASSERT_EQ(GetLinkRecord(number)->flags & kLinkInUse, 0u);
  // A new record meanwhile does not take the number the journal still names.
  LinkRecord other{};
  std::int32_t otherNumber = -1;
  ASSERT_EQ(AllocLinkRecord(&other, &otherNumber), 0);
  EXPECT_NE(otherNumber, number);

  undo.Journal().PerformUndo();
  ASSERT_TRUE(ObjectInUse(*GetObjectRecord(mesh)));
  std::uint16_t entry = 0xFFFF;
  ASSERT_EQ(GetModelLinkIndex(GetObjectRecord(mesh)->dataIndex, 0, &entry), 0);
  EXPECT_EQ(entry, number);
  // The restored model names its old record number, so that record must be in use again, with this
  // one model as its user.
  EXPECT_NE(GetLinkRecord(number)->flags & kLinkInUse, 0u);
  EXPECT_EQ(GetLinkRecord(number)->useCount, 1);
}

TEST_F(SceneUndoTest, ALaterStepGivesUpTheHoldOnFreedLinkRecords) {
  SceneUndo undo;
  const std::int16_t first = Box(0);
  const std::int16_t second = Box(5);
  LinkRecord link{};
  link.flags = 1u << 8;
  std::int32_t number = -1;
  ASSERT_EQ(AddModelLink(GetObjectRecord(first)->dataIndex, &link, &number), 0);
  // Both models now name the same link record, so deleting the first box still leaves it a user
  // and it becomes free with the second deletion.
  ASSERT_EQ(AppendModelLinkIndex(GetObjectRecord(second)->dataIndex, static_cast<std::uint16_t>(number)), 0);
  SelectOnly(first);
  DeleteSelection(1, 0, 1);
  SelectOnly(second);
  DeleteSelection(1, 0, 1);
  ASSERT_EQ(GetLinkRecord(number)->flags & kLinkInUse, 0u);

  const std::int16_t third = Box(9);
  LinkRecord later{};
  later.flags = 1u << 8;
  std::int32_t laterNumber = -1;
  // This record is allocated while the last deletion can still be undone, so it must get a number
  // other than the held one. Had it taken that number, the check at the end would fail.
  ASSERT_EQ(AddModelLink(GetObjectRecord(third)->dataIndex, &later, &laterNumber), 0);
  SelectOnly(third);
  ObjectTextSettings settings;
  settings.red = 1;
  settings.changeMask = kSettingRed;
  // Recording the colour change replaces the deletion as the step to undo. Nothing can bring the
  // deleted model back after that, so its link number is handed out again by the next allocation.
  ApplyObjectSettingsToAll(settings, 1, 0);
  LinkRecord reused{};
  std::int32_t reusedNumber = -1;
  ASSERT_EQ(AllocLinkRecord(&reused, &reusedNumber), 0);
  EXPECT_EQ(reusedNumber, number);
}

TEST_F(SceneUndoTest, UndoingAnActiveCameraMoveRedrawsTheWholeScene) {
  SceneUndo undo;
  const std::int16_t camera = ActiveCameraHandle;
  ASSERT_GE(camera, 0);
  Vector3 target{}, position{};
  GetCameraTarget(&target, &position);
  const double move[3] = {4, 0, 0};
  // The recorded amounts match the move made on the next line; the journal needs them to take the
  // camera back.
  Services().RecordUndo(1, camera, move);
  TranslateCamera(4, 0, 0);
  Vector3 movedTarget{}, movedPosition{};
  GetCameraTarget(&movedTarget, &movedPosition);
  ASSERT_NE(movedPosition.x, position.x);
  // Calls made during the move are forgotten here, so the single RedrawScene counted below comes
  // from the undo.
  services.Clear();
  EXPECT_EQ(undo.Journal().PerformUndo(), 1);
  Vector3 backTarget{}, backPosition{};
  GetCameraTarget(&backTarget, &backPosition);
  EXPECT_NEAR(backPosition.x, position.x, 1e-4);
  EXPECT_NEAR(backPosition.y, position.y, 1e-4);
  EXPECT_NEAR(backTarget.x, target.x, 1e-4);
  EXPECT_NEAR(backTarget.z, target.z, 1e-4);
  EXPECT_EQ(services.Count("RedrawScene"), 1);
}

TEST_F(SceneUndoTest, TheJournalIsInstalledWhileItLivesAndANewSceneDiscardsItsStep) {
  {
    SceneUndo undo;
    EXPECT_EQ(InstalledUndoJournal(), &undo.Journal());
    const std::int16_t mesh = Box(0);
    SelectOnly(mesh);
    MoveSelectionBy({1, 0, 0}, 1, 0, 0, 1);
    EXPECT_TRUE(undo.Journal().IsUndoEnabled());
    undo.Journal().Discard();
    EXPECT_FALSE(undo.Journal().IsUndoEnabled());
    EXPECT_EQ(undo.Journal().Head(), nullptr);
  }
  EXPECT_EQ(InstalledUndoJournal(), nullptr);
}

TEST_F(SceneUndoTest, UndoBringsTheShadowSwitchesBackAndRedoTakesThemAgain) {
  SceneUndo undo;
  // A snapshot of the shadow globals that can be compared as one value. The doubles are compared
  // exactly, which works because the values used, such as -3.5, 8.25 and -40, have exact binary
  // forms.
  struct Shadows {
    int lights, on, plain, wall, floor;
    double left, right, height;
    bool operator==(const Shadows&) const = default;
  };
  const auto now = [] {
    return Shadows{LightShadowSwitch, ShadowsOn, PlainShadowsOn, TheShadowSettings.wallOn, TheShadowSettings.floorOn,
                   TheShadowSettings.wallLeftDepth, TheShadowSettings.wallRightDepth, TheShadowSettings.floorHeight};
  };
  LightShadowSwitch = 1, ShadowsOn = 1, PlainShadowsOn = 1;
  TheShadowSettings.Reset();
  const Shadows before = now();
  Services().RecordUndo(36, 0, {});
  // A template without shadows, and the wall and floor moved.
  LightShadowSwitch = 0, ShadowsOn = 0, PlainShadowsOn = 0;
  TheShadowSettings.wallOn = TheShadowSettings.floorOn = 1;
  TheShadowSettings.wallLeftDepth = -3.5, TheShadowSettings.wallRightDepth = 8.25, TheShadowSettings.floorHeight = -40;
  const Shadows after = now();
  ASSERT_NE(after, before);

  EXPECT_EQ(undo.Journal().PerformUndo(), 1) << "the whole scene is drawn again";
  EXPECT_EQ(now(), before);
  // The second call is the redo, so it must bring back the changed switches and also ask for a
  // full redraw by returning 1.
  EXPECT_EQ(undo.Journal().PerformUndo(), 1);
  EXPECT_EQ(now(), after);
  // The switches are globals that outlive the test, and the redo has just left the floor at -40,
  // so fixed values are written back for whatever runs next.
  LightShadowSwitch = 1, ShadowsOn = 0, PlainShadowsOn = 1;
  TheShadowSettings.Reset();
}

}  // namespace
