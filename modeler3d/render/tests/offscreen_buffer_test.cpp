/*
 * Drives an offscreen render from setup to clean-up and checks what it leaves behind. Setup
 * chooses the size, output rectangle and pass flags, AddConsumer names the picture that receives
 * the result, and Render runs the frame and its post passes. A recording picture and a recording
 * renderer log the steps, so the tests can compare their order. The passes change global state,
 * including the clip bounds, pass state, background, active display producer and held image, and
 * many checks confirm that it is put back. When no picture memory can be had, the pass falls back
 * to a file in the temporary folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "geometry/camera_view.h"
#include "geometry/object_store.h"
#include "images/scene_context.h"
#include "model_builder.h"
#include "render/background.h"
#include "render/offscreen_buffer.h"
#include "render/pass_state.h"
#include "render/raster_projection.h"
#include "render/render_state.h"
#include "render_fixture.h"

namespace {

// An in-memory picture whose pixel storage can never be had.
class StoragelessBuffer : public ImageBuffer {
 public:
  // Any non-zero answer would do as a refusal here; 2 is also what RunPass answers when the disk
  // picture fails as well.
  int Allocate(int, int, const PixelFormat*, double, int) override { return 2; }
};

class StoragelessServices : public ImageServices {
 public:
  std::unique_ptr<ImageBuffer> CreateImage(const ImageDesc&) override { return std::make_unique<StoragelessBuffer>(); }
};

// Init installs either working image services or ones whose pictures refuse storage, which sends
// the pass to disk. The flag is fixed at construction because Init takes no arguments.
class TestContext : public SceneContext {
 public:
  explicit TestContext(bool storageless) : storageless_(storageless) {}
  int Init() override {
    std::unique_ptr<ImageServices> images =
        storageless_ ? std::make_unique<StoragelessServices>() : std::make_unique<ImageServices>();
    InstallServices(std::make_unique<FeatureFlags>(), std::move(images), std::make_unique<IntHolder>(0),
                    std::make_unique<LightRenderOptions>());
    return 0;
  }

 private:
  bool storageless_;
};

// The viewport is 400 by 400 while the receiving picture is 640 by 480, so a result shows which of
// the two a size came from.
class OffscreenTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    SetViewport(0, 0, 399, 399);
  }
  // A frame sets the screen clip bounds, which later pictures' frames would
  // otherwise start from.
  void TearDown() override {
    ResetScreenClipBounds();
    RenderFixture::TearDown();
  }
  // Keeps only the steps that mark the course of a render and drops the rest, so that the order
  // can be compared as a whole.
  std::vector<std::string> Notifications() const {
    std::vector<std::string> out;
    for (const std::string& s : picture.steps)
      if (s == "Notify5" || s.rfind("Rect", 0) == 0 || s.rfind("Mode", 0) == 0 || s == "EndFrame" ||
          s == "NotifyConsumers" || s == "EndOfOutput")
        out.push_back(s);
    return out;
  }
  // Index of the first matching call, or -1 when it was never made.
  int Position(const std::string& call) const {
    const auto at = std::find(renderer.calls.begin(), renderer.calls.end(), call);
    return at == renderer.calls.end() ? -1 : static_cast<int>(at - renderer.calls.begin());
  }

  RecordingPicture picture{640, 480};
};

TEST_F(OffscreenTest, OutputRectangleIsFittedAndReducedInTheViewport) {
  // A 4 to 3 picture fitted to 400 across is 300 high, which leaves 50 rows above and below.
  Rect r = ComputeOutputRect(nullptr);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(r.right, 400);
  EXPECT_EQ(r.bottom, 350);
  // Reduced zoom keeps the middle third: 400 / 3 gives 133 .. 267 across, and 300 / 3 gives 100
  // rows around the centre.
  ReducedZoomActive = 1;
  ComputeOutputRect(&r);
  EXPECT_EQ(r.left, 133);
  EXPECT_EQ(r.top, 150);
  EXPECT_EQ(r.right, 267);
  EXPECT_EQ(r.bottom, 250);
  ReducedZoomActive = 0;
  int w, h;
  ComputeOutputSize(&w, &h);
  EXPECT_EQ(w, 400);
  EXPECT_EQ(h, 300);
}

TEST_F(OffscreenTest, OutputSizeFollowsTheZoomOnlyWhenItIsNotOne) {
  OutputFrameMode = 1;
  int w, h;
  ComputeOutputSize(&w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  // Odd sizes show the rounding: 641 * 0.5 = 320.5 becomes 321, and 481 * 0.5 becomes 241.
  OutputWidth = 641;
  OutputHeight = 481;
  ViewZoom = 0.5;
  ComputeOutputSize(&w, &h);
  EXPECT_EQ(w, 321);
  EXPECT_EQ(h, 241);
  const Rect r = ComputeOutputRect(nullptr);
  EXPECT_EQ(r.left, (400 - 321) / 2);
  EXPECT_EQ(r.bottom, (241 + 400) / 2);
  // In this mode the output is fitted to the viewport again, whatever its own size and zoom.
  OutputFrameMode = 2;
  ComputeOutputSize(&w, &h);
  EXPECT_EQ(w, 400);
}

TEST_F(OffscreenTest, SetupTakesTheViewportForAnOutputReachingLeftOfIt) {
  SetViewport(10, 20, 409, 419);
  // Centred in 400, an output 1000 wide would start at (400 - 1000) / 2 = -300, so the left edge
  // comes from the viewport. The height fits, and the top is (400 - 100) / 2 = 150.
  OutputFrameMode = 1;
  OutputWidth = 1000;
  OutputHeight = 100;
  OffscreenBuffer buffer;
  EXPECT_EQ(buffer.Setup(1, kPassOutputRect, 64), 0);
  EXPECT_EQ(buffer.hasOutputRect, 1);
  EXPECT_EQ(buffer.outputRect.left, 10);
  EXPECT_EQ(buffer.outputRect.right, 400);
  EXPECT_EQ(buffer.outputRect.top, 150);
  EXPECT_EQ(buffer.paletteSize, 64);
  EXPECT_TRUE(RenderOptions & kOptionOutputRect);
  EXPECT_EQ(buffer.GetProductionFlags(), 2 | kHintsRendering);
  // A setup without the flag clears the option, so it does not leak from one buffer into the next.
  buffer.Setup(0, 0, 256);
  EXPECT_FALSE(RenderOptions & kOptionOutputRect);
}

TEST_F(OffscreenTest, ExplicitSizeWinsOverTheFirstConsumers) {
  OffscreenBuffer buffer;
  // The size given here stands although the consumer measures 640 by 480; without one, the first
  // consumer's size is taken.
  buffer.SetupPass(1, 0, Rect{0, 0, 300, 200}, 300, 200);
  buffer.AddConsumer(&picture, 0);
  EXPECT_EQ(buffer.Render(), 0);
  EXPECT_EQ(buffer.width, 300);
  EXPECT_EQ(buffer.height, 200);
  OffscreenBuffer plain;
  plain.Setup(1, 0, 256);
  plain.AddConsumer(&picture, 0);
  plain.Render();
  EXPECT_EQ(plain.width, 640);
  EXPECT_EQ(plain.height, 480);
}

TEST_F(OffscreenTest, DriverNotifiesInOrderAndRunsThePostPassesInOrder) {
  TestContext context(false);
  context.Init();
  OffscreenBuffer buffer;
  buffer.Setup(2, kPassTransparent | kPassPalette | kPassSparkles, 256);
  buffer.AddConsumer(&picture, 0);
  EXPECT_EQ(buffer.Render(), 0);
  const std::vector<std::string> expected = {"Notify5", "Rect 0 0 640 480", "Notify5", "Rect 0 0 640 480",
                                             "Mode 2",  "EndFrame",         "NotifyConsumers"};
  EXPECT_EQ(Notifications(), expected);
  const int sparkles = Position("Sparkles 2"), video = Position("VideoFilter 2 2"),
            palette = Position("PaletteFilter 256 1");
  // A missing call has position -1 and would pass the comparison below as the earliest one, so its
  // presence is asserted first.
  ASSERT_GE(sparkles, 0);
  EXPECT_LT(sparkles, video);
  EXPECT_LT(video, palette);
  // After the render the default buffer is the active producer again and the held picture has been
  // let go.
  EXPECT_EQ(ActiveDisplayProducer, &DefaultDisplayBuffer());
  EXPECT_TRUE(DefaultDisplayBuffer().GetProductionFlags() & kHintsIdle);
  EXPECT_EQ(SparkleSwitch, 0);
  EXPECT_EQ(PassState, 0);
  EXPECT_EQ(g_imageServices->GetHeldImage(), nullptr);
  EXPECT_EQ(context.rendererFlag, 0);
}

TEST_F(OffscreenTest, StoppedFrameEndsTheOutputInsteadOfNotifying) {
  TestContext context(false);
  context.Init();
  BuildModel(kCube, kCubeFaces);
  // Makes the renderer report a stop in mid-frame. The frame is still closed, but the consumers
  // get EndOfOutput in place of NotifyConsumers.
  renderer.statusDuringFrame = 1;
  OffscreenBuffer buffer;
  buffer.SetupRect(1, 10, 20, 110, 120);
  buffer.AddConsumer(&picture, 0);
  buffer.Render();
  const std::vector<std::string> expected = {"Rect 10 20 110 120", "Rect 10 20 110 120", "Mode 1", "EndFrame",
                                             "EndOfOutput"};
  EXPECT_EQ(Notifications(), expected);
  // Clip rows count upwards from the bottom of the 480 rows: the rectangle's rows 20 .. 119 become
  // 360 .. 459. The right and top bounds are inclusive, hence 109 and not 110.
  EXPECT_EQ(ScreenClipLeft, 10);
  EXPECT_EQ(ScreenClipBottom, 360);
  EXPECT_EQ(ScreenClipRight, 109);
  EXPECT_EQ(ScreenClipTop, 459);
  // The status is a global and would otherwise carry the stop into a later test.
  RenderStatus = 0;
}

// The pass leaves its output rectangle as the clip; a frame drawn after the
// renderer's reset must see the whole window again, or the crossing points
// of its clipped polygons are raised to the old rectangle's first row.
TEST_F(OffscreenTest, RendererResetGivesTheNextFrameTheWholeWindowAgain) {
  OffscreenBuffer buffer;
  buffer.SetupRect(1, 10, 20, 110, 120);
  buffer.AddConsumer(&picture, 0);
  buffer.Render();
  ASSERT_EQ(ScreenClipBottom, 360);
  // Proves that the pass really narrowed the window, so that the 1.0 after the reset means
  // something.
  ASSERT_LT(WindowLimitLeft, 1.0);
  ResetRendererGlobals();
  EXPECT_EQ(ScreenClipLeft, 0);
  EXPECT_EQ(ScreenClipBottom, 0);
  EXPECT_EQ(ScreenClipRight, 0);
  EXPECT_EQ(ScreenClipTop, 0);
  for (const double limit : {WindowLimitLeft, WindowLimitRight, WindowLimitBottom, WindowLimitTop})
    EXPECT_EQ(limit, 1.0);
}

TEST_F(OffscreenTest, PictureBackgroundIsBlackForThePrePassAndBackAfterwards) {
  TestContext context(false);
  context.Init();
  const auto folder = std::filesystem::temp_directory_path() / ("render_pre_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  ImageDesc desc;
  desc.width = 4;
  desc.height = 4;
  desc.format = PixelFormat(68);
  auto* image = new ImageBuffer(desc);
  ImageHandle handle;
  context.Registry().FindOrAdd(image, &handle);
  SetBackgroundPicture(handle);
  BackgroundMode = kBackgroundPicture;
  // A colour other than black, so that a pre-pass which forgot to restore it would be noticed.
  BackgroundColor[0] = 0x4000;
  OffscreenBuffer buffer;
  buffer.Setup(1, 0, 256);
  buffer.AddConsumer(&picture, 0);
  EXPECT_EQ(buffer.Render(), 0);
  // The picture is swapped for a plain colour only during the pre-pass; the mode, handle and
  // colour are all back after the render.
  EXPECT_EQ(renderer.backgroundModeInPassA, kBackgroundColour);
  EXPECT_EQ(BackgroundMode, kBackgroundPicture);
  EXPECT_TRUE(BackgroundPictureHandle == handle);
  EXPECT_EQ(BackgroundColor[0], 0x4000);
  // Drops the global picture handle while the context whose registry issued it still exists.
  ResetBackground();
  std::filesystem::remove_all(folder);
}

// Gives each test a folder of its own, named by process and test, so that parallel runs do not
// meet in it.
class DiskPictureTest : public OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    // Copied into a string at once, because the pointer from getenv may not survive a later
    // setenv.
    const char* old = std::getenv("TMPDIR");
    oldTmp = old ? old : "";
    folder = std::filesystem::temp_directory_path() /
             ("render_disk_" + std::to_string(getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    // A variable that was unset, or set to nothing, is removed again. This comes before the folder
    // is deleted, so TMPDIR does not go on naming a folder that is gone.
    if (oldTmp.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", oldTmp.c_str(), 1);
    std::filesystem::remove_all(folder);
    OffscreenTest::TearDown();
  }
  std::string oldTmp;
  std::filesystem::path folder;
};

TEST_F(DiskPictureTest, WithoutMemoryThePassGoesThroughAUniqueDiskPictureThatIsRemoved) {
  setenv("TMPDIR", folder.c_str(), 1);
  {
    // Occupies the plain name first, so the pass has to pick a different one and must not touch
    // this file.
    std::FILE* f = std::fopen((folder / "~offbuf.tga").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("user's file", f);
    std::fclose(f);
  }
  TestContext context(true);
  context.Init();
  OffscreenBuffer buffer;
  buffer.Setup(1, kPassPalette, 256);
  buffer.AddConsumer(&picture, 0);
  EXPECT_EQ(buffer.Render(), 0);
  ASSERT_FALSE(renderer.paletteSourceName.empty());
  // The palette filter read from the disk picture, so its recorded source name shows which file
  // the pass chose.
  EXPECT_NE(renderer.paletteSourceName.find("~offbuf"), std::string::npos);
  EXPECT_EQ(renderer.paletteSourceName.substr(renderer.paletteSourceName.size() - 4), ".tga");
  EXPECT_EQ(g_imageServices->GetHeldImage(), nullptr);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    ++files;
    EXPECT_EQ(entry.path().filename(), "~offbuf.tga");
  }
  // Only the file placed beforehand remains: the pass has removed its own.
  EXPECT_EQ(files, 1);
}

TEST_F(DiskPictureTest, WithNoDiskPictureEitherThePassAnswersTwoAndPutsEverythingBack) {
  // This folder is never created, so the disk picture fails too.
  setenv("TMPDIR", (folder / "missing").c_str(), 1);
  TestContext context(true);
  context.Init();
  SetViewport(5, 6, 200, 300);
  OffscreenBuffer buffer;
  buffer.Setup(2, kPassPalette | kPassSparkles, 256);
  buffer.AddConsumer(&picture, 0);
  // Leaves only the pass's own calls, so back() below is the last thing the pass did.
  renderer.calls.clear();
  // RunPass is called directly to see its answer. The failed pass must still undo its changes:
  // producer, switches, flags, viewport and shadow objects.
  EXPECT_EQ(buffer.RunPass(0), 2);
  EXPECT_EQ(ActiveDisplayProducer, &DefaultDisplayBuffer());
  EXPECT_EQ(SparkleSwitch, 0);
  EXPECT_EQ(context.rendererFlag, 0);
  EXPECT_EQ(buffer.passFlags, kPassPalette | kPassSparkles);
  EXPECT_EQ(PassState, 0);
  EXPECT_TRUE(renderer.Called("SyncShadowObjects 1"));
  EXPECT_EQ(renderer.calls.back(), "SyncShadowObjects 0");
  int l, t, r, b;
  GetViewport(&l, &t, &r, &b);
  EXPECT_EQ(l, 5);
  EXPECT_EQ(b, 300);
  EXPECT_EQ(buffer.GetConsumer(0), &picture);
}

TEST_F(OffscreenTest, InterruptBeforeTheRenderDrawsNothing) {
  // Reports an abort at every poll. Render then answers 0, as for a finished frame, but has
  // touched neither the picture nor the renderer.
  class StoppedContext : public SceneContext {
   public:
    int PollUserAbort(int) override { return 1; }
  } context;
  OffscreenBuffer buffer;
  buffer.Setup(1, 0, 256);
  buffer.AddConsumer(&picture, 0);
  EXPECT_EQ(buffer.Render(), 0);
  EXPECT_TRUE(picture.steps.empty());
  EXPECT_TRUE(renderer.calls.empty());
}

TEST_F(OffscreenTest, KeptPictureOutlivesTheRender) {
  TestContext context(false);
  context.Init();
  // With this setting the services go on holding the picture after the render, where the default
  // is to let it go.
  g_imageServices->SetSetting(1);
  OffscreenBuffer buffer;
  buffer.Setup(1, 0, 256);
  buffer.AddConsumer(&picture, 0);
  buffer.Render();
  ASSERT_NE(g_imageServices->GetHeldImage(), nullptr);
  int size[2];
  g_imageServices->GetHeldImage()->GetSize(size);
  EXPECT_EQ(size[0], 640);
}

TEST_F(OffscreenTest, RegionPassPushAndPop) {
  PassState = kPassMarked;
  // Saves the current pass state and starts a region pass; PopRegionPass answers the saved state
  // and makes it current again.
  PushRegionPass();
  EXPECT_EQ(IsRegionPass(), 1);
  // Rendering a map hides the region pass without ending it, so the pop below still finds the
  // saved state.
  MapRenderFlag = 1;
  EXPECT_EQ(IsRegionPass(), 0);
  MapRenderFlag = 0;
  EXPECT_EQ(PopRegionPass(), kPassMarked);
  EXPECT_EQ(IsMarkedPass(), kPassMarked);
  PassState = 0;
}

}  // namespace
