/*
 * Writes a project as two files, the model first and the script after it. In animation mode the
 * scene is set aside in the kSnapshotD snapshots, evaluated for the model file and put back before
 * the script is composed. RememberSceneState and RestoreSceneState share those snapshots and two
 * remembered handles, so they must be called as a pair. The script is composed completely in
 * memory and goes to SaveScriptFile only if that succeeded.
 */
#include "animation/script_save.h"

#include <cstring>

#include "animation/anim_scene.h"
#include "animation/anim_state.h"
#include "animation/compile.h"
#include "animation/script_file.h"
#include "animation/script_names.h"
#include "animation/script_reader.h"
#include "animation/script_writer.h"
#include "animation/snapshots.h"
#include "animation/timing.h"
#include "animation/upkeep.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "images/scene_context.h"
#include "scene/camera_records.h"
#include "scene/light_records.h"

namespace {

std::int16_t rememberedCurrent = -1;
std::int16_t rememberedCamera = -1;

bool IsCamera(const ObjectRecord& o) { return ObjectKind(o) == kKindCamera || ObjectKind(o) == kKindSystemCamera; }

}  // namespace

extern "C" {

int BuildOptionEnabled() { return 1; }

void RememberSceneState() {
  AnimSnapshotCreateObjects(kSnapshotD);
  AnimSnapshotCreateCameras(kSnapshotD);
  AnimSnapshotCreateLights(kSnapshotD);
  rememberedCurrent = CurrentObjectHandle;
  rememberedCamera = AnimSceneOps().MainCamera();
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const ObjectRecord* o = GetObjectRecordRaw(static_cast<std::int16_t>(h));
    if (o == nullptr) continue;
    if (AnimSnapshotHasObject(kSnapshotD, static_cast<std::int16_t>(h)) != 0)
      AnimSnapshotSetObject(kSnapshotD, o, static_cast<std::int16_t>(h));
    if (!ObjectInUse(*o) || o->dataIndex < 0) continue;
    if (IsCamera(*o)) {
      CameraRecord camera;
      // The record copy functions return 0 on success, the reverse of the snapshot getters in
      // RestoreSceneState.
      if (GetCameraRecordCopy(static_cast<std::uint16_t>(o->dataIndex), &camera) == 0)
        AnimSnapshotSetCamera(kSnapshotD, &camera, o->dataIndex);
    } else if (ObjectKind(*o) == kKindLight) {
      LightRecord light;
      if (GetLightRecordCopy(static_cast<std::uint16_t>(o->dataIndex), &light) == 0)
        AnimSnapshotSetLight(kSnapshotD, &light, o->dataIndex);
    }
  }
}

void RestoreSceneState() {
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const std::int16_t handle = static_cast<std::int16_t>(h);
    ObjectRecord record;
    // The object record goes back first, so that the kind and dataIndex tested below are the
    // remembered ones and pick the matching camera or light entry.
    if (AnimSnapshotHasObject(kSnapshotD, handle) != 0 && AnimSnapshotGetObject(kSnapshotD, handle, &record) != 0)
      SetObjectRecordRaw(&record, handle);
    const ObjectRecord* o = GetObjectRecordRaw(handle);
    if (o == nullptr || !ObjectInUse(*o) || o->dataIndex < 0) continue;
    if (IsCamera(*o)) {
      CameraRecord camera;
      if (AnimSnapshotGetCamera(kSnapshotD, o->dataIndex, &camera) != 0)
        SetCameraRecord(static_cast<std::uint16_t>(o->dataIndex), &camera);
    } else if (ObjectKind(*o) == kKindLight) {
      LightRecord light;
      if (AnimSnapshotGetLight(kSnapshotD, o->dataIndex, &light) != 0)
        SetLightRecord(static_cast<std::uint16_t>(o->dataIndex), &light);
    }
  }
  // The snapshots are freed only after the loop has read them.
  AnimSnapshotFreeObjects(kSnapshotD);
  AnimSnapshotFreeCameras(kSnapshotD);
  AnimSnapshotFreeLights(kSnapshotD);
  CurrentObjectHandle = rememberedCurrent;
  AnimSceneOps().SetActiveCamera(rememberedCamera);
}

int WriteAnimationScript(const FilePath* project) {
  if (project == nullptr) return 0;
  // Clears an abort left from earlier work, so that it does not count against this save.
  AbortState = 0;
  AnimScene& scene = AnimSceneOps();
  FilePath model = *project;
  // The model keeps the project's path and name and differs only in the extension.
  std::memcpy(model.extension, ScriptFiles.files[kFileKindModel].extension, sizeof model.extension);
  if (AnimationModeFlag != 0) {
    RememberSceneState();
    float d = 0.0f;
    std::int32_t c = 0;
    AnimGetSceneLength(&d, &c);
    AnimEvaluateAll(0, d, c - 1, 0);
  }
  const int saved = scene.SaveModelFile(model);
  // Restored before the result is tested, so a failed model save also gets the scene back.
  if (AnimationModeFlag != 0) RestoreSceneState();
  if (saved == 0) return 0;
  if (AnimationModeFlag != 0) AnimCompileAllObjects();
  char relative[1024];
  if (model.GetRelativePath(relative, sizeof relative) == nullptr) return 0;
  char full[1024];
  if (project->GetFullPath(full, sizeof full) == nullptr) return 0;
  ScriptTextWriter writer;
  MovieSettingsKeeper* keeper = InstalledMovieSettingsKeeper();
  // Without an installed keeper, the settings of the last script read are written.
  const MovieSettingsRecord movie = keeper ? keeper->CurrentMovieSettings() : ScriptMovieSettings;
  int written = ComposeAnimationScript(writer, relative, movie);
  // Closed before the result is looked at, so that it also happens after a failed composition.
  scene.CloseMorphFile();
  if (written == 0) return 0;
  return SaveScriptFile(full, writer.Text().data(), static_cast<long>(writer.Text().size()));
}

}  // extern "C"
