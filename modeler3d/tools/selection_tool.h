// The model view's default tool: the left button selects by a click or a
// rubber band, moves the selection in the view plane (Shift: along the
// dominant axis) or in depth (Ctrl), scales it from its corner handles, and,
// with nothing selected, resizes the working area from its eight markers.
// The right button draws a rubber band of its own and opens the context
// menu; the arrow keys nudge the selection.
#pragma once

#include "tools/drag_tool.h"

// The fields of the tool, in creation order.
inline constexpr int kFieldScaleCentre = 0;
inline constexpr int kFieldScale = 1;
inline constexpr int kFieldMoveX = 2;
inline constexpr int kFieldMoveY = 3;
inline constexpr int kFieldMoveZ = 4;

// Codes of the "Scale Center" field: the fixed point of a scale, or the kind
// of move.
inline constexpr int kCentreTopLeft = 0;
inline constexpr int kCentreTopRight = 1;
inline constexpr int kCentreBottomLeft = 2;
inline constexpr int kCentreBottomRight = 3;
inline constexpr int kCentreMiddle = 4;
inline constexpr int kMoveConstrained = 5;
inline constexpr int kMoveInPlane = 6;
inline constexpr int kMoveInDepth = 7;
inline constexpr int kCentreLeftEdge = 8;
inline constexpr int kCentreRightEdge = 9;
inline constexpr int kCentreTopEdge = 10;
inline constexpr int kCentreBottomEdge = 11;
// The "Scale" field while the working area is dragged.
inline constexpr int kAreaKeepsAspect = 5;
inline constexpr int kAreaFree = 6;

// The fixed point of a scale code on the rectangle; codes without one of
// their own (3, 5, 6, 7) take the bottom-right corner.
POINT ScaleCentrePoint(const RECT& rect, int code);
// The code of the fixed point opposite the handle at the point.
int PickScaleCentre(const RECT& rect, POINT point);

class SelectionTool : public DragTool {
 public:
  SelectionTool();
  ~SelectionTool() override;

  void DrawFeedback(CDC* dc) override;
  void ApplyFields() override;
  void UpdateDrag() override;
  void Activate(ZTModelView* view) override;
  void Deactivate() override;
  int OnLButtonDown(CPoint* point) override;
  int OnLButtonUp(CPoint* point) override;
  int OnLButtonDblClk(CPoint* point) override;
  void OnRButtonDown(CPoint* point) override;
  void OnRButtonUp(CPoint* point) override;
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  HCURSOR GetCursor() override;
  UINT GetPromptId() override;
  void GetStatusText(CString& text) override;
  int GetContextMenuIndex(CPoint* point) override;
  // A moved outline is taken off the screen rather than drawn again.
  void EraseDragFeedback() override;

  // The virtual operations this class adds, in slot order; each acts only
  // while the tool is hosted.
  virtual void SetMoveInPlane(int on);
  virtual void SetScaling(int on);
  virtual void CapturePressRect();

  // The working area's output rectangle as the drag has resized it, in
  // client coordinates.
  RECT WorkingAreaDragRect();
  // The corner of the press rectangle that the move from start to end
  // puts nearest a grid point, and where the grid puts it.
  void SnapSelectionMove(POINT start, POINT end, POINT* from, POINT* to);
  // The move fields for a pointer move from a to b: in depth with code 7,
  // else in the view plane at the depth the selection had at the press.
  void ComputeMoveFields(POINT a, POINT b);
  // Takes the depth in view space of the selection's centre, which the
  // in-plane moves keep; a press and a nudge take it themselves.
  void TakePressDepth();

  int movingInPlane = 0;
  int movingInDepth = 0;
  int scaling = 0;
  int resizingArea = 0;
  int rightBand = 0;
  RECT pressRect{0, 0, 0, 0};

 private:
  int AnyModeSet() const { return movingInPlane || movingInDepth || scaling || resizingArea; }
  void ClearModes() { movingInPlane = movingInDepth = scaling = resizingArea = 0; }
  void TakePressRect();
  // The selection's depth, its state saved for a live device, else its
  // outline boxes built.
  void PrepareMove();
  bool NonLightSelected();
  bool OverScaleHandle(POINT point);
  void ComputeInPlaneMove();
  void DrawBand(CDC* dc);
  void DrawScaledPressRect(CDC* dc);
  void DrawMovedOutline();
  void SetCursorResource(int state);
  // Shift, Ctrl and Alt as the selection manager takes them.
  void SelectAt(POINT point);
  void SelectBand();
  int Code() { return GetFieldInt(kFieldScaleCentre); }

  RECT lastBand_{0, 0, 0, 0};
  double pressDepth_ = 0.0;
};

// The tool of command 110, made on first use.
SelectionTool& TheSelectionTool();
