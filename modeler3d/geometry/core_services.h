// The geometry core's own answers to its services: actions recorded in the
// installed undo journal, the animation engine's hooks, the image registry,
// and no view, pools, drawing or camera. The program derives its services
// from them; the installed services fall back to them.
#pragma once

#include <algorithm>

#include "animation/housekeeping.h"
#include "animation/motion_paths.h"
#include "animation/recording.h"
#include "animation/upkeep.h"
#include "geometry/link_records.h"
#include "geometry/map_installation.h"
#include "geometry/object_store.h"
#include "geometry/services.h"
#include "images/scene_context.h"
#include "scene/default_lights.h"
#include "scene/light_aiming.h"
#include "scene/light_symbols.h"
#include "scene/undo_journal.h"
#include "solids/text_settings.h"

// Implements the service interface for a geometry core running without views, a renderer or
// dialogs. Calls with a counterpart in the core are forwarded to it, undo calls go to the journal
// if one is installed, and picture calls go to the scene context if one exists. The rest do
// nothing or return a neutral answer, and output parameters are still filled where a caller would
// read them. The only state kept here is the map install mode.
class CoreGeometryServices : public GeometryServices {
 public:
  void AskUser(int) override {}
  void RecordUndo(int action, std::int16_t handle, std::span<const double> values) override {
    // Without an installed journal the action is dropped silently, so callers need not check for
    // one.
    if (UndoJournal* journal = InstalledUndoJournal()) journal->RecordUndo(action, handle, values);
  }
  void AnimRecordChange(int action, std::int16_t handle, std::span<const double> values) override {
    // The animation function gets a bare pointer with no length, so the values are copied into a
    // zero-filled array of fixed size. A shorter span leaves zeros at the end, and a longer one is
    // cut at kRecordValues.
    double padded[kRecordValues] = {};
    std::copy_n(values.begin(), std::min<std::size_t>(values.size(), kRecordValues), padded);
    ::AnimRecordChange(action, handle, padded);
  }
  void AnimObjectDeletedHook() override {}
  void AnimModelDeletedHook() override { AnimModelDeleted(); }
  void AnimResetScene() override {}
  // Reports success because there are no pools here to reset.
  bool ResetSceneObjectPools() override { return true; }
  void ResetSpecialCameras() override {}
  // The leading :: selects the free function; without it the name would find this method and call
  // itself forever. The other forwards to functions of the same name need it too.
  void ApplyDefaultTextSettings() override { ::ApplyDefaultTextSettings(); }
  void ApplyDefaultRenderSettings() override {}
  void GetDefaultAmbient(std::uint16_t percent[3], std::uint8_t* fourth) override {
    percent[0] = percent[1] = percent[2] = 0;
    *fourth = 0;
  }
  void SetBackgroundValues(std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t) override {}
  void MarkSceneNew() override {}
  int DrawObjectWithMatrix(std::int16_t, const Matrix4&) override { return 0; }
  void DrawObjectTree(std::int16_t, const Matrix4&) override {}
  void SetLastCommandId(int id) override {
    if (UndoJournal* journal = InstalledUndoJournal()) journal->SetLastCommandId(id);
  }
  void AnimUpdateObjectTree(std::int16_t handle, int withAncestors) override {
    ::AnimUpdateObjectTree(handle, withAncestors);
  }
  void RenderDeviceUpdateObject(std::int16_t, int) override {}
  void InvalidateObjectInView(std::int16_t) override {}
  void UpdateLightTransforms() override { ::UpdateLightTransforms(); }
  void AnimRebuildObject(std::int16_t handle, int withUndo) override { ::AnimRebuildObject(handle, withUndo); }
  int HasVisibleAnimatedObject() override { return ::HasVisibleAnimatedObject(); }
  void RenderDeviceForgetObjects(std::span<const std::int16_t>) override {}
  void AnimForgetLight(std::int16_t handle) override { AnimLightDeleted(handle); }
  void AnimUpdateObject(std::int16_t handle) override { ::AnimUpdateObject(handle); }
  void AutoSmoothCurrentModel(int) override {}
  // No camera object is made, and -1 tells the caller there is no handle.
  std::int16_t CreateCameraObject(int) override { return -1; }
  void RedrawScene() override {}
  // Writes a variable outside this class, so the mode is shared by everything that reads
  // RenderFlagsMode.
  void SetRenderFlagsMode(int mode) override { RenderFlagsMode = mode; }
  void RenderDeviceLensHook(float) override {}
  void ComputeOutputRect(int rect[4]) override { rect[0] = rect[1] = rect[2] = rect[3] = 0; }
  void GetBackgroundValues(std::uint16_t values[4]) override { values[0] = values[1] = values[2] = values[3] = 0; }
  void SetViewUpdates(int) override {}
  void ResetRendererCaches() override {}
  int IsReducedZoomOn() override { return 0; }
  void SetReducedZoomAndRedraw(int) override {}
  int RenderDeviceIsReady() override { return 0; }
  void ClearRenderStateFlag() override {}
  void SetBackgroundPicture(const ImageHandle&) override {}
  void AnimRecordObjectValue(std::int16_t handle, int code, double value) override {
    // Surface levels and the user value are floats; every other coded attribute a whole number.
    const float asFloat = static_cast<float>(value);
    // Both conversions run whatever the code, so the value must fit a 32-bit integer even when the
    // float is the one passed on. The fraction is cut off, not rounded: 3.9 becomes 3.
    const auto asWhole = static_cast<std::int32_t>(value);
    // The callee receives an untyped pointer, so the code alone tells it how to read the bytes. A
    // value of 0.5 under code 7 arrives as the float 0.5, but under code 9 as the integer 0.
    const bool isFloat = code == 6 || code == 7 || code == 8;
    ::AnimRecordObjectValue(handle, code, isFloat ? static_cast<const void*>(&asFloat) : &asWhole, 0);
  }
  int FindOrLoadPicture(const char* fileName, ImageHandle* out) override {
    constexpr int kCannotOpen = 5;
    // With no scene context the result is 5 and out is left as it was.
    return g_sceneContext != nullptr ? g_sceneContext->Registry().FindOrLoad(fileName, out) : kCannotOpen;
  }
  int AskForMapPicture(FilePath*, int) override { return 0; }
  ImageRegistry* PictureRegistry() override { return g_sceneContext != nullptr ? &g_sceneContext->Registry() : nullptr; }
  int PictureSequencesOn() override { return 0; }
  void AddRotoscopeSource(const ImageHandle&) override {}
  void InitMapRecord(LinkRecord* record) override {
    *record = LinkRecord{};
    // Must follow the reset of the whole record, which would otherwise overwrite this value.
    record->values816to819[0] = 0xFFFF;
  }
  int MapOptionBit() override { return 0; }
  void SetMapInstallMode(int value) override { mapInstallMode_ = value; }
  int MapInstallMode() override { return mapInstallMode_; }
  // The use count is 1 whatever the arguments, so the caller always has a defined number to work
  // with.
  void PrepareMapInstall(int, int, std::uint16_t* useCount) override { *useCount = 1; }
  void InstallMapRecord(LinkRecord*, std::uint16_t, int) override {}
  int FindMapLink(std::int16_t model, std::int16_t owner, std::uint32_t categories, int, LinkRecord* out) override {
    // The unnamed integer argument has no effect on the search.
    return FindModelMapLink(model, owner, categories, out);
  }
  void AdjustMapImageUse(LinkRecord* record, int mode) override {
    // A record whose picture yields no image has no count to adjust, so it is left alone.
    ImageSource* image = ImageHandle(record->picture).GetImage();
    if (image == nullptr) return;
    const std::uint16_t count = image->mapFlags.GetUseCount();
    if (mode == 1) image->mapFlags.SetUseCount(static_cast<std::uint16_t>(count + 1));
    // The test for zero keeps the 16-bit count from wrapping round to 65535. Modes other than 1
    // and 3 change nothing.
    if (mode == 3 && count > 0) image->mapFlags.SetUseCount(static_cast<std::uint16_t>(count - 1));
  }
  void ProcessSurfaceLinks(std::uint32_t, int, int) override {}
  ImageHandle CreateEnvironmentPicture(int, int) override { return ImageHandle(); }
  void AnimCopyObjectAnimation(std::int16_t, std::int16_t) override {}
  void GatherPolygonVertexNormals(std::int16_t handle, std::int32_t polygon, const Matrix4& toView,
                                  std::vector<Vector3>& out) override {
    // The normals are looked up by the object's data index, not its handle, so the handle must
    // have a record.
    PolygonFlatNormals(GetObjectRecord(handle)->dataIndex, polygon, toView, out);
  }

 private:
  int mapInstallMode_ = 0;
};
