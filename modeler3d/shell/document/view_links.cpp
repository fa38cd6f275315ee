#include "shell/document/view_links.h"

#include "geometry/selection_manager.h"
#include "render/devices/render_device.h"
#include "scene/selection_filters.h"
#include "shell/app/modeler_app.h"
#include "shell/document/main_frame.h"
#include "shell/frame/text_launcher.h"
#include "tools/text_tool.h"
#include "views/model_view.h"

namespace {

CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

ZTModelView* ModelView() {
  CMainFrame* frame = MainFrame();
  return frame ? frame->GetActiveModelView() : nullptr;
}

}  // namespace

void ProgramViewRequests::SelectTool(int id) {
  if (CMainFrame* frame = MainFrame()) frame->SelectTool(static_cast<UINT>(id));
}

void ProgramViewRequests::UpdateSelectionInDevice() {
  RenderDevice* device = GetActiveRenderDevice();
  if (!device) return;
  SelectionManager& selection = TheSelectionManager();
  const int count = selection.Count(IsObjectSelected);
  for (int i = 0; i < count; ++i) device->UpdateObject(selection.At(i, IsObjectSelected));
  device->RedrawWindow();
}

void ProgramViewRequests::BeginBusy() {
  if (ZTModelView* view = ModelView()) view->BeginBusy();
}

void ProgramViewRequests::EndBusy() {
  if (ZTModelView* view = ModelView()) view->EndBusy();
}

ZTDDBView* ProgramViewRequests::ActiveModelView() { return ModelView(); }

bool ProgramViewRequests::GetBinarySetting(int id, void* buffer, int size) {
  ModelerApp* app = TheModelerApp();
  return app && app->GetBinarySetting(id, buffer, size);
}

void ProgramViewRequests::SetBinarySetting(int id, const void* data, int size) {
  if (ModelerApp* app = TheModelerApp()) app->SetBinarySetting(id, data, size);
}

bool ProgramViewRequests::OpenGLDisabled() { return ModelerApp::IsOpenGLDisabled(); }

bool ProgramViewRequests::BoundsTestDisabled() { return ModelerApp::IsBoundsTestDisabled(); }

bool ProgramViewRequests::FontsSuppressed() { return ModelerApp::AreFontsSuppressed(); }

void ProgramViewRequests::ShowZoomText(const char* text) {
  CMainFrame* frame = MainFrame();
  if (!frame) return;
  CWnd& box = frame->GetMainToolBar().GetZoomBox();
  if (box.GetSafeHwnd()) box.SetWindowText(text);
}

void ProgramViewRequests::InvalidateColourSwatch() {
  CMainFrame* frame = MainFrame();
  if (!frame) return;
  CWnd& swatch = frame->GetMainToolBar().GetColorButton();
  if (swatch.GetSafeHwnd()) swatch.Invalidate(TRUE);
}

namespace {
bool TextToolCurrent() {
  CMainFrame* frame = MainFrame();
  return frame && frame->CurrentToolId() == kTextToolCommand;
}
}  // namespace

void ProgramViewRequests::HideTextCaret() {
  if (TextToolCurrent()) TheTextTool().HideCaret();
}

void ProgramViewRequests::ShowTextCaret() {
  if (TextToolCurrent()) TheTextTool().ShowCaret();
}

void ProgramViewRequests::TextToolLeft() {
  CMainFrame* frame = MainFrame();
  const UINT next = frame ? frame->CurrentToolId() : 0;
  if (next != 40077 && next != 40078) TheTextLauncher().HidePalette();
}
