#include "tools/two_stage_drag_tool.h"

TwoStageDragTool::~TwoStageDragTool() = default;

int TwoStageDragTool::OnLButtonDown(CPoint*) { return 0; }

int TwoStageDragTool::OnLButtonUp(CPoint*) { return 1; }

void TwoStageDragTool::OnMouseMove(CPoint* point) { lastPoint = *point; }
