#include <gtest/gtest.h>

#include <platform/clock.h>

#include <cstring>
#include <memory>

#include "geometry/camera_view.h"
#include "geometry/object_store.h"
#include "model_builder.h"
#include "render/background.h"
#include "render/frame_execution.h"
#include "render/pass_state.h"
#include "render/point_projection.h"
#include "render/raster_projection.h"
#include "render/render_job.h"
#include "render/render_state.h"
#include "render/scene_redraw.h"
#include "images/scene_context.h"
#include "render/wire_preview.h"
#include "render_fixture.h"
#include "scene/camera_objects.h"
#include "scene/light_records.h"
#include "scene/light_symbols.h"

namespace {

class FrameTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    ActiveDisplayProducer = &display;
    display.AddConsumer(&picture, 0);
    SetViewport(0, 0, 639, 479);
    LightsVisible = 0;
  }
  void TearDown() override {
    ActiveDisplayProducer = nullptr;
    RenderFixture::TearDown();
  }
  // A cube placed in camera space at depth z (the camera matrix is the identity).
  static std::int16_t CubeAt(float z) {
    const BuiltModel built = BuildModel(kCube, kCubeFaces);
    ObjectRecord* object = GetObjectRecord(built.object);
    object->transform.SetIdentity();
    object->transform.m[11] = z;
    object->flags |= kObjectDrawn;
    return built.object;
  }
  void PrepareIdentityCamera() {
    SetRenderFlagsMode(1);
    RenderCameraMatrix.SetIdentity();
    ASSERT_EQ(SetupRenderRegion(), 1);
  }
  const RecordingRenderServices::Bucket* BucketOf(std::int16_t handle) const {
    for (const auto& b : renderer.buckets)
      if (b.entry == (static_cast<std::uint16_t>(handle) | 0x8000u)) return &b;
    return nullptr;
  }

  SizedProducer display{640, 480};
  RecordingPicture picture{640, 480};
};

// A clock that moves on by a fixed step at every reading.
class SteppingClock : public platform::ClockSource {
 public:
  explicit SteppingClock(std::uint64_t stepMs) : step_(stepMs * 1'000'000) {}
  std::uint64_t nanoseconds() override { return now_ += step_; }
  void sleep(std::uint64_t ns) override { now_ += ns; }

 private:
  std::uint64_t step_;
  std::uint64_t now_ = 0;
};

// Counts the polls and stops the render from the given poll on.
class CountingContext : public SceneContext {
 public:
  explicit CountingContext(int stopAt) : stopAt_(stopAt) {}
  int PollUserAbort(int) override {
    if (++polls >= stopAt_) RenderStatus = 1;
    return RenderStatus != 0 ? 1 : 0;
  }
  int polls = 0;

 private:
  int stopAt_;
};

TEST_F(FrameTest, FrameTimeIsReadFromThePlatformClock) {
  CubeAt(10);
  SetRenderFlagsMode(1);
  platform::SetClockSource(std::make_shared<SteppingClock>(7));
  const int elapsed = RenderFrame();
  platform::SetClockSource(nullptr);
  EXPECT_EQ(elapsed, 7);
}

TEST_F(FrameTest, OutlinesPollAtMostOnceASecond) {
  std::vector<std::vector<std::uint16_t>> faces(40, std::vector<std::uint16_t>{0, 1, 3});
  const BuiltModel built = BuildModel(kCube, faces);
  GetObjectRecord(built.object)->transform.m[11] = 10;
  GetObjectRecord(built.object)->flags |= kObjectDrawn;
  CountingContext context(1000);
  SetRenderFlagsMode(0);
  platform::SetClockSource(std::make_shared<SteppingClock>(0));
  RenderFrame();
  // One poll per object of the walk (the scene camera and the mesh), none
  // inside the outlines while the clock stands still.
  const int still = context.polls;
  EXPECT_EQ(still, 2);
  platform::SetClockSource(std::make_shared<SteppingClock>(1000));
  context.polls = 0;
  RenderFrame();
  platform::SetClockSource(nullptr);
  EXPECT_EQ(context.polls, still + 4);
}

TEST_F(FrameTest, AbortAfterSomePollsStopsThePreviewWalk) {
  for (int i = 0; i < 5; ++i) CubeAt(10);
  CountingContext context(3);
  SetRenderFlagsMode(0);
  RenderFrame();
  EXPECT_EQ(context.polls, 3);
  EXPECT_EQ(RenderStatus, 1);
  EXPECT_EQ(FrameInProgress, 0);
  RenderStatus = 0;
}

TEST_F(FrameTest, FrameAskedForWhileOneRunsChangesNothing) {
  CubeAt(10);
  FrameInProgress = 1;
  RenderStatus = 5;
  EXPECT_EQ(RenderFrame(), 0);
  EXPECT_EQ(ExecuteFrame(), 0);
  EXPECT_EQ(FrameInProgress, 1);
  EXPECT_EQ(RenderStatus, 5);
  EXPECT_TRUE(renderer.calls.empty());
  EXPECT_TRUE(picture.steps.empty());
}

TEST_F(FrameTest, EmptySceneDrawsNothingNotEvenTheBackground) {
  SetRenderFlagsMode(0);
  RenderFrame();
  EXPECT_TRUE(picture.steps.empty());
  EXPECT_FALSE(renderer.Called("UpdateCameraTarget"));
  EXPECT_EQ(FrameInProgress, 0);
}

TEST_F(FrameTest, LineModeClearsToTheBackgroundAndDrawsThePreview) {
  CubeAt(10);
  SetRenderFlagsMode(0);
  BackgroundColor[0] = 0x1200;
  BackgroundColor[2] = 0x3400;
  RenderFrame();
  ASSERT_FALSE(picture.steps.empty());
  EXPECT_EQ(picture.steps[0], "Clear " + std::to_string(0x120034));
  EXPECT_FALSE(renderer.Called("RenderFrameRows"));
}

TEST_F(FrameTest, FailedFrameKeepsItsResultApartFromAFastOne) {
  CubeAt(10);
  SetRenderFlagsMode(1);
  renderer.frameTablesResult = kFrameOutOfMemory;
  EXPECT_EQ(RenderFrame(), 0);
  EXPECT_EQ(LastFrameResult, kFrameOutOfMemory);
  EXPECT_EQ(FrameInProgress, 0);
  EXPECT_TRUE(renderer.Called("ResetFrameTables"));
  renderer.frameTablesResult = 0;
  renderer.frameResult = kFrameAbortedInLights;
  RenderFrame();
  EXPECT_EQ(LastFrameResult, kFrameAbortedInLights);
  renderer.frameResult = kFrameDone;
  RenderFrame();
  EXPECT_EQ(LastFrameResult, kFrameDone);
  EXPECT_TRUE(renderer.Called("RenderFrameRows"));
}

TEST_F(FrameTest, ObjectBehindTheCameraIsSkippedButItsChildrenAreWalked) {
  const std::int16_t parent = CubeAt(-50);
  const std::int16_t child = CubeAt(100);
  Adopt(parent, child);
  PrepareIdentityCamera();
  ASSERT_EQ(PrepareObjectExtents(), 1);
  const ObjectScanExtent& p = ObjectScanExtents[static_cast<std::size_t>(parent)];
  const ObjectScanExtent& c = ObjectScanExtents[static_cast<std::size_t>(child)];
  EXPECT_EQ(p.lastLine, -1);
  ASSERT_NE(c.lastLine, -1);
  EXPECT_LE(c.firstLine, 240);
  EXPECT_GE(c.lastLine, 238);
  EXPECT_EQ(p.groupFirstLine, c.firstLine);
  EXPECT_EQ(p.groupLastLine, c.lastLine);
  const auto* bucket = BucketOf(parent);
  ASSERT_NE(bucket, nullptr);
  EXPECT_EQ(bucket->line, c.firstLine);
  EXPECT_EQ(BucketOf(child), nullptr);
}

TEST_F(FrameTest, ARegionPassOfTheLowerRowsSkipsAnObjectAboveTheCentre) {
  // A unit cube at depth 20, a little above the view's centre: rows count
  // upwards with y, so a region of the lower half (bottom limit 1, top 0)
  // misses it and one of the upper half (bottom 0, top 1) holds it.
  const std::int16_t cube = CubeAt(20);
  GetObjectRecord(cube)->transform.m[7] = 3;
  PrepareIdentityCamera();
  PassState = kPassRegion;
  for (const bool lower : {true, false}) {
    SCOPED_TRACE(lower ? "lower half" : "upper half");
    WindowLimitLeft = WindowLimitRight = 1.0;
    WindowLimitBottom = lower ? 1.0 : 0.0;
    WindowLimitTop = lower ? 0.0 : 1.0;
    ASSERT_EQ(PrepareObjectExtents(), 1);
    EXPECT_EQ(ObjectScanExtents[static_cast<std::size_t>(cube)].lastLine == -1, lower);
  }
  PassState = 0;
  WindowLimitLeft = WindowLimitRight = WindowLimitBottom = WindowLimitTop = 1.0;
}

TEST_F(FrameTest, HiddenParentEntersByItsGroupsFirstLine) {
  const std::int16_t parent = CubeAt(20);
  const std::int16_t child = CubeAt(80);
  GetObjectRecord(parent)->flags &= ~kObjectDrawn;
  Adopt(parent, child);
  PrepareIdentityCamera();
  ASSERT_EQ(PrepareObjectExtents(), 1);
  const ObjectScanExtent& p = ObjectScanExtents[static_cast<std::size_t>(parent)];
  const ObjectScanExtent& c = ObjectScanExtents[static_cast<std::size_t>(child)];
  EXPECT_EQ(p.lastLine, -1);
  EXPECT_EQ(p.groupFirstLine, c.firstLine);
  const auto* bucket = BucketOf(parent);
  ASSERT_NE(bucket, nullptr);
  EXPECT_EQ(bucket->line, c.groupFirstLine);
}

TEST_F(FrameTest, SphericalCameraProjectsVerticesAndOpensAtTheTop) {
  const std::int16_t cube = CubeAt(10);
  Matrix4 identity{};
  identity.SetIdentity();
  SetCameraTransform(&identity);
  SetCameraRotation(&identity);
  ResetSphericalAngles();
  SphericalProjectionOn = 1;
  PrepareIdentityCamera();
  ASSERT_EQ(PrepareObjectExtents(), 1);
  const ObjectScanExtent& e = ObjectScanExtents[static_cast<std::size_t>(cube)];
  EXPECT_EQ(e.firstLine, RenderRegion.top);
  EXPECT_GE(e.lastLine, e.firstLine);
  EXPECT_LT(DepthRange[0], DepthRange[1]);
  ASSERT_NE(BucketOf(cube), nullptr);
}

TEST_F(FrameTest, DoubledViewportReaching8192RendersUndoubled) {
  SetRenderFlagsMode(2);
  RenderOptionByte |= kRasterDoubleResolution;
  display.width = 4096;
  display.height = 3001;
  SetViewport(0, 0, 4095, 3000);
  ASSERT_EQ(SetupRenderRegion(), 1);
  EXPECT_EQ(DoubledViewportLeft, -1);
  int l, t, r, b;
  GetViewport(&l, &t, &r, &b);
  EXPECT_EQ(r, 4095);
  EXPECT_EQ(RenderRegion.right, 4095);

  SetViewport(0, 0, 639, 479);
  ProjectionCentre[0] = 100;
  ASSERT_EQ(SetupRenderRegion(), 1);
  EXPECT_EQ(DoubledViewportLeft, 0);
  GetViewport(&l, &t, &r, &b);
  EXPECT_EQ(r, 1279);
  EXPECT_EQ(b, 959);
  EXPECT_EQ(RenderRegion.bottom, 959);
  EXPECT_EQ(ProjectionCentre[0], 200);

  display.width = 5000;
  EXPECT_EQ(SetupRenderRegion(), 0);
  EXPECT_EQ(RenderStatus, 1);
  EXPECT_EQ(FrameTooLargeFlag, 1);
  RenderOptionByte &= static_cast<std::uint8_t>(~kRasterDoubleResolution);
}

TEST_F(FrameTest, DoubledFramePutsTheViewportBack) {
  CubeAt(10);
  SetRenderFlagsMode(2);
  RenderOptionByte |= kRasterDoubleResolution;
  RenderFrame();
  int l, t, r, b;
  GetViewport(&l, &t, &r, &b);
  EXPECT_EQ(r, 639);
  EXPECT_EQ(b, 479);
  RenderOptionByte &= static_cast<std::uint8_t>(~kRasterDoubleResolution);
}

TEST_F(FrameTest, RedrawDuringAFrameStillDrawsOverlaysAndResetsTheMode) {
  SetRenderFlagsMode(0);
  FrameInProgress = 1;
  RedrawScene();
  EXPECT_TRUE(renderer.Called("DrawSpotConeOverlay"));
  EXPECT_TRUE(renderer.Called("AnimDrawMotionPaths"));
  EXPECT_EQ(RenderFlagsMode, 0);
  SetRenderFlagsMode(2);
  RedrawScene();
  EXPECT_EQ(RenderFlagsMode, 0);
  EXPECT_EQ(RoundAtConversion, 0);
  int l, t, r, b;
  GetViewport(&l, &t, &r, &b);
  EXPECT_EQ(r, 639);
  EXPECT_EQ(CurrentViewKind, 1);
}

TEST_F(FrameTest, PrePassFailingInPassAPutsTheCallersViewportBack) {
  SetViewport(10, 20, 300, 200);
  renderer.passAResult = 0;
  SetRenderFlagsMode(2);
  RenderEnvironmentPrePass();
  int l, t, r, b;
  GetViewport(&l, &t, &r, &b);
  EXPECT_EQ(l, 10);
  EXPECT_EQ(t, 20);
  EXPECT_EQ(r, 300);
  EXPECT_EQ(b, 200);
  EXPECT_EQ(RenderFlagsMode, 0);
  EXPECT_FALSE(renderer.Called("PassB 0"));
}

TEST_F(FrameTest, PrePassShowsStatusAndProgressOnlyWhenMapsAreBuilt) {
  RecordingPicture surface(10, 10);
  renderer.surface = &surface;
  SetRenderFlagsMode(2);
  RenderEnvironmentPrePass();
  EXPECT_TRUE(surface.steps.empty());
  EXPECT_TRUE(renderer.Called("PassA 0"));
  EXPECT_TRUE(renderer.Called("PassB 0"));

  RenderOptions |= kOptionMapPassA;
  renderer.mapsToBuild = 2;
  renderer.calls.clear();
  SetRenderFlagsMode(2);
  RenderEnvironmentPrePass();
  EXPECT_TRUE(renderer.Called("PrepareEnvironmentLinks"));
  EXPECT_TRUE(renderer.Called("PassA 4"));
  EXPECT_TRUE(renderer.Called("PassB 4"));
  const std::vector<std::string> expected = {"Message 18", "Progress 0", "Message 0"};
  EXPECT_EQ(surface.steps, expected);

  RenderPurpose = kPurposeMovie;
  surface.steps.clear();
  RenderEnvironmentPrePass();
  EXPECT_TRUE(surface.steps.empty());
}

TEST_F(FrameTest, StageTextIsCutAndRestoredFromBeforeTheFirstSet) {
  SetRenderStageText("Environment Maps...and more");
  EXPECT_STREQ(GetRenderStageText(), "Environment Maps..");
  SetRenderStageText("Second");
  RestoreRenderStageText();
  EXPECT_STREQ(GetRenderStageText(), "");
  RestoreRenderStageText();
  EXPECT_STREQ(GetRenderStageText(), "");
}

TEST_F(FrameTest, FinishedJobRecordsTheDisplaySizeWithoutAnOutput) {
  RenderJob.progress = 7;
  EXPECT_EQ(FinishRenderJob(), 7);
  EXPECT_EQ(LastRenderJob.width, 640);
  EXPECT_EQ(LastRenderJob.bitDepth, 32);
  EXPECT_STREQ(LastRenderJob.title, "Untitled");
  PassState = kPassMarked;
  EXPECT_EQ(FinishRenderJob(), kPassMarked);
}

}  // namespace
