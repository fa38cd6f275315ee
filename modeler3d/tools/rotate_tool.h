// The Rotate tool (palette command 113): dragging one of the axis gizmo's
// handles left and right turns the selection about that axis through the
// selection's centre; Shift snaps the angle to multiples of 45 degrees. A
// drag off the handles, or one started with Ctrl, selects instead.
#pragma once

#include "tools/axis_handle_tool.h"

// The fields of the Rotate tool.
inline constexpr int kRotateAxisField = 0;
inline constexpr int kRotateAngleField = 1;
inline constexpr int kRotateConstrainField = 2;

class RotateTool : public AxisHandleTool {
 public:
  RotateTool();
  ~RotateTool() override;

  // The selection turned by the angle about the pivot.
  int DraggedAxis() override;
  Matrix4 DragMove(int axis) override;
  void ApplyFields() override;
  void UpdateDrag() override;
  int OnLButtonDown(CPoint* point) override;
  int OnLButtonUp(CPoint* point) override;
  void ApplyHandleDrag() override;
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  HCURSOR GetCursor() override;
  UINT GetPromptId() override;
  void GetStatusText(CString& text) override;

  // The angle of a drag from anchor to current: moving right or up turns
  // positively, screenWidth pixels make 720 degrees; with constrain the
  // nearest multiple of 45 degrees, halves going to the larger.
  double DragAngle(int constrain) const;

  int screenWidth = 0;

 private:
  // Whether the turned outline is on the window now.
  // Off while a live drag turns the objects without recording undo.
  bool recordTurn_ = true;
  // Off at the release, whose full redraw of the scene shows the turn.
  bool paintTurn_ = true;
};

// The program's Rotate tool.
RotateTool& TheRotateTool();
