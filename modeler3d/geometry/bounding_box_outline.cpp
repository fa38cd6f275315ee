/*
 * Turns the selected objects into polygons over an indexed vertex list and draws them as XOR
 * lines. BuildBoundingBoxes counts the selection, sizes the arrays and lets OutlineBuilder append
 * thinned geometry, cubes and rectangles in world space, while lights and cameras go to
 * AddSymbolToBoundingBoxes. ProjectBoundingBoxes then maps the vertices through the current view,
 * erases the previous lines by drawing them again and draws the new ones. The two stages share the
 * global arrays and OutlineRebuilt, which says that the old screen points no longer apply.
 * CalibrateOutlineBudgets has to run before a build, because the edge budget controls the
 * thinning.
 */
#include "geometry/bounding_box_outline.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <set>
#include <utility>

#include <platform/clock.h>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_store.h"
#include "geometry/scalar_math.h"
#include "geometry/scene_state.h"
#include "geometry/services.h"
#include "images/image_base.h"
#include "scene/camera_records.h"
#include "scene/current_object.h"
#include "scene/light_records.h"
#include "scene/selection_filters.h"
#include "scene/light_symbols.h"

std::vector<int> OutlinePolygons;
std::vector<int> OutlineEntries;
std::vector<int> OutlineEdgeFlags;
std::vector<Vector3> OutlineVertices;
// After a build the arrays are as long as the capacities and only the first count elements hold
// data, so loops go by the counts and not by size().
int OutlinePolygonCount = 0, OutlineEntryCount = 0, OutlineVertexCount = 0;
int OutlinePolygonCapacity = 0, OutlineEntryCapacity = 0, OutlineVertexCapacity = 0;
int OutlinePolyBudget = 0, OutlineEdgeBudget = 0, OutlineVertexBudget = 0;
std::vector<OutlinePoint> OutlineScreenPoints, OutlinePreviousPoints;
int OutlineRebuilt = 0;
int OutlineHideRequest = 0;
Vector3 SelectionCenterPoint = {0.0f, 0.0f, 0.0f};

namespace {

constexpr int kOffScreen = -32768;

// Runs parallel to OutlineVertices during a build, holding the id of each mesh vertex so that
// EmitPolygon can reuse it; cube and rectangle corners get 0.
std::vector<int> outlineSourceIds;
Matrix4 projectedMatrix;

// Ancestors' product times the object's own transform.
Matrix4 WorldMatrixOf(std::int16_t handle) {
  Matrix4 m;
  ComputeObjectWorldMatrix(handle, 0, &m);
  Mat4Multiply(GetObjectRecord(handle)->transform.m, m.m, m.m);
  return m;
}

Vector3 Mapped(const Matrix4& m, Vector3 p) {
  Mat4TransformPoint(m.m, &p);
  return p;
}

// The object's 8 box corners in its own frame; false when its kind has no box.
bool ObjectCorners(const ObjectRecord& record, Vector3 corners[8]) {
  // BuildBoxCorners reads the matrix only when its last argument is nonzero, so an unset one will
  // do here.
  Matrix4 unused;
  switch (ObjectKind(record)) {
    case kKindMesh:
      BuildBoxCorners(GetModelRecord(record.dataIndex), unused, corners, 0);
      return true;
    case kKindLight: {
      LightRecord light;
      if (GetLightRecordCopy(static_cast<std::uint16_t>(record.dataIndex), &light) != 0) return false;
      // A light has no extent, so its box collapses to one point and the caller can still take
      // minima and maxima over eight corners.
      std::fill(corners, corners + 8, light.position);
      return true;
    }
    case kKindCamera: {
      CameraRecord camera;
      if (GetCameraRecordCopy(static_cast<std::uint16_t>(record.dataIndex), &camera) != 0) return false;
      std::fill(corners, corners + 8, camera.position);
      return true;
    }
    default:
      return false;
  }
}

void TraceOverrun(const char* name) {
  DebugTrace("%s: overran arrays: polys %d edges %d verts %d", name, OutlinePolygonCount, OutlineEntryCount,
             OutlineVertexCount);
  DebugTrace("%s: max polys %d max edges %d max verts %d", name, OutlinePolygonCapacity, OutlineEntryCapacity,
             OutlineVertexCapacity);
}

// Has to be asked before the Append functions, which index the arrays without a check of their
// own.
bool HasRoom(int vertices, int entries, int polygons) {
  return OutlineVertexCount + vertices <= OutlineVertexCapacity && OutlineEntryCount + entries <= OutlineEntryCapacity &&
         OutlinePolygonCount + polygons <= OutlinePolygonCapacity;
}

int AppendVertex(const Vector3& p, int sourceId) {
  OutlineVertices[static_cast<std::size_t>(OutlineVertexCount)] = p;
  outlineSourceIds[static_cast<std::size_t>(OutlineVertexCount)] = sourceId;
  return OutlineVertexCount++;
}

void AppendEntry(int vertex) { OutlineEntries[static_cast<std::size_t>(OutlineEntryCount++)] = vertex; }
void AppendPolygon(int entries) { OutlinePolygons[static_cast<std::size_t>(OutlinePolygonCount++)] = entries; }

// The largest polygon of a mesh (the first with the most sides, holes left
// out; -1 when none) and its side count.
struct LargestPolygon {
  std::int32_t index = -1;
  int sides = 0;
};

LargestPolygon FindLargestPolygon(std::int16_t model) {
  LargestPolygon largest;
  const ModelRecord* record = GetModelRecord(model);
  for (std::int32_t j = 0; j < record->polygonCount; ++j) {
    const ModelPolygon* polygon = GetModelPolygon(model, j);
    // Only a larger side count replaces the find, so sides of 4, 6 and 6 give index 1.
    if ((polygon->flags & 0x2) != 0 || polygon->sideCount <= largest.sides) continue;
    largest = {j, polygon->sideCount};
  }
  return largest;
}

// Appends meshes one after another under two thinning ratios: r is the edge budget over all sides,
// rs the budget over the sides of the largest polygons alone, and each is 1 when the budget
// suffices. One builder serves the whole selection, since accumulator_ carries its remainder from
// mesh to mesh.
class OutlineBuilder {
 public:
  OutlineBuilder(float r, float rs, bool perspective) : r_(r), rs_(rs), perspective_(perspective) {}

  // Picks real polygons, a cube, mid-plane rectangles or a mix by the shape of the model. The
  // allowances are running totals of entries, so an object that used little leaves room for those
  // after it.
  void AddMesh(const Matrix4& w, LargestPolygon largest, int allowanceA, int allowanceB) {
    const std::int16_t model = CurrentModelIndex;
    const ModelRecord* record = GetModelRecord(model);
    Vector3 corners[8];
    BuildBoxCorners(record, w, corners, 0);
    const bool flat = record->minCorner.x == record->maxCorner.x || record->minCorner.y == record->maxCorner.y ||
                      record->minCorner.z == record->maxCorner.z;
    const bool boxModel = record->edgeCount == 24 && record->byteValue == 7;
    // Fewer vertices than sides means that some vertex serves several sides. Repeated segments are
    // looked for only then, and only while thinning is light.
    const bool markShared = record->vertexCount < record->edgeCount && r_ > 0.75f;
    const bool reduced = r_ < 1.0f;

    bool partial = false, draw = true, cube = false, rectangles = false, three = false;
    if (flat) {
      partial = reduced;
      // Over its allowance a flat mesh is replaced by a single rectangle. Within it, thinning
      // still cuts the mesh down to its largest polygon, apart from what accumulator_ lets
      // through.
      draw = !reduced || record->edgeCount + OutlineEntryCount <= allowanceA;
      rectangles = reduced && !draw;
    } else if (largest.sides > 4) {
      partial = reduced;
      // An rs of 1 means the largest polygons of the entire selection fit the budget. Otherwise
      // this mesh is drawn only while the entries so far stay within the shares of the objects
      // before it.
      draw = !reduced || rs_ == 1.0f || OutlineEntryCount <= allowanceB;
      cube = true;
      rectangles = three = !perspective_;
    } else if (boxModel) {
      rectangles = three = !perspective_;
    } else {
      // At an r of 0.1 or less the polygons are dropped altogether, and the cube and three
      // rectangles stand for the mesh.
      draw = r_ > 0.1f;
      cube = rectangles = three = true;
    }
    if (draw) AddGeometry(model, *record, w, partial, largest.index, markShared);
    if (cube) AddCube(w, corners);
    if (rectangles) AddRectangles(w, corners, three ? 3 : 1);
  }

 private:
  void AddGeometry(std::int16_t model, const ModelRecord& record, const Matrix4& w, bool partial,
                   std::int32_t largest, bool markShared) {
    // A zero step suspends the regular thinning, leaving the largest polygon to be picked by its
    // index.
    const float step = partial ? 0.0f : r_;
    const int firstVertex = OutlineVertexCount;
    const int firstEntry = OutlineEntryCount;
    const int firstPolygon = OutlinePolygonCount;
    std::int32_t edge = 0;
    for (std::int32_t j = 0; j < record.polygonCount; ++j) {
      const int sides = GetModelPolygon(model, j)->sideCount;
      // Spreads the kept polygons evenly. With r = 0.25 the sum starts at 1.0, reaches 1.25 and
      // emits the first polygon, leaving 0.25; the fourth brings it back to 1.0 and is emitted,
      // then every fourth after it. With r = 1 nothing is skipped.
      accumulator_ += step;
      bool emit = false;
      if (accumulator_ >= 1.0f) {
        accumulator_ -= 1.0f;
        emit = true;
      } else {
        emit = partial && j == largest;
      }
      if (emit) EmitPolygon(model, record, w, edge, sides, firstVertex);
      // The model's sides are stored polygon after polygon, so skipped polygons must advance the
      // index too.
      edge += sides;
    }
    MarkSegments(firstEntry, firstPolygon, markShared);
  }

  void EmitPolygon(std::int16_t model, const ModelRecord& record, const Matrix4& w, std::int32_t firstEdge, int sides,
                   int firstVertex) {
    // Asks for the worst case, in which no vertex is shared. A polygon that does not fit is left
    // out whole, so the three counts stay consistent.
    if (!HasRoom(sides, sides, 1)) return;
    AppendPolygon(sides);
    for (int k = 0; k < sides; ++k) {
      const std::uint16_t vertex = GetModelEdge(model, firstEdge + k)->vertex;
      const int id = vertex + record.firstVertex;
      int index = -1;
      // The search starts at this object's first vertex. Its cube and rectangle corners are
      // appended after the geometry, so their id 0 cannot be matched by mistake.
      for (int v = firstVertex; v < OutlineVertexCount && index < 0; ++v) {
        if (outlineSourceIds[static_cast<std::size_t>(v)] == id) index = v;
      }
      if (index < 0) index = AppendVertex(Mapped(w, *GetModelVertex(model, vertex)), id);
      AppendEntry(index);
    }
  }

  // A segment already drawn by an earlier polygon of the object is drawn once.
  static void MarkSegments(int firstEntry, int firstPolygon, bool markShared) {
    // Holds the segments of finished polygons only, so a segment repeated inside one polygon is
    // not suppressed.
    std::set<std::pair<int, int>> earlier;
    int entry = firstEntry;
    for (int p = firstPolygon; p < OutlinePolygonCount; ++p) {
      const int n = OutlinePolygons[static_cast<std::size_t>(p)];
      std::vector<std::pair<int, int>> segments;
      for (int k = 0; k < n; ++k) {
        const int to = OutlineEntries[static_cast<std::size_t>(entry + k)];
        // Entry 0 stands for the closing segment, which comes from the last entry.
        const int from = OutlineEntries[static_cast<std::size_t>(entry + (k == 0 ? n - 1 : k - 1))];
        // Ordering the ends makes 5 to 2 and 2 to 5 the same segment, as two neighbours can run
        // along a common side in opposite directions.
        const std::pair<int, int> segment = std::minmax(from, to);
        OutlineEdgeFlags[static_cast<std::size_t>(entry + k)] = markShared && earlier.count(segment) != 0 ? 0 : 1;
        segments.push_back(segment);
      }
      earlier.insert(segments.begin(), segments.end());
      entry += n;
    }
  }

  static void AddCube(const Matrix4& w, const Vector3 corners[8]) {
    // Two faces of 4 entries and four single edges of 2 make 16 entries in 6 polygons. Their draw
    // flags are not written here, because the build presets them to 1.
    if (!HasRoom(8, 16, 6)) {
      TraceOverrun("BCBuildCube");
      return;
    }
    const int base = OutlineVertexCount;
    // This order walks around the low z face and then the high one, so vertex v + 4 lies across
    // from vertex v and the loop below can join them.
    for (const int c : {0, 3, 2, 1, 4, 7, 6, 5}) AppendVertex(Mapped(w, corners[c]), 0);
    for (int v = 0; v < 8; ++v) AppendEntry(base + v);
    for (int v = 0; v < 4; ++v) {
      AppendEntry(base + v);
      AppendEntry(base + v + 4);
    }
    for (const int n : {4, 4, 2, 2, 2, 2}) AppendPolygon(n);
  }

  static void AddRectangles(const Matrix4& w, const Vector3 corners[8], int k) {
    if (!HasRoom(4 * k, 4 * k, k)) {
      TraceOverrun("BCBuildRect");
      return;
    }
    // Corners 0 and 6 are diagonal opposites, so half their sum is the centre of the box.
    const float midX = (corners[0].x + corners[6].x) / 2.0f;
    const float midY = (corners[0].y + corners[6].y) / 2.0f;
    const float midZ = (corners[0].z + corners[6].z) / 2.0f;
    struct Rectangle {
      int corners[4];
      int axis;
      float value;
    };
    // Each row takes four corners of a face and moves them along one axis to the middle; the first
    // keeps x and y and sets z to midZ. With k = 1 only that one is added.
    const Rectangle rectangles[3] = {{{0, 3, 2, 1}, 2, midZ}, {{0, 3, 7, 4}, 1, midY}, {{0, 1, 5, 4}, 0, midX}};
    for (int r = 0; r < k; ++r) {
      for (const int c : rectangles[r].corners) {
        Vector3 p = corners[c];
        float* axes[3] = {&p.x, &p.y, &p.z};
        *axes[rectangles[r].axis] = rectangles[r].value;
        AppendEntry(AppendVertex(Mapped(w, p), 0));
      }
      AppendPolygon(4);
    }
  }

  float r_;
  float rs_;
  bool perspective_;
  float accumulator_ = 1.0f;
};

void FreeGeometry() {
  OutlinePolygons = {};
  OutlineEntries = {};
  OutlineEdgeFlags = {};
  OutlineVertices = {};
  outlineSourceIds = {};
}

// Empty calls the compiler must keep.
[[gnu::noinline]] void EmptyCall() { asm volatile(""); }

// Draws each polygon as its consecutive segments and then the closing one. XOR restores the pixels
// when repeated, so the same routine draws and erases, provided the entries and flags have not
// changed in between.
void DrawProjection(ImageBase* surface, int height, const std::vector<OutlinePoint>& points) {
  auto segment = [&](int from, int to) {
    const OutlinePoint a = points[static_cast<std::size_t>(OutlineEntries[static_cast<std::size_t>(from)])];
    const OutlinePoint b = points[static_cast<std::size_t>(OutlineEntries[static_cast<std::size_t>(to)])];
    // The value marks a point without a usable screen position, so segments that touch it are
    // dropped.
    if (a.x == kOffScreen || a.y == kOffScreen || b.x == kOffScreen || b.y == kOffScreen) return;
    // Surface rows count from the opposite edge: with a height of 480, y = 0 becomes row 479.
    surface->XorMoveTo(a.x, height - a.y - 1);
    surface->XorLineTo(b.x, height - b.y - 1);
  };
  int entry = 0;
  for (int p = 0; p < OutlinePolygonCount; ++p) {
    const int n = OutlinePolygons[static_cast<std::size_t>(p)];
    if (n == 0) continue;
    for (int k = 1; k < n; ++k) {
      if (OutlineEdgeFlags[static_cast<std::size_t>(entry + k)] != 0) segment(entry + k - 1, entry + k);
    }
    // Two entries are a single segment; closing it would draw the same line again and XOR it away.
    if (OutlineEdgeFlags[static_cast<std::size_t>(entry)] != 0 && n != 2) segment(entry + n - 1, entry);
    entry += n;
  }
  surface->EndUpdate();
}

}  // namespace

void BuildBoxCorners(const ModelRecord* record, const Matrix4& m, Vector3 corners[8], int transform) {
  const Vector3 lo = record->minCorner, hi = record->maxCorner;
  corners[0] = {lo.x, lo.y, lo.z};
  corners[1] = {lo.x, hi.y, lo.z};
  corners[2] = {hi.x, hi.y, lo.z};
  corners[3] = {hi.x, lo.y, lo.z};
  for (int c = 0; c < 4; ++c) corners[c + 4] = {corners[c].x, corners[c].y, hi.z};
  if (transform != 0) {
    for (int c = 0; c < 8; ++c) Mat4TransformPoint(m.m, &corners[c]);
  }
}

void ComputeSelectionCenter(Vector3* out, int world) {
  const std::int16_t reference = WorldReferenceObject;
  *out = {0.0f, 0.0f, 0.0f};
  SelectionManager& manager = TheSelectionManager();
  const int count = manager.Count(IsNotGroupObject);
  const std::unique_ptr<std::int16_t[]> list = manager.List(IsNotGroupObject);
  if (count <= 0 || !list) return;
  // The object serves as its own reference during the loop, and the value saved on entry is put
  // back at the end. The return above needs no restore because it comes before this change.
  if (world == 0 && count == 1) WorldReferenceObject = list[0];

  bool found = false;
  Vector3 lo{}, hi{};
  for (int i = 0; i < count; ++i) {
    const std::int16_t handle = list[static_cast<std::size_t>(i)];
    ObjectRecord record;
    if (GetObjectRecordCopy(handle, &record) != 0 || (record.flags & kObjectDrawn) == 0) continue;
    // The current object is changed here and not put back, so the caller finds the last one
    // handled.
    SetCurrentObject(handle);
    Vector3 corners[8];
    if (!ObjectCorners(record, corners)) continue;
    Matrix4 m;
    bool mapped = true;
    if (world == 1) {
      m = WorldMatrixOf(handle);
    } else if (WorldReferenceObject != -1) {
      ComputeObjectWorldMatrix(handle, 1, &m);
    } else {
      mapped = false;
    }
    for (Vector3& corner : corners) {
      if (mapped) Mat4TransformPoint(m.m, &corner);
      // The first corner seeds both bounds; starting from zeros would pull the origin into the
      // box.
      lo = found ? Vector3{std::min(lo.x, corner.x), std::min(lo.y, corner.y), std::min(lo.z, corner.z)} : corner;
      hi = found ? Vector3{std::max(hi.x, corner.x), std::max(hi.y, corner.y), std::max(hi.z, corner.z)} : corner;
      found = true;
    }
  }
  // This is the middle of the joint bounds, not an average over objects: extents of 0 to 2 and 0
  // to 10 give 5.
  if (found) *out = {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (lo.z + hi.z) * 0.5f};
  WorldReferenceObject = reference;
}

// Goes over one list twice: the first pass totals what the selection holds so that arrays and
// ratios can be set, the second appends. When nothing countable is selected the counts stay 0,
// which makes ProjectBoundingBoxes return at once.
void BuildBoundingBoxes(ObjectFilter filter) {
  OutlinePolygonCount = OutlineEntryCount = OutlineVertexCount = 0;
  const int perspective = PerspectiveOn;
  PerspectiveOn = 0;
  const Matrix4 viewMatrix = ViewMatrix, viewInverse = ViewMatrixInverse;
  // Every way out below calls this, so the caller gets back its view matrices and perspective
  // switch whatever ran in between.
  auto restore = [&] {
    ViewMatrix = viewMatrix;
    ViewMatrixInverse = viewInverse;
    PerspectiveOn = perspective;
  };

  SelectionManager& manager = TheSelectionManager();
  const int n = manager.Count(filter);
  const std::unique_ptr<std::int16_t[]> list = n > 0 ? manager.List(filter) : nullptr;
  if (n <= 0 || !list) {
    restore();
    return;
  }
  std::vector<LargestPolygon> info(static_cast<std::size_t>(n));
  std::int64_t polygons = 0, edges = 0, vertices = 0, largestSides = 0;
  for (int i = 0; i < n; ++i) {
    const ObjectRecord* record = GetObjectRecord(list[static_cast<std::size_t>(i)]);
    if ((record->flags & kObjectDrawn) == 0) continue;
    const std::uint32_t kind = ObjectKind(*record);
    if (kind == kKindMesh) {
      const ModelRecord* model = GetModelRecord(record->dataIndex);
      polygons += model->polygonCount;
      edges += model->edgeCount;
      vertices += model->vertexCount;
      info[static_cast<std::size_t>(i)] = FindLargestPolygon(record->dataIndex);
      largestSides += info[static_cast<std::size_t>(i)].sides;
    } else if (kind == kKindLight || kind == kKindCamera) {
      // Lights and cameras have no model to count, so fixed amounts reserve room for their
      // symbols.
      polygons += 8;
      edges += 70;
      vertices += 66;
    }
  }
  if (edges == 0) {
    restore();
    return;
  }

  FreeGeometry();
  // A cube and three rectangles need 6 + 3 = 9 polygons, 16 + 12 = 28 entries and 8 + 12 = 20
  // vertices, which gives the factors of n here; the added 20 is slack.
  OutlinePolygonCapacity = static_cast<int>(9 * n + polygons + 20);
  OutlineEntryCapacity = static_cast<int>(edges + 28 * n + 20);
  OutlineVertexCapacity = static_cast<int>(20 * n + vertices + 20);
  OutlinePolygons.assign(static_cast<std::size_t>(OutlinePolygonCapacity), 0);
  OutlineEntries.assign(static_cast<std::size_t>(OutlineEntryCapacity), 0);
  OutlineEdgeFlags.assign(static_cast<std::size_t>(OutlineEntryCapacity), 1);
  OutlineVertices.assign(static_cast<std::size_t>(OutlineVertexCapacity), Vector3{});
  outlineSourceIds.assign(static_cast<std::size_t>(OutlineVertexCapacity), 0);

  const int share = OutlineEdgeBudget / n;
  // A budget of 2000 against 8000 sides gives r = 0.25.
  const float r = OutlineEdgeBudget < edges ? static_cast<float>(OutlineEdgeBudget) / static_cast<float>(edges) : 1.0f;
  const float rs = OutlineEdgeBudget < largestSides
                       ? static_cast<float>(OutlineEdgeBudget) / static_cast<float>(largestSides)
                       : 1.0f;
  int allowanceA = share, allowanceB = 0;
  OutlineBuilder builder(r, rs, perspective != 0);
  // With a budget of 2000 and 4 objects the share is 500: the first object sees allowances of 500
  // and 0, the second 1000 and 500. Skipped objects advance them as well, so their shares pass on.
  for (int i = 0; i < n; ++i, allowanceA += share, allowanceB += share) {
    const std::int16_t handle = list[static_cast<std::size_t>(i)];
    const ObjectRecord record = *GetObjectRecord(handle);
    const std::uint32_t kind = ObjectKind(record);
    if ((record.flags & kObjectDrawn) == 0 || kind == kKindGroup) continue;
    ModelRecord model;
    if (kind == kKindMesh && GetModelRecordCopy(record.dataIndex, &model) != 0) continue;
    // AddMesh takes its model from CurrentModelIndex, so the object has to be current before that
    // call.
    SetCurrentObject(handle);
    const Matrix4 w = WorldMatrixOf(handle);
    if (kind == kKindLight || kind == kKindCamera) {
      AddSymbolToBoundingBoxes(w);
      continue;
    }
    builder.AddMesh(w, info[static_cast<std::size_t>(i)], allowanceA, allowanceB);
  }
  if (OutlinePolygonCount >= OutlinePolygonCapacity || OutlineEntryCount >= OutlineEntryCapacity ||
      OutlineVertexCount >= OutlineVertexCapacity)
    TraceOverrun("NVBuildCursor");

  Vector3 centre;
  ComputeSelectionCenter(&centre, 1);
  Matrix4 transform;
  GetCameraTransform(&transform);
  Mat4TransformPoint(transform.m, &centre);
  // Half a turn about the x axis: (1, 2, 3) becomes (1, -2, -3). TurnViewQuarter sets and clears
  // this flag.
  if (ViewTurnedFlag != 0) {
    centre.y = -centre.y;
    centre.z = -centre.z;
  }
  SelectionCenterPoint = centre;
  restore();
  // Makes the next projection size its point arrays afresh and skip erasing, since the old points
  // belong to the former geometry.
  OutlineRebuilt = 1;
  outlineSourceIds = {};
}

void ProjectBoundingBoxes(ImageBase* surface) {
  if (OutlineVertexCount == 0 || surface == nullptr) return;
  // An unchanged view needs no redraw, but a rebuild or a hide request must get through even then.
  if (ViewMatrix.Equals(projectedMatrix) != 0 && OutlineRebuilt == 0 && OutlineHideRequest == 0) return;
  projectedMatrix = ViewMatrix;
  if (OutlineRebuilt != 0) {
    OutlineScreenPoints.assign(static_cast<std::size_t>(OutlineVertexCount), OutlinePoint{0, 0});
    OutlinePreviousPoints.assign(static_cast<std::size_t>(OutlineVertexCount), OutlinePoint{0, 0});
  } else {
    // The points drawn last become the ones to erase, and the older array is overwritten below.
    std::swap(OutlineScreenPoints, OutlinePreviousPoints);
  }
  for (int v = 0; v < OutlineVertexCount; ++v) {
    const Vector3& p = OutlineVertices[static_cast<std::size_t>(v)];
    std::int16_t sx = 0, sy = 0;
    WorldToScreen(p.x, p.y, p.z, &sx, &sy);
    OutlineScreenPoints[static_cast<std::size_t>(v)] = {sx, sy};
  }
  int size[2] = {0, 0};
  surface->GetSize(size);
  surface->BeginXorDrawing();
  // Erasing must repeat the previous points exactly, or the XOR leaves stray pixels. A hide
  // request ends after this step.
  if (OutlineRebuilt == 0) EraseOutline(surface, size[1]);
  if (OutlineHideRequest == 0) DrawOutline(surface, size[1]);
  surface->EndXorDrawing();
  OutlineRebuilt = 0;
  OutlineHideRequest = 0;
}

void EraseOutline(ImageBase* surface, int height) { DrawProjection(surface, height, OutlinePreviousPoints); }

void DrawOutline(ImageBase* surface, int height) { DrawProjection(surface, height, OutlineScreenPoints); }

void CalibrateOutlineBudgets() {
  // Ten milliseconds on the 100 ns counter measure the calls as well as a
  // fifth of a second on the millisecond clock did, without holding up
  // every start for half a second.
  constexpr LONGLONG kLongEnough = 100'000;
  int n = 1;
  LONGLONG elapsed = 0;
  for (;;) {
    LARGE_INTEGER start{}, end{};
    QueryPerformanceCounter(&start);
    for (int i = 0; i < n; ++i) EmptyCall();
    QueryPerformanceCounter(&end);
    elapsed = end.QuadPart - start.QuadPart;
    // The second test stops the doubling before n could overflow an int.
    if (elapsed > kLongEnough || n > INT_MAX / 2) break;
    n *= 2;
  }
  // Counting at least one tick keeps the division below from being by zero.
  const double milliseconds = static_cast<double>(std::max<LONGLONG>(elapsed, 1)) / 10'000.0;
  // 42,000 calls per millisecond give a speed of 10 and budgets of 5,000, 20,000 and 20,000; the
  // lower bound of 0.15 still allows 75, 300 and 300.
  float speed = static_cast<float>(static_cast<double>(n) / milliseconds / 4200.0);
  if (speed < 0.15f) speed = 0.15f;
  OutlinePolyBudget = static_cast<int>(speed * 500);
  OutlineEdgeBudget = static_cast<int>(speed * 2000);
  OutlineVertexBudget = static_cast<int>(speed * 2000);
}

// The zero counts matter as much as the emptied arrays, because ProjectBoundingBoxes tests the
// vertex count before it touches them.
void FreeOutlineArrays() {
  FreeGeometry();
  OutlinePolygonCount = OutlineEntryCount = OutlineVertexCount = 0;
  OutlinePolygonCapacity = OutlineEntryCapacity = OutlineVertexCapacity = 0;
  OutlineScreenPoints = {};
  OutlinePreviousPoints = {};
}
