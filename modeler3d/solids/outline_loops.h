// Outline loops for extrusion faces: segments chained into closed loops,
// the regions of a set of faces that lie in one plane sorted into outer
// loops and holes, offset directions at outline vertices for bevel layers,
// and regions written out as polygons of the scratch model. The records are
// the solid face kernel's: outline point = SolidVertex, node =
// SolidHalfEdge, loop = SolidLoop, region = SolidFace.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "animation/solid_faces.h"

// Two new nodes for the segment from node's point to its successor's: the
// first at node's point heading to the successor, the second at the
// successor's point heading back. 0; -5 without node or successor; -13 no memory.
int MakeSegmentHalves(SolidHalfEdge** first, SolidHalfEdge** second, SolidHalfEdge* node);
// The last node of each open chain made by AddSegmentToChains, for callers
// that add many segments: a chain's end is then not walked to again.
// A list adding segments holds few open chains at a time, so the ends are
// kept in a short list.
class ChainEnds {
 public:
  // The chain's last node, or null when not known.
  SolidHalfEdge* Find(const SolidLoop* loop) const {
    for (const auto& [chain, end] : ends_) {
      if (chain == loop) return end;
    }
    return nullptr;
  }
  void Set(const SolidLoop* loop, SolidHalfEdge* end) {
    for (auto& [chain, known] : ends_) {
      if (chain == loop) {
        known = end;
        return;
      }
    }
    ends_.emplace_back(loop, end);
  }
  void Erase(const SolidLoop* loop) {
    for (std::size_t k = 0; k < ends_.size(); ++k) {
      if (ends_[k].first != loop) continue;
      ends_[k] = ends_.back();
      ends_.pop_back();
      return;
    }
  }

 private:
  std::vector<std::pair<const SolidLoop*, SolidHalfEdge*>> ends_;
};
// Links the halves as a chain and merges it into the open chains of the
// list. 0; -1 cancelled; -3 no memory.
int AddSegmentToChains(SolidHalfEdge* first, SolidHalfEdge* second, SolidFace** regions, ChainEnds* ends = nullptr);
// Removes the loops still open, and the regions left without loops.
void DropOpenChains(SolidFace** regions);
// Regions, with outer loops and holes, built from the edges of the list's
// loops that lie in the plane n . p = c. 0, or -12, -5, -13, -14 (open
// region; the list's region and loop holding its first segment when found).
int ExtractPlaneRegions(SolidFace* list, SolidFace** out, const double n[3], double c, int drop, SolidFace** openRegion,
                        SolidLoop** openLoop);
// Whether ExtractPlaneRegions must leave a chain open, and so fail, on the
// faces once WeldVertices has welded them with the starts' pairs and
// MergeCoplanarFaces has merged them, whatever their order in the list:
// true when a point on the plane starts or ends exactly one edge on it, lies
// near no other point, and sits on a face that merges with none and whose
// ring the weld cannot shorten. False proves nothing.
bool PlaneRegionsStayOpen(const SolidFace* list, const CoincidentStarts& starts, const double n[3], double c);
// For each entry of the merged list (after a cancel test, -1), the edges
// that no other region of the entry holds, chained against their direction
// into closed loops (open chains dropped) and sorted into outer loops and
// holes, are appended to the entry's regions as the faces that close it.
// 0, or the first failure of the chaining.
int CompleteRegionLists(SolidFaceList* merged);
// Every loop of every region as a polygon of the scratch model, in the
// current object's model space; vertex mode -1 reuses points' vertices
// unless a new model is made, 0 never, others always. 0, or -1 when the
// scratch model refused the polygons.
int RegionsToScratchPolygons(SolidFace* regions, int flip, int newModel, int vertexMode, int redraw = 0);

// The view-space frame of the current object's outlines: positions read
// from the model go through the edit matrix with z negated (regions are
// written back through its inverse).
void ModelToOutlineSpace(const double in[3], double out[3]);

struct OffsetVertexRecord {
  int resultFlag;      // out: 1 when the faces' meeting line was taken
  double fallback[3];  // the default direction: the step within the incoming face
  double u[3], w[3];   // the step faces before and after the vertex
  double out[3];
};

// The direction in which a bevel layer offsets an outline vertex: the line
// in which the step faces u and w meet, pointing the way the step goes,
// or the default where the faces are parallel.
void OffsetDirectionAtVertex(OffsetVertexRecord* record);
// A x d of the node's direction d turned about d by -(angle ± a quarter
// turn), normalised; negated with flip.
void RotateOffsetDirection(const SolidHalfEdge* node, const double axis[3], double angle, double out[3], int flip);
// The turn RotateOffsetDirection makes for an angle, worked out once for a
// caller that turns many nodes by it; the same directions result.
struct OffsetTurn {
  double c, s;
};
OffsetTurn OffsetTurnFor(double angle);
void RotateOffsetDirection(const SolidHalfEdge* node, const double axis[3], const OffsetTurn& turn, double out[3], int flip);

// Loop helpers over the kernel records.
int LoopNodeCount(const SolidLoop* loop);
void AppendLoop(SolidFace* region, SolidLoop* loop);
void LoopNewellNormal(const SolidLoop* loop, double n[3]);
// The outer-ring containment of a point (the kernel's parity test).
int PointInLoop(const double point[3], const SolidLoop* loop, const double normal[3]);
