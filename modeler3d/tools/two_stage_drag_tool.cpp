/*
 * Runs a drag in two stages, with dragState 0 for idle, 1 while the button is held and 2 while the
 * third point follows the free mouse. The first release either moves on to stage 2 or cancels a
 * drag that was too short.
 */
#include "tools/two_stage_drag_tool.h"

#include <platform/user.h>

#include <cstdlib>

#include "views/model_view.h"

TwoStageDragTool::~TwoStageDragTool() = default;

int TwoStageDragTool::OnLButtonDown(CPoint* point) {
  if (dragState != 0) return 0;
  SnapPoint(&anchor, point);
  dragState = 1;
  feedbackShown = 0;
  cancelled = 0;
  if (view) view->SetCapture();
  return 0;
}

void TwoStageDragTool::OnMouseMove(CPoint* point) {
  lastPoint = *point;
  if (dragState != 1 && dragState != 2) return;
  // Old feedback goes before any point changes, since it was drawn from the old points.
  if (feedbackShown) EraseBeforeMove();
  if (panning && view) {
    PanTo(*point);
  } else if (dragState == 1) {
    TrackPoint(point);
  } else {
    SnapPoint(&third, point);
  }
  UpdateDrag();
  ShowDragFeedback();
  feedbackShown = 1;
}

int TwoStageDragTool::OnLButtonUp(CPoint* point) {
  int result = 1;
  if (dragState == 1) {
    if (feedbackShown) {
      EraseDragFeedback();
      feedbackShown = 0;
    }
    TrackPoint(point);
    // Without alwaysActs one axis must differ by more than 4: from (10,10), a release at (14,14)
    // cancels and one at (15,10) goes on.
    if (alwaysActs || std::abs(current.x - anchor.x) > 4 || std::abs(current.y - anchor.y) > 4) {
      dragState = 2;
      third = current;
      UpdateDrag();
      ShowDragFeedback();
      feedbackShown = 1;
    } else {
      cancelled = 1;
      dragState = 0;
    }
  } else {
    if (feedbackShown) {
      EraseDragFeedback();
      feedbackShown = 0;
    }
    CPoint constrained = *point;
    if (constraining) ConstrainPoint(&constrained, &current, point);
    SnapPoint(&third, &constrained);
    // 0 reports a finished second stage; a release with no drag running gives 1.
    result = dragState == 0 ? 1 : 0;
    dragState = 0;
  }
  if (view && CWnd::GetCapture() == view) ::ReleaseCapture();
  return result;
}
