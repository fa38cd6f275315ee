/*
 * Builds, for each vertex of a model, a chain of groups of the polygons that meet there across
 * smooth edges, each with a summed and then normalised normal. Corners are added polygon by
 * polygon: a corner joins the group that already lists the far end of one of its smooth edges, and
 * two groups merge when a corner links them. The table and all nodes come from pool blocks held in
 * one shared Memory, so releasing it ends every table built so far. Lookups search a vertex's
 * chain by polygon. GetModelNormalArrays stands apart and returns plain averages in vectors.
 */
#include "render/normal_groups.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "geometry/model_store.h"
#include "geometry/pools.h"
#include "render/object_state.h"

namespace {

// A polygon with this flag gets no normal of its own; it takes over the one left by the polygon
// before it.
constexpr std::uint32_t kContour = 0x2;
constexpr std::uint32_t kReversed = 0x40;

// The unit's pool blocks and its three free lists.
struct GroupMemory {
  std::array<PoolHandle, kNormalGroupBlockLimit> blocks{};
  int used = 0;
  NeighbourNode* freeNeighbours = nullptr;
  FaceNode* freeFaces = nullptr;
  NormalGroup* freeGroups = nullptr;
};
// Shared by all builds: blocks from successive tables add up against the one limit until
// ReleaseNormalGroups is called.
GroupMemory Memory;

// A new block of the given size, entered in the list; null when the list is
// full or the pool cannot be had.
std::uint8_t* NewBlock(std::uint32_t bytes) {
  if (Memory.used >= kNormalGroupBlockLimit) return nullptr;
  PoolHandle handle = -1;
  if (PoolAlloc(bytes, 0, 1, &handle) != 0) return nullptr;
  std::uint8_t* base = PoolBase(handle);
  if (!base) {
    PoolFree(&handle);
    return nullptr;
  }
  // The vertex table is used straight from this memory without further set-up, so zero bytes have
  // to stand for an empty group.
  std::memset(base, 0, bytes);
  Memory.blocks[Memory.used++] = handle;
  return base;
}

// Cuts a fresh block into records linked in address order.
template <typename Record>
bool Refill(Record*& list) {
  std::uint8_t* base = NewBlock(kNormalGroupBlockBytes);
  if (!base) return false;
  // Whatever is left after the last whole record stays unused.
  const std::size_t n = kNormalGroupBlockBytes / sizeof(Record);
  auto* records = reinterpret_cast<Record*>(base);
  for (std::size_t i = 0; i + 1 < n; ++i) records[i].next = &records[i + 1];
  records[n - 1].next = list;
  list = records;
  return true;
}

template <typename Record>
Record* Take(Record*& list) {
  if (!list && !Refill(list)) return nullptr;
  Record* r = list;
  // The list moves on before the record is reset, since the reset wipes the link. The caller thus
  // gets a record detached from the free list.
  list = r->next;
  *r = Record{};
  return r;
}

bool HoldsNeighbour(const NormalGroup& g, std::int32_t vertex) {
  for (const NeighbourNode* n = g.neighbours; n; n = n->next)
    if (n->vertex == vertex) return true;
  return false;
}

bool HoldsFace(const NormalGroup& g, int polygon) {
  for (const FaceNode* f = g.faces; f; f = f->next)
    if (f->polygon == polygon) return true;
  return false;
}

bool PushNeighbour(NormalGroup& g, std::int32_t vertex) {
  NeighbourNode* n = Take(Memory.freeNeighbours);
  if (!n) return false;
  n->vertex = vertex;
  n->next = g.neighbours;
  g.neighbours = n;
  return true;
}

// A new record at the end of the vertex's chain.
NormalGroup* Append(NormalGroup& head) {
  NormalGroup* g = Take(Memory.freeGroups);
  if (!g) return nullptr;
  NormalGroup* last = &head;
  while (last->next) last = last->next;
  last->next = g;
  return g;
}

// The corner being added. The polygon's edge range and normals stay the same for all its corners;
// only edge changes from one to the next.
struct Face {
  std::int16_t polygon;
  std::int16_t edge;
  std::int16_t firstEdge;
  std::int16_t lastEdge;
  Vector3 normal;
  Vector3 projected;
};

bool AddFace(NormalGroup& g, const Face& face, bool projected) {
  AveragedNormalRecord& d = g.data;
  // Only the first two polygons are recorded in detail; later ones add to the sums and the count
  // alone.
  if (d.count >= 0 && d.count < 2) {
    d.polygon[d.count] = face.polygon;
    d.corner[d.count] = face.edge;
    d.firstEdge[d.count] = face.firstEdge;
    d.lastEdge[d.count] = face.lastEdge;
  }
  d.normal[0] += face.normal.x;
  d.normal[1] += face.normal.y;
  d.normal[2] += face.normal.z;
  if (projected) {
    d.second[0] += face.projected.x;
    d.second[1] += face.projected.y;
    d.second[2] += face.projected.z;
  }
  ++d.count;
  // The sums already include the face if this fails, but the failure travels up and ends the
  // build.
  FaceNode* node = Take(Memory.freeFaces);
  if (!node) return false;
  node->polygon = face.polygon;
  node->next = g.faces;
  g.faces = node;
  return true;
}

// keeper absorbs other, which leaves the chain and goes back to its list.
void Merge(NormalGroup& head, NormalGroup* keeper, NormalGroup* other) {
  AveragedNormalRecord& k = keeper->data;
  const AveragedNormalRecord& o = other->data;
  for (int j = 0; j < 3; ++j) {
    k.normal[j] += o.normal[j];
    k.second[j] += o.second[j];
  }
  // o refers to the count being lowered, so a copied slot moves from one count to the other. With
  // 1 in the keeper and 2 in the other, one slot is copied, the remaining 1 is added below, and
  // the total is 3. This relies on the keeper holding at least one face.
  for (int s = 0; s < 2 && s < o.count && k.count < 2; ++s) {
    k.polygon[k.count] = o.polygon[s];
    k.corner[k.count] = o.corner[s];
    k.firstEdge[k.count] = o.firstEdge[s];
    k.lastEdge[k.count] = o.lastEdge[s];
    ++k.count;
    --other->data.count;
  }
  k.count += other->data.count;
  // The other group's nodes are hung onto the keeper's lists before the group is cleared,
  // otherwise they would be lost to both the chain and the free lists.
  NeighbourNode** nTail = &keeper->neighbours;
  while (*nTail) nTail = &(*nTail)->next;
  *nTail = other->neighbours;
  FaceNode** fTail = &keeper->faces;
  while (*fTail) fTail = &(*fTail)->next;
  *fTail = other->faces;
  // The walk starts at the head, so other must be a later link. The head lies in the vertex table
  // and must not end up on the free list.
  NormalGroup* before = &head;
  while (before->next != other) before = before->next;
  before->next = other->next;
  *other = NormalGroup{};
  other->next = Memory.freeGroups;
  Memory.freeGroups = other;
}

// Picks the keeper for a merge. As the head is nearest to itself, it is kept whenever it takes
// part.
bool NearerHead(const NormalGroup& head, const NormalGroup* a, const NormalGroup* b) {
  for (const NormalGroup* g = &head; g; g = g->next) {
    if (g == a) return true;
    if (g == b) return false;
  }
  return true;
}

void NormaliseIfLong(float v[3]) {
  const double length = std::sqrt(static_cast<double>(v[0]) * v[0] + static_cast<double>(v[1]) * v[1] +
                                  static_cast<double>(v[2]) * v[2]);
  // A sum that cancelled out, or a second normal that was not gathered, stays as it is instead of
  // being divided by almost nothing.
  if (length <= 1e-8) return;
  for (int j = 0; j < 3; ++j) v[j] = static_cast<float>(v[j] / length);
}

// One corner of a face at vertex v between the far ends a (incoming) and b.
bool AddCorner(NormalGroup& head, const Face& face, std::int32_t a, std::int32_t b, bool inSmooth, bool outSmooth,
               bool projected) {
  // With both edges hard the corner shares its normal with no other, so it gets a group to itself.
  // No neighbour is listed, and so no later corner can find the group and join it.
  if (!inSmooth && !outSmooth) {
    NormalGroup* g = head.data.count == 0 && !head.faces ? &head : Append(head);
    if (!g) return false;
    if (!AddFace(*g, face, projected)) return false;
    AveragedNormalRecord& d = g->data;
    // The marker replaces the count of 1 that AddFace left, and the slots are cleared. The face
    // node remains, so lookups by polygon still find the group.
    d.count = kHardCornerCount;
    std::memset(d.polygon, 0, sizeof d.polygon);
    std::memset(d.corner, 0, sizeof d.corner);
    std::memset(d.firstEdge, 0, sizeof d.firstEdge);
    std::memset(d.lastEdge, 0, sizeof d.lastEdge);
    return true;
  }
  NormalGroup* m = nullptr;
  if (inSmooth) {
    if (!head.faces) {
      m = &head;
    } else {
      // Faces on both sides of an edge see the same far vertex. If one face left neighbours 1 and
      // 2, a face coming in through 2 and leaving through 3 joins it, and the group then lists 1,
      // 2 and 3.
      for (NormalGroup* g = &head; g && !m; g = g->next)
        if (HoldsNeighbour(*g, a)) m = g;
      if (!m && !(m = Append(head))) return false;
    }
    // Asked before anything is added: a group found by the search already lists a, while an empty
    // or new one does not.
    const bool fresh = m->neighbours == nullptr;
    if (!AddFace(*m, face, projected)) return false;
    if (fresh && !PushNeighbour(*m, a)) return false;
    if (outSmooth && !PushNeighbour(*m, b)) return false;
  }
  if (!outSmooth) return true;
  NormalGroup* o = nullptr;
  if (!head.faces) {
    o = &head;
  } else {
    // Groups other than m are searched first, because m itself lists b by now. A hit elsewhere
    // means that this face bridges two groups.
    for (NormalGroup* g = &head; g && !o; g = g->next)
      if (g != m && HoldsNeighbour(*g, b)) o = g;
    if (!o) {
      if (m && HoldsNeighbour(*m, b))
        o = m;
      else if (!(o = Append(head)))
        return false;
    }
  }
  if (o == m) return true;
  // The face has not been added anywhere yet. Its far end a is left out because that edge is hard,
  // and listing it would let the polygon across it join.
  if (!inSmooth) {
    const bool fresh = o->neighbours == nullptr;
    if (!AddFace(*o, face, projected)) return false;
    return !fresh || PushNeighbour(*o, b);
  }
  // The face is already in m, so only the groups are joined. A face between 2 and 3 thus makes one
  // group out of {1, 2} and {3, 4}.
  if (NearerHead(head, m, o))
    Merge(head, m, o);
  else
    Merge(head, o, m);
  return true;
}

}  // namespace

bool TakeNormalGroupBlock() { return NewBlock(kNormalGroupBlockBytes) != nullptr; }

int NormalGroupBlockCount() { return Memory.used; }

int ReleaseNormalGroups() {
  for (int i = 0; i < Memory.used; ++i) PoolFree(&Memory.blocks[i]);
  // The free lists point into these blocks, so they are dropped with them; spans handed out
  // earlier are dangling from here on.
  Memory = GroupMemory{};
  return 0;
}

int BuildNormalGroups(std::int16_t model, int modeFlags, std::span<const Vector3> polygonNormals,
                      std::span<NormalGroup>* table, bool mirrored) {
  *table = {};
  ModelRecord record{};
  // A model that cannot be read counts as empty: 0 with an empty table. Running out of memory
  // gives -2 instead.
  if (GetModelRecordCopy(model, &record) != 0) return 0;
  // At least one entry is asked for, so a model without vertices does not request a block of 0
  // bytes.
  const std::uint32_t tableBytes = std::max<std::uint32_t>(record.vertexCount, 1) * sizeof(NormalGroup);
  std::uint8_t* base = NewBlock(tableBytes);
  if (!base) return -2;
  std::span<NormalGroup> groups{reinterpret_cast<NormalGroup*>(base), record.vertexCount};
  *table = groups;
  const bool projected = !(modeFlags & kGroupsNoProjected);

  // Declared outside the loop so that its normals carry over to contour polygons.
  Face face{};
  std::int32_t edge = 0;
  std::vector<ModelEdge> edges;
  for (int i = 0; i < record.polygonCount; ++i) {
    ModelPolygon polygon{};
    // Without this polygon's side count the edge position of the later ones is unknown, so the
    // loop ends; what was gathered so far is still normalised.
    if (GetModelPolygonCopy(model, i, &polygon) != 0) break;
    const int sides = polygon.sideCount;
    if (sides >= 3) {
      if (!(polygon.flags & kContour)) {
        // A polygon beyond the given normals contributes a zero vector, which leaves the sum
        // unchanged. For the projected normal, a reversed polygon in a mirrored build cancels out
        // to unreversed.
        face.normal = static_cast<std::size_t>(i) < polygonNormals.size() ? polygonNormals[i] : Vector3{};
        if (projected)
          ProjectedPolygonNormal(model, edge, sides, &face.projected, ((polygon.flags & kReversed) != 0) != mirrored);
      }
      edges.assign(sides, ModelEdge{});
      for (int k = 0; k < sides; ++k) GetModelEdgeCopy(model, edge + k, &edges[k]);
      face.polygon = static_cast<std::int16_t>(i);
      face.firstEdge = static_cast<std::int16_t>(edge);
      face.lastEdge = static_cast<std::int16_t>(edge + sides - 1);
      for (int k = 0; k < sides; ++k) {
        // Edge k starts at corner k, so the incoming edge is the one before it, wrapping round:
        // with 4 sides, corner 0 takes edge 3. Its start vertex is the previous corner.
        const ModelEdge& in = edges[(k + sides - 1) % sides];
        const ModelEdge& out = edges[k];
        const std::uint16_t v = out.vertex;
        if (v >= groups.size()) continue;
        face.edge = static_cast<std::int16_t>(edge + k);
        if (!AddCorner(groups[v], face, in.vertex, edges[(k + 1) % sides].vertex, (in.value & kEdgeSmooth) != 0,
                       (out.value & kEdgeSmooth) != 0, projected))
          return -2;
      }
    }
    // Polygons with fewer than 3 sides add no corners, but their edges still have to be counted or
    // all later polygons would read the wrong ones.
    edge += sides;
  }
  // Normalising waits until all faces are in, since a sum shortened halfway would weigh less
  // against the faces added after it.
  for (NormalGroup& head : groups)
    for (NormalGroup* g = &head; g; g = g->next) {
      NormaliseIfLong(g->data.normal);
      NormaliseIfLong(g->data.second);
    }
  return 0;
}

int BuildNormalGroupsUnmirrored(std::int16_t model, int modeFlags, std::span<const Vector3> polygonNormals,
                                std::span<NormalGroup>* table) {
  return BuildNormalGroups(model, modeFlags, polygonNormals, table, false);
}

namespace {

const NormalGroup* FindGroup(std::span<const NormalGroup> table, int polygon, int vertex) {
  if (vertex < 0 || static_cast<std::size_t>(vertex) >= table.size()) return nullptr;
  for (const NormalGroup* g = &table[vertex]; g; g = g->next)
    if (HoldsFace(*g, polygon)) return g;
  return nullptr;
}

}  // namespace

void FindGroupNormal(std::span<const NormalGroup> table, int polygon, int vertex, Vector3* out) {
  const NormalGroup* g = FindGroup(table, polygon, vertex);
  *out = g ? Vector3{g->data.normal[0], g->data.normal[1], g->data.normal[2]} : Vector3{0, 0, 1};
}

void FindGroupRecord(std::span<const NormalGroup> table, int polygon, int vertex, AveragedNormalRecord* out) {
  if (const NormalGroup* g = FindGroup(table, polygon, vertex)) {
    *out = g->data;
    return;
  }
  // Only the two normals get a default, pointing along +z; the count and polygon slots of out keep
  // what the caller had in them.
  out->normal[0] = out->normal[1] = out->second[0] = out->second[1] = 0;
  out->normal[2] = out->second[2] = 1;
}

int GetModelNormalArrays(std::int16_t model, std::vector<Vector3>* polygonNormals, std::vector<Vector3>* vertexNormals) {
  ModelRecord record{};
  if (GetModelRecordCopy(model, &record) != 0) return 0;
  std::vector<Vector3> polygons(static_cast<std::size_t>(std::max<std::int32_t>(record.polygonCount, 0)));
  std::vector<AveragedNormalRecord> averaged(static_cast<std::size_t>(std::max<std::int32_t>(record.vertexCount, 0)));
  // The polygon normals come first because the averaging below reads them.
  ComputePolygonNormals(model, polygons, false, 0);
  // No screen points exist outside a render, so two-polygon vertices keep the plain average.
  if (!AccumulateAveragedNormals(model, record.polygonCount, record.vertexCount, kAverageNoSecond, averaged, polygons))
    return 0;
  // The outputs are touched only from here on, so a call that returns 0 leaves both vectors as
  // they were.
  vertexNormals->resize(averaged.size());
  for (std::size_t i = 0; i < averaged.size(); ++i)
    (*vertexNormals)[i] = {averaged[i].normal[0], averaged[i].normal[1], averaged[i].normal[2]};
  *polygonNormals = std::move(polygons);
  return 1;
}
