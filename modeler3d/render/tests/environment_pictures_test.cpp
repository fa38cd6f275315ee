// Environment pictures of automatic maps and the look-ups of layers by kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "geometry/camera_view.h"
#include "geometry/link_lists.h"
#include "geometry/model_store.h"
#include "images/image_registry.h"
#include "model_builder.h"
#include "recording_services.h"
#include "render/environment_pictures.h"

namespace {

// Sets a known 640 x 480 viewport, from which the placeholder sizes are derived, and puts the
// former one back afterwards.
class EnvironmentPicturesTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    GetViewport(&kept[0], &kept[1], &kept[2], &kept[3]);
    SetViewport(0, 0, 639, 479);
  }
  void TearDown() override {
    SetViewport(kept[0], kept[1], kept[2], kept[3]);
    GeometryFixture::TearDown();
  }
  static std::string Name(const ImageHandle& h) { return h.GetImage()->GetFileName(); }
  static std::pair<int, int> Size(const ImageHandle& h) {
    int size[2];
    h.GetImage()->GetSize(size);
    return {size[0], size[1]};
  }
  ImageRegistry registry;
  int kept[4] = {};
};

TEST_F(EnvironmentPicturesTest, NamesTakeTheSmallestFreeNumber) {
  ImageHandle first, second, third;
  CreateEnvironmentPicture(registry, &first);
  CreateEnvironmentPicture(registry, &second);
  CreateEnvironmentPicture(registry, &third);
  EXPECT_EQ(Name(first), "Envrn#1");
  EXPECT_EQ(Name(third), "Envrn#3");
  EXPECT_EQ(first.GetImage()->mapFlags.GetBit4(), 1);
  // The handle stays, but the registry no longer knows the picture, and that is enough to free its
  // number.
  registry.RemoveImage(second);
  char name[32];
  // Making a name does not reserve it: the picture created next gets the same one.
  EXPECT_STREQ(MakeEnvironmentPictureName(registry, name, sizeof name), "Envrn#2");
  ImageHandle again;
  CreateEnvironmentPicture(registry, &again);
  EXPECT_EQ(Name(again), "Envrn#2");
}

// The shorter side becomes 16 and the other keeps the aspect: 16 * 640 / 480 = 21.3, cut to 21. A
// viewport whose shorter side is 16 or less keeps its own size, so 10 x 200 stays 10 x 200.
TEST_F(EnvironmentPicturesTest, PlaceholdersKeepTheViewportsAspectAtSixteen) {
  const struct {
    int width, height, w, h;
  } cases[] = {{640, 480, 21, 16}, {480, 640, 16, 21}, {10, 200, 10, 200}, {100, 100, 16, 16}, {16, 300, 16, 300}};
  ImageHandle picture;
  CreateEnvironmentPicture(registry, &picture);
  for (const auto& c : cases) {
    // Corners are inclusive and the origin is not 0, so a size taken from the right and bottom
    // corners alone would come out wrong.
    SetViewport(5, 7, 5 + c.width - 1, 7 + c.height - 1);
    ResetMapPicturePlaceholder(picture);
    EXPECT_EQ(Size(picture), std::make_pair(c.w, c.h)) << c.width << " x " << c.height;
    auto* buffer = static_cast<ImageBuffer*>(picture.GetImage());
    PixelFormat format;
    buffer->GetPixelFormat(&format);
    EXPECT_EQ(format.GetCode(), 68);
    const std::uint8_t* corner = buffer->GetPixelAddress(c.w - 1, c.h - 1);
    EXPECT_EQ(corner[0] | corner[1] | corner[2] | corner[3], 0) << "black";
  }
  ImageHandle empty;
  // Nothing is checked afterwards; the call merely has to accept a handle without a picture.
  ResetMapPicturePlaceholder(empty);
}

// Two links share one picture. Releasing it looks for links still in use that show it: with one
// left the mark stays and the picture is not ready, and with none left both change.
TEST_F(EnvironmentPicturesTest, APictureLosesItsMarkOnlyWithItsLastLink) {
  ImageHandle picture;
  CreateEnvironmentPicture(registry, &picture);
  std::int32_t numbers[2] = {-1, -1};
  for (std::int32_t& number : numbers) {
    LinkRecord link{};
    link.flags = kLinkInUse | (2u << 8);
    link.picture = picture.GetEntry();
    ASSERT_EQ(AllocLinkRecord(&link, &number), 0);
  }
  // Clears the in-use bit alone. The record keeps its picture pointer, so a release that ignored
  // the bit would still count it.
  const auto drop = [&](std::int32_t number) { GetLinkRecord(number)->flags &= ~kLinkInUse; };
  drop(numbers[0]);
  ReleaseEnvironmentPicture(picture);
  EXPECT_EQ(picture.GetImage()->mapFlags.GetBit4(), 1) << "one link still uses it";
  EXPECT_EQ(picture.GetImage()->mapFlags.IsReady(), 0);
  drop(numbers[1]);
  ReleaseEnvironmentPicture(picture);
  EXPECT_EQ(picture.GetImage()->mapFlags.GetBit4(), 0);
  EXPECT_EQ(picture.GetImage()->mapFlags.IsReady(), 1);
}

TEST_F(EnvironmentPicturesTest, AutomaticPicturesShrinkBackAfterARender) {
  ImageHandle automatic, plain;
  CreateEnvironmentPicture(registry, &automatic);
  CreateEnvironmentPicture(registry, &plain);
  const PixelFormat format(68);
  // Both pictures get the same size, different from the placeholder's 21 x 16, so a change in
  // either can be seen.
  for (ImageHandle* h : {&automatic, &plain})
    static_cast<ImageBuffer*>(h->GetImage())->Allocate(300, 60, &format, 1.0, 0);
  const struct {
    ImageHandle* picture;
    // The links differ in kind, 3 against 1, and in bit 0x20000, which the automatic one carries.
    std::uint32_t flags;
  } links[] = {{&automatic, kLinkInUse | 0x20000 | (3u << 8)}, {&plain, kLinkInUse | (1u << 8)}};
  for (const auto& l : links) {
    LinkRecord link{};
    link.flags = l.flags;
    link.picture = l.picture->GetEntry();
    std::int32_t number = -1;
    ASSERT_EQ(AllocLinkRecord(&link, &number), 0);
  }
  ResetAutomaticMapPictures();
  EXPECT_EQ(Size(automatic), std::make_pair(21, 16));
  EXPECT_EQ(Size(plain), std::make_pair(300, 60)) << "kind 1 is not filled by a pass";
}

TEST_F(EnvironmentPicturesTest, LayersAreFoundByKindOnTheModelAndItsPolygons) {
  // Two squares that share the edge between vertices 1 and 2; the second is polygon 1.
  const BuiltModel built = BuildModel({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}},
                                      {{0, 1, 2, 3}, {1, 4, 5, 2}});
  // Model level: a plain map, then kind 1; the second polygon carries a
  // kind-3 layer of its own behind them.
  std::int32_t plain = -1, kindOne = -1, kindThree = -1;
  for (auto [flags, number] : {std::pair{0u, &plain}, std::pair{1u << 8, &kindOne}}) {
    LinkRecord link{};
    link.flags = flags;
    ASSERT_EQ(AddModelLink(built.model, &link, number), 0);
  }
  LinkRecord own{};
  own.flags = kLinkInUse | (3u << 8);
  ASSERT_EQ(AllocLinkRecord(&own, &kindThree), 0);
  // Slots 0 and 1 hold the model's own layers, so the polygon's layer goes into slot 2.
  ASSERT_EQ(InsertModelLinkIndex(built.model, 2, static_cast<std::uint16_t>(kindThree)), 0);
  ModelPolygon* second = GetModelPolygon(built.model, 1);
  second->linkSlot = 2;
  second->vectorsPerSide = 1;
  second->flags |= 0x10;

  LinkRecord found{};
  std::int32_t at = -1;
  // Returns the layer's position among the layers searched, here 1 behind the plain map, and hands
  // back the matching record and its place in the link index list.
  EXPECT_EQ(FindLayerOfKind(built.model, kModelLayers, kKindMaskOne, 0, &found, &at), 1);
  EXPECT_EQ(GetLinkIndex(at), kindOne);
  EXPECT_EQ(FindLayerOfKind(built.model, kModelLayers, kKindMaskAny, 0, &found, &at), 1) << "kind 0 never matches";
  // The search starts at the given layer. The model has layers 0 and 1, so starting at 2 finds
  // nothing.
  EXPECT_EQ(FindLayerOfKind(built.model, kModelLayers, kKindMaskOne, 2, &found, &at), kNoLayer);
  // The kind-3 link lies directly behind the model's layers but belongs to a polygon, so a search
  // at model level does not reach it.
  EXPECT_EQ(FindLayerOfKind(built.model, kModelLayers, kKindMaskThree, 0, &found, &at), kNoLayer);
  // For a polygon the positions count from its own first layer, so slot 2 of the model is layer 0
  // here.
  EXPECT_EQ(FindLayerOfKind(built.model, 1, kKindMaskThree | kKindMaskTwo, 0, &found, &at), 0);
  EXPECT_EQ((found.flags >> 8) & 3, 3u);
  EXPECT_EQ(FindLayerOfKind(built.model, 9, kKindMaskAny, 0, &found, &at), kNoLayer) << "no such polygon";
  EXPECT_EQ(FindLayerOfKind(-7, kModelLayers, kKindMaskAny, 0, &found, &at), kNoLayer) << "no such model";

  std::uint16_t polygon = 0;
  // 16 is the 0x10 set on the polygon above. The result is the layer, and the polygon's number
  // comes back through the last argument.
  EXPECT_EQ(FindPolygonUsingLink(built.model, static_cast<std::uint16_t>(kindThree), 16, own, &polygon), 0);
  EXPECT_EQ(polygon, 1);
  EXPECT_EQ(FindPolygonUsingLink(built.model, static_cast<std::uint16_t>(kindThree), 8, own, &polygon), kNoLayer)
      << "the polygon lacks flag 8";
  EXPECT_EQ(polygon, kNoLayer);
}

// The window is three times as wide and one and a half times as high as the box, each limited to
// the display: 400 rows would need 600 and get 480. It starts at 0 and its ends are inclusive, so
// 300 columns end at 299.
TEST_F(EnvironmentPicturesTest, EnvironmentWindowsGrowFromTheOwnersBoxWithinTheDisplay) {
  const struct {
    float x0, x1, y0, y1;
    float columns, rows;
  } cases[] = {
      {100, 199, 50, 89, 299, 59},   // a 100 x 40 box: 300 x 60
      {0, 249, 0, 39, 639, 59},      // 250 wide: the display's 640, not 750
      {0, 99, 0, 399, 299, 479},     // 400 high: the display's 480
  };
  for (const auto& c : cases) {
    // Filled with -1 so that a value the function fails to write cannot pass for a 0.
    float window[4] = {-1, -1, -1, -1};
    EnvironmentPictureWindow(c.x0, c.x1, c.y0, c.y1, 640, 480, window);
    EXPECT_EQ(window[0], 0);
    EXPECT_EQ(window[1], 0);
    EXPECT_EQ(window[2], c.columns) << c.x1 - c.x0 + 1;
    EXPECT_EQ(window[3], c.rows) << c.y1 - c.y0 + 1;
  }
  int rect[4];
  // The rectangle is that of the 640 x 480 viewport from SetUp; the 0.5 does not scale it.
  GetMapPictureRect(3, 0.5, rect);
  EXPECT_EQ(rect[2], 639) << "always the viewport";
  EXPECT_EQ(rect[3], 479);
}

}  // namespace
