// The axis gizmo of the selection: three coloured lines from the selection's
// centre, each ending in a labelled box that the user drags. Computes, draws,
// erases and hit-tests it and records which handle a press hit.
#pragma once

#include "geometry/matrix4.h"
#include "tools/band_select_drag_tool.h"

// A copy of a rectangle of a window's pixels, put back once.
class SavedPixels {
 public:
  SavedPixels() = default;
  ~SavedPixels() { Free(); }
  SavedPixels(const SavedPixels&) = delete;
  SavedPixels& operator=(const SavedPixels&) = delete;

  void Save(HDC window, const RECT& rect);
  // False when nothing was saved.
  bool Restore(HDC window);
  void Free();

 private:
  HDC memory_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
  RECT rect_{0, 0, 0, 0};
};

class AxisHandleTool : public BandSelectDragTool {
 public:
  AxisHandleTool();
  ~AxisHandleTool() override;

  void Deactivate() override;
  void Cancel() override;
  void Restart() override;
  void ShowFeedback() override;
  void PaintFeedback(CDC* dc) override;
  void HideFeedback() override;
  // 1 for a press that selects by band; else 0 with pressedAxis set.
  int OnLButtonDown(CPoint* point) override;
  int OnLButtonUp(CPoint* point) override;
  void ActivateHosted(ZTModelView* view, int blink) override;

  // With one object selected its own axes as the camera sees them, else
  // the camera's axes; without translation.
  virtual Matrix4* GetAxisFrame(Matrix4* m);
  // The drag's fields made the selection's at the release of a handle.
  virtual void ApplyHandleDrag() { ApplyFields(); }

  // Shows the gizmo of the current selection when something that is not a
  // group is selected.
  void ShowGizmo();
  // The view repaints what the gizmo covered.
  void EraseGizmo();
  // The handle box under a point: 0 none, 1 X, 2 Y, 3 Z; 0 while no gizmo
  // is shown.
  int HitTestAxis(CPoint point);
  // handleEnds for a gizmo whose origin is that window point.
  void ComputeHandleEnds(CPoint origin);
  // The X, Y and Z boxes: ends too close together pushed apart, the whole
  // kept inside the view; gizmoRect their union with the origin pixel.
  void LayoutBoxes(CRect boxes[3]);
  void DrawGizmo(CDC* dc);

  // The selection's outline moved as the handle drag moves it, unless the
  // device shows the drag live; the band while selecting by band.
  void DrawFeedback(CDC* dc) override;
  // The handle being dragged (1 X, 2 Y, 3 Z), 0 for none.
  virtual int DraggedAxis() { return 0; }
  // What the drag on that handle does to the selection, in the camera's view.
  virtual Matrix4 DragMove(int) { return Matrix4{}; }

  // The press on a handle: the gizmo off the window, the selection's
  // matrices saved for Esc and, when the device does not move the objects
  // live, their outline boxes built.
  void BeginHandleDrag();
  // The release of a drag on handle axis (0: a band): a live drag goes back
  // to where it started, to be made once more with its undo record, by
  // ApplyHandleDrag. 0 when it was applied, 1 for a click or a band.
  int EndHandleDrag(CPoint* point, int axis);
  // The cursor: the arrow while selecting by band, handleCursor over a
  // handle, else cursor.
  HCURSOR HandleCursor(UINT handleCursor, UINT cursor);
  // A key changed how the drag acts: the outline off, the change made, the
  // drag's fields worked out again and the outline back on.
  template <class Change>
  void ChangeDrag(Change change) {
    DrawFeedbackInView();
    change();
    UpdateDrag();
    DrawFeedbackInView();
  }

  // The origin and the X, Y and Z ends on the screen.
  CPoint handleEnds[4] = {};
  int gizmoShown = 0;
  RECT gizmoRect{0, 0, 0, 0};
  Matrix4 axisFrame{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
  int pressedAxis = 0;
  // While set the tool draws no drag feedback.
  int suppressFeedback = 0;

 private:
  // The window's pixels under the gizmo while it is shown.
  SavedPixels underGizmo_;
  // The moved outline is on the window.
  bool outlineShown_ = false;
};
