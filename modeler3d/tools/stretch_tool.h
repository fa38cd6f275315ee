// The Stretch tool (palette command 112): dragging one of the axis gizmo's
// handles stretches the selection along that axis of its own; right or up
// enlarges, left or down shrinks, 200 pixels double. Shift keeps the other
// side fixed, Ctrl stretches about the centre. The transform sheet's
// Stretch page writes its fields and applies it with Stretch.
#pragma once

#include "geometry/vector3.h"
#include "tools/axis_handle_tool.h"

// The fields of the Stretch tool.
inline constexpr int kStretchModeField = 0;
inline constexpr int kStretchAxisField = 1;
inline constexpr int kStretchFactorField = 2;

// Anchor modes: the side against the stretch stays, the centre stays, the
// side along the stretch stays.
inline constexpr int kStretchFromSide = 0;
inline constexpr int kStretchFromCentre = 1;
inline constexpr int kStretchReversed = 2;

class StretchTool : public AxisHandleTool {
 public:
  StretchTool();
  ~StretchTool() override;

  // The selection stretched along the axis about the fixed point.
  int DraggedAxis() override;
  Matrix4 DragMove(int which) override;
  void ApplyFields() override;
  void UpdateDrag() override;
  int OnLButtonDown(CPoint* point) override;
  int OnLButtonUp(CPoint* point) override;
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  HCURSOR GetCursor() override;
  UINT GetPromptId() override;
  void GetStatusText(CString& text) override;

  // The factor of a drag from anchor to current.
  double DragFactor() const;
  // Stretches the selection by the fields; final closes the change as one
  // undo group named Stretch (the transform page keeps its own group).
  void Stretch(int final);
  // The transform page's axis, taken only while a page hosts the tool.
  void SetPagedAxis(int axis);
  // The fixed point and the point one unit along the stretch from it, in
  // camera coordinates, for the fields' axis and mode.
  void AnchorAndAxisEnd(Vector3* anchor, Vector3* end);

  int axis = 0;
  int notCentred = 1;
  int reversed = 0;

 private:
  bool recordStretch_ = true;
};

// The program's Stretch tool.
StretchTool& TheStretchTool();
