// The undo manager (#360 to #362): one recorded action per presentation.
#include "undo/undo_manager.h"

#include <qnden50/undo.h>

#include <algorithm>
#include <new>

#include "library/module_table.h"
#include "model/alloc.h"
#include "model/upcalls.h"
#include "objects/object_list.h"

namespace {

// Live managers, asked whenever a record is freed. A presentation or two is
// open at a time, so the list stays short.
constinit std::vector<qxUndoManager*> g_managers;

// The model calls this for a record being freed, and each manager decides for itself whether its
// action is affected. The loop needs g_managers to stay unchanged until it ends.
void RecordFreed(const void* record) {
  for (qxUndoManager* manager : g_managers) manager->Forget(record);
}

// The cast is unchecked, so callers test IsPresentation first, as the exported functions below do.
qxUndoManager* ManagerOf(qxObject* presentation) {
  return undoManagerOf(reinterpret_cast<qxPresentation*>(presentation));
}

bool IsPresentation(qxObject* object) { return object != nullptr && TypeOf(object) == type_code::kPresentation; }

}  // namespace

BOOL qxUndoAction::RefersTo(const qxMediaResource*) const { return FALSE; }

// Answers from a sorted list of addresses, so the record itself is not read and may already be
// half torn down. The list is built on the first call and again after Rehold clears it: collected
// pointers {B, null, A} become {A, B}.
bool qxUndoAction::Holds(const void* record) {
  if (held_.empty()) {
    CollectHeld(held_);
    std::erase(held_, nullptr);
    // An action that holds nothing keeps one null so the list is not built again.
    if (held_.empty()) held_.push_back(nullptr);
    // The binary search below needs this order; a record listed twice does no harm.
    std::sort(held_.begin(), held_.end());
  }
  return std::binary_search(held_.begin(), held_.end(), record);
}

qxUndoManager::~qxUndoManager() {
  busy_ = true;
  action_.reset();
}

// Returns the manager to kind 0 with nothing to undo. Callers that must report a command that
// cannot be undone set kind_ to 1 afterwards.
void qxUndoManager::Discard() {
  busy_ = true;
  action_.reset();
  busy_ = false;
  kind_ = 0;
  undone_ = 0;
}

// The previous action goes first, so a return for a missing container or lack of memory leaves
// kind 0 and no action.
LONG qxUndoManager::Record(LONG kind, qxObject* target, void* extra) {
  Discard();
  // Kinds 20 and 26 are stored as 1, so kind() reports 1 after either of them.
  if (kind == 20 || kind == 26) kind = 1;
  if (kind == 0 || kind == 1) {
    kind_ = kind;
    return qxOK;
  }
  // For kind 11 the target is a list of objects. What gets recorded is the order within their
  // container, which is taken from the first member.
  if (kind == 11) {
    qxObject* container = nullptr;
    const std::vector<qxObject*> targets = objListMembers(target);
    if (targets.empty() || qxGetParent(targets.front(), &container) != qxOK || container == nullptr) {
      return qxNoContainer;
    }
    target = container;
  }
  bool hasClass = false;
  try {
    action_ = undoMakeAction(this, kind, target, extra, &hasClass);
  } catch (const std::bad_alloc&) {
    return qxOutOfMemory;
  }
  // A kind without saved state cannot be undone: the host offers no Undo for it.
  kind_ = action_ != nullptr ? kind : 1;
  // Having no class differs from having no action. Kind 46 with a null extra returns qxOK, while
  // kind 7 reaches the default case and returns qxNotFound; both leave kind_ at 1.
  return hasClass ? qxOK : qxNotFound;
}

// Serves as both undo and redo, because Apply exchanges saved and current state.
BOOL qxUndoManager::Undo() {
  if (action_ == nullptr) return TRUE;
  // While this is set, Forget only notes a loss, so the action is not destroyed while its own
  // Apply is still running.
  busy_ = true;
  lostDuringApply_ = false;
  const LONG applied = action_->Apply();
  // Apply may have swapped pointers, so the list Holds built earlier no longer matches the action.
  action_->Rehold();
  busy_ = false;
  if (applied != 0 && !lostDuringApply_) {
    // Goes from 0 to 1 on the first undo, back to 0 on the next, and so on.
    undone_ ^= 1;
    return TRUE;
  }
  // Either Apply failed or a record it holds was freed meanwhile, so the saved state cannot be
  // used again.
  Discard();
  kind_ = 1;
  return FALSE;
}

BOOL qxUndoManager::RefersTo(const qxMediaResource* picture) const {
  return action_ != nullptr && action_->RefersTo(picture);
}

void qxUndoManager::Forget(const void* record) {
  // Freeing the presentation's own record does not discard the action here, even if the action
  // points to it.
  if (action_ == nullptr || record == presentation_) return;
  if (busy_) {
    // The action is applying: it is discarded once it returns.
    if (!lostDuringApply_ && action_->Holds(record)) lostDuringApply_ = true;
    return;
  }
  if (!action_->Holds(record)) return;
  // Must come before Discard: the action's destructor consults IsLost to avoid deleting the record
  // a second time.
  action_->Lost(record);
  Discard();
  kind_ = 1;
}

std::unique_ptr<qxUndoAction> undoMakeAction(qxUndoManager* manager, LONG kind, qxObject* target, void* extra,
                                             bool* hasClass) {
  *hasClass = true;
  switch (kind) {
    case 2: case 3: case 12: case 13: return undoNewGeometry(manager, target);
    case 4: return undoNewTiming(manager, target);
    case 5: case 21: case 28: case 29: case 45: return undoNewInsertDelete(manager, target, true);
    case 25: case 27: return undoNewInsertDelete(manager, target, false);
    // Kind 6 ignores the target and records the order of the presentation itself; kind 11 gets the
    // container that Record put in place of the list.
    case 6: return undoNewOrder(manager, reinterpret_cast<qxObject*>(manager->presentation()));
    case 11: return undoNewOrder(manager, target);
    case 8: return undoNewTransition(manager, target);
    case 9: return undoNewInteraction(manager, target);
    case 16: return undoNewSlideTransition(manager, target);
    case 17: case 18: case 19: return undoNewSlidePlay(manager, target);
    case 10: return undoNewFlip(manager, target);
    case 15: return undoNewBackgroundSwap(manager, target);
    case 24: return undoNewStyleSwap(manager, target);
    case 38: case 39: case 40: case 42: case 61: case 62: case 63: return undoNewText(manager, target);
    case 46:
      // The replacement action reads extra as an array in its constructor, so null has to stop
      // here.
      if (extra == nullptr) return nullptr;
      return undoNewItemReplace(manager, target, extra);
    case 58: return undoNewResourceSwap(manager, target);
    case 59: return undoNewShape(manager, target);
    case 60: return undoNewPath(manager, target);
    case 64: return undoNewButtonStyle(manager, target);
    default: *hasClass = false; return nullptr;
  }
}

qxUndoManager* undoManagerOf(const qxPresentation* presentation) {
  return presentation != nullptr ? static_cast<qxUndoManager*>(presentation->undoManager) : nullptr;
}

BOOL undoCreateManager(qxPresentation* presentation) {
  // A static local runs its initializer once, so the observer is registered with the first manager
  // and shared by later ones.
  static const bool observing = (objAddDisposeObserver(RecordFreed), true);
  (void)observing;
  auto* manager = new (std::nothrow) qxUndoManager(presentation);
  if (manager == nullptr) return FALSE;
  try {
    // Listed before it is attached: if the list cannot grow, the manager is deleted and the
    // presentation never points to it.
    g_managers.push_back(manager);
  } catch (const std::bad_alloc&) {
    delete manager;
    return FALSE;
  }
  presentation->undoManager = manager;
  return TRUE;
}

void undoDestroyManager(qxPresentation* presentation) {
  auto* manager = undoManagerOf(presentation);
  if (manager == nullptr) return;
  // Unhooked from the presentation and the list before deletion, so records freed by the action's
  // destructor are not reported to a manager that is going away.
  presentation->undoManager = nullptr;
  std::erase(g_managers, manager);
  delete manager;
}

void undoInstallModelHooks() {
  objSetUndoHooks({
      undoCreateManager,
      undoDestroyManager,
      [](const qxPresentation* presentation, const qxMediaResource* resource) -> BOOL {
        const qxUndoManager* manager = undoManagerOf(presentation);
        return manager != nullptr && manager->RefersTo(resource);
      },
  });
}

extern "C" LONG qxRecordUndo(qxObject* presentation, qxObject* target, LONG kind, void* extra) {
  if (LONG status = engEntryStatus()) return status;
  if (presentation == nullptr) return qxBadArgument;
  qxUndoManager* manager = IsPresentation(presentation) ? ManagerOf(presentation) : nullptr;
  // A null presentation is a bad argument, but another kind of object, or a presentation without a
  // manager, gives qxNothingDone.
  if (manager == nullptr) return qxNothingDone;
  return manager->Record(kind, target, extra);
}

extern "C" LONG qxUndo(qxObject* presentation) {
  if (LONG status = engEntryStatus()) return status;
  if (presentation == nullptr) return qxBadArgument;
  qxUndoManager* manager = IsPresentation(presentation) ? ManagerOf(presentation) : nullptr;
  if (manager == nullptr) return qxNothingDone;
  // With no action recorded Undo returns TRUE, so the result here is qxOK.
  return manager->Undo() ? qxOK : qxNothingDone;
}

extern "C" LONG qxGetUndoState(qxObject* presentation, LONG* kind, LONG* undone) {
  if (LONG status = engEntryStatus()) return status;
  if (presentation == nullptr || kind == nullptr || undone == nullptr) return qxBadArgument;
  // Without a manager both outputs become 0 and the call still succeeds.
  const qxUndoManager* manager = IsPresentation(presentation) ? ManagerOf(presentation) : nullptr;
  *kind = manager != nullptr ? manager->kind() : 0;
  *undone = manager != nullptr ? manager->undone() : 0;
  return qxOK;
}
