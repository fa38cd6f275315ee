// A scene for the animation fuzz targets: every scene operation does
// nothing, model loads succeed without adding objects, group files and
// missing files are never looked for, Escape is never pressed, and picture 0
// of the script's picture table exists.
#pragma once

#include <memory>

#include "animation/anim_scene.h"
#include "animation/page_effect.h"
#include "images/image_buffer.h"

// Implements the AnimScene interface with fixed answers, so animation code can run without a
// model, a camera or a window, and no edit changes what a later query returns. Morph record
// numbers map to themselves and are reported as existing, which lets callers go on past those
// checks. PageEffectRecordFromText does real work: it passes its lines to PageEffectParse. The
// constructor prepares the one picture that GetScriptPicture hands out.
class FuzzScene : public AnimScene {
 public:
  FuzzScene() {
    picture_.image = std::make_unique<ImageBuffer>();
    picture_.valid = true;
  }
  void SetCurrentObject(std::int16_t) override {}
  // Stays -1 whatever SetActiveCamera was given: after a call with 3 it still answers -1.
  std::int16_t ActiveCamera() override { return -1; }
  void SetActiveCamera(std::int16_t) override {}
  std::int16_t MainCamera() override { return -1; }
  void TransformCurrentObject(double, const float[3], const float[3]) override {}
  void TranslateCurrentObject(double, double, double) override {}
  void ScaleObjectAboutPivot(double, double, double) override {}
  void ScaleCurrentObjectInSceneAxes(double, double, double) override {}
  void StretchCurrentObject(const float[3], const float[3], double) override {}
  void AddObjectColor(double, double, double, double) override {}
  void AddObjectHighlight(double, double) override {}
  void AddLightConeAngle(std::int16_t, double) override {}
  void ZoomActiveCamera(double) override {}
  void TranslateCamera(double, double, double) override {}
  void RotateCameraAboutLine(double, const float[3], const float[3]) override {}
  void RotateCameraAboutPositionLine(double, const float[3], const float[3]) override {}
  void RotateCameraAboutAxisDirection(double, const float[3], const float[3]) override {}
  void TrackCameraInOwnAxes(double, double, double) override {}
  void RotateCameraAboutCameraLine(double, const float[3], const float[3]) override {}
  void RotateCameraRotationAboutLine(double, const float[3], const float[3]) override {}
  void ChangeCameraPerspective(double) override {}
  void ShowObject(std::int16_t) override {}
  void HideObject(std::int16_t) override {}
  void MorphObjectToRecord(std::int16_t, int, double) override {}
  void RestoreMorphVertices(std::int16_t) override {}
  int SplitMorphRecord(int, double) override { return -1; }
  void TextureMorphObject(std::int16_t, double, const FilePath&) override {}
  void ApplyPageEffect(int, std::int16_t, const std::uint8_t[kPageEffectBlockSize], double) override {}
  int RestoreShapeSnapshot(std::int16_t, std::int32_t, int) override { return 0; }
  void RegeneratePartMesh(std::int16_t) override {}

  int PollAbort() override { return 0; }
  int LoadModelFile(const FilePath&) override { return 1; }
  int LoadGroupFile(const FilePath&) override { return 0; }
  // Nothing reaches the disk, whatever path the animation names.
  int SaveModelFile(const FilePath&) override { return 0; }
  // All three components are written, since the caller's array may hold nothing defined before the
  // call.
  void GetSelectionCenter(float c[3]) override { c[0] = c[1] = c[2] = 0.0f; }
  void SelectOnlyObject(std::int16_t) override {}
  void PageEffectRecordFromText(std::int16_t handle, char (*lines)[60]) override { PageEffectParse(handle, lines); }
  int MorphRecordForNumber(std::int16_t, int number) override { return number; }
  // Answers 1 for every number, even the -1 that SplitMorphRecord returns.
  int MorphRecordExists(std::int16_t, int) override { return 1; }
  void ApplyMovieSettings(const MovieSettingsRecord&) override {}
  void SetRenderFlagsMode(int) override {}
  void RedrawScene() override {}
  // Any index but 0, negative ones included, gets a default-constructed handle.
  ImageHandle GetScriptPicture(int index) override { return index == 0 ? ImageHandle(&picture_) : ImageHandle(); }
  int LocateMissingFile(FilePath&) override { return 0; }

 private:
  // Handles are made from this member's address, so it belongs to the scene and not to a single
  // call.
  ImageHandle::Entry picture_;
};
