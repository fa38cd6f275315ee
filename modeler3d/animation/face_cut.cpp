#include "animation/face_cut.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <vector>

#include "animation/scratch_edit.h"
#include "geometry/model_store.h"
#include "geometry/vector_records.h"
#include "render/map_fixed.h"

namespace {

constexpr int kModelVertexCount = 106;
constexpr int kModelVectorCount = 116;
constexpr std::uint32_t kPolygonFacesAway = 0x40;  // flag 204

// One corner of a cut polygon: its edge record and its corner vectors.
struct CutCorner {
  ModelEdge edge;
  std::vector<ModelNormal> vectors;
  float y;
};

struct Crossing {
  std::int32_t record;
  int kind;  // 1 a chain starts here, 2 it ends here
};

// A run of corners of one polygon: a closed polygon when uncrossed, else a
// run from the line back to the line.
struct Chain {
  float y;  // of its first point
  std::vector<CutCorner> corners;
  bool hole;
};

struct CutState {
  std::int16_t model;
  float x;
  std::list<Chain> rightCrossed, leftCrossed, rightUncrossed, leftUncrossed;
  int crossings = 0;
};

int Side(float px, float x) {
  if (px - x >= kCutTolerance) return 1;
  if (x - px >= kCutTolerance) return -1;
  return 0;
}

bool VertexOf(std::int16_t model, std::uint16_t index, ModelVertex* v) { return GetModelVertexCopy(model, index, v) == 0; }

// The corner vectors of an edge record, k of them.
bool VectorsOf(std::int16_t model, const ModelEdge& e, int k, std::vector<ModelNormal>* out) {
  out->assign(static_cast<std::size_t>(k), ModelNormal{});
  for (int j = 0; j < k; ++j)
    if (GetModelNormalCopy(model, e.vectorIndex + j, &(*out)[static_cast<std::size_t>(j)]) != 0) return false;
  return true;
}

// a + h (b - a) of two vector records held as 16.16 fixed-point words.
ModelNormal Between(const ModelNormal& a, const ModelNormal& b, float h) {
  std::uint32_t wa[3], wb[3], wr[3];
  std::memcpy(wa, &a, sizeof wa);
  std::memcpy(wb, &b, sizeof wb);
  float fa[3], fb[3], fr[3];
  UnpackFixed3(fa, wa);
  UnpackFixed3(fb, wb);
  for (int c = 0; c < 3; ++c) fr[c] = fa[c] + h * (fb[c] - fa[c]);
  PackFixed3(fr, wr);
  ModelNormal r;
  std::memcpy(&r, wr, sizeof r);
  return r;
}

// Sorts a chain into its list: crossed right ones by y descending, crossed
// left ones ascending (before equal ones), uncrossed ones at the front.
bool File(CutState& s, Chain chain, int side, bool crossed) {
  std::list<Chain>& list = crossed ? (side > 0 ? s.rightCrossed : s.leftCrossed)
                                   : (side > 0 ? s.rightUncrossed : s.leftUncrossed);
  if (static_cast<int>(list.size()) >= kChainCapacity) return false;
  if (!crossed) {
    list.push_front(std::move(chain));
    return true;
  }
  auto at = list.begin();
  while (at != list.end() && (side > 0 ? at->y > chain.y : at->y < chain.y)) ++at;
  list.insert(at, std::move(chain));
  return true;
}

// The corners of polygon q cut at the line, their chains filed. 1 done, 0 on
// a failure, -1 when q is the outer polygon and does not cross the line.
int CutPolygonAtLine(CutState& s, std::int32_t q, bool outer, int* outerSide) {
  const std::int16_t model = s.model;
  ModelPolygon polygon;
  std::int32_t first = 0, count = 0;
  if (GetModelPolygonCopy(model, q, &polygon) != 0 || !PolygonCorners(model, q, &first, &count) || count == 0) return 0;
  const int k = (polygon.flags & kPolygonCornerVectors) != 0 ? polygon.vectorsPerSide : 0;
  std::vector<ModelEdge> edges(static_cast<std::size_t>(count));
  std::vector<ModelVertex> points(static_cast<std::size_t>(count));
  std::vector<int> sides(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    if (GetModelEdgeCopy(model, first + i, &edges[static_cast<std::size_t>(i)]) != 0 ||
        !VertexOf(model, edges[static_cast<std::size_t>(i)].vertex, &points[static_cast<std::size_t>(i)]))
      return 0;
    sides[static_cast<std::size_t>(i)] = Side(points[static_cast<std::size_t>(i)].x, s.x);
  }
  std::vector<CutCorner> records;
  std::vector<Crossing> entries;
  bool crossed = false;
  auto corner = [&](std::int32_t i, CutCorner* out) {
    out->edge = edges[static_cast<std::size_t>(i)];
    out->y = points[static_cast<std::size_t>(i)].y;
    return VectorsOf(model, out->edge, k, &out->vectors);
  };
  auto push = [&](std::int32_t i) {
    CutCorner c;
    if (!corner(i, &c)) return false;
    records.push_back(std::move(c));
    return true;
  };
  auto mark = [&](int kind) {
    entries.push_back({static_cast<std::int32_t>(records.size()) - 1, kind});
    return ++s.crossings <= kCrossingCapacity;
  };
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t p = i == 0 ? count - 1 : i - 1;
    const std::int32_t n = i + 1 == count ? 0 : i + 1;
    const int sp = sides[static_cast<std::size_t>(p)], sc = sides[static_cast<std::size_t>(i)];
    const int sn = sides[static_cast<std::size_t>(n)];
    if (sc != 0 && sp != 0 && sp != sc) {
      crossed = true;
      const ModelVertex& a = points[static_cast<std::size_t>(p)];
      const ModelVertex& b = points[static_cast<std::size_t>(i)];
      const float h = (s.x - a.x) / (b.x - a.x);
      std::int32_t vertex = 0;
      if (AppendScratchVertex(&vertex, s.x, a.y + (b.y - a.y) * h, a.z + (b.z - a.z) * h) == 0) return 0;
      CutCorner at;
      if (!corner(i, &at)) return 0;
      std::vector<ModelNormal> before;
      if (!VectorsOf(model, edges[static_cast<std::size_t>(p)], k, &before)) return 0;
      for (int j = 0; j < k; ++j)
        at.vectors[static_cast<std::size_t>(j)] = Between(before[static_cast<std::size_t>(j)], at.vectors[static_cast<std::size_t>(j)], h);
      at.edge.vertex = static_cast<std::uint16_t>(vertex);
      at.y = a.y + (b.y - a.y) * h;
      records.push_back(at);
      if (!mark(2)) return 0;
      records.push_back(at);
      if (!mark(1)) return 0;
      if (!push(i)) return 0;
    } else if (sc != 0) {
      if (!push(i)) return 0;
    } else if (sp != 0 && sp == sn) {
      if (!push(i)) return 0;
    } else {
      crossed = crossed || sp != 0 || sn != 0;
      if (sp != 0) {
        if (!push(i) || !mark(2)) return 0;
      }
      if (sn != 0) {
        if (!push(i) || !mark(1)) return 0;
      }
    }
  }
  if (outer && !crossed) {
    // The whole face lies on the side of its first corner off the line.
    for (std::int32_t i = 0; i < count; ++i) {
      if (sides[static_cast<std::size_t>(i)] != 0) {
        *outerSide = sides[static_cast<std::size_t>(i)];
        return -1;
      }
    }
    return 0;
  }
  if (records.empty()) return 1;
  if (!crossed) {
    entries = {{0, 1}, {static_cast<std::int32_t>(records.size()) - 1, 2}};
  } else if (entries.front().kind == 2) {
    std::rotate(entries.begin(), entries.begin() + 1, entries.end());
  }
  // The records begin at the first chain start, so every chain is one run.
  const std::int32_t start = entries.front().record;
  const std::int32_t total = static_cast<std::int32_t>(records.size());
  std::rotate(records.begin(), records.begin() + start, records.end());
  for (Crossing& e : entries) e.record = (e.record - start + total) % total;
  const bool hole = (polygon.flags & kPolygonHole) != 0;
  for (std::size_t e = 0; e + 1 < entries.size(); e += 2) {
    const std::int32_t from = entries[e].record, to = entries[e + 1].record;
    if (to <= from) continue;
    ModelVertex first{}, second{};
    if (!VertexOf(model, records[static_cast<std::size_t>(from)].edge.vertex, &first) ||
        !VertexOf(model, records[static_cast<std::size_t>(from + 1)].edge.vertex, &second))
      return 0;
    const int side = Side(second.x, s.x);
    if (side == 0) continue;
    Chain chain;
    chain.y = first.y;
    chain.hole = hole;
    chain.corners.assign(records.begin() + from, records.begin() + to + 1);
    if (!File(s, std::move(chain), side, Side(first.x, s.x) == 0)) return 0;
  }
  return 1;
}

// Appends a new polygon made of the chains' corners; its index.
bool NewPolygon(const ModelPolygon& templ, bool hole, std::int32_t* index) {
  ModelPolygon p = templ;
  p.sideCount = 0;
  p.flags = hole ? (p.flags | kPolygonHole) : (p.flags & ~kPolygonHole);
  std::int32_t count = 0;
  if (GetModelAttr(kScratchIndex, 104, &count) != 0) return false;
  if (InsertScratchPolygon(count, &p) == 0) return false;
  *index = count;
  return true;
}

bool AppendChain(std::int32_t polygon, const Chain& chain, int k) {
  for (const CutCorner& c : chain.corners) {
    std::int32_t edge = 0;
    if (AppendPolygonCorner(polygon, &edge, c.edge.vertex) == 0) return false;
    ModelEdge e = c.edge;
    if (k > 0) {
      std::int32_t vectors = 0;
      if (GetModelAttr(kScratchIndex, kModelVectorCount, &vectors) != 0) return false;
      for (int j = 0; j < k; ++j)
        if (SetModelNormal(kScratchIndex, vectors + j, &c.vectors[static_cast<std::size_t>(j)]) != 0) return false;
      const std::int32_t grown = vectors + k;
      if (SetModelAttr(kScratchIndex, kModelVectorCount, &grown) != 0) return false;
      e.vectorIndex = vectors;
    }
    if (SetModelEdge(kScratchIndex, edge, &e) != 0) return false;
  }
  return true;
}

// The pieces of one side: each crossed chain opens a polygon that takes the
// nearest chains along the line until it closes, then the uncrossed holes
// inside it; whole polygons of that side that are no hole follow as pieces.
bool BuildSide(CutState& s, int side, const ModelPolygon& templ, int k, std::int32_t* count) {
  std::list<Chain>& crossed = side > 0 ? s.rightCrossed : s.leftCrossed;
  std::list<Chain>& uncrossed = side > 0 ? s.rightUncrossed : s.leftUncrossed;
  auto holes = [&](std::int32_t polygon) {
    for (auto it = uncrossed.begin(); it != uncrossed.end();) {
      ModelVertex v{};
      int winding = 0;
      if (!it->hole || !VertexOf(s.model, it->corners.front().edge.vertex, &v) ||
          PointInPolygonByAngles(s.model, v.x, v.y, v.z, polygon, &winding) != 1) {
        ++it;
        continue;
      }
      std::int32_t index = 0;
      if (!NewPolygon(templ, true, &index) || !AppendChain(index, *it, k)) return false;
      ++*count;
      it = uncrossed.erase(it);
    }
    return true;
  };
  while (!crossed.empty()) {
    std::int32_t polygon = 0;
    if (!NewPolygon(templ, false, &polygon) || !AppendChain(polygon, crossed.front(), k)) return false;
    ++*count;
    float y = crossed.front().corners.back().y;
    crossed.pop_front();
    // Along the line to the nearest chain start beyond this end.
    while (!crossed.empty() && (side > 0 ? crossed.front().y >= y : crossed.front().y <= y)) {
      auto nearest = crossed.begin();
      for (auto it = crossed.begin(); it != crossed.end() && (side > 0 ? it->y >= y : it->y <= y); ++it) nearest = it;
      if (!AppendChain(polygon, *nearest, k)) return false;
      y = nearest->corners.back().y;
      crossed.erase(nearest);
    }
    if (!holes(polygon)) return false;
  }
  while (!uncrossed.empty()) {
    const bool hole = uncrossed.front().hole;
    if (!hole) {
      std::int32_t polygon = 0;
      if (!NewPolygon(templ, false, &polygon) || !AppendChain(polygon, uncrossed.front(), k)) return false;
      ++*count;
      uncrossed.pop_front();
      if (!holes(polygon)) return false;
      continue;
    }
    // A hole inside no piece of its side has nothing to cut out.
    uncrossed.pop_front();
  }
  return true;
}

bool MarkFacing(std::int32_t from, std::int32_t to) {
  for (std::int32_t i = from; i <= to; ++i) {
    Vector3 n{};
    ModelPolygon p;
    if (GetPolygonNormal(kScratchIndex, i, &n) == 0 || GetModelPolygonCopy(kScratchIndex, i, &p) != 0) return false;
    p.flags = n.z <= 0.0f ? (p.flags | kPolygonFacesAway) : (p.flags & ~kPolygonFacesAway);
    if (SetModelPolygon(kScratchIndex, i, &p) != 0) return false;
  }
  return true;
}

// The face's polygons first to last give way to the pieces of the cut, the
// right side's before the left's, with the corner vectors from vectorStart
// on rebuilt (none below 0); the two ranges of pieces. 1, or 0 on a failure.
int RebuildCutPolygons(CutState& s, std::int16_t first, std::int16_t last, const ModelPolygon& templ, int k,
                       std::int32_t vectorStart, std::int16_t* leftFirst, std::int16_t* leftLast,
                       std::int16_t* rightFirst, std::int16_t* rightLast) {
  for (std::int32_t q = last; q >= first; --q)
    if (DeleteScratchPolygon(q, 1) == 0) return 0;
  if (vectorStart >= 0 && SetModelAttr(s.model, kModelVectorCount, &vectorStart) != 0) return 0;
  std::int32_t rights = 0, lefts = 0;
  if (!BuildSide(s, 1, templ, k, &rights) || !BuildSide(s, -1, templ, k, &lefts)) return 0;
  if (rights > 0) {
    *rightFirst = first;
    *rightLast = static_cast<std::int16_t>(first + rights - 1);
  }
  if (lefts > 0) {
    *leftFirst = static_cast<std::int16_t>(first + rights);
    *leftLast = static_cast<std::int16_t>(first + rights + lefts - 1);
  }
  return MarkFacing(first, first + rights + lefts - 1) ? 1 : 0;
}

}  // namespace

extern "C" {

int CutFaceGroup(std::int16_t model, std::int16_t first, std::int16_t last, float x, std::int16_t* leftFirst,
                 std::int16_t* leftLast, std::int16_t* rightFirst, std::int16_t* rightLast) {
  *leftFirst = *leftLast = *rightFirst = *rightLast = kEmptyPolygonRange;
  if (first == kEmptyPolygonRange || last == kEmptyPolygonRange) return 1;
  if (model != kScratchIndex || first < 0 || last < first) return 0;
  if (NormalizeWindings(model, first, last) == 0) return 0;
  std::int32_t vertices = 0;
  if (GetModelAttr(model, kModelVertexCount, &vertices) != 0) return 0;
  CutState s{model, x, {}, {}, {}, {}, 0};
  auto fail = [&]() {
    SetModelAttr(model, kModelVertexCount, &vertices);
    return 0;
  };
  for (std::int32_t q = first; q <= last; ++q) {
    int side = 0;
    const int cut = CutPolygonAtLine(s, q, q == first, &side);
    if (cut == 0) return fail();
    if (cut < 0) {
      (side < 0 ? *leftFirst : *rightFirst) = first;
      (side < 0 ? *leftLast : *rightLast) = last;
      return 1;
    }
  }
  ModelPolygon templ;
  if (GetModelPolygonCopy(model, first, &templ) != 0) return fail();
  const int k = (templ.flags & kPolygonCornerVectors) != 0 ? templ.vectorsPerSide : 0;
  // The face's corner vectors are the last records: the rebuilt ones replace them.
  std::int32_t vectorStart = -1;
  for (std::int32_t q = first; q <= last && k > 0; ++q) {
    std::int32_t from = 0, count = 0;
    if (!PolygonCorners(model, q, &from, &count)) return fail();
    for (std::int32_t i = 0; i < count; ++i) {
      ModelEdge e;
      if (GetModelEdgeCopy(model, from + i, &e) != 0) return fail();
      if (vectorStart < 0 || e.vectorIndex < vectorStart) vectorStart = e.vectorIndex;
    }
  }
  return RebuildCutPolygons(s, first, last, templ, k, vectorStart, leftFirst, leftLast, rightFirst, rightLast);
}

}  // extern "C"
