#include "geometry/object_settings.h"

#include <cmath>
#include <memory>

#include "geometry/link_lists.h"
#include "geometry/link_records.h"
#include "geometry/map_installation.h"
#include "geometry/model_store.h"
#include "geometry/object_rotation.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "geometry/services.h"
#include "scene/current_object.h"
#include "scene/selection_filters.h"

namespace {

constexpr int kUndoAppearance = 24;
constexpr int kAnimRed = 42;
constexpr int kAnimGreen = 43;
constexpr int kAnimBlue = 44;
constexpr int kAnimHighlightIntensity = 46;
constexpr int kAnimHighlightWidth = 47;
constexpr int kAnimObjectFlags = 37;
constexpr int kModelByteValueCode = 107;
constexpr std::uint32_t kStateMapKinds = 0x4 | 0x8 | 0x40;
constexpr std::uint32_t kPolygonSmooth = 0x20;
constexpr std::uint32_t kColourMask = kSettingRed | kSettingGreen | kSettingBlue | kSettingTransparency;

// The record of an object in use, or null.
ObjectRecord* FindObjectInUse(std::int16_t handle) {
  ObjectRecord* record = GetObjectRecord(handle);
  return record != nullptr && ObjectInUse(*record) ? record : nullptr;
}

void RecordValue(int code, std::int16_t handle, double value) {
  const double values[1] = {value};
  Services().AnimRecordChange(code, handle, values);
}

// Models of these kinds keep their surface bit when they turn opaque.
bool ModelKeepsSurfaceWhenOpaque() {
  std::uint16_t value = 0;  // the getter widens the byte to 16 bits
  if (GetModelAttr(CurrentModelIndex, kModelByteValueCode, &value) != 0) return false;
  return value == 7 || value == 8 || value == 11 || value == 12;
}

void ApplyColour(const ObjectTextSettings& settings, std::int16_t handle, ObjectRecord* record, int refresh) {
  const std::uint32_t m = settings.changeMask;
  const bool wasTransparent = record->color[3] != 0;
  if ((m & kSettingRed) != 0) record->color[0] = settings.red;
  if ((m & kSettingGreen) != 0) record->color[1] = settings.green;
  if ((m & kSettingBlue) != 0) record->color[2] = settings.blue;
  if ((m & kSettingTransparency) != 0) record->color[3] = settings.transparency;
  RecordValue(kAnimRed, handle, settings.red);
  RecordValue(kAnimGreen, handle, settings.green);
  RecordValue(kAnimBlue, handle, settings.blue);
  if (refresh != 0) Services().AnimUpdateObject(handle);

  const bool isTransparent = record->color[3] != 0;
  if ((m & kSettingTransparency) != 0 && wasTransparent != isTransparent) {
    record->flags &= ~kObjectSurfaceBit;
    if (!isTransparent && ModelKeepsSurfaceWhenOpaque()) record->flags |= kObjectSurfaceBit;
  }
}

// Surface modes 0..4 as the shading value and the variant bit; others change nothing.
void ApplySurfaceMode(ObjectRecord* record, int mode) {
  static constexpr std::uint32_t kShading[5] = {0, 1, 2, 3, 2};
  if (mode < 0 || mode > 4) return;
  record->flags = (record->flags & ~(kObjectShadingMask | kObjectShadingVariant)) | (kShading[mode] << 1);
  if (mode == 4) record->flags |= kObjectShadingVariant;
}

}  // namespace

ObjectTextSettings::ObjectTextSettings() { ResetFields(); }

ObjectTextSettings& ObjectTextSettings::Reinit() {
  ResetFields();
  changeMask = 0;
  return *this;
}

void ObjectTextSettings::ResetFields() {
  red = green = blue = 0;
  highlightIntensity = 0;
  highlightWidth = 0;
  transparency = 0;
  surfaceMode = 2;
  smoothingMode = 2;
  surfaceMapName.Assign("");
  surfaceMapValueA = 0;
  surfaceMapValueB = 1;
  for (int& option : surfaceMapOptions) option = 0;
  mapSwitch = 0;
  mapScalePercent = 0;
  pictureMapName.Assign("");
  pictureMapValueA = 0;
  pictureMapValueB = 1;
  pictureMapSizePercent = 100;
  environmentMapKind = 0;
}

void ObjectTextSettings::Clear() {
  ResetFields();
  for (std::uint32_t bit = kSettingRed; bit <= kSettingEnvironmentMap; bit <<= 1) changeMask &= ~bit;
}

void ObjectTextSettings::LoadColour(std::int16_t handle) {
  const ObjectRecord* record = FindObjectInUse(handle);
  red = record != nullptr ? record->color[0] : 0;
  green = record != nullptr ? record->color[1] : 0;
  blue = record != nullptr ? record->color[2] : 0;
  transparency = record != nullptr ? record->color[3] : 0;
}

int ApplyObjectSettings(const ObjectTextSettings& settings, std::int16_t handle, ObjectTextSettings& current,
                        int recordUndo, int refresh) {
  ObjectRecord* record = FindObjectInUse(handle);
  if (record == nullptr) return -1;
  const std::uint32_t m = settings.changeMask;
  if (recordUndo != 0) Services().RecordUndo(kUndoAppearance, handle, {});

  if ((m & kColourMask) != 0) ApplyColour(settings, handle, record, refresh);
  if ((m & kSettingHighlightIntensity) != 0) {
    record->surfaceLevel = settings.highlightIntensity;
    RecordValue(kAnimHighlightIntensity, handle, record->surfaceLevel);
  }
  if ((m & kSettingHighlightWidth) != 0) {
    record->surfaceSpread = static_cast<float>(HighlightExponent(settings.highlightWidth));
    RecordValue(kAnimHighlightWidth, handle, record->surfaceSpread);
  }
  if ((m & kSettingSurfaceMode) != 0) ApplySurfaceMode(record, settings.surfaceMode);
  if ((m & kSettingSmoothing) != 0) ApplySmoothingMode(handle, settings.smoothingMode);

  // Maps of the kinds about to be applied lose their old links first.
  std::uint32_t categories = 0;
  if ((m & kSettingSurfaceMap) != 0) categories |= kMapCategorySurface;
  if ((m & kSettingPictureMap) != 0) categories |= kMapCategoryPicture;
  if ((m & kSettingEnvironmentMap) != 0) categories |= kMapCategoryEnvironment;
  if (categories != 0) Services().ProcessSurfaceLinks(categories, 0, recordUndo);

  // The current settings carry the map names and values the maps are loaded from.
  if ((m & kSettingSurfaceMap) != 0) {
    current.surfaceMapName.Assign(settings.surfaceMapName);
    if ((m & kSettingSurfaceMapA) != 0) current.surfaceMapValueA = settings.surfaceMapValueA;
    if ((m & kSettingSurfaceMapB) != 0) current.surfaceMapValueB = settings.surfaceMapValueB;
    ImageHandle image;
    if (!current.surfaceMapName.IsEmpty() && Services().FindOrLoadPicture(current.surfaceMapName.GetText(), &image) == 0)
      ApplySurfaceMap(settings, image, recordUndo);
  }
  if ((m & kSettingPictureMap) != 0) {
    current.pictureMapName.Assign(settings.pictureMapName);
    if ((m & kSettingPictureMapA) != 0) current.pictureMapValueA = settings.pictureMapValueA;
    if ((m & kSettingPictureMapB) != 0) current.pictureMapValueB = settings.pictureMapValueB;
    ImageHandle image;
    if (!current.pictureMapName.IsEmpty() && Services().FindOrLoadPicture(current.pictureMapName.GetText(), &image) == 0)
      ApplyPictureMap(settings, image, recordUndo);
  }
  if ((m & kSettingEnvironmentMap) != 0 && settings.environmentMapKind != 0) ApplyEnvironmentMap(settings, recordUndo);
  SceneChangedFlag = 1;
  return 0;
}

void ApplySmoothingMode(std::int16_t handle, int mode) {
  if (mode == 2) {
    Services().AutoSmoothCurrentModel(0);
    return;
  }
  ObjectRecord* record = FindObjectInUse(handle);
  if (record == nullptr || (mode != 0 && mode != 1)) return;
  const ModelRecord* model = GetModelRecord(record->dataIndex);
  if (model != nullptr && ObjectKind(*record) == kKindMesh) {
    for (std::int32_t i = 0; i < model->polygonCount; ++i) {
      ModelPolygon* polygon = GetModelPolygon(record->dataIndex, i);
      if (polygon == nullptr) break;
      polygon->flags = mode == 1 ? (polygon->flags | kPolygonSmooth) : (polygon->flags & ~kPolygonSmooth);
    }
  }
  record->state &= ~kStateSmoothingComputed;
  record->flags &= ~kObjectMixedSmoothing;
}

void ApplyObjectSettingsToAll(const ObjectTextSettings& settings, int recordUndo, int refresh) {
  SelectionManager& manager = TheSelectionManager();
  const int n = manager.Count(IsNotGroupObject);
  if (n == 0) return;
  const std::unique_ptr<std::int16_t[]> list = manager.List(IsNotGroupObject);
  if (list == nullptr) return;

  if (refresh != 0) {
    for (int i = 0; i < n && StopFlag == 0; ++i) {
      SetCurrentObject(list[i]);
      ReloadActiveCamera();
    }
  }
  for (int i = 0; i < n && StopFlag == 0; ++i) {
    const std::int16_t h = list[i];
    ObjectTextSettings current;
    SetCurrentObject(h);
    const int reducedZoom = Services().IsReducedZoomOn();
    const ObjectRecord* record = FindObjectInUse(h);
    if (record != nullptr && ObjectKind(*record) != kKindLight)
      ApplyObjectSettings(settings, h, current, recordUndo, refresh);
    Services().SetReducedZoomAndRedraw(reducedZoom);
    if (refresh != 0) {
      RecalcCameraView(1);
      Services().AnimUpdateObject(h);
    }
  }
}

void UpdateObjectMapFlags(int allLinks) {
  const std::int16_t handle = CurrentObjectHandle;
  ObjectRecord* object = FindObjectInUse(handle);
  if (object == nullptr) return;
  std::uint32_t bits = 0;
  const auto consider = [&bits](const LinkRecord* link) {
    if (link == nullptr || link->useCount == 0 || (link->flags & kLinkInUse) == 0) return;
    static constexpr std::uint32_t kKindBits[4] = {0, 0x8, 0x40, 0x4};
    bits |= kKindBits[(link->flags >> 8) & 3];
  };
  if (allLinks != 0) {
    for (std::int32_t i = 0; const LinkRecord* link = GetLinkRecord(i); ++i)
      if (static_cast<std::int16_t>(link->values816to819[0]) == handle) consider(link);
  } else if (const ModelRecord* model = GetModelRecord(CurrentModelIndex)) {
    for (std::int32_t position = 0; position < model->leadingLinkCount; ++position) {
      std::uint16_t number = 0xFFFF;
      if (GetModelLinkIndex(CurrentModelIndex, position, &number) == 0) consider(GetLinkRecord(number));
    }
  }
  if (bits == 0) return;
  object->state = (object->state & ~kStateMapKinds) | bits;
  RecordValue(kAnimObjectFlags, handle, object->state & 0xFFF);
}

int GetObjectColour(std::int16_t handle, std::uint8_t* red, std::uint8_t* green, std::uint8_t* blue) {
  const ObjectRecord* record = FindObjectInUse(handle);
  if (record == nullptr) return -1;
  *red = record->color[0];
  *green = record->color[1];
  *blue = record->color[2];
  return 0;
}

int SetObjectColour(std::int16_t handle, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  ObjectRecord* record = FindObjectInUse(handle);
  if (record == nullptr) return -1;
  record->color[0] = red;
  record->color[1] = green;
  record->color[2] = blue;
  record->color[3] = 0;
  return 0;
}

double HighlightExponent(double width) { return std::pow(5.0, 2.0 * (1.0 - width)) - 0.9; }

double StrengthToValue(std::int32_t v) { return v / 127.0; }
std::int32_t ValueToStrength(double value) { return static_cast<std::int32_t>(value * 127.0); }
double FactorToPercent(double factor) { return (factor - 1.0) * 100.0 + 0.0001; }
double PercentToFactor(double percent) { return 1.0 + percent / 100.0; }

void SizePercentLimits(double percent, double a, double b, double limits[4]) {
  limits[0] = limits[1] = (50.0 - percent / 2.0) * a / 100.0;
  limits[2] = limits[3] = (50.0 + percent / 2.0) * b / 100.0;
}
