// Whether a map's owners are in view, the window of an automatic environment
// picture, and the preparation of map pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "geometry/camera_view.h"
#include "geometry/link_lists.h"
#include "geometry/model_store.h"
#include "geometry/object_matrices.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "images/image_buffer.h"
#include "model_builder.h"
#include "render/environment_links.h"
#include "render/environment_pictures.h"
#include "render/map_passes.h"
#include "render/pass_state.h"
#include "render/render_state.h"
#include "render_fixture.h"
#include "scene/current_object.h"

namespace {

// A picture of the given size whose pixel (x, y) holds x + 256 y in its first two bytes.
std::unique_ptr<ImageHandle::Entry> Picture(int width, int height) {
  // The caller owns the entry, while handles are made from its bare pointer. The entry therefore
  // has to be declared before its handles, so that it is destroyed after them.
  auto entry = std::make_unique<ImageHandle::Entry>();
  auto buffer = std::make_unique<ImageBuffer>(ImageDesc{width, height, PixelFormat(pixel_code::kRgba32)});
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = buffer->GetPixelAddress(x, y);
      p[0] = static_cast<std::uint8_t>(x), p[1] = static_cast<std::uint8_t>(y), p[2] = 0x7F, p[3] = 0x7F;
    }
  entry->image = std::move(buffer);
  entry->valid = true;
  return entry;
}

// Asks the entry for its image at each call, because a preparation may have resized the target
// since the last one.
std::pair<int, int> SizeOf(ImageHandle::Entry* entry) {
  int size[2] = {0, 0};
  entry->image->GetSize(size);
  return {size[0], size[1]};
}

class MapPassesTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // The global points at a member of the fixture, so TearDown has to clear it before the fixture
    // is destroyed.
    ActiveDisplayProducer = &display;
    ForgetMapPictureWindows();
  }
  void TearDown() override {
    ForgetMapPictureWindows();
    ActiveDisplayProducer = nullptr;
    RenderFixture::TearDown();
  }
  // A cube of the given half side about the origin carrying an automatic map
  // of the kind over the whole object.
  void Cube(float half, std::uint32_t kind) {
    std::vector<ModelVertex> v;
    // Bits 0, 1 and 2 of k choose the sign of x, y and z: k = 5 gives (+, -, +). Corners 0 to 3
    // thus form the face at negative z and 4 to 7 the one at positive z.
    for (int k = 0; k < 8; ++k) v.push_back({k & 1 ? half : -half, k & 2 ? half : -half, k & 4 ? half : -half});
    built = BuildModel(v, {{0, 1, 3, 2}, {4, 6, 7, 5}});
    // The expected window is worked out from the corners of this box, so it must be computed
    // before anything is projected.
    ComputeModelBoundingBox(built.model);
    link.flags = kLinkInUse | (kind << 8) | 0x40000;
    LinkOwner(link) = static_cast<std::uint16_t>(built.object);
    ASSERT_EQ(AddModelLink(built.model, &link, &number), 0);
    // The number is known only after the link has been added, so the local copy passed to the walk
    // gets its own index here. The same number selects the link's window.
    LinkOwnIndex(link) = static_cast<std::uint16_t>(number);
    mask = kind == 3 ? kKindMaskThree : kKindMaskOne;
  }
  // The projected box of the cube as the walk sees it.
  void ProjectedBox(float box[4]) {
    // The projection works with the view matrix of the current object, so both calls must come
    // before the first WorldToScreenF.
    SetCurrentObject(built.object);
    UpdateCurrentObjectViewMatrix();
    ModelRecord r{};
    ASSERT_EQ(GetModelRecordCopy(built.model, &r), 0);
    for (int k = 0; k < 8; ++k) {
      float sx = 0, sy = 0;
      WorldToScreenF(k & 1 ? r.maxCorner.x : r.minCorner.x, k & 2 ? r.maxCorner.y : r.minCorner.y,
                     k & 4 ? r.maxCorner.z : r.minCorner.z, &sx, &sy);
      // The first corner starts the box and the others widen it. The order is left, right, top,
      // bottom, unlike the finished windows, which hold left, top, right, bottom.
      box[0] = k ? std::min(box[0], sx) : sx, box[1] = k ? std::max(box[1], sx) : sx;
      box[2] = k ? std::min(box[2], sy) : sy, box[3] = k ? std::max(box[3], sy) : sy;
    }
  }
  SizedProducer display{640, 480};
  BuiltModel built;
  LinkRecord link{};
  std::int32_t number = -1;
  std::uint32_t mask = 0;
};

TEST_F(MapPassesTest, AnOwnerInViewSetsTheWindowOfItsAutomaticPicture) {
  Cube(1, 3);
  float box[4] = {};
  ProjectedBox(box);
  // Without this check, a cube that projects to nothing could make the comparison below
  // meaningless.
  ASSERT_GT(box[1] - box[0], 1.0f) << "the cube is seen";
  float expected[4] = {};
  EnvironmentPictureWindow(box[0], box[1], box[2], box[3], 640, 480, expected);

  EXPECT_EQ(MapPictureWindow(static_cast<std::uint16_t>(number))[0], -1.0f) << "not measured yet: whole viewport";
  // 0 means that an owner is in view and the picture is needed, 1 that it can be skipped. The last
  // argument 1 lets the walk store the window as well.
  EXPECT_EQ(TestMapOwnersInView(mask, &link, 1), 0);
  const float* window = MapPictureWindow(static_cast<std::uint16_t>(number));
  for (int k = 0; k < 4; ++k) EXPECT_EQ(window[k], expected[k]) << k;
  EXPECT_EQ(CurrentObjectHandle, built.object);

  // The second sub-pass only asks; the window stays.
  MapPictureWindow(static_cast<std::uint16_t>(number))[2] = 17;
  EXPECT_EQ(TestMapOwnersInView(mask, &link, 0), 0);
  // Read through the pointer fetched earlier: the window stays in the same storage between calls.
  EXPECT_EQ(window[2], 17);
}

TEST_F(MapPassesTest, OwnersOffScreenAcrossTheEyeOrWithoutTheMapNeedNoBuild) {
  Cube(1, 3);
  float* window = MapPictureWindow(static_cast<std::uint16_t>(number));
  // A value no measurement would leave by chance, used to see whether the walk wrote to the
  // window.
  window[0] = 5;
  ObjectRecord* object = GetObjectRecordRaw(built.object);
  const Matrix4 kept = object->transform;
  object->transform.Translate(1e6, 0, 0);
  EXPECT_EQ(TestMapOwnersInView(mask, &link, 1), 1) << "far to the side";
  // An owner out of view leaves the window as it was.
  EXPECT_EQ(window[0], 5);

  // A cube round the camera crosses the eye plane: the whole viewport.
  object->transform = kept;
  // Builds a second model and link and overwrites the fixture's number, so the window has to be
  // fetched again.
  Cube(1e6f, 3);
  window = MapPictureWindow(static_cast<std::uint16_t>(number));
  window[0] = 5;
  EXPECT_EQ(TestMapOwnersInView(mask, &link, 1), 0);
  // -1 in the first element stands for the whole viewport. The corners lie on both sides of the
  // eye plane, so their projections do not bound what is seen.
  EXPECT_EQ(window[0], -1.0f);

  // Another link's owner walk finds no mesh carrying this one.
  LinkRecord stranger = link;
  // An index that no model in this test carries, though the owner itself is valid and in view.
  LinkOwnIndex(stranger) = static_cast<std::uint16_t>(number + 40);
  EXPECT_EQ(TestMapOwnersInView(mask, &stranger, 1), 1);
}

TEST_F(MapPassesTest, TheWalkMeasuresOnlyTheMeshesBelowTheOwnerThatCarryTheMap) {
  // The owner's own model does not carry the map; its child's does.
  std::vector<ModelVertex> v;
  for (int k = 0; k < 8; ++k) v.push_back({k & 1 ? 1.0f : -1.0f, k & 2 ? 1.0f : -1.0f, k & 4 ? 1.0f : -1.0f});
  const BuiltModel owner = BuildModel(v, {{0, 1, 3, 2}});
  const BuiltModel child = BuildModel(v, {{0, 1, 3, 2}});
  ComputeModelBoundingBox(owner.model);
  ComputeModelBoundingBox(child.model);
  Adopt(owner.object, child.object);
  link.flags = kLinkInUse | (3u << 8) | 0x40000;
  LinkOwner(link) = static_cast<std::uint16_t>(owner.object);
  // Stores the link without attaching it to a model. The append below then puts its number into
  // the child's list alone, which leaves the owner without the map.
  ASSERT_EQ(AllocLinkRecord(&link, &number), 0);
  LinkOwnIndex(link) = static_cast<std::uint16_t>(number);
  ASSERT_EQ(AppendModelLinkIndex(child.model, static_cast<std::uint16_t>(number)), 0);
  GetObjectRecordRaw(owner.object)->state |= 0x60;

  GetObjectRecordRaw(child.object)->transform.Translate(1e6, 0, 0);
  EXPECT_EQ(TestMapOwnersInView(kKindMaskThree, &link, 1), 1) << "the owner in view does not carry the map";
  EXPECT_EQ(CurrentObjectHandle, owner.object);

  GetObjectRecordRaw(child.object)->transform.Translate(-1e6, 0, 0);
  // Makes the helper project the child, whose box alone may shape the expected window.
  built = child;
  float box[4] = {};
  ProjectedBox(box);
  float expected[4] = {};
  EnvironmentPictureWindow(box[0], box[1], box[2], box[3], 640, 480, expected);
  EXPECT_EQ(TestMapOwnersInView(kKindMaskThree, &link, 1), 0);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(MapPictureWindow(static_cast<std::uint16_t>(number))[k], expected[k]) << k;
  // The helper had made the child current, so this shows that the walk ends with the link's owner
  // as the current object.
  EXPECT_EQ(CurrentObjectHandle, owner.object);
}

TEST_F(MapPassesTest, AnAutomaticTargetTakesThePartnersWindowOfItsPicture) {
  auto source = Picture(101, 51), target = Picture(4, 4);
  const ImageHandle from(source.get()), into(target.get());
  LinkRecord map{}, partner{};
  map.flags = 3u << 8;
  // A window from a quarter to a half across and a fifth to all the way down.
  partner.quad813[0] = 0x4000, partner.quad813[1] = 0x3333, partner.quad813[2] = 0x8000, partner.quad813[3] = 0xFFFF;
  // Both mirror bits are set beforehand, so the check below shows that the first sub-pass clears
  // them.
  RenderOptions |= 0xC0;
  ASSERT_EQ(PrepareMapPicture(0, 3, &from, &into, &map, &partner), 0);
  EXPECT_EQ(RenderOptions & 0xC0, 0u);
  // (fraction x (w - 1) + 0x7FFF) / 0xFFFF: 25..50 across, 10..50 down.
  EXPECT_EQ(SizeOf(target.get()), std::make_pair(26, 41));
  auto* copied = dynamic_cast<ImageBuffer*>(target->image.get());
  EXPECT_EQ(copied->GetPixelAddress(0, 0)[0], 25);
  EXPECT_EQ(copied->GetPixelAddress(0, 0)[1], 10);
  // The last pixel of the copy is the window's far corner, source pixel (50, 50).
  EXPECT_EQ(copied->GetPixelAddress(25, 40)[0], 50);
  EXPECT_EQ(copied->GetPixelAddress(25, 40)[1], 50);

  // Fitted to the viewport, the partner's picture is cut to it.
  SetViewport(0, 0, 63, 31);
  partner.flags = 0x4000000;
  ASSERT_EQ(PrepareMapPicture(0, 3, &from, &into, &map, &partner), 0);
  EXPECT_EQ(SizeOf(target.get()), std::make_pair(64, 32));
  // Column 63 of the copy is column 63 of the source, so the cut starts at the picture's edge and
  // the partner's stored window from column 25 plays no part.
  EXPECT_EQ(copied->GetPixelAddress(63, 31)[0], 63);
}

TEST_F(MapPassesTest, TheSecondSubPassMirrorsAReversedCoordinateRange) {
  auto source = Picture(8, 8), target = Picture(8, 8);
  const ImageHandle from(source.get()), into(target.get());
  LinkRecord map{}, partner{};
  struct Case {
    std::int32_t range[4];
    std::uint32_t options;
  };
  // A range holds u0, v0, u1, v1. Bit 0x40 is expected when u runs backwards and 0x80 when v does.
  // In the last row u0 counts as 0, which is forwards, while v falls from 0x20000 to 0x10000.
  const Case cases[] = {
      {{0, 0, 0x10000, 0x10000}, 0},
      {{0x10000, 0, 0, 0x10000}, 0x40},
      {{0, 0x10000, 0x10000, 0}, 0x80},
      // Bit 31 is not part of the value.
      {{static_cast<std::int32_t>(0x80000000u), 0x20000, 0x10000, 0x10000}, 0x80},
  };
  for (const Case& c : cases) {
    std::copy(std::begin(c.range), std::end(c.range), partner.quad814);
    ASSERT_EQ(PrepareMapPicture(1, 3, &from, &into, &map, &partner), 0);
    // The options carry over from case to case, so the third row also shows that the 0x40 set by
    // the second is taken away again.
    EXPECT_EQ(RenderOptions & 0xC0, c.options) << c.range[0] << " " << c.range[1];
  }
  EXPECT_EQ(SizeOf(target.get()), std::make_pair(8, 8)) << "the picture is left to the render";
}

TEST_F(MapPassesTest, WithoutAUsableSourceTheTargetIsClearedToItsWindow) {
  auto target = Picture(4, 4);
  const ImageHandle into(target.get()), empty;
  LinkRecord map{};
  map.flags = 3u << 8;
  // Selects the window the preparation looks up, the same one that is filled in below.
  LinkOwnIndex(map) = 9;
  SetViewport(0, 0, 639, 479);
  // No picture at all: the map is skipped.
  EXPECT_EQ(PrepareMapPicture(0, 3, &empty, nullptr, &map, nullptr), -1);
  EXPECT_EQ(PrepareMapPicture(0, 0, &empty, nullptr, &map, nullptr), -1);

  float* window = MapPictureWindow(9);
  // Left, top, right, bottom with both ends included, so the target must become 300 by 60.
  const float measured[4] = {0, 0, 299, 59};
  std::copy(measured, measured + 4, window);
  ASSERT_EQ(PrepareMapPicture(0, 3, &empty, &into, &map, nullptr), 0);
  EXPECT_EQ(SizeOf(target.get()), std::make_pair(300, 60));
  const std::uint8_t* p = dynamic_cast<ImageBuffer*>(target->image.get())->GetPixelAddress(299, 59);
  // The OR is 0 only if all four bytes are 0. The helper had filled the last two with 0x7F.
  EXPECT_EQ(p[0] | p[1] | p[2] | p[3], 0) << "black, fourth byte 0";

  window[0] = -1;
  ASSERT_EQ(PrepareMapPicture(0, 3, &empty, &into, &map, nullptr), 0);
  EXPECT_EQ(SizeOf(target.get()), std::make_pair(640, 480)) << "the whole viewport";

  // Mode 0 keeps the size; another kind takes the viewport.
  SetViewport(0, 0, 99, 99);
  // The viewport is now 100 by 100, so an unchanged 640 by 480 shows that mode 0 does not resize.
  ASSERT_EQ(PrepareMapPicture(0, 0, &empty, &into, &map, nullptr), 0);
  EXPECT_EQ(SizeOf(target.get()), std::make_pair(640, 480));
  map.flags = 2u << 8;
  ASSERT_EQ(PrepareMapPicture(0, 2, &empty, &into, &map, nullptr), 0);
  EXPECT_EQ(SizeOf(target.get()), std::make_pair(100, 100));
}

}  // namespace
