/*
 * Writing and applying a settings block both start from the same two inputs, the application's
 * profile and its working area. With no application the profile is null and the area 640 by 480.
 */
#include "shell/document/program_movie_settings.h"

#include "output/movie_settings_block.h"
#include "shell/app/modeler_app.h"
#include "shell/document/main_frame.h"
#include "views/model_view.h"

namespace {

void CurrentArea(ModelerApp* app, int area[2]) {
  area[0] = 640, area[1] = 480;
  if (app) app->WorkingArea(area);
}

}  // namespace

MovieSettingsRecord ProgramMovieSettings::CurrentMovieSettings() {
  ModelerApp* app = TheModelerApp();
  int area[2];
  CurrentArea(app, area);
  return WriteMovieSettingsBlock(app ? app->Profile() : nullptr, area);
}

void ProgramMovieSettings::ApplyMovieSettings(const MovieSettingsRecord& settings) {
  ModelerApp* app = TheModelerApp();
  int area[2];
  CurrentArea(app, area);
  // A refused block ends here, before the view is touched; an accepted one may already have
  // changed the profile even if the size check below then stops.
  if (!ApplyMovieSettingsBlock(settings, app ? app->Profile() : nullptr, area)) return;
  // A working area of no pixels is no size a view can take.
  if (settings.workingXRes <= 0 || settings.workingYRes <= 0) return;
  auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
  if (ZTModelView* view = frame ? frame->GetActiveModelView() : nullptr)
    view->SetWorkingArea(settings.workingXRes, settings.workingYRes);
}
