// The undo journal bound to the scene: the objects, their transforms, the
// cameras, the selection and the deletion of the stores; and the program's
// one journal with its snapshots, installed while it lives.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "geometry/selection_manager.h"
#include "scene/object_snapshots.h"
#include "scene/undo_journal.h"

// The background and view settings belong to the renderer and the views;
// until they are present a step keeps what was last set.
class UndoViewState {
 public:
  virtual ~UndoViewState() = default;
  virtual UndoBackground GetBackground() = 0;
  virtual void SetBackground(const UndoBackground& background) = 0;
  virtual void GetSetting(int type, std::span<std::uint8_t> bytes) = 0;
  virtual void SetSetting(int type, std::span<const std::uint8_t> bytes) = 0;
};

class SceneUndoBinding final : public UndoScene {
 public:
  explicit SceneUndoBinding(UndoViewState& view) : view_(view) {}

  UndoObjectFacts Facts(std::int16_t handle) override;
  bool ModelChangedSwitch() override;
  bool SceneChanged() override;
  void SetSceneChanged(bool changed) override;
  void SaveSelection() override;
  void RestoreSelection() override;
  void ResetSelection() override;
  void DropUnusedPictures() override;
  bool MakeCurrent(std::int16_t handle) override;
  void RefreshActiveCamera() override;
  void Translate(std::int16_t handle, double dx, double dy, double dz) override;
  void Scale(double sx, double sy, double sz) override;
  void Stretch(double factor, const float a[3], const float b[3]) override;
  void Rotate(std::int16_t handle, double angle, const float axis[6]) override;
  void Dolly(std::int16_t handle, double delta) override;
  std::uint32_t GetColor(std::int16_t handle) override;
  void SetColor(std::int16_t handle, std::uint32_t color) override;
  UndoBackground GetBackground() override { return view_.GetBackground(); }
  void SetBackground(const UndoBackground& background) override { view_.SetBackground(background); }
  void GetSetting(int type, std::span<std::uint8_t> bytes) override { view_.GetSetting(type, bytes); }
  void SetSetting(int type, std::span<const std::uint8_t> bytes) override { view_.SetSetting(type, bytes); }
  void SelectObject(std::int16_t handle) override;
  void DeleteSelection() override;
  void MarkUndeletable(std::int16_t handle) override;
  void ClearUndeletableMarks() override;
  void ClearRecreatedMarks() override;
  bool AnimationMode() override;
  void AnimRecordChange(int code, std::int16_t handle, std::span<const double> values) override;
  void AnimUpdateObjectTree(std::int16_t handle) override;
  void RedrawObject(std::int16_t handle) override;
  void RedrawScene() override;

 private:
  UndoViewState& view_;
  SavedSelection selection_;
};

// The program's view state: the background is the renderer's background
// store, so that undoing Set Background brings the old one back; the
// shadow setting (36) is the renderer's shadow switches with the shadow
// wall and floor, so that an undo brings back which lights cast shadows;
// the other settings are kept as they were given.
class SceneViewState final : public UndoViewState {
 public:
  UndoBackground GetBackground() override;
  void SetBackground(const UndoBackground& background) override;
  void GetSetting(int type, std::span<std::uint8_t> bytes) override;
  void SetSetting(int type, std::span<const std::uint8_t> bytes) override;

 private:
  std::uint8_t settings_[8][48] = {};
};

// The program's journal over the scene, created at start-up: installed for
// RecordUndo and SetLastCommandId while it lives.
class SceneUndo {
 public:
  SceneUndo();
  ~SceneUndo();
  SceneUndo(const SceneUndo&) = delete;
  SceneUndo& operator=(const SceneUndo&) = delete;
  UndoJournal& Journal() { return journal_; }

 private:
  SceneViewState view_;
  SceneUndoBinding binding_{view_};
  ObjectSnapshots snapshots_;
  UndoJournal journal_{binding_, snapshots_};
};
