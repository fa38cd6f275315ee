// A recording stand-in for the program's services and a fixed memory status,
// with a fixture that starts every test from a freshly reset model store.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "geometry/link_records.h"
#include "geometry/map_installation.h"
#include "geometry/memory_status.h"
#include "geometry/scene_state.h"
#include "geometry/services.h"
#include "images/scene_context.h"
#include "scene/undo_journal.h"

struct RecordedCall {
  std::string name;
  int code;
  std::int16_t handle;
};

class RecordingServices : public GeometryServices {
 public:
  void AskUser(int queryCode) override { Record("AskUser", queryCode, -1); }
  // Recorded, and passed on to the installed undo journal when there is one.
  void RecordUndo(int action, std::int16_t handle, std::span<const double> values) override {
    Record("RecordUndo", action, handle);
    if (UndoJournal* journal = InstalledUndoJournal()) journal->RecordUndo(action, handle, values);
  }
  void AnimRecordChange(int action, std::int16_t handle, std::span<const double> values) override {
    Record("AnimRecordChange", action, handle);
    changeValues.emplace_back(action, values.empty() ? 0.0 : values[0]);
  }
  void AnimObjectDeletedHook() override { Record("AnimObjectDeletedHook", 0, -1); }
  void AnimModelDeletedHook() override { Record("AnimModelDeletedHook", 0, -1); }
  void AnimResetScene() override { Record("AnimResetScene", 0, -1); }
  bool ResetSceneObjectPools() override {
    Record("ResetSceneObjectPools", 0, -1);
    return true;
  }
  void ResetSpecialCameras() override { Record("ResetSpecialCameras", 0, -1); }
  void ApplyDefaultTextSettings() override { Record("ApplyDefaultTextSettings", 0, -1); }
  void ApplyDefaultRenderSettings() override { Record("ApplyDefaultRenderSettings", 0, -1); }
  void GetDefaultAmbient(std::uint16_t percent[3], std::uint8_t* fourth) override {
    for (int c = 0; c < 3; ++c) percent[c] = ambientPercent[c];
    *fourth = 7;
  }
  void SetBackgroundValues(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) override {
    background = {a, b, c, d};
  }
  void MarkSceneNew() override { Record("MarkSceneNew", 0, -1); }
  // Both record the x translation of the matrix as their code.
  int DrawObjectWithMatrix(std::int16_t handle, const Matrix4& matrix) override {
    Record("DrawObjectWithMatrix", static_cast<int>(matrix.m[3]), handle);
    return 0;
  }
  void DrawObjectTree(std::int16_t first, const Matrix4& matrix) override {
    Record("DrawObjectTree", static_cast<int>(matrix.m[3]), first);
  }
  void SetLastCommandId(int id) override {
    Record("SetLastCommandId", id, -1);
    if (UndoJournal* journal = InstalledUndoJournal()) journal->SetLastCommandId(id);
  }
  void AnimUpdateObjectTree(std::int16_t handle, int with) override { Record("AnimUpdateObjectTree", with, handle); }
  void RenderDeviceUpdateObject(std::int16_t handle, int invalidate) override {
    Record("RenderDeviceUpdateObject", invalidate, handle);
  }
  void InvalidateObjectInView(std::int16_t handle) override { Record("InvalidateObjectInView", 0, handle); }
  void UpdateLightTransforms() override { Record("UpdateLightTransforms", 0, -1); }
  void AnimRebuildObject(std::int16_t handle, int withUndo) override { Record("AnimRebuildObject", withUndo, handle); }
  int HasVisibleAnimatedObject() override { return visibleAnimation; }
  void RenderDeviceForgetObjects(std::span<const std::int16_t> handles) override {
    Record("RenderDeviceForgetObjects", static_cast<int>(handles.size()), handles.empty() ? -1 : handles[0]);
  }
  void AnimForgetLight(std::int16_t handle) override { Record("AnimForgetLight", 0, handle); }
  void AnimUpdateObject(std::int16_t handle) override { Record("AnimUpdateObject", 0, handle); }
  void AutoSmoothCurrentModel(int mode) override { Record("AutoSmoothCurrentModel", mode, CurrentModelIndex); }
  std::int16_t CreateCameraObject(int kind) override;
  void RedrawScene() override { Record("RedrawScene", 0, -1); }
  void SetRenderFlagsMode(int mode) override { Record("SetRenderFlagsMode", mode, -1); }
  void RenderDeviceLensHook(float) override { Record("RenderDeviceLensHook", 0, -1); }
  void ComputeOutputRect(int rect[4]) override {
    for (int i = 0; i < 4; ++i) rect[i] = outputRect[i];
  }
  void GetBackgroundValues(std::uint16_t values[4]) override {
    for (int i = 0; i < 4; ++i) values[i] = backgroundValues[i];
  }

  std::uint16_t backgroundValues[4] = {0, 0, 0, 0};
  void SetViewUpdates(int on) override { Record("SetViewUpdates", on, -1); }
  void ResetRendererCaches() override { Record("ResetRendererCaches", 0, -1); }
  int IsReducedZoomOn() override { return reducedZoom; }
  void SetReducedZoomAndRedraw(int on) override { Record("SetReducedZoomAndRedraw", on, -1); }
  int RenderDeviceIsReady() override { return renderDeviceReady; }
  void ClearRenderStateFlag() override { Record("ClearRenderStateFlag", 0, -1); }
  void SetBackgroundPicture(const ImageHandle& picture) override {
    Record("SetBackgroundPicture", picture.GetEntry() == nullptr ? 0 : 1, -1);
  }

  void AnimRecordObjectValue(std::int16_t handle, int code, double value) override {
    Record("AnimRecordObjectValue", code, handle);
    objectValues.emplace_back(code, value);
  }
  // Answers the pictures registered by name in pictures, else 5 (cannot open).
  int FindOrLoadPicture(const char* fileName, ImageHandle* out) override {
    const auto found = pictures.find(fileName);
    if (found == pictures.end()) return 5;
    *out = found->second;
    return 0;
  }
  // Recorded with its first-time value; the next scripted answer, when there
  // is one, becomes the path (an empty answer declines).
  int AskForMapPicture(FilePath* path, int firstTime) override {
    Record("AskForMapPicture", firstTime, -1);
    if (pictureAnswers.empty()) return 0;
    const std::string answer = pictureAnswers.front();
    pictureAnswers.erase(pictureAnswers.begin());
    return !answer.empty() && path->Set(answer.c_str()) != nullptr ? 1 : 0;
  }
  ImageRegistry* PictureRegistry() override { return registry; }
  int PictureSequencesOn() override { return sequencesOn; }
  void AddRotoscopeSource(const ImageHandle& picture) override {
    Record("AddRotoscopeSource", picture.GetEntry() == nullptr ? 0 : 1, -1);
  }
  void InitMapRecord(LinkRecord* record) override {
    *record = LinkRecord{};
    record->values816to819[0] = 0xFFFF;
  }
  int MapOptionBit() override { return mapOptionBit; }
  void SetMapInstallMode(int value) override {
    Record("SetMapInstallMode", value, -1);
    mapInstallMode = value;
  }
  int MapInstallMode() override { return mapInstallMode; }
  void PrepareMapInstall(int groupFlag, int, std::uint16_t* useCount) override {
    Record("PrepareMapInstall", groupFlag, -1);
    *useCount = preparedCount;
  }
  // Keeps a copy of each record installed on the current object.
  void InstallMapRecord(LinkRecord* record, std::uint16_t polygon, int recordUndo) override {
    Record("InstallMapRecord", polygon, CurrentObjectHandle);
    installed.push_back({*record, recordUndo});
  }
  int FindMapLink(std::int16_t model, std::int16_t owner, std::uint32_t categories, int, LinkRecord* out) override {
    Record("FindMapLink", static_cast<int>(categories), model);
    return FindModelMapLink(model, owner, categories, out);
  }
  void AdjustMapImageUse(LinkRecord*, int mode) override { Record("AdjustMapImageUse", mode, -1); }
  void ProcessSurfaceLinks(std::uint32_t categories, int, int) override {
    Record("ProcessSurfaceLinks", static_cast<int>(categories), CurrentObjectHandle);
  }
  ImageHandle CreateEnvironmentPicture(int, int formatCode) override {
    Record("CreateEnvironmentPicture", formatCode, -1);
    return environmentPicture;
  }

  void AnimCopyObjectAnimation(std::int16_t destination, std::int16_t source) override {
    Record("AnimCopyObjectAnimation", source, destination);
  }
  void GatherPolygonVertexNormals(std::int16_t handle, std::int32_t polygon, const Matrix4& toView,
                                  std::vector<Vector3>& out) override;

  int Count(const std::string& name) const;
  void Clear() {
    calls.clear();
    changeValues.clear();
    objectValues.clear();
  }

  std::vector<RecordedCall> calls;
  // Action code and first value of each AnimRecordChange.
  std::vector<std::pair<int, double>> changeValues;
  // Attribute code and value of each AnimRecordObjectValue.
  std::vector<std::pair<int, double>> objectValues;
  struct InstalledMap {
    LinkRecord record;
    int recordUndo;
  };
  std::vector<InstalledMap> installed;
  std::map<std::string, ImageHandle> pictures;
  ImageRegistry* registry = nullptr;
  int sequencesOn = 0;
  std::vector<std::string> pictureAnswers;
  ImageHandle environmentPicture;
  int mapOptionBit = 0;
  int mapInstallMode = 1;
  std::uint16_t preparedCount = 1;
  std::uint16_t ambientPercent[3] = {100, 50, 0};
  std::vector<std::uint16_t> background;
  int outputRect[4] = {0, 0, 639, 479};
  int reducedZoom = 0;
  int visibleAnimation = 0;
  int renderDeviceReady = 0;

 private:
  void Record(const char* name, int code, std::int16_t handle) { calls.push_back({name, code, handle}); }
};

// A scene context whose abort poll asks a function: non-zero sets AbortState.
class ScriptedAbortContext : public SceneContext {
 public:
  explicit ScriptedAbortContext(std::function<int()> poll) : poll_(std::move(poll)) {}
  int PollUserAbort(int) override {
    if (AbortState == 0 && poll_() != 0) AbortState = 1;
    return AbortState != 0 ? 1 : 0;
  }

 private:
  std::function<int()> poll_;
};

class FixedMemoryStatus : public MemoryStatusSource {
 public:
  std::uint64_t AvailableBytes() const override {
    if (answersBeforeFailure == 0) return 0;
    if (answersBeforeFailure > 0) --answersBeforeFailure;
    return bytes;
  }
  std::uint64_t bytes = 1ull << 30;
  // When not negative: how many more queries see the memory before it runs out.
  mutable int answersBeforeFailure = -1;
};

// Installs the fakes and resets the model store; undoes both afterwards.
class GeometryFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  RecordingServices services;
  FixedMemoryStatus memory;
};
