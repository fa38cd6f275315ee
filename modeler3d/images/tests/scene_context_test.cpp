/*
 * Checks that a SceneContext publishes its global services and withdraws them again, runs the
 * scene reset in a fixed order, reports cancelling and drops unused pictures. The reset steps are
 * replaced by a recorder that turns each call into a string, so one comparison covers a whole run.
 * The tests share process-wide values such as SceneColorValue and AbortState, so a test that
 * changes one puts a known value back before it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "images/scene_context.h"

namespace {

// Records the steps other parts of the program own, in the order called.
class RecordingSteps : public SceneResetSteps {
 public:
  void SetupExtrusion() override { calls.push_back("extrusion"); }
  void ClearSceneValue(int which) override { calls.push_back("value" + std::to_string(which)); }
  void ResetLightCamera(int argument) override { calls.push_back("light camera " + std::to_string(argument)); }
  void NewScene() override { calls.push_back("new scene"); }
  void ClearDrawingCounts() override { calls.push_back("drawing counts"); }
  void ReleaseRendererArrays() override { calls.push_back("renderer arrays"); }
  void ClearRotoscopeSources() override { calls.push_back("rotoscope"); }
  void ResetCameraDefaults() override { calls.push_back("camera defaults"); }
  // The floats are kept apart from the call list because they are compared with a tolerance; the
  // list gets only the word "root" to mark the position.
  void SetRootObjectValues(float a, float b, float c) override {
    root[0] = a;
    root[1] = b;
    root[2] = c;
    calls.push_back("root");
  }
  void CreateAmbientLight() override { calls.push_back("ambient"); }
  void SetRenderFlagsMode(int mode) override { calls.push_back("render mode " + std::to_string(mode)); }
  void EnterNewModelMode() override { calls.push_back("new model mode"); }

  std::vector<std::string> calls;
  float root[3] = {};
};

}  // namespace

TEST(SceneContextTest, InitAndShutdownOwnTheServiceGlobals) {
  // Another test expects the built-in colour when it starts, so the value found here is saved and
  // put back at the end.
  const uint32_t kept = SceneColorValue;
  SceneColorValue = 0x00123456;
  {
    // The inner scope ends the context's life before the last checks, so they see what its
    // destructor did.
    SceneContext context;
    EXPECT_EQ(g_sceneContext, &context);
    EXPECT_EQ(context.Init(), 0);
    ASSERT_NE(g_featureFlags, nullptr);
    EXPECT_EQ(g_featureFlags->switches, 847u);
    ASSERT_NE(g_intHolder, nullptr);
    // The holder must show the colour set before Init, so Init has to take up the current value
    // and not a fixed one.
    EXPECT_EQ(*g_intHolder->ValueAddress(), 0x00123456);
    ASSERT_NE(g_imageServices, nullptr);
    EXPECT_EQ(g_imageServices->TestFilterMask(0xFF), 0);
    ASSERT_NE(g_lightRenderOptions, nullptr);
    EXPECT_EQ(g_lightRenderOptions->sampleFactor, 1);
    EXPECT_EQ(context.Shutdown(), 0);
    EXPECT_EQ(g_featureFlags, nullptr);
    EXPECT_EQ(g_imageServices, nullptr);
    EXPECT_EQ(g_intHolder, nullptr);
    EXPECT_EQ(g_lightRenderOptions, nullptr);
    // Services made again after a Shutdown, and left running so that the destructor has something
    // to release.
    context.Init();
  }
  // The context's end takes its services with it.
  EXPECT_EQ(g_sceneContext, nullptr);
  EXPECT_EQ(g_featureFlags, nullptr);
  SceneColorValue = kept;
}

TEST(SceneContextTest, TheCurrentColourStartsAsTheScenesVisibleDefault) {
  EXPECT_EQ(SceneColorValue, kBuiltInSceneColor);
  SceneContext context;
  ASSERT_EQ(context.Init(), 0);
  ASSERT_NE(g_intHolder, nullptr);
  EXPECT_EQ(static_cast<uint32_t>(*g_intHolder->ValueAddress()), kBuiltInSceneColor);
  // The change reaches both the global and the running context's holder without another Init.
  SetSceneDefaultColor(0x01102030);
  EXPECT_EQ(SceneColorValue, 0x01102030u);
  EXPECT_EQ(*g_intHolder->ValueAddress(), 0x01102030);
  SetSceneDefaultColor(kBuiltInSceneColor);
}

TEST(SceneContextTest, StartupResetsTheSceneInOrder) {
  SceneContext context;
  // Declared after the context and so destroyed before it; the explicit Shutdown below runs while
  // the recorder still exists.
  RecordingSteps steps;
  context.SetResetSteps(&steps);
  EXPECT_EQ(context.Startup(), 0);
  EXPECT_NE(g_imageServices, nullptr);
  // The whole list is compared, so a step that is lost, repeated or moved fails the test.
  // ClearSceneValue comes four times, with 0 to 3, each at its own place between the other steps.
  const std::vector<std::string> expected = {
      "extrusion",       "value0",   "light camera 0", "new scene", "drawing counts", "renderer arrays",
      "rotoscope",       "camera defaults", "value1", "root",      "value2",         "ambient",
      "render mode 0",   "new model mode",  "value3"};
  EXPECT_EQ(steps.calls, expected);
  EXPECT_FLOAT_EQ(steps.root[0], 0.70710677f);
  EXPECT_FLOAT_EQ(steps.root[1], 0.70710677f);
  EXPECT_FLOAT_EQ(steps.root[2], 0.0f);
  // Emptied so that the next comparison sees only what Shutdown calls.
  steps.calls.clear();
  context.Shutdown();
  EXPECT_EQ(steps.calls, std::vector<std::string>{"renderer arrays"});
}

TEST(SceneContextTest, PollUserAbortFollowsTheCancelState) {
  SceneContext context;
  EXPECT_EQ(context.PollUserAbort(0), 0);
  AbortState = 1;
  EXPECT_EQ(context.PollUserAbort(0), 1);
  // States 1 and 2 both answer 1: the poll says yes or no and does not pass the state on.
  AbortState = 2;
  EXPECT_EQ(context.PollUserAbort(0), 1);
  AbortState = 0;
}

TEST(SceneContextTest, PurgeImagesDropsUnusedPictures) {
  SceneContext context;
  ImageDesc desc;
  desc.width = desc.height = 1;
  desc.format = PixelFormat(pixel_code::kRgba32);
  ImageHandle unused, used;
  // release() gives the buffer up, so from here the test no longer deletes it.
  context.Registry().FindOrAdd(std::make_unique<ImageBuffer>(desc).release(), &unused);
  context.Registry().FindOrAdd(std::make_unique<ImageBuffer>(desc).release(), &used);
  // Both pictures come from the same description, so the use count alone decides which one
  // survives the purge.
  used.GetImage()->mapFlags.SetUseCount(1);
  EXPECT_EQ(context.PurgeImages(), 0);
  EXPECT_EQ(unused.GetImage(), nullptr);
  EXPECT_NE(used.GetImage(), nullptr);
}
