// The scene's selection manager: click and rubber-band selection with cycling
// through overlapping objects and up the hierarchy, filter queries in
// ascending handle order, screen rectangles of the selection and of each
// object, and saved and pushed selection states. The selected state lives in
// the object records (kObjectSelected); the manager keeps only caches.
// Rectangles it keeps use upward y (height - window y); rectangles exchanged
// with callers are window rectangles.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/object_record.h"

using ObjectFilter = int (*)(const ObjectRecord* record);
using NameMatch = int (*)(void* context, const char* name);

struct WindowRect {
  std::int32_t left;
  std::int32_t top;
  std::int32_t right;
  std::int32_t bottom;
};

struct SelectionMatchSlot {
  ObjectFilter filter = nullptr;
  std::vector<std::int16_t> handles;
  std::uint32_t lastUse = 0;
};

struct SavedSelection {
  std::unique_ptr<SavedSelection> previous;  // pushed states
  std::int32_t tag = 0;                      // the caller's tag or link
  std::vector<std::int16_t> handles;
};

class SelectionManager {
 public:
  SelectionManager() = default;
  SelectionManager(const SelectionManager&) = delete;
  SelectionManager& operator=(const SelectionManager&) = delete;
  virtual ~SelectionManager() = default;

  // Flags: 1 extend, 2 reserved, 4 exact.
  virtual void SelectAtPointFlags(int x, int y, int flags);
  virtual void SelectInRectFlags(const WindowRect& rect, int flags);
  virtual void SelectAtPoint(int x, int y, int extend, int reserved, int exact);
  virtual void SelectInRect(const WindowRect& rect, int extend, int reserved, int exact);
  virtual void Deselect(std::int16_t handle);
  // With recursive, the children first; then the object's selected bit.
  virtual void DeselectTree(std::int16_t handle, int recursive);
  // The object's cached rectangle, its descendants' and its ancestors'.
  virtual void InvalidateScreenRect(std::int16_t handle);
  virtual void InvalidateAllScreenRects();
  virtual void SelectOnlyMatching(void* context, NameMatch match, int exact);
  virtual void SelectOnly(std::int16_t handle, int exact);
  virtual void SelectMatching(void* context, NameMatch match, int exact);
  // Without exact the top-level ancestor is selected; with exact the object
  // itself, its descendants deselected.
  virtual void Select(std::int16_t handle, int exact);
  // Every top-level mesh and group.
  virtual void SelectAll();
  virtual void Reset();
  // Filter queries: in-use objects that are selected or lie below a selected
  // one and pass the filter, in ascending handle order.
  virtual int Count(ObjectFilter filter);
  virtual int HasSelection();
  virtual int IsAnythingSelected();
  virtual std::int16_t At(int index, ObjectFilter filter);
  // A copy of the matches; null when there are none.
  virtual std::unique_ptr<std::int16_t[]> List(ObjectFilter filter);
  virtual int IndexOf(std::int16_t handle, ObjectFilter filter);
  virtual int Contains(std::int16_t handle, ObjectFilter filter);
  virtual int IsMatched(std::int16_t handle, ObjectFilter filter);
  virtual WindowRect GetBoundsRect(int margin);
  virtual WindowRect GetObjectScreenRect(std::int16_t handle, int margin);
  // Right and upper edges excluded.
  virtual int HitTestBounds(int x, int y);
  virtual int ContainsRect(const WindowRect& rect);
  virtual std::int32_t SaveSelection(SavedSelection& record, std::int32_t tag);
  // A new record of the selected objects carrying the link as its tag; null
  // when it cannot be allocated.
  virtual std::unique_ptr<SavedSelection> CaptureState(std::int32_t link);
  virtual void RestoreSelection(const SavedSelection& record);
  // The new depth, or -1 (nothing changed) when the state cannot be captured.
  virtual int PushState(int mode);
  virtual int PopState();
  virtual int DropState();
  virtual int PopStatesTo(int depth);
  virtual void SetViewSize(int width, int height);
  virtual void SetViewRect(const WindowRect& rect);
  // The pickable objects under the point, nearest first; their count.
  virtual int ListHitsByDepth(std::unique_ptr<std::int16_t[]>* out, int x, int y);

  // The next hit from the pick cursor on; -1 (and the cursor back at 0) at the end.
  std::int16_t NextHit();
  int ClassifyPick(int extend, int reserved, int exact);
  void FindCycleTargets(std::int16_t* previous, std::int16_t* next, int exact);
  void AdvanceCycle(std::int16_t* handle);
  void UpdateBounds(int force);
  // Sets the selected bit unless the object already is selected and in use.
  void SelectRecord(ObjectRecord* record);
  // For an object in use: every descendant, then the object.
  void SelectTreeRecord(ObjectRecord* record);
  // Selects an in-use object (with recurse its descendants too) and, while
  // the bounds are still valid, unites its rectangle into them.
  void SelectAndGrowBounds(std::int16_t handle, int recurse);
  void DeselectRecord(ObjectRecord* record);
  void DeselectRecordTree(ObjectRecord* record, int recurse);
  void DeselectObjectTree(std::int16_t handle, int recursive);
  // Set the pick rectangle (upward y) or point and classify the pick.
  int ClassifyRect(const std::int32_t rect[4], int extend, int reserved, int exact);
  int ClassifyPoint(int x, int y, int extend, int reserved, int exact);
  // The next level of a climb from the hit (see the cycle handles).
  std::int16_t NextCycleLevel(std::int16_t hit, int exact);
  int IsSelfOrAncestor(std::int16_t object, std::int16_t candidate);
  std::int16_t FirstSelectedHit(int exact);
  // Makes sure the object's screen rectangle is cached.
  void EnsureScreenRect(std::int16_t handle);

  int StateDepth() const { return stateDepth_; }
  int StateMode() const { return stateMode_; }
  const std::int32_t* PickRect() const { return pickRect_; }

 private:
  SelectionMatchSlot& Rebuild(ObjectFilter filter);
  void InvalidateMatches();
  void SetPickPoint(int x, int y);
  void SetPickWindowRect(const WindowRect& rect);
  std::vector<std::int16_t> CollectHits();
  bool CycleCheck(int exact);
  void SetSelected(std::int16_t handle, bool selected);
  void ClearSelectedBelow(std::int16_t first);
  void ClearRectBelow(std::int16_t first);
  void MarkMatches(std::int16_t first, bool ancestorQualified, ObjectFilter filter);

  SelectionMatchSlot slots_[4];
  SelectionMatchSlot* currentSlot_ = nullptr;
  std::uint32_t useCounter_ = 0;
  std::uint16_t pickCursor_ = 0;
  std::int32_t pickRect_[4] = {0, 0, 0, 0};
  std::int16_t cycleCurrent_ = -1;
  std::int16_t cycleNext_ = -1;
  std::int16_t cycleFirst_ = -1;
  std::int16_t firstHit_ = -1;
  std::int32_t viewTop_ = 0;
  std::int32_t viewHeight_ = 0;
  std::int32_t bounds_[4] = {0, 0, 0, 0};
  std::uint8_t boundsValid_ = 0;
  std::unique_ptr<SavedSelection> stateTop_;
  std::int16_t stateDepth_ = 0;
  int stateMode_ = 0;
};

// What the display keeps of an object; filled by CaptureDisplayState.
struct ObjectDisplayState {
  float transform[16];
  std::int16_t screenRect[4];
  std::int16_t handle;
  std::int16_t dataIndex;
  std::int32_t firstVertex;
  std::uint16_t vertexCount;
  std::int16_t kind;
  std::uint8_t valid;
};

// 0 for -1, an object not in use or one without data index; else fills the state and 1.
int CaptureDisplayState(SelectionManager& manager, ObjectDisplayState* out, std::int16_t handle);

// Steps through the matches of a filter by index.
class SelectionCursor {
 public:
  explicit SelectionCursor(SelectionManager& manager) : manager_(&manager) {}
  void Reset() { index_ = 0; }
  int Count(ObjectFilter filter) { return manager_->Count(filter); }
  std::int16_t Next(ObjectFilter filter) {
    filter_ = filter;
    return manager_->At(index_++, filter);
  }
  std::int16_t Current() { return manager_->At(index_ - 1, filter_); }

 private:
  SelectionManager* manager_;
  std::int16_t index_ = 0;
  ObjectFilter filter_ = nullptr;
};

// The scene's one selection manager.
SelectionManager& TheSelectionManager();

// The parent, or -1 for a top-level object or none.
std::int16_t ParentOf(std::int16_t handle);
std::int16_t TopLevelAncestor(std::int16_t handle);
