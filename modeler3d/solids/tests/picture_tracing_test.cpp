/*
 * Draws small black and white pictures in memory, traces them and checks the contours, the objects
 * built from them and the pixel helpers. A test sets the key colour and usually a tolerance, then
 * calls TraceImage, which must succeed before BuildTraced or CopyContour has contours to work on.
 * BuildTraced leaves its group as the current object, and the tests walk that group's children to
 * reach the models. The fixture fixes the view globals and installs a poll object through which a
 * trace can be interrupted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "images/image_buffer.h"
#include "recording_services.h"
#include "solids/picture_tracing.h"

namespace {

// A grey picture drawn by a predicate: white where it holds, black elsewhere.
std::unique_ptr<ImageBuffer> Picture(int w, int h, const std::function<bool(int, int)>& white) {
  ImageDesc desc;
  desc.width = w;
  desc.height = h;
  desc.format = PixelFormat(pixel_code::kRgb24);
  auto image = std::make_unique<ImageBuffer>(desc);
  const int stride = desc.format.BytesPerPixel();
  std::vector<std::uint8_t> row(static_cast<std::size_t>(w * stride));
  for (int y = 0; y < h; ++y) {
    // Three equal bytes per pixel keep the picture grey, so the channel order of the format cannot
    // affect a test.
    for (int x = 0; x < w; ++x) std::fill_n(row.begin() + x * stride, 3, white(x, y) ? 255 : 0);
    image->PutRow(y, row.data(), &desc.format);
  }
  return image;
}

class BreakAfter : public TraceServices {
 public:
  // The first limit polls return 0 and later ones return 1; the default limit is so large that a
  // trace runs undisturbed.
  int UserBreak() override { return ++polls > limit ? 1 : 0; }
  int polls = 0;
  int limit = 1 << 30;
};

class PictureTracingTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    PerspectiveOn = 0;
    ViewXMin = ViewYMin = 0;
    ScaleX = ScaleY = 1;
    Viewport = {0, 0, 640, 480};
    ViewMatrix.SetIdentity();
    InstallTraceServices(&poll);
  }
  void TearDown() override {
    // The installed pointer refers to a member of this fixture, so it is cleared before the
    // fixture is destroyed.
    InstallTraceServices(nullptr);
    GeometryFixture::TearDown();
  }
  BreakAfter poll;
};

std::vector<std::int16_t> Children(std::int16_t group) {
  std::vector<std::int16_t> out;
  // Siblings form a linked list of object handles that ends at -1; a group without children gives
  // an empty vector.
  for (std::int16_t c = GetObjectRecord(group)->firstChild; c != -1; c = GetObjectRecord(c)->nextSibling)
    out.push_back(c);
  return out;
}

TEST_F(PictureTracingTest, ADiscOnWhiteIsOneContourAndOneObject) {
  // White is the key here, so the black disc is the shape that gets traced.
  auto image = Picture(64, 64, [](int x, int y) { return std::hypot(x - 32, y - 30) > 15; });
  PictureTracer tracer;
  tracer.SetKeyColor(0xFFFFFF);
  tracer.SetTolerance(10);
  ASSERT_EQ(tracer.TraceImage(image.get()), 0);
  EXPECT_EQ(tracer.ContourCount(), 1);
  ASSERT_EQ(tracer.BuildTraced(17), 0);
  const auto members = Children(CurrentObjectHandle);
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(GetModelRecord(GetObjectRecord(members[0])->dataIndex)->polygonCount, 1);
  // The viewport is restored after the build.
  EXPECT_EQ(Viewport.right, 640);
}

TEST_F(PictureTracingTest, AWhiteRingOnBlackGivesAnOutlineAndAHole) {
  auto image = Picture(64, 64, [](int x, int y) {
    const double r = std::hypot(x - 32, y - 32);
    return r < 24 && r > 12;
  });
  PictureTracer tracer;
  tracer.SetKeyColor(0x000000);
  tracer.SetTolerance(10);
  ASSERT_EQ(tracer.TraceImage(image.get()), 0);
  // The ring has an outer edge at radius 24 and an inner one at 12, hence two contours, yet they
  // become two polygons of a single model: the outline first, then its hole with bit 2.
  EXPECT_EQ(tracer.ContourCount(), 2);
  ASSERT_EQ(tracer.BuildTraced(17), 0);
  const auto members = Children(CurrentObjectHandle);
  ASSERT_EQ(members.size(), 1u);
  const std::int16_t model = GetObjectRecord(members[0])->dataIndex;
  ASSERT_EQ(GetModelRecord(model)->polygonCount, 2);
  EXPECT_EQ(GetModelPolygon(model, 0)->flags, 0x40u);
  EXPECT_EQ(GetModelPolygon(model, 1)->flags, 2u);
}

TEST_F(PictureTracingTest, ShapesTouchingTheBorderAreClosedAlongIt) {
  auto image = Picture(40, 40, [](int x, int y) { return x < 20 && y < 25; });
  PictureTracer tracer;
  tracer.SetKeyColor(0x000000);
  tracer.SetTolerance(10);
  ASSERT_EQ(tracer.TraceImage(image.get()), 0);
  ASSERT_EQ(tracer.ContourCount(), 1);
  std::unique_ptr<MeshPoint[]> points;
  std::int32_t n = 0;
  ASSERT_EQ(tracer.CopyContour(0, &points, &n), 0);
  // The shape fills the top left corner, so its contour has to run along both the left and the top
  // border for these flags to be set.
  bool onLeft = false, onTop = false;
  for (int i = 0; i < n; ++i) {
    onLeft |= points[static_cast<std::size_t>(i)].x <= 1;
    onTop |= points[static_cast<std::size_t>(i)].y <= 1;
  }
  EXPECT_TRUE(onLeft && onTop);
  const MeshPoint first = points[0], last = points[static_cast<std::size_t>(n - 1)];
  // The ends need not coincide: a gap of up to 3 on each axis still counts as closed.
  EXPECT_LE(std::fabs(first.x - last.x), 3);
  EXPECT_LE(std::fabs(first.y - last.y), 3);
}

TEST_F(PictureTracingTest, TheRangeIsClampedToTheByteRange) {
  PictureTracer tracer;
  tracer.SetKeyColor(0x0A0A0A);
  tracer.SetTolerance(25);
  // The stored tolerance is on the byte scale: 25 percent of 255 is 63.75, cut to 63.
  EXPECT_EQ(tracer.tolerance[0], 63);
  auto image = Picture(4, 4, [](int, int) { return false; });
  tracer.TraceImage(image.get());
  // The bounds are read after a trace, whose result does not matter here. Key 10 gives 10 - 63 =
  // -53, clamped to 0, and 10 + 63 = 73.
  EXPECT_EQ(tracer.lower[0], 0);
  EXPECT_EQ(tracer.upper[0], 73);
  tracer.SetKeyColor(0xF0F0F0);
  tracer.TraceImage(image.get());
  // Key 240 gives 240 + 63 = 303, clamped to 255, and 240 - 63 = 177.
  EXPECT_EQ(tracer.upper[2], 255);
  EXPECT_EQ(tracer.lower[2], 177);
}

TEST_F(PictureTracingTest, NoPictureOrABreakIsAFailure) {
  PictureTracer tracer;
  EXPECT_EQ(tracer.TraceImage(nullptr), 9);
  auto image = Picture(64, 64, [](int x, int y) { return std::hypot(x - 32, y - 32) < 15; });
  tracer.SetKeyColor(0);
  // The fourth poll reports a break, and the trace then returns the same 9 as for a null picture.
  poll.limit = 3;
  EXPECT_EQ(tracer.TraceImage(image.get()), 9);
}

TEST_F(PictureTracingTest, PixelsOutsideThePictureAreTheKeyColour) {
  auto image = Picture(8, 8, [](int x, int) { return x >= 4; });
  PictureTracer tracer;
  EXPECT_EQ(tracer.PixelAtPoint(image.get(), 6, 1), 0xFFFFFFu);
  EXPECT_EQ(tracer.PixelAtPoint(image.get(), 1, 1), 0u);
  tracer.SetKeyColor(0x123456);
  // Column -1 and row 8 lie just outside the 8 x 8 picture. Byte 0 holds the key's highest byte,
  // 0x12, and byte 2 its lowest, 0x56.
  EXPECT_EQ(tracer.PixelAt(-1, 3)[0], 0x12);
  EXPECT_EQ(tracer.PixelAt(3, 8)[2], 0x56);
  tracer.SetKeyColor(0);
  tracer.TraceImage(image.get());
  int x = -1, y = -1;
  ASSERT_EQ(tracer.FindFirstOutside(&x, &y), 1);
  // Columns 0 to 3 are black and match the key, so (4, 0) is the first white pixel whether rows or
  // columns are scanned first.
  EXPECT_EQ(x, 4);
  EXPECT_EQ(y, 0);
}

}  // namespace
