// What the standard toolbar's zoom box and the text ribbon's size box reach
// of the model view and the Text tool: one seam, installed by the program
// once its model view exists, by tests as a recording stand-in. Without one
// the bars change nothing beyond their own texts.
#pragma once

#include <platform/afx/controls.h>

class FontSizeComboBox;

class ToolbarLinks {
 public:
  virtual ~ToolbarLinks() = default;

  // The model view's state: 1 while it is the editing view (ModelViewState).
  virtual int ViewState() = 0;
  // False while the main frame has no active model view.
  virtual bool HasModelView() = 0;
  // The active model view's zoom factor (1.0 = 100%).
  virtual double ViewZoom() = 0;
  // ZTModelView::LeaveSpecialDisplayMode: Big View off.
  virtual void LeaveSpecialDisplayMode() = 0;
  // ZTModelView::SetZoom; the view writes its new percentage into the
  // zoom box (ShowZoomInBox).
  virtual void SetZoom(double zoom, bool keepFitMode) = 0;
  // ZTModelView::FitToWindow.
  virtual void FitToWindow() = 0;
  // ZTModelView::InvalidateScene.
  virtual void InvalidateScene() = 0;
  // The active model view takes the keyboard focus.
  virtual void FocusModelView() = 0;

  // True while the Text tool (117) is the current tool.
  virtual bool TextToolCurrent() = 0;
  // TextTool::RememberInsertionPoint, TextTool::RescaleForZoom,
  // TextTool::UpdateFont and TextTool::RecreateCaret.
  virtual void RememberInsertionPoint() = 0;
  virtual void RescaleForZoom() = 0;
  virtual void UpdateFont(int flags) = 0;
  virtual void RecreateCaret() = 0;
  // TextTool::FillFaceBox: the font faces, the stored one selected;
  // TextTool::FillSizeBox: the sizes with the box's range, and the box
  // remembered.
  virtual void FillFaceBox(CComboBox& box) = 0;
  virtual void FillSizeBox(FontSizeComboBox& box) = 0;

  // The standard toolbar's zoom box, null while there is none.
  virtual CComboBox* ZoomBox() = 0;
};

// Installs the links (null removes them); the caller keeps them alive.
void InstallToolbarLinks(ToolbarLinks* links);
// The installed links, or null.
ToolbarLinks* InstalledToolbarLinks();
