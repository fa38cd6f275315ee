// The Freeform Polygon tool (palette command 127): each press, drag and
// release adds a straight line, an arc that leaves the outline tangentially
// or a control point of a smooth spline to an outline in the plane through
// its first point parallel to the screen; a release whose end snaps onto
// the first point closes the outline into a new flat polygon object.
// Backspace (or the palette's Undo) takes back the last segment.
#pragma once

#include <vector>

#include "geometry/vector3.h"
#include "scene/owning_list.h"
#include "shell/palettes/palette_links.h"
#include "tools/drag_tool.h"
#include "tools/polygon_segments.h"
#include "tools/shape_tools.h"

class SegmentTypePalette;

class FreeformPolygonTool : public DragTool, public ShapeDrawing, public PaletteTool {
 public:
  FreeformPolygonTool();
  ~FreeformPolygonTool() override;

  void ActivateHosted(ZTModelView* view, int blink) override;
  void Deactivate() override;
  // The view drawing itself afresh brackets its drawing with these two:
  // the outline comes off the window before and goes on again after.
  // Choosing the tool again does the same and leaves the window as it was.
  void Cancel() override;
  void Restart() override;
  void SetFieldInt(int index, int value) override;
  void UpdateDrag() override;
  int OnLButtonDown(CPoint* point) override;
  int OnLButtonUp(CPoint* point) override;
  void ApplyFields() override;
  void PaintDragFeedback(CDC* dc) override;
  void DrawFeedback(CDC*) override {}
  void EraseDragFeedback() override;
  void EraseBeforeMove() override;
  void ShowDragFeedback() override;
  void HideDragFeedback() override {}
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnContextMenu(CWnd* wnd, int x, int y) override;
  HCURSOR GetCursor() override;
  UINT GetPromptId() override;
  void GetStatusText(CString& text) override;

  // PaletteTool
  double GetFloat(int field) override { return GetFieldFloat(field); }
  void SetFloat(int field, double value) override { SetFieldFloat(field, static_cast<float>(value)); }
  void SetInt(int field, int value) override { SetFieldInt(field, value); }
  void DeleteLastSegment() override;
  void SaveToDisk() override {}
  void SaveToClipboard() override {}
  void ForgetPalette() override { palette = nullptr; }

  // The outline: points 0 .. pointCount, the start point first.
  int PointCount() const { return pointCount_; }
  const std::vector<OutlinePoint>& Points() const { return points_; }
  int SegmentCount() const { return segments_.count; }
  const std::vector<POINT>& DrawnOutline() const { return drawn_; }
  // Whether the outline's end lies on its start: the release closes it.
  bool Closing() const { return closing_; }

  SegmentTypePalette* palette = nullptr;

 private:
  PolygonSegment* LastSegment() const;
  // A client point mapped into the drawing frame, in the plane through the
  // start point that faces the screen.
  Vector3 MapInPlane(CPoint point) const;
  OutlinePoint Map(CPoint point) const;
  void Regenerate();
  // The outline's points on the window into projected_.
  void Project();
  // The outline on the window made what projected_ holds (or nothing),
  // drawing only the tail that changed.
  void DrawOutline(bool empty);
  void DiscardOutline();
  void Close();

  OwningList segments_;
  PolygonSegment* current_ = nullptr;
  Vector3 start_{0, 0, 0};
  std::vector<OutlinePoint> points_;
  int pointCount_ = 0;
  int currentFirst_ = 0;
  // What is on the window now, and the outline's next projection: both
  // hold the outline's capacity from the start.
  std::vector<POINT> drawn_;
  std::vector<POINT> projected_;
  CPoint lastReference_{0, 0};
  CPoint previousEnd_{0, 0};
  int segmentEnded_ = 0;
  bool closing_ = false;
  // The outline taken off the window by Cancel until Restart.
  bool hidden_ = false;
  // The press that started no segment because the outline is full.
  bool refused_ = false;
};

// The program's Freeform Polygon tool.
FreeformPolygonTool& TheFreeformPolygonTool();
