// The base tool: the modifier snapshot, the status texts, the Delete key
// with its last-light question, and the context menu.
#include <gtest/gtest.h>
#include <platform/user.h>

#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "tool_fixture.h"
#include "tools/drag_tool.h"
#include "tools/tool.h"

namespace toolstest {
namespace {

TEST(ToolInput, ModifierStateFollowsTheKeysAndTheMessageFlags) {
  Tool tool;
  // Seven is a marker: a field that the call fails to write would still hold it.
  tool.shiftState = tool.altState = tool.ctrlState = tool.leftButton = tool.rightButton = 7;
  RecordMouseKeyState(&tool, MK_LBUTTON | MK_RBUTTON);
  EXPECT_EQ(tool.shiftState, GetAsyncKeyState(VK_SHIFT));
  EXPECT_EQ(tool.altState, GetAsyncKeyState(VK_MENU));
  EXPECT_EQ(tool.ctrlState, GetAsyncKeyState(VK_CONTROL));
  EXPECT_EQ(tool.leftButton, 1);
  EXPECT_EQ(tool.rightButton, 1);
  // Flags without button bits must bring both buttons back to 0, which shows that the state is
  // replaced and not accumulated.
  RecordMouseKeyState(&tool, MK_SHIFT);
  EXPECT_EQ(tool.leftButton, 0);
  EXPECT_EQ(tool.rightButton, 0);
}

TEST(ToolInput, NormalizedRectangles) {
  RECT r;
  MakeNormalizedRect(&r, 10, 20, 3, 4);
  // Each axis is sorted by itself: 10 and 3 give left 3 and right 10, 20 and 4 give top 4 and
  // bottom 20.
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{3, 4, 10, 20}));
}

// The sign cases tell truncation from rounding down: -0.3 must print 0, not -1, and -4.05 must
// print -10, not -11. The large value pins the scale, since 100 giving 247 leaves room only for a
// factor from 2.47 up to 2.48.
TEST(ToolStatus, PointerCoordinatesAreScaledAndTruncatedTowardZero) {
  const struct {
    float scene[3];
    const char* text;
  } cases[] = {
      {{1.0f, -1.0f, 0.3f}, "X: 2    Y: -2    Z: 0"},
      {{-0.3f, 0.0f, 10.0f}, "X: 0    Y: 0    Z: 24"},
      {{4.05f, -4.05f, 100.0f}, "X: 10    Y: -10    Z: 247"},
  };
  for (const auto& c : cases) {
    CString text;
    FormatPointerCoordinates(text, c.scene);
    EXPECT_STREQ(text, c.text);
  }
  Tool tool;
  CString text;
  tool.GetStatusText(text);
  EXPECT_STREQ(text, " ");
  EXPECT_EQ(tool.GetPromptId(), 57345u);
}

class ToolTest : public ToolFixture {};

// The question is due only when the selection holds every light of the scene. With two lights,
// selecting one leaves the other and gives 0, while selecting both gives 1, whether or not the
// mesh is selected too.
TEST_F(ToolTest, LastLightIsCountedOverEverySelectedObject) {
  const std::int16_t mesh = Cube(0, 0, 0);
  const std::int16_t first = Light(), second = Light();
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  Tool tool;
  const struct {
    std::vector<std::int16_t> selected;
    int asks;
  } cases[] = {
      {{}, 0},
      {{mesh}, 0},
      {{first}, 0},
      {{first, mesh}, 0},
      {{first, second}, 1},
      {{first, second, mesh}, 1},
  };
  for (const auto& c : cases) {
    TheSelectionManager().Reset();
    for (std::int16_t handle : c.selected) Select(handle);
    EXPECT_EQ(tool.IsDeletingLastLight(), c.asks) << c.selected.size();
  }
}

// The cancelled delete must leave the selection in place as well, because the second key press
// asks again without anything being selected anew.
TEST_F(ToolTest, DeletingEveryLightAsksAndCancelLeavesTheSceneAlone) {
  const std::int16_t mesh = Cube(0, 0, 0);
  const std::int16_t first = Light(), second = Light();
  Select(first);
  Select(second);
  Tool tool;
  tool.Activate(view);
  const std::vector<std::uint8_t> before = SceneBytes();
  services.Clear();
  app.answer = IDCANCEL;
  tool.OnKeyUp(VK_DELETE, 1, 0);
  ASSERT_EQ(app.prompts.size(), 1u);
  EXPECT_EQ(app.prompts[0], "The last light in the scene will be deleted.  Do you wish to continue?");
  EXPECT_EQ(app.helpIds[0], 57606u);
  // The low four bits of the type hold the button set; icon and other style bits are left out of
  // the comparison.
  EXPECT_EQ(app.types[0] & 0xF, static_cast<UINT>(MB_OKCANCEL));
  EXPECT_EQ(SceneBytes(), before);
  EXPECT_TRUE(UndoSteps().empty());

  app.answer = IDOK;
  tool.OnKeyUp(VK_DELETE, 1, 0);
  EXPECT_EQ(app.prompts.size(), 2u);
  // A deleted object's record can still be read by its handle, and only its in-use state tells
  // that it is gone.
  EXPECT_FALSE(ObjectInUse(*GetObjectRecordRaw(first)));
  EXPECT_FALSE(ObjectInUse(*GetObjectRecordRaw(second)));
  EXPECT_TRUE(ObjectInUse(*GetObjectRecordRaw(mesh)));
  const std::vector<int> steps = UndoSteps();
  ASSERT_FALSE(steps.empty());
  // The order matters here: the group opens before anything else is recorded, and the command id
  // comes last.
  EXPECT_EQ(steps.front(), 46);
  EXPECT_EQ(steps.back(), 1043);

  // Deleting one light of two and the mesh takes no question.
  const std::int16_t third = Light(), fourth = Light();
  // The fourth light stays unselected, so one light survives and the prompt count must remain at
  // 2.
  Select(third);
  Select(mesh);
  tool.OnKeyUp(VK_DELETE, 1, 0);
  EXPECT_EQ(app.prompts.size(), 2u);
  EXPECT_FALSE(ObjectInUse(*GetObjectRecordRaw(mesh)));
  EXPECT_TRUE(ObjectInUse(*GetObjectRecordRaw(fourth)));
}

TEST_F(ToolTest, DeleteWithNothingSelectedDoesNothing) {
  Cube(0, 0, 0);
  Tool tool;
  tool.Activate(view);
  const std::vector<std::uint8_t> before = SceneBytes();
  services.Clear();
  tool.OnKeyUp(VK_DELETE, 0, 128);
  EXPECT_EQ(SceneBytes(), before);
  // An empty call list also rules out an undo group opened and closed around nothing.
  EXPECT_TRUE(services.calls.empty());
}

// Index 0 stands for a point outside the selection's bounds, 1 for a point inside them, and 2 for
// a point inside when a light is among the selected objects.
TEST_F(ToolTest, ContextMenuFollowsThePointAndTheDrag) {
  const std::int16_t mesh = Cube(0, 0, 0, 40.0f);
  const std::int16_t light = Light();
  Select(mesh);
  DragTool tool;
  tool.Activate(view);
  const CPoint inside = SelectionCentre();
  CPoint outside(2, 2);
  EXPECT_EQ(tool.GetContextMenuIndex(&outside), 0);
  CPoint at = inside;
  EXPECT_EQ(tool.GetContextMenuIndex(&at), 1);
  Select(light);
  EXPECT_EQ(tool.GetContextMenuIndex(&at), 2);
  // The light has to leave the selection again, so that the first popups below are shown for the
  // mesh alone.
  TheSelectionManager().Reset();
  Select(mesh);

  // The popup shown is told by the command it holds: Working Area only in
  // "Background", Duplicate only in "Object".
  const auto show = [&](CPoint client, UINT command) {
    frame.commands.clear();
    // This sets the command that the popup will pick. The frame receives it only when the shown
    // popup contains it, so an empty result means another popup, or none, was shown.
    platform::user::SetMenuTrackCommand(command);
    // The tool expects screen coordinates here, as in the window message, while the test points
    // are in client coordinates.
    CPoint screen = client;
    view->ClientToScreen(&screen);
    tool.OnContextMenu(view, screen.x, screen.y);
    Pump();
    return frame.commands;
  };
  EXPECT_EQ(show(outside, 40053), std::vector<UINT>{40053});
  EXPECT_EQ(show(inside, 40053), std::vector<UINT>{});
  EXPECT_EQ(show(inside, 32852), std::vector<UINT>{32852});
  // A selection with a light shows the object popup too.
  Select(light);
  EXPECT_EQ(show(inside, 32852), std::vector<UINT>{32852});

  // While a drag is under way there is no menu.
  CPoint press = inside;
  tool.OnLButtonDown(&press);
  EXPECT_EQ(show(outside, 40053), std::vector<UINT>{});
  // The scripted choice is cleared and the drag ended at its starting point, so neither outlasts
  // the test.
  platform::user::SetMenuTrackCommand(0);
  CPoint release = inside;
  tool.OnLButtonUp(&release);
}

}  // namespace
}  // namespace toolstest
