// Rotoscoping blocks over arbitrary bytes: every IMAGE or BUFFER line hands
// the following lines to the block reader; a block that names a source maps
// a few scene times, is re-timed and written again. Missing files are never
// looked for.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "animation/anim_scene.h"
#include "animation/rotoscope_sources.h"
#include "images/memory_stream.h"

namespace {

// The scene's file side without a dialog: a missing file stays missing.
class NoDialogScene : public AnimScene {
 public:
  void SetCurrentObject(std::int16_t) override {}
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
  int LocateMissingFile(FilePath&) override { return 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static NoDialogScene scene;
  InstallAnimScene(&scene);
  // A copy of exactly the input's size, so a read outside it is caught.
  auto region = std::make_unique<std::uint8_t[]>(size);
  std::memcpy(region.get(), data, size);
  MemoryStream in(region.get() + 1, static_cast<std::int32_t>(size - 1));
  in.Open(nullptr, (data[0] & 16) != 0 ? 1 : 0);
  ScriptLineSource lines(in);
  const int version = data[0] & 7;
  char line[kShortLineSize];
  while (lines.Next(line, sizeof line)) {
    int rest = 0;
    char keyword[kShortLineSize];
    if (ReadScriptWord(line, &rest, keyword, sizeof keyword) == 0) continue;
    if (std::strcmp(keyword, "IMAGE") != 0 && std::strcmp(keyword, "BUFFER") != 0) continue;
    std::unique_ptr<AnimatedPictureSource> source = ReadRotoscopeBlock(lines, version);
    if (source == nullptr) continue;
    for (std::int32_t frame = 0; frame < 4; ++frame) {
      std::int32_t mapped = 0;
      source->MapFrame(frame, &mapped);
    }
    source->LastFrame();
    std::int32_t pending = data[0] & 8;
    RotoscopeRescaleTiming(&source->timing, static_cast<std::int32_t>(data[0] >> 5), 3, &pending);
    ScriptTextWriter writer;
    source->WriteSettings(writer);
  }
  InstallAnimScene(nullptr);
  return 0;
}
