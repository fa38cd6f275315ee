// A device context's path: the figures that drawing calls add between
// BeginPath and EndPath instead of drawing, in device coordinates.
#pragma once

#include <platform/types.h>

#include <vector>

namespace platform::gdi {

struct PathPoint {
  double x = 0;
  double y = 0;
};

struct Path {
  enum class Stage { None, Open, Closed };
  Stage stage = Stage::None;
  std::vector<PathPoint> points;
  std::vector<BYTE> types;  // PT_ values, PT_CLOSEFIGURE added on a figure's last point

  void Reset() {
    points.clear();
    types.clear();
  }
  void MoveTo(PathPoint p);
  void LineTo(PathPoint p);
  void BezierTo(PathPoint c1, PathPoint c2, PathPoint p);
  void CloseFigure();
  bool Recording() const { return stage == Stage::Open; }
};

}  // namespace platform::gdi
