// The tools that drag out the area of a new button or chart: a rubber band
// from the press to the release. The new button is handed to the text tool
// for its label; the new chart is made by the view's New Chart command and
// fitted to the area.
#pragma once

#include "editor/edit_tool.h"

// The base of both: the rubber band, its anchor and the state it runs in.
class bxCBoxTool : public bxCEditTool {
 public:
  bxCBoxTool(bxCSlideEditView* view, LONG state);

  void OnButtonDown(bxCToolHost* host, UINT flags, LONG x, LONG y) override;
  void OnMouseMove(bxCToolHost* host, UINT flags, LONG x, LONG y) override;
  void Cancel(bxCToolHost* host) override;
  void OnScroll(bxCToolHost* host, LONG dx, LONG dy, BOOL before) override;

 protected:
  // Erases the band; the area from the anchor to the point as a page
  // geometry (normalised, 1 inch by 1 inch for a click).
  void TakeArea(LONG x, LONG y, qxMeasure out[4]);

  bxCRubberBand m_band;
  POINT m_ptAnchor{kNoPoint, kNoPoint};
  LONG m_nState;
};

class bxCButtonTool : public bxCBoxTool {
 public:
  explicit bxCButtonTool(bxCSlideEditView* view);
  void OnButtonUp(bxCToolHost* host, UINT flags, LONG x, LONG y) override;
  // The button's interaction dialog; the edit ends with it.
  BOOL BeginEdit(qxObject** object, LONG kind) override;
};

class bxCChartTool : public bxCBoxTool {
 public:
  explicit bxCChartTool(bxCSlideEditView* view);
  void OnButtonUp(bxCToolHost* host, UINT flags, LONG x, LONG y) override;
  // The view's Chart Properties command; the edit ends with it.
  BOOL BeginEdit(qxObject** object, LONG kind) override;
};
