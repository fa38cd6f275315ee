// A scene that only logs the operations animation drives on it, one line a
// call with its numbers to three decimals.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "animation/anim_scene.h"

class RecordingScene : public AnimScene {
 public:
  void SetCurrentObject(std::int16_t h) override { Log("SetCurrentObject", {double(h)}); }
  std::int16_t ActiveCamera() override { return active; }
  void SetActiveCamera(std::int16_t h) override {
    active = h;
    Log("SetActiveCamera", {double(h)});
  }
  std::int16_t MainCamera() override { return mainCamera; }
  void TransformCurrentObject(double a, const float p[3], const float q[3]) override {
    Log("Rotate", {a, p[0], p[1], p[2], q[0], q[1], q[2]});
  }
  void TranslateCurrentObject(double x, double y, double z) override { Log("Translate", {x, y, z}); }
  void ScaleObjectAboutPivot(double x, double y, double z) override { Log("Scale", {x, y, z}); }
  void ScaleCurrentObjectInSceneAxes(double x, double y, double z) override { Log("SceneScale", {x, y, z}); }
  void StretchCurrentObject(const float[3], const float[3], double f) override { Log("Stretch", {f}); }
  void AddObjectColor(double r, double g, double b, double t) override { Log("Color", {r, g, b, t}); }
  void AddObjectHighlight(double s, double r) override { Log("Highlight", {s, r}); }
  void AddLightConeAngle(std::int16_t h, double d) override { Log("Cone", {double(h), d}); }
  void ZoomActiveCamera(double f) override { Log("Zoom", {f}); }
  void TranslateCamera(double x, double y, double z) override { Log("Track", {x, y, z}); }
  void RotateCameraAboutLine(double a, const float[3], const float[3]) override { Log("RotateCamera", {a}); }
  void RotateCameraAboutPositionLine(double a, const float[3], const float[3]) override {
    Log("RotateCameraAboutPosition", {a});
  }
  void RotateCameraAboutAxisDirection(double a, const float[3], const float[3]) override {
    Log("RotateCameraAboutDirection", {a});
  }
  void TrackCameraInOwnAxes(double x, double y, double z) override { Log("TrackOwn", {x, y, z}); }
  void RotateCameraAboutCameraLine(double a, const float[3], const float[3]) override { Log("Revolve", {a}); }
  void RotateCameraRotationAboutLine(double a, const float[3], const float[3]) override { Log("Pan", {a}); }
  void ChangeCameraPerspective(double d) override { Log("Perspective", {d}); }
  void ShowObject(std::int16_t h) override { Log("Show", {double(h)}); }
  void HideObject(std::int16_t h) override { Log("Hide", {double(h)}); }
  void MorphObjectToRecord(std::int16_t h, int r, double w) override { Log("Morph", {double(h), double(r), w}); }
  void RestoreMorphVertices(std::int16_t h) override { Log("RestoreMorphVertices", {double(h)}); }
  int SplitMorphRecord(int record, double fraction) override {
    Log("SplitMorph", {double(record), fraction});
    return splitRecord;
  }
  int CreateReverseMorph(int record) override {
    Log("ReverseMorph", {double(record)});
    return reverseRecord;
  }
  void TextureMorphObject(std::int16_t h, double w, const FilePath& p) override {
    Log("TextureMorph " + std::string(p.name), {double(h), w});
  }
  void ApplyPageEffect(int kind, std::int16_t h, const std::uint8_t[kPageEffectBlockSize], double f) override {
    Log("PageEffect", {double(kind), double(h), f});
  }
  int RestoreShapeSnapshot(std::int16_t key, std::int32_t offset, int kind) override {
    Log("RestoreShape", {double(key), double(offset), double(kind)});
    return 1;
  }
  void RegeneratePartMesh(std::int16_t part) override { Log("RegeneratePart", {double(part)}); }

  // The calls whose name starts with one of the prefixes.
  std::vector<std::string> Only(const std::vector<std::string>& prefixes) const {
    std::vector<std::string> kept;
    for (const std::string& call : calls) {
      for (const std::string& p : prefixes) {
        if (call.rfind(p, 0) == 0) {
          kept.push_back(call);
          break;
        }
      }
    }
    return kept;
  }

  std::vector<std::string> calls;
  std::int16_t active = -1;
  std::int16_t mainCamera = -1;
  int splitRecord = -1;
  int reverseRecord = 0;

 private:
  void Log(const std::string& name, std::initializer_list<double> values) {
    std::string line = name;
    for (double v : values) {
      char text[32];
      std::snprintf(text, sizeof text, " %.3f", v);
      line += text;
    }
    calls.push_back(line);
  }
};
