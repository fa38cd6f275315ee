#include "shell/document/program_output_host.h"

#include "geometry/selection_manager.h"
#include "images/scene_context.h"
#include "output/render_output_window.h"
#include "output/scene_pass.h"
#include "shell/app/modeler_app.h"
#include "shell/context/modeler_context.h"
#include "shell/document/mv_doc.h"
#include "shell/handoff/handoff_file.h"
#include "views/model_view.h"

namespace {

ModelerContext* Context() { return dynamic_cast<ModelerContext*>(g_sceneContext); }

}  // namespace

ProgramOutputHost::ProgramOutputHost(CMVDoc& document) : document_(document) {}

ZTModelView* ProgramOutputHost::View() const {
  for (CView* shown : document_.GetViews())
    if (auto* view = dynamic_cast<ZTModelView*>(shown); view && view->m_hWnd) return view;
  return nullptr;
}

SettingsStore* ProgramOutputHost::Settings() {
  ModelerApp* app = TheModelerApp();
  return app ? app->Profile() : nullptr;
}

void ProgramOutputHost::WorkingArea(int size[2]) {
  size[0] = 640, size[1] = 480;
  if (ModelerApp* app = TheModelerApp()) app->WorkingArea(size);
}

std::string ProgramOutputHost::DocumentTitle() { return static_cast<LPCSTR>(document_.GetTitle()); }

std::vector<int> ProgramOutputHost::OfferedStills() {
  const ModelerContext* context = Context();
  return context ? handoff::OfferedFormats(*context, handoff::OutputKind::Stills) : std::vector<int>{};
}

void ProgramOutputHost::HandOffOutput(const std::string& path) {
  ModelerContext* context = Context();
  if (!context) return;
  handoff::Write(handoff::HandOffFilePath(*context).c_str(), "Output", path.c_str());
  context->SetOutputPending(0);
}

RenderOutputWindow* ProgramOutputHost::OpenRenderOutput(int width, int height, int kind) {
  ZTModelView* view = View();
  if (!view) return nullptr;
  return dynamic_cast<RenderOutputWindow*>(view->OpenRenderOutputWindow(width, height, kind));
}

int ProgramOutputHost::RenderScene(const ScenePass& pass) {
  ZTModelView* view = View();
  const SIZE client = view ? view->BitmapSize() : SIZE{pass.width, pass.height};
  const int result = RenderScenePass(pass, client.cx, client.cy);
  if (view) {
    TheSelectionManager().SetViewRect(WindowRect{0, 0, client.cx, client.cy});
    view->Relayout(1, client);
  }
  return result;
}

void ProgramOutputHost::SetBusy(bool busy) {
  if (ZTModelView* view = View()) busy ? view->BeginBusy() : view->EndBusy();
}

void ProgramOutputHost::RedrawView() {
  if (ZTModelView* view = View()) view->InvalidateScene();
  document_.UpdateAllViews(nullptr);
}
