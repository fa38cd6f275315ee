// The Render menu's commands beside Render and Save Image: the area tools,
// Render Sequence, the sparkle switch and the sparkle settings.
#include "animation/rotoscope_sources.h"
#include "dialogs/settings_dialogs.h"
#include "geometry/scene_state.h"
#include "render/offscreen_buffer.h"
#include "shell/document/command_support.h"
#include "shell/document/main_frame.h"
#include "shell/document/mv_doc.h"

namespace {

constexpr UINT kAreaSaveTool = 115;
constexpr UINT kAreaMovieTool = 116;

}  // namespace

// The area tools give the keys back to the tool that was current before.
void CMVDoc::OnRenderAreaToDisk() {
  if (CMainFrame* frame = commands::MainFrame()) frame->PushTool(kAreaSaveTool);
}

void CMVDoc::OnMovieOfArea() {
  if (CMainFrame* frame = commands::MainFrame()) frame->PushTool(kAreaMovieTool);
}

void CMVDoc::OnRenderSequence() {
  RenderSequenceDialog dialog;
  dialog.DoModal();
}

void CMVDoc::OnUpdateSequenceCommand(CCmdUI* ui) {
  const bool moving = AnimationModeFlag != 0 || RotoscopeSources.HasUsedPicture();
  ui->Enable(moving && !commands::Busy());
}

void CMVDoc::OnSparkleSwitch() { SparkleSwitch = SparkleSwitch ? 0 : 1; }

void CMVDoc::OnUpdateSparkleSwitch(CCmdUI* ui) {
  ui->SetCheck(SparkleSwitch ? 1 : 0);
  ui->Enable(!commands::Busy());
}

void CMVDoc::OnSparkleSettings() {
  SparkleSettingsDialog dialog;
  dialog.values = RendererSparkleValues();
  if (dialog.DoModal() == IDOK) StoreSparkleValues(dialog.values, SparkleSwitch);
}
