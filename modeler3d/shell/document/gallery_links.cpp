#include "shell/document/gallery_links.h"

#include <algorithm>
#include <utility>

#include "galleries/bevel_gallery.h"
#include "galleries/material_gallery.h"
#include "galleries/motion_gallery.h"
#include "shell/app/modeler_app.h"
#include "shell/document/command_support.h"
#include "shell/document/mv_doc.h"
#include "views/model_view.h"

bool ProgramGalleries::RunBevelGallery(BevelStyle& style) {
  BevelDialog dialog(AfxGetMainWnd());
  if (dialog.DoModal() != IDOK) return false;
  style = dialog.GetBevel();
  return true;
}

bool ProgramGalleries::RunMaterialGallery(ObjectTextSettings& material) {
  MaterialLiteDialog dialog(AfxGetMainWnd());
  if (dialog.DoModal() != IDOK) return false;
  material = dialog.GetMaterial();
  return true;
}

bool ProgramGalleries::RunMotionGallery(int& category, MotionChoice& choice) {
  MotionLiteDialog dialog(AfxGetMainWnd());
  if (dialog.DoModal() != IDOK) return false;
  category = dialog.GetKind();
  std::copy(std::begin(dialog.GetMotion().words), std::end(dialog.GetMotion().words), choice.begin());
  return true;
}

bool ProgramGalleries::GetBinarySetting(int id, void* buffer, int size) {
  ModelerApp* app = TheModelerApp();
  return app && app->GetBinarySetting(id, buffer, size);
}

void ProgramGalleries::SetBinarySetting(int id, const void* data, int size) {
  if (ModelerApp* app = TheModelerApp()) app->SetBinarySetting(id, data, size);
}

int ProgramGalleries::ApplyMotionPreset(int kind, const MotionOptions& options, int redraw, int undo) {
  ModelerApp* app = TheModelerApp();
  CMVDoc* document = app ? app->Document() : nullptr;
  if (!document) return 0;
  MotionChoice choice{};
  std::copy(std::begin(options.words), std::end(options.words), choice.begin());
  return document->ApplyMotionPreset(kind, choice, redraw, undo);
}

int ProgramGalleries::DisplayFlags() {
  ZTModelView* view = commands::ModelView();
  return view ? *view->GetDisplayFlagsWord() : 0;
}

int ProgramGalleries::ExchangeDisplayMode(int mode) { return std::exchange(DisplayMode, mode); }
