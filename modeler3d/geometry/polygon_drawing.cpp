#include "geometry/polygon_drawing.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/object_matrices.h"
#include "geometry/object_rotation.h"
#include "geometry/object_store.h"
#include "geometry/pools.h"
#include "geometry/scene_state.h"
#include "geometry/scratch_model.h"
#include "geometry/scratch_store.h"
#include "geometry/services.h"
#include "scene/current_object.h"
#include "scene/display_producer.h"
#include "solids/object_visibility.h"

PolygonDrawingState DrawingState;
int GridSnapOn = 0;

namespace {

constexpr std::uint32_t kPolygonClosed = 0x20;
constexpr double kNearPixels = 3.0;

bool scratchOpen = false;

ModelPolygon* Polygon(std::int32_t i) { return ScratchPolygons.ElementAs<ModelPolygon>(static_cast<std::uint32_t>(i)); }
ModelEdge* Edge(std::int32_t i) { return ScratchEdges.ElementAs<ModelEdge>(static_cast<std::uint32_t>(i)); }
ModelVertex* DrawnVertex(std::int32_t i) { return ScratchVertices.ElementAs<ModelVertex>(static_cast<std::uint32_t>(i)); }

bool AppendsToCurrentModel() {
  return DrawingState.newModelMode == 0 && CurrentModelIndex >= 0 &&
         static_cast<std::uint32_t>(CurrentModelIndex) < ModelTable.count;
}

// Opens the scratch model for a new drawing; false when another builder holds it.
bool StartDrawing() {
  if (scratchOpen) return true;
  std::uint16_t v = 0, e = 0, p = 0;
  if (BeginScratchModel(&v, &e, &p) != kScratchIndex) return false;
  scratchOpen = true;
  PolygonDrawingState& s = DrawingState;
  s.vertexCapacity = v;
  s.edgeCapacity = e;
  s.polygonCapacity = p;
  s.drawnVertices = s.drawnEdges = s.polygonIndex = 0;
  s.baseVertexCount = AppendsToCurrentModel() ? GetModelRecord(CurrentModelIndex)->vertexCount : 0;
  s.overflow = 0;
  if (ModelPolygon* first = Polygon(0)) *first = ModelPolygon{};
  return true;
}

void EndDrawing() {
  if (scratchOpen) EndScratchModel();
  scratchOpen = false;
  DrawingState.drawnVertices = DrawingState.drawnEdges = DrawingState.polygonIndex = 0;
}

void Discard() {
  DrawingState.drawingFailed = 1;
  EndDrawing();
}

std::int32_t DrawnPolygonCount() {
  const ModelPolygon* open = Polygon(DrawingState.polygonIndex);
  return DrawingState.polygonIndex + (open != nullptr && open->sideCount > 0 ? 1 : 0);
}

// The position a drawn edge's reference names.
bool ReferencedPosition(std::int32_t reference, Vector3* out) {
  const ModelVertex* p = reference > DrawingState.baseVertexCount
                             ? DrawnVertex(reference - DrawingState.baseVertexCount - 1)
                             : GetModelVertex(CurrentModelIndex, reference);
  if (p == nullptr) return false;
  *out = *p;
  return true;
}

// Moves count elements of a table from first up by by, highest first.
void OpenGap(ElementTable& table, std::uint32_t first, std::uint32_t by) {
  if (first < table.count) PoolMoveElements(table.pool, first, first + by, table.count - first);
}

template <typename T>
void CopyIn(ElementTable& table, std::uint32_t at, ScratchArray& scratch, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) {
    *TableElement<T>(table, at + static_cast<std::uint32_t>(i)) = *scratch.ElementAs<T>(static_cast<std::uint32_t>(i));
  }
}

bool MakeRoom(ElementTable& table, int (*reserve)(std::int32_t), std::int64_t needed) {
  const std::int64_t shortfall = std::int64_t{table.count} + needed - table.capacity;
  if (shortfall > 0) reserve(static_cast<std::int32_t>(shortfall));
  return std::int64_t{table.count} + needed <= table.capacity;
}

void ToDrawPoint(double sx, double sy, std::int16_t* outX, std::int16_t* outY, float* px, float* py, float* pz,
                 std::int32_t* vertex) {
  *outX = static_cast<std::int16_t>(sx);
  *outY = static_cast<std::int16_t>(sy);
  if (DrawingState.newModelMode == 0) {
    const std::int16_t model = CurrentModelIndex;
    const std::uint16_t count = GetModelRecord(model)->vertexCount;
    for (std::int32_t v = 0; v < count; ++v) {
      Vector3 q = *GetModelVertex(model, v);
      Mat4TransformPoint(ViewMatrix.m, &q);
      float vx = 0.0f, vy = 0.0f;
      ViewPointToScreenF(q.x, q.y, q.z, &vx, &vy);
      if (std::hypot(vx - sx, vy - sy) > kNearPixels) continue;
      const ModelVertex& p = *GetModelVertex(model, v);
      *px = p.x;
      *py = p.y;
      *pz = p.z;
      *vertex = v;
      return;
    }
  }
  if (GridSnapOn != 0) SnapPointToGrid(&sx, &sy);
  double x, y, z;
  ScreenToEditSpaceFlat(sx, sy, 0.0, &x, &y, &z);
  *px = static_cast<float>(x);
  *py = static_cast<float>(y);
  *pz = static_cast<float>(z);
  WorldToScreen(x, y, z, outX, outY);
  *vertex = -1;
}

}  // namespace

int AddScratchPolygonEdge(std::int32_t vertex) {
  if (!StartDrawing()) return 1;
  PolygonDrawingState& s = DrawingState;
  if (s.drawnEdges >= s.edgeCapacity - 1) s.overflow = 1;
  if (s.overflow != 0) return s.edgeCapacity - 1;
  ModelEdge* edge = Edge(s.drawnEdges);
  ModelPolygon* polygon = Polygon(s.polygonIndex);
  if (edge == nullptr || polygon == nullptr) return 1;
  *edge = ModelEdge{};
  edge->vertex = static_cast<std::uint16_t>(vertex);
  ++s.drawnEdges;
  if (s.polygonIndex == 0) {
    *polygon = ModelPolygon{};
    polygon->sideCount = static_cast<std::uint16_t>(s.drawnEdges);
  } else {
    ++polygon->sideCount;
  }
  return 0;
}

int AddScratchPoint(const Vector3* point) {
  if (!StartDrawing()) return 1;
  PolygonDrawingState& s = DrawingState;
  if (s.drawnVertices >= s.vertexCapacity - 1) s.overflow = 1;
  if (s.overflow != 0) return s.vertexCapacity - 1;
  ModelVertex* vertex = DrawnVertex(s.drawnVertices);
  if (vertex == nullptr) return 1;
  *vertex = *point;
  ++s.drawnVertices;
  return AddScratchPolygonEdge(s.baseVertexCount + s.drawnVertices);
}

int CloseScratchPolygon() {
  PolygonDrawingState& s = DrawingState;
  if (!scratchOpen) return 1;
  if (s.polygonIndex >= s.polygonCapacity - 1) {
    s.overflow = 1;
    return s.polygonCapacity - 1;
  }
  ModelPolygon* polygon = Polygon(s.polygonIndex);
  ModelPolygon* next = Polygon(s.polygonIndex + 1);
  if (polygon == nullptr || next == nullptr) return 1;
  polygon->flags |= kPolygonClosed;
  ++s.polygonIndex;
  *next = ModelPolygon{};
  return 0;
}

ModelPolygon* SetScratchPolygonFlags(int flags) {
  if (!scratchOpen) return nullptr;
  ModelPolygon* polygon = Polygon(DrawingState.polygonIndex - 1);
  if (polygon == nullptr) return nullptr;
  static constexpr std::uint32_t kMap[][2] = {{0x02, 0x20}, {0x01, 0x40}, {0x04, 0x02}, {0x10, 0x01},
                                              {0x20, 0x04}, {0x40, 0x08}, {0x80, 0x10}};
  std::uint32_t bits = 0;
  for (const auto& [from, to] : kMap) {
    if ((static_cast<std::uint32_t>(flags) & from) != 0) bits |= to;
  }
  polygon->flags = (polygon->flags & ~0x7Fu) | bits;
  return polygon;
}

int RemoveLastScratchEdge(float* x, float* y, float* z, std::int32_t* vertex) {
  PolygonDrawingState& s = DrawingState;
  if (s.drawnEdges == 0) return 0;
  --s.drawnEdges;
  const std::int32_t reference = Edge(s.drawnEdges)->vertex;
  Vector3 p{0.0f, 0.0f, 0.0f};
  ReferencedPosition(reference, &p);
  *x = p.x;
  *y = p.y;
  *z = p.z;
  *vertex = reference;
  if (reference == s.baseVertexCount + s.drawnVertices) {
    --s.drawnVertices;
    *vertex = -1;
  }
  ModelPolygon* polygon = Polygon(s.polygonIndex);
  if (polygon->sideCount == 0 && s.polygonIndex > 0) polygon = Polygon(--s.polygonIndex);
  if (polygon->sideCount > 0) --polygon->sideCount;
  if (s.drawnEdges == 0 && s.drawnVertices == 0 && s.polygonIndex == 0) EndDrawing();
  return 1;
}

int GetScratchEdgePoint(float* x, float* y, float* z, std::int32_t n) {
  if (n <= 0 || n > DrawingState.drawnEdges) return 0;
  const ModelEdge* edge = Edge(n - 1);
  Vector3 p{0.0f, 0.0f, 0.0f};
  if (edge != nullptr) ReferencedPosition(edge->vertex, &p);
  *x = p.x;
  *y = p.y;
  *z = p.z;
  return 1;
}

void ResetScratchDrawing() {
  DrawingState.drawingActive = 1;
  EndDrawing();
}

void EnterNewModelMode() {
  UpdateViewMatrix();
  DrawingState.newModelMode = 1;
}

int CommitDrawnPolygons(std::uint32_t creationFlags, int redraw) {
  PolygonDrawingState& s = DrawingState;
  if (s.drawnEdges == 0 || s.drawingActive == 0) return 0;
  if (s.overflow != 0) {
    s.overflow = 0;
    Discard();
    return -1;
  }
  const int newModelMode = s.newModelMode;
  const std::int32_t polygons = DrawnPolygonCount(), edges = s.drawnEdges, vertices = s.drawnVertices;
  const bool append = AppendsToCurrentModel() && ModelTable.count > 0;
  const bool room = MakeRoom(VertexTable, ReserveVertexPool, vertices) && MakeRoom(EdgeTable, ReserveEdgePool, edges) &&
                    MakeRoom(PolygonTable, ReservePolygonPool, polygons) && MakeRoom(ModelTable, ReserveModelPool, 1);
  if (!room) {
    Discard();
    return -1;
  }

  std::int16_t model;
  ModelRecord record{};
  std::uint32_t polygonAt, edgeAt, vertexAt;
  const std::uint16_t oldVertexCount = append ? GetModelRecord(CurrentModelIndex)->vertexCount : 0;
  if (append) {
    model = CurrentModelIndex;
    record = *GetModelRecord(model);
    polygonAt = static_cast<std::uint32_t>(record.firstPolygon + record.polygonCount);
    edgeAt = static_cast<std::uint32_t>(record.firstEdge + record.edgeCount);
    vertexAt = static_cast<std::uint32_t>(record.firstVertex + record.vertexCount);
    if (record.polygonCount + polygons > 0xFFFF || record.edgeCount + edges > 0xFFFF ||
        record.vertexCount + vertices > 0xFFFF) {
      Discard();
      return -1;
    }
  } else {
    model = static_cast<std::int16_t>(ModelTable.count);
    polygonAt = PolygonTable.count;
    edgeAt = EdgeTable.count;
    vertexAt = VertexTable.count;
    record.firstPolygon = static_cast<std::int32_t>(polygonAt);
    record.firstEdge = static_cast<std::int32_t>(edgeAt);
    record.firstVertex = static_cast<std::int32_t>(vertexAt);
    record.firstLinkEntry = static_cast<std::int16_t>(LinkIndexTable.count);
    record.firstVectorRecord = static_cast<std::int32_t>(VectorRecordTable.count);
  }

  OpenGap(PolygonTable, polygonAt, static_cast<std::uint32_t>(polygons));
  CopyIn<ModelPolygon>(PolygonTable, polygonAt, ScratchPolygons, polygons);
  OpenGap(EdgeTable, edgeAt, static_cast<std::uint32_t>(edges));
  for (std::int32_t i = 0; i < edges; ++i) {
    ModelEdge edge = *Edge(i);
    if (!append || edge.vertex > oldVertexCount) --edge.vertex;
    *TableElement<ModelEdge>(EdgeTable, edgeAt + static_cast<std::uint32_t>(i)) = edge;
  }
  OpenGap(VertexTable, vertexAt, static_cast<std::uint32_t>(vertices));
  CopyIn<ModelVertex>(VertexTable, vertexAt, ScratchVertices, vertices);
  PolygonTable.count += static_cast<std::uint32_t>(polygons);
  EdgeTable.count += static_cast<std::uint32_t>(edges);
  VertexTable.count += static_cast<std::uint32_t>(vertices);

  record.polygonCount = static_cast<std::uint16_t>(record.polygonCount + polygons);
  record.edgeCount = static_cast<std::uint16_t>(record.edgeCount + edges);
  record.vertexCount = static_cast<std::uint16_t>(record.vertexCount + vertices);
  if (append) {
    for (std::uint32_t m = static_cast<std::uint32_t>(model) + 1; m < ModelTable.count; ++m) {
      ModelRecord* later = TableElement<ModelRecord>(ModelTable, m);
      later->firstPolygon += polygons;
      later->firstEdge += edges;
      later->firstVertex += vertices;
    }
    *TableElement<ModelRecord>(ModelTable, static_cast<std::uint32_t>(model)) = record;
  } else {
    *TableElement<ModelRecord>(ModelTable, ModelTable.count++) = record;
    CurrentModelIndex = model;
    const std::uint32_t flags = ((creationFlags & 0x9u) != 0 ? creationFlags : creationFlags & 0x10u) | 0x4u;
    if (CreateObjectRecord(flags, model) < 0) {
      // The new model's elements are the last of each table: taking them back restores the store.
      --ModelTable.count;
      PolygonTable.count -= static_cast<std::uint32_t>(polygons);
      EdgeTable.count -= static_cast<std::uint32_t>(edges);
      VertexTable.count -= static_cast<std::uint32_t>(vertices);
      Discard();
      return -1;
    }
  }

  if (s.keepScratch == 0) {
    ComputeModelBoundingBox(model);
    EndDrawing();
    if (redraw != 0 && (newModelMode != 0 || ObjectKind(*GetObjectRecord(CurrentObjectHandle)) != kKindMesh)) {
      UpdateCurrentObjectViewMatrix();
      Services().DrawObjectWithMatrix(CurrentObjectHandle, ViewMatrix);
    }
  } else {
    EndDrawing();
  }
  s.keepScratch = 0;
  s.newModelMode = newModelMode;
  SceneChangedFlag = 1;
  return 0;
}

void ScreenToDrawPoint(std::int16_t* x, std::int16_t* y, float* px, float* py, float* pz, std::int32_t* vertex) {
  ToDrawPoint(*x, *y, x, y, px, py, pz, vertex);
}

void ScreenToDrawPoint32(std::int32_t* x, std::int32_t* y, float* px, float* py, float* pz, std::int32_t* vertex) {
  std::int16_t sx = 0, sy = 0;
  ToDrawPoint(*x, *y, &sx, &sy, px, py, pz, vertex);
  *x = sx;
  *y = sy;
}

int PolarFromPoints(double x0, double y0, double x1, double y1, float* length, float* angle) {
  double dx = x1 - x0;
  const double dy = y1 - y0;
  *length = static_cast<float>(std::sqrt(dx * dx + dy * dy));
  if (std::fabs(dx) < 1e-6) dx = dx < 0.0 ? -1e-6 : 1e-6;
  double a = std::atan2(dy, dx);
  if (dy == 0.0 && dx < 0.0) a = 3.1415927;
  if (a < 0.0) a += 6.2831855;
  *angle = static_cast<float>(a);
  return 1;
}

int PolarFromScreenPoints(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, float* length,
                          float* angle) {
  const double aspect = ScaleX != 0.0 ? ScaleY / ScaleX : 1.0;
  return PolarFromPoints(x0, 0.0, x1, static_cast<double>(y1 - y0) / aspect, length, angle);
}

void RefreshEditMatrices() {
  UpdateCameraMatrix();
  UpdateCurrentObjectViewMatrix();
  if (DrawingState.newModelMode != 0) {
    UpdateViewMatrix();
  } else {
    SetLineColor(LineColor16[0], LineColor16[1], LineColor16[2], LineColor16[3]);
    Matrix4 source = ViewMatrix;
    Mat4Invert(source.m, ViewMatrixInverse.m);
  }
}

int RedrawEdit() {
  const std::int16_t model = CurrentModelIndex, object = CurrentObjectHandle;
  const EditCursor cursor = CurrentEditCursor;
  const int newModelMode = DrawingState.newModelMode;
  RefreshEditMatrices();
  CurrentModelIndex = model;
  CurrentObjectHandle = CurrentObjectHandleCopy = object;
  CurrentEditCursor.polygonFirst = cursor.polygonFirst;
  CurrentEditCursor.polygonLast = cursor.polygonLast;
  DrawingState.newModelMode = newModelMode;
  return newModelMode;
}

void EditNoop() {}

int UpdateEditDisplay(int redraw, std::uint32_t creationFlags) {
  DisplayProducer& display = TheDisplayProducer();
  display.BeginDrawing();
  RefreshEditMatrices();
  const int result = CommitDrawnPolygons(creationFlags, redraw);
  display.EndDrawing();
  return result;
}

ObjectRecord* SetObjectFlagBitsRange(std::int16_t first, std::int16_t end, int b15, int b14, int b30) {
  if (b15 == -1 && b14 == -1 && b30 == -1) return nullptr;
  ObjectRecord* last = nullptr;
  for (std::int32_t h = first; h < end && h >= 0 && static_cast<std::uint32_t>(h) < ObjectTable.count; ++h) {
    last = GetObjectRecord(static_cast<std::int16_t>(h));
    const struct {
      int value;
      std::uint32_t bit;
    } changes[] = {{b15, 1u << 15}, {b14, 1u << 14}, {b30, 1u << 30}};
    for (const auto& change : changes) {
      if (change.value == -1) continue;
      last->flags = (change.value & 1) != 0 ? last->flags | change.bit : last->flags & ~change.bit;
    }
  }
  return last;
}

void BuildDrawnSphere(double cx, double cy, double cz, double radius, double startAngle, int segments) {
  if (segments < 4) return;
  const double step = 2.0 * M_PI / segments;
  const auto n = static_cast<std::size_t>(segments);
  struct RingPoint {
    Vector3 position;
    std::int32_t reference = -1;
  };
  auto mapped = [](double x, double y, double z) {
    Vector3 p{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    Mat4TransformPoint(ViewMatrixInverse.m, &p);
    return p;
  };
  auto ring = [&](int k) {
    std::vector<RingPoint> points(n);
    const double height = cy + radius * std::cos(k * step), distance = std::fabs(radius * std::sin(k * step));
    for (std::size_t j = 0; j < n; ++j) {
      const double angle = startAngle + static_cast<double>(j) * step;
      points[j].position = mapped(cx + std::cos(angle) * distance, height, cz + std::sin(angle) * distance);
    }
    return points;
  };
  auto use = [](RingPoint& point) {
    if (point.reference < 0) {
      AddScratchPoint(&point.position);
      point.reference = DrawingState.baseVertexCount + DrawingState.drawnVertices;
    } else {
      AddScratchPolygonEdge(point.reference);
    }
  };
  auto close = [] {
    CloseScratchPolygon();
    SetScratchPolygonFlags(0);
  };
  // Faces look out along the opposite of their corners' right-handed normal.
  // Drawn through a view that mirrors (the camera's depth runs against the
  // world's), the corners take the other turn so the sphere still faces out.
  const float* v = ViewMatrixInverse.m;
  const double determinant = v[0] * (double{v[5]} * v[10] - double{v[6]} * v[9]) -
                             v[1] * (double{v[4]} * v[10] - double{v[6]} * v[8]) +
                             v[2] * (double{v[4]} * v[9] - double{v[5]} * v[8]);
  const bool mirrored = determinant < 0.0;
  auto cap = [&](RingPoint& pole, std::vector<RingPoint>& points, bool reversed) {
    for (std::size_t j = 0; j < n; ++j) {
      RingPoint& a = points[j];
      RingPoint& b = points[(j + 1) % n];
      use(pole);
      use(reversed != mirrored ? b : a);
      use(reversed != mirrored ? a : b);
      use(pole);
      close();
    }
  };

  RingPoint top{mapped(cx, cy + radius, cz)}, bottom{mapped(cx, cy - radius, cz)};
  std::vector<RingPoint> previous = ring(1);
  cap(top, previous, false);
  for (int band = 0; band < segments / 2 - 2; ++band) {
    std::vector<RingPoint> next = ring(band + 2);
    for (std::size_t j = 0; j < n; ++j) {
      const std::size_t k = (j + 1) % n;
      use(previous[mirrored ? k : j]);
      use(next[mirrored ? k : j]);
      use(next[mirrored ? j : k]);
      use(previous[mirrored ? j : k]);
      close();
    }
    previous = std::move(next);
  }
  cap(bottom, previous, true);
}
