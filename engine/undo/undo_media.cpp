// Undo of resource replacement, node edits and item replacement.
#include <qnden50/editing.h>
#include <qnden50/undo.h>

#include <utility>

#include "model/lookups.h"
#include "model/upcalls.h"
#include "render/outline.h"
#include "undo/undo_manager.h"
#include "views/notice_sink.h"

namespace {

qxObject* AsObject(void* record) { return static_cast<qxObject*>(record); }

// Reports the item together with its page, which is read from the item, so the item must not be
// null.
void TellChanged(qxItem* item) {
  engine::notices().vwChangeNotice(nullptr, AsObject(item->page), AsObject(item), kNoticeChanged);
}

// Which field of its owner a resource slot is.
enum class Slot : BYTE { kMovie, kActor, kSound, kMCIScript, kStylePicture, kTextPicture, kDefaultPicture };

// saved is what the next apply writes into the slot; afterwards it holds what the slot contained
// before.
struct SlotEntry {
  qxItem* owner;  // none for the presentation's default style
  Slot slot;
  qxMediaResource* saved;
};

// The slot is found anew from its owner at each apply, so a record the
// owner replaced in between is never written through.
qxMediaResource** SlotOf(qxPresentation* presentation, const SlotEntry& e) {
  // Null for the default style, so only the kDefaultPicture case may run without an owner.
  qxItem* item = e.owner;
  switch (e.slot) {
    case Slot::kMovie: return &item->movie;
    case Slot::kActor: return &item->actor;
    case Slot::kSound: return &item->sound;
    case Slot::kMCIScript: return &item->mciScript;
    // The style or text may have gone since recording; null tells Apply to skip the entry.
    case Slot::kStylePicture: return item->style != nullptr ? &item->style->picture : nullptr;
    case Slot::kTextPicture: return item->text != nullptr ? &item->text->picture : nullptr;
    case Slot::kDefaultPicture:
      return presentation->defaultStyle != nullptr ? &presentation->defaultStyle->picture : nullptr;
  }
  return nullptr;
}

// Remembers every slot found to hold the resource at recording time. If an item's movie is A and
// the command makes it B, the first apply writes A and saves B, and the second writes B and saves
// A.
class ResourceSwapAction : public qxUndoAction {
 public:
  ResourceSwapAction(qxUndoManager* manager, qxObject* target) : qxUndoAction(manager) {
    if (target == nullptr) return;
    const DWORD type = TypeOf(target);
    // These early returns leave no entries. Apply then changes nothing and still reports success.
    if (!IsResourceType(type)) return;
    auto* resource = reinterpret_cast<qxMediaResource*>(target);
    presentation_ = resource->presentation;
    if (presentation_ == nullptr) return;
    // The default style belongs to the presentation and not to an item, so the walk below would
    // not find this slot.
    if (type == type_code::kPicture && presentation_->defaultStyle != nullptr &&
        presentation_->defaultStyle->picture == resource) {
      entries_.push_back({nullptr, Slot::kDefaultPicture, resource});
    }
    struct Search {
      ResourceSwapAction* action;
      qxMediaResource* resource;
    } search{this, resource};
    objWalkPresentation(presentation_, [](qxObject* object, void* data) -> LONG {
      if (!IsItemType(TypeOf(object))) return 0;
      auto* s = static_cast<Search*>(data);
      auto* item = reinterpret_cast<qxItem*>(object);
      s->action->Capture(item, s->resource);
      return 0;
    }, &search, 0);
  }

  LONG Apply() override {
    for (SlotEntry& e : entries_) {
      qxMediaResource** slot = SlotOf(presentation_, e);
      if (slot == nullptr) continue;
      std::swap(*slot, e.saved);
      // The default style has no owning item to report, so its swap sends no notice.
      if (e.owner != nullptr) TellChanged(e.owner);
    }
    return 1;
  }

 protected:
  void CollectHeld(std::vector<const void*>& out) const override {
    // The owner may be null here, since Holds strips nulls. The saved pointers change with each
    // apply, which is why Undo calls Rehold.
    for (const SlotEntry& e : entries_) out.insert(out.end(), {e.owner, e.saved});
  }

 private:
  // Adds an entry for each slot that holds this very resource. An item using one picture in both
  // its style and its text gets two entries.
  void Capture(qxItem* item, qxMediaResource* resource) {
    const DWORD type = TypeOf(resource);
    auto add = [&](qxMediaResource* value, Slot slot) {
      if (value == resource) entries_.push_back({item, slot, resource});
    };
    switch (type) {
      case type_code::kMovie: add(item->movie, Slot::kMovie); break;
      case type_code::kActor: add(item->actor, Slot::kActor); break;
      case type_code::kSound: add(item->sound, Slot::kSound); break;
      case type_code::kMCIScript: add(item->mciScript, Slot::kMCIScript); break;
      default:
        if (item->style != nullptr) add(item->style->picture, Slot::kStylePicture);
        if (item->text != nullptr) add(item->text->picture, Slot::kTextPicture);
        break;
    }
  }

  qxPresentation* presentation_ = nullptr;
  std::vector<SlotEntry> entries_;
};

// Node edits of one item: its outline, its geometry and its type code.
class ShapeAction : public qxUndoAction {
 public:
  // item_ is set only once the geometry was read and the outline copied. Otherwise it stays null,
  // Apply returns 0 and the manager drops the action.
  ShapeAction(qxUndoManager* manager, qxObject* target) : qxUndoAction(manager) {
    if (target == nullptr || !IsItemType(TypeOf(target))) return;
    auto* item = reinterpret_cast<qxItem*>(target);
    if (!undoReadGeometry(item, &frame_, &bounds_)) return;
    // The second outline takes precedence when present. The choice is kept so that Apply exchanges
    // the same slot that was copied.
    second_ = item->outlines[1] != nullptr;
    // A copy owned by the action, so later edits to the item's outline do not reach the saved one.
    outline_ = gfxCopyOutline(static_cast<const qxShapeOutline*>(item->outlines[second_ ? 1 : 0]));
    if (outline_ != nullptr) item_ = item;
    type_ = static_cast<WORD>(item->type & 0xFFFF);
  }
  // Apply trades outlines with the item, so this frees whichever one the item is not using at the
  // time.
  ~ShapeAction() override { gfxFreeOutline(outline_); }

  LONG Apply() override {
    if (item_ == nullptr || outline_ == nullptr) return 0;
    void*& slot = item_->outlines[second_ ? 1 : 0];
    qxShapeOutline* now = static_cast<qxShapeOutline*>(slot);
    slot = outline_;
    outline_ = now;
    const WORD type = static_cast<WORD>(item_->type & 0xFFFF);
    // Only the low 16 bits are exchanged. With type 0x00050012 and a saved 0x0010, the item
    // becomes 0x00050010 and type_ becomes 0x0012.
    item_->type = (item_->type & 0xFFFF0000) | type_;
    type_ = type;
    RECT frame;
    RECT bounds;
    // The current geometry has to be read before the write replaces it. The saved rectangles
    // change only when both calls succeed.
    if (undoReadGeometry(item_, &frame, &bounds) && undoWriteGeometry(item_, frame_, bounds_)) {
      frame_ = frame;
      bounds_ = bounds;
    }
    TellChanged(item_);
    return 1;
  }

 protected:
  // The outline is left out because the action owns it; only the item can be freed elsewhere.
  void CollectHeld(std::vector<const void*>& out) const override { out.push_back(item_); }

 private:
  qxItem* item_ = nullptr;
  WORD type_ = 0;
  RECT frame_{};
  RECT bounds_{};
  qxShapeOutline* outline_ = nullptr;
  bool second_ = false;
};

// Chart properties: the item is replaced by one that holds its previous
// state; applying exchanges the two on the page.
class ItemReplaceAction : public qxUndoAction {
 public:
  // extra is an array of object pointers whose second element is the spare item. It must not be
  // null, which undoMakeAction checks.
  ItemReplaceAction(qxUndoManager* manager, qxObject* target, void* extra)
      : qxUndoAction(manager),
        current_(target),
        spare_(static_cast<qxObject* const*>(extra)[1]) {}

  // The action owns the item that is off the page. After an apply that is the former current item,
  // so either of the two may be deleted here. A spare marked lost is already being freed and is
  // left alone.
  ~ItemReplaceAction() override {
    if (spare_ == nullptr || IsLost(spare_)) return;
    qxObject* container = nullptr;
    qxGetParent(spare_, &container);
    qxDeleteObject(container, spare_);
  }

  LONG Apply() override {
    if (current_ == nullptr || spare_ == nullptr) return 0;
    qxObject* container = nullptr;
    if (qxGetParent(current_, &container) != qxOK || container == nullptr) return 0;
    auto* item = reinterpret_cast<qxItem*>(current_);
    // Sent while the old item is still on the page; the notice after the swap covers the new one.
    TellChanged(item);
    qxAssignResource(current_, spare_);
    // The placement refers to current_, so the spare must go in before current_ is removed.
    const qxPlacement after{4, current_, 0, 0, nullptr};
    // On failure current_ stays on the page and the roles are unchanged. Undo then discards the
    // action, which deletes the spare.
    if (qxInsertObject(container, spare_, &after) != qxOK) return 0;
    qxRemoveObject(container, current_);
    // Swapping roles makes the next apply the reverse: with X on the page and Y spare, Y is now on
    // the page and X is spare.
    std::swap(current_, spare_);
    TellChanged(reinterpret_cast<qxItem*>(current_));
    return 1;
  }

 protected:
  // Freeing either item elsewhere ends the action, since the exchange needs both.
  void CollectHeld(std::vector<const void*>& out) const override { out.insert(out.end(), {current_, spare_}); }

 private:
  qxObject* current_;
  qxObject* spare_;  // off the page
};

}  // namespace

// Like the two factories below, lets std::bad_alloc pass to Record, which turns it into
// qxOutOfMemory.
std::unique_ptr<qxUndoAction> undoNewResourceSwap(qxUndoManager* manager, qxObject* target) {
  return std::make_unique<ResourceSwapAction>(manager, target);
}
std::unique_ptr<qxUndoAction> undoNewShape(qxUndoManager* manager, qxObject* target) {
  return std::make_unique<ShapeAction>(manager, target);
}
std::unique_ptr<qxUndoAction> undoNewItemReplace(qxUndoManager* manager, qxObject* target, void* extra) {
  return std::make_unique<ItemReplaceAction>(manager, target, extra);
}
