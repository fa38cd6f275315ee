// The program's answers to the standard toolbar's zoom box and the text
// ribbon: the main frame's active model view and the Text tool. Installed
// while the application runs.
#pragma once

#include "shell/bars/toolbar_links.h"

class ProgramToolbarLinks final : public ToolbarLinks {
 public:
  int ViewState() override;
  bool HasModelView() override;
  double ViewZoom() override;
  void LeaveSpecialDisplayMode() override {}
  void SetZoom(double zoom, bool keepFitMode) override;
  void FitToWindow() override;
  void InvalidateScene() override;
  void FocusModelView() override;
  bool TextToolCurrent() override;
  void RememberInsertionPoint() override;
  void RescaleForZoom() override;
  void UpdateFont(int flags) override;
  void RecreateCaret() override;
  void FillFaceBox(CComboBox& box) override;
  void FillSizeBox(FontSizeComboBox& box) override;
  CComboBox* ZoomBox() override;
};
