/*
 * Divides the fixed picture frame into three panes and sends one pane's rectangle to the viewport
 * setter; the layout must be computed first, as the record starts all zero.
 */
#include "render/view_panes.h"

#include "geometry/camera_view.h"

ViewPaneLayoutRecord ViewPaneLayout{};

void ComputeViewPaneLayout() {
  ViewPaneLayoutRecord& p = ViewPaneLayout;
  p.frameLeft = 0;
  p.frameRight = 639;
  p.frameTop = 80;
  p.frameBottom = 400;
  p.middleRow = p.frameTop + (p.frameBottom - p.frameTop) / 2;
  // Multiplies before dividing, so no fraction is lost early: 2 * 639 / 3 = 426.
  p.splitColumn = p.frameLeft + static_cast<int>(2u * static_cast<unsigned>(p.frameRight - p.frameLeft) / 3u);
}

void SetPaneViewport(int pane) {
  const ViewPaneLayoutRecord& p = ViewPaneLayout;
  const int s = p.splitColumn, t = p.middleRow;
  switch (pane) {
    case 1:
      SetViewport(p.frameLeft + 2, p.frameTop + 2, s - 2, p.frameBottom - 2);
      break;
    case 2:
      SetViewport(s + 1, t + 2, p.frameRight - 2, p.frameBottom - 2);
      break;
    case 3:
      SetViewport(s + 1, p.frameTop + 2, p.frameRight - 2, t - 2);
      break;
    default:
      SetViewport(0, 0, 0, 0);
      break;
  }
}
