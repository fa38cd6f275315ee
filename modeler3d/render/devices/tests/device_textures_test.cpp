// Device textures and the scene device's lists: sizes by upload mode, the
// byte order of uploaded pixels, the users that keep textures, re-uploads of
// changed pictures, transparency that turns texturing off, and the model
// list table after a removal.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <memory>
#include <string>

#include "device_fixture.h"
#include "geometry/link_lists.h"
#include "geometry/link_records.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "images/image_buffer.h"
#include "model_builder.h"
#include "render/devices/device_textures.h"
#include "render/devices/gl_scene_device.h"
#include "render/devices/model_tessellation.h"

namespace {

TEST(TextureSides, EachModeRoundsItsWay) {
  struct Case {
    int side;
    int mode;
    int expected;
  };
  // Mode 2 rounds down to a power of two and stops at 1024, so 640 gives 512 and 2000 gives 1024.
  // Mode 3 goes to the next larger power even from an exact one: 64 gives 128. Modes 0 and 1 keep
  // the side, and mode 4 turns 640 into 512 as mode 2 does.
  const Case cases[] = {{640, 2, 512}, {480, 2, 256}, {2000, 2, 1024}, {10, 2, 8}, {1, 2, 1},  {64, 3, 128},
                        {1, 3, 2},     {700, 3, 1024}, {640, 0, 640},  {3, 1, 3},  {640, 4, 512}};
  for (const Case& c : cases) EXPECT_EQ(TextureSide(c.side, c.mode), c.expected) << c.side << " mode " << c.mode;
}

// A picture of 32-bit pixels 0xAARRGGBB.
std::unique_ptr<ImageBuffer> Picture(int width, int height, std::uint32_t value) {
  ImageDesc desc;
  desc.width = width;
  desc.height = height;
  desc.format = PixelFormat(pixel_code::kRgba32);
  auto image = std::make_unique<ImageBuffer>(desc);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The low byte is stored first, so 0x80102030 lies in memory as 30 20 10 80: blue, green,
      // red, alpha.
      std::uint8_t* p = image->GetPixelAddress(x, y);
      for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
  return image;
}

class DeviceTextures : public DeviceFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first. After it the fixture's own registry is put in place, and users
    // left over from earlier tests are removed, so that each test counts from zero.
    DeviceFixture::SetUp();
    services.registry = &registry;
    while (TextureUserCount() > 0) RemoveTextureUser();
  }
  void TearDown() override {
    while (TextureUserCount() > 0) RemoveTextureUser();
    // Textures and the global background handle refer to pictures of this fixture's registry, so
    // both are given up while the registry still exists and is still installed.
    DeviceTextureRegistry().DeleteAll();
    BackgroundPictureHandle = ImageHandle();
    services.registry = nullptr;
    DeviceFixture::TearDown();
  }
  ImageHandle Register(std::unique_ptr<ImageBuffer> image) {
    ImageHandle handle;
    // The unique_ptr gives up the picture here, and from then on it is reached through the
    // registry's handle.
    registry.FindOrAdd(image.release(), &handle);
    return handle;
  }
  // A square whose model links the picture as a texture map.
  std::int16_t TexturedSquare(const ImageHandle& picture, std::uint8_t transparency) {
    const std::uint8_t colour[4] = {255, 255, 255, transparency};
    const std::int16_t square = Square(1, 0, colour);
    LinkRecord link{};
    link.flags = 0x1 | kLinkInUse;
    link.picture = picture.GetEntry();
    std::int32_t number = 0;
    // The link is added to the model behind the object, found by its dataIndex, not to the object
    // itself.
    EXPECT_EQ(AddModelLink(GetObjectRecordRaw(square)->dataIndex, &link, &number), 0);
    return square;
  }

  ImageRegistry registry;
};

TEST_F(DeviceTextures, UploadsTurnPixelValuesIntoRedGreenBlueAlphaBytes) {
  // Each byte of the value differs, so a swapped channel cannot go unnoticed. The sides are powers
  // of two already and stay 4 by 2.
  auto source = Picture(4, 2, 0x80102030u);
  ImageHandle picture = Register(std::move(source));
  DeviceTexture texture;
  ASSERT_EQ(UploadTexture(&texture, picture.GetImage(), picture, 4), 0);
  ASSERT_EQ(texture.GetWidth(), 4);
  ASSERT_EQ(texture.GetHeight(), 2);
  const std::uint8_t* bytes = texture.GetData();
  EXPECT_EQ(bytes[0], 0x10);
  EXPECT_EQ(bytes[1], 0x20);
  EXPECT_EQ(bytes[2], 0x30);
  EXPECT_EQ(bytes[3], 0x80);
  EXPECT_EQ(texture.imageId, picture.GetEntry());
  EXPECT_EQ(texture.mode, 4);

  // A picture without pixels is not uploaded, and a load stops on it.
  ImageBuffer empty;
  DeviceTexture none;
  EXPECT_EQ(UploadTexture(&none, &empty, picture, 2), 9);

  // Each side is rounded for itself, 640 to 512 and 480 to 256, so the texture need not keep the
  // picture's proportions.
  auto big = Picture(640, 480, 0);
  DeviceTexture scaled;
  ASSERT_EQ(UploadTexture(&scaled, big.get(), picture, 2), 0);
  EXPECT_EQ(scaled.GetWidth(), 512);
  EXPECT_EQ(scaled.GetHeight(), 256);

  // An unknown mode still records the picture's version, so it is not retried.
  big->version = 7;
  DeviceTexture unknown;
  EXPECT_EQ(UploadTexture(&unknown, big.get(), picture, 5), 3);
  EXPECT_EQ(unknown.version, 7u);
}

TEST_F(DeviceTextures, TheBackgroundAloneKeepsATextureAndTheLastUserTakesThemAll) {
  // The background and the links of models are the two uses tried here. A load makes textures for
  // pictures in use and drops the others.
  GLSceneDevice device;
  ActiveRenderDevice = &device;
  // Textures are made for scene devices, the kind last created.
  std::unique_ptr<RenderDevice> made(CreateRenderDevice(1));
  ImageHandle background = Register(Picture(8, 8, 0xFF0000FFu));
  ImageHandle unused = Register(Picture(8, 8, 0xFF00FF00u));
  BackgroundPictureHandle = background;
  // The first texture user; a second one joins further down.
  AddTextureUser();
  ASSERT_EQ(LoadPictureIntoRenderDevice(), 0);
  EXPECT_NE(FindDeviceTexture(background), nullptr);
  EXPECT_EQ(FindDeviceTexture(unused), nullptr);

  // Once nothing shows it, the next load drops it.
  BackgroundPictureHandle = ImageHandle();
  ASSERT_EQ(LoadPictureIntoRenderDevice(), 0);
  EXPECT_EQ(FindDeviceTexture(background), nullptr);

  // The picture that was passed over before is now linked by a model, so the next load makes its
  // texture.
  const std::int16_t square = TexturedSquare(unused, 0);
  ASSERT_GE(square, 0);
  ASSERT_EQ(LoadPictureIntoRenderDevice(), 0);
  ASSERT_NE(FindDeviceTexture(unused), nullptr);
  AddTextureUser();
  // The result is the number of users left. With 1 left the textures stay, and when it reaches 0
  // they are all deleted.
  EXPECT_EQ(RemoveTextureUser(), 1);
  EXPECT_NE(FindDeviceTexture(unused), nullptr);
  EXPECT_EQ(RemoveTextureUser(), 0);
  EXPECT_EQ(FindDeviceTexture(unused), nullptr);
}

TEST_F(DeviceTextures, ARenameUploadsInTheTexturesModeAndANewVersionWithPointSampling) {
  std::unique_ptr<RenderDevice> made(CreateRenderDevice(1));
  ActiveRenderDevice = made.get();
  // A name given to the constructor provides the codec that holds the file name, which the rename
  // below needs. The pixels are allocated by hand as 6 by 6, a size that mode 2 takes down to 4.
  const std::string path = std::string(DEVICE_GOLDEN_DIR) + "/../eight_bit.bmp";
  auto named = std::make_unique<ImageBuffer>(path.c_str());
  ASSERT_NE(named->GetCodec(), nullptr);
  const PixelFormat format(pixel_code::kRgba32);
  ASSERT_EQ(named->Allocate(6, 6, &format, 1.0, 0), 0);
  ImageHandle picture = Register(std::move(named));
  BackgroundPictureHandle = picture;
  AddTextureUser();
  ASSERT_EQ(LoadPictureIntoRenderDevice(), 0);
  DeviceTexture* texture = FindDeviceTexture(picture);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->mode, 2);
  EXPECT_EQ(texture->GetWidth(), 4);
  EXPECT_EQ(texture->name, path);
  // Nothing has changed since the load, so there is no upload and the result is false.
  EXPECT_FALSE(RefreshTexture(texture));
  // Only the name changes here, not the version. That alone causes an upload, in the mode the
  // texture already had.
  picture.GetImage()->GetCodec()->SetFileName("second.bmp");
  EXPECT_TRUE(RefreshTexture(texture));
  EXPECT_EQ(texture->mode, 2);
  EXPECT_EQ(texture->name, "second.bmp");
  // A new version uploads in mode 4 instead of 2. The texture then records version 1, so the next
  // refresh has nothing to do.
  picture.GetImage()->version = 1;
  EXPECT_TRUE(RefreshTexture(texture));
  EXPECT_EQ(texture->mode, 4);
  EXPECT_EQ(texture->version, 1u);
  EXPECT_FALSE(RefreshTexture(texture));
}

TEST_F(DeviceTextures, TransparencyAbove128TurnsTexturingOff) {
  ImageHandle picture = Register(Picture(4, 4, 0xFFFFFFFFu));
  KeptImage image(8, 8);
  GLSceneDevice device;
  ASSERT_EQ(device.AttachToImage(&image), 0);
  int flags = static_cast<int>(kRenderDefaultFlags);
  device.SetRenderFlags(&flags);
  // The OpenGL state read by glIsEnabled belongs to the current context, so the device has to be
  // current throughout the loop.
  ASSERT_TRUE(device.MakeCurrent());
  // The values lie on both sides of the limit: 128 is still textured, 129 is not.
  for (std::uint8_t t : {0, 128, 129, 255}) {
    const std::int16_t square = TexturedSquare(picture, t);
    const ObjectRecord* object = GetObjectRecordRaw(square);
    // Transparency sits in the top byte above the white colour, so 128 gives 0x80FFFFFF.
    std::uint32_t colour = 0xFFFFFFu | (std::uint32_t{t} << 24);
    const bool textured = device.ApplyObjectMaterial(object, GetModelRecord(object->dataIndex), colour);
    EXPECT_EQ(textured, t <= 128) << int{t};
    EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D) == GL_TRUE, t <= 128) << int{t};
  }
  device.ReleaseCurrent();
  // With textures off no texture is looked for, links or not.
  const std::int16_t linked = TexturedSquare(picture, 0);
  EXPECT_EQ(FindModelTexture(&device, GetObjectRecordRaw(linked)).GetEntry(), picture.GetEntry());
  flags = static_cast<int>(kRenderDefaultFlags & ~kRenderTextures);
  device.SetRenderFlags(&flags);
  EXPECT_EQ(FindModelTexture(&device, GetObjectRecordRaw(linked)).GetEntry(), nullptr);
  EXPECT_FALSE(HasTextureMap(&device, GetObjectRecordRaw(linked)));
  // A main view draws transparency 255 as 229.
  EXPECT_EQ(MainViewTransparency(255), 229);
  // Both values fit nine tenths rounded down: 255 gives 229.5 and 128 gives 115.2.
  EXPECT_EQ(MainViewTransparency(128), 115);
}

// The scene device's table, reached by a test device.
class ListTableDevice : public GLSceneDevice {
 public:
  // Returns a reference to the inherited table, so the test can fill it directly and read back
  // what compacting did.
  std::vector<GLint>& Lists() { return modelLists; }
};

TEST_F(DeviceTextures, CompactingTheListTableClosesTheGapOfARemovedModel) {
  const std::uint8_t colour[4] = {1, 2, 3, 0};
  for (int i = 0; i < 5; ++i) Square(1, 0, colour);
  // The store numbers its models after the ones it already holds.
  const std::size_t first = ModelTable.count - 5;
  ListTableDevice device;
  device.Lists().assign(ModelTable.count, 0);
  // The -1 marks the list of a removed model; the other numbers only need to be distinct.
  const GLint lists[5] = {11, 12, 13, -1, 15};
  std::copy(lists, lists + 5, device.Lists().begin() + static_cast<std::ptrdiff_t>(first));
  device.CompactModelListTable();
  // 15 moves down into the gap, the order is kept, and the place freed at the end becomes 0.
  const GLint compacted[5] = {11, 12, 13, 15, 0};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(device.Lists()[first + i], compacted[i]) << i;
}

}  // namespace

namespace {

TEST_F(DeviceTextures, TheBackgroundPictureFillsTheOutputFrameAsADecal) {
  KeptImage image(32, 24);
  GLSceneDevice device;
  ActiveRenderDevice = &device;
  std::unique_ptr<RenderDevice> kind(CreateRenderDevice(1));
  // Output size, background mode and colour are globals read by the device. The output size equals
  // the image's, so the frame covers the whole image.
  OutputWidth = 32;
  OutputHeight = 24;
  BackgroundMode = 1;
  BackgroundColor[0] = BackgroundColor[1] = BackgroundColor[2] = 0;
  BackgroundPictureHandle = Register(Picture(8, 8, 0xFF3366CCu));
  ASSERT_EQ(device.AttachToImage(&image), 0);
  ASSERT_EQ(device.RebuildAll(), 0);
  ASSERT_EQ(device.RenderToImage(), 0);
  // One point in the middle and one near the lower left corner show that the picture fills the
  // frame. The exact colour shows that neither light nor blending altered it.
  EXPECT_EQ(image.Rgb(16, 12), 0x3366CCu);
  EXPECT_EQ(image.Rgb(3, 20), 0x3366CCu);
  // Without the background-picture flag only the colour shows.
  int flags = static_cast<int>(kRenderDefaultFlags & ~kRenderBackgroundPicture);
  device.SetRenderFlags(&flags);
  ASSERT_EQ(device.RenderToImage(), 0);
  EXPECT_EQ(image.Rgb(16, 12), 0u);
  // The device lets go of the image before the global mode is put back; the background handle is
  // cleared in TearDown.
  device.Detach();
  BackgroundMode = 0;
}

}  // namespace
