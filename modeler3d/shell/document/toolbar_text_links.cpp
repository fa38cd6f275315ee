/*
 * Passes the toolbar's and text ribbon's requests on to the active model view, the Text tool or
 * the global view state. The frame and view are looked up afresh on each call, so a request made
 * while there is no frame or view does nothing or returns false or null.
 */
#include "shell/document/toolbar_text_links.h"

#include "geometry/camera_view.h"
#include "shell/bars/font_size_combo_box.h"
#include "shell/document/main_frame.h"
#include "tools/text_tool.h"
#include "views/model_view.h"

namespace {

CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

// Null while the main window is missing, is not a CMainFrame or has no active model view.
ZTModelView* ModelView() {
  CMainFrame* frame = MainFrame();
  return frame ? frame->GetActiveModelView() : nullptr;
}

}  // namespace

int ProgramToolbarLinks::ViewState() { return DisplayMode; }

bool ProgramToolbarLinks::HasModelView() { return ModelView() != nullptr; }

double ProgramToolbarLinks::ViewZoom() { return GetViewZoom(); }

void ProgramToolbarLinks::SetZoom(double zoom, bool keepFitMode) {
  if (ZTModelView* view = ModelView()) view->SetZoom(zoom, keepFitMode ? 1 : 0);
}

void ProgramToolbarLinks::FitToWindow() {
  if (ZTModelView* view = ModelView()) view->ZoomToFit();
}

void ProgramToolbarLinks::InvalidateScene() {
  if (ZTModelView* view = ModelView()) view->InvalidateScene();
}

void ProgramToolbarLinks::FocusModelView() {
  if (ZTModelView* view = ModelView()) view->SetFocus();
}

bool ProgramToolbarLinks::TextToolCurrent() {
  CMainFrame* frame = MainFrame();
  return frame && frame->CurrentToolId() == kTextToolCommand;
}

void ProgramToolbarLinks::RememberInsertionPoint() { TheTextTool().RememberInsertionPoint(); }

void ProgramToolbarLinks::RescaleForZoom() { TheTextTool().RescaleForZoom(); }

void ProgramToolbarLinks::UpdateFont(int flags) { TheTextTool().UpdateFont(flags); }

void ProgramToolbarLinks::RecreateCaret() { TheTextTool().RecreateCaret(); }

void ProgramToolbarLinks::FillFaceBox(CComboBox& box) { TheTextTool().FillFaceBox(&box); }

// The Text tool fills the list and reports the smallest and largest size. The range is set first,
// and then the text already shown is put back through the box's own SetText, so that it is taken
// with the new range in force.
void ProgramToolbarLinks::FillSizeBox(FontSizeComboBox& box) {
  int minimum = 0, maximum = 0;
  TheTextTool().FillSizeBox(&box, 0, &minimum, &maximum);
  box.SetRange(minimum, maximum);
  CString shown;
  box.GetWindowText(shown);
  box.SetText(shown);
}

// Points into the frame's own toolbar, so the pointer must not outlive the frame.
CComboBox* ProgramToolbarLinks::ZoomBox() {
  CMainFrame* frame = MainFrame();
  return frame ? &frame->GetMainToolBar().GetZoomBox() : nullptr;
}
