/*
 * Checks small helpers for visibility, render caches, file names, grid snapping, polygon groups
 * and swaps through their return codes and the state they leave. Tests that need stored objects, a
 * camera or recorded service calls run on the fixture, while the file name and swap tests work on
 * local variables alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "images/scene_context.h"
#include "model_builder.h"
#include "recording_services.h"
#include "solids/object_visibility.h"

namespace {

class ObjectVisibilityTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    // A fatal failure here makes the framework skip the test body, so no test runs on a camera
    // that failed to initialise.
    ASSERT_EQ(InitViewAndCamera(), 0);
  }
};

TEST_F(ObjectVisibilityTest, ShowAndHideTouchOnlyTheShownBit) {
  const std::int16_t h = CreateObjectRecord(0, 0);
  const std::uint32_t flags = GetObjectRecord(h)->flags;
  EXPECT_EQ(HideObject(h), 1);
  EXPECT_EQ(GetObjectRecord(h)->flags, flags & ~kObjectDrawn);
  EXPECT_EQ(ShowObject(h), 1);
  EXPECT_EQ(GetObjectRecord(h)->flags, flags | kObjectDrawn);
}

TEST_F(ObjectVisibilityTest, RenderCachesResetEmptiesTheRegistry) {
  SceneContext context;
  ImageDesc desc;
  desc.width = desc.height = 2;
  desc.format = PixelFormat(pixel_code::kRgba32);
  ImageHandle handle;
  ASSERT_EQ(context.Registry().FindOrAdd(std::make_unique<ImageBuffer>(desc).release(), &handle), 0);
  ImageHandle any;
  ASSERT_NE(context.Registry().GetFirst(&any), nullptr);
  ResetRenderCaches();
  EXPECT_EQ(context.Registry().GetFirst(&any), nullptr);
  EXPECT_EQ(services.Count("ResetRendererCaches"), 1);
}

TEST(MakeFileName, JoinsFolderNameAndExtension) {
  char out[16];
  EXPECT_EQ(MakeFileName(out, sizeof out, "C:\\DIR\\", "A", "TXT"), 0);
  EXPECT_STREQ(out, "C:\\DIR\\A.TXT");
  EXPECT_EQ(MakeFileName(out, sizeof out, "", "A", "TXT"), 0);
  EXPECT_STREQ(out, "A.TXT");
  // This path needs 22 characters plus the terminator, more than the 16 bytes of out; the caller
  // gets -1 and an empty string, not a truncated path.
  EXPECT_EQ(MakeFileName(out, sizeof out, "C:\\FOLDER\\", "LONGNAME", "TXT"), -1);
  EXPECT_STREQ(out, "");
}

TEST_F(ObjectVisibilityTest, SnapRoundsHalvesAwayFromTheGridOrigin) {
  float ox = 0.0f, oy = 0.0f;
  const Vector3 pivot = GetObjectRecord(0)->pivot;
  WorldToScreenThroughCameraF(pivot.x, pivot.y, pivot.z, &ox, &oy);
  // The used column is the effective spacing: 10 * 2 gives 20, -10 loses its sign, and 0 and 1
  // both become 4.
  const struct {
    double spacing;
    double scale;
    double used;
  } grids[] = {{10.0, 2.0, 20.0}, {0.0, 1.0, 4.0}, {1.0, 1.0, 4.0}, {-10.0, 1.0, 10.0}};
  for (const auto& grid : grids) {
    SCOPED_TRACE(grid.spacing);
    GridSpacingX = GridSpacingY = grid.spacing;
    ViewScaleFactor = grid.scale;
    for (double steps : {1.5, -1.5, 0.4, -0.4}) {
      double x = ox + steps * grid.used, y = oy + steps * grid.used;
      SnapPointToGrid(&x, &y);
      // With a spacing of 20, 1.5 steps lie 30 from the origin and snap to 40, while 0.4 steps lie
      // 8 away and snap back to 0.
      const double n = steps > 1 ? 2 : steps < -1 ? -2 : 0;
      EXPECT_NEAR(x, ox + n * grid.used, 1e-9) << steps;
      EXPECT_NEAR(y, oy + n * grid.used, 1e-9) << steps;
    }
    EXPECT_DOUBLE_EQ(EffectiveGridSpacingX, grid.used);
  }
  GridSpacingX = GridSpacingY = 0.0;
  ViewScaleFactor = 1.0;
}

TEST_F(ObjectVisibilityTest, OutlineGroupEndsBeforeTheNextOuterPolygon) {
  const BuiltModel built = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}});
  // Bit 0x2 makes polygons 1 and 2 holes of polygon 0, so that group ends at 2 even when the
  // search starts at 1; polygon 3 lacks the bit and stands alone.
  GetModelPolygon(built.model, 1)->flags |= 0x2;
  GetModelPolygon(built.model, 2)->flags |= 0x2;
  EXPECT_EQ(LastPolygonOfGroup(built.model, 0), 2);
  EXPECT_EQ(LastPolygonOfGroup(built.model, 3), 3);
  EXPECT_EQ(LastPolygonOfGroup(built.model, 1), 2);
}

TEST(Swaps, ExchangeTheirValues) {
  std::int32_t a = 1, b = 2;
  float c = 1.5f, d = -2.5f;
  EXPECT_EQ(SwapInts(&a, &b), 1);
  EXPECT_EQ(SwapFloats(&c, &d), 1);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, -2.5f);
  EXPECT_EQ(d, 1.5f);
}

}  // namespace
