#include "shell/frame/tool_switch.h"

#include <gtest/gtest.h>

#include "geometry/object_naming.h"
#include "recording_tools.h"
#include "scene/selection_filters.h"

namespace {

using Journal = std::vector<std::string>;

// The state an update handler leaves on its command.
class RecordingCmdUI : public CCmdUI {
 public:
  explicit RecordingCmdUI(UINT id) { m_nID = id; }
  void Enable(BOOL on) override {
    enabled = on != FALSE;
    ++enableCalls;
  }
  void SetRadio(BOOL on) override { radio = on != FALSE; }
  bool enabled = false;
  bool radio = false;
  int enableCalls = 0;
};

class ToolSwitchTest : public ::testing::Test {
 protected:
  RecordingCmdUI Update(UINT id) {
    RecordingCmdUI ui(id);
    tools_.UpdateToolCommand(&ui);
    return ui;
  }
  // A view the tools are told about; never dereferenced.
  ZTModelView* SomeView() { return reinterpret_cast<ZTModelView*>(&viewStandIn_); }

  RecordingTools recorded_;
  FakeSwitchHost host_;
  ToolSwitch tools_{host_};
  int viewStandIn_ = 0;
};

TEST_F(ToolSwitchTest, AnotherToolDeactivatesTheOldPublishesAndActivatesWithTheView) {
  host_.view = SomeView();
  EXPECT_EQ(tools_.CurrentId(), 0u);
  EXPECT_TRUE(tools_.SelectTool(110));
  EXPECT_EQ(recorded_.Take(), (Journal{"110 Activate view"}));
  EXPECT_EQ(CurrentTool, recorded_.Recorded(110));
  tools_.SelectTool(120);
  EXPECT_EQ(recorded_.Take(), (Journal{"110 Deactivate", "120 Activate view"}));
  EXPECT_EQ(CurrentTool, recorded_.Recorded(120));
  EXPECT_EQ(tools_.CurrentId(), 120u);
}

TEST_F(ToolSwitchTest, TheCurrentToolAgainIsCancelledAndRestartedOnly) {
  tools_.SelectTool(117);
  recorded_.Take();
  EXPECT_TRUE(tools_.SelectTool(117));
  EXPECT_EQ(recorded_.Take(), (Journal{"117 Cancel", "117 Restart"}));
  EXPECT_EQ(CurrentTool, recorded_.Recorded(117));
}

TEST_F(ToolSwitchTest, WithoutAModelViewTheToolIsActivatedWithNone) {
  tools_.SelectTool(134);
  EXPECT_EQ(recorded_.Take(), (Journal{"134 Activate null"}));
}

TEST_F(ToolSwitchTest, AnIdWithoutAToolPublishesNone) {
  tools_.SelectTool(110);
  recorded_.Take();
  tools_.SelectTool(40110);
  EXPECT_EQ(recorded_.Take(), (Journal{"110 Deactivate"}));
  EXPECT_EQ(CurrentTool, nullptr);
  EXPECT_EQ(tools_.StatusText(), "");
}

TEST_F(ToolSwitchTest, PushAndPopReturnToThePreviousToolWithItsCursor) {
  tools_.SelectTool(112);
  recorded_.Take();
  tools_.PushTool(114);
  EXPECT_EQ(recorded_.Take(), (Journal{"112 Deactivate", "114 Activate null"}));
  EXPECT_EQ(tools_.PreviousId(), 112u);
  tools_.PushTool(114);
  EXPECT_TRUE(recorded_.Take().empty()) << "pushing the current tool changes nothing";
  EXPECT_EQ(tools_.PreviousId(), 112u);
  tools_.PopTool();
  EXPECT_EQ(recorded_.Take(), (Journal{"114 Deactivate", "112 Activate null", "112 GetCursor"}));
  EXPECT_EQ(tools_.CurrentId(), 112u);
  EXPECT_EQ(tools_.StatusText(), "status of 112");
}

TEST_F(ToolSwitchTest, ObjectCommandsLightsCannotTakeAreOffOverLightsAlone) {
  const struct {
    int meshes, lights;
    bool off;
  } cases[] = {{0, 1, true}, {0, 3, true}, {1, 1, false}, {1, 0, false}, {0, 0, false}};
  for (const auto& c : cases) {
    host_.counts[IsMeshObject] = c.meshes;
    host_.counts[IsLightObject] = c.lights;
    for (UINT id : {32828u, 32853u, 32862u}) {
      RecordingCmdUI ui(id);
      ui.enabled = true;
      tools_.UpdateObjectCommand(&ui);
      EXPECT_EQ(ui.enabled, !c.off) << id << " " << c.meshes << " " << c.lights;
      // Otherwise the command's own handler decides.
      EXPECT_EQ(ui.enableCalls, c.off ? 1 : 0);
    }
    // Lights take the other object commands.
    RecordingCmdUI ui(40031);
    tools_.UpdateObjectCommand(&ui);
    EXPECT_EQ(ui.enableCalls, 0);
  }
}

TEST_F(ToolSwitchTest, ClosingDeactivatesTheCurrentTool) {
  tools_.DeactivateCurrent();
  EXPECT_TRUE(recorded_.Take().empty());
  tools_.SelectTool(141);
  recorded_.Take();
  tools_.DeactivateCurrent();
  EXPECT_EQ(recorded_.Take(), (Journal{"141 Deactivate"}));
}

TEST(ToolTable, EveryToolIdHasItsObjectAndOtherIdsNone) {
  RecordingTools recorded;
  const UINT ids[] = {110, 112, 113, 114, 115, 116, 117, 120, 122, 125, 127, 130,
                      134, 137, 139, 140, 141, 188, 189, 32790, 40077, 40078, 40109};
  ASSERT_EQ(std::size(ids), 23u);
  for (UINT id : ids) EXPECT_EQ(GetToolForCommand(id), recorded.Recorded(id)) << id;
  for (UINT id : {0u, 111u, 118u, 121u, 40110u, 40046u, 40090u, 57600u}) {
    EXPECT_EQ(GetToolForCommand(id), nullptr) << id;
    EXPECT_FALSE(InstallTool(id, recorded.Recorded(110))) << id;
    EXPECT_EQ(GetToolForCommand(id), nullptr) << id;
  }
}

TEST(ToolTable, ButtonIndexes) {
  const std::pair<UINT, int> cases[] = {{110, 0}, {40109, 0}, {112, 1},  {113, 2},  {117, 3},  {40077, 3},
                                        {40078, 3}, {127, 4}, {120, 5},  {125, 6},  {140, 7},  {122, 8},
                                        {130, 9},   {134, 10}, {114, 30}, {137, 30}, {32790, 30}, {0, 30}};
  for (const auto& [id, index] : cases) EXPECT_EQ(GetToolButtonIndex(id), index) << id;
}

TEST(ToolTable, TheNextObjectIsNamedFromTheString) {
  SetNewObjectNameFromString(0xE001);  // the framework's idle message, always present
  char name[40] = {};
  GetDefaultObjectName(name);
  CString expected;
  expected.LoadString(0xE001);
  EXPECT_EQ(CString(name), expected.Left(31));
}

TEST_F(ToolSwitchTest, BusyDisablesEveryToolCommand) {
  host_.busy = true;
  host_.counts[IsMeshObject] = 1;
  host_.counts[IsMeshLightOrGroupObject] = 1;
  for (UINT id : {110u, 112u, 113u, 117u, 120u, 122u, 125u, 127u, 130u, 134u, 137u, 139u, 140u, 141u, 40077u,
                  40078u, 40109u}) {
    EXPECT_TRUE(ToolSwitch::IsSwitchCommand(id)) << id;
    EXPECT_FALSE(Update(id).enabled) << id;
  }
  host_.busy = false;
  EXPECT_TRUE(Update(112).enabled);
  EXPECT_TRUE(Update(40109).enabled);
}

TEST_F(ToolSwitchTest, StretchWithoutAMeshSelectedHandsOverToTheSelectionTool) {
  host_.counts[IsMeshObject] = 1;
  tools_.SelectTool(112);
  RecordingCmdUI stretch = Update(112);
  EXPECT_TRUE(stretch.enabled);
  EXPECT_TRUE(stretch.radio);
  recorded_.Take();
  host_.counts[IsMeshObject] = 0;
  host_.counts[IsMeshLightOrGroupObject] = 3;  // a light selected: Rotate still works on it
  stretch = Update(112);
  EXPECT_FALSE(stretch.enabled);
  EXPECT_FALSE(stretch.radio);
  EXPECT_EQ(tools_.CurrentId(), 110u);
  EXPECT_EQ(recorded_.Take(), (Journal{"112 Deactivate", "110 Activate null"}));
  EXPECT_TRUE(Update(110).radio);
  EXPECT_TRUE(Update(40109).radio);
  EXPECT_TRUE(Update(113).enabled);
  EXPECT_FALSE(Update(113).radio);
}

TEST_F(ToolSwitchTest, RotateCountsMeshesLightsAndGroups) {
  host_.counts[IsMeshObject] = 5;
  tools_.SelectTool(113);
  EXPECT_FALSE(Update(113).enabled) << "meshes alone do not count for Rotate's own filter";
  EXPECT_EQ(tools_.CurrentId(), 110u);
}

TEST_F(ToolSwitchTest, CreationToolsAreOffWhileTheViewHoldsItsRenderObject) {
  tools_.SelectTool(130);
  recorded_.Take();
  host_.rendering = true;
  RecordingCmdUI cube = Update(130);
  EXPECT_FALSE(cube.enabled);
  EXPECT_FALSE(cube.radio);
  EXPECT_EQ(recorded_.Take(), (Journal{"130 Deactivate", "110 Activate null"}));
  for (UINT id : {117u, 120u, 122u, 125u, 127u, 134u, 137u, 139u, 140u, 141u, 40077u, 40078u})
    EXPECT_FALSE(Update(id).enabled) << id;
  EXPECT_TRUE(Update(110).enabled);
  EXPECT_TRUE(Update(40109).enabled);
  host_.rendering = false;
  EXPECT_TRUE(Update(130).enabled);
}

TEST_F(ToolSwitchTest, TheTextLauncherIsMarkedForEveryTextTool) {
  for (UINT id : {117u, 40077u, 40078u}) {
    tools_.SelectTool(id);
    EXPECT_TRUE(Update(40077).radio) << id;
  }
  EXPECT_FALSE(Update(117).radio);
  host_.rendering = true;
  Update(40077);
  EXPECT_EQ(tools_.CurrentId(), 110u) << "a text tool current while rendering hands over";
}

TEST_F(ToolSwitchTest, TheSelectionLauncherIsMarkedForTheSelectionTools) {
  for (UINT id : {110u, 40109u, 40110u}) {
    tools_.SelectTool(id);
    EXPECT_TRUE(Update(40109).radio) << id;
  }
  tools_.SelectTool(120);
  EXPECT_FALSE(Update(40109).radio);
}

}  // namespace
