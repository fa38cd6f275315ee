// Models through the GLU tessellator into a device that records what it
// gets: holes as further contours, the winding and normal flip of reversed
// objects, the combine rule and the normals of corners between hard edges.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "device_fixture.h"
#include "geometry/model_store.h"
#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "model_builder.h"
#include "render/devices/gl_scene_device.h"
#include "render/devices/model_tessellation.h"

namespace {

struct Corner {
  Vector3 position;
  Vector3 normal;
};

// Draws nothing and needs no context: it keeps what the tessellator gives.
class RecordingBuilder : public GLEmptyDevice {
 public:
  RecordingBuilder() { tessellator = CreateModelTessellator(); }
  ~RecordingBuilder() override {
    if (tessellator) gluDeleteTess(tessellator);
    // The base class destructor runs next and must not find a pointer to the deleted tessellator.
    tessellator = nullptr;
  }
  bool BeginPolygon(ObjectRecord*, std::int32_t polygon) override {
    polygons.push_back(polygon);
    return true;
  }
  void TessBegin(int primitive) override { primitives.push_back(primitive); }
  void TessVertex(const Vector3* point, const Vector3* normal, const std::uint32_t*) override {
    corners.push_back({*point, *normal});
  }
  void EndModel(int failed) override { ended.push_back(failed); }

  // Sums the triangles as seen along z: half the absolute cross product for each three corners, so
  // (0, 0), (1, 0), (1, 1) gives 0.5. Winding does not matter, and areas that overlap are counted
  // twice.
  double Area() const {
    double total = 0;
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
      const Vector3 &a = corners[i].position, &b = corners[i + 1].position, &c = corners[i + 2].position;
      total += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return total;
  }

  std::vector<std::int32_t> polygons;
  std::vector<int> primitives;
  std::vector<Corner> corners;
  std::vector<int> ended;
};

class Tessellation : public DeviceFixture {
 protected:
  ObjectRecord* Object(const BuiltModel& built) { return GetObjectRecordRaw(built.object); }
};

TEST_F(Tessellation, AFurtherContourCutsAHoleOutOfThePolygonBeforeIt) {
  // A 4 by 4 square and a 2 by 2 square inside it, listed in the opposite direction.
  const BuiltModel built = BuildModel({{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0},
                                       {-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}},
                                      {{0, 1, 2, 3}, {4, 5, 6, 7}});
  // Polygon 1 now counts as a further contour of polygon 0, so BeginPolygon is called for 0 alone.
  GetModelPolygon(built.model, 1)->flags |= kTessContour;
  RecordingBuilder device;
  ASSERT_EQ(device.BuildModel(Object(built)), 0);
  EXPECT_EQ(device.polygons, std::vector<std::int32_t>{0});
  // Area takes three corners per triangle, which holds only if no strips or fans arrive.
  for (int primitive : device.primitives) EXPECT_EQ(primitive, GL_TRIANGLES);
  ASSERT_EQ(device.corners.size() % 3, 0u);
  EXPECT_NEAR(device.Area(), 16.0 - 4.0, 1e-4);
  EXPECT_EQ(device.ended, std::vector<int>{0});
  EXPECT_EQ(TakeTessellatorError(), 0u);

  // Without the flag the second square is a polygon of its own, drawn over.
  GetModelPolygon(built.model, 1)->flags &= ~kTessContour;
  RecordingBuilder separate;
  ASSERT_EQ(separate.BuildModel(Object(built)), 0);
  EXPECT_EQ(separate.polygons, (std::vector<std::int32_t>{0, 1}));
  // Both squares are filled and Area counts the overlap twice, which gives 20 instead of 12.
  EXPECT_NEAR(separate.Area(), 16.0 + 4.0, 1e-4);
}

TEST_F(Tessellation, AReversedObjectKeepsItsNormalsWhereOthersAreTurned) {
  const BuiltModel built = BuildModel({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}});
  RecordingBuilder plain;
  ASSERT_EQ(plain.BuildModel(Object(built)), 0);
  // Set after the first build, so the two recordings differ by this flag alone.
  Object(built)->flags |= kObjectReversed;
  RecordingBuilder reversed;
  ASSERT_EQ(reversed.BuildModel(Object(built)), 0);
  ASSERT_EQ(plain.corners.size(), reversed.corners.size());
  ASSERT_FALSE(plain.corners.empty());
  // Corners are compared index by index, so both builds must also give them in an order where the
  // normals match up as opposites.
  for (std::size_t i = 0; i < plain.corners.size(); ++i) {
    EXPECT_NEAR(std::fabs(plain.corners[i].normal.z), 1.0f, 1e-5);
    EXPECT_FLOAT_EQ(plain.corners[i].normal.z, -reversed.corners[i].normal.z);
  }
}

TEST_F(Tessellation, TheFrontFaceFollowsTheObjectAndPolygonReversals) {
  struct Case {
    bool objectReversed;
    bool polygonReversed;
    GLint front;
  };
  // Each reversal swaps the front face once, so two of them cancel and the last case is back at
  // GL_CCW.
  const Case cases[] = {{false, false, GL_CCW}, {true, false, GL_CW}, {false, true, GL_CW}, {true, true, GL_CCW}};
  const BuiltModel built = BuildModel({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {{0, 1, 2}});
  KeptImage image(4, 4);
  GLSceneDevice device;
  ASSERT_EQ(device.AttachToImage(&image), 0);
  // BeginPolygon sets OpenGL state and glGetIntegerv reads it back, which needs a current context.
  ASSERT_TRUE(device.MakeCurrent());
  for (const Case& c : cases) {
    // The bit is cleared before it is set again, since the cases share one object and it would
    // keep the value of the case before.
    Object(built)->flags = (Object(built)->flags & ~kObjectReversed) | (c.objectReversed ? kObjectReversed : 0);
    ModelPolygon* polygon = GetModelPolygon(built.model, 0);
    polygon->flags = (polygon->flags & ~kTessReversed) | (c.polygonReversed ? kTessReversed : 0);
    device.BeginPolygon(Object(built), 0);
    GLint front = 0;
    glGetIntegerv(GL_FRONT_FACE, &front);
    EXPECT_EQ(front, c.front) << c.objectReversed << c.polygonReversed;
  }
  device.ReleaseCurrent();
}

TEST_F(Tessellation, CombinedVerticesTakeTheHeaviestCandidatesData) {
  // A bow tie: its two edges cross at (1, 1), where GLU combines.
  const std::vector<ModelVertex> vertices = {{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}};
  const BuiltModel built = BuildModel(vertices, {{0, 1, 2, 3}});
  RecordingBuilder device;
  ASSERT_EQ(device.BuildModel(Object(built)), 0);
  ASSERT_FALSE(device.corners.empty());
  bool atCrossing = false;
  // The exact comparison works because a combined corner takes over a whole vertex. The crossing
  // (1, 1) is no model vertex, so a corner left there would fail.
  for (const Corner& c : device.corners) {
    bool known = false;
    for (const ModelVertex& v : vertices) known = known || (c.position.x == v.x && c.position.y == v.y);
    EXPECT_TRUE(known) << c.position.x << "," << c.position.y;
    atCrossing = atCrossing || (c.position.x == 0 && c.position.y == 2);
  }
  // Every candidate weighs the same, so the last, (0, 2), stands for the crossing.
  EXPECT_TRUE(atCrossing);
}

TEST_F(Tessellation, CornersBetweenHardEdgesOnlyTakeThePolygonNormal) {
  // Eight vertices shared by six faces, so three faces meet at each corner.
  const std::vector<ModelVertex> cube = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                                         {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};
  const BuiltModel built =
      BuildModel(cube, {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}});
  RecordingBuilder averaged;
  ASSERT_EQ(averaged.BuildModel(Object(built)), 0);
  // An averaged corner normal has components of about 0.577 in size and a product of about 0.19. A
  // plain face normal has two zeros and would give 0.
  for (const Corner& c : averaged.corners) EXPECT_GT(std::fabs(c.normal.x * c.normal.y * c.normal.z), 0.1f);
  const ModelRecord* model = GetModelRecord(built.model);
  // With every edge hard, no neighbouring face may add to a corner's normal.
  for (int e = 0; e < model->edgeCount; ++e) GetModelEdge(built.model, e)->value |= kTessHardEdge;
  RecordingBuilder hard;
  ASSERT_EQ(hard.BuildModel(Object(built)), 0);
  ASSERT_EQ(hard.corners.size(), averaged.corners.size());
  for (const Corner& c : hard.corners) {
    // The sum is 1 for a unit normal along an axis, but about 1.73 for an averaged one.
    const float axis = std::fabs(c.normal.x) + std::fabs(c.normal.y) + std::fabs(c.normal.z);
    EXPECT_NEAR(axis, 1.0f, 1e-5) << c.normal.x << " " << c.normal.y << " " << c.normal.z;
  }
}

TEST_F(Tessellation, AModelIsRefusedWithoutMemoryOrATessellator) {
  const BuiltModel built = BuildModel({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {{0, 1, 2}});
  RecordingBuilder device;
  // One byte short of the minimum is enough for a refusal.
  memory.bytes = kTessMinimumMemory - 1;
  EXPECT_EQ(device.BuildModel(Object(built)), kDeviceOutOfMemory);
  // Memory is given back first, so the second refusal comes from the dataIndex of -1 and not from
  // the memory check.
  memory.bytes = 1u << 30;
  Object(built)->dataIndex = -1;
  EXPECT_EQ(device.BuildModel(Object(built)), kDeviceNoTarget);
}

}  // namespace
