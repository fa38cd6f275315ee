/*
 * Generates the four wireframe symbols from formulas and packs them into one vertex table and one
 * index table. The index table starts with the polyline lengths of the four symbols, followed by
 * their vertex indices, which count from each symbol's own first vertex. BuildSymbolShapes must
 * run before GetSymbolShape can answer. Reader and builder share the order and counts in kLayouts,
 * so a change to a Write function must be matched there and in the header's sizes.
 */
#include "scene/symbol_shapes.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

Vector3* SymbolVertexTable = nullptr;
std::uint16_t* SymbolIndexTable = nullptr;

namespace {

// The blocks behind the two table pointers, kept for the program's run.
std::unique_ptr<Vector3[]> vertexBlock;
std::unique_ptr<std::uint16_t[]> indexBlock;

// Step angles of the rings, in radians.
constexpr double k45 = 0.7853981633974475;
constexpr double k30 = 0.5235987755982984;
constexpr double k18 = 0.314159265358979;
constexpr double k22_5 = k45 / 2;

// The counts must equal what the writers produce. They add up to 26 polylines, 204 indices and 179
// vertices; 26 + 204 = 230 is the index table's size.
struct SymbolLayout {
  int kind;
  int polylines;
  int indices;
  int vertices;
};

// In table order: bulb, distant light, spot light, camera.
constexpr SymbolLayout kLayouts[] = {{0, 3, 36, 36}, {1, 5, 46, 37}, {2, 8, 66, 66}, {kSymbolCamera, 10, 56, 40}};

struct DPoint {
  double x, y, z;
};

// Collects one symbol; Polyline and Run each add one length and that many indices, which keeps the
// two lists in step.
class SymbolWriter {
 public:
  void Point(double x, double y, double z) { points_.push_back({x, y, z}); }
  // ring(r, y, n, a): n points (r sin(a + k step), y, r cos(a + k step)).
  void Ring(double r, double y, int n, double step, double start = 0.0) {
    // Starts on the +z axis and turns towards +x: with r = 4 and 45° steps, point 0 is (0, y, 4)
    // and point 2 is (4, y, 0).
    for (int k = 0; k < n; ++k) Point(r * std::sin(start + k * step), y, r * std::cos(start + k * step));
  }
  void Polyline(std::initializer_list<int> indices) {
    lengths_.push_back(static_cast<std::uint16_t>(indices.size()));
    for (int i : indices) indices_.push_back(static_cast<std::uint16_t>(i));
  }
  void Run(int first, int last) {
    lengths_.push_back(static_cast<std::uint16_t>(last - first + 1));
    for (int i = first; i <= last; ++i) indices_.push_back(static_cast<std::uint16_t>(i));
  }
  std::vector<DPoint>& Points() { return points_; }
  const std::vector<std::uint16_t>& Lengths() const { return lengths_; }
  const std::vector<std::uint16_t>& Indices() const { return indices_; }

 private:
  std::vector<DPoint> points_;
  std::vector<std::uint16_t> lengths_;
  std::vector<std::uint16_t> indices_;
};

// Three great circles of radius 10, turned by Rz(45°) and then Ry(45°).
void WriteBulb(SymbolWriter& w) {
  for (int circle = 0; circle < 3; ++circle) {
    for (int k = 0; k < 12; ++k) {
      const double s = 10.0 * std::sin(k * k30);
      const double c = 10.0 * std::cos(k * k30);
      // The circles lie in the xy, xz and yz planes in turn, 12 points each at 30° steps.
      const DPoint p = circle == 0 ? DPoint{s, c, 0} : circle == 1 ? DPoint{s, 0, c} : DPoint{0, s, c};
      // Both turns are by 45°, so one cosine and sine pair serves the z rotation and then the y
      // rotation.
      const double cz = std::cos(k45), sz = std::sin(k45);
      const DPoint r{p.x * cz - p.y * sz, p.x * sz + p.y * cz, p.z};
      w.Point(r.x * cz + r.z * sz, r.y, -r.x * sz + r.z * cz);
    }
  }
  w.Run(0, 11);
  w.Run(12, 23);
  w.Run(24, 35);
}

// Vertices 0-15 are the two shaft rings, 16-23 the shaft's edges, 24-27 the arrow head's base, 28
// its tip and 29-36 the ray tips. The polylines below depend on this order.
void WriteDistant(SymbolWriter& w) {
  w.Ring(4, 0, 8, k45);
  w.Ring(4, -10, 8, k45);
  w.Point(0, -10, 4), w.Point(4, -10, 0), w.Point(0, -10, -4), w.Point(-4, -10, 0);
  w.Point(0, 10, 4), w.Point(4, 10, 0), w.Point(0, 10, -4), w.Point(-4, 10, 0);
  w.Point(0, 10, 10), w.Point(10, 10, 0), w.Point(0, 10, -10), w.Point(-10, 10, 0);
  w.Point(0, 20, 0);
  // The ray tips: the tail ring turned about y by 22.5° and stretched 2.5 times.
  w.Ring(10, -10, 8, k45, k22_5);
  w.Run(0, 7);
  w.Run(8, 15);
  // Outlines the arrow in the plane x = 0, up one side, over the tip at y = 20 and down the other;
  // the next line does the same in the plane z = 0.
  w.Polyline({16, 20, 24, 28, 26, 22, 18});
  w.Polyline({17, 21, 25, 28, 27, 23, 19});
  // Alternates between the tail ring and the tips, which sit half a step further round, and so
  // draws a star.
  w.Polyline({8, 29, 9, 30, 10, 31, 11, 32, 12, 33, 13, 34, 14, 35, 15, 36});
}

// Vertices 0-47 are four rings, 48-59 the points where the profile crosses the axes, and 60-64 the
// centre with four points of the small ring.
void WriteSpot(SymbolWriter& w) {
  w.Ring(4, -20, 8, k45);
  w.Ring(4, -10, 8, k45);
  w.Ring(8, 0, 12, k30);
  w.Ring(1, 1, 20, k18);
  for (double y : {-20.0, -10.0}) w.Point(0, y, 4), w.Point(4, y, 0), w.Point(0, y, -4), w.Point(-4, y, 0);
  w.Point(0, 0, 8), w.Point(8, 0, 0), w.Point(0, 0, -8), w.Point(-8, 0, 0);
  w.Point(0, 0, 0);
  w.Point(0, 1, 1), w.Point(1, 1, 0), w.Point(0, 1, -1), w.Point(-1, 1, 0);
  w.Point(0, 1, 0);
  w.Run(0, 7);
  w.Run(8, 15);
  w.Run(16, 27);
  // Follows the housing's profile in the plane x = 0, widening from radius 4 to 8 at y = 0; the
  // next line is its twin in z = 0.
  w.Polyline({48, 52, 56, 58, 54, 50});
  w.Polyline({49, 53, 57, 59, 55, 51});
  w.Run(28, 47);
  w.Polyline({60, 61, 63});
  w.Polyline({60, 62, 64});
}

// Vertices 0-23 are the two reels, 24-31 the corners of the body box, and 32-39 the small and
// large ends of the flared front.
void WriteCamera(SymbolWriter& w) {
  for (double centre : {-10.0, -30.0}) {
    for (int k = 0; k < 12; ++k) w.Point(0, 20 + 10 * std::sin(k * k30), centre + 10 * std::cos(k * k30));
  }
  for (double z : {0.0, -40.0}) w.Point(10, 10, z), w.Point(-10, 10, z), w.Point(-10, -10, z), w.Point(10, -10, z);
  w.Point(4, 4, 0), w.Point(-4, 4, 0), w.Point(-4, -4, 0), w.Point(4, -4, 0);
  w.Point(10, 10, 8), w.Point(-10, 10, 8), w.Point(-10, -10, 8), w.Point(10, -10, 8);
  w.Run(0, 11);
  w.Run(12, 23);
  // Four-sided outlines over the box's corners, then four more over the flared front.
  w.Polyline({24, 25, 29, 28});
  w.Polyline({24, 28, 31, 27});
  w.Polyline({30, 26, 27, 31});
  w.Polyline({25, 29, 30, 26});
  w.Polyline({32, 33, 37, 36});
  w.Polyline({32, 36, 39, 35});
  w.Polyline({38, 39, 35, 34});
  w.Polyline({37, 38, 34, 33});
}

}  // namespace

int BuildSymbolShapes() {
  // Blocks from an earlier call are reused and refilled. Allocation does not throw: a failure
  // leaves a null pointer and the function answers 0.
  if (!vertexBlock) vertexBlock.reset(new (std::nothrow) Vector3[kSymbolVertexTableSize]{});
  SymbolVertexTable = vertexBlock.get();
  if (!indexBlock) indexBlock.reset(new (std::nothrow) std::uint16_t[kSymbolIndexTableSize]{});
  SymbolIndexTable = indexBlock.get();
  if (SymbolVertexTable == nullptr || SymbolIndexTable == nullptr) return 0;

  SymbolWriter writers[4];
  WriteBulb(writers[0]);
  WriteDistant(writers[1]);
  WriteSpot(writers[2]);
  WriteCamera(writers[3]);

  int vertex = 0;
  int lengthAt = 0;
  // The indices start behind the 26 lengths; GetSymbolShape must begin at the same offset.
  int indexAt = 3 + 5 + 8 + 10;
  for (auto& w : writers) {
    for (const DPoint& p : w.Points()) {
      SymbolVertexTable[vertex++] = {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
    }
    for (std::uint16_t n : w.Lengths()) SymbolIndexTable[lengthAt++] = n;
    for (std::uint16_t i : w.Indices()) SymbolIndexTable[indexAt++] = i;
  }
  return 1;
}

int GetSymbolShape(int kind, Vector3* vertices, std::uint16_t* indices, std::uint16_t* lengths,
                   SymbolShapeCounts* counts) {
  if (SymbolVertexTable == nullptr || SymbolIndexTable == nullptr) return 0;
  // Only the low byte selects the symbol, so higher bits in the kind do not matter.
  const int wanted = kind & 0xFF;
  int vertexAt = 0;
  int lengthAt = 0;
  int indexAt = 3 + 5 + 8 + 10;
  for (const SymbolLayout& layout : kLayouts) {
    if (layout.kind == wanted) {
      *counts = {layout.polylines, layout.indices, layout.vertices};
      if (lengths != nullptr) std::memcpy(lengths, SymbolIndexTable + lengthAt, layout.polylines * sizeof(std::uint16_t));
      if (indices != nullptr) std::memcpy(indices, SymbolIndexTable + indexAt, layout.indices * sizeof(std::uint16_t));
      if (vertices != nullptr) std::memcpy(vertices, SymbolVertexTable + vertexAt, layout.vertices * sizeof(Vector3));
      return 1;
    }
    // Skips this symbol's share in each table. The spot light is reached at vertex 36 + 37 = 73,
    // length 3 + 5 = 8 and index 26 + 36 + 46 = 108.
    vertexAt += layout.vertices;
    lengthAt += layout.polylines;
    indexAt += layout.indices;
  }
  return 0;
}
