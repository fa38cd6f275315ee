// The scene device drawing into an image: the background clear, flat
// self-illuminated models, culling, lights past the implementation's limit,
// the viewport left as found, and the re-attach of an image of the same size.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "device_fixture.h"
#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "render/background.h"
#include "render/devices/gl_scene_device.h"
#include "render/render_state.h"
#include "scene/light_records.h"

namespace {

// Blackens the background after the base set-up, because mode and colour are globals that a
// previous test may have changed. Tests that need another background set it before they render.
class GlImage : public DeviceFixture {
 protected:
  void SetUp() override {
    DeviceFixture::SetUp();
    BackgroundMode = 0;
    BackgroundColor[0] = BackgroundColor[1] = BackgroundColor[2] = 0;
  }
  // Rebuilds and renders the scene into the image.
  void Render(GLSceneDevice& device, KeptImage& image) {
    // The order is fixed: the target is attached first, the model lists are built next, and the
    // render draws them. A failed ASSERT leaves only this helper, so the calling test still goes
    // on to its own checks.
    ASSERT_EQ(device.AttachToImage(&image), 0);
    ASSERT_EQ(device.RebuildAll(), 0);
    ASSERT_EQ(device.RenderToImage(), 0);
  }
  // Half the visible width at the target plane.
  float Half() const { return static_cast<float>(ViewXMax); }
};

TEST_F(GlImage, TheBackgroundColourClearsTheFrame) {
  // Background channels have 16 bits: 65280 is 255 * 256 and comes out as 255, here pure red.
  BackgroundColor[0] = 65280;
  KeptImage image(32, 24);
  GLSceneDevice device;
  Render(device, image);
  // Every fifth pixel in both directions is sampled, 7 columns by 5 rows, enough to notice a clear
  // that covers only part of the frame.
  for (int y = 0; y < image.height; y += 5)
    for (int x = 0; x < image.width; x += 5) ASSERT_EQ(image.Rgb(x, y), 0xFF0000u) << x << "," << y;
}

TEST_F(GlImage, ASelfIlluminatedModelShowsItsColourExactly) {
  const std::uint8_t rgb[3] = {200, 100, 50};
  LitSquare(Half() / 2, rgb);
  KeptImage image(64, 48);
  GLSceneDevice device;
  Render(device, image);
  // 0xC86432 is 200, 100, 50 in hexadecimal. Two points inside the square must have it without any
  // shading, and two near the corners must stay black.
  EXPECT_EQ(image.Rgb(32, 24), 0xC86432u);
  EXPECT_EQ(image.Rgb(20, 18), 0xC86432u);
  EXPECT_EQ(image.Rgb(2, 2), 0u);
  EXPECT_EQ(image.Rgb(62, 46), 0u);
  image.WritePpm("/tmp/h56_lit_square.ppm");
}

TEST_F(GlImage, AttachingAnImageOfTheSameSizeChangesNothing) {
  KeptImage image(32, 24), same(32, 24), other(40, 24);
  GLSceneDevice device;
  ASSERT_EQ(device.AttachToImage(&image), 0);
  const void* bits = device.DibBits();
  ASSERT_NE(bits, nullptr);
  // The qualified name calls the base class's version directly. It reports an image of equal size
  // with its own code, while the scene device's version answers 0 for the same case, so its
  // callers need not treat that as an error.
  EXPECT_EQ(device.GLRenderDevice::AttachToImage(&same), kDeviceSameImage);
  EXPECT_EQ(device.AttachToImage(&same), 0);
  // The same pointer proves that the bitmap was kept and not made again for the second image.
  EXPECT_EQ(device.DibBits(), bits);
  // 40 by 24 differs in width from the attached 32 by 24, so this is a real attach and answers 0.
  EXPECT_EQ(device.GLRenderDevice::AttachToImage(&other), 0);
  EXPECT_NE(device.DibBits(), nullptr);
  // Mesa's formats are generic ones: no acceleration is claimed, and an image
  // target does not shade while dragging.
  int flags = 0;
  device.GetRenderFlags(&flags);
  EXPECT_EQ(flags & static_cast<int>(kRenderAccelerated), 0);
  EXPECT_FALSE(device.ShadesWhileDragging());
  // Rendering succeeds although RebuildAll was never called on this device.
  EXPECT_EQ(device.RenderToImage(), 0);
  EXPECT_EQ(device.AttachToImage(nullptr), kDeviceNoTarget);
}

TEST_F(GlImage, CullingOfSolidsTouchesOnlyTheirKinds) {
  // One row of the table: the cull flags given to the device, the kind byte of the model, and
  // whether its list should leave face culling on. Kinds 7, 8, 11 and 12 react to
  // kRenderCullSolids, kinds 0 and 9 only to kRenderCullAll, and without either flag even kind 7
  // is not culled.
  struct Case {
    std::uint32_t flags;
    std::uint8_t kind;
    bool culled;
  };
  const Case cases[] = {{kRenderCullSolids, 7, true},  {kRenderCullSolids, 8, true},   {kRenderCullSolids, 11, true},
                        {kRenderCullSolids, 12, true}, {kRenderCullSolids, 0, false},  {kRenderCullSolids, 9, false},
                        {kRenderCullAll, 0, true},     {kRenderCullAll, 9, true},      {0, 7, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.flags) + " kind " + std::to_string(c.kind));
    // Each case gets a fresh scene by running the fixture's steps by hand. Tearing down comes
    // first because the framework has already set up once, and its own TearDown later closes the
    // last case.
    DeviceFixture::TearDown();
    GlImage::SetUp();
    const std::uint8_t colour[4] = {255, 255, 255, 0};
    const std::int16_t square = Square(1, 0, colour);
    // The kind must be in place before Render, since the rebuild in it compiles the model's list.
    // The object's dataIndex leads from the handle to the model record.
    GetModelRecord(GetObjectRecordRaw(square)->dataIndex)->byteValue = c.kind;
    KeptImage image(8, 8);
    GLSceneDevice device;
    // Both cull bits are cleared from the defaults before the case's own bit is added, so a
    // default cannot decide the result.
    int flags = static_cast<int>((kRenderDefaultFlags & ~(kRenderCullSolids | kRenderCullAll)) | c.flags);
    device.SetRenderFlags(&flags);
    Render(device, image);
    ASSERT_TRUE(device.MakeCurrent());
    const std::int16_t model = GetObjectRecordRaw(square)->dataIndex;
    // Culling is switched on by hand and the list is then called alone. The state it leaves behind
    // tells the outcome: for an unculled model the list itself must have switched culling off.
    glEnable(GL_CULL_FACE);
    glCallList(static_cast<GLuint>(device.ModelLists()[static_cast<std::size_t>(model)]));
    EXPECT_EQ(glIsEnabled(GL_CULL_FACE) == GL_TRUE, c.culled);
    device.ReleaseCurrent();
  }
}

TEST_F(GlImage, LightsPastTheImplementationsLimitAreLeftOut) {
  // Twelve lights, four of each kind from 0 to 2. OpenGL promises at least eight, and the last
  // check holds only where the limit is no higher than the number of drawn lights.
  for (int i = 0; i < 12; ++i) {
    LightRecord record;
    LightRecord::SetDefaults(&record);
    record.kind = static_cast<std::uint8_t>(i % 3);
    record.position = {static_cast<float>(i), 10, 10};
    record.coneAngle = 0.5f;
    const std::int16_t light = CreateLight(&record);
    ASSERT_GE(light, 0);
    GetObjectRecordRaw(light)->flags |= kObjectDrawn;
  }
  KeptImage image(16, 16);
  GLSceneDevice device;
  Render(device, image);
  ASSERT_TRUE(device.MakeCurrent());
  // Reads away errors left by the render, so that the check after SetupLights sees only its own.
  // Enabling a light number past the limit would raise one.
  while (glGetError() != GL_NO_ERROR) {
  }
  device.SetupLights();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  GLint most = 0;
  glGetIntegerv(GL_MAX_LIGHTS, &most);
  EXPECT_EQ(device.EnabledLights(), most);
  device.ReleaseCurrent();
}

}  // namespace

namespace {

TEST_F(GlImage, TransparentModelsBlendInTheirOwnPass) {
  // Lit by a white ambient light alone: 1.2 times its colour with OpenGL's
  // own scene ambient.
  ObjectRecord* ambient = GetObjectRecordRaw(0);
  ambient->flags |= kObjectInUse | kObjectDrawn;
  ambient->color[0] = ambient->color[1] = ambient->color[2] = 255;
  const std::uint8_t colour[4] = {200, 0, 0, 128};
  const std::int16_t square = Square(Half() / 2, 0, colour);
  KeptImage image(32, 24);
  GLSceneDevice device;
  Render(device, image);
  const double lit = 1.2 * 200;
  // The fourth colour byte is the transparency: 128 leaves 1 - 128 / 255, about 0.498, of the lit
  // 240, so red is near 119.5 over the black background.
  EXPECT_NEAR(static_cast<int>(image.Rgb(16, 12) >> 16), lit * (1 - 128 / 255.0), 3);
  // Without the second pass it is drawn opaque.
  int flags = static_cast<int>(kRenderDefaultFlags & ~kRenderTransparentPass);
  // The flags change without a rebuild, so the choice of pass is made while rendering and not
  // stored in the lists.
  device.SetRenderFlags(&flags);
  ASSERT_EQ(device.RenderToImage(), 0);
  EXPECT_NEAR(static_cast<int>(image.Rgb(16, 12) >> 16), lit, 3);
  // A self-illuminated model is never deferred: it shows its colour.
  flags = static_cast<int>(kRenderDefaultFlags);
  device.SetRenderFlags(&flags);
  GetObjectRecordRaw(square)->flags |= kObjectShadingVariant;
  ASSERT_EQ(device.RenderToImage(), 0);
  // 0xC8 is the plain 200: neither the lit 240 nor the blended 119.5.
  EXPECT_EQ(image.Rgb(16, 12), 0xC80000u);
}

TEST_F(GlImage, ARebuildStoppedByTheUserLeavesNoLists) {
  const std::uint8_t rgb[3] = {9, 9, 9};
  LitSquare(Half() / 2, rgb);
  KeptImage image(8, 8);
  GLSceneDevice device;
  ASSERT_EQ(device.AttachToImage(&image), 0);
  // Setting RenderStatus beforehand stands for the user's stop. The rebuild gives up, drops its
  // lists instead of keeping some of them, and sets the status back to 0, without which the second
  // RebuildAll would stop as well.
  RenderStatus = 1;
  EXPECT_EQ(device.RebuildAll(), kDeviceStopped);
  EXPECT_EQ(RenderStatus, 0);
  EXPECT_TRUE(device.ModelLists().empty());
  EXPECT_TRUE(device.IsEnabled());
  EXPECT_EQ(device.RebuildAll(), 0);
  EXPECT_FALSE(device.ModelLists().empty());
}

}  // namespace

namespace {

TEST_F(GlImage, AShownMotionPathIsDrawnInTheObjectsColour) {
  const std::uint8_t colour[4] = {0, 200, 0, 0};
  const std::int16_t square = Square(Half() / 10, 0, colour, kObjectAnimState27);
  KeptImage image(32, 24);
  GLSceneDevice device;
  ASSERT_EQ(device.AttachToImage(&image), 0);
  // The path runs from the left to the right edge of the view, above the small square, so columns
  // 4 and 28 can meet only the path.
  const Vector3 path[2] = {{-Half(), Half() / 2, 0}, {Half(), Half() / 2, 0}};
  ASSERT_EQ(device.SetMotionPath(square, path, 2), 0);
  // Searches a whole column, so the test does not depend on the exact row to which the line is
  // rounded.
  auto columnHas = [&](int x, std::uint32_t rgb) {
    for (int y = 0; y < image.height; ++y)
      if (image.Rgb(x, y) == rgb) return true;
    return false;
  };
  ASSERT_EQ(device.RebuildAll(), 0);
  ASSERT_EQ(device.RenderToImage(), 0);
  EXPECT_FALSE(columnHas(4, 0x00C700u));
  // Only the display flags change between the two renders, so the path needs no rebuild to appear.
  // Its green comes out as 0xC7, 199, one below the 200 of the object.
  AnimationDisplayFlags = {1, 1};
  ASSERT_EQ(device.RenderToImage(), 0);
  EXPECT_TRUE(columnHas(4, 0x00C700u));
  EXPECT_TRUE(columnHas(28, 0x00C700u));
}

}  // namespace

namespace {

TEST_F(GlImage, TheEmptyDeviceHasAContextButDrawsNoGeometry) {
  // A blue background makes the missing clear visible: had the device cleared the frame, the pixel
  // below would not be 0.
  BackgroundColor[2] = 65280;
  const std::uint8_t rgb[3] = {200, 100, 50};
  LitSquare(Half() / 2, rgb);
  KeptImage image(16, 12);
  std::unique_ptr<RenderDevice> device(CreateRenderDevice(2));
  ASSERT_NE(device, nullptr);
  ASSERT_EQ(device->AttachToImage(&image), 0);
  ASSERT_EQ(device->RebuildAll(), 0);
  ASSERT_EQ(device->RenderToImage(), 0);
  EXPECT_EQ(image.Rgb(8, 6), 0u);  // not even the background is cleared
  const Vector3 path[2] = {{0, 0, 0}, {1, 1, 1}};
  EXPECT_EQ(device->SetMotionPath(3, path, 2), 0);
  // The device keeps motion paths even though it draws none.
  EXPECT_NE(device->FindMotionPath(3), nullptr);
  EXPECT_TRUE(device->UseTexture(ImageHandle()));
  EXPECT_EQ(device->Detach(), 0);
}

}  // namespace
