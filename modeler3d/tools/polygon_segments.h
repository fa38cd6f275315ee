// The segments of a freeform outline: straight lines, circular arcs that
// leave the outline tangentially, and smooth splines through control
// points. Each shapes itself from the mouse point (Track) and writes its
// points into the outline after its first point (GeneratePoints); neither
// ever writes past the end of the arrays it is given.
#pragma once

#include <array>
#include <span>

#include "scene/owning_list.h"

class Tool;

// A point of the outline in the drawing frame.
struct OutlinePoint {
  float x = 0;
  float y = 0;
  bool operator==(const OutlinePoint&) const = default;
};

// The outline's capacity, and the spline's control points.
inline constexpr int kOutlineCapacity = 1024;
inline constexpr int kSplineControlCapacity = 201;

// The kinds of field 0 of the freeform polygon tool.
inline constexpr int kSegmentLines = 0;
inline constexpr int kSegmentArcs = 2;
inline constexpr int kSegmentSplines = 3;

class PolygonSegment : public OwningListLinkedNode {
 public:
  // Appends the segment's points after points[index]; answers how many were
  // written, never past the end of points.
  virtual int GeneratePoints(std::span<OutlinePoint> points, int index) = 0;
  // Shapes the segment so that it ends at the mouse point, the segment
  // starting at points[index]; writes the angle (field 4) and the length or
  // radius (field 5).
  virtual void Track(Tool& tool, std::span<OutlinePoint> points, int index, OutlinePoint mouse) = 0;
  // Takes back the last step; whether the whole segment is to go.
  virtual int RemoveLast() { return 1; }
  // The release (flag 0) or a change of kind (flag 1) ends a step; whether
  // the segment stays current.
  virtual int EndSegment(int) { return 0; }
  // Before the outline closes; whether the points must be made again.
  virtual int CloseAt(std::span<OutlinePoint>) { return 0; }
};

class LineSegment : public PolygonSegment {
 public:
  int GeneratePoints(std::span<OutlinePoint> points, int index) override;
  void Track(Tool& tool, std::span<OutlinePoint> points, int index, OutlinePoint mouse) override;

  double length = 0;
  double angle = 0;  // degrees
};

class ArcSegment : public PolygonSegment {
 public:
  int GeneratePoints(std::span<OutlinePoint> points, int index) override;
  void Track(Tool& tool, std::span<OutlinePoint> points, int index, OutlinePoint mouse) override;

  double radius = 0;    // signed: the side the arc turns to
  double arcAngle = 0;  // degrees, signed
};

class SplineSegment : public LineSegment {
 public:
  int GeneratePoints(std::span<OutlinePoint> points, int index) override;
  void Track(Tool& tool, std::span<OutlinePoint> points, int index, OutlinePoint mouse) override;
  int RemoveLast() override;
  int EndSegment(int flag) override;
  int CloseAt(std::span<OutlinePoint> points) override;

  // Control point i; count its last one (the one the mouse moves), the one
  // after it the mirror of the one before.
  std::array<OutlinePoint, kSplineControlCapacity> control{};
  int count = 0;
  int straight = 1;
  int firstSection = 3;
  int extraSections = 1;
  int startIndex = 0;
  OutlinePoint startPosition{};

 private:
  // The points of the section between control points i-2 and i-1.
  int GenerateSection(std::span<OutlinePoint> points, int index, int i) const;
};
