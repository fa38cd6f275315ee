// The undo manager of a presentation and the action classes it records.
#pragma once

#include <memory>
#include <vector>

#include "model/records.h"

class qxUndoManager;

// Saved state of one command. Apply exchanges it with the objects' current
// state, so applying twice restores what the first apply changed.
class qxUndoAction {
 public:
  explicit qxUndoAction(qxUndoManager* manager) : manager_(manager) {}
  virtual ~qxUndoAction() = default;
  qxUndoAction(const qxUndoAction&) = delete;
  qxUndoAction& operator=(const qxUndoAction&) = delete;
  // Nonzero on success.
  virtual LONG Apply() = 0;
  virtual LONG Reserved1() { return 0; }
  virtual LONG Reserved2() { return 0; }
  virtual BOOL RefersTo(const qxMediaResource* picture) const;
  // Whether the action keeps a pointer to the record, so that freeing it
  // elsewhere must discard the action.
  bool Holds(const void* record);
  // The held records changed (an apply swapped them).
  void Rehold() { held_.clear(); }
  // A held record is being freed elsewhere: the action must not free it too.
  void Lost(const void* record) { lost_ = record; }

 protected:
  // Every record the action points to without owning it.
  virtual void CollectHeld(std::vector<const void*>& out) const = 0;
  qxUndoManager* manager() const { return manager_; }
  bool IsLost(const void* record) const { return record == lost_; }

 private:
  qxUndoManager* manager_;
  const void* lost_ = nullptr;
  // Sorted, built on the first question after a change.
  std::vector<const void*> held_;
};

class qxUndoManager {
 public:
  explicit qxUndoManager(qxPresentation* presentation) : presentation_(presentation) {}
  ~qxUndoManager();
  qxUndoManager(const qxUndoManager&) = delete;
  qxUndoManager& operator=(const qxUndoManager&) = delete;

  LONG Record(LONG kind, qxObject* target, void* extra);
  // Nonzero on success (also when nothing is recorded).
  BOOL Undo();
  BOOL RefersTo(const qxMediaResource* picture) const;
  // A record is being freed: an action that holds it can no longer apply.
  void Forget(const void* record);

  qxPresentation* presentation() const { return presentation_; }
  LONG kind() const { return kind_; }
  LONG undone() const { return undone_; }
  const qxUndoAction* action() const { return action_.get(); }

 private:
  void Discard();

  qxPresentation* presentation_;
  LONG kind_ = 0;
  LONG undone_ = 0;
  std::unique_ptr<qxUndoAction> action_;
  bool busy_ = false;           // destroying or applying the action
  bool lostDuringApply_ = false;  // a held record went while the action applied
};

// An item's frame and bounds in unit 1 as #84 reads them, and written back through #85.
bool undoReadGeometry(qxItem* item, RECT* frame, RECT* bounds);
bool undoWriteGeometry(qxItem* item, const RECT& frame, const RECT& bounds);

// The action of the kind's class over the target; null for a kind without
// a class. Throws std::bad_alloc when the action itself cannot be made.
std::unique_ptr<qxUndoAction> undoMakeAction(qxUndoManager* manager, LONG kind, qxObject* target, void* extra,
                                             bool* hasClass);

// Action classes by family, made by undoMakeAction.
std::unique_ptr<qxUndoAction> undoNewGeometry(qxUndoManager* manager, qxObject* target);
std::unique_ptr<qxUndoAction> undoNewTiming(qxUndoManager* manager, qxObject* target);
std::unique_ptr<qxUndoAction> undoNewFlip(qxUndoManager* manager, qxObject* target);
std::unique_ptr<qxUndoAction> undoNewButtonStyle(qxUndoManager* manager, qxObject* target);
std::unique_ptr<qxUndoAction> undoNewTransition(qxUndoManager* manager, qxObject* target);
std::unique_ptr<qxUndoAction> undoNewStyleSwap(qxUndoManager* manager, qxObject* target);
std::unique_ptr<qxUndoAction> undoNewBackgroundSwap(qxUndoManager* manager, qxObject* target);
std::unique_ptr<qxUndoAction> undoNewInteraction(qxUndoManager* manager, qxObject* target);
std::unique_ptr<qxUndoAction> undoNewSlideTransition(qxUndoManager* manager, qxObject* target);
std::unique_ptr<qxUndoAction> undoNewSlidePlay(qxUndoManager* manager, qxObject* target);
std::unique_ptr<qxUndoAction> undoNewText(qxUndoManager* manager, qxObject* target);
std::unique_ptr<qxUndoAction> undoNewPath(qxUndoManager* manager, qxObject* target);
std::unique_ptr<qxUndoAction> undoNewInsertDelete(qxUndoManager* manager, qxObject* target, bool insert);
std::unique_ptr<qxUndoAction> undoNewOrder(qxUndoManager* manager, qxObject* container);
std::unique_ptr<qxUndoAction> undoNewResourceSwap(qxUndoManager* manager, qxObject* target);
std::unique_ptr<qxUndoAction> undoNewShape(qxUndoManager* manager, qxObject* target);
std::unique_ptr<qxUndoAction> undoNewItemReplace(qxUndoManager* manager, qxObject* target, void* extra);

// The presentation's manager; null when it has none.
qxUndoManager* undoManagerOf(const qxPresentation* presentation);
BOOL undoCreateManager(qxPresentation* presentation);
void undoDestroyManager(qxPresentation* presentation);
// Hands the object model its calls to the undo managers (model/upcalls.h).
void undoInstallModelHooks();
