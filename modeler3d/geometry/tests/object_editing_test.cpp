/*
 * Checks four geometry operations against a fresh store: deriving an object's name, drawing an
 * object with all it contains, inserting a vertex, and refusing bad requests. The tests build
 * small objects through the fixture, run one operation and read the result back from the global
 * tables. Drawing is observed through calls recorded in services and through an image that counts
 * colour changes. Much of the state is global, such as the current object, the view matrices and
 * the viewport, so the order in which a test sets it up matters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/hierarchy_drawing.h"
#include "geometry/model_reset.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/object_naming.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/vertex_insertion.h"
#include "scene/current_object.h"
#include "scene/display_producer.h"
#include "scene/light_records.h"
#include "model_builder.h"
#include "recording_services.h"

namespace {

using ObjectEditingTest = GeometryFixture;

// Attribute 2 is the name: the naming test reads its result back through the same number.
std::int16_t Named(const std::string& name) {
  const std::int16_t h = CreateObjectRecord(0, 0);
  SetObjectAttr(h, 2, name.c_str());
  return h;
}

// Stands in for a display and counts colour changes, which is how the light's symbol shows up,
// since it never appears among the recorded DrawObjectWithMatrix calls.
class ColorCounter : public ImageBase {
 public:
  void GetSize(int size[2]) override { size[0] = size[1] = 0; }
  void SetColor(int, int, int, int) override { ++colors; }
  int colors = 0;
};

// The kind is stamped on a bare record, so a light or camera made here has no light or camera data
// set up by this helper.
std::int16_t OfKind(std::uint32_t kind) {
  const std::int16_t h = CreateObjectRecord(0, -1);
  SetObjectKind(*GetObjectRecord(h), kind);
  return h;
}

TEST_F(ObjectEditingTest, DeriveObjectNameCases) {
  const std::string digits30(30, '7');
  struct Case {
    std::string source;
    std::vector<std::string> others;
    int kind;
    std::string expected;
  };
  // Kinds 0, 1 and 2 add D, M and S, then a number one above the highest taken for that same stem
  // and letter. For Cube1 with kind 1, M1 and M4 count while D9, Cube12M7 and Mx do not, giving
  // M5. Sphere12 loses letters but keeps its digits, so the result fits eight characters. When the
  // shortened Longname form is already taken, the name falls back to the bare letter and a number
  // from 0.
  const Case cases[] = {
      {"Cube1", {}, 0, "Cube1D1"},
      {"Cube1", {"Cube1M1", "Cube1M4", "Cube1D9", "Cube12M7", "Cube1Mx"}, 1, "Cube1M5"},
      {"Box", {"BoxS2"}, 2, "BoxS3"},
      {"Sphere12", {}, 0, "Sphe12D1"},
      {"Longname", {"LongnaD1"}, 0, "D0"},
      {"Longname", {"LongnaM1", "M0"}, 1, "M1"},
      {digits30, {}, 0, digits30 + "D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source + " kind " + std::to_string(c.kind));
    // Names left by an earlier case would raise the number chosen in this one, so each case starts
    // with an empty store.
    ASSERT_EQ(ResetModelStore(), 0);
    const std::int16_t source = Named(c.source);
    for (const std::string& other : c.others) Named(other);
    const std::int16_t target = CreateObjectRecord(0, 0);
    ASSERT_EQ(DeriveObjectName(source, target, c.kind), 0);
    char name[32];
    GetObjectAttr(target, 2, name);
    EXPECT_EQ(std::string(name), c.expected);
    // Thirty digits and the D fill 31 characters, which leaves just the last byte of the name for
    // the terminator.
    EXPECT_EQ(GetObjectRecord(target)->name[31], '\0');
  }
}

TEST_F(ObjectEditingTest, DeriveObjectNameRefusesBadArguments) {
  const std::int16_t source = Named("Cube1");
  // Kind 3 is one past the last known kind; the next two calls use a handle with no record, first
  // as target and then as source.
  EXPECT_EQ(DeriveObjectName(source, source, 3), -1);
  EXPECT_EQ(DeriveObjectName(source, 999, 0), -1);
  EXPECT_EQ(DeriveObjectName(999, source, 0), -1);
  EXPECT_STREQ(GetObjectRecord(source)->name, "Cube1");
}

TEST_F(ObjectEditingTest, DrawsHierarchyThroughEachObjectsEditMatrix) {
  const std::int16_t mesh = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}).object;
  const std::int16_t inner = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}).object;
  const std::int16_t light = OfKind(kKindLight);
  const std::int16_t camera = OfKind(kKindCamera);
  const std::int16_t nested = OfKind(kKindGroup);
  const std::int16_t group = OfKind(kKindGroup);
  // The tree mixes every kind on one level and puts a second mesh one group deeper, so the walk
  // has to skip the camera and still descend into nested.
  for (std::int16_t child : {mesh, light, camera, nested}) Adopt(group, child);
  Adopt(nested, inner);

  ASSERT_EQ(InitViewAndCamera(), 0);
  // Each drawn object sits elsewhere, so its edit matrix tells it apart.
  for (std::int16_t h : {mesh, light, inner}) GetObjectRecord(h)->transform.Translate(10.0 * h, 0.0, 0.0);

  struct Case {
    std::int16_t current;
    std::vector<RecordedCall> expected;
  };
  // The draw call records the x translation of the matrix it was given.
  auto drawn = [](const char* draw, std::int16_t h) {
    // Making the object current rebuilds ViewMatrix, so the expected value comes from the matrix
    // that belongs to this very object. The loop below sets its own current object again before
    // drawing.
    SetCurrentObject(h);
    return std::vector<RecordedCall>{{draw, static_cast<int>(ViewMatrix.m[3]), h}};
  };
  auto concat = [](std::vector<std::vector<RecordedCall>> parts) {
    std::vector<RecordedCall> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  // A group draws its meshes in child order, the nested one last; a mesh draws itself alone; a
  // camera draws nothing.
  const Case cases[] = {
      {group, concat({drawn("DrawObjectWithMatrix", mesh), drawn("DrawObjectWithMatrix", inner)})},
      {mesh, drawn("DrawObjectWithMatrix", mesh)},
      {camera, {}},
  };
  // The light's symbol is drawn on the display: it starts with its colour.
  ColorCounter display;
  TheDisplayProducer().AddConsumer(&display, FlagWord(0));
  GetObjectRecord(light)->flags |= kObjectDrawn;
  LightsVisible = 1;
  // One entry per case: the light is reached only when the group is current.
  const int lightPasses[] = {1, 0, 0};
  int at = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    SetCurrentObject(c.current);
    const Matrix4 before = ViewMatrix;
    services.Clear();
    display.colors = 0;
    DrawCurrentObjectHierarchy();
    EXPECT_EQ(display.colors, lightPasses[at++]);
    ASSERT_EQ(services.calls.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(services.calls[i].name, c.expected[i].name) << i;
      EXPECT_EQ(services.calls[i].code, c.expected[i].code) << i;
      EXPECT_EQ(services.calls[i].handle, c.expected[i].handle) << i;
    }
    // Drawing passes through other objects' matrices, so the current object and the view matrix
    // must both be put back, the matrix bit for bit.
    EXPECT_EQ(CurrentObjectHandle, c.current);
    EXPECT_EQ(std::memcmp(&before, &ViewMatrix, sizeof before), 0);
  }
  // The producer was given the address of a local, so the display is taken out once the cases have
  // run.
  TheDisplayProducer().RemoveLastConsumer();
}

TEST_F(ObjectEditingTest, InsertedVertexEndsTheCurrentModelAndLaterModelsMoveUp) {
  // A flat view with two pixels per unit and the edit space equal to view space.
  const int perspective = PerspectiveOn;
  // PerspectiveOn and Viewport are globals, kept here and put back at the end of the test.
  const ViewportRect viewport = Viewport;
  PerspectiveOn = 0;
  Viewport = {0, 0, 639, 479};
  ScaleX = ScaleY = 2.0;
  ViewXMin = ViewYMin = 0.0;
  CameraDistance = 0.0;
  // In each vertex x names the model and y its place in it, so (2, 3, 0) is the fourth vertex of
  // the second model and a misplaced one is easy to spot.
  const std::vector<std::vector<ModelVertex>> shapes = {
      {{1, 0, 0}, {1, 1, 0}, {1, 2, 0}},
      {{2, 0, 0}, {2, 1, 0}, {2, 2, 0}, {2, 3, 0}},
      {{3, 0, 0}, {3, 1, 0}, {3, 2, 0}},
  };
  for (std::size_t current = 0; current < shapes.size(); ++current) {
    SCOPED_TRACE(current);
    ASSERT_EQ(ResetModelStore(), 0);
    std::vector<BuiltModel> built;
    for (const auto& shape : shapes) built.push_back(BuildModel(shape, {{0, 1, 2}}));
    std::vector<std::int32_t> firsts;
    for (const BuiltModel& b : built) firsts.push_back(GetModelRecord(b.model)->firstVertex);
    const std::uint32_t globalCount = VertexTable.count;
    // This rebuilds the view matrices for the object, so the identity has to be set after it.
    SetCurrentObject(built[current].object);
    // Edit space equal to view space.
    ViewMatrixInverse.SetIdentity();
    CurrentEditCursor.vertexSlot = 2;

    const auto oldCount = static_cast<std::int32_t>(shapes[current].size());
    // The return value is the new vertex's index within the model, which equals the count before
    // the insertion.
    ASSERT_EQ(InsertCurrentModelVertex(10, 20, 30), oldCount);

    EXPECT_EQ(VertexTable.count, globalCount + 1);
    // Slot 2 was under the edit cursor, so the position kept is that of the current model's third
    // vertex, whose y is 2.
    EXPECT_FLOAT_EQ(KeptEditVertexPosition.y, 2.0f);
    EXPECT_FLOAT_EQ(KeptEditVertexPosition.x, shapes[current][2].x);
    for (std::size_t m = 0; m < shapes.size(); ++m) {
      const ModelRecord& record = *GetModelRecord(built[m].model);
      // Models share one vertex table, so a vertex added at the end of one pushes the later ones
      // up. With the second model current, the third starts one higher and the first two stay
      // where they were.
      EXPECT_EQ(record.firstVertex, firsts[m] + (m > current ? 1 : 0)) << m;
      EXPECT_EQ(record.vertexCount, shapes[m].size() + (m == current ? 1 : 0)) << m;
      for (std::size_t v = 0; v < shapes[m].size(); ++v) {
        EXPECT_FLOAT_EQ(GetModelVertex(built[m].model, static_cast<std::int32_t>(v))->x, shapes[m][v].x);
        EXPECT_FLOAT_EQ(GetModelVertex(built[m].model, static_cast<std::int32_t>(v))->y, shapes[m][v].y);
      }
    }
    const ModelVertex* added = GetModelVertex(built[current].model, oldCount);
    // At two pixels per unit, 10, 20 and 30 become 5, 10 and 15.
    EXPECT_FLOAT_EQ(added->x, 5.0f);
    EXPECT_FLOAT_EQ(added->y, 10.0f);
    EXPECT_FLOAT_EQ(added->z, 15.0f);
  }
  PerspectiveOn = perspective;
  Viewport = viewport;
}

TEST_F(ObjectEditingTest, InsertingWithoutAStoredCurrentModelChangesNothing) {
  BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  const std::uint32_t globalCount = VertexTable.count;
  for (std::int16_t model : {std::int16_t{-1}, kScratchIndex, std::int16_t{500}}) {
    // The index is set directly, since none of these three values belongs to a stored model that
    // could be made current through an object.
    CurrentModelIndex = model;
    EXPECT_EQ(InsertCurrentModelVertex(1, 2, 3), -1) << model;
  }
  EXPECT_EQ(VertexTable.count, globalCount);
}

TEST_F(ObjectEditingTest, InsertingIntoAFullModelIsRefused) {
  const BuiltModel built = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  SetCurrentObject(built.object);
  // Only the count is raised; the model still holds three vertices, so the refusal has to come
  // from the count itself, before the table grows.
  GetModelRecord(built.model)->vertexCount = 0xFFFF;
  const std::uint32_t globalCount = VertexTable.count;
  EXPECT_EQ(InsertCurrentModelVertex(1, 2, 3), -1);
  EXPECT_EQ(GetModelRecord(built.model)->vertexCount, 0xFFFF);
  EXPECT_EQ(VertexTable.count, globalCount);
}

}  // namespace
