// The fixed pane layout of the 640 x 480 display and the viewport of one pane.
#pragma once

struct ViewPaneLayoutRecord {
  int frameLeft;
  int frameRight;
  int frameTop;
  int frameBottom;
  int middleRow;
  int splitColumn;
};
extern ViewPaneLayoutRecord ViewPaneLayout;

// Always 0, 639, 80, 400, 240, 426.
void ComputeViewPaneLayout();
// Pane 1 left of the split column, 2 below and 3 above the middle row on
// its right, each inside a 2-pixel margin; any other pane asks for an empty
// viewport, which the viewport setter ignores.
void SetPaneViewport(int pane);
