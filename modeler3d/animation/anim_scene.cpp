/*
 * Connects animation effects to the live object, camera and light records. AnimSceneOps returns
 * the installed scene, which is the core implementation unless InstallAnimScene has replaced it.
 * The core methods mostly forward to global functions, many of which act on the current object or
 * active camera, so the caller must select that first. The colour, highlight and scene-axis
 * scaling code edits the object record directly and raises SceneChangedFlag itself.
 */
#include "animation/anim_scene.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "animation/shape_snapshots.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_rotation.h"
#include "geometry/object_store.h"
#include "geometry/object_transforms.h"
#include "geometry/scene_state.h"
#include "scene/camera_moves.h"
#include "scene/camera_objects.h"
#include "scene/camera_records.h"
#include "scene/current_object.h"
#include "scene/generated_parts.h"
#include "scene/page_effects.h"
#include "solids/object_visibility.h"

// The default 0x74F switches on page effects, texture morphs, metamorphoses and rotoscoping
// output, and leaves the cameras-only bit 0x20 clear.
std::uint32_t PlaybackOptions = kPlaybackDefaults;

namespace {

// The sum is clamped before the cast, because converting an out-of-range double to a byte is
// undefined. 250 plus 10.7 truncates to 260 and gives 255. The negated comparison also sends a NaN
// to 0.
std::uint8_t AddClamped(std::uint8_t byte, double amount) {
  const double sum = std::trunc(byte + amount);
  if (!(sum > 0.0)) return 0;
  return sum >= 255.0 ? 255 : static_cast<std::uint8_t>(sum);
}

// The core stores: the live object, camera and light records.
class CoreScene final : public AnimScene {
 public:
  // The leading :: selects the global function; without it the method would call itself without
  // end. The same holds for the other forwards whose name and parameters match.
  void SetCurrentObject(std::int16_t handle) override { ::SetCurrentObject(handle); }
  std::int16_t ActiveCamera() override { return ActiveCameraHandle; }
  void SetActiveCamera(std::int16_t handle) override {
    // A negative handle leaves the active camera as it is.
    if (handle >= 0) ::SetActiveCamera(handle);
  }
  std::int16_t MainCamera() override { return SceneCameraHandle; }

  void TransformCurrentObject(double angle, const float p1[3], const float p2[3]) override {
    ::TransformCurrentObject(angle, p1[0], p1[1], p1[2], p2[0], p2[1], p2[2]);
  }
  void TranslateCurrentObject(double dx, double dy, double dz) override { ::TranslateCurrentObject(dx, dy, dz); }
  void ScaleObjectAboutPivot(double sx, double sy, double sz) override { ::ScaleObjectAboutPivot(sx, sy, sz); }
  void ScaleCurrentObjectInSceneAxes(double sx, double sy, double sz) override {
    ::ScaleCurrentObjectInSceneAxes(sx, sy, sz);
  }
  void StretchCurrentObject(const float p1[3], const float p2[3], double factor) override {
    ::StretchCurrentObject(p1, p2, factor);
  }
  void AddObjectColor(double red, double green, double blue, double transparency) override {
    ObjectRecord* object = GetObjectRecordRaw(CurrentObjectHandle);
    if (object == nullptr) return;
    const double amounts[4] = {red, green, blue, transparency};
    // The bytes hold red, green, blue and transparency in that order. Fractions are not carried
    // between calls: 100 plus 0.5 stays 100, while 100 minus 0.5 becomes 99.
    for (int c = 0; c < 4; ++c) object->color[c] = AddClamped(object->color[c], amounts[c]);
    SceneChangedFlag = 1;
  }
  // Unlike the colour bytes, these levels are floats, so fractions accumulate over calls and no
  // range is enforced here.
  void AddObjectHighlight(double shininess, double roughness) override {
    ObjectRecord* object = GetObjectRecordRaw(CurrentObjectHandle);
    if (object == nullptr) return;
    object->surfaceLevel = static_cast<float>(object->surfaceLevel + shininess);
    object->surfaceSpread = static_cast<float>(object->surfaceSpread + roughness);
    SceneChangedFlag = 1;
  }
  void AddLightConeAngle(std::int16_t handle, double delta) override { AddToLightConeAngle(handle, delta); }

  void ZoomActiveCamera(double factor) override { ZoomCameraLens(factor); }
  void TranslateCamera(double dx, double dy, double dz) override { ::TranslateCamera(dx, dy, dz); }
  void RotateCameraAboutLine(double angle, const float p1[3], const float p2[3]) override {
    ::RotateCameraAboutLine(angle, p1[0], p1[1], p1[2], p2[0], p2[1], p2[2]);
  }
  void RotateCameraAboutPositionLine(double angle, const float p1[3], const float p2[3]) override {
    ::RotateCameraAboutPositionLine(angle, p1[0], p1[1], p1[2], p2[0], p2[1], p2[2]);
  }
  void RotateCameraAboutAxisDirection(double angle, const float p1[3], const float p2[3]) override {
    ::RotateCameraAboutAxisDirection(angle, p1[0], p1[1], p1[2], p2[0], p2[1], p2[2]);
  }
  void TrackCameraInOwnAxes(double dx, double dy, double dz) override { MoveCameraInOwnFrame(dx, dy, dz); }
  void RotateCameraAboutCameraLine(double angle, const float p1[3], const float p2[3]) override {
    ::RotateCameraAboutCameraLine(angle, p1[0], p1[1], p1[2], p2[0], p2[1], p2[2]);
  }
  void RotateCameraRotationAboutLine(double angle, const float p1[3], const float p2[3]) override {
    ::RotateCameraRotationAboutLine(angle, p1[0], p1[1], p1[2], p2[0], p2[1], p2[2]);
  }
  void ChangeCameraPerspective(double delta) override { DollyCamera(delta); }

  void ShowObject(std::int16_t handle) override { ::ShowObject(handle); }
  void HideObject(std::int16_t handle) override { ::HideObject(handle); }
  // Metamorphosis records and texture morphs belong to the scene objects'
  // morph store, which keeps no records yet: nothing moves.
  void MorphObjectToRecord(std::int16_t, int, double) override {}
  void RestoreMorphVertices(std::int16_t) override {}
  int SplitMorphRecord(int, double) override { return -1; }
  void TextureMorphObject(std::int16_t, double, const FilePath&) override {}
  void ApplyPageEffect(int kind, std::int16_t handle, const std::uint8_t block[kPageEffectBlockSize],
                       double fraction) override {
    PageEffectParameters parameters;
    // The raw bytes are copied into a properly typed and aligned record, which must not be larger
    // than kPageEffectBlockSize. The effect receives a pointer to this copy, so the caller's block
    // stays unchanged.
    std::memcpy(&parameters, block, sizeof parameters);
    ::ApplyPageEffect(&kind, handle, &parameters, fraction);
  }
  int RestoreShapeSnapshot(std::int16_t key, std::int32_t offset, int kind) override {
    return ::RestoreShapeSnapshot(key, offset, kind);
  }
  void RegeneratePartMesh(std::int16_t part) override { ::RegeneratePartMesh(part); }
};

CoreScene core;
// Never null: it starts at core, and InstallAnimScene turns a null pointer back into core. That is
// why AnimSceneOps can dereference it unchecked.
AnimScene* installed = &core;

}  // namespace

AnimScene& AnimSceneOps() { return *installed; }

// Only the pointer is stored and nothing is deleted, so the caller keeps ownership and the scene
// must live until another one is installed.
void InstallAnimScene(AnimScene* scene) { installed = scene != nullptr ? scene : &core; }

bool AnimSceneIsCore(const AnimScene& scene) { return &scene == &core; }

void ScaleCurrentObjectInSceneAxes(double sx, double sy, double sz) {
  ObjectRecord* object = GetObjectRecordRaw(CurrentObjectHandle);
  if (object == nullptr) return;
  Matrix4 m = object->transform;
  Matrix4 ancestors;
  // Equal factors scale alike along any axes, so the ancestors' matrix would cancel out and the
  // detour through scene axes is skipped.
  const bool uniform = sx == sy && sy == sz;
  if (!uniform) {
    GetObjectWorldMatrix(CurrentObjectHandle, 0, &ancestors);
    m.Concatenate(ancestors);
  }
  Vector3 p;
  // The pivot is carried through the matrix as it stands now, so this must come before the
  // translations below change m.
  m.TransformPoint(p, object->pivot);
  // Moves the pivot to the origin, scales and moves it back, so the pivot stays put. With the
  // pivot at x = 5 and sx = 2, a point at 7 goes to 2, then 4, then 9.
  TranslateMatrix(m.m, -p.x, -p.y, -p.z);
  ScaleMatrix(m.m, sx, sy, sz);
  TranslateMatrix(m.m, p.x, p.y, p.z);
  if (!uniform) {
    // Takes the ancestors' part out again, since the record stores only the object's own
    // transform; left in, it would be applied twice.
    ancestors.Invert();
    m.Concatenate(ancestors);
  }
  // The work is done on a copy, so the record changes once, with the finished matrix.
  object->transform = m;
  SceneChangedFlag = 1;
}
