// Geometry of stored and scratch models: first edges of polygons, Newell
// normals, well-spread corner triples and bounding boxes.
#include <cmath>

#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/scene_state.h"
#include "geometry/scratch_model.h"

namespace {

// Turns away -1 and the scratch index -2 as well, so callers handle the scratch model before
// asking.
bool IsStoredModel(std::int16_t model) { return model >= 0 && static_cast<std::uint32_t>(model) < ModelTable.count; }

const ModelRecord* StoredRecord(std::int16_t model) {
  return TableElement<ModelRecord>(ModelTable, static_cast<std::uint32_t>(model));
}

// The run is half-open: with firstPolygon 10 and polygonCount 4 it owns 10 to 13.
bool OwnsPolygon(const ModelRecord& record, std::int32_t n) {
  return n >= record.firstPolygon && n < record.firstPolygon + record.polygonCount;
}

// Vertex index of edge e of the model and its position; false when either fails.
bool EdgeCorner(std::int16_t model, std::int32_t edge, std::uint16_t* vertexIndex, ModelVertex* position) {
  ModelEdge e;
  if (GetModelEdgeCopy(model, edge, &e) != 0) return false;
  *vertexIndex = e.vertex;
  return GetModelVertexCopy(model, e.vertex, position) == 0;
}

}  // namespace

// Polygons don't store where their edges begin. The position is the owner's firstEdge plus the
// side counts of the polygons before n in its run: with firstEdge 100 and sides 4, 3, 5, the third
// polygon starts at edge 107. The cost grows with the position in the run, so loops over a whole
// model do better to keep a running sum.
std::int32_t FindPolygonFirstEdge(std::int32_t n) {
  const ModelRecord* owner = nullptr;
  // The current model is tried first, which spares the search through the table when n belongs to
  // it.
  if (IsStoredModel(CurrentModelIndex) && OwnsPolygon(*StoredRecord(CurrentModelIndex), n)) {
    owner = StoredRecord(CurrentModelIndex);
  } else {
    for (std::uint32_t m = 0; m < ModelTable.count && owner == nullptr; ++m) {
      const ModelRecord* record = TableElement<ModelRecord>(ModelTable, m);
      // Runs lie in model order, so the first one ending beyond n holds it. A model without
      // polygons ends where it starts and is passed over.
      if (record->firstPolygon + record->polygonCount > n) owner = record;
    }
  }
  // If no model claims n, the sum starts at polygon 0 and edge 0 of the whole pool.
  const std::int32_t firstPolygon = owner != nullptr ? owner->firstPolygon : 0;
  std::int32_t edge = owner != nullptr ? owner->firstEdge : 0;
  for (std::int32_t p = firstPolygon; p < n; ++p) {
    const ModelPolygon* polygon = GetModelPolygonPoolElement(static_cast<std::uint32_t>(p));
    if (polygon != nullptr) edge += polygon->sideCount;
  }
  return edge;
}

int GetPolygonFirstEdge(std::int16_t model, std::int32_t polygon, std::int16_t* offset) {
  if (model == kScratchIndex) {
    // A polygon equal to the capacity is accepted because the loop reads only the polygons before
    // it.
    if (polygon < 0 || polygon > ScratchPolygonCapacity) return -1;
    std::int32_t sum = 0;
    for (std::int32_t p = 0; p < polygon; ++p) sum += GetModelPolygon(model, p)->sideCount;
    *offset = static_cast<std::int16_t>(sum);
    return 0;
  }
  if (!IsStoredModel(model)) return -1;
  // The lookup works on global numbers, so the polygon is made global first and the result
  // relative again: edge 107 in a model with firstEdge 100 gives offset 7.
  const ModelRecord* record = StoredRecord(model);
  *offset = static_cast<std::int16_t>(FindPolygonFirstEdge(record->firstPolygon + polygon) - record->firstEdge);
  return 0;
}

int ComputeModelPolygonNormal(std::int16_t model, std::int32_t polygon, Vector3* normal, std::int32_t* facing) {
  const ModelPolygon* face = GetModelPolygon(model, polygon);
  const int sides = face->sideCount;
  std::int16_t firstEdge = 0;
  // A polygon without sides, such as the zero-filled dummy for a bad index, skips the lookup; the
  // sum over no corners then gives a zero normal and 0. If the lookup itself fails, normal and
  // facing are left untouched.
  if (sides > 0 && GetPolygonFirstEdge(model, polygon, &firstEdge) != 0) return 0;
  return ComputeModelPolygonNormalAt(model, polygon, firstEdge, normal, facing);
}

int ComputeModelPolygonNormalAt(std::int16_t model, std::int32_t polygon, std::int32_t firstEdge, Vector3* normal,
                                std::int32_t* facing) {
  const int sides = GetModelPolygon(model, polygon)->sideCount;
  // A stored model's corners are read in place from its runs; others are
  // looked up one by one.
  std::int32_t edgeRun = 0, vertexRun = 0;
  const ModelEdge* edges = GetModelEdgeRun(model, 0, &edgeRun);
  const ModelVertex* vertices = edges != nullptr ? GetModelVertexRun(model, 0, &vertexRun) : nullptr;
  const auto corner = [&](std::int32_t e) {
    // Both the edge and the vertex it names are checked against the run lengths before the direct
    // read. Otherwise the accessors below answer with a zero-filled dummy for an unresolved index,
    // so the dereference still has a target.
    if (vertices != nullptr && e >= 0 && e < edgeRun && edges[e].vertex < vertexRun) return vertices[edges[e].vertex];
    return *GetModelVertex(model, GetModelEdge(model, e)->vertex);
  };
  return NewellPolygonNormal(sides, [&](int k) { return corner(firstEdge + k); }, normal, facing);
}

// Chooses three corners that span a large triangle, so a normal built from them suffers little
// from nearly collinear neighbours. Returns their vertex indexes within the model, and on request
// the vector index of each corner.
int PickPolygonNormalTriple(std::int16_t model, std::int32_t polygon, std::int32_t* first, std::int32_t* second,
                            std::int32_t* third, std::int32_t* vectorIndexes, std::int16_t* firstEdgeOffset) {
  ModelPolygon face;
  std::int16_t offset = 0;
  if (GetModelPolygonCopy(model, polygon, &face) != 0 || GetPolygonFirstEdge(model, polygon, &offset) != 0) return 0;
  *firstEdgeOffset = offset;
  const std::int32_t sides = face.sideCount;
  // The offset has already been handed out here; stopping now also keeps edgeAt from taking a
  // remainder by zero.
  if (sides == 0) return 0;
  // Corners are taken a quarter of the outline apart, at least one: 8 sides give step 2 and, for h
  // = 1, corners 1, 3 and 5. Positions past the last side wrap round to the start.
  const std::int32_t step = sides / 4 < 1 ? 1 : sides / 4;
  auto edgeAt = [&](std::int32_t position) { return offset + position % sides; };

  std::int32_t chosen = 0;
  double best = 0.0;
  for (std::int32_t h = 1; h < sides; ++h) {
    std::uint16_t ia, ib, ic;
    ModelVertex a, b, c;
    if (!EdgeCorner(model, edgeAt(h), &ia, &a) || !EdgeCorner(model, edgeAt(h + step), &ib, &b) ||
        !EdgeCorner(model, edgeAt(h + 2 * step), &ic, &c))
      return 0;
    const double ux = double{b.x} - a.x, uy = double{b.y} - a.y, uz = double{b.z} - a.z;
    const double vx = double{c.x} - b.x, vy = double{c.y} - b.y, vz = double{c.z} - b.z;
    const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
    // The length of the cross product is twice the triangle's area, so the largest triangle wins
    // and an equal one found later doesn't replace it.
    const double score = std::sqrt(cx * cx + cy * cy + cz * cz);
    if (score > best) {
      best = score;
      chosen = h;
    }
  }

  // If no triangle scored above 0, as with collinear corners, chosen is still 0 and the triple
  // starts at the first corner; the result is 1 all the same.
  const std::int32_t edges[3] = {edgeAt(chosen), edgeAt(chosen + step), edgeAt(chosen + 2 * step)};
  std::int32_t* outputs[3] = {first, second, third};
  for (int k = 0; k < 3; ++k) {
    ModelEdge edge;
    if (GetModelEdgeCopy(model, edges[k], &edge) != 0) return 0;
    *outputs[k] = edge.vertex;
    if (vectorIndexes != nullptr) vectorIndexes[k] = edge.vectorIndex;
  }
  return 1;
}

void ComputeModelBoundingBox(std::int16_t model) {
  if (!IsStoredModel(model)) return;
  ModelRecord* record = TableElement<ModelRecord>(ModelTable, static_cast<std::uint32_t>(model));
  Vector3 low{0, 0, 0};
  // Starting from a real vertex keeps the origin out of the box. A model without vertices gets
  // both corners at zero.
  if (record->vertexCount > 0) low = *GetModelVertex(model, 0);
  Vector3 high = low;
  for (std::int32_t i = 0; i < record->vertexCount; ++i) {
    const Vector3 v = *GetModelVertex(model, i);
    const float values[3] = {v.x, v.y, v.z};
    float* lows[3] = {&low.x, &low.y, &low.z};
    float* highs[3] = {&high.x, &high.y, &high.z};
    for (int axis = 0; axis < 3; ++axis) {
      // One test per side is enough, as low and high start equal and low never exceeds high. For x
      // values 2, 5, -1 the range ends as -1 to 5.
      if (values[axis] < *lows[axis]) {
        *lows[axis] = values[axis];
      } else if (values[axis] > *highs[axis]) {
        *highs[axis] = values[axis];
      }
    }
  }
  record->minCorner = low;
  record->maxCorner = high;
  // The marker is one global, not a field of this model, so it stays set until a later
  // SetModelRecordRaw takes it over.
  BoundingBoxMarker = 1;
}
