/*
 * Runs the bevel command from a built outline to the finished model, and checks the geometry, the
 * undo records and the messages to the user. A typical test builds a flat outline, selects it,
 * passes a style to ApplyBevelToSelection or BevelsGalleryCommand, and reads the result back
 * through the object and model stores. The selection, the current object, the working profile,
 * AbortState and the installed view are global state, so the fixture installs the view and resets
 * the abort flag around each test. Solids are judged by counts, heights and the Euler
 * characteristic rather than by exact vertex lists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <set>
#include <string>
#include <utility>

#include "galleries/bevel_library.h"
#include "geometry/model_store.h"
#include "geometry/object_grouping.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "model_builder.h"
#include "recording_services.h"
#include "scene_fixture.h"
#include "scene/current_object.h"
#include "scene/undo_scene.h"
#include "solids/apply_bevel.h"
#include "solids/bevel_parts.h"
#include "geometry/polygon_drawing.h"

namespace {

// Stands in for the user interface. Both kinds of message land in one list in order of arrival, so
// a test can check the sequence but not whether a message was a question. The name becomes a
// std::string, so it must not be null.
class RecordingBevelView final : public BevelView {
 public:
  void PostStatus(int code, const char* name) override { calls.emplace_back(code, name); }
  int AskUser(int code, const char* name) override {
    calls.emplace_back(code, name);
    return answer;
  }
  std::vector<std::pair<int, std::string>> calls;
  // What AskUser returns; 0 unless a test changes it.
  int answer = 0;
};

// AbortState and the bevel view are globals that outlive a test. They are set after the base scene
// is up and put back before it goes, so a cancelled test cannot stop the next one and no pointer
// to this fixture's view stays installed.
class ApplyBevelTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    InstallBevelView(&view);
    AbortState = 0;
  }
  void TearDown() override {
    InstallBevelView(nullptr);
    AbortState = 0;
    SceneFixture::TearDown();
  }
  // A flat outline selected alone: counter-clockwise rings, the later ones
  // holes, which wind as their outline does and so keep its facing bit.
  std::int16_t Outline(const std::vector<std::vector<std::array<float, 2>>>& rings, const char* name = "Logo") {
    std::vector<ModelVertex> vertices;
    std::vector<std::vector<std::uint16_t>> polygons;
    for (const auto& ring : rings) {
      polygons.emplace_back();
      for (const auto& p : ring) {
        // The rings share one vertex list, so a point's index is the list's size before the push:
        // after a square, the second ring starts at 4. Indexes are 16-bit, which limits an outline
        // to 65536 points.
        polygons.back().push_back(static_cast<std::uint16_t>(vertices.size()));
        vertices.push_back({p[0], p[1], 0});
      }
    }
    const BuiltModel built = BuildModel(vertices, polygons);
    // Ring 0 is the outline, and each later ring gets the hole bit 0x2. A test that needs two
    // separate outlines has to clear the bit again.
    for (std::size_t h = 1; h < rings.size(); ++h) GetModelPolygon(built.model, static_cast<std::int32_t>(h))->flags |= 0x2;
    std::snprintf(GetObjectRecord(built.object)->name, 32, "%s", name);
    // Reset first, so the new object is the whole selection even when a test calls this in a loop.
    TheSelectionManager().Reset();
    TheSelectionManager().Select(built.object, 0);
    return built.object;
  }
  // The profile is copied into the style's fixed array and must fit there. Size and depth are
  // stored as given; the layers are not scaled to them here.
  static BevelStyle Style(std::vector<BevelProfileEntry> profile, float size, float depth, int partMode = 1) {
    BevelStyle style{};
    for (std::size_t i = 0; i < profile.size(); ++i) style.bevel_outlinePt[i] = profile[i];
    style.bevel_numLayers = static_cast<std::int32_t>(profile.size());
    style.bevelSize = size;
    style.depth = depth;
    style.partMode = partMode;
    return style;
  }
  // Matches on both name and code. The retry tests rely on one RecordUndo with code 24 for each
  // attempt at an outline.
  int Count(const std::string& name, int code) const {
    int n = 0;
    for (const RecordedCall& c : services.calls) n += c.name == name && c.code == code ? 1 : 0;
    return n;
  }

  RecordingBevelView view;
};

// Handles come out in ascending order, so two results can be compared directly to see whether an
// operation left an object behind or lost one.
std::vector<std::int16_t> InUse() {
  std::vector<std::int16_t> out;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    if (ObjectInUse(*GetObjectRecord(static_cast<std::int16_t>(h)))) out.push_back(static_cast<std::int16_t>(h));
  }
  return out;
}

const std::vector<std::vector<std::array<float, 2>>> kUnitSquare = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

// V - E + F of the model's surface; a face with holes is not a disk, so
// each hole ring takes one away.
int EulerCharacteristic(std::int16_t model) {
  const ModelRecord* record = GetModelRecord(model);
  // An edge is keyed by its two vertices, smaller first, so two faces that share it add it once
  // even though they run along it in opposite directions. Vertices are taken from the record's
  // count, so a duplicated or unused vertex would shift the result.
  std::set<std::pair<int, int>> edges;
  int faces = 0;
  for (std::int32_t p = 0; p < record->polygonCount; ++p) {
    const ModelPolygon* polygon = GetModelPolygon(model, p);
    // An outline adds 1 and a hole takes 1 away. A box with a square hole through it has 16
    // vertices, 24 edges, 8 walls and two pierced caps worth 0 each: 16 - 24 + 8 = 0.
    faces += (polygon->flags & 0x2) == 0 ? 1 : -1;
    std::int16_t first = 0;
    GetPolygonFirstEdge(model, p, &first);
    for (int i = 0; i < polygon->sideCount; ++i) {
      // The first edge comes back as a signed 16-bit number; the cast restores an index such as
      // 40000, which is held as -25536. The modulo below closes the ring from the last vertex to
      // the first.
      const int a = GetModelEdge(model, std::uint16_t(first) + i)->vertex;
      const int b = GetModelEdge(model, std::uint16_t(first) + (i + 1) % polygon->sideCount)->vertex;
      edges.insert({std::min(a, b), std::max(a, b)});
    }
  }
  return record->vertexCount - static_cast<int>(edges.size()) + faces;
}

// Checks three library profiles against the totals their layers must add up to. The profile is
// copied into the global WorkingProfile first, because ScaleBevelProfile works on it and on
// WorkingLayerCount in place.
TEST_F(ApplyBevelTest, ProfilesScaleToSizeAndDepth) {
  for (const int index : {0, 4, 7}) {
    for (const float size : {0.0f, 1.0f, 2.0f}) {
      for (const int both : {0, 1}) {
        BevelStyle style{};
        TheBevelLibrary.GetProfile(index, &style);
        style.bevelSize = size;
        style.depth = 10.0f;
        style.bothSides = both;
        for (int i = 0; i < style.bevel_numLayers; ++i) WorkingProfile[i] = style.bevel_outlinePt[i];
        WorkingLayerCount = static_cast<std::int16_t>(style.bevel_numLayers);
        ScaleBevelProfile(style, size);
        float lateral = 0, sideRise = 0, vertical = 0;
        for (int i = 0; i < WorkingLayerCount; ++i) {
          const BevelProfileEntry& e = WorkingProfile[i];
          // Straight layers are picked out by their exact angle and kept out of the lateral sum.
          // The cosine of 1.5708 is about -4e-6 rather than 0, so a layer 10 high would shift that
          // sum by 4e-5, past its tolerance of 1e-5.
          if (e.angle == -1.5708f) {
            vertical += e.distance;
          } else {
            // Layers that rise have negative angles, hence the sign change: at -0.7854 a distance
            // of 2 gives about 1.41 sideways and 1.41 up.
            lateral += std::cos(-e.angle) * e.distance;
            sideRise += std::sin(-e.angle) * e.distance;
          }
        }
        const std::string what = std::to_string(index) + " " + std::to_string(size) + " " + std::to_string(both);
        // With size 0 the bevel collapses to one plain layer of the full depth, and that depth is
        // not halved for two sides.
        if (size == 0.0f) {
          EXPECT_EQ(WorkingLayerCount, 1) << what;
          EXPECT_EQ(WorkingProfile[0].distance, 10.0f) << what;
          continue;
        }
        // Profile 4 has no net sideways movement and puts its whole depth into straight layers.
        // The others move in by the size, and their straight part takes the depth that the slopes
        // leave: with a rise of 2 out of 10 that is 8, or 4 a side when both sides are bevelled.
        EXPECT_NEAR(lateral, index == 4 ? 0.0f : size, 1e-5) << what;
        EXPECT_NEAR(vertical, index == 4 ? (both ? 5.0f : 10.0f) : (10.0f - sideRise) / (both ? 2 : 1), 1e-4) << what;
      }
    }
  }
  BevelStyle quarter{};
  TheBevelLibrary.GetProfile(9, &quarter);
  EXPECT_EQ(quarter.bevel_numLayers, 10);
  EXPECT_EQ(quarter.partMode, 1);
  BevelStyle high{};
  TheBevelLibrary.GetProfile(12, &high);
  EXPECT_EQ(high.bevel_numLayers, 1);
}

// Each case spoils one value: the layer count (0 or 76), the depth (zero, negative, NaN or
// infinite), the size or the angle (NaN). The command must return 0 with no service called and the
// model untouched.
TEST_F(ApplyBevelTest, RefusedStylesChangeNothing) {
  const std::int16_t object = Outline(kUnitSquare);
  const std::int16_t model = GetObjectRecord(object)->dataIndex;
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    int layers;
    float depth, size, angle;
  } cases[] = {{0, 6, 1, -1.5708f},  {76, 6, 1, -1.5708f},  {1, 0, 1, -1.5708f}, {1, -2, 1, -1.5708f},
               {1, nan, 1, -1.5708f}, {1, inf, 1, -1.5708f}, {1, 6, nan, -1.5708f}, {1, 6, 1, nan}};
  for (const Case& c : cases) {
    BevelStyle style = Style({{c.angle, 6.0f}}, c.size, c.depth);
    // Set after Style has filled in one layer, so a count of 76 can be claimed without writing
    // that many entries.
    style.bevel_numLayers = c.layers;
    services.calls.clear();
    EXPECT_EQ(ApplyBevelToSelection(style, 1, 1), 0) << c.layers << " " << c.depth;
    EXPECT_TRUE(services.calls.empty());
    EXPECT_EQ(GetModelRecord(model)->polygonCount, 1);
  }
}

TEST_F(ApplyBevelTest, AnExtrudedSquareBecomesAClosedBox) {
  const std::int16_t object = Outline(kUnitSquare);
  // One straight layer of 6 turns the square into a back face, four walls and a front cap on 8
  // shared vertices, and 8 - 12 + 6 = 2. A vertex that was not shared between faces would show in
  // both the count and the sum.
  ASSERT_EQ(ApplyBevelToSelection(Style({{-1.5708f, 6.0f}}, 1.0f, 6.0f), 1, 1), 1);
  const std::int16_t model = GetObjectRecord(object)->dataIndex;
  const ModelRecord* record = GetModelRecord(model);
  EXPECT_EQ(record->polygonCount, 6);
  EXPECT_EQ(record->vertexCount, 8);
  EXPECT_EQ(EulerCharacteristic(model), 2);
  float lowest = 0, highest = 0;
  for (std::int32_t v = 0; v < record->vertexCount; ++v) {
    lowest = std::min(lowest, GetModelVertex(model, v)->z);
    highest = std::max(highest, GetModelVertex(model, v)->z);
  }
  EXPECT_NEAR(highest - lowest, 6.0f, 1e-4);
  EXPECT_EQ(GetObjectRecord(object)->flags & 0x180u, 0x80u);
  EXPECT_EQ(view.calls.front(), std::make_pair(7, std::string("Logo")));
  // Each record must appear once; a second 24 would mean a second attempt at the outline.
  EXPECT_EQ(Count("RecordUndo", 46), 1);
  EXPECT_EQ(Count("RecordUndo", 24), 1);
  EXPECT_EQ(Count("RecordUndo", 47), 1);
}

TEST_F(ApplyBevelTest, AHoleStaysOpenThroughTheSolid) {
  const std::int16_t object =
      Outline({{{0, 0}, {30, 0}, {30, 30}, {0, 30}}, {{10, 10}, {20, 10}, {20, 20}, {10, 20}}});
  BevelStyle style{};
  TheBevelLibrary.GetProfile(0, &style);
  style.bevelSize = 2.0f;
  style.depth = 8.0f;
  // The frame around the hole is 10 wide, so an inset of 2 from either side leaves 6 and the two
  // rings do not meet.
  ASSERT_EQ(ApplyBevelToSelection(style, 0, 0), 1);
  const std::int16_t model = GetObjectRecord(object)->dataIndex;
  // A torus of a solid: V - E + F = 2 - 2h with h = 1, holes never filled.
  EXPECT_EQ(EulerCharacteristic(model), 0);
  int holes = 0;
  for (std::int32_t p = 0; p < GetModelRecord(model)->polygonCount; ++p) holes += (GetModelPolygon(model, p)->flags & 0x2) != 0;
  EXPECT_EQ(holes, 2);  // the back outline's and the front cap's
}

TEST_F(ApplyBevelTest, SeparatePartsAreGroupedAndNamed) {
  const std::int16_t object = Outline({{{0, 0}, {30, 0}, {30, 30}, {0, 30}}, {{10, 10}, {20, 10}, {20, 20}, {10, 20}}});
  const std::uint8_t colour[4] = {200, 100, 0, 1};
  std::memcpy(GetObjectRecord(object)->color, colour, 4);
  BevelStyle style = Style({{-1.5708f, 4.0f}, {-0.785398f, 2.0f}}, 2.0f, 8.0f, 3);
  style.invertSideColor = 1;
  ASSERT_EQ(ApplyBevelToSelection(style, 1, 1), 1);
  // The original object becomes one of the three parts, which is why its own parent leads to the
  // new group. That group is also left as the current object.
  const std::int16_t group = GetParentHandle(object);
  ASSERT_GE(group, 0);
  EXPECT_EQ(CurrentObjectHandle, group);
  const std::string groupName = GetObjectRecord(group)->name;
  std::vector<std::string> names;
  std::int16_t side = -1;
  for (std::int16_t child = GetObjectRecord(group)->firstChild; child >= 0; child = GetObjectRecord(child)->nextSibling) {
    names.push_back(GetObjectRecord(child)->name);
    if (names.back() == groupName + " - side") side = child;
  }
  EXPECT_EQ(names.size(), 3u);
  EXPECT_NE(std::find(names.begin(), names.end(), groupName + " - front"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), groupName + " - back"), names.end());
  ASSERT_GE(side, 0);
  const std::uint8_t* inverted = GetObjectRecord(side)->color;
  // Inversion takes each colour channel from 255, so 200, 100 and 0 become 55, 155 and 255. The
  // fourth byte stays at 1.
  EXPECT_EQ((std::vector<int>{inverted[0], inverted[1], inverted[2], inverted[3]}), (std::vector<int>{55, 155, 255, 1}));
  // The front cap keeps its hole.
  for (std::int16_t child = GetObjectRecord(group)->firstChild; child >= 0; child = GetObjectRecord(child)->nextSibling) {
    if (std::string(GetObjectRecord(child)->name) != groupName + " - front") continue;
    const std::int16_t model = GetObjectRecord(child)->dataIndex;
    // Two polygons: the cap's outline, then its hole ring at index 1.
    ASSERT_EQ(GetModelRecord(model)->polygonCount, 2);
    EXPECT_EQ(GetModelPolygon(model, 1)->flags & 0x2u, 0x2u);
  }
}

TEST_F(ApplyBevelTest, ALongNameIsKept) {
  // The name has 25 letters. A suffix of seven characters such as " - side" would bring it to 32,
  // one more than a 32-byte name can hold with its ending zero, so the object must keep its own
  // name.
  const std::int16_t object = Outline(kUnitSquare, "ABCDEFGHIJKLMNOPQRSTUVWXY");
  ASSERT_EQ(ApplyBevelToSelection(Style({{-1.5708f, 6.0f}}, 1.0f, 6.0f, 3), 0, 0), 1);
  EXPECT_STREQ(GetObjectRecord(object)->name, "ABCDEFGHIJKLMNOPQRSTUVWXY");
}

TEST_F(ApplyBevelTest, ASelfIntersectingOutlineIsReportedWithoutRetry) {
  // The vertex (5, -3) drops below the edge from (0, 0) to (10, 0), so the two sides that meet
  // there cross that edge. A smaller bevel would not cure this: one attempt is made, message 11
  // follows, and the command still returns 1.
  Outline({{{0, 0}, {10, 0}, {10, 10}, {5, -3}, {0, 10}}}, "Knot");
  ASSERT_EQ(ApplyBevelToSelection(Style({{-1.5708f, 6.0f}}, 1.0f, 6.0f), 1, 1), 1);
  EXPECT_EQ(Count("RecordUndo", 24), 1);
  ASSERT_EQ(view.calls.size(), 2u);
  EXPECT_EQ(view.calls[1], std::make_pair(11, std::string("Knot")));
  EXPECT_EQ(Count("RecordUndo", 47), 1);
}

TEST_F(ApplyBevelTest, AFailingOutlineIsRetriedAtSmallerSizesThenReported) {
  // More sides than a layer may have faces: every size fails, a plain extrusion too.
  std::vector<std::vector<std::array<float, 2>>> many(1);
  for (int i = 0; i < 1001; ++i) {
    const double t = 2 * std::numbers::pi * i / 1001;
    many[0].push_back({static_cast<float>(100 * std::cos(t)), static_cast<float>(100 * std::sin(t))});
  }
  // 1.0, 0.8, 0.7 ... 0.1 and 0; 2.0, 1.7, 1.5, 1.3, 1.1, 0.9, 0.8 ... 0.
  for (const auto& [size, attempts] : {std::pair{1.0f, 10}, std::pair{2.0f, 15}}) {
    Outline(many, "Wheel");
    // Both records are cleared for each size, or the attempts and messages of the run before would
    // be counted again.
    services.calls.clear();
    view.calls.clear();
    ASSERT_EQ(ApplyBevelToSelection(Style({{-1.5708f, 4.0f}, {-0.785398f, 2.0f}}, size, 6.0f), 0, 1), 1);
    EXPECT_EQ(Count("RecordUndo", 24), attempts) << size;
    ASSERT_EQ(view.calls.size(), 2u);
    EXPECT_EQ(view.calls[1], std::make_pair(12, std::string("Wheel")));
  }
  EXPECT_STREQ(BevelMessageFormat(12),
               "The object [ %1 ] could not be beveled.  Try scaling the object up before beveling.\n\nPress OK to "
               "continue, Press CANCEL to stop.");
}

TEST_F(ApplyBevelTest, ACancelEndsTheWalkSilently) {
  const std::int16_t object = Outline(kUnitSquare);
  // The context answers 1 to each poll, so the first one cancels. The command still returns 1 and
  // still records 47, but the model keeps its single polygon and no failure message follows the
  // opening one.
  ScriptedAbortContext context([] { return 1; });
  ASSERT_EQ(ApplyBevelToSelection(Style({{-1.5708f, 6.0f}}, 1.0f, 6.0f), 1, 1), 1);
  EXPECT_EQ(AbortState, 1);
  EXPECT_EQ(GetModelRecord(GetObjectRecord(object)->dataIndex)->polygonCount, 1);
  EXPECT_EQ(view.calls.size(), 1u);
  EXPECT_EQ(Count("RecordUndo", 47), 1);
}

TEST_F(ApplyBevelTest, UndoRestoresTheScene) {
  // Created before the command runs, so that its journal receives the changes that PerformUndo
  // takes back.
  SceneUndo undo;
  const std::int16_t object = Outline(kUnitSquare);
  const std::int16_t model = GetObjectRecord(object)->dataIndex;
  ASSERT_EQ(BevelsGalleryCommand(Style({{-1.5708f, 6.0f}}, 1.0f, 6.0f), 6.0f, 1.0f, 0, 0), 1);
  EXPECT_EQ(GetModelRecord(model)->polygonCount, 6);
  undo.Journal().PerformUndo();
  // The model handle is read again from the object, so the check does not depend on the undo
  // bringing the model back under its old handle.
  EXPECT_EQ(GetModelRecord(GetObjectRecord(object)->dataIndex)->polygonCount, 1);
  EXPECT_EQ(GetModelRecord(GetObjectRecord(object)->dataIndex)->vertexCount, 4);
}

TEST_F(ApplyBevelTest, TwoSidedInPlaceReplacesTheFlatOutline) {
  const std::int16_t object = Outline({{{0, 0}, {30, 0}, {30, 30}, {0, 30}}, {{10, 10}, {20, 10}, {20, 20}, {10, 20}}});
  BevelStyle style = Style({{-1.5708f, 4.0f}, {-0.785398f, 2.0f}}, 2.0f, 8.0f);
  style.bothSides = 1;
  ASSERT_EQ(ApplyBevelToSelection(style, 0, 0), 1);
  const std::int16_t model = GetObjectRecord(object)->dataIndex;
  EXPECT_EQ(EulerCharacteristic(model), 0);
  float lowest = 0, highest = 0;
  for (std::int32_t v = 0; v < GetModelRecord(model)->vertexCount; ++v) {
    lowest = std::min(lowest, GetModelVertex(model, v)->z);
    highest = std::max(highest, GetModelVertex(model, v)->z);
  }
  // Each half rises its bevel (2) and half the leftover depth (3).
  EXPECT_NEAR(highest - lowest, 10.0f, 1e-3);
  // Equal and opposite extremes: the solid is centred on the plane z = 0, where the outline lay.
  EXPECT_NEAR(highest + lowest, 0.0f, 1e-3);
}

TEST_F(ApplyBevelTest, TwoSidedPartsReplaceTheObject) {
  const std::int16_t object = Outline(kUnitSquare);
  // The second object serves to give the outline a parent group. The test can then see that the
  // new group of parts takes the outline's place under that same parent.
  const std::int16_t other = BuildModel({{5, 5, 0}, {6, 5, 0}, {6, 6, 0}}, {{0, 1, 2}}).object;
  const std::int16_t parent = GroupObjects(object, other);
  TheSelectionManager().Reset();
  TheSelectionManager().Select(object, 1);
  BevelStyle style = Style({{-1.5708f, 6.0f}}, 1.0f, 6.0f, 3);
  style.bothSides = 1;
  ASSERT_EQ(ApplyBevelToSelection(style, 1, 1), 1);
  EXPECT_FALSE(ObjectInUse(*GetObjectRecord(object)));
  const std::int16_t group = CurrentObjectHandle;
  EXPECT_EQ(GetParentHandle(group), parent);
  int members = 0, faces = 0;
  for (std::int16_t child = GetObjectRecord(group)->firstChild; child >= 0; child = GetObjectRecord(child)->nextSibling) {
    ++members;
    faces += GetModelRecord(GetObjectRecord(child)->dataIndex)->polygonCount;
  }
  EXPECT_EQ(members, 3);
  // One front cap, one back cap, and 4 walls from each of the two halves.
  EXPECT_EQ(faces, 1 + 1 + 8);
}

TEST_F(ApplyBevelTest, LaterOutlineGroupsJoinTheFirstGroupsParts) {
  // An i: a stem and a dot, each its own outline group.
  Outline({{{0, 0}, {2, 0}, {2, 8}, {0, 8}}, {{0, 10}, {2, 10}, {2, 12}, {0, 12}}});
  // Outline marked the dot as a hole of the stem; clearing the bit makes it an outline of its own.
  GetModelPolygon(GetObjectRecord(CurrentObjectHandle)->dataIndex, 1)->flags &= ~0x2u;
  TheSelectionManager().Reset();
  TheSelectionManager().Select(CurrentObjectHandle, 0);
  ASSERT_EQ(ApplyBevelToSelection(Style({{-1.5708f, 3.0f}, {-0.785398f, 0.5f}}, 0.5f, 4.0f, 3), 0, 0), 1);
  const std::int16_t group = CurrentObjectHandle;
  const std::string groupName = GetObjectRecord(group)->name;
  for (std::int16_t child = GetObjectRecord(group)->firstChild; child >= 0; child = GetObjectRecord(child)->nextSibling) {
    const std::string name = GetObjectRecord(child)->name;
    const int polygons = GetModelRecord(GetObjectRecord(child)->dataIndex)->polygonCount;
    // Two layers, each with 4 walls for the stem and 4 for the dot, give 16 side faces. The front
    // and back parts hold one face from each outline, not a separate set of parts for the dot.
    const int expected = name == groupName + " - side" ? 2 * (4 + 4) : 2;
    EXPECT_EQ(polygons, expected) << name;
  }
}

TEST_F(ApplyBevelTest, UndoTakesSeparatePartsAway) {
  SceneUndo undo;
  const std::int16_t object = Outline(kUnitSquare, "Tile");
  // The reference for the last check: after the undo the same handles must be in use, with no part
  // or group left over.
  const std::vector<std::int16_t> before = InUse();
  // With 1 for the last two arguments the outline object is gone afterwards, although the style
  // itself carries part mode 1. With 0 for both, as in UndoRestoresTheScene, the object is changed
  // in place.
  ASSERT_EQ(BevelsGalleryCommand(Style({{-1.5708f, 6.0f}}, 1.0f, 6.0f), 6.0f, 1.0f, 1, 1), 1);
  EXPECT_FALSE(ObjectInUse(*GetObjectRecord(object)));
  undo.Journal().PerformUndo();
  std::int16_t found = -1;
  // Looked up by name, because the old handle went out of use and need not be the one that
  // returns. A result of 0 means found.
  ASSERT_EQ(FindObjectByName("Tile", &found), 0);
  EXPECT_EQ(GetModelRecord(GetObjectRecord(found)->dataIndex)->polygonCount, 1);
  EXPECT_EQ(InUse(), before);
}

TEST_F(ApplyBevelTest, CurvedRingsKeepTheirHoleInEveryStyle) {
  // An O: a 64-sided ring around a 48-sided hole, as a glyph outline would be.
  std::vector<std::vector<std::array<float, 2>>> o(2);
  for (int i = 0; i < 64; ++i) {
    const double t = 2 * std::numbers::pi * i / 64;
    o[0].push_back({static_cast<float>(30 * std::cos(t)), static_cast<float>(40 * std::sin(t))});
  }
  for (int i = 0; i < 48; ++i) {
    const double t = 2 * std::numbers::pi * i / 48;
    o[1].push_back({static_cast<float>(18 * std::cos(t)), static_cast<float>(28 * std::sin(t))});
  }
  // The band between the rings is 12 wide on both axes (30 - 18 and 40 - 28), so an inset of 2
  // from either side leaves 8. Each run should therefore end with the opening message alone.
  for (const int index : {0, 4, 7}) {
    for (const int both : {0, 1}) {
      const std::int16_t object = Outline(o, "O");
      BevelStyle style{};
      TheBevelLibrary.GetProfile(index, &style);
      style.bevelSize = 2.0f;
      style.depth = 10.0f;
      style.bothSides = both;
      view.calls.clear();
      ASSERT_EQ(ApplyBevelToSelection(style, 0, 0), 1);
      EXPECT_EQ(view.calls.size(), 1u) << index << " " << both;
      EXPECT_EQ(EulerCharacteristic(GetObjectRecord(object)->dataIndex), 0) << index << " " << both;
    }
  }
}

// Makes the kernel stop on request: CheckCancel reports a cancel at the first poll, and the two
// calls that would extend the topology fail with -5 if they are reached.
class CancelAtCompletion final : public SolidKernelServices {
 public:
  int MakeEdgePair(SolidHalfEdge*, SolidHalfEdge**) override { return -5; }
  int StitchEdgePair(SolidHalfEdge*, SolidFace**) override { return -5; }
  void SweepEmptyLoops(SolidFace**) override {}
  int CheckCancel() override { return 1; }
};

// Runs the two stages of a bevel by hand, first BevelOutlineGroup and then AssembleInPlace, so
// that the cancel can be placed between them.
TEST_F(ApplyBevelTest, AFailedCompletionLeavesTheObjectAsItWas) {
  const std::int16_t object = Outline(kUnitSquare);
  const std::int16_t model = GetObjectRecord(object)->dataIndex;
  SetCurrentObject(object);
  RedrawEdit();
  WorkingProfile[0] = {-1.5708f, 6.0f};
  BevelResultTable table;
  std::uint32_t counter = 0;
  ASSERT_EQ(BevelOutlineGroup(1, 0, &table, &counter, 0, nullptr), 0);
  BevelAssembly assembly;
  assembly.groups = OutlineGroupRanges(model);
  assembly.a0 = -1.5708f;
  CancelAtCompletion cancelling;
  // Installed after the layers have been built, so the cancel hits the assembly alone, and removed
  // again before the local object is destroyed.
  InstallSolidKernelServices(&cancelling);
  // AssembleInPlace takes no object argument, so the one to change has to be current.
  SetCurrentObject(object);
  EXPECT_EQ(AssembleInPlace(table, assembly), -1);
  InstallSolidKernelServices(nullptr);
  EXPECT_EQ(GetModelRecord(model)->polygonCount, 1);
  EXPECT_EQ(GetModelRecord(model)->vertexCount, 4);
  EXPECT_EQ(GetModelPolygon(model, 0)->flags & 0x40u, 0u);
  // The layers built above are still in the solid pools, and this test frees them itself because
  // it bypasses the command.
  FreeSolidPools();
}

TEST_F(ApplyBevelTest, AnObjectThatIsNotFlatIsSkippedQuietly) {
  // A tetrahedron does not lie in one plane, so it is passed over with message 13 in place of the
  // opening message 7. The missing record 24 shows that no attempt was made.
  const BuiltModel tetra =
      BuildModel({{0, 0, 0}, {2, 0, 0}, {0, 3, 0}, {0, 0, 4}}, {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}});
  std::snprintf(GetObjectRecord(tetra.object)->name, 32, "Tetra");
  TheSelectionManager().Reset();
  TheSelectionManager().Select(tetra.object, 0);
  ASSERT_EQ(ApplyBevelToSelection(Style({{-1.5708f, 6.0f}}, 1.0f, 6.0f), 1, 1), 1);
  EXPECT_EQ(GetModelRecord(tetra.model)->polygonCount, 4);
  ASSERT_EQ(view.calls.size(), 1u);
  EXPECT_EQ(view.calls[0], std::make_pair(13, std::string("Tetra")));
  EXPECT_EQ(Count("RecordUndo", 24), 0);
  // It stays selected with the results.
  EXPECT_NE(GetObjectRecord(tetra.object)->flags & kObjectSelected, 0u);
}

}  // namespace
