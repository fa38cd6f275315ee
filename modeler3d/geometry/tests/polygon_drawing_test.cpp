#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/object_store.h"
#include "geometry/polygon_drawing.h"
#include "geometry/scene_state.h"
#include "geometry/scratch_store.h"
#include "model_builder.h"
#include "recording_services.h"
#include "scene/current_object.h"

namespace {

class PolygonDrawingTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    ASSERT_EQ(InitViewAndCamera(), 0);
    UpdateViewMatrix();
    ResetScratchDrawing();
    DrawingState = PolygonDrawingState{};
    SetCurrentObject(-1);
  }
  void TearDown() override {
    ResetScratchDrawing();
    GeometryFixture::TearDown();
  }
  static std::vector<int> EdgeVertices(std::int16_t model) {
    std::vector<int> vertices;
    for (std::int32_t e = 0; e < GetModelRecord(model)->edgeCount; ++e) vertices.push_back(GetModelEdge(model, e)->vertex);
    return vertices;
  }
};

TEST_F(PolygonDrawingTest, TriangleBecomesANewModelWithItsObject) {
  const std::uint32_t models = ModelTable.count, objects = ObjectTable.count;
  for (const Vector3& p : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0, 1, 0}}) ASSERT_EQ(AddScratchPoint(&p), 0);
  ASSERT_EQ(CommitDrawnPolygons(0, 0), 0);
  ASSERT_EQ(ModelTable.count, models + 1);
  const auto model = static_cast<std::int16_t>(models);
  EXPECT_EQ(GetModelRecord(model)->polygonCount, 1);
  EXPECT_EQ(GetModelPolygon(model, 0)->sideCount, 3);
  EXPECT_EQ(EdgeVertices(model), (std::vector<int>{0, 1, 2}));
  EXPECT_FLOAT_EQ(GetModelVertex(model, 1)->x, 1.0f);
  EXPECT_FLOAT_EQ(GetModelRecord(model)->maxCorner.y, 1.0f);
  EXPECT_EQ(ObjectTable.count, objects + 1);
  EXPECT_EQ(GetObjectRecord(static_cast<std::int16_t>(objects))->dataIndex, model);
  EXPECT_EQ(ScratchStoreLock, 0);
  EXPECT_EQ(DrawingState.drawnEdges, 0);
}

TEST_F(PolygonDrawingTest, AppendingReusesAVertexAndShiftsLaterModels) {
  std::vector<ModelVertex> ten;
  for (int i = 0; i < 10; ++i) ten.push_back({static_cast<float>(i), 0, 0});
  const BuiltModel target = BuildModel(ten, {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}});
  const BuiltModel later = BuildModel({{7, 7, 7}, {8, 8, 8}, {9, 9, 9}}, {{0, 1, 2}});
  const std::int32_t laterFirstVertex = GetModelRecord(later.model)->firstVertex;
  SetCurrentObject(target.object);
  DrawingState.newModelMode = 0;
  ASSERT_EQ(AddScratchPolygonEdge(5), 0);
  const Vector3 point{3, 3, 3};
  ASSERT_EQ(AddScratchPoint(&point), 0);
  ASSERT_EQ(CommitDrawnPolygons(0, 0), 0);
  const ModelRecord& record = *GetModelRecord(target.model);
  EXPECT_EQ(record.polygonCount, 2);
  EXPECT_EQ(record.vertexCount, 11);
  const std::vector<int> edges = EdgeVertices(target.model);
  EXPECT_EQ(std::vector<int>(edges.end() - 2, edges.end()), (std::vector<int>{5, 10}));
  EXPECT_FLOAT_EQ(GetModelVertex(target.model, 10)->z, 3.0f);
  EXPECT_EQ(GetModelRecord(later.model)->firstVertex, laterFirstVertex + 1);
  EXPECT_FLOAT_EQ(GetModelVertex(later.model, 2)->x, 9.0f);
  EXPECT_EQ(EdgeVertices(later.model), (std::vector<int>{0, 1, 2}));
}

TEST_F(PolygonDrawingTest, BusyScratchStoreRefusesTheDrawing) {
  ASSERT_EQ(LockScratchStore(), 0);
  const Vector3 p{1, 2, 3};
  EXPECT_EQ(AddScratchPoint(&p), 1);
  EXPECT_EQ(AddScratchPolygonEdge(0), 1);
  EXPECT_EQ(DrawingState.drawnVertices, 0);
  EXPECT_EQ(DrawingState.drawnEdges, 0);
  UnlockScratchStore();
  EXPECT_EQ(CommitDrawnPolygons(0, 0), 0);
}

TEST_F(PolygonDrawingTest, OverflowDiscardsTheDrawing) {
  const std::uint32_t models = ModelTable.count;
  const Vector3 p{1, 2, 3};
  ASSERT_EQ(AddScratchPoint(&p), 0);
  DrawingState.edgeCapacity = 3;
  EXPECT_EQ(AddScratchPolygonEdge(1), 0);
  EXPECT_EQ(AddScratchPolygonEdge(1), 2);
  EXPECT_EQ(AddScratchPolygonEdge(1), 2);
  EXPECT_EQ(CommitDrawnPolygons(0, 0), -1);
  EXPECT_EQ(DrawingState.drawingFailed, 1);
  EXPECT_EQ(ModelTable.count, models);
  EXPECT_EQ(ScratchStoreLock, 0);
}

TEST_F(PolygonDrawingTest, TakingBackEdgesEndsTheDrawing) {
  const Vector3 a{1, 2, 3}, b{4, 5, 6};
  AddScratchPoint(&a);
  AddScratchPoint(&b);
  AddScratchPolygonEdge(1);
  float x, y, z;
  std::int32_t vertex = 0;
  ASSERT_EQ(GetScratchEdgePoint(&x, &y, &z, 2), 1);
  EXPECT_FLOAT_EQ(x, 4.0f);
  EXPECT_EQ(GetScratchEdgePoint(&x, &y, &z, 0), 0);
  ASSERT_EQ(RemoveLastScratchEdge(&x, &y, &z, &vertex), 1);
  EXPECT_EQ(vertex, 1);
  EXPECT_FLOAT_EQ(x, 1.0f);
  ASSERT_EQ(RemoveLastScratchEdge(&x, &y, &z, &vertex), 1);
  EXPECT_EQ(vertex, -1);
  EXPECT_FLOAT_EQ(z, 6.0f);
  EXPECT_EQ(DrawingState.drawnVertices, 1);
  ASSERT_EQ(RemoveLastScratchEdge(&x, &y, &z, &vertex), 1);
  EXPECT_EQ(ScratchStoreLock, 0);
  EXPECT_EQ(RemoveLastScratchEdge(&x, &y, &z, &vertex), 0);
}

TEST_F(PolygonDrawingTest, SphereOfEightSegments) {
  const std::uint32_t models = ModelTable.count;
  ViewMatrixInverse.SetIdentity();
  BuildDrawnSphere(0, 0, 0, 2, 0, 8);
  ASSERT_EQ(CommitDrawnPolygons(0, 0), 0);
  const auto model = static_cast<std::int16_t>(models);
  const ModelRecord& record = *GetModelRecord(model);
  EXPECT_EQ(record.vertexCount, 26);
  EXPECT_EQ(record.polygonCount, 32);
  std::int32_t edge = 0;
  for (std::int32_t j = 0; j < record.polygonCount; ++j) {
    const ModelPolygon& polygon = *GetModelPolygon(model, j);
    EXPECT_EQ(polygon.sideCount, 4) << j;
    EXPECT_EQ(polygon.flags & 0x7F, 0u) << j;
    const bool cap = j < 8 || j >= 24;
    if (cap) {
      EXPECT_EQ(GetModelEdge(model, edge)->vertex, GetModelEdge(model, edge + 3)->vertex) << j;
    }
    edge += polygon.sideCount;
  }
  for (std::int32_t v = 0; v < record.vertexCount; ++v) {
    const ModelVertex& p = *GetModelVertex(model, v);
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), 2.0f, 1e-5) << v;
  }
}

// Every polygon of a sphere drawn through the view looks away from the
// sphere's centre: a face looks out along the opposite of its corners'
// right-handed normal, as the renderer shades it.
TEST_F(PolygonDrawingTest, ASphereFacesOutwardsThroughEveryView) {
  struct View {
    const char* name;
    Matrix4 inverse;
  };
  // The camera's view frame runs its depth against the world's: a mirror.
  const View views[] = {
      {"identity", {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}},
      {"camera", {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 226.8f, 0, 0, 0, 1}}},
      {"turned camera", {{0, 0, -1, 40, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1}}},
  };
  for (const View& view : views) {
    ViewMatrixInverse = view.inverse;
    const std::uint32_t models = ModelTable.count;
    BuildDrawnSphere(5, -3, 120, 30, 0.3, 12);
    ASSERT_EQ(CommitDrawnPolygons(0, 0), 0) << view.name;
    const auto model = static_cast<std::int16_t>(models);
    Vector3 centre{5, -3, 120};
    Mat4TransformPoint(view.inverse.m, &centre);
    std::int32_t edge = 0;
    for (std::int32_t j = 0; j < GetModelRecord(model)->polygonCount; ++j) {
      Vector3 normal{};
      std::int32_t facing = 0;
      ASSERT_EQ(ComputeModelPolygonNormal(model, j, &normal, &facing), 1) << view.name << " " << j;
      const ModelVertex& corner = *GetModelVertex(model, GetModelEdge(model, edge + 1)->vertex);
      const double out = (corner.x - centre.x) * normal.x + (corner.y - centre.y) * normal.y +
                         (corner.z - centre.z) * normal.z;
      EXPECT_LT(out, -1.0) << view.name << " polygon " << j;
      edge += GetModelPolygon(model, j)->sideCount;
    }
  }
  ViewMatrixInverse.SetIdentity();
}

TEST_F(PolygonDrawingTest, PolarConversions) {
  struct Case {
    double x1, y1;
    float length, angle;
  };
  const Case cases[] = {{-1, 0, 1.0f, 3.1415927f}, {0, -1, 1.0f, 4.712389f}, {0, 0, 0.0f, 0.0f}, {1, 1, 1.4142135f, 0.7853982f}};
  for (const Case& c : cases) {
    float length = -1, angle = -1;
    EXPECT_EQ(PolarFromPoints(0, 0, c.x1, c.y1, &length, &angle), 1);
    EXPECT_NEAR(length, c.length, 1e-6) << c.x1 << "," << c.y1;
    EXPECT_NEAR(angle, c.angle, 1e-6) << c.x1 << "," << c.y1;
  }
}

TEST_F(PolygonDrawingTest, FlagBitsOverARange) {
  std::vector<std::int16_t> handles;
  for (int i = 0; i < 4; ++i) handles.push_back(CreateObjectRecord(0, 0));
  std::vector<std::uint32_t> before;
  for (std::int16_t h : handles) before.push_back(GetObjectRecord(h)->flags);
  EXPECT_EQ(SetObjectFlagBitsRange(handles[1], handles[3], -1, -1, -1), nullptr);
  EXPECT_EQ(SetObjectFlagBitsRange(handles[1], handles[3], -1, 1, -1), GetObjectRecord(handles[2]));
  for (std::size_t i = 0; i < handles.size(); ++i) {
    const std::uint32_t expected = (i == 1 || i == 2) ? before[i] | kObjectSelected : before[i];
    EXPECT_EQ(GetObjectRecord(handles[i])->flags, expected) << i;
  }
}

TEST_F(PolygonDrawingTest, AppendingPicksTheVertexUnderThePoint) {
  const BuiltModel built = BuildModel({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}, {{0, 1, 2}});
  SetCurrentObject(built.object);
  DrawingState.newModelMode = 0;
  float vx, vy;
  Vector3 q = *GetModelVertex(built.model, 1);
  Mat4TransformPoint(ViewMatrix.m, &q);
  ViewPointToScreenF(q.x, q.y, q.z, &vx, &vy);

  std::int16_t x = static_cast<std::int16_t>(std::lround(vx)) + 2, y = static_cast<std::int16_t>(std::lround(vy));
  float px, py, pz;
  std::int32_t vertex = 0;
  ScreenToDrawPoint(&x, &y, &px, &py, &pz, &vertex);
  EXPECT_EQ(vertex, 1);
  EXPECT_FLOAT_EQ(px, 10.0f);

  // Far from every vertex the point itself is taken.
  std::int16_t fx = 20, fy = 20;
  ScreenToDrawPoint(&fx, &fy, &px, &py, &pz, &vertex);
  EXPECT_EQ(vertex, -1);
  double ex, ey, ez;
  ScreenToEditSpaceFlat(20, 20, 0, &ex, &ey, &ez);
  EXPECT_NEAR(px, ex, 1e-3);
  EXPECT_NEAR(py, ey, 1e-3);
}

}  // namespace
