// One level of undo that toggles between undo and redo. Commands record each
// action before they change the scene; a replay reverses the actions newest
// first and records the reversal of the reversal, so the next replay redoes.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "images/file_path.h"
#include "scene/journal_block.h"

// The scene's background as the journal keeps it (356 bytes when stored).
struct UndoBackground {
  std::uint8_t mode = 0;
  FilePath picture;
  std::uint16_t values[4] = {};
  std::int32_t passMode = 0;
};
inline constexpr std::uint32_t kUndoBackgroundSize = 356;

struct UndoObjectFacts {
  bool inUse = false;
  std::uint32_t kind = 0;
  bool hasModel = false;
  bool modelHasSurfaceLinks = false;
  bool hasPart = false;
};

// What the journal does to the scene while recording and replaying.
class UndoScene {
 public:
  virtual ~UndoScene() = default;

  virtual UndoObjectFacts Facts(std::int16_t handle) = 0;
  virtual bool ModelChangedSwitch() = 0;
  virtual bool SceneChanged() = 0;
  virtual void SetSceneChanged(bool changed) = 0;
  virtual void SaveSelection() = 0;
  virtual void RestoreSelection() = 0;
  virtual void ResetSelection() = 0;
  virtual void DropUnusedPictures() = 0;

  // Makes the object current; true when it is the active camera.
  virtual bool MakeCurrent(std::int16_t handle) = 0;
  virtual void RefreshActiveCamera() = 0;
  // Cameras move through their own moves, with the camera made active for
  // the call; other objects through the current object's transforms.
  virtual void Translate(std::int16_t handle, double dx, double dy, double dz) = 0;
  virtual void Scale(double sx, double sy, double sz) = 0;
  virtual void Stretch(double factor, const float a[3], const float b[3]) = 0;
  virtual void Rotate(std::int16_t handle, double angle, const float axis[6]) = 0;
  virtual void Dolly(std::int16_t handle, double delta) = 0;
  virtual std::uint32_t GetColor(std::int16_t handle) = 0;
  virtual void SetColor(std::int16_t handle, std::uint32_t color) = 0;
  virtual UndoBackground GetBackground() = 0;
  virtual void SetBackground(const UndoBackground& background) = 0;
  // The little-endian bytes of a view setting (types 31, 33..37), and
  // putting stored bytes back.
  virtual void GetSetting(int type, std::span<std::uint8_t> bytes) = 0;
  virtual void SetSetting(int type, std::span<const std::uint8_t> bytes) = 0;

  virtual void SelectObject(std::int16_t handle) = 0;
  // Deletes the selected objects, sparing those marked undeletable; the
  // deletion records its own reversal.
  virtual void DeleteSelection() = 0;
  virtual void MarkUndeletable(std::int16_t handle) = 0;
  virtual void ClearUndeletableMarks() = 0;
  virtual void ClearRecreatedMarks() = 0;

  virtual bool AnimationMode() = 0;
  virtual void AnimRecordChange(int code, std::int16_t handle, std::span<const double> values) = 0;
  virtual void AnimUpdateObjectTree(std::int16_t handle) = 0;

  virtual void RedrawObject(std::int16_t handle) = 0;
  virtual void RedrawScene() = 0;
};

// The snapshot payloads: each answers 0, or -1 on failure; the recreation
// answers the new object's handle or -1.
class UndoSnapshots {
 public:
  virtual ~UndoSnapshots() = default;
  virtual int WriteObjectSnapshot(const UndoEntryHeader& header, JournalBlock* block) = 0;
  virtual int RestoreObjectSnapshot(const UndoEntryHeader& header, JournalBlock* block, JournalBlock* redo) = 0;
  virtual int RecreateObjectFromSnapshot(const UndoEntryHeader& header, JournalBlock* block) = 0;
  virtual int WriteHierarchySnapshot(const UndoEntryHeader& header, JournalBlock* block) = 0;
  virtual int RestoreHierarchySnapshot(JournalBlock* block) = 0;
  virtual int WriteSurfaceLinkSnapshot(const UndoEntryHeader& header, JournalBlock* block) = 0;
  virtual int RestoreSurfaceLinkStates(std::uint32_t size, JournalBlock* block) = 0;
  virtual int WriteAnimationState(const UndoEntryHeader& header, JournalBlock* block) = 0;
  virtual int RestoreAnimationState(const UndoEntryHeader& header, JournalBlock* block, JournalBlock* redo) = 0;
};

inline constexpr std::uint32_t kUndoRecording = 0x1;
inline constexpr std::uint32_t kUndoHierarchyWritten = 0x2;
inline constexpr std::uint32_t kUndoSurfaceLinksWritten = 0x4;
inline constexpr std::uint32_t kUndoSceneChanged = 0x8;
inline constexpr std::uint32_t kUndoWroteEntry = 0x10;
inline constexpr std::uint32_t kUndoWroteNothing = 0x20;

inline constexpr int kUndoStateWaiting = 0;
inline constexpr int kUndoStateUndone = 1;
inline constexpr int kUndoStateFailed = 2;
inline constexpr int kUndoStateDiscarded = 3;

class UndoJournal {
 public:
  UndoJournal(UndoScene& scene, UndoSnapshots& snapshots) : scene_(scene), snapshots_(snapshots) {}
  virtual ~UndoJournal();
  UndoJournal(const UndoJournal&) = delete;
  UndoJournal& operator=(const UndoJournal&) = delete;

  // 1 after recording or after a failure, 0 when nothing was recorded.
  int RecordUndo(int type, std::int16_t handle, std::span<const double> values);
  // 1 when the whole scene was redrawn, else 0.
  int PerformUndo();
  // Drops the recorded step (a new scene); Undo is disabled until the next one.
  void Discard();
  int SetLastCommandId(int id) { return lastCommandId_ = id; }
  int GetLastCommandId() const { return lastCommandId_; }
  bool IsUndoEnabled() const { return (flags_ & kUndoRecording) != 0; }
  bool NextStepIsUndo() const { return state_ != kUndoStateUndone; }
  // The Undo command's menu text for the command name.
  std::string MenuText(const std::string& commandName) const;

  std::uint32_t Flags() const { return flags_; }
  int State() const { return state_; }
  bool GroupOpen() const { return groupOpen_; }
  int ReplayMode() const { return replayMode_; }
  // The newest block, null when the journal is empty.
  JournalBlock* Head() const { return head_.get(); }

 private:
  void StartStep();
  // The step's blocks become spares, which the next blocks reuse.
  void FreeBlocks();
  void Recycle(std::unique_ptr<JournalBlock> block);
  JournalBlock* PushBlock();
  int RecordEntry(int type, std::int16_t handle, std::span<const double> values);
  int Fail();
  bool ReplayEntry(JournalBlock* block, const UndoEntryHeader& header, bool& wholeScene, bool& deleteAfter,
                   std::int16_t& touched);

  UndoScene& scene_;
  UndoSnapshots& snapshots_;
  std::uint32_t flags_ = 0;
  std::unique_ptr<JournalBlock> head_;
  std::vector<std::unique_ptr<JournalBlock>> spare_;
  int lastCommandId_ = -1;
  int state_ = kUndoStateWaiting;
  bool groupOpen_ = false;
  bool replaying_ = false;
  int replayMode_ = 0;
};

// The program's one journal, installed at start-up (null removes it); the
// caller keeps it alive while it is installed.
void InstallUndoJournal(UndoJournal* journal);
UndoJournal* InstalledUndoJournal();
