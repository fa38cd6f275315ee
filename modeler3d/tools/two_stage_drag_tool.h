// A drag that fixes two points, followed by a free mouse move that fixes a
// third point until the next button release.
#pragma once

#include "tools/drag_tool.h"

class TwoStageDragTool : public DragTool {
 public:
  TwoStageDragTool() = default;
  ~TwoStageDragTool() override;

  int OnLButtonDown(CPoint* point) override;
  int OnLButtonUp(CPoint* point) override;
  void OnMouseMove(CPoint* point) override;

  CPoint third{0, 0};
};
