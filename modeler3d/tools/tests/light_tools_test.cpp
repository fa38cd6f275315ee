// The light tools on a model view over the recording services: where the
// omni, spot and distant lights go and what their records hold, the cone of
// the spot light, the clicks that place nothing, the lights display turned
// on, and a light pool that cannot grow.
#include <gtest/gtest.h>
#include <platform/user.h>

#include <cmath>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "render/devices/render_device.h"
#include "scene/current_object.h"
#include "scene/light_records.h"
#include "scene/selection_filters.h"
#include "tool_fixture.h"
#include "tools/light_tools.h"

namespace toolstest {
namespace {

// Multiplying by this turns degrees into radians, and dividing turns radians back into degrees.
constexpr double kDegree = M_PI / 180;

class LightToolsTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    // The flag is global, so its value is kept here and put back in TearDown; otherwise one test's
    // setting would reach the next.
    lightsShown_ = LightsVisible;
    LightsVisible = 1;
  }
  void TearDown() override {
    LightsVisible = lightsShown_;
    ToolFixture::TearDown();
  }
  // The view point of a client point at depth 0.
  Vector3 ViewAt(CPoint p) {
    double x = 0, y = 0, z = 0;
    // The conversion counts rows from the bottom, so the client row is turned over first.
    ScreenToView(p.x, kHeight - 1 - p.y, 0.0, &x, &y, &z);
    return Vector3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  }
  static Vector3 ToWorld(Vector3 p) {
    // The active camera matrix takes world points to view points, so its inverse leads back. `p`
    // is a copy and is transformed in place.
    Matrix4 inverse, view = ActiveCameraView();
    Mat4Invert(view.m, inverse.m);
    Mat4TransformPoint(inverse.m, &p);
    return p;
  }
  static void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
  }
  static const LightRecord& RecordOf(std::int16_t light) {
    return *GetLightRecord(static_cast<std::uint16_t>(GetObjectRecord(light)->dataIndex));
  }
  std::vector<std::int16_t> Selected() {
    std::vector<std::int16_t> out;
    SelectionManager& manager = TheSelectionManager();
    // The same filter goes to Count and At, so `i` counts selected objects only and is not a
    // handle.
    for (int i = 0, n = manager.Count(IsObjectSelected); i < n; ++i) out.push_back(manager.At(i, IsObjectSelected));
    return out;
  }
  int Calls(const char* name, int code) const {
    int n = 0;
    // The comparison adds 1 for each recorded call that matches both the name and the code.
    for (const RecordedCall& call : services.calls) n += call.name == name && call.code == code;
    return n;
  }
  std::uint8_t lightsShown_ = 0;
};

TEST_F(LightToolsTest, AnOmniClickPlacesALightAimedDownTheView) {
  OmniLightTool tool;
  tool.Activate(view);
  CPoint at(180, 120);
  const std::uint32_t before = ObjectTable.count;
  tool.OnLButtonDown(&at);
  // The glyph appears on the press itself, before any move.
  EXPECT_EQ(tool.feedbackShown, 1);
  ASSERT_EQ(tool.OnLButtonUp(&at), 0);
  ASSERT_EQ(ObjectTable.count, before + 1);
  const std::int16_t light = static_cast<std::int16_t>(before);
  const ObjectRecord& object = *GetObjectRecord(light);
  EXPECT_EQ(ObjectKind(object), kKindLight);
  const LightRecord& record = RecordOf(light);
  const Vector3 position = ViewAt(at);
  ExpectNear(record.position, ToWorld(position));
  // The 40 units are taken off in view space and the result is then turned into world space. The
  // light therefore points down the screen however the camera is turned.
  ExpectNear(record.target, ToWorld(Vector3{position.x, position.y - 40, position.z}));
  // This is 15 degrees in radians.
  EXPECT_FLOAT_EQ(record.coneAngle, 0.2617994f);
  EXPECT_EQ(record.kind, kLightBulb);
  EXPECT_EQ(object.color[0], 255);
  EXPECT_EQ(object.color[1], 255);
  EXPECT_EQ(object.color[2], 255);
  EXPECT_EQ(object.flags & kObjectDrawn, kObjectDrawn);
  ExpectNear(object.pivot, record.position);
  EXPECT_FLOAT_EQ(object.transform.m[0], CreationScale);
  EXPECT_EQ(Selected(), std::vector<std::int16_t>{light});
  EXPECT_EQ(UndoSteps(), (std::vector<int>{16, 1030}));
  EXPECT_EQ(Calls("AnimRecordChange", 30), 1);
}

TEST_F(LightToolsTest, ADistantLightAimsWhereItWasDraggedAndAClickPlacesNothing) {
  DistantLightTool tool;
  tool.Activate(view);
  const std::vector<std::uint8_t> scene = SceneBytes();
  // `near` is 3 and 2 pixels from the press, inside the click threshold, while `far` is well
  // outside it.
  CPoint at(200, 150), near(203, 148), far(260, 110);
  tool.OnLButtonDown(&at);
  tool.OnMouseMove(&near);
  EXPECT_EQ(tool.OnLButtonUp(&near), 1);
  // Comparing the whole scene shows that the click changed nothing at all, not merely that no
  // object was added.
  EXPECT_EQ(SceneBytes(), scene);

  const std::uint32_t before = ObjectTable.count;
  tool.OnLButtonDown(&at);
  tool.OnMouseMove(&far);
  ASSERT_EQ(tool.OnLButtonUp(&far), 0);
  ASSERT_EQ(ObjectTable.count, before + 1);
  const LightRecord& record = RecordOf(static_cast<std::int16_t>(before));
  EXPECT_EQ(record.kind, kLightDistant);
  EXPECT_EQ(record.coneAngle, 0.0f);
  ExpectNear(record.position, ToWorld(ViewAt(at)));
  ExpectNear(record.target, ToWorld(ViewAt(far)));
  EXPECT_EQ(UndoSteps(), (std::vector<int>{16, 1031}));

  // Aimed at its own position it aims 10 units along x.
  for (int i = 0; i < 3; ++i) tool.SetFieldFloat(3 + i, static_cast<float>(tool.GetFieldFloat(i)));
  tool.ApplyFields();
  // ApplyFields makes the new light the current object, so its record is found through that
  // handle.
  const LightRecord& onItself = RecordOf(CurrentObjectHandle);
  const Vector3 position = ViewAt(at);
  ExpectNear(onItself.target, ToWorld(Vector3{position.x + 10, position.y, position.z}));
}

// The half angle is the shorter way round between the two directions, then limited to the range.
// Aim 350 and cone 10 differ by 340, which is 20 the other way; 0 and 180 give 180, cut to 87.5;
// 45 and 45 give 0, raised to 0.5.
TEST_F(LightToolsTest, TheSpotConeIsHeldBetweenHalfADegreeAndEightySevenAndAHalf) {
  const struct {
    double aim, cone, half;
  } cases[] = {
      {0, 30, 30},     {0, 180, 87.5},  {90, 270, 87.5}, {45, 45, 0.5},   {350, 10, 20},
      {10, 350, 20},   {0, 89, 87.5},   {200, 170, 30},  {0, 0.2, 0.5},   {300, 250, 50},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(SpotConeAngle(c.aim * kDegree, c.cone * kDegree) / kDegree, c.half, 1e-4) << c.aim << " " << c.cone;
}

TEST_F(LightToolsTest, ASpotLightTakesItsConeFromTheSecondMove) {
  SpotLightTool tool;
  tool.Activate(view);
  CPoint at(200, 150), aim(260, 150), behind(140, 150), onLine(300, 150), side(260, 115);
  tool.OnLButtonDown(&at);
  tool.OnMouseMove(&aim);
  // The release returns 1 because no light exists yet; state 2 shows that the tool now waits for
  // the cone.
  ASSERT_EQ(tool.OnLButtonUp(&aim), 1);
  ASSERT_EQ(tool.dragState, 2);
  CString status;
  // Straight behind the light the angle is 180 degrees, cut to 87.5, or 1.5271631 radians. The
  // field holds the half angle while the status text shows the full cone, 175 degrees.
  tool.OnMouseMove(&behind);
  EXPECT_NEAR(tool.GetFieldFloat(6), 1.5271631, 1e-6);
  tool.GetStatusText(status);
  EXPECT_STREQ(status, "Angle: 175.00 degrees");
  // On the aim line, only farther out, the angle is 0 and is raised to half a degree. The status
  // text then reads 1.00, padded to the same width as 175.00.
  tool.OnMouseMove(&onLine);
  EXPECT_NEAR(tool.GetFieldFloat(6), 0.008726646, 1e-6);
  tool.GetStatusText(status);
  EXPECT_STREQ(status, "Angle:  1.00 degrees");
  // The point is 60 across and 35 up from the light, an angle of about 30 degrees. The limits are
  // kept wide on purpose, as only a cone strictly between the two extremes matters.
  tool.OnMouseMove(&side);
  const double cone = tool.GetFieldFloat(6);
  EXPECT_GT(cone, 10 * kDegree);
  EXPECT_LT(cone, 60 * kDegree);

  const std::uint32_t before = ObjectTable.count;
  tool.OnLButtonDown(&side);
  ASSERT_EQ(tool.OnLButtonUp(&side), 0);
  ASSERT_EQ(ObjectTable.count, before + 1);
  const LightRecord& record = RecordOf(static_cast<std::int16_t>(before));
  EXPECT_EQ(record.kind, kLightSpot);
  EXPECT_FLOAT_EQ(record.coneAngle, static_cast<float>(cone));
  ExpectNear(record.position, ToWorld(ViewAt(at)));
  // The target is still the end of the first drag. The last point only opened the cone and did not
  // move the aim.
  ExpectNear(record.target, ToWorld(ViewAt(aim)));
  EXPECT_EQ(UndoSteps(), (std::vector<int>{16, 1031}));
}

TEST_F(LightToolsTest, ASpotFinishedOnItsOwnPositionCreatesNothing) {
  SpotLightTool tool;
  tool.Activate(view);
  view->UpdateWindow();
  const std::vector<std::uint32_t> pixels = WindowPixels();
  const std::vector<std::uint8_t> scene = SceneBytes();
  CPoint at(200, 150), aim(260, 150);
  tool.OnLButtonDown(&at);
  tool.OnMouseMove(&aim);
  tool.OnLButtonUp(&aim);
  // The third point falls on the light itself, so it gives no direction to measure a cone from.
  // The release then returns 1 and clears the state instead of creating a light.
  tool.OnMouseMove(&at);
  tool.OnLButtonDown(&at);
  EXPECT_EQ(tool.OnLButtonUp(&at), 1);
  EXPECT_EQ(tool.dragState, 0);
  EXPECT_EQ(SceneBytes(), scene);
  // The glyph shown during both stages must be gone from the window as well.
  EXPECT_EQ(WindowPixels(), pixels);
}

TEST_F(LightToolsTest, ALightPlacedWhileLightsAreHiddenShowsThem) {
  // SetUp turned the lights on, so the test hides them here; TearDown restores the value from
  // before.
  LightsVisible = 0;
  OmniLightTool tool;
  tool.Activate(view);
  CPoint at(100, 100);
  tool.OnLButtonDown(&at);
  ASSERT_EQ(tool.OnLButtonUp(&at), 0);
  EXPECT_EQ(LightsVisible, 1);
}

TEST_F(LightToolsTest, WhenNoLightCanBeMadeNothingIsSelectedOrRecorded) {
  // The selection and the edit object differ: selecting the stale edit
  // object would change the selection.
  const std::int16_t cube = Cube(0, 0, 0, 20.0f);
  const std::int16_t edited = Cube(30, 0, 0, 20.0f);
  Select(cube);
  SetCurrentObject(edited);
  const std::vector<std::uint8_t> scene = SceneBytes();
  // The pool is full: no light record can be appended.
  const std::uint16_t lights = LightCount;
  // This is the largest value the 16-bit count can hold, so there is no number left for another
  // light.
  LightCount = 0xFFFF;
  OmniLightTool tool;
  tool.Activate(view);
  CPoint at(100, 100);
  tool.OnLButtonDown(&at);
  tool.OnLButtonUp(&at);
  // The real count has to be back before the scene is compared, since it was changed only to make
  // the pool look full.
  LightCount = lights;
  EXPECT_EQ(SceneBytes(), scene);
  EXPECT_EQ(Selected(), std::vector<std::int16_t>{cube});
  EXPECT_EQ(CurrentObjectHandle, edited);
  EXPECT_TRUE(UndoSteps().empty());
}

TEST_F(LightToolsTest, GlyphsDrawnTwiceLeaveTheViewAsItWas) {
  view->UpdateWindow();
  OmniLightTool omni;
  SpotLightTool spot;
  DistantLightTool distant;
  DragTool* tools[] = {&omni, &spot, &distant};
  for (DragTool* tool : tools) {
    tool->Activate(view);
    const std::vector<std::uint32_t> before = WindowPixels();
    CPoint from(200, 150), to(250, 120);
    tool->OnLButtonDown(&from);
    tool->OnMouseMove(&to);
    const std::vector<std::uint32_t> shown = WindowPixels();
    EXPECT_NE(shown, before);
    // Drawing the glyph a second time takes it off, and a third time puts it back. Esc then
    // removes it by the same kind of change, so it must be on screen at that point for the view to
    // end up as it was.
    tool->DrawFeedbackInView();
    EXPECT_EQ(WindowPixels(), before);
    tool->DrawFeedbackInView();
    EXPECT_EQ(WindowPixels(), shown);
    tool->OnKeyUp(VK_ESCAPE, 1, 0);
    EXPECT_EQ(WindowPixels(), before);
  }
}

}  // namespace
}  // namespace toolstest
