/*
 * Carries out the undo journal's requests on the program's global scene state: the object table,
 * the selection, the active camera, the shadow switches and the background. Object edits depend on
 * order, because transforms of non-camera objects act on whichever object MakeCurrent chose last,
 * while camera moves switch the active camera for the length of the call. View settings travel as
 * bytes: shadow state is packed from the renderer's globals, and other types are copied to or from
 * slots in settings_. SceneUndo ties the journal's installation to its own lifetime.
 */
#include "scene/undo_scene.h"

#include <algorithm>
#include <cstring>

#include "geometry/model_store.h"
#include "geometry/object_rotation.h"
#include "geometry/object_store.h"
#include "geometry/object_transforms.h"
#include "geometry/scene_state.h"
#include "geometry/selection_deletion.h"
#include "geometry/services.h"
#include "images/scene_context.h"
#include "render/background.h"
#include "render/render_state.h"
#include "scene/camera_moves.h"
#include "scene/camera_objects.h"
#include "scene/camera_records.h"
#include "scene/current_object.h"
#include "scene/shadow_objects.h"

namespace {

// Bit in ObjectRecord::flags; the undeletable mark is kept separately, in ObjectRecord::state.
constexpr std::uint32_t kRecreated = 0x8000;

bool IsCamera(std::uint32_t kind) { return kind == kKindCamera || kind == kKindSystemCamera; }

// Runs a camera move with the object made the active camera, then restores the previous one.
template <typename Move>
void WithActiveCamera(std::int16_t handle, Move move) {
  const std::int16_t previous = ActiveCameraHandle;
  if (previous != handle) SetActiveCamera(handle);
  move();
  // A negative previous handle means there was no active camera to go back to, so the moved camera
  // then stays active.
  if (previous != handle && previous >= 0) SetActiveCamera(previous);
}

void ForEachObject(void (*change)(ObjectRecord&)) {
  // Goes by slot number up to the table's count and does not ask whether a slot is in use, so a
  // change passed here must be harmless on unused records.
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) change(*GetObjectRecord(static_cast<std::int16_t>(h)));
}

// Settings of types 31 and 33 to 37 by slot.
int SettingSlot(int type) { return type == 31 ? 0 : type - 32; }

constexpr int kShadowSetting = 36;

// The shadow state as the journal keeps it: the three switches the renderer
// tests (Shadows, the wall and floor's own, the lights'), the wall and floor
// switches, then the wall's depths and the floor's height as raw doubles;
// the last four bytes stay 0.
void PutWord(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
  // Lowest byte first whatever the host's byte order: 0x01020304 is stored as 04 03 02 01.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
  std::uint32_t value = 0;
  // Each byte is widened to 32 unsigned bits before the shift; promoted to plain int, a top byte
  // of 0x80 or more would shift into the sign bit.
  for (int i = 0; i < 4; ++i) value |= std::uint32_t{bytes[at + i]} << (8 * i);
  return value;
}

void GetShadowState(std::span<std::uint8_t> bytes) {
  std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
  // The last word starts at byte 40, so 44 bytes are the least that hold the state. A shorter
  // buffer is left all zero.
  if (bytes.size() < 44) return;
  PutWord(bytes, 0, ShadowsOn);
  PutWord(bytes, 4, PlainShadowsOn);
  PutWord(bytes, 8, static_cast<std::uint32_t>(LightShadowSwitch));
  PutWord(bytes, 12, static_cast<std::uint32_t>(TheShadowSettings.wallOn));
  PutWord(bytes, 16, static_cast<std::uint32_t>(TheShadowSettings.floorOn));
  std::uint32_t left[2], right[2], floor[2];
  TheShadowSettings.GetWallDepths(left, right);
  TheShadowSettings.GetFloorHeight(floor);
  // Each double is two 32-bit words, so the offsets step by 8: left depth at 20 to 27, right depth
  // at 28 to 35, floor height at 36 to 43. SetShadowState reads the same offsets, so both must
  // change together.
  for (const auto& [at, words] : {std::pair{20, left}, std::pair{28, right}, std::pair{36, floor}}) {
    PutWord(bytes, at, words[0]);
    PutWord(bytes, at + 4, words[1]);
  }
}

void SetShadowState(std::span<const std::uint8_t> bytes) {
  // A short buffer changes nothing, so the zeros GetShadowState leaves in one are never applied as
  // settings.
  if (bytes.size() < 44) return;
  ShadowsOn = Word(bytes, 0) != 0 ? 1 : 0;
  PlainShadowsOn = Word(bytes, 4) != 0 ? 1 : 0;
  LightShadowSwitch = static_cast<int>(Word(bytes, 8));
  TheShadowSettings.SetWallOn(static_cast<int>(Word(bytes, 12)));
  TheShadowSettings.SetFloorOn(static_cast<int>(Word(bytes, 16)));
  // The halves go back as raw words in the order they were read, so the doubles return bit for bit
  // with no rounding.
  TheShadowSettings.SetWallDepths(Word(bytes, 20), Word(bytes, 24), Word(bytes, 28), Word(bytes, 32));
  TheShadowSettings.SetFloorHeight(Word(bytes, 36), Word(bytes, 40));
}

}  // namespace

UndoObjectFacts SceneUndoBinding::Facts(std::int16_t handle) {
  UndoObjectFacts facts;
  const ObjectRecord* record = GetObjectRecord(handle);
  // An empty or unused slot answers with the defaults: not in use, kind 0, no model and no part.
  if (record == nullptr || !ObjectInUse(*record)) return facts;
  facts.inUse = true;
  facts.kind = ObjectKind(*record);
  ModelRecord model{};
  // The tests run left to right: dataIndex counts as a model index only for meshes and groups, and
  // the lookup runs only for a non-negative one. linkCount is then trusted only if the copy
  // succeeded.
  facts.hasModel = (facts.kind == kKindMesh || facts.kind == kKindGroup) && record->dataIndex >= 0 &&
                   GetModelRecordCopy(record->dataIndex, &model) == 0;
  facts.modelHasSurfaceLinks = facts.hasModel && model.linkCount > 0;
  facts.hasPart = record->partIndex >= 0;
  return facts;
}

// The leading :: reaches the global variable; inside the class the plain name would find this
// method.
bool SceneUndoBinding::ModelChangedSwitch() { return ::ModelChangedSwitch != 0; }
bool SceneUndoBinding::SceneChanged() { return SceneChangedFlag != 0; }
void SceneUndoBinding::SetSceneChanged(bool changed) { SceneChangedFlag = changed ? 1 : 0; }

void SceneUndoBinding::SaveSelection() { TheSelectionManager().SaveSelection(selection_, 0); }
void SceneUndoBinding::RestoreSelection() { TheSelectionManager().RestoreSelection(selection_); }
void SceneUndoBinding::ResetSelection() { TheSelectionManager().Reset(); }

void SceneUndoBinding::DropUnusedPictures() {
  if (g_sceneContext != nullptr) g_sceneContext->PurgeImages();
}

bool SceneUndoBinding::MakeCurrent(std::int16_t handle) {
  SetCurrentObject(handle);
  return handle == ActiveCameraHandle;
}

void SceneUndoBinding::RefreshActiveCamera() { ReloadActiveCamera(); }

void SceneUndoBinding::Translate(std::int16_t handle, double dx, double dy, double dz) {
  // The handle picks the branch, but the non-camera branch moves the current object, so
  // MakeCurrent must have been called with the same handle first. Rotate follows the same rule.
  if (IsCamera(ObjectKind(*GetObjectRecord(handle))))
    WithActiveCamera(handle, [&] { TranslateCamera(dx, dy, dz); });
  else
    TranslateCurrentObject(dx, dy, dz);
}

void SceneUndoBinding::Scale(double sx, double sy, double sz) { ScaleObjectAboutPivot(sx, sy, sz); }

void SceneUndoBinding::Stretch(double factor, const float a[3], const float b[3]) {
  StretchCurrentObject(a, b, factor);
}

void SceneUndoBinding::Rotate(std::int16_t handle, double angle, const float axis[6]) {
  if (IsCamera(ObjectKind(*GetObjectRecord(handle)))) {
    WithActiveCamera(handle, [&] {
      RotateCameraAboutCameraLine(angle, axis[0], axis[1], axis[2], axis[3], axis[4], axis[5]);
    });
  } else {
    RotateCurrentObjectAboutAxis(angle, axis[0], axis[1], axis[2], axis[3], axis[4], axis[5]);
  }
}

void SceneUndoBinding::Dolly(std::int16_t handle, double delta) {
  // There is no test of the kind here, unlike in Translate and Rotate, so the handle must belong
  // to a camera.
  WithActiveCamera(handle, [&] { DollyCamera(delta); });
}

std::uint32_t SceneUndoBinding::GetColor(std::int16_t handle) {
  const std::uint8_t* c = GetObjectRecord(handle)->color;
  // Byte 0 lands in the low bits: 10 20 30 FF becomes 0xFF302010. SetColor splits the value in the
  // same order, so a stored color returns unchanged.
  return std::uint32_t{c[0]} | std::uint32_t{c[1]} << 8 | std::uint32_t{c[2]} << 16 | std::uint32_t{c[3]} << 24;
}

void SceneUndoBinding::SetColor(std::int16_t handle, std::uint32_t color) {
  std::uint8_t* c = GetObjectRecord(handle)->color;
  for (int i = 0; i < 4; ++i) c[i] = static_cast<std::uint8_t>(color >> (8 * i));
}

void SceneUndoBinding::SelectObject(std::int16_t handle) { TheSelectionManager().Select(handle, 1); }

void SceneUndoBinding::DeleteSelection() { ::DeleteSelection(1, 0, 0); }

void SceneUndoBinding::MarkUndeletable(std::int16_t handle) { GetObjectRecord(handle)->state |= kStateUndeletable; }

void SceneUndoBinding::ClearUndeletableMarks() {
  ForEachObject([](ObjectRecord& record) { record.state &= ~kStateUndeletable; });
}

void SceneUndoBinding::ClearRecreatedMarks() {
  ForEachObject([](ObjectRecord& record) { record.flags &= ~kRecreated; });
}

bool SceneUndoBinding::AnimationMode() { return AnimationModeFlag != 0; }

void SceneUndoBinding::AnimRecordChange(int code, std::int16_t handle, std::span<const double> values) {
  Services().AnimRecordChange(code, handle, values);
}

void SceneUndoBinding::AnimUpdateObjectTree(std::int16_t handle) { Services().AnimUpdateObjectTree(handle, 0); }

void SceneUndoBinding::RedrawObject(std::int16_t handle) { Services().InvalidateObjectInView(handle); }

void SceneUndoBinding::RedrawScene() { Services().RedrawScene(); }

UndoBackground SceneViewState::GetBackground() {
  UndoBackground background;
  const SimpleString name = ::GetBackground(&background.mode, &background.values[0], &background.values[1],
                                            &background.values[2]);
  // The global call yields only three values; the fourth lives in its own variable and is carried
  // separately both ways.
  background.values[3] = BackgroundFourth;
  if (!name.IsEmpty()) background.picture.Set(name.GetText());
  return background;
}

void SceneViewState::SetBackground(const UndoBackground& background) {
  // Zero-filled so that a background without a picture passes an empty string on.
  char name[sizeof(FilePath)] = {};
  if (background.picture.name[0]) background.picture.GetFullPath(name, sizeof name);
  ::SetBackground(background.mode, background.values[0], background.values[1], background.values[2],
                  SimpleString(name), SuperblackLevel);
  BackgroundFourth = background.values[3];
}

void SceneViewState::GetSetting(int type, std::span<std::uint8_t> bytes) {
  if (type == kShadowSetting) return GetShadowState(bytes);
  const int slot = SettingSlot(type);
  // Type 33 gives slot 1 and type 37 gives slot 5, while type 30 gives -2 and is refused, leaving
  // the caller's bytes as they were.
  if (slot < 0 || slot >= 8) return;
  std::memcpy(bytes.data(), settings_[slot], std::min<std::size_t>(bytes.size(), sizeof settings_[slot]));
}

void SceneViewState::SetSetting(int type, std::span<const std::uint8_t> bytes) {
  if (type == kShadowSetting) return SetShadowState(bytes);
  const int slot = SettingSlot(type);
  if (slot < 0 || slot >= 8) return;
  // Copies the smaller of the two sizes, so a short span replaces only the start of the slot and a
  // long one cannot run into the next.
  std::memcpy(settings_[slot], bytes.data(), std::min<std::size_t>(bytes.size(), sizeof settings_[slot]));
}

SceneUndo::SceneUndo() { InstallUndoJournal(&journal_); }

SceneUndo::~SceneUndo() {
  // Removes the journal only if it is still the installed one, so another installed since stays in
  // place. This runs before journal_ is destroyed, so the global pointer never outlives it.
  if (InstalledUndoJournal() == &journal_) InstallUndoJournal(nullptr);
}
