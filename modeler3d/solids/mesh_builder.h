// The mesh builder: contours of points become flat mesh objects. Contours are
// sorted into outer boundaries and holes by containment, oriented, written as
// polygons of a scratch model and committed as one object, or one object per
// outer boundary under a new group.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "scene/owning_list.h"

struct MeshPoint {
  float x;
  float y;
  float z;
};

// Result codes of the builder.
inline constexpr int kMeshOk = 0;
inline constexpr int kMeshStoreFailure = 1;
inline constexpr int kMeshOutOfMemory = 2;
inline constexpr int kMeshNoContour = 9;

// Thinning of traced contours: the deviation limit (raised by failed passes
// and kept raised), the smoothness and the step count of the tracing dialog.
extern float SimplifyDeviationLimit;
extern float SimplifySmoothness;
extern std::int32_t SimplifyStepCount;

class MeshContour : public OwningListNode {
 public:
  MeshContour() = default;
  ~MeshContour() override;

  // Grows the block by one point; 0 when it cannot grow, else 1.
  int AppendPoint(const MeshPoint& point);
  void SetPoint(const MeshPoint& point, std::int32_t i);
  MeshPoint GetPoint(std::int32_t i) const;
  // Index of the first point within the tolerance (exact at 0), or -1.
  std::int32_t FindPoint(const MeshPoint& point, float tolerance) const;
  bool IsClockwise() const;
  // Points 1 .. n-1 in reverse order; point 0 stays first.
  void Reverse();
  // Whether the other contour's first point lies inside this one (even-odd).
  bool ContainsFirstPointOf(const MeshContour& other) const;
  bool EdgeCrossesRay(MeshPoint p1, MeshPoint p2, const MeshPoint& t) const;
  double MeanSquaredDistance(std::int32_t from, std::int32_t to, MeshPoint a, MeshPoint b) const;
  void NudgePoints(MeshPoint* kept, const std::int32_t* indices, std::int32_t count) const;
  // Thins a closed contour of pixel steps; 1 on success, 0 on failure.
  int Simplify();

  std::int32_t reserved = 0;
  // Grown by doubling; only the first pointCount entries are the contour.
  std::vector<MeshPoint> points;
  std::int32_t pointCount = 0;
  float tolerance = 0.01f;
  std::int32_t hole = 0;
  std::int32_t placed = 0;
};

class MeshBuilder {
 public:
  MeshBuilder();
  // Objects made by Build take this colour word (red, green, blue, switch).
  explicit MeshBuilder(const std::uint8_t color[4]);
  MeshBuilder(const MeshBuilder&) = delete;
  MeshBuilder& operator=(const MeshBuilder&) = delete;

  virtual int AddVertex(float x, float y, float z, std::int16_t model, std::int32_t* vertexCounter,
                        std::int32_t* edgeCounter);
  virtual int GetPoint(std::int32_t i, MeshPoint* out);
  virtual int ClassifyContours();
  virtual ~MeshBuilder();
  virtual int Clear();
  virtual int SetColor(const std::uint8_t color[4]);
  virtual int BeginContour();
  virtual int AddPoint(const MeshPoint& point);
  virtual int DropContour();
  virtual int EndContour();
  virtual int HasPoint(const MeshPoint& point, float tolerance);
  virtual std::int32_t ContourCount();
  // A copy of contour index's points (list order: 0 the newest).
  virtual int CopyContour(std::int32_t index, std::unique_ptr<MeshPoint[]>* out, std::int32_t* count);
  virtual int SimplifyContours();
  virtual int Build(std::uint8_t type, int perOutline);

  // When contours cross each other, replaces them by the loops of their
  // non-zero union (by the contours' own winding), so that overlapping
  // strokes of one outline set fill once and keep the holes they enclose;
  // Build runs it before the contours are classified. Contours that do not
  // cross stay as they are. The number of contours merged.
  int MergeOverlappingContours();

  MeshContour* Contour(std::int32_t index) const;

  OwningList contours;
  std::uint8_t color[4] = {0, 0, 0, 0};
  std::int32_t colorSet = 0;
  // The last object Build made, -1 when it made none.
  std::int16_t lastObject = -1;

 private:
  struct OpenModel;
  int FinishModel(OpenModel& open, std::uint8_t type, int perOutline, std::int16_t* group);
};
