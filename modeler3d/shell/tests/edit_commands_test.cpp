// The Edit menu's selection commands in the running program on the sample
// ("Hello" bevelled, a group of five letters, and a light): Select All
// takes the meshes and groups and leaves the lights, Clear deletes as the
// Delete key does, Duplicate and Mirror add one copy each as one step of
// Undo, and each command is offered only where it can act.
#include <cmath>

#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "scene/selection_filters.h"
#include "shell/document/main_frame.h"
#include "torvex_app_fixture.h"

namespace {

using torvextest::TorvexAppTest;

constexpr UINT kSelectAll = 40005, kDuplicate = 32852, kMirror = 32853, kClear = 57632, kUndo = 57643;

class TorvexEditCommands : public TorvexAppTest {
 protected:
  void OpenSample() {
    ASSERT_TRUE(Start());
    FilePath file;
    ASSERT_TRUE(file.Set(In("PROJECTS\\Sample.3dt").c_str()));
    app_->OpenByKind(file, TRUE);
    Pump();
  }
  CMainFrame& Frame() { return *dynamic_cast<CMainFrame*>(app_->m_pMainWnd); }
  // The top-level objects of a kind.
  static std::vector<std::int16_t> TopLevel(std::uint32_t kind) {
    std::vector<std::int16_t> found;
    for (std::int16_t h = FirstRootObject; h >= 0 && static_cast<std::uint32_t>(h) < ObjectTable.count;
         h = GetObjectRecord(h)->nextSibling)
      if (ObjectInUse(*GetObjectRecord(h)) && ObjectKind(*GetObjectRecord(h)) == kind) found.push_back(h);
    return found;
  }
  static bool Selected(std::int16_t h) { return (GetObjectRecord(h)->flags & kObjectSelected) != 0; }
  bool Enabled(UINT id) { return torvextest::UpdatedEnable(Frame(), id) == 1; }
  void SelectOnly(std::int16_t h) {
    TheSelectionManager().Reset();
    TheSelectionManager().Select(h, 0);
  }
};

TEST_F(TorvexEditCommands, SelectAllTakesTheTextNotTheLightAndClearDeletesIt) {
  ASSERT_NO_FATAL_FAILURE(OpenSample());
  const std::vector<std::int16_t> groups = TopLevel(kKindGroup), lights = TopLevel(kKindLight);
  ASSERT_EQ(groups.size(), 1u);
  ASSERT_FALSE(lights.empty());
  TheSelectionManager().Reset();
  EXPECT_FALSE(Enabled(kClear));
  // The Text tool gives way to the Selection tool; Stretch stays.
  Frame().SelectTool(117);
  Command(kSelectAll);
  EXPECT_EQ(Frame().CurrentToolId(), 110u);
  EXPECT_TRUE(Selected(groups[0]));
  for (const std::int16_t light : lights) EXPECT_FALSE(Selected(light));
  Frame().SelectTool(112);
  Command(kSelectAll);
  EXPECT_EQ(Frame().CurrentToolId(), 112u);
  Frame().SelectTool(110);
  ASSERT_TRUE(Enabled(kClear));
  Command(kClear);
  EXPECT_TRUE(TopLevel(kKindGroup).empty());
  EXPECT_TRUE(TopLevel(kKindMesh).empty());
  EXPECT_EQ(TopLevel(kKindLight), lights);
}

TEST_F(TorvexEditCommands, DuplicateCopiesTheTextAlongsideAndUndoTakesTheCopyBack) {
  ASSERT_NO_FATAL_FAILURE(OpenSample());
  const std::int16_t text = TopLevel(kKindGroup).at(0);
  SelectOnly(text);
  const Matrix4 before = GetObjectRecord(text)->transform;
  Command(kDuplicate);
  const std::vector<std::int16_t> groups = TopLevel(kKindGroup);
  ASSERT_EQ(groups.size(), 2u);
  const std::int16_t copy = groups[1];
  EXPECT_TRUE(Selected(copy));
  EXPECT_FALSE(Selected(text));
  const Matrix4& moved = GetObjectRecord(copy)->transform;
  EXPECT_NEAR(moved.m[3] - before.m[3], 15.0, 1e-4);
  EXPECT_NEAR(moved.m[7] - before.m[7], -15.0, 1e-4);
  EXPECT_NEAR(moved.m[11] - before.m[11], 0.0, 1e-4);
  EXPECT_EQ(Doc()->IsSceneModified(), 1);
  Command(kUndo);
  EXPECT_EQ(TopLevel(kKindGroup), std::vector<std::int16_t>{text});
}

TEST_F(TorvexEditCommands, MirrorAddsTheTextReflectedBelowItAndUndoTakesItBack) {
  ASSERT_NO_FATAL_FAILURE(OpenSample());
  const std::int16_t text = TopLevel(kKindGroup).at(0);
  SelectOnly(text);
  const WindowRect original = TheSelectionManager().GetObjectScreenRect(text, 0);
  Command(kMirror);
  const std::vector<std::int16_t> groups = TopLevel(kKindGroup);
  ASSERT_EQ(groups.size(), 2u);
  const std::int16_t copy = groups[1];
  EXPECT_TRUE(Selected(copy));
  // Reflected about the bottom edge of the text on the screen: the copy
  // hangs below that edge, as wide and as high as the text.
  const WindowRect mirrored = TheSelectionManager().GetObjectScreenRect(copy, 0);
  EXPECT_NEAR(mirrored.top, original.bottom, 2);
  EXPECT_NEAR(mirrored.bottom - mirrored.top, original.bottom - original.top, 2);
  EXPECT_NEAR(mirrored.left, original.left, 2);
  EXPECT_NEAR(mirrored.right, original.right, 2);
  Command(kUndo);
  EXPECT_EQ(TopLevel(kKindGroup), std::vector<std::int16_t>{text});
}

TEST_F(TorvexEditCommands, EachCommandIsOfferedOnlyWhereItCanAct) {
  ASSERT_NO_FATAL_FAILURE(OpenSample());
  const std::int16_t text = TopLevel(kKindGroup).at(0), light = TopLevel(kKindLight).at(0);
  struct Case {
    const char* what;
    std::int16_t selected;  // -1: nothing
    bool busy;
    bool selectAll, duplicate, mirror, clear;
  };
  const Case cases[] = {
      {"nothing selected", -1, false, true, false, false, false},
      {"the text", text, false, true, true, true, true},
      {"a light alone", light, false, true, true, false, true},
      {"while busy", text, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TheSelectionManager().Reset();
    if (c.selected >= 0) TheSelectionManager().Select(c.selected, 0);
    Context().rendererFlag = c.busy ? 1 : 0;
    EXPECT_EQ(Enabled(kSelectAll), c.selectAll);
    EXPECT_EQ(Enabled(kDuplicate), c.duplicate);
    EXPECT_EQ(Enabled(kMirror), c.mirror);
    EXPECT_EQ(Enabled(kClear), c.clear);
  }
  Context().rendererFlag = 0;
}

}  // namespace
