// The scene operations that animation effects drive: object and camera
// transforms, colours, show and hide, metamorphoses, texture morphs and page
// effects. The program installs the core stores' implementation; tests may
// install a recording one.
#pragma once

#include <cstdint>

#include "images/file_path.h"
#include "images/image_registry.h"

// The playback options word; bits: 0 page effects, 1 texture morphs, 2
// metamorphoses, 5 only cameras are animated, 8 the rotoscoping block is
// written.
inline constexpr std::uint32_t kPlaybackDefaults = 0x74F;
inline constexpr std::uint32_t kPlayPageEffects = 0x1;
inline constexpr std::uint32_t kPlayTextureMorphs = 0x2;
inline constexpr std::uint32_t kPlayMetamorphoses = 0x4;
inline constexpr std::uint32_t kPlayCamerasOnly = 0x20;
inline constexpr std::uint32_t kPlayWriteRotoscoping = 0x100;
extern std::uint32_t PlaybackOptions;

inline constexpr int kPageEffectBlockSize = 256;

struct MovieSettingsRecord;

class AnimScene {
 public:
  virtual ~AnimScene() = default;

  virtual void SetCurrentObject(std::int16_t handle) = 0;
  virtual std::int16_t ActiveCamera() = 0;
  virtual void SetActiveCamera(std::int16_t handle) = 0;
  virtual std::int16_t MainCamera() = 0;

  // Points of the axis operations are in the current object's (or camera's) frame.
  virtual void TransformCurrentObject(double angle, const float p1[3], const float p2[3]) = 0;
  virtual void TranslateCurrentObject(double dx, double dy, double dz) = 0;
  virtual void ScaleObjectAboutPivot(double sx, double sy, double sz) = 0;
  virtual void ScaleCurrentObjectInSceneAxes(double sx, double sy, double sz) = 0;
  virtual void StretchCurrentObject(const float p1[3], const float p2[3], double factor) = 0;
  // Amounts added to the current object's red, green, blue and transparency
  // bytes, each sum truncated and held within 0..255.
  virtual void AddObjectColor(double red, double green, double blue, double transparency) = 0;
  virtual void AddObjectHighlight(double shininess, double roughness) = 0;
  virtual void AddLightConeAngle(std::int16_t handle, double delta) = 0;

  virtual void ZoomActiveCamera(double factor) = 0;
  virtual void TranslateCamera(double dx, double dy, double dz) = 0;
  // The line in the camera's z-mirrored world frame.
  virtual void RotateCameraAboutLine(double angle, const float p1[3], const float p2[3]) = 0;
  virtual void RotateCameraAboutPositionLine(double angle, const float p1[3], const float p2[3]) = 0;
  virtual void RotateCameraAboutAxisDirection(double angle, const float p1[3], const float p2[3]) = 0;
  // Moves the camera's position and target along its own axes.
  virtual void TrackCameraInOwnAxes(double dx, double dy, double dz) = 0;
  virtual void RotateCameraAboutCameraLine(double angle, const float p1[3], const float p2[3]) = 0;
  virtual void RotateCameraRotationAboutLine(double angle, const float p1[3], const float p2[3]) = 0;
  virtual void ChangeCameraPerspective(double delta) = 0;

  virtual void ShowObject(std::int16_t handle) = 0;
  virtual void HideObject(std::int16_t handle) = 0;
  virtual void MorphObjectToRecord(std::int16_t handle, int record, double weight) = 0;
  virtual void RestoreMorphVertices(std::int16_t handle) = 0;
  // Splits a morph record at the fraction: the number of the new record
  // for the remainder, or -1 when it cannot be split.
  virtual int SplitMorphRecord(int record, double fraction) = 0;
  // Makes the morph record that morphs back from the given one: its number,
  // or 0 when it cannot be made (a scene without a morph store makes none).
  virtual int CreateReverseMorph(int) { return 0; }
  virtual void TextureMorphObject(std::int16_t handle, double weight, const FilePath& target) = 0;
  virtual void ApplyPageEffect(int kind, std::int16_t handle, const std::uint8_t block[kPageEffectBlockSize],
                               double fraction) = 0;
  // The stored shape written back into the model (kind 0) or part (kind 1) of that key.
  virtual int RestoreShapeSnapshot(std::int16_t key, std::int32_t offset, int kind) = 0;
  virtual void RegeneratePartMesh(std::int16_t part) = 0;

  // What reading and saving animation scripts does to the scene; the core
  // stores' operations unless a scene overrides them.
  // 1 when the user pressed Escape since the last poll.
  virtual int PollAbort();
  virtual int LoadModelFile(const FilePath& path);
  virtual int LoadGroupFile(const FilePath& path);
  virtual int SaveModelFile(const FilePath& path);
  virtual void GetSelectionCenter(float center[3]);
  virtual void SelectOnlyObject(std::int16_t handle);
  // The parameter lines of a named Efx block, six slots of 60 characters.
  virtual void PageEffectRecordFromText(std::int16_t handle, char (*lines)[60]);
  // The object's metamorphosis record for a script's number; 0 when none.
  virtual int MorphRecordForNumber(std::int16_t handle, int number);
  virtual int MorphRecordExists(std::int16_t handle, int record);
  virtual void CloseMorphFile();
  virtual void ApplyMovieSettings(const MovieSettingsRecord& settings);
  virtual void SetRenderFlagsMode(int mode);
  virtual void RedrawScene();
  // Entry index of the picture table that the group reader filled; empty
  // when there is none.
  virtual ImageHandle GetScriptPicture(int index);
  // Asks the user for a file that is not at its recorded path; 1 when found,
  // the path then naming it.
  virtual int LocateMissingFile(FilePath& path);
};

// Where the movie settings a project carries come from and go: the
// program's output code. Without one, the script reader's record
// (ScriptMovieSettings) is written back as it was read.
class MovieSettingsKeeper {
 public:
  virtual ~MovieSettingsKeeper() = default;
  // The block the project writer writes.
  virtual MovieSettingsRecord CurrentMovieSettings() = 0;
  // A block the script reader read, its scene length not zero.
  virtual void ApplyMovieSettings(const MovieSettingsRecord& settings) = 0;
};
// nullptr: none again.
void InstallMovieSettingsKeeper(MovieSettingsKeeper* keeper);
MovieSettingsKeeper* InstalledMovieSettingsKeeper();

// The installed scene (the core stores' implementation unless one was installed).
AnimScene& AnimSceneOps();
// Installs the scene (nullptr: the core stores' implementation again).
void InstallAnimScene(AnimScene* scene);
// Whether the scene is the core stores' implementation.
bool AnimSceneIsCore(const AnimScene& scene);

// Scales the current object's transform about its pivot in scene axes: the
// ancestors' part of its world matrix is taken out for unequal factors.
void ScaleCurrentObjectInSceneAxes(double sx, double sy, double sz);
