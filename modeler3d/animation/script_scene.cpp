// The core stores' side of reading and saving animation scripts: model and
// group files, the selection, page-effect texts, the movie dialog and the
// Escape poll, as every scene has them unless it overrides them.
#include <platform/user/commdlg.h>

#include <cstring>
#include <string>

#include "animation/anim_scene.h"
#include "geometry/object_matrices.h"
#include "geometry/services.h"
#include "images/scene_context.h"
#include "scene/current_object.h"
#include "scene/group_stream.h"
#include "scene/model_file.h"
#include "scene/page_effects.h"

int AnimScene::PollAbort() { return PollContextAbort(); }

int AnimScene::LoadModelFile(const FilePath& path) { return ::LoadModelFile(path); }

int AnimScene::LoadGroupFile(const FilePath& path) { return ::LoadGroupFile(path, 1); }

int AnimScene::SaveModelFile(const FilePath& path) { return ::SaveModelFile(path); }

void AnimScene::GetSelectionCenter(float center[3]) { ::GetSelectionCenter(&center[0], &center[1], &center[2]); }

void AnimScene::SelectOnlyObject(std::int16_t handle) { ::SelectOnlyObject(handle); }

void AnimScene::PageEffectRecordFromText(std::int16_t handle, char (*lines)[60]) {
  SetPageEffectFromTexts(nullptr, handle, lines);
}

// The scene objects' morph store keeps no numbered records yet.
int AnimScene::MorphRecordForNumber(std::int16_t, int) { return 0; }

int AnimScene::MorphRecordExists(std::int16_t, int) { return 0; }

void AnimScene::CloseMorphFile() {}

namespace {

MovieSettingsKeeper* movieSettingsKeeper = nullptr;

}  // namespace

void InstallMovieSettingsKeeper(MovieSettingsKeeper* keeper) { movieSettingsKeeper = keeper; }

MovieSettingsKeeper* InstalledMovieSettingsKeeper() { return movieSettingsKeeper; }

// The movie dialog's settings belong to the output code that keeps them.
void AnimScene::ApplyMovieSettings(const MovieSettingsRecord& settings) {
  if (movieSettingsKeeper) movieSettingsKeeper->ApplyMovieSettings(settings);
}

void AnimScene::SetRenderFlagsMode(int mode) { Services().SetRenderFlagsMode(mode); }

void AnimScene::RedrawScene() { Services().RedrawScene(); }

// The group reader keeps no picture table yet.
ImageHandle AnimScene::GetScriptPicture(int) { return ImageHandle(); }

int AnimScene::LocateMissingFile(FilePath& path) {
  char file[260] = {};
  char name[96] = {};
  path.GetFileName(name, sizeof name);
  std::strncpy(file, name, sizeof file - 1);
  const std::string extension(path.Extension());
  const std::string filter = "(*." + extension + ")" + '\0' + "*." + extension + '\0' + '\0';
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = file;
  dialog.nMaxFile = sizeof file;
  dialog.lpstrTitle = name;
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  if (GetOpenFileNameA(&dialog) == FALSE) return 0;
  return path.Set(file) != nullptr ? 1 : 0;
}
