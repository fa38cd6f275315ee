// A drag tool whose drags started with Ctrl held select objects, by a click
// or a rubber band, instead of acting.
#pragma once

#include "tools/drag_tool.h"

class BandSelectDragTool : public DragTool {
 public:
  BandSelectDragTool();
  ~BandSelectDragTool() override;

  // The rubber band between anchor and current.
  void DrawFeedback(CDC* dc) override;
  // Answers bandSelecting: 1 tells the subclass the press selects.
  int OnLButtonDown(CPoint* point) override;
  int OnLButtonUp(CPoint* point) override;
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

  // Selects at current after a click, else inside the band; nothing caught
  // keeps the previous selection.
  virtual void SelectByBand(CPoint* point);

  int bandSelecting = 0;
};
