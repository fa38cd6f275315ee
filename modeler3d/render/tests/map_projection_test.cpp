// Map areas of pictures fitted to the viewport, the view window kept in the
// map record, the map frame and the model's map count.
#include <gtest/gtest.h>

#include "geometry/camera_view.h"
#include "geometry/link_lists.h"
#include "geometry/model_store.h"
#include "images/image_buffer.h"
#include "images/pixel_format.h"
#include "model_builder.h"
#include "recording_services.h"
#include "render/map_projection.h"

namespace {

// The viewport is global, so the fixture saves it before setting its own 400 by 300 one and puts
// it back afterwards. Its edges are inclusive, hence 399 and 299.
class MapProjectionTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    GetViewport(&kept[0], &kept[1], &kept[2], &kept[3]);
    SetViewport(0, 0, 399, 299);
  }
  void TearDown() override {
    SetViewport(kept[0], kept[1], kept[2], kept[3]);
    GeometryFixture::TearDown();
  }
  // Returns nothing and fills a reference because ASSERT_EQ can be used only in a function
  // returning void. A failure leaves this helper, not the calling test.
  static void Picture(ImageBuffer& picture, int width, int height, int fit) {
    const PixelFormat format(pixel_code::kRgba32);
    ASSERT_EQ(picture.Allocate(width, height, &format, 1.0, fit), 0);
  }
  int kept[4] = {};
};

struct AreaCase {
  int width, height, fit;
  Rect area, window;
};

TEST_F(MapProjectionTest, MapAreaFitsThePictureToTheViewport) {
  const Rect viewport{0, 0, 399, 299};
  // With fit 1 the picture covers the viewport: 200 x 400 is doubled to 400 x 800 and centred, so
  // its top is (300 - 800) / 2 = -250, and the window is the whole viewport. With fit 0 it stays
  // inside: scaled by 300 / 400 it is 150 wide, running from 125 to 274, and the window equals the
  // area.
  for (const AreaCase& c : {AreaCase{800, 300, 1, {-200, 0, 599, 299}, viewport},
                            AreaCase{200, 400, 1, {0, -250, 399, 549}, viewport},
                            AreaCase{200, 400, 0, {125, 0, 274, 299}, {125, 0, 274, 299}},
                            AreaCase{400, 300, 0, viewport, viewport}}) {
    ImageBuffer picture;
    Picture(picture, c.width, c.height, c.fit);
    Rect area, window;
    ComputeMapArea(&area, &window, &picture);
    const auto same = [](const Rect& a, const Rect& b) {
      return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    EXPECT_TRUE(same(area, c.area)) << c.width << "x" << c.height << " fit " << c.fit << ": " << area.left << ","
                                    << area.top << "," << area.right << "," << area.bottom;
    EXPECT_TRUE(same(window, c.window)) << c.width << "x" << c.height << " fit " << c.fit;
  }
}

TEST_F(MapProjectionTest, WindowStoredFromTheAreaGivesBackTheWholePicture) {
  LinkRecord record{};
  const Rect area{-200, 0, 599, 299};
  StoreMapWindow(record, area, Rect{});
  // The divisor is right minus left, 799, not the 800 columns. 200 / 799 of 65536 is cut to 16404.
  EXPECT_EQ(record.quad814[0], static_cast<std::int32_t>(200.0f / 799 * 65536)) << "u0";
  EXPECT_EQ(record.quad813[0], 0);
  EXPECT_EQ(record.quad813[2], 65535);
  // On a 400-pixel display the picture's first column lies 200 pixels left
  // of it (rounded toward zero) and its last one at 599.
  SetMapFrameFromRecord(record, 400, 300, true);
  EXPECT_EQ(CurrentMapFrame.frame.left, -199);
  EXPECT_EQ(CurrentMapFrame.frame.right, 599);
  EXPECT_EQ(CurrentMapFrame.crop.left, 0);
  EXPECT_EQ(CurrentMapFrame.crop.right, 0);
}

TEST_F(MapProjectionTest, WindowWithoutWidthCollapsesToTheMiddleColumn) {
  LinkRecord record{};
  // Start and end are equal, so there is no width to divide by. The frame becomes the middle of 64
  // columns, 32, while the rows still cover 0 to 31.
  record.quad814[0] = record.quad814[2] = 0x8000;
  record.quad814[1] = 0;
  record.quad814[3] = 0x10000;
  SetMapFrameFromRecord(record, 64, 32, false);
  EXPECT_EQ(CurrentMapFrame.frame.left, 32);
  EXPECT_EQ(CurrentMapFrame.frame.right, 32);
  EXPECT_EQ(CurrentMapFrame.frame.top, 0);
  EXPECT_EQ(CurrentMapFrame.frame.bottom, 31);
  // Bit 30 carries the sign: a window starting half a map left of the picture.
  record.quad814[0] = 0x7FFF8000;
  record.quad814[2] = 0x8000;
  // With the sign taken from bit 30 the start is -0x8000, or -0.5, and the end is 0.5. Over the 64
  // steps between 65 columns the picture begins at 0.5 * 64 = 32 and ends at 1.5 * 64 = 96.
  SetMapFrameFromRecord(record, 65, 32, false);
  EXPECT_EQ(CurrentMapFrame.frame.left, 32);
  EXPECT_EQ(CurrentMapFrame.frame.right, 96);
}

TEST_F(MapProjectionTest, TinyMapCoordinatesSnapToZero) {
  EXPECT_EQ(SnapMapCoordinate(0.00001), 0.0);
  EXPECT_EQ(SnapMapCoordinate(-0.00001), 0.0);
  // The limit lies between the two magnitudes, and a value beyond it comes back unchanged.
  EXPECT_EQ(SnapMapCoordinate(0.0001), 0.0001);
}

TEST_F(MapProjectionTest, QuadCornersAreNormalisedToTheArea) {
  const float corners[8] = {0, 0, 399, 0, 399, 299, 0, 299};
  float out[8];
  QuadCornersToRecord(Rect{0, 0, 399, 299}, corners, out);
  // The extent counts both edges, 399 - 0 + 1 = 400, so the far corner stays just below 1.
  EXPECT_FLOAT_EQ(out[2], 399.0f / 400);
  EXPECT_FLOAT_EQ(out[5], 299.0f / 300);
  QuadCornersToRecord(Rect{399, 0, 0, 299}, corners, out);
  // Here the extent is 0 - 399 - 1 = -400, and x = 0 gives -399 / -400.
  EXPECT_FLOAT_EQ(out[0], 399.0f / 400) << "a reversed area counts its extent the other way";
}

TEST_F(MapProjectionTest, SummaryBitsOfAMapRecord) {
  LinkRecord record{};
  // The record has no picture, yet its bits are reported, unlike in AddLayerFeatureBits. Kind 2
  // gives 0x40, kind 1 gives 0x08, and kind 3 gives 0x04 alone.
  record.flags = 0x1 | (2u << 8) | (7u << 10) | 0x4000000;
  EXPECT_EQ(MapSummaryBits(record), 0x01 | 0x40 | 0x200 | 0x10);
  record.flags = 0x30 | 0xC0 | (1u << 8) | 0x200000 | 0x800000;
  EXPECT_EQ(MapSummaryBits(record), 0x02 | 0x20 | 0x08 | 0x80 | 0x100);
  record.flags = 3u << 8;
  EXPECT_EQ(MapSummaryBits(record), 0x04);
}

TEST_F(MapProjectionTest, TwoObjectLevelMapsMakeTheNextCountThree) {
  const BuiltModel built = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  // The result is the number the next map would get, so a model without maps gives 1.
  EXPECT_EQ(CountModelMaps(built.model, false), 1);
  ImageHandle::Entry entry;
  // The first two count for a mesh: they have the object-level bit 0x40000 and a low bit. The
  // third lacks the low bit, the fourth the object-level bit, and 0x8000 makes the last a group
  // map.
  for (std::uint32_t flags : {0x40001u, 0x40002u, 0x40000u, 0x1u, 0x48001u}) {
    LinkRecord map{};
    map.flags = flags;
    map.picture = &entry;
    std::int32_t number = -1;
    ASSERT_EQ(AddModelLink(built.model, &map, &number), 0);
  }
  EXPECT_EQ(CountModelMaps(built.model, false), 3);
  EXPECT_EQ(CountModelMaps(built.model, true), 2) << "the group map counts only for groups";
  EXPECT_EQ(FindLinkPosition(0, 0, 0), 0xFFFF);
}

}  // namespace
