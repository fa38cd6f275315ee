// The planar ring clipper: union, difference and intersection of two closed
// rings in the head-on screen plane of a polygon cut, by walking their
// boundaries from crossing to crossing. Pieces go to a builder; the union's
// first loop is collected as a ring of points.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// A ring point: on the target ring the tag is the target vertex index, on the
// cutter ring the cutter point's ordinal or vertex index.
struct RingPoint {
  float x;
  float y;
  std::int32_t tag;
};

inline constexpr std::int32_t kCrossingTag = -1324;
inline constexpr std::int32_t kVisitedTag = -1;
inline constexpr std::int32_t kSwallowedTag = 1025;
inline constexpr int kMaxRingCrossings = 100;

enum class ClipPass { Union, UnionContinuation, Difference, Intersection };
enum class ClipOutcome { Crossed, CutterInsideRingA, Disjoint, RingAInsideCutter };

// Error codes of a failed clip.
inline constexpr int kClipWalkFailed = 1;
inline constexpr int kClipLimitExceeded = 2;

// A target hole the cutter does not cross: its vertices and their head-on
// points, added back to every piece that contains it.
struct RememberedHole {
  std::vector<std::int32_t> vertices;
  std::vector<RingPoint> points;
};

// Where the pieces of a clip are built. Points are in the head-on frame.
class RingPieceBuilder {
 public:
  virtual ~RingPieceBuilder() = default;
  // Appends one of the target's existing vertices to the open polygon.
  virtual bool AddTargetVertex(std::int32_t vertex) = 0;
  // Appends a new vertex at the head-on point to the open polygon.
  virtual bool AddNewPoint(float x, float y) = 0;
  // Closes the open polygon, as a hole of the piece before it when asked.
  virtual bool ClosePolygon(bool hole) = 0;
  // Adds the remembered hole again as a hole polygon of the piece just closed.
  virtual bool AddHole(const RememberedHole& hole) = 0;
};

// The clip state shared with the polygon cut.
struct RingClipState {
  ClipPass pass = ClipPass::Difference;
  bool collect = false;
  ClipOutcome outcome = ClipOutcome::Crossed;
  int error = 0;
  int pointLimit = 1024;
  int piecePoints = 0;
  float x0 = 0;
  float y0 = 0;
  bool closed = false;
  int pieces = 0;
  int collected = 0;
  // The union pass's first loop.
  std::vector<RingPoint> ringC;
  // The head-on points of the piece being built, for the hole test.
  std::vector<RingPoint> outline;
  std::vector<RememberedHole> holes;
  RingPieceBuilder* builder = nullptr;
};

extern RingClipState RingClip;

// A crossing parameter of a line with a ring and the ring edge it lies on.
struct LineCrossing {
  float t;
  std::int32_t edge;
};

// Combines ring A (a target contour) with ring B (a cutter outline or hole) by
// the pass of RingClip; false with RingClip.error set when it fails. Both
// rings are worked on in place (crossings inserted, visited points marked).
bool ClipRings(std::vector<RingPoint>& ringA, std::vector<RingPoint>& ringB);
// 0 outside, 1 inside, 2 on the boundary.
int PointInRing(std::span<const RingPoint> ring, float x, float y);
// True when every point of q lies inside or on p.
bool RingInsideRing(std::span<const RingPoint> p, std::span<const RingPoint> q);
// The sorted parameters (along the direction) where the line crosses the
// closed ring, at most 100; with collinear runs a crossing after a run along
// the line is counted at the run's start.
void LineCrossings(std::span<const RingPoint> ring, float ox, float oy, float dx, float dy, bool collinearRuns,
                   std::vector<LineCrossing>& out);
