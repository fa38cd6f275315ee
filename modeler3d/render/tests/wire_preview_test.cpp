/*
 * Draws small models, part grids and symbols through the wire preview and checks the pen commands
 * that reach a recording picture. The fixture registers that picture with a display producer and
 * makes the producer the active one, so drawing calls end up as text steps such as "MoveTo 10
 * 459". Most tests count the steps by name, while a few compare coordinates or order. Tests that
 * draw twice clear the steps in between, because the recording accumulates.
 */
#include <gtest/gtest.h>

#include "geometry/camera_view.h"
#include "geometry/object_store.h"
#include "model_builder.h"
#include "render/pass_state.h"
#include "render/point_projection.h"
#include "render/render_state.h"
#include "render/wire_preview.h"
#include "scene/display_producer.h"
#include "render_fixture.h"
#include "geometry/model_store.h"
#include "geometry/part_records.h"

namespace {

class WirePreviewTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    ActiveDisplayProducer = &display;
    display.AddConsumer(&picture, 0);
    SetViewport(0, 0, 639, 479);
    world.SetIdentity();
    // The test matrix is otherwise the identity; this entry sets the object's distance, and tests
    // that want it out of view change m[3] instead.
    world.m[11] = static_cast<float>(CameraDistance * 4);
  }
  void TearDown() override {
    // The global points at a member of this fixture, so it has to be cleared before the fixture is
    // destroyed.
    ActiveDisplayProducer = nullptr;
    RenderFixture::TearDown();
  }
  // Builds the model, draws a copy of its object record with the fixture's matrix and hands back
  // the drawing result, where 0 is success. Changes to world must be made before the call.
  int Draw(const std::vector<ModelVertex>& vertices, const std::vector<std::vector<std::uint16_t>>& faces) {
    const BuiltModel built = BuildModel(vertices, faces);
    ObjectRecord object{};
    GetObjectRecordCopy(built.object, &object);
    return DrawObjectWire(object, world);
  }
  // Rows are recorded from the top while iy counts from the bottom, so on the 480-row picture iy =
  // 20 is written as 459.
  std::string At(const char* what, const ProjectedPoint& p) const {
    return std::string(what) + " " + std::to_string(p.ix) + " " + std::to_string(480 - p.iy - 1);
  }

  SizedProducer display{640, 480};
  RecordingPicture picture{640, 480};
  Matrix4 world{};
};

TEST_F(WirePreviewTest, SevenPolygonMeshWithFastPreviewIsABoxInEdgeOrder) {
  FastPreview = 1;
  auto faces = kCubeFaces;
  // The additional triangle raises the cube from six polygons to seven, the count at which this
  // test expects the box.
  faces.push_back({0, 1, 3});
  ASSERT_EQ(Draw(kCube, faces), 0);
  ProjectedPoint corners[8];
  for (int i = 0; i < 8; ++i) {
    // The bits of the corner number choose the signs: 1 for x, 2 for y and 4 for z, so corner 5 is
    // (1, -1, 1).
    corners[i] = {(i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f, 0, 0};
    ProjectPoint(&corners[i], kProjectScreen);
  }
  std::vector<std::string> expected = {At("MoveTo", corners[0])};
  // One pen path of nine lines runs through both groups of four corners, and three separate lines
  // then join corners 1 to 3 to their partners four higher, twelve in all.
  for (int c : {1, 2, 3, 0, 4, 5, 6, 7, 4}) expected.push_back(At("LineTo", corners[c]));
  for (int c : {1, 2, 3}) {
    expected.push_back(At("MoveTo", corners[c]));
    expected.push_back(At("LineTo", corners[c + 4]));
  }
  std::vector<std::string> drawn;
  for (const std::string& s : picture.steps)
    if (s.rfind("MoveTo", 0) == 0 || s.rfind("LineTo", 0) == 0) drawn.push_back(s);
  EXPECT_EQ(drawn, expected);
}

TEST_F(WirePreviewTest, SixPolygonsAreDrawnAsOutlinesEvenWithFastPreview) {
  FastPreview = 1;
  ASSERT_EQ(Draw(kCube, kCubeFaces), 0);
  // Six outlines of four sides make 24 lines, with one pen move for each polygon.
  EXPECT_EQ(picture.Count("LineTo"), 24);
  EXPECT_EQ(picture.Count("MoveTo"), 6);
}

TEST_F(WirePreviewTest, OpenPolygonIsNotClosed) {
  const BuiltModel built = BuildModel(kCube, {{0, 1, 3, 2}});
  // The flag is set on the stored polygon itself, so it must be in place before drawing. Four
  // corners then give three lines, without the one back to the start.
  GetModelPolygon(built.model, 0)->flags |= 0x100;
  ObjectRecord object{};
  GetObjectRecordCopy(built.object, &object);
  ASSERT_EQ(DrawObjectWire(object, world), 0);
  EXPECT_EQ(picture.Count("LineTo"), 3);
}

TEST_F(WirePreviewTest, SingleEdgeModeDrawsASharedEdgeOnce) {
  SingleEdgeMode = 1;
  // Two triangles have six sides, but the side between vertices 1 and 2 belongs to both, which
  // leaves five lines. This mode uses DrawLine rather than pen moves.
  ASSERT_EQ(Draw({{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}}, {{0, 1, 2}, {2, 1, 3}}), 0);
  EXPECT_EQ(picture.Count("DrawLine"), 5);
  EXPECT_EQ(picture.Count("LineTo"), 0);
}

TEST_F(WirePreviewTest, DrawnPairMatrixMarksEachPairOnce) {
  ClearDrawnPairs(20);
  // A result of 1 means there is nothing to draw. It is expected for a pair already marked in
  // either order, for a vertex paired with itself, and for an index beyond the 20 that were
  // cleared.
  EXPECT_EQ(TestAndMarkPair(3, 3), 1);
  EXPECT_EQ(TestAndMarkPair(17, 4), 0);
  EXPECT_EQ(TestAndMarkPair(4, 17), 1);
  EXPECT_EQ(TestAndMarkPair(18, 19), 0);
  EXPECT_EQ(TestAndMarkPair(19, 0), 0);
  EXPECT_EQ(TestAndMarkPair(400, 1), 1);
}

TEST_F(WirePreviewTest, ClosedPartRowsGetOneMoreSegment) {
  std::vector<ProjectedPoint> row = {{0, 0, 1, 10, 10}, {0, 0, 1, 20, 10}, {0, 0, 1, 20, 20}, {0, 0, 1, 10, 20}};
  DrawPointGrid(row, 4, 0x200);
  EXPECT_EQ(picture.Count("LineTo"), 4);
  // A closed row begins at its last point, here (10, 20), and then draws to all four points, which
  // includes the closing side.
  EXPECT_EQ(picture.steps.front(), "MoveTo 10 459");
  picture.steps.clear();
  DrawPointGrid(row, 4, 0);
  EXPECT_EQ(picture.Count("LineTo"), 3);
  picture.steps.clear();
  DrawPointGrid(row, 2, 0x400);
  // Read as two rows of two points, the grid has one line in each row. Flag 0x400 closes the
  // columns, so each of the two columns takes two lines.
  EXPECT_EQ(picture.Count("LineTo"), 2 + 4);
}

TEST_F(WirePreviewTest, PartGridOfAnObjectIsDrawnRowsThenColumns) {
  std::uint32_t capacity = 0;
  ASSERT_EQ(SizeScratchBuffers(&capacity), kScratchPart);
  PartRecord record{};
  // Eight entries at four per row make two rows; flag 0x200 closes the rows but not the columns.
  record.entryCount = 8;
  record.pointsPerRow = 4;
  record.flags = 0x20 | 0x40 | 0x200;
  record.boxMin = {-1, -1, 0};
  record.boxMax = {1, 1, 0};
  ASSERT_EQ(SetPartRecord(kScratchPart, &record), 0);
  for (std::uint32_t i = 0; i < 8; ++i) {
    PartEntry entry;
    InitPartEntry(&entry);
    entry.x = static_cast<float>(i % 4) * 0.5f - 0.75f;
    entry.y = i < 4 ? -0.5f : 0.5f;
    entry.z = 0;
    ASSERT_EQ(SetPartEntry(kScratchPart, i, &entry), 0);
  }
  std::int16_t part = -1;
  ASSERT_EQ(CommitScratchPart(&part), 0);
  const BuiltModel built = BuildModel(kCube, kCubeFaces);
  // The part is attached to a cube object, yet the counts below include the grid's lines alone.
  GetObjectRecord(built.object)->partIndex = part;
  DrawPartGrid(built.object, world);
  // Two closed rows of four lines and four open columns of one line give twelve lines, with a pen
  // move for each row and column.
  EXPECT_EQ(picture.Count("LineTo"), 2 * 4 + 4 * 1);
  EXPECT_EQ(picture.Count("MoveTo"), 2 + 4);

  picture.steps.clear();
  world.m[3] = static_cast<float>(CameraDistance * 100);
  DrawPartGrid(built.object, world);
  EXPECT_EQ(picture.Count("LineTo"), 0);
}

TEST_F(WirePreviewTest, SymbolsReachTheBufferBeingRendered) {
  RecordingPicture view(640, 480);
  TheDisplayProducer().AddConsumer(&view, 0);
  DisplayHeight = 100;
  {
    const SymbolRoute route;
    DisplayMoveTo(3, 0);
  }
  DisplayMoveTo(4, 0);
  // The view is a local object, so it is taken off the producer before the test ends.
  TheDisplayProducer().RemoveLastConsumer();
  EXPECT_EQ(picture.steps, std::vector<std::string>{"MoveTo 3 479"});
  EXPECT_EQ(view.steps, std::vector<std::string>{"MoveTo 4 99"});
  EXPECT_EQ(DisplayHeight, 100);
}

TEST_F(WirePreviewTest, ObjectOutsideTheViewDrawsNothing) {
  world.m[3] = static_cast<float>(CameraDistance * 100);
  // An object out of view is still a successful draw, so the result stays 0.
  ASSERT_EQ(Draw(kCube, kCubeFaces), 0);
  EXPECT_EQ(picture.Count("LineTo"), 0);
}

TEST_F(WirePreviewTest, FlatSceneSeenEdgeOnDrawsWithoutCueing) {
  DepthCueing = 1;
  // Near starts huge and far hugely negative, an empty depth range. All four corners share one
  // depth, so the drawing has to cope with a range of practically no extent.
  PreviewDepthNear = 1e33;
  PreviewDepthFar = -1e33;
  ASSERT_EQ(Draw({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {{0, 1, 2, 3}}), 0);
  EXPECT_LT(PreviewDepthSpan, 0.00001);
  EXPECT_EQ(picture.Count("LineTo"), 4);
}

}  // namespace
