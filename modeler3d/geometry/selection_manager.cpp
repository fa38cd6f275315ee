/*
 * Turns clicks and rubber-band rectangles into changes of the selected bit in the object table,
 * and answers queries about the result. A pick stores its rectangle, ClassifyPick weighs it
 * against the hits and the selection's bounds and returns an action code, and SelectAtPoint or
 * SelectInRect carries that code out through Reset, Select and the cycle helpers. Queries go
 * through Rebuild, which walks the hierarchy with a filter and refills a cached slot. Code that
 * changes selected bits ends in InvalidateMatches, so the bounds are recomputed at the next use.
 * Screen rectangles are cached in the object records and depend on the view set by SetViewRect.
 */
#include "geometry/selection_manager.h"

#include <algorithm>
#include <cstring>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_store.h"
#include "geometry/services.h"
#include "scene/light_records.h"
#include "scene/screen_rects.h"
#include "scene/selection_filters.h"

namespace {

// Indexes into the four-value rectangles. Since y points up in them, kYMin is the lower edge on
// screen.
enum Box { kXMin, kYMin, kXMax, kYMax };

// Checks the range only: a handle can be stored while its record is not in use, so callers that
// need a live object test InUse as well.
bool IsStored(std::int16_t handle) {
  return handle >= 0 && static_cast<std::uint32_t>(handle) < ObjectTable.count;
}

bool SelectedAndInUse(std::int16_t handle) {
  if (!IsStored(handle)) return false;
  const std::uint32_t flags = GetObjectRecord(handle)->flags;
  return (flags & kObjectInUse) != 0 && (flags & kObjectSelected) != 0;
}

bool InUse(std::int16_t handle) { return IsStored(handle) && ObjectInUse(*GetObjectRecord(handle)); }

bool Listed(const SavedSelection& state, std::int16_t handle) {
  return std::find(state.handles.begin(), state.handles.end(), handle) != state.handles.end();
}

// The union of a and b equals a.
bool Encloses(const std::int32_t a[4], const std::int32_t b[4]) {
  // Shared edges count as enclosed, and b may be a single point: {0, 0, 10, 10} encloses {10, 10,
  // 10, 10}.
  return std::min(a[kXMin], b[kXMin]) == a[kXMin] && std::min(a[kYMin], b[kYMin]) == a[kYMin] &&
         std::max(a[kXMax], b[kXMax]) == a[kXMax] && std::max(a[kYMax], b[kYMax]) == a[kYMax];
}

// Action codes by situation (0-4) for replace and extend.
constexpr int kReplaceActions[5] = {1, 2, 0, 4, 6};
// The index is the situation from ClassifyPick: 0 no hit and outside the selection's bounds, 1 a
// hit outside them, 2 inside without a hit, 3 inside with a hit, 4 a climb up the hierarchy. The
// values are the case labels of SelectAtPoint and SelectInRect; 0 leaves the selection as it is.
constexpr int kExtendActions[5] = {0, 3, 0, 5, 0};

}  // namespace

std::int16_t ParentOf(std::int16_t handle) { return IsStored(handle) ? GetParentHandle(handle) : -1; }

// Returns the handle itself when it has no parent, so -1 gives -1. The step limit ends the walk
// even if the parent links form a loop.
std::int16_t TopLevelAncestor(std::int16_t handle) {
  std::int16_t top = handle;
  for (std::uint32_t steps = 0; steps <= ObjectTable.count; ++steps) {
    const std::int16_t parent = ParentOf(top);
    if (parent == -1) break;
    top = parent;
  }
  return top;
}

SelectionManager& TheSelectionManager() {
  static SelectionManager manager;
  return manager;
}

// Empties just the slot used last; the other slots may hold old lists, but Rebuild refills a slot
// before handing it out. A loop that changes the selection must not iterate over the list Rebuild
// returned, because this call clears it.
void SelectionManager::InvalidateMatches() {
  if (currentSlot_ != nullptr) {
    currentSlot_->handles.clear();
    currentSlot_->filter = nullptr;
  }
  boundsValid_ = 0;
}

void SelectionManager::SetSelected(std::int16_t handle, bool selected) {
  if (!IsStored(handle)) return;
  ObjectRecord* record = GetObjectRecord(handle);
  record->flags = selected ? record->flags | kObjectSelected : record->flags & ~kObjectSelected;
  InvalidateMatches();
}

// Takes the first child of a list, not the parent: it clears that child, its following siblings
// and everything below them. The parent's own bit is left to the caller.
void SelectionManager::ClearSelectedBelow(std::int16_t first) {
  for (std::int16_t child = first; IsStored(child); child = GetObjectRecord(child)->nextSibling) {
    ClearSelectedBelow(GetObjectRecord(child)->firstChild);
    SetSelected(child, false);
  }
}

void SelectionManager::ClearRectBelow(std::int16_t first) {
  for (std::int16_t child = first; IsStored(child); child = GetObjectRecord(child)->nextSibling) {
    GetObjectRecord(child)->state &= ~kStateScreenRectValid;
    ClearRectBelow(GetObjectRecord(child)->firstChild);
  }
}

// Computes the rectangle only when the valid bit is clear, so whatever moves an object or the view
// has to clear that bit first. Expects a stored handle.
void SelectionManager::EnsureScreenRect(std::int16_t handle) {
  ObjectRecord* record = GetObjectRecord(handle);
  if ((record->state & kStateScreenRectValid) != 0) return;
  Matrix4 combined;
  ComputeObjectViewMatrix(&combined, record);
  ComputeScreenRectByKind(combined, record);
}

std::int16_t SelectionManager::NextHit() {
  // A rectangle without width and height is a point pick, which hits when the point lies in the
  // object's rectangle, edges included. A real rectangle hits only objects whose whole rectangle
  // it encloses.
  const bool point = pickRect_[kXMin] == pickRect_[kXMax] && pickRect_[kYMin] == pickRect_[kYMax];
  for (std::uint32_t h = pickCursor_; h < ObjectTable.count; ++h) {
    const auto handle = static_cast<std::int16_t>(h);
    const ObjectRecord* record = GetObjectRecord(handle);
    if (!ObjectInUse(*record)) continue;
    const std::uint32_t kind = ObjectKind(*record);
    // Groups are not hit themselves; they get selected through a mesh or light below them.
    if (kind != kKindMesh && kind != kKindLight) continue;
    EnsureScreenRect(handle);
    const std::int32_t* r = GetObjectRecord(handle)->screenRect;
    const bool hit = point ? r[kXMin] <= pickRect_[kXMin] && pickRect_[kXMin] <= r[kXMax] &&
                                 r[kYMin] <= pickRect_[kYMin] && pickRect_[kYMin] <= r[kYMax]
                           : Encloses(pickRect_, r);
    if (hit) {
      // The next call resumes one past this hit, so repeated calls list the hits in ascending
      // handle order.
      pickCursor_ = static_cast<std::uint16_t>(h + 1);
      return handle;
    }
  }
  pickCursor_ = 0;
  return -1;
}

// Starts from handle 0 and runs until NextHit returns -1, which also leaves the cursor at 0. A
// scan the caller had in progress with NextHit is therefore lost.
std::vector<std::int16_t> SelectionManager::CollectHits() {
  std::vector<std::int16_t> hits;
  pickCursor_ = 0;
  for (std::int16_t hit = NextHit(); hit != -1; hit = NextHit()) hits.push_back(hit);
  return hits;
}

void SelectionManager::UpdateBounds(int force) {
  if (boundsValid_ != 0 && force == 0) return;
  std::fill(std::begin(bounds_), std::end(bounds_), 0);
  // The first rectangle replaces the zeros instead of being united with them; otherwise the box
  // would stretch to the origin. With nothing selected the box stays 0, 0, 0, 0 and counts as
  // valid.
  bool first = true;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const auto handle = static_cast<std::int16_t>(h);
    if (!SelectedAndInUse(handle)) continue;
    EnsureScreenRect(handle);
    const std::int32_t* r = GetObjectRecord(handle)->screenRect;
    if (first) {
      std::copy(r, r + 4, bounds_);
      first = false;
    } else {
      bounds_[kXMin] = std::min(bounds_[kXMin], r[kXMin]);
      bounds_[kYMin] = std::min(bounds_[kYMin], r[kYMin]);
      bounds_[kXMax] = std::max(bounds_[kXMax], r[kXMax]);
      bounds_[kYMax] = std::max(bounds_[kYMax], r[kYMax]);
    }
  }
  boundsValid_ = 1;
}

int SelectionManager::IsSelfOrAncestor(std::int16_t object, std::int16_t candidate) {
  for (std::int16_t node = object; node != -1; node = ParentOf(node))
    if (node == candidate) return 1;
  return 0;
}

// Without exact, a hit counts when its top-level ancestor is selected, and that ancestor is
// returned instead of the hit.
std::int16_t SelectionManager::FirstSelectedHit(int exact) {
  for (std::int16_t hit : CollectHits()) {
    const std::int16_t candidate = exact != 0 ? hit : TopLevelAncestor(hit);
    if (SelectedAndInUse(candidate)) return candidate;
  }
  return -1;
}

// Decides whether a pick continues a climb through the hierarchy, which happens only in exact
// mode. It needs a root above or at every hit, taken from the running climb or else from the
// selection.
bool SelectionManager::CycleCheck(int exact) {
  if (exact == 0) return false;
  // When the next level equals the start, the climb has wrapped round, so the start's parent
  // serves as root. If the start is top-level this gives -1 and the searches below look for a
  // root.
  std::int16_t root = cycleNext_ == cycleFirst_ ? ParentOf(cycleFirst_) : cycleNext_;
  const std::vector<std::int16_t> hits = CollectHits();
  if (hits.empty()) return false;
  if (root == -1) {
    for (std::int16_t hit : hits)
      if (SelectedAndInUse(TopLevelAncestor(hit))) {
        root = TopLevelAncestor(hit);
        break;
      }
  }
  // The second search accepts a hit that is selected itself, but still takes its top-level
  // ancestor as root.
  if (root == -1) {
    for (std::int16_t hit : hits)
      if (SelectedAndInUse(hit)) {
        root = TopLevelAncestor(hit);
        break;
      }
  }
  if (root == -1) return false;
  // One hit outside the root's tree is enough to refuse the climb; ClassifyPick then keeps
  // situation 3, which cycles through the overlapping objects instead.
  return std::all_of(hits.begin(), hits.end(), [&](std::int16_t hit) { return IsSelfOrAncestor(hit, root) != 0; });
}

int SelectionManager::ClassifyPick(int extend, int, int exact) {
  // The bounds must be current before the pick is compared with them, since each selection change
  // marks them invalid.
  UpdateBounds(0);
  pickCursor_ = 0;
  // Kept in a member because SelectAtPoint and AdvanceCycle use this hit after the classification.
  firstHit_ = NextHit();
  const bool inside = Encloses(bounds_, pickRect_);
  int situation = (firstHit_ != -1 ? 1 : 0) + (inside ? 2 : 0);
  if (inside && CycleCheck(exact)) situation = 4;
  // Any other pick ends a running climb, so the next one starts from its own first hit.
  if (situation != 4) cycleCurrent_ = cycleNext_ = -1;
  return extend != 0 ? kExtendActions[situation] : kReplaceActions[situation];
}

// Treats the hits as a ring and finds a run of selected ones: previous is the last of that run,
// next the hit after it. With hits 4, 9, 12 and only 9 selected, previous is 9 and next is 12;
// with only 12 selected, next wraps to 4. It reads the selected bits, so it has to run before
// Reset.
void SelectionManager::FindCycleTargets(std::int16_t* previous, std::int16_t* next, int exact) {
  const std::vector<std::int16_t> hits = CollectHits();
  *previous = *next = -1;
  if (hits.empty()) return;
  const auto candidateSelected = [&](std::size_t i) {
    return SelectedAndInUse(exact != 0 ? hits[i] : TopLevelAncestor(hits[i]));
  };
  const std::size_t n = hits.size();
  std::size_t start = 0;
  while (start < n && !candidateSelected(start)) ++start;
  // With no hit selected there is nothing to drop: previous stays -1 and the first hit comes next.
  if (start == n) {
    *next = hits[0];
    return;
  }
  std::size_t run = 1;
  while (run < n && candidateSelected((start + run) % n)) ++run;
  // With all hits selected the cycle restarts at the first one, and previous stays -1 so that an
  // extending pick deselects nothing.
  if (run == n) {
    *next = hits[start];
    return;
  }
  *previous = hits[(start + run - 1) % n];
  *next = hits[(start + run) % n];
}

// Returns the level to select now and stores the one after it. With parents 7 to 3 to 1 and a
// first hit of 7, successive calls give 7, 3, 1 and then 7 again, because a missing parent leads
// back to cycleFirst_.
void SelectionManager::AdvanceCycle(std::int16_t* handle) {
  const auto advance = [&] {
    const std::int16_t parent = ParentOf(cycleNext_);
    cycleNext_ = parent != -1 ? parent : cycleFirst_;
  };
  if (cycleCurrent_ == -1) {
    cycleCurrent_ = cycleFirst_ = firstHit_;
    if (cycleNext_ == -1) {
      cycleNext_ = ParentOf(firstHit_);
    } else {
      advance();
    }
  } else {
    cycleCurrent_ = cycleNext_;
    if (cycleNext_ != -1) {
      advance();
    } else {
      // The climb began at a top-level object: the selection empties and the
      // next climb starts again from that object.
      cycleNext_ = cycleFirst_;
    }
  }
  *handle = cycleCurrent_;
}

void SelectionManager::SetPickPoint(int x, int y) {
  pickRect_[kXMin] = pickRect_[kXMax] = x;
  pickRect_[kYMin] = pickRect_[kYMax] = viewHeight_ - y;
}

// Flipping y swaps the vertical edges: with a view height of 600, the window rectangle 10, 20,
// 110, 220 becomes 10, 380, 110, 580.
void SelectionManager::SetPickWindowRect(const WindowRect& rect) {
  pickRect_[kXMin] = rect.left;
  pickRect_[kYMin] = viewHeight_ - rect.bottom;
  pickRect_[kXMax] = rect.right;
  pickRect_[kYMax] = viewHeight_ - rect.top;
}

void SelectionManager::SelectAtPointFlags(int x, int y, int flags) {
  // The masked bits are passed unshifted, so exact arrives as 4, not 1; the receivers must test it
  // against zero.
  SelectAtPoint(x, y, flags & 1, flags & 2, flags & 4);
}

void SelectionManager::SelectInRectFlags(const WindowRect& rect, int flags) {
  SelectInRect(rect, flags & 1, flags & 2, flags & 4);
}

void SelectionManager::SelectAtPoint(int x, int y, int extend, int reserved, int exact) {
  SetPickPoint(x, y);
  std::int16_t previous = -1, next = -1;
  switch (ClassifyPick(extend, reserved, exact)) {
    case 1: Reset(); break;
    case 2:
      Reset();
      Select(firstHit_, exact);
      break;
    case 3: Select(firstHit_, exact); break;
    case 4:
      FindCycleTargets(&previous, &next, exact);
      // Comes after FindCycleTargets, which would find no selected hit once the bits are cleared.
      Reset();
      Select(next, exact);
      break;
    case 5:
      FindCycleTargets(&previous, &next, exact);
      if (previous != -1) DeselectObjectTree(exact != 0 ? previous : TopLevelAncestor(previous), exact);
      Select(next, exact);
      break;
    case 6:
      AdvanceCycle(&next);
      Reset();
      // Exact is forced because the climb has already chosen the level; without it Select would go
      // to the top-level ancestor. A level of -1 selects nothing and leaves the selection empty.
      Select(next, 1);
      break;
    default: break;
  }
}

void SelectionManager::SelectInRect(const WindowRect& rect, int extend, int reserved, int exact) {
  SetPickWindowRect(rect);
  std::int16_t previous = -1, next = -1;
  switch (ClassifyPick(extend, reserved, exact)) {
    case 1: Reset(); break;
    case 2: {
      Reset();
      // The hits are collected in full before the first Select. Without exact, several hits under
      // one top-level ancestor select that ancestor once.
      for (std::int16_t hit : CollectHits()) Select(hit, exact);
      break;
    }
    case 3:
      for (std::int16_t hit : CollectHits()) Select(hit, exact);
      break;
    case 5:
      FindCycleTargets(&previous, &next, exact);
      if (previous != -1) DeselectObjectTree(exact != 0 ? previous : TopLevelAncestor(previous), exact);
      Select(next, exact);
      break;
    // Codes 4 and 6 also end here, so a replacing rectangle drawn inside the selection's bounds
    // keeps the selection.
    default: break;
  }
}

void SelectionManager::Deselect(std::int16_t handle) {
  if (!IsStored(handle)) return;
  ObjectRecord* record = GetObjectRecord(handle);
  // Unlike DeselectObjectTree, this also drops the cached screen rectangle, and for a group those
  // of its descendants.
  record->state &= ~kStateScreenRectValid;
  if (ObjectKind(*record) == kKindGroup) ClearRectBelow(record->firstChild);
  SetSelected(handle, false);
}

void SelectionManager::DeselectTree(std::int16_t handle, int recursive) {
  if (!IsStored(handle)) {
    InvalidateMatches();
    return;
  }
  if (recursive != 0)
    for (std::int16_t child = GetObjectRecord(handle)->firstChild; IsStored(child);
         child = GetObjectRecord(child)->nextSibling)
      DeselectTree(child, 1);
  SetSelected(handle, false);
}

void SelectionManager::DeselectObjectTree(std::int16_t handle, int recursive) {
  if (!IsStored(handle)) return;
  SetSelected(handle, false);
  if (recursive != 0) ClearSelectedBelow(GetObjectRecord(handle)->firstChild);
}

void SelectionManager::InvalidateScreenRect(std::int16_t handle) {
  if (!IsStored(handle)) return;
  ObjectRecord* record = GetObjectRecord(handle);
  record->state &= ~kStateScreenRectValid;
  if (ObjectKind(*record) == kKindGroup) ClearRectBelow(record->firstChild);
  for (std::int16_t parent = ParentOf(handle); parent != -1; parent = ParentOf(parent))
    GetObjectRecord(parent)->state &= ~kStateScreenRectValid;
  // The bounds are a union of the cached rectangles, so they go stale together. The match lists
  // stay, because the selection has not changed.
  boundsValid_ = 0;
}

void SelectionManager::InvalidateAllScreenRects() {
  for (std::int16_t top = FirstRootObject; IsStored(top); top = GetObjectRecord(top)->nextSibling) {
    ObjectRecord* record = GetObjectRecord(top);
    record->state &= ~kStateScreenRectValid;
    if (ObjectKind(*record) == kKindGroup) ClearRectBelow(record->firstChild);
  }
  boundsValid_ = 0;
}

void SelectionManager::SelectOnlyMatching(void* context, NameMatch match, int exact) {
  Reset();
  SelectMatching(context, match, exact);
}

void SelectionManager::SelectOnly(std::int16_t handle, int exact) {
  Reset();
  Select(handle, exact);
}

void SelectionManager::SelectMatching(void* context, NameMatch match, int exact) {
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const auto handle = static_cast<std::int16_t>(h);
    const ObjectRecord* record = GetObjectRecord(handle);
    char name[sizeof record->name];
    std::memcpy(name, record->name, sizeof name);
    // A name may fill its whole field without a terminator, so the copy gets one in its last byte
    // before the callback reads it as a string.
    name[sizeof name - 1] = 0;
    if (!SelectedAndInUse(handle) && match(context, name) != 0) Select(handle, exact);
  }
}

void SelectionManager::Select(std::int16_t handle, int exact) {
  if (handle == -1) return;
  const std::int16_t top = TopLevelAncestor(handle);
  // While a pushed state with a non-zero mode is on top, only objects it lists, or whose top-level
  // ancestor it lists, can be selected.
  if (stateMode_ != 0 && stateTop_ != nullptr) {
    const bool handleListed = Listed(*stateTop_, handle);
    const bool topListed = Listed(*stateTop_, top);
    if (!handleListed && !topListed) return;
    // The object is listed but its top-level ancestor is not, so exact keeps the selection from
    // moving up to an object outside the pushed state.
    if (handleListed && !topListed) exact = 1;
  }
  if (!InUse(handle)) return;
  if (exact != 0) {
    // Clears the object and its descendants so that no object below it stays selected in its own
    // right. The object's own bit is cleared too, so it has to be set afterwards.
    DeselectObjectTree(handle, 1);
    SetSelected(handle, true);
  } else if (!SelectedAndInUse(top)) {
    SetSelected(top, true);
  }
}

void SelectionManager::SelectAll() {
  Reset();
  // Goes through Select, so a pushed state with a non-zero mode limits this as well.
  for (std::int16_t top = FirstRootObject; IsStored(top); top = GetObjectRecord(top)->nextSibling) {
    const std::uint32_t kind = ObjectKind(*GetObjectRecord(top));
    if (kind == kKindMesh || kind == kKindGroup) Select(top, 0);
  }
}

void SelectionManager::Reset() {
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h)
    GetObjectRecord(static_cast<std::int16_t>(h))->flags &= ~kObjectSelected;
  InvalidateMatches();
}

// A selected node qualifies everything below it: with group 2 selected, its child 5 can match
// though its own bit is clear. The walk goes on below a node that fails the filter, since its
// children may still pass.
void SelectionManager::MarkMatches(std::int16_t first, bool ancestorQualified, ObjectFilter filter) {
  for (std::int16_t node = first; IsStored(node); node = GetObjectRecord(node)->nextSibling) {
    ObjectRecord* record = GetObjectRecord(node);
    const bool qualifies = ancestorQualified || SelectedAndInUse(node);
    if (qualifies && filter(record) != 0 && ObjectInUse(*record)) record->flags |= kObjectMatched;
    MarkMatches(record->firstChild, qualifies, filter);
  }
}

// Recomputes the list on every call; the slots save no work when the filter repeats, they only
// keep the storage. The returned reference is good until the next query or selection change.
SelectionMatchSlot& SelectionManager::Rebuild(ObjectFilter filter) {
  SelectionMatchSlot* slot = currentSlot_ != nullptr && currentSlot_->filter == filter ? currentSlot_ : nullptr;
  for (SelectionMatchSlot& candidate : slots_)
    if (slot == nullptr && candidate.filter == filter) slot = &candidate;
  if (slot == nullptr) {
    slot = &slots_[0];
    // No slot belongs to this filter, so the one with the smallest use count is taken over.
    for (SelectionMatchSlot& candidate : slots_)
      if (candidate.lastUse < slot->lastUse) slot = &candidate;
  }
  currentSlot_ = slot;
  slot->lastUse = useCounter_++;
  slot->handles.clear();
  slot->filter = nullptr;
  // MarkMatches only sets the bit, so marks from the previous query must be cleared first.
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    ObjectRecord* record = GetObjectRecord(static_cast<std::int16_t>(h));
    if (ObjectInUse(*record)) record->flags &= ~kObjectMatched;
  }
  slot->filter = filter;
  MarkMatches(FirstRootObject, false, filter);
  // The tree walk marks in hierarchy order; this second pass collects by handle, which gives the
  // ascending order that the binary search in IndexOf relies on.
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const ObjectRecord* record = GetObjectRecord(static_cast<std::int16_t>(h));
    if (ObjectInUse(*record) && (record->flags & kObjectMatched) != 0)
      slot->handles.push_back(static_cast<std::int16_t>(h));
  }
  return *slot;
}

int SelectionManager::Count(ObjectFilter filter) { return static_cast<int>(Rebuild(filter).handles.size()); }

int SelectionManager::HasSelection() { return Count(IsObjectSelected) > 0 ? 1 : 0; }

int SelectionManager::IsAnythingSelected() { return HasSelection(); }

// The list is rebuilt for each call, so an index shifts when the selection changes in between. If
// the matches are 4 and 9 and 4 is deselected, 9 moves to index 0 and index 1 gives -1.
std::int16_t SelectionManager::At(int index, ObjectFilter filter) {
  const SelectionMatchSlot& slot = Rebuild(filter);
  if (index < 0 || index >= static_cast<int>(slot.handles.size())) return -1;
  return slot.handles[static_cast<std::size_t>(index)];
}

// Null also means a failed allocation. The length is not returned; callers get it from Count.
std::unique_ptr<std::int16_t[]> SelectionManager::List(ObjectFilter filter) {
  const SelectionMatchSlot& slot = Rebuild(filter);
  if (slot.handles.empty()) return nullptr;
  std::unique_ptr<std::int16_t[]> list(new (std::nothrow) std::int16_t[slot.handles.size()]);
  if (list != nullptr) std::copy(slot.handles.begin(), slot.handles.end(), list.get());
  return list;
}

int SelectionManager::IndexOf(std::int16_t handle, ObjectFilter filter) {
  const SelectionMatchSlot& slot = Rebuild(filter);
  // Compared as unsigned, -1 becomes 65535 and sorts behind the listed handles, so it is reported
  // as not found.
  const auto key = static_cast<std::uint16_t>(handle);
  const auto at = std::lower_bound(slot.handles.begin(), slot.handles.end(), key,
                                   [](std::int16_t a, std::uint16_t b) { return static_cast<std::uint16_t>(a) < b; });
  if (at == slot.handles.end() || *at != handle) return -1;
  return static_cast<int>(at - slot.handles.begin());
}

int SelectionManager::Contains(std::int16_t handle, ObjectFilter filter) { return IndexOf(handle, filter) >= 0 ? 1 : 0; }

int SelectionManager::IsMatched(std::int16_t handle, ObjectFilter filter) { return Contains(handle, filter); }

WindowRect SelectionManager::GetBoundsRect(int margin) {
  UpdateBounds(0);
  // Back to window coordinates: the upper edge kYMax becomes the top. A view height of 600, y from
  // 100 to 200 and a margin of 2 give top 398 and bottom 502.
  return {bounds_[kXMin] - margin, viewHeight_ - bounds_[kYMax] - margin, bounds_[kXMax] + margin,
          viewHeight_ - bounds_[kYMin] + margin};
}

WindowRect SelectionManager::GetObjectScreenRect(std::int16_t handle, int margin) {
  EnsureScreenRect(handle);
  const std::int32_t* r = GetObjectRecord(handle)->screenRect;
  return {r[kXMin] - margin, viewHeight_ - r[kYMax] - margin, r[kXMax] + margin, viewHeight_ - r[kYMin] + margin};
}

int SelectionManager::HitTestBounds(int x, int y) {
  UpdateBounds(0);
  const int up = viewHeight_ - y;
  // Because the far edges are excluded, the zero box of an empty selection contains no point.
  return bounds_[kXMin] <= x && x < bounds_[kXMax] && bounds_[kYMin] <= up && up < bounds_[kYMax] ? 1 : 0;
}

int SelectionManager::ContainsRect(const WindowRect& rect) {
  UpdateBounds(0);
  const std::int32_t converted[4] = {rect.left, viewHeight_ - rect.bottom, rect.right, viewHeight_ - rect.top};
  return Encloses(bounds_, converted) ? 1 : 0;
}

std::int32_t SelectionManager::SaveSelection(SavedSelection& record, std::int32_t tag) {
  const SelectionMatchSlot& slot = Rebuild(IsObjectSelected);
  record.handles = slot.handles;
  record.tag = tag;
  return tag;
}

std::unique_ptr<SavedSelection> SelectionManager::CaptureState(std::int32_t link) {
  std::unique_ptr<SavedSelection> state(new (std::nothrow) SavedSelection);
  if (state == nullptr) return nullptr;
  state->handles = Rebuild(IsObjectSelected).handles;
  state->tag = link;
  return state;
}

void SelectionManager::RestoreSelection(const SavedSelection& record) {
  Reset();
  // Sets the bits directly instead of calling Select, so the exact objects come back, with no move
  // to the top-level ancestor and no limit from a pushed state. Handles no longer in use are
  // skipped.
  for (std::int16_t handle : record.handles)
    if (InUse(handle) && !SelectedAndInUse(handle)) SetSelected(handle, true);
  InvalidateMatches();
}

int SelectionManager::PushState(int mode) {
  std::unique_ptr<SavedSelection> state = CaptureState(0);
  if (state == nullptr) return -1;
  // The old top must move into the new state before stateTop_ is overwritten; the new state then
  // owns the whole chain below it. The selection itself is not changed by a push.
  state->previous = std::move(stateTop_);
  stateTop_ = std::move(state);
  stateMode_ = mode;
  return ++stateDepth_;
}

int SelectionManager::PopState() {
  if (stateDepth_ < 1) return -1;
  // Restores before dropping, because DropState frees the saved handles.
  RestoreSelection(*stateTop_);
  return DropState();
}

int SelectionManager::DropState() {
  if (stateDepth_ < 1) return -1;
  --stateDepth_;
  // Takes over the state below before the old top is freed, so the rest of the chain survives.
  stateTop_ = std::move(stateTop_->previous);
  // The mode is not kept per state: after a drop, states still on the stack no longer limit
  // Select.
  stateMode_ = 0;
  return stateDepth_;
}

// Intermediate states are dropped without being restored; only the last one sets the selection.
// From depth 4 to 1, states 4 and 3 are dropped and state 2 is restored, and the result is 1.
int SelectionManager::PopStatesTo(int depth) {
  if (stateDepth_ < 1 || depth < 0) return -1;
  while (stateDepth_ > depth + 1) DropState();
  return PopState();
}

void SelectionManager::SetViewSize(int width, int height) { SetViewRect({0, 0, width, height}); }

void SelectionManager::SetViewRect(const WindowRect& rect) {
  viewTop_ = rect.top;
  // Holds the bottom edge of the view, which equals its height only when top is 0. All y
  // conversions flip around this value, and the cached rectangles are discarded because they were
  // made for the old view.
  viewHeight_ = rect.bottom;
  InvalidateAllScreenRects();
}

int SelectionManager::ListHitsByDepth(std::unique_ptr<std::int16_t[]>* out, int x, int y) {
  out->reset();
  if (ObjectTable.count == 0) return 0;
  // The pick rectangle is borrowed for this query and put back after the sort, so a pick in
  // progress keeps its own.
  std::int32_t saved[4];
  std::copy(std::begin(pickRect_), std::end(pickRect_), saved);
  SetPickPoint(x, y);
  std::vector<std::int16_t> hits = CollectHits();
  // The depth key is a light's z position or a mesh's smallest z, and smaller counts as nearer. A
  // light without a record gets 0.
  const auto key = [](std::int16_t handle) {
    const ObjectRecord* record = GetObjectRecord(handle);
    if (ObjectKind(*record) == kKindLight) {
      const LightRecord* light = GetLightRecord(static_cast<std::uint16_t>(record->dataIndex));
      return light != nullptr ? light->position.z : 0.0f;
    }
    return GetModelRecord(record->dataIndex)->minCorner.z;
  };
  // Selection sort: a strictly smaller key moves forward, equal keys keep their order.
  for (std::size_t i = 0; i + 1 < hits.size(); ++i) {
    std::size_t best = i;
    for (std::size_t j = i + 1; j < hits.size(); ++j)
      if (key(hits[j]) < key(hits[best])) best = j;
    if (best != i) {
      const std::int16_t moved = hits[best];
      hits.erase(hits.begin() + static_cast<std::ptrdiff_t>(best));
      hits.insert(hits.begin() + static_cast<std::ptrdiff_t>(i), moved);
    }
  }
  std::copy(saved, saved + 4, pickRect_);
  // One element more than the object count leaves room for the closing -1 even when every object
  // is hit. If the allocation fails, the result is 0 and the caller's list stays empty.
  std::unique_ptr<std::int16_t[]> list(new (std::nothrow) std::int16_t[ObjectTable.count + 1]);
  if (list == nullptr) return 0;
  std::copy(hits.begin(), hits.end(), list.get());
  list[hits.size()] = -1;
  *out = std::move(list);
  return static_cast<int>(hits.size());
}

void SelectionManager::SelectRecord(ObjectRecord* record) {
  if ((record->flags & (kObjectInUse | kObjectSelected)) != (kObjectInUse | kObjectSelected)) record->flags |= kObjectSelected;
  InvalidateMatches();
}

// Sets the bit on every descendant in use, where Select marks a single object, and ignores pushed
// states. A child not in use is skipped together with everything below it.
void SelectionManager::SelectTreeRecord(ObjectRecord* record) {
  if (!ObjectInUse(*record)) return;
  for (std::int16_t child = record->firstChild; IsStored(child); child = GetObjectRecord(child)->nextSibling)
    SelectTreeRecord(GetObjectRecord(child));
  SelectRecord(record);
}

void SelectionManager::SelectAndGrowBounds(std::int16_t handle, int recurse) {
  if (!InUse(handle)) return;
  if (recurse != 0) {
    SelectTreeRecord(GetObjectRecord(handle));
  } else {
    SelectRecord(GetObjectRecord(handle));
  }
  if (boundsValid_ == 0) return;
  EnsureScreenRect(handle);
  const std::int32_t* r = GetObjectRecord(handle)->screenRect;
  bounds_[kXMin] = std::min(bounds_[kXMin], r[kXMin]);
  bounds_[kYMin] = std::min(bounds_[kYMin], r[kYMin]);
  bounds_[kXMax] = std::max(bounds_[kXMax], r[kXMax]);
  bounds_[kYMax] = std::max(bounds_[kYMax], r[kYMax]);
}

void SelectionManager::DeselectRecord(ObjectRecord* record) {
  if (record == nullptr) return;
  record->flags &= ~kObjectSelected;
  InvalidateMatches();
}

void SelectionManager::DeselectRecordTree(ObjectRecord* record, int recurse) {
  if (record == nullptr) return;
  if (recurse != 0)
    for (std::int16_t child = record->firstChild; IsStored(child); child = GetObjectRecord(child)->nextSibling)
      DeselectRecordTree(GetObjectRecord(child), 1);
  DeselectRecord(record);
}

// The rectangle stays stored after the call, so FindCycleTargets and NextHit then work on the same
// pick.
int SelectionManager::ClassifyRect(const std::int32_t rect[4], int extend, int reserved, int exact) {
  std::copy(rect, rect + 4, pickRect_);
  return ClassifyPick(extend, reserved, exact);
}

int SelectionManager::ClassifyPoint(int x, int y, int extend, int reserved, int exact) {
  // Here y already points up and is stored as given, whereas SetPickPoint flips a window y.
  pickRect_[kXMin] = pickRect_[kXMax] = x;
  pickRect_[kYMin] = pickRect_[kYMax] = y;
  return ClassifyPick(extend, reserved, exact);
}

// With exact, gives the level AdvanceCycle would move to, without storing it. Otherwise it gives
// the node on the path from the hit that lies just below cycleNext_: with parents 7 to 3 to 1, hit
// 7 and cycleNext_ 1, the result is 3.
std::int16_t SelectionManager::NextCycleLevel(std::int16_t hit, int exact) {
  if (exact != 0) {
    if (cycleNext_ == -1) return ParentOf(hit);
    const std::int16_t parent = ParentOf(cycleNext_);
    return parent != -1 ? parent : cycleFirst_;
  }
  // An unset level starts at the top and is stored, so a later call sees it.
  if (cycleNext_ == -1) cycleNext_ = TopLevelAncestor(hit);
  std::int16_t node = hit;
  for (std::uint32_t steps = 0; steps <= ObjectTable.count; ++steps) {
    const std::int16_t parent = ParentOf(node);
    if (parent == -1 || parent == cycleNext_) return node;
    node = parent;
  }
  return node;
}

int CaptureDisplayState(SelectionManager& manager, ObjectDisplayState* out, std::int16_t handle) {
  if (!InUse(handle)) return 0;
  const ObjectRecord* record = GetObjectRecord(handle);
  if (record->dataIndex == -1) return 0;
  manager.EnsureScreenRect(handle);
  record = GetObjectRecord(handle);
  std::copy(std::begin(record->transform.m), std::end(record->transform.m), out->transform);
  for (int i = 0; i < 4; ++i) out->screenRect[i] = static_cast<std::int16_t>(record->screenRect[i]);
  out->handle = handle;
  out->dataIndex = record->dataIndex;
  const ModelRecord* model = GetModelRecord(record->dataIndex);
  out->firstVertex = model->firstVertex;
  out->vertexCount = model->vertexCount;
  // Takes bits 9 to 12 of the flags: 0x0600 gives 3.
  out->kind = static_cast<std::int16_t>((record->flags >> 9) & 15);
  out->valid = 1;
  return 1;
}
