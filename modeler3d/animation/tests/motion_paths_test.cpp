/*
 * Checks how motion paths are computed, stored, drawn and erased. RecordingPaths replaces the
 * drawing services: its fields steer display settings, cancelling and the device, and its log
 * shows what was drawn in which order. Moving builds compiled objects for AnimDrawMotionPaths,
 * which fills the global MotionPaths with directory entries and points. Tests then look a path up
 * with AnimFindPath or compare the log. The scenes last 60 frames, which makes 61 points for a
 * path in one view.
 */
#include "animation/motion_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "animation/anim_state.h"
#include "animation/compile.h"
#include "animation/node_store.h"
#include "animation/snapshots.h"
#include "animation_fixture.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "render/devices/render_device.h"
#include "scene/camera_records.h"

namespace {

// Draws into a log; x is 100 + 10 x world x, shifted by 1000 a view.
class RecordingPaths : public MotionPathServices {
 public:
  bool WireframeDisplay() override { return wireframe; }
  bool ThreeViews() override { return threeViews; }
  bool ViewsCancelled() override { return cancelFlag; }
  void ClearViewsCancel() override { cancelFlag = false; }
  void SetViewsCancel() override { cancelFlag = true; }
  // Answers 1 on a single call, the one numbered cancelAtCheck. Counting starts at 1, so the
  // default of -1 is never reached.
  int CheckCancel() override { return ++checks == cancelAtCheck ? 1 : 0; }
  bool DeviceReady() override { return device; }
  void SetDevicePath(std::int16_t h, const Vector3*, int count) override {
    calls.push_back("DevicePath " + std::to_string(h) + " " + std::to_string(count));
  }
  void BeginDrawing() override {}
  void EndDrawing() override {}
  void Project(int view, const Vector3& world, float* x, float* y, float* depth) override {
    *x = 100.0f + 10.0f * world.x + 1000.0f * (view - 1);
    *y = 50.0f;
    *depth = world.z;
  }
  void SetLineColor(std::uint16_t r, std::uint16_t, std::uint16_t, std::uint16_t) override {
    // Only red is logged. It arrives as the colour byte times 256, so a red of 10 reads 2560.
    calls.push_back("Color " + std::to_string(r));
  }
  void MoveTo(int x, int y) override { calls.push_back("Move " + std::to_string(x) + " " + std::to_string(y)); }
  void LineTo(int x, int y) override { calls.push_back("Line " + std::to_string(x) + " " + std::to_string(y)); }
  bool MarkTenths() override { return tenths; }

  std::vector<std::string> calls;
  bool tenths = false;
  bool wireframe = true;
  bool threeViews = false;
  bool cancelFlag = false;
  bool device = false;
  int checks = 0;
  int cancelAtCheck = -1;
};

class MotionPathTest : public AnimationFixture {
 protected:
  void SetUp() override {
    AnimationFixture::SetUp();
    InstallMotionPathServices(&paths);
    AnimationModeFlag = 1;
    Animation.timeScale = 100.0 / 30.0;  // a duration unit a frame: 61 frames
  }
  void TearDown() override {
    // The paths are cleared before the services are taken away. The camera handle is global and
    // would otherwise carry over into the next test.
    AnimClearPaths();
    InstallMotionPathServices(nullptr);
    ActiveCameraHandle = -1;
    AnimationFixture::TearDown();
  }
  // Objects moving 0.1 a frame along x, keyframes every 30 frames.
  std::vector<std::int16_t> Moving(int n) {
    // An object gets two intervals of 30 frames with a move of 3 in each, so x is 3 at frame 31
    // and 6 at frame 61.
    std::vector<std::int16_t> handles;
    for (int k = 0; k < n; ++k) {
      const std::int16_t h = NewObject();
      const std::vector<std::int32_t> headers = AddIntervals(h, {30.0f, 30.0f, 0.0f});
      for (int interval = 0; interval < 2; ++interval) {
        std::int32_t at = headers[interval];
        const float move = 3.0f;
        EXPECT_EQ(AnimAppendEffect(h, &at, 35, &move, 4, 0, &kLinearEase), 1);
      }
      GetObjectRecord(h)->flags |= kObjectAnimState27;
      GetObjectRecord(h)->color[0] = static_cast<std::uint8_t>(10 + k);
      handles.push_back(h);
    }
    // One snapshot is created for the whole group once the lists are built; each record is then
    // appended before its object is compiled.
    EXPECT_EQ(AnimSnapshotCreateObjects(kSnapshotA), 1);
    for (std::int16_t h : handles) {
      EXPECT_EQ(AnimBufferAppendA(GetObjectRecord(h), h), 1);
      GetObjectRecord(h)->flags |= kObjectAnimState25;
      EXPECT_EQ(AnimCompileObject(h), 1);
    }
    return handles;
  }
  RecordingPaths paths;
};

TEST_F(MotionPathTest, OnePointAFrameInEveryView) {
  for (bool three : {false, true}) {
    paths.threeViews = three;
    const std::int16_t h = Moving(1)[0];
    AnimDrawMotionPaths();
    int entry = -1;
    std::int32_t first = 0, last = 0;
    // The result is the number of views holding a path, or -1 for none. The first and last indices
    // are inclusive, so three views give 3 * 61 = 183 points in one run.
    ASSERT_EQ(AnimFindPath(h, &entry, &first, &last), three ? 3 : 1);
    EXPECT_EQ(MotionPaths.directory[entry].points, 61);
    EXPECT_EQ(last - first + 1, three ? 183 : 61);
    const PathPoint* points = &MotionPaths.points[first];
    EXPECT_EQ(points[0].flags, kPathFirst | kPathKeyframe);
    EXPECT_EQ(points[1].flags, kPathPoint);
    EXPECT_EQ(points[30].flags, kPathKeyframe);  // frame 31 starts the second interval
    // Index 30 lies 30 frames into the motion: 3 units at 10 pixels each, added to 100, give 130.
    EXPECT_FLOAT_EQ(points[30].x, 100.0f + 10.0f * 3.0f);
    EXPECT_FLOAT_EQ(points[60].x, 100.0f + 10.0f * 6.0f);
    if (three) {
      EXPECT_FLOAT_EQ(points[61].x, 1100.0f);
    }
    AnimClearPaths();
    paths.calls.clear();
  }
}

TEST_F(MotionPathTest, TheFirstPointLiftsThePenAndKeyframesGetABar) {
  Moving(1);
  AnimDrawMotionPaths();
  ASSERT_GE(paths.calls.size(), 8u);
  // The first point: a colour, its marker and no line to it.
  const std::vector<std::string> start(paths.calls.begin(), paths.calls.begin() + 7);
  // The point is at (100, 50). Its marker is three upright strokes at x 99 to 101, each from y 47
  // to 53.
  EXPECT_EQ(start, (std::vector<std::string>{"Color 2560", "Move 99 47", "Line 99 53", "Move 100 47", "Line 100 53",
                                              "Move 101 47", "Line 101 53"}));
  // The second point is joined to the first.
  const std::vector<std::string> next(paths.calls.begin() + 7, paths.calls.begin() + 10);
  // One frame moves the object 0.1 units, which is one pixel.
  EXPECT_EQ(next, (std::vector<std::string>{"Color 2560", "Move 100 50", "Line 101 50"}));
}

TEST_F(MotionPathTest, TheActiveCameraGetsNoPathAndADeviceGetsWorldPoints) {
  const std::vector<std::int16_t> h = Moving(2);
  ActiveCameraHandle = h[0];
  paths.device = true;
  AnimDrawMotionPaths();
  EXPECT_EQ(AnimFindPath(h[0], nullptr, nullptr, nullptr), -1);
  EXPECT_EQ(AnimFindPath(h[1], nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(paths.calls.back(), "DevicePath " + std::to_string(h[1]) + " 61");
  // Searching backwards from position 0 matches only a prefix, so this asks that no logged call
  // begins with Line.
  for (const std::string& call : paths.calls) EXPECT_EQ(call.rfind("Line", 0), std::string::npos) << call;
}

TEST_F(MotionPathTest, CancellingKeepsTheFinishedPathsAndErasesTheOneBeingComputed) {
  const std::vector<std::int16_t> h = Moving(3);
  // With one check a point, the first two paths use 122 checks and number 127 falls on the fifth
  // point of the third.
  paths.cancelAtCheck = 2 * 61 + 5;
  AnimDrawMotionPaths();
  EXPECT_EQ(MotionPaths.directory.size(), 2u);
  EXPECT_EQ(AnimFindPath(h[2], nullptr, nullptr, nullptr), -1);
  EXPECT_EQ(MotionPaths.points.size(), 2u * 61u);
  EXPECT_TRUE(paths.cancelFlag);  // the views learn the pass was stopped
  // Erasing draws in the background colour.
  EXPECT_NE(std::find(paths.calls.begin(), paths.calls.end(), "Color 0"), paths.calls.end());
}

TEST_F(MotionPathTest, TheToggleHidesAndShowsThePaths) {
  const std::int16_t h = Moving(1)[0];
  AnimDrawMotionPaths();
  EXPECT_STREQ(TogglePathsText(), "&Hide Paths");
  AnimTogglePaths();
  EXPECT_FALSE(Animation.showPaths);
  EXPECT_STREQ(TogglePathsText(), "Show Paths");
  EXPECT_EQ(AnimFindPath(h, nullptr, nullptr, nullptr), 1);  // erased from view, kept
  AnimTogglePaths();
  EXPECT_TRUE(Animation.showPaths);
  EXPECT_EQ(MotionPaths.directory.size(), 1u);
  AnimErasePath(h);
  EXPECT_EQ(AnimFindPath(h, nullptr, nullptr, nullptr), -1);
  EXPECT_EQ(GetObjectRecord(h)->flags & kObjectAnimState27, 0u);
  // Outside wireframe display nothing is computed.
  paths.wireframe = false;
  // AnimErasePath cleared this flag, so it is raised again; otherwise the empty directory below
  // would say nothing about the display setting.
  GetObjectRecord(h)->flags |= kObjectAnimState27;
  AnimDrawMotionPaths();
  EXPECT_TRUE(MotionPaths.directory.empty());
}

TEST_F(MotionPathTest, TheActiveViewsReadyDeviceReceivesThePath) {
  // With the recorder removed, the default services take over and pass the path on to
  // ActiveRenderDevice.
  InstallMotionPathServices(nullptr);
  const std::unique_ptr<RenderDevice> device(CreateRenderDevice(2));
  ActiveRenderDevice = device.get();
  const std::int16_t h = Moving(1)[0];
  AnimDrawMotionPaths();
  const MotionPath* path = device->FindMotionPath(h);
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->points.size(), 61u);
  AnimErasePath(h);
  EXPECT_EQ(device->FindMotionPath(h), nullptr);
  // The global only borrows the device, so it is reset before the unique_ptr destroys it at the
  // end of the test.
  ActiveRenderDevice = nullptr;
}

// At 30 frames a second every third frame from frame 4 falls on a tenth: a
// pixel at the previous point in the complement of the object's colour.
TEST_F(MotionPathTest, TenthsOfASecondAreMarkedWhenTheSettingsAskForIt) {
  for (const bool tenths : {false, true}) {
    paths.tenths = tenths;
    paths.calls.clear();
    Moving(1);
    AnimDrawMotionPaths();
    const std::string complement = "Color " + std::to_string((255 - 10) * 256);
    std::vector<std::string> marks;
    // A mark is the complement colour followed by a move and a line, so the loop has to stop two
    // calls before the end of the log.
    for (std::size_t k = 0; k + 2 < paths.calls.size(); ++k) {
      if (paths.calls[k] == complement) marks.push_back(paths.calls[k + 1] + ", " + paths.calls[k + 2]);
    }
    // Frames 4, 7, ..., 61 make (61 - 4) / 3 + 1 = 20 marks.
    EXPECT_EQ(marks.size(), tenths ? 20u : 0u);
    if (tenths) {
      // The point before frame 4 is that of frame 3, at 0.2 units or pixel 102, and the line is
      // one pixel long.
      EXPECT_EQ(marks.front(), "Move 102 50, Line 103 50");
    }
    AnimClearPaths();
  }
}

// Keyframes every 10 frames: markers at 1, 11, ..., 61.
TEST_F(MotionPathTest, AnEditRecomputesTheSpanBetweenTheKeyframesAroundIt) {
  const std::int16_t h = NewObject();
  const std::vector<std::int32_t> headers = AddIntervals(h, {10, 10, 10, 10, 10, 10, 0});
  std::vector<std::int32_t> moves;
  for (int interval = 0; interval < 6; ++interval) {
    std::int32_t at = headers[interval];
    const float move = 1.0f;
    ASSERT_EQ(AnimAppendEffect(h, &at, 35, &move, 4, 0, &kLinearEase), 1);
    // The index now names the effect node, kept so that the edit further down can reach it.
    moves.push_back(at);
  }
  GetObjectRecord(h)->flags |= kObjectAnimState27;
  ASSERT_EQ(AnimSnapshotCreateObjects(kSnapshotA), 1);
  ASSERT_EQ(AnimBufferAppendA(GetObjectRecord(h), h), 1);
  GetObjectRecord(h)->flags |= kObjectAnimState25;
  ASSERT_EQ(AnimCompileObject(h), 1);
  AnimDrawMotionPaths();

  struct Range {
    std::int32_t frame, first, last;
    std::uint8_t editMode;
  };
  // Frame 31 is itself a marker and reaches two markers each way, 11 to 51. Going forward, frame 5
  // counts from marker 11 and reaches 31; going back it is held at 1. Frame 61 stops at the last
  // marker, frame 70 stretches the range to itself, and edit mode 1 runs on to the last marker.
  for (const Range& r : {Range{31, 11, 51, 0}, Range{5, 1, 31, 0}, Range{61, 41, 61, 0}, Range{70, 51, 70, 0},
                         Range{31, 11, 61, 1}}) {
    Animation.editMode = r.editMode;
    Animation.currentFrame = r.frame;
    std::int32_t first = 0, last = 0;
    AnimPathRange(h, r.frame, 61, &first, &last);
    EXPECT_EQ(first, r.first) << r.frame;
    EXPECT_EQ(last, r.last) << r.frame;
  }
  // Left at 1, the mode would extend the recomputed span to frame 61 instead of 51.
  Animation.editMode = 0;

  // A longer first move shifts every later frame, but only frames 11 to 51 are computed again.
  const std::vector<PathPoint> before(MotionPaths.points.begin(), MotionPaths.points.begin() + 61);
  AnimNodeAt(moves[0])->SetFloat(5, 2.0f);
  // Raised as before the first compile, since the node now differs from what was compiled.
  GetObjectRecord(h)->flags |= kObjectAnimState25;
  Animation.currentFrame = 31;
  ASSERT_EQ(AnimUpdateObject(h), 0);
  ASSERT_EQ(MotionPaths.points.size(), 61u);
  for (int i = 1; i <= 61; ++i) {
    const bool recomputed = i >= 11 && i <= 51;
    const float shift = MotionPaths.points[i - 1].x - before[i - 1].x;
    // One extra unit of move is 10 pixels. Frames 2 to 10 keep their old positions although the
    // longer move affects them too, because they lie outside the span.
    EXPECT_FLOAT_EQ(shift, recomputed ? 10.0f : 0.0f) << i;
  }
}

}  // namespace
