// The environment map pass as a whole: what it builds, and that the
// renderer's state is the same after it as before, whether it succeeds,
// fails or is stopped.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "geometry/camera_view.h"
#include "geometry/link_lists.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "images/image_buffer.h"
#include "images/scene_context.h"
#include "model_builder.h"
#include "render/background.h"
#include "render/environment_links.h"
#include "render/environment_passes.h"
#include "render/map_passes.h"
#include "render/mirror_pictures.h"
#include "render/pass_state.h"
#include "render/point_projection.h"
#include "render/raster_projection.h"
#include "render/render_state.h"
#include "render_fixture.h"
#include "scene/current_object.h"
#include "scene/light_symbols.h"

namespace {

// The renderer's globals that a map pass may change for its own duration.
struct Snapshot {
  // The object whose handle is current; the fixture below sets it to -1, so a pass that leaves its
  // own owner current is noticed.
  std::int16_t current;
  std::array<float, 16> camera;
  std::array<float, 16> cameraTransform;
  std::array<int, 4> region;
  std::array<int, 4> screenClip;
  std::uint8_t mirrorFrame;
  std::array<int, 4> viewport;
  int purpose;
  ImageSource* background;
  std::array<std::uint16_t, 3> colour;
  std::uint8_t backgroundMode;
  int spherical;
  std::uint8_t mapRender;
  std::array<std::uint8_t, 4> quality;
  std::uint32_t options;
  int passState;
  std::uint32_t objectFlags;
  std::uint32_t objectState;
  // Kept as plain addresses: the test asks whether the same camera and viewport are in force, not
  // what they hold.
  const void* environmentCamera;
  const void* environmentViewport;
  int consumers;

  // Reads the globals, the flags and state of one object and the number of consumers on the
  // display. Nothing is changed, so it can be taken at any point, even between two passes.
  static Snapshot Take(std::int16_t object, ImageProducer& display) {
    Snapshot s{};
    s.current = CurrentObjectHandle;
    Matrix4 m{};
    GetCameraRotation(&m);
    std::memcpy(s.camera.data(), m.m, sizeof m.m);
    GetCameraTransform(&m);
    std::memcpy(s.cameraTransform.data(), m.m, sizeof m.m);
    s.region = {RenderRegion.left, RenderRegion.top, RenderRegion.right, RenderRegion.bottom};
    s.screenClip = {ScreenClipLeft, ScreenClipRight, ScreenClipBottom, ScreenClipTop};
    s.mirrorFrame = MirrorFrameFlag;
    GetViewport(&s.viewport[0], &s.viewport[1], &s.viewport[2], &s.viewport[3]);
    s.purpose = RenderPurpose;
    // Compares the picture's identity and not its pixels.
    s.background = BackgroundPictureHandle.GetImage();
    s.colour = {BackgroundColor[0], BackgroundColor[1], BackgroundColor[2]};
    s.backgroundMode = BackgroundMode;
    s.spherical = SphericalProjectionOn;
    s.mapRender = MapRenderFlag;
    s.quality = {RoundAtConversion, SubPixelMode, HighQualityFlag, HighlightsFlag};
    s.options = RenderOptions;
    s.passState = PassState;
    // Bit 30 also holds the selection's match cache, rebuilt by any selection query.
    s.objectFlags = GetObjectRecordRaw(object)->flags & ~0x40000000u;
    s.objectState = GetObjectRecordRaw(object)->state;
    s.environmentCamera = EnvironmentCamera;
    s.environmentViewport = EnvironmentViewport;
    // A picture still attached to the display after a pass would show as one consumer too many.
    s.consumers = display.GetConsumerCount();
    return s;
  }
  // Compares member by member, the floats without tolerance. A pass therefore has to put back the
  // saved matrices themselves; a matrix worked out again with a small rounding difference would
  // count as changed.
  bool operator==(const Snapshot&) const = default;
};

// GoogleTest finds this through the namespace of Snapshot and uses it when a comparison fails. It
// prints part of the fields, so two equal lines in a failure mean that the difference is in a
// field not listed here, such as the camera or the colour.
void PrintTo(const Snapshot& s, std::ostream* os) {
  *os << "current " << s.current << " purpose " << s.purpose << " spherical " << s.spherical << " options 0x"
      << std::hex << s.options << " flags 0x" << s.objectFlags << " state 0x" << s.objectState << std::dec
      << " viewport " << s.viewport[0] << "," << s.viewport[1] << "," << s.viewport[2] << "," << s.viewport[3]
      << " map " << int{s.mapRender} << " consumers " << s.consumers;
}

// Stops once the pictures are being rendered.
class StopInPicture : public SceneContext {
 public:
  // The flag is 0 while the coordinates are worked out, so the first sub-pass runs through and the
  // stop comes in the second.
  int PollUserAbort(int) override { return MapRenderFlag; }
};

class StopAtOnce : public SceneContext {
 public:
  int PollUserAbort(int) override { return 1; }
};

// Sets up a cube seen by a 640 x 480 display, with one kind-3 map over the whole model. Its
// picture starts at 4 x 4, a size no pass here produces, so a size of 4 x 4 afterwards means that
// nothing was rendered into it.
class EnvironmentPassTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    ActiveDisplayProducer = &display;
    ForgetMapPictureWindows();
    std::vector<ModelVertex> v;
    // The bits of k choose the signs of x, y and z: k = 5 gives (1, -1, 1). Corners 0 to 3 thus
    // lie at z = -1 and 4 to 7 at z = 1, and the two polygons are these opposite faces.
    for (int k = 0; k < 8; ++k) v.push_back({k & 1 ? 1.0f : -1.0f, k & 2 ? 1.0f : -1.0f, k & 4 ? 1.0f : -1.0f});
    built = BuildModel(v, {{0, 1, 3, 2}, {4, 6, 7, 5}});
    ComputeModelBoundingBox(built.model);
    GetObjectRecordRaw(built.object)->flags |= kObjectDrawn | kObjectInUse;
    picture = std::make_unique<ImageHandle::Entry>();
    picture->image = std::make_unique<ImageBuffer>(ImageDesc{4, 4, PixelFormat(pixel_code::kRgba32)});
    picture->valid = true;
    LinkRecord link{};
    // Kind 3 sits in bits 8 and 9; the mirror tests rewrite this word to make the same link kind
    // 2.
    link.flags = kLinkInUse | (3u << 8) | 0x40000;
    link.picture = picture.get();
    LinkOwner(link) = static_cast<std::uint16_t>(built.object);
    ASSERT_EQ(AddModelLink(built.model, &link, &number), 0);
    GetObjectRecordRaw(built.object)->state |= 0x4;
    RenderOptions |= kOptionEnvironmentMaps | kOptionMapPassA;
    // Mode 2 is the full render mode; below it the passes return success without doing anything.
    SetRenderFlagsMode(2);
    SetViewport(0, 0, 639, 479);
    CurrentObjectHandle = -1;
  }
  void TearDown() override {
    ForgetMapPictureWindows();
    ActiveDisplayProducer = nullptr;
    RenderFixture::TearDown();
  }
  std::pair<int, int> PictureSize() {
    int size[2] = {0, 0};
    picture->image->GetSize(size);
    return {size[0], size[1]};
  }
  SizedProducer display{640, 480};
  BuiltModel built;
  // Owned here, while the link holds a bare pointer to it; the entry must outlive the passes that
  // render into it.
  std::unique_ptr<ImageHandle::Entry> picture;
  std::int32_t number = -1;
};

TEST_F(EnvironmentPassTest, AnAutomaticPictureIsRenderedAndEverythingPutBack) {
  const Snapshot before = Snapshot::Take(built.object, display);
  int counter = 0;
  // The first argument is the total for the progress display. Any total above 0 lets the counter
  // advance, and 0 leaves it alone, as the next test shows.
  EXPECT_EQ(RunEnvironmentPassA(10, &counter), 1);
  EXPECT_EQ(Snapshot::Take(built.object, display), before);
  EXPECT_EQ(counter, 2) << "one step for each sub-pass";
  const float* window = MapPictureWindow(static_cast<std::uint16_t>(number));
  ASSERT_GE(window[0], 0.0f);
  // The window starts at 0 and its last column and row are inclusive, so a window ending at 299
  // needs a picture 300 wide.
  EXPECT_EQ(PictureSize(), std::make_pair(static_cast<int>(window[2]) + 1, static_cast<int>(window[3]) + 1));
  EXPECT_TRUE(renderer.Called("PrepareFrameTables")) << "a frame was rendered";
}

// Runs the same pass with three causes of failure. Each has to return 0, set the render mode to 0
// and leave the rest of the snapshot as it was.
TEST_F(EnvironmentPassTest, AFailedOrStoppedPassPutsEverythingBackButTheRenderMode) {
  struct Case {
    const char* name;
    int stop;  // 0 an unreadable owner, 1 stopped in the coordinates, 2 stopped in the picture
  };
  for (const Case c : {Case{"unreadable owner", 0}, Case{"stopped at once", 1}, Case{"stopped in the picture", 2}}) {
    SCOPED_TRACE(c.name);
    // Needed in each round, since the failure before it has set the mode to 0 and the pass would
    // then return success without running.
    SetRenderFlagsMode(2);
    LinkRecord orphan{};
    std::int32_t orphanNumber = -1;
    if (c.stop == 0) {
      orphan.flags = kLinkInUse | (3u << 8);
      // No object with this number exists, so the pass fails when it comes to read the owner.
      LinkOwner(orphan) = 400;
      ASSERT_EQ(AllocLinkRecord(&orphan, &orphanNumber), 0);
    }
    // Lives until the end of the round, so that the pass can poll it and the next round starts
    // without it.
    std::unique_ptr<SceneContext> context;
    if (c.stop == 1) context = std::make_unique<StopAtOnce>();
    if (c.stop == 2) context = std::make_unique<StopInPicture>();
    Snapshot before = Snapshot::Take(built.object, display);
    int counter = 0;
    EXPECT_EQ(RunEnvironmentPassA(0, &counter), 0);
    EXPECT_EQ(counter, 0) << "no progress without a total";
    EXPECT_EQ(RenderFlagsMode, 0) << "the display goes back to editing";
    Snapshot after = Snapshot::Take(built.object, display);
    // The quality settings change along with the render mode, so they are blanked on both sides
    // and the rest is compared exactly.
    before.quality = after.quality = {};
    EXPECT_EQ(after, before);
    // Takes the link out of use; otherwise the later rounds would fail on its owner and not
    // through their own stop.
    if (orphanNumber >= 0) GetLinkRecord(orphanNumber)->flags = 0;
  }
}

TEST_F(EnvironmentPassTest, NoPassRunsBelowTheFullRenderModeOrWithoutMaps) {
  SetRenderFlagsMode(1);
  int counter = 0;
  // Having nothing to do counts as success, so the result alone does not show that the pass was
  // skipped; the picture size and the recorded calls do.
  EXPECT_EQ(RunEnvironmentPassA(4, &counter), 1);
  EXPECT_EQ(PictureSize(), std::make_pair(4, 4));
  EXPECT_FALSE(renderer.Called("PrepareFrameTables"));

  SetRenderFlagsMode(2);
  RenderOptions &= ~kOptionEnvironmentMaps;
  EXPECT_EQ(RunEnvironmentPassA(4, &counter), 1);
  EXPECT_EQ(counter, 0);
  EXPECT_EQ(PictureSize(), std::make_pair(4, 4));
}

TEST_F(EnvironmentPassTest, ARegionPassSkipsOwnersOutsideItsVolume) {
  // Moved aside, the cube is still in the full view but outside a narrow
  // region round the view's middle.
  GetObjectRecordRaw(built.object)->transform.Translate(2.5, 0, 0);
  PassState = kPassRegion;
  // With limits of 0.01 the region covers a hundredth of the half-window on each side of the
  // centre, which a cube moved by 2.5 does not reach.
  WindowLimitLeft = WindowLimitRight = WindowLimitBottom = WindowLimitTop = 0.01;
  const Snapshot before = Snapshot::Take(built.object, display);
  int counter = 0;
  EXPECT_EQ(RunEnvironmentPassA(4, &counter), 1);
  EXPECT_EQ(counter, 0);
  EXPECT_EQ(PictureSize(), std::make_pair(4, 4));
  EXPECT_EQ(Snapshot::Take(built.object, display), before) << "the marks are cleared again";

  WindowLimitLeft = WindowLimitRight = WindowLimitBottom = WindowLimitTop = 1.0;
  // The pass state is still that of a region. With the limits at 1.0 the region takes in the whole
  // view, so the same owner is now rendered, in two steps.
  EXPECT_EQ(RunEnvironmentPassA(4, &counter), 1);
  EXPECT_EQ(counter, 2);
  EXPECT_NE(PictureSize(), std::make_pair(4, 4));
  EXPECT_EQ(Snapshot::Take(built.object, display), before);
}

// A kind-2 map over the whole cube: a mirror in the plane of its first face, z = -1.
class MirrorPassTest : public EnvironmentPassTest {
 protected:
  void SetUp() override {
    EnvironmentPassTest::SetUp();
    LinkRecord* link = GetLinkRecord(number);
    link->flags = kLinkInUse | (2u << 8) | 0x40000;
    // A kind-2 map goes with bit 0x40 of the owner's state, where the kind-3 map had 0x4.
    GetObjectRecordRaw(built.object)->state = (GetObjectRecordRaw(built.object)->state & ~0x4u) | 0x40;
    // An assignment, so that options left on by the base fixture do not take part.
    RenderOptions = kOptionEnvironmentMaps | kOptionMapPassA;
  }
  // Inverts the view matrix of the current camera. Applied to view points it gives world points:
  // (0, 0, 0) becomes the eye, and (0, 0, 1) and (0, 1, 0) become points ahead of it and above it.
  static Matrix4 WorldFromView() {
    Matrix4 transform{}, view{}, inverse{};
    GetCameraTransform(&transform);
    ComputeViewMatrix(&transform, &view);
    view.GetInverse(inverse);
    return inverse;
  }
  static Vector3 At(const Matrix4& m, Vector3 p) {
    Vector3 out{};
    m.TransformPoint(out, p);
    return out;
  }
  // Reflects in the plane z = -1: a point at z = 0 goes to -2, one at z = 3 to -5, and one on the
  // face stays where it is.
  static Vector3 ReflectedInFace(Vector3 p) { return {p.x, p.y, -2 - p.z}; }
};

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3) << what;
}

// Works out the reflected eye, forward and up points beforehand, then compares them with the
// camera in force while the frame is rendered. The checks inside the frame are needed because
// everything is put back by the time the pass returns.
TEST_F(MirrorPassTest, TheReflectedCameraRendersTheMirrorsWindowAndEverythingIsPutBack) {
  const Matrix4 before = WorldFromView();
  const Vector3 eye = ReflectedInFace(At(before, {0, 0, 0}));
  const Vector3 forward = ReflectedInFace(At(before, {0, 0, 1}));
  const Vector3 up = ReflectedInFace(At(before, {0, 1, 0}));
  // Shows that the callback ran; without it, a pass that rendered no frame would skip all the
  // checks inside unnoticed.
  bool framed = false;
  renderer.duringFrame = [&] {
    framed = true;
    EXPECT_EQ(MirrorFrameFlag, 1);
    EXPECT_EQ(RenderPurpose, kPurposeEnvironmentFace);
    EXPECT_EQ(GetObjectRecordRaw(built.object)->flags & kObjectDrawn, 0u) << "the mirror is hidden from itself";
    const Matrix4 mirror = WorldFromView();
    ExpectNear(At(mirror, {0, 0, 0}), eye, "eye");
    ExpectNear(At(mirror, {0, 0, 1}), forward, "forward");
    // The picture is reversed left to right, so only the up point is the reflected one.
    ExpectNear(At(mirror, {0, 1, 0}), up, "up");
    // In the frame the clip stages work in, the plane passes through the
    // face and keeps what lies before the real mirror.
    Matrix4 transform{}, view{};
    GetCameraTransform(&transform);
    ComputeViewMatrix(&transform, &view);
    // Refreshes NormalisedViewMatrix for the mirror camera, which the plane check below reads.
    SetupPointProjection(view);
    // Signed value of the mirror plane at a world point, taken in view space. Negative is the side
    // that is kept, as in the clip stage tests.
    const auto plane = [](Vector3 world) {
      const Vector3 p = At(NormalisedViewMatrix, world);
      return MirrorPlane[0] * p.x + MirrorPlane[1] * p.y + MirrorPlane[2] * p.z + MirrorPlane[3];
    };
    // Two opposite corners of the face give 0, so the plane passes through both of them.
    EXPECT_NEAR(plane({-1, -1, -1}), 0, 1e-4);
    EXPECT_NEAR(plane({1, 1, -1}), 0, 1e-4);
    EXPECT_LT(plane({0, 0, 0}), 0) << "the cube is seen in the mirror";
    EXPECT_GT(plane({0, 0, -3}), 0) << "what lies behind the mirror is clipped";
    // The screen clip bounds hold the window, its lowest row first.
    EXPECT_EQ(ScreenClipBottom, RenderRegion.top);
    EXPECT_EQ(ScreenClipTop, RenderRegion.bottom);
    // The two limits add up to the window's height in half-screens: the whole screen gives 1 + 1 =
    // 2 and an empty window 0.
    EXPECT_GT(WindowLimitBottom + WindowLimitTop, 0) << "a window of some height";
    // The window's lowest frame row, first column, reaches the picture's
    // last row, first column.
    const std::uint8_t red[4] = {0, 0, 255, 255};
    // Frame rows count upwards and display rows downwards: frame row 100 is display row 379 on a
    // display 480 high.
    const int y = 479 - RenderRegion.top;
    // Right and bottom are exclusive here, so the span is a single pixel.
    const Rect span{RenderRegion.left, y, RenderRegion.left + 1, y + 1};
    const PixelFormat format(pixel_code::kRgba32);
    display.BroadcastPutRowSpan(&span, red, &format);
  };
  const Snapshot kept = Snapshot::Take(built.object, display);
  int counter = 0;
  EXPECT_EQ(RunEnvironmentPassB(10, &counter), 1);
  // The callback refers to local variables of this test, so it is removed before they go out of
  // scope.
  renderer.duringFrame = nullptr;
  EXPECT_TRUE(framed);
  EXPECT_EQ(Snapshot::Take(built.object, display), kept);
  EXPECT_EQ(counter, 2) << "one step for each sub-pass";
  const LinkRecord* link = GetLinkRecord(number);
  const std::int32_t* w = link->quad814;  // the window words
  EXPECT_GE(w[0], 0);
  EXPECT_GE(w[1], 0);
  EXPECT_LE(w[2], 639);
  EXPECT_LE(w[3], 479);
  EXPECT_LT(w[0], w[2]);
  // The window words are left, top, right and bottom, with the last column and row included; hence
  // the + 1 on each side.
  EXPECT_EQ(PictureSize(), std::make_pair(w[2] - w[0] + 1, w[3] - w[1] + 1));
  auto* shown = static_cast<ImageBuffer*>(picture->image.get());
  EXPECT_EQ(shown->GetPixelAddress(0, w[3] - w[1])[2], 255);
  // The neighbouring pixel stays 0, so the single pixel sent landed in the first column without
  // spreading.
  EXPECT_EQ(shown->GetPixelAddress(1, w[3] - w[1])[2], 0);
  EXPECT_EQ(link->quad813[0], 0) << "the crop";
  EXPECT_EQ(link->quad813[3], -1);
}

TEST_F(MirrorPassTest, AMirrorOnOnePolygonMarksItsPolygonForTheFrameOnly) {
  // The map on the first face alone, in place of the model's.
  LinkRecord own = *GetLinkRecord(number);
  own.flags &= ~0x40000u;
  // The model's own map is taken out of use after it has been copied, so that the pass finds one
  // mirror and not two.
  GetLinkRecord(number)->flags = 0;
  std::int32_t single = -1;
  ASSERT_EQ(AllocLinkRecord(&own, &single), 0);
  ASSERT_EQ(InsertModelLinkIndex(built.model, 1, static_cast<std::uint16_t>(single)), 0);
  ModelPolygon* face = GetModelPolygon(built.model, 0);
  // Slot 1 is where the new link was inserted, behind the model's own in slot 0. The polygon names
  // that slot, has one layer and carries flag 0x10 for having it.
  face->linkSlot = 1;
  face->vectorsPerSide = 1;
  face->flags |= 0x10;
  HighQualityFlag = 1;
  // Bit 0x400 is the mark that the pass puts on the polygons of the mirror while its frame is
  // rendered.
  const auto marked = [&](int p) { return (GetModelPolygon(built.model, p)->flags & 0x400) != 0; };
  bool framed = false;
  renderer.duringFrame = [&] {
    framed = true;
    EXPECT_TRUE(marked(0));
    EXPECT_FALSE(marked(1));
  };
  int counter = 0;
  EXPECT_EQ(RunEnvironmentPassB(0, &counter), 1);
  renderer.duringFrame = nullptr;
  EXPECT_TRUE(framed);
  // The mark has to go with the frame, since polygon flags are part of the model and would outlast
  // the pass.
  EXPECT_FALSE(marked(0));
  HighQualityFlag = 0;
}

TEST_F(MirrorPassTest, AStoppedMirrorLeavesItsRecordAndEverythingElseAsTheyWere) {
  // Declared before the pass and alive throughout it, so the first poll already asks for a stop.
  StopAtOnce stop;
  Snapshot before = Snapshot::Take(built.object, display);
  int counter = 0;
  EXPECT_EQ(RunEnvironmentPassB(0, &counter), 0);
  EXPECT_EQ(RenderFlagsMode, 0) << "the display goes back to editing";
  Snapshot after = Snapshot::Take(built.object, display);
  before.quality = after.quality = {};
  EXPECT_EQ(after, before);
  const std::int32_t* w = GetLinkRecord(number)->quad814;
  // The combined value is 0 only if all four words are 0, so a window stored in part would be
  // noticed too.
  EXPECT_EQ(w[0] | w[1] | w[2] | w[3], 0) << "the window is not stored";
}

// Calls the picture routine directly, without the pass around it. Returning 1 without a picture
// means there was nothing to render, and 0 means that the mirror could not be read.
TEST_F(MirrorPassTest, TheFirstSubPassAnUnreadableMirrorAndANarrowRegionMakeNoPicture) {
  LinkRecord link = *GetLinkRecord(number);
  // In a full pass the numbering step fills this in; a direct call has to bring it along.
  LinkOwnIndex(link) = static_cast<std::uint16_t>(number);
  const ImageHandle none;
  const Snapshot before = Snapshot::Take(built.object, display);
  EXPECT_EQ(RenderMirrorPicture(0, kKindMaskTwo, &link, none, none), 1);
  EXPECT_EQ(Snapshot::Take(built.object, display), before);
  EXPECT_FALSE(renderer.Called("PrepareFrameTables"));

  // A mirror without a polygon to read.
  ModelRecord* model = GetModelRecord(built.model);
  const std::uint16_t polygons = model->polygonCount;
  // With a count of 0 the mirror has no polygon to take its plane from. The count is put back
  // below for the cases that follow.
  model->polygonCount = 0;
  EXPECT_EQ(RenderMirrorPicture(1, kKindMaskTwo, &link, none, none), 0);
  EXPECT_EQ(Snapshot::Take(built.object, display), before);
  EXPECT_FALSE(renderer.Called("PrepareFrameTables"));
  model->polygonCount = polygons;

  // A region one or two columns wide in the middle of the cube (about 6
  // pixels across round column 320): widened by 10 either side it spans 20
  // or 21 columns.
  const struct {
    int right;
    bool picture;
  } cases[] = {{320, false}, {321, true}};
  // Region 320 to 320 widens to 310 to 330, a difference of 20, and makes no picture; 320 to 321
  // widens to 310 to 331, a difference of 21, and does. The window is stored in both cases.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.right);
    // The recorded calls add up over the rounds, and the second round must not leave its frame to
    // be found by a later check.
    renderer.calls.clear();
    PassState = kPassRegion;
    WindowLimitLeft = WindowLimitRight = WindowLimitBottom = WindowLimitTop = 1.0;
    RenderRegion = {320, 100, c.right, 400};
    // Taken after the region is set, because the region and the pass state belong to the snapshot.
    const Snapshot inRegion = Snapshot::Take(built.object, display);
    EXPECT_EQ(RenderMirrorPicture(1, kKindMaskTwo, &link, none, none), 1);
    EXPECT_EQ(renderer.Called("PrepareFrameTables"), c.picture);
    EXPECT_EQ(Snapshot::Take(built.object, display), inRegion);
    EXPECT_EQ(GetLinkRecord(number)->quad814[2] - GetLinkRecord(number)->quad814[0], c.right - 300);
    PassState = 0;
  }
}

}  // namespace
