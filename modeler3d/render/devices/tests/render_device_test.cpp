// The device interface: render flags, the factory, motion paths, the glue
// functions with handle -1, the 3-3-2 palette, memory questions and rebuild
// progress.
#include <platform/profile.h>

#include <gtest/gtest.h>

#include <memory>

#include "device_fixture.h"
#include "geometry/camera_view.h"
#include "geometry/memory_status.h"
#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "geometry/object_transforms.h"
#include "geometry/selection_manager.h"
#include "images/view_messages.h"
#include "model_builder.h"
#include "render/devices/gl_scene_device.h"
#include "render/devices/opengl_settings.h"
#include "render/devices/render_device.h"
#include "shell/app/modeler_app.h"
#include "shell/context/modeler_context.h"

namespace {

// A device that only records what reaches it.
class RecordingDevice : public RenderDevice {
 public:
  // These overrides answer fixed values and leave no trace, so calls holds just what UpdateObject,
  // RedrawRect and RedrawWindow add, in the order they came.
  bool UseTexture(const ImageHandle&) override { return true; }
  bool CheckMemory(std::int16_t) override { return true; }
  int AttachToImage(ImageBase*) override { return 0; }
  int Detach() override { return 0; }
  int UpdateObject(std::int16_t handle) override {
    calls.push_back("Update " + std::to_string(handle));
    return 0;
  }
  int RebuildAll() override { return 0; }
  int RedrawRect(const RECT* rect) override {
    calls.push_back("RedrawRect");
    lastRect = *rect;
    return 0;
  }
  int RedrawWindow() override {
    calls.push_back("RedrawWindow");
    return 0;
  }
  int RenderToImage() override { return 0; }
  int DrawToImage(const RECT*) override { return 0; }
  std::vector<std::string> calls;
  RECT lastRect{0, 0, 0, 0};
};

TEST(RenderFlags, OnlyTheEditableBitsChangeAndRebuildBitsAreAnswered) {
  struct Case {
    int wanted;
    bool rebuild;
  };
  GLSceneDevice device;
  int start = 0;
  device.GetRenderFlags(&start);
  // Bits 1 to 8 have to be set and bit 0 clear at the start, or the second and third cases would
  // ask for no change and prove nothing.
  ASSERT_EQ(start & 0x1FE, 0x1FE);
  ASSERT_EQ(start & 0x1, 0);
  const Case cases[] = {
      {start, false},
      {start | 0x1, false},                        // acceleration is never set from outside
      {start & ~0x1FE, false},                     // nor are the capability bits cleared
      {start ^ 0x400, true},                       // textures
      {start ^ 0x20000, true},                     // culling of solids
      {start ^ 0x40000, true},                     // culling of all
      {start ^ 0x4000, false},                     // smooth shading
      {start ^ (0x200 | 0x1800 | 0x8000), false},  // drag shading, filter, edge smoothing
  };
  for (const Case& c : cases) {
    // Each case gets its own device, so the flags one case sets cannot reach the next.
    GLSceneDevice fresh;
    const int answer = fresh.SetRenderFlags(&c.wanted);
    int now = 0;
    fresh.GetRenderFlags(&now);
    EXPECT_EQ(answer != 0, c.rebuild) << std::hex << c.wanted;
    // 0x1FF covers the acceleration bit and the capability bits. Asking for start | 0x1 must still
    // read back bit 0 as clear.
    EXPECT_EQ(now & 0x1FF, start & 0x1FF) << std::hex << c.wanted;
    // The editable bits must read back as asked, also where the answer was no rebuild, as for
    // 0x4000.
    EXPECT_EQ(now & static_cast<int>(kRenderEditableFlags), c.wanted & static_cast<int>(kRenderEditableFlags));
  }
}

TEST(RenderDeviceFactory, KindsOneAndTwoMakeDevicesAndEveryKindIsRecorded) {
  std::unique_ptr<RenderDevice> scene(CreateRenderDevice(1));
  EXPECT_NE(dynamic_cast<GLSceneDevice*>(scene.get()), nullptr);
  EXPECT_EQ(GetRenderDeviceKind(), 1);
  std::unique_ptr<RenderDevice> empty(CreateRenderDevice(2));
  EXPECT_NE(dynamic_cast<GLEmptyDevice*>(empty.get()), nullptr);
  // Kind 3 makes no device, yet GetRenderDeviceKind then answers 3 and not the 2 of the last
  // device made.
  EXPECT_EQ(CreateRenderDevice(3), nullptr);
  EXPECT_EQ(GetRenderDeviceKind(), 3);
  // The empty device answers no rebuild.
  const int flip = static_cast<int>(kRenderDefaultFlags ^ 0x400);
  // The same 0x400 flip makes a GLSceneDevice ask for a rebuild in the flag test above.
  EXPECT_EQ(empty->SetRenderFlags(&flip), 0);
}

TEST(RenderDeviceWindow, AnEmptyOrInvertedOutputWindowIsRefused) {
  RecordingDevice device;
  EXPECT_TRUE(device.SetOutputWindow(0.25, 0.75, 0.0, 0.5));
  // Each pair must rise strictly: 0.5 to 0.5 is empty and 0.6 to 0.2 runs backwards, and one bad
  // pair is enough for a refusal.
  EXPECT_FALSE(device.SetOutputWindow(0.5, 0.5, 0, 1));
  EXPECT_FALSE(device.SetOutputWindow(0, 1, 0.6, 0.2));
}

TEST(Palette332, EveryEntryComesFromTheChannelSteps) {
  for (int i = 0; i < 256; ++i) {
    std::uint8_t rgb[3];
    // Red sits in the low three bits, green in the next three and blue in the top two. Entry 233
    // is 11 101 001 in binary, so it takes red step 1, green step 5 and blue step 3. Green reads
    // the red table because it has eight steps too.
    GLRenderDevice::PaletteEntry332(i, rgb);
    EXPECT_EQ(rgb[0], kPaletteRed3[i & 7]) << i;
    EXPECT_EQ(rgb[1], kPaletteRed3[(i >> 3) & 7]) << i;
    EXPECT_EQ(rgb[2], kPaletteBlue2[i >> 6]) << i;
  }
}

class DeviceGlue : public DeviceFixture {};

TEST_F(DeviceGlue, HandleMinusOneReachesNoDevice) {
  RecordingDevice device;
  ActiveRenderDevice = &device;
  const std::uint8_t colour[4] = {10, 20, 30, 0};
  const std::int16_t square = Square(1, 0, colour);
  RenderDeviceUpdateObject(-1, 1);
  InvalidateObjectInView(-1);
  EXPECT_TRUE(device.calls.empty());
  RenderDeviceUpdateObject(square, 1);
  // A real handle gives two calls in a fixed order: the object is updated first, then a rectangle
  // is redrawn.
  ASSERT_EQ(device.calls.size(), 2u);
  EXPECT_EQ(device.calls[0], "Update " + std::to_string(square));
  EXPECT_EQ(device.calls[1], "RedrawRect");
  // Lights, and motion paths on show, repaint the whole window.
  AnimationDisplayFlags = {1, 1};
  InvalidateObjectInView(square);
  EXPECT_EQ(device.calls.back(), "RedrawWindow");
  EXPECT_TRUE(RenderDeviceIsReady());
  // The device stays the active one; disabling it is enough to make RenderDeviceIsReady answer
  // false.
  device.SetEnabled(0);
  EXPECT_FALSE(RenderDeviceIsReady());
}

TEST_F(DeviceGlue, ASelectionChangeRedrawsWhereTheSelectionWasAndWhereItWent) {
  RecordingDevice device;
  const std::uint8_t colour[4] = {10, 20, 30, 0};
  const std::int16_t square = Square(1, 0, colour);
  TheSelectionManager().Reset();
  TheSelectionManager().Select(square, 1);
  const WindowRect before = TheSelectionManager().GetBoundsRect(1);
  ASSERT_LT(before.left, before.right);
  // Has to come before the move, while the selection still covers its old place.
  device.BeginSelectionChange();
  MoveSelectionBy(Vector3{2, 0, 0}, 0, 0, 1, 0);
  // Without this the bounds measured next could still be those from before the move.
  TheSelectionManager().InvalidateAllScreenRects();
  const WindowRect after = TheSelectionManager().GetBoundsRect(1);
  ASSERT_GT(after.right, before.right);
  device.EndSelectionChange();
  // BeginSelectionChange redraws nothing by itself, and EndSelectionChange covers both places in
  // one call.
  ASSERT_EQ(device.calls, std::vector<std::string>{"RedrawRect"});
  // The redrawn rectangle is the union of both places. The square moved along x, so the left edge
  // is the old one and the right edge the new one.
  EXPECT_EQ(device.lastRect.left, before.left);
  EXPECT_EQ(device.lastRect.right, after.right);
  EXPECT_EQ(device.lastRect.top, std::min(before.top, after.top));
  EXPECT_EQ(device.lastRect.bottom, std::max(before.bottom, after.bottom));

  // Nothing selected before or after: the whole view.
  TheSelectionManager().Reset();
  device.calls.clear();
  device.BeginSelectionChange();
  device.EndSelectionChange();
  EXPECT_EQ(device.calls, std::vector<std::string>{"RedrawWindow"});
}

TEST_F(DeviceGlue, AMotionPathOfFewerThanTwoPointsOnlyRemovesTheOldOne) {
  GLSceneDevice device;
  const Vector3 points[3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  ASSERT_EQ(device.SetMotionPath(4, points, 3), 0);
  ASSERT_NE(device.FindMotionPath(4), nullptr);
  EXPECT_EQ(device.FindMotionPath(4)->points.size(), 3u);
  // One point also answers 0, so the return value does not tell a stored path from a removed one.
  EXPECT_EQ(device.SetMotionPath(4, points, 1), 0);
  EXPECT_EQ(device.FindMotionPath(4), nullptr);
  EXPECT_EQ(device.SetMotionPath(4, nullptr, 0), 0);
  EXPECT_EQ(device.FindMotionPath(4), nullptr);
  device.SetMotionPath(5, points, 2);
  const std::uint16_t removed[] = {5};
  // The qualified name calls the RenderDevice version directly, past any override in
  // GLSceneDevice.
  device.RenderDevice::ObjectsRemoved(removed, 1);
  EXPECT_EQ(device.FindMotionPath(5), nullptr);
}

TEST_F(DeviceGlue, MemoryIsAskedAboutOnceAndNoStopsTheRebuild) {
  const std::uint8_t colour[4] = {10, 20, 30, 0};
  Square(1, 0, colour);
  GLSceneDevice device;
  memory.bytes = 1000;  // less than one polygon needs
  surface.answer = 0;
  // The answer 0 is a no: the check fails after one question.
  EXPECT_FALSE(device.CheckMemory(-1));
  ASSERT_EQ(surface.questions.size(), 1u);
  EXPECT_EQ(surface.questions[0], kViewMessageModelTooComplex);
  surface.answer = 1;
  // The earlier no is not remembered, so this call asks again and the count goes to 2. The yes is
  // remembered, and the next call passes without a question.
  EXPECT_TRUE(device.CheckMemory(-1));
  EXPECT_TRUE(device.CheckMemory(-1));
  EXPECT_EQ(surface.questions.size(), 2u);
  // With memory to spare nothing is asked.
  GLSceneDevice other;
  // This device has asked nothing before, so its silence comes from the memory and not from a
  // remembered yes.
  memory.bytes = 1u << 30;
  EXPECT_TRUE(other.CheckMemory(-1));
  EXPECT_EQ(surface.questions.size(), 2u);
}

TEST_F(DeviceGlue, ARebuildReportsProgressOnlyForScenesOfMoreThan75Polygons) {
  for (int polygons : {75, 80}) {
    SCOPED_TRACE(polygons);
    // Both sizes share one test body, so the fixture is torn down and set up by hand to start each
    // round fresh. These calls fit between the pair the framework makes around the body.
    DeviceFixture::TearDown();
    DeviceFixture::SetUp();
    std::vector<ModelVertex> vertices;
    std::vector<std::vector<std::uint16_t>> faces;
    for (int i = 0; i < polygons; ++i) {
      // Index of the triangle's first vertex. No vertices are shared, so triangle 2 has base 6 and
      // the face 6, 7, 8.
      const auto base = static_cast<std::uint16_t>(vertices.size());
      const float x = static_cast<float>(i);
      vertices.insert(vertices.end(), {{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}});
      faces.push_back({base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2)});
    }
    BuildModel(vertices, faces);
    KeptImage target(16, 16);
    GLSceneDevice device;
    ASSERT_EQ(device.AttachToImage(&target), 0);
    ASSERT_EQ(device.RebuildAll(), 0);
    ASSERT_FALSE(surface.progress_codes.empty());
    // Code 0 comes last for both sizes, whether or not percentages were reported.
    EXPECT_EQ(surface.progress_codes.back(), 0);
    if (polygons == 75) {
      EXPECT_TRUE(surface.percents.empty());
    } else {
      ASSERT_FALSE(surface.percents.empty());
      EXPECT_EQ(surface.percents.back(), 100);
      for (std::size_t i = 1; i < surface.percents.size(); ++i) EXPECT_LT(surface.percents[i - 1], surface.percents[i]);
    }
    device.Detach();
  }
}

}  // namespace

namespace {

TEST_F(DeviceGlue, TheProfileSwitchesOpenGLAndBoundsTestingOff) {
  struct Case {
    const char* noOpenGL;
    const char* noBoundsTest;
    bool device;
    std::uint32_t options;
  };
  // NoOpenGL takes the device away at 1 but not at -1. NoBoundsTest at 1 removes kDeviceBoundsTest
  // and leaves the other three options.
  const Case cases[] = {
      {"0", "0", true, kDeviceBoundsTest | kDeviceFrameOverlay | kDeviceGridOverlay | kDeviceLightGlyphs},
      {"0", "1", true, kDeviceFrameOverlay | kDeviceGridOverlay | kDeviceLightGlyphs},
      {"1", "0", false, 0},
      {"-1", "0", true, kDeviceBoundsTest | kDeviceFrameOverlay | kDeviceGridOverlay | kDeviceLightGlyphs},
  };
  // The program's context answers the switches.
  ModelerContext context;
  for (const Case& c : cases) {
    WritePrivateProfileStringA("Settings", "NoOpenGL", c.noOpenGL, ModelerApp::profileFile.c_str());
    WritePrivateProfileStringA("Settings", "NoBoundsTest", c.noBoundsTest, ModelerApp::profileFile.c_str());
    std::unique_ptr<RenderDevice> device(CreateModelViewDevice());
    ASSERT_EQ(device != nullptr, c.device) << c.noOpenGL << c.noBoundsTest;
    if (device) {
      EXPECT_EQ(device->Options(), c.options) << c.noOpenGL << c.noBoundsTest;
    }
    std::unique_ptr<RenderDevice> swatch(CreateSwatchDevice());
    // The test accepts that no swatch device is made, but one that is made carries just the light
    // glyphs, whatever NoBoundsTest says.
    if (swatch) {
      EXPECT_EQ(swatch->Options(), kDeviceLightGlyphs);
    }
  }
}

}  // namespace
