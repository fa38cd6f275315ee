/*
 * Exercises the unit table, the rectangle type, polygon and object deletion, and tree drawing
 * through global state. The fixture tests build small models, make one object current or select
 * several, run a deletion or drawing call, then read the model and object tables back. Calls to
 * outside services are recorded in services, so clearing it just before the tested call keeps the
 * set-up's own calls out of the counts.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/object_display.h"
#include "geometry/object_store.h"
#include "geometry/polygon_drawing.h"
#include "geometry/scene_state.h"
#include "geometry/selection_deletion.h"
#include "geometry/selection_manager.h"
#include "geometry/units.h"
#include "images/image_types.h"
#include "model_builder.h"
#include "recording_services.h"
#include "scene/current_object.h"
#include "scene/light_records.h"
#include "scene/selection_filters.h"

namespace {

// Walks names that match directly, one that needs padding ("m" is looked up as "m "), and two that
// fall back to feet: "UD", which is in the table but refused, and "parsec", which is not. Inches,
// for example, give 1 / (0.0833333 × 40), about 0.3.
TEST(Units, NamesScalesAndSteps) {
  struct Case {
    const char* name;
    int index;
    float scale;
    int step;
  };
  const Case cases[] = {{"m", 6, static_cast<float>(1.0 / (3.2808399 * 40)), 1},
                        {"UD", 1, 0.025f, 1},
                        {"in", 2, 0.3f, 10},
                        {"mm", 4, static_cast<float>(1.0 / (0.0032808399 * 40)), 100},
                        {"parsec", 1, 0.025f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::strcpy(CurrentUnitName, c.name);
    EXPECT_EQ(InitUnitsTable(), 1);
    EXPECT_EQ(UnitIndex, c.index);
    EXPECT_NEAR(WorldScale, c.scale, c.scale * 1e-5);
    EXPECT_EQ(UnitStepFactor, c.step);
  }
  std::strcpy(CurrentUnitName, "ft");
  // Index 7 is set by hand because InitUnitsTable never leaves it there. The span is 2000 × scale:
  // 2000 / 10 fits under 500, 6000 needs a factor of 100, and 200 needs none.
  UnitIndex = 7;
  for (const auto& [scale, step] : {std::pair{1.0f, 10}, std::pair{3.0f, 100}, std::pair{0.1f, 1}}) {
    WorldScale = scale;
    UpdateUnitStep();
    EXPECT_EQ(UnitStepFactor, step) << scale;
  }
  // The unit globals outlive the test, so this puts them back to feet from the name copied above.
  InitUnitsTable();
}

// Rectangles that only touch, here at x = 10, do not intersect, while their union still spans 0 to
// 20. Normalize swaps each reversed pair of sides, and zero width alone makes a rectangle empty
// even with a height of 5.
TEST(RectTest, UnionIntersectionAndOrder) {
  Rect a{0, 0, 10, 10}, b{10, 0, 20, 10}, out;
  EXPECT_EQ(out.Intersect(a, b), 0);
  EXPECT_EQ(out.Intersect(a, Rect{5, 5, 15, 15}), 1);
  EXPECT_EQ(out.right, 10);
  EXPECT_EQ(out.left, 5);
  EXPECT_EQ(out.SetUnion(a, b), 1);
  EXPECT_EQ(out.right, 20);
  Rect joined;
  EXPECT_EQ(a.UnionInto(&joined, Rect{-5, 2, 3, 30}), &joined);
  EXPECT_EQ(joined.left, -5);
  EXPECT_EQ(joined.bottom, 30);
  Rect reversed{10, 20, 0, 5};
  reversed.Normalize();
  EXPECT_EQ(reversed.left, 0);
  EXPECT_EQ(reversed.right, 10);
  EXPECT_EQ(reversed.top, 5);
  EXPECT_EQ(reversed.bottom, 20);
  EXPECT_TRUE((Rect{0, 0, 0, 5}).IsEmpty());
}

// Resets the selection, the drawing state and the hierarchy switch before each test, since all
// three are globals that an earlier test may have changed.
class SelectionDeletionTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    ASSERT_EQ(InitViewAndCamera(), 0);
    TheSelectionManager().Reset();
    DrawingState = PolygonDrawingState{};
    HierarchySwitch = 1;
  }
  static std::int16_t Group() { return CreateObjectRecord(0, -1); }
  static bool InUse(std::int16_t h) { return ObjectInUse(*GetObjectRecord(h)); }
};

// Two squares sharing the edge 1-2, and a triangle hanging off vertex 3.
BuiltModel Strip() {
  // The corner lists give 4 + 4 + 3 = 11 edges over 7 vertices, the totals that the deletion tests
  // subtract from.
  return BuildModel({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}, {-1, 1, 0}},
                    {{0, 1, 2, 3}, {1, 4, 5, 2}, {0, 3, 6}});
}

TEST_F(SelectionDeletionTest, DeletingPolygonsKeepsSharedVertices) {
  const BuiltModel strip = Strip();
  // Built after the strip so that its vertices lie behind the strip's in the shared pool and have
  // to move when the strip shrinks.
  const BuiltModel later = BuildModel({{9, 9, 9}, {8, 8, 8}, {7, 7, 7}}, {{0, 1, 2}});
  SetCurrentObject(strip.object);
  // Ten entries, matching the strip's 3 polygons and 7 vertices. Only entry 1 is set, which
  // removes the second square.
  std::vector<std::uint16_t> marks(3 + 7, 0);
  marks[1] = 1;
  DeletePolygons(marks.data(), 0);
  const ModelRecord& record = *GetModelRecord(strip.model);
  EXPECT_EQ(record.polygonCount, 2);
  EXPECT_EQ(record.edgeCount, 7);
  // Vertices 4 and 5 only served the removed square.
  EXPECT_EQ(record.vertexCount, 5);
  // Old vertex 6, the triangle's tip at x = -1, moves down two places to 4 once vertices 4 and 5
  // are gone.
  EXPECT_FLOAT_EQ(GetModelVertex(strip.model, 4)->x, -1.0f);
  std::vector<int> edges;
  for (int e = 0; e < record.edgeCount; ++e) edges.push_back(GetModelEdge(strip.model, e)->vertex);
  // The first square keeps its corners, and the triangle's 0, 3, 6 becomes 0, 3, 4.
  EXPECT_EQ(edges, (std::vector<int>{0, 1, 2, 3, 0, 3, 4}));
  EXPECT_EQ(GetModelRecord(later.model)->firstVertex, record.firstVertex + 5);
  EXPECT_FLOAT_EQ(GetModelVertex(later.model, 0)->x, 9.0f);
  // Edges hold vertex numbers relative to their own model, so the later model's edges stay the
  // same although its first vertex moved.
  EXPECT_EQ(GetModelEdge(later.model, 2)->vertex, 2);
  EXPECT_EQ(DrawingState.newModelMode, 1);
}

// The range includes both ends, so 0 to 2 covers all three polygons and takes the model and its
// object too. Models behind the deleted one move down an index, and the objects that refer to them
// must follow.
TEST_F(SelectionDeletionTest, RangeOverEveryPolygonDeletesModelAndObject) {
  const BuiltModel strip = Strip();
  const BuiltModel other = BuildModel({{9, 9, 9}, {8, 8, 8}, {7, 7, 7}}, {{0, 1, 2}});
  const std::uint32_t models = ModelTable.count;
  SetCurrentObject(strip.object);
  CurrentEditCursor.polygonFirst = 0;
  CurrentEditCursor.polygonLast = 2;
  DeleteCurrentPolygonRange();
  EXPECT_EQ(ModelTable.count, models - 1);
  EXPECT_FALSE(InUse(strip.object));
  EXPECT_EQ(GetObjectRecord(other.object)->dataIndex, other.model - 1);

  // A partial range keeps the model.
  SetCurrentObject(other.object);
  const BuiltModel again = Strip();
  SetCurrentObject(again.object);
  CurrentEditCursor.polygonFirst = 2;
  CurrentEditCursor.polygonLast = 2;
  DeleteCurrentPolygonRange();
  // Removing only polygon 2, the triangle, frees vertex 6 alone, because 0 and 3 still serve the
  // first square.
  EXPECT_EQ(GetModelRecord(again.model)->polygonCount, 2);
  EXPECT_EQ(GetModelRecord(again.model)->vertexCount, 6);
}

TEST_F(SelectionDeletionTest, MarkedPolygonsOfTheCurrentModel) {
  const BuiltModel strip = Strip();
  SetCurrentObject(strip.object);
  GetModelPolygon(strip.model, 0)->flags |= 0x80;
  std::int32_t removed = -1;
  // A model number other than the current object's deletes nothing and answers 0, even though a
  // polygon of the current model carries the 0x80 mark.
  EXPECT_EQ(DeleteMarkedPolygons(static_cast<std::int16_t>(strip.model + 1), 3, &removed, 0), 0);
  EXPECT_EQ(DeleteMarkedPolygons(strip.model, 3, &removed, 0), 1);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(GetModelRecord(strip.model)->polygonCount, 2);
}

// The child is never selected itself and goes because its parent does. The shielded object is
// selected but survives through its undeletable state, and the unselected strip is untouched.
TEST_F(SelectionDeletionTest, SelectedGroupGoesWithItsChildren) {
  const std::int16_t group = Group();
  const BuiltModel child = Strip(), kept = Strip();
  Adopt(group, child.object);
  LightRecord light{};
  LightRecord::SetDefaults(&light);
  const std::int16_t lamp = CreateLight(&light);
  const std::int16_t shielded = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}).object;
  GetObjectRecord(shielded)->state |= kStateUndeletable;
  TheSelectionManager().Select(group, 1);
  TheSelectionManager().Select(lamp, 1);
  TheSelectionManager().Select(shielded, 1);
  const std::uint32_t models = ModelTable.count;
  services.Clear();
  DeleteSelection(1, 1, 1);
  EXPECT_FALSE(InUse(group));
  EXPECT_FALSE(InUse(child.object));
  EXPECT_FALSE(InUse(lamp));
  EXPECT_TRUE(InUse(kept.object));
  EXPECT_TRUE(InUse(shielded));
  // Three objects go but only one model, the child's.
  EXPECT_EQ(ModelTable.count, models - 1);
  EXPECT_EQ(services.Count("RenderDeviceForgetObjects"), 1);
  EXPECT_EQ(services.Count("AnimRebuildObject"), 3);
  std::vector<int> undo;
  for (const RecordedCall& call : services.calls) {
    if (call.name == "RecordUndo") undo.push_back(call.code);
  }
  // Three entries of code 20, one for each deleted object, stand between a single 46 and a single
  // 47, so the order of the undo records matters as well as their number.
  EXPECT_EQ(undo, (std::vector<int>{46, 20, 20, 20, 47}));
  EXPECT_EQ(TheSelectionManager().Count(IsObjectSelected), 0);
  // The deletion marks are working state: none may remain on any object, including the shielded
  // one that was kept.
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    EXPECT_EQ(GetObjectRecord(static_cast<std::int16_t>(h))->flags & kObjectMarkedForDeletion, 0u) << h;
  }
}

// The tree is two levels deep: the group holds a and b, and b holds c. With the switch on, the
// four objects yield three matrix draws and the current object is the group again afterwards; with
// it off, drawing the group reaches none of its descendants.
TEST_F(SelectionDeletionTest, TreeDrawingFollowsTheHierarchySwitch) {
  const std::int16_t group = Group();
  const BuiltModel a = Strip(), b = Strip(), c = Strip();
  Adopt(group, a.object);
  Adopt(group, b.object);
  Adopt(b.object, c.object);
  SetCurrentObject(group);
  services.Clear();
  EXPECT_EQ(DrawCurrentObjectTree(), 1);
  std::vector<int> drawn;
  for (const RecordedCall& call : services.calls) {
    if (call.name == "DrawObjectWithMatrix") drawn.push_back(call.handle);
  }
  EXPECT_EQ(drawn.size(), 3u);
  EXPECT_EQ(CurrentObjectHandle, group);

  HierarchySwitch = 0;
  services.Clear();
  EXPECT_EQ(DrawCurrentObjectTree(), 0);
  EXPECT_EQ(services.Count("DrawObjectWithMatrix"), 0);

  // A hidden object draws nothing; a camera draws only its symbol.
  GetObjectRecord(a.object)->flags &= ~kObjectDrawn;
  services.Clear();
  // Neither a hidden object nor the handle -1 may reach a recorded service.
  DrawObjectOutline(a.object);
  DrawObjectOutline(-1);
  EXPECT_TRUE(services.calls.empty());
}

}  // namespace
