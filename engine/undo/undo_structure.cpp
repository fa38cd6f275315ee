// Undo of insertions, deletions and reordering: items taken off or put back
// on their pages, pages and items put back in their saved order.
#include <qnden50/undo.h>

#include "model/model.h"
#include "model/upcalls.h"
#include "views/change_notices.h"
#include "objects/object_list.h"
#include "undo/undo_manager.h"
#include "views/notice_sink.h"

namespace {

constexpr LONG kHeldByUndo = -1;

qxObject* AsObject(void* record) { return static_cast<qxObject*>(record); }

// Depth-first successor on the page, through groups.
qxItem* NextInTree(qxItem* item) {
  if (item->groupContents != nullptr && item->groupContents->firstItem != nullptr) {
    return item->groupContents->firstItem;
  }
  // The loop starts at the item itself, so a next sibling wins over climbing. For A, a group G
  // holding B and C, then D, the walk is A, G, B, C, D: C has no next, so it climbs to G and takes
  // D. An empty group gets here like a plain item.
  for (; item != nullptr; item = item->parent) {
    if (item->next != nullptr) return item->next;
  }
  return nullptr;
}

// One item's place and links as they stood when the action was built. Apply restores from them and
// does not refresh them.
struct InsertEntry {
  qxItem* item;
  qxItem* group;  // the group whose contents hold it, or none
  qxPage* page;
  qxItem* masterItem;
  qxItem* linkedItem;
  qxItem* prev;  // an item that stays on the page, or none for the front
  LONG refCount;
};

// An interaction of another item on the page that targets an entry's item,
// with its action word, which dropping the target clears.
struct InteractionRef {
  qxInteraction* interaction;
  BYTE actionLow;
  BYTE actionHigh;
  BYTE slot;
};

// Each Apply moves the items off their page or back onto it. While detached_ is true the
// destructor frees items that are off their page; otherwise they are left alone.
class InsertDeleteAction : public qxUndoAction {
 public:
  // Build it while the items are on their page, so after an insertion but before a deletion is
  // carried out: page, group, predecessor and references are read from the live records here.
  // Targets that are not items are skipped, and if none remain Apply returns 0.
  InsertDeleteAction(qxUndoManager* manager, qxObject* target, bool insert)
      : qxUndoAction(manager), detached_(!insert) {
    const std::vector<qxObject*> targets = objListMembers(target);
    entries_.reserve(targets.size());
    for (qxObject* object : targets) {
      if (!IsItemType(TypeOf(object))) continue;
      auto* item = reinterpret_cast<qxItem*>(object);
      InsertEntry e{item, item->parent, item->page, item->masterItem, item->linkedItem, item->prev, 0};
      // An earlier member goes too: the entry refers to what stays in its place.
      for (auto at = entries_.rbegin(); at != entries_.rend(); ++at) {
        // For neighbours P, A, B, C with A, B and C taken in that order, A keeps P, B's
        // predecessor A becomes P, and so does C's predecessor B. Apply relinks backwards, putting
        // C, B and A each directly after P, which gives P, A, B, C again.
        if (at->item == e.prev) e.prev = at->prev;
      }
      CollectRefs(e);
      if (!insert) item->inUse = kHeldByUndo;
      entries_.push_back(e);
    }
  }

  ~InsertDeleteAction() override {
    for (InsertEntry& e : entries_) {
      if (IsLost(e.item)) continue;
      if (e.item->inUse == kHeldByUndo) e.item->inUse = 0;
      // A deletion the host never carried out leaves the item on its page, and the page's.
      if (detached_ && !objItemOnPage(e.item, e.item->page)) objFreeItem(e.item);
    }
  }

  LONG Apply() override {
    if (entries_.empty()) return 0;
    if (detached_) {
      for (auto e = entries_.rbegin(); e != entries_.rend(); ++e) {
        // An item still on its page, as when the host did not carry the deletion out, stays where
        // it is: linking it a second time would break the chain.
        if (objItemOnPage(e->item, e->item->page)) continue;
        qxPage* list = e->group != nullptr ? e->group->groupContents : e->page;
        e->item->page = e->page;
        e->item->parent = e->group;
        objLinkItem(list, e->item, e->prev != nullptr ? kInsertAfter : kInsertFirst, e->prev);
      }
      // The constructor fills refs_ entry by entry, so ref runs on across entries in the same
      // order. Counts of 2, 0 and 1 give elements 0 and 1 to the first entry and element 2 to the
      // third. This pass waits until the relinking is done, so no notice goes out with an item
      // still to be linked.
      size_t ref = 0;
      for (InsertEntry& e : entries_) {
        e.item->masterItem = e.masterItem;
        e.item->linkedItem = e.linkedItem;
        for (LONG i = 0; i < e.refCount; ++i, ++ref) {
          const InteractionRef& r = refs_[ref];
          r.interaction->itemTargets[r.slot] = e.item;
          r.interaction->secondFlags = r.actionLow;
          r.interaction->controlCommand = r.actionHigh;
        }
        engine::notices().vwChangeNotice(nullptr, AsObject(e.page), AsObject(e.item), kNoticeAdded);
        objNotifyChange(e.page->presentation, e.page, 10);
      }
    } else {
      for (InsertEntry& e : entries_) {
        engine::notices().vwChangeNotice(nullptr, AsObject(e.page), AsObject(e.item), kNoticeChanged);
        // An item off its page is nobody's selection: commands would reach it there.
        objViews().deselectEverywhere(AsObject(e.item), AsObject(e.page));
        objUnlinkItem(e.item, TRUE);
        // The page goes along as the fallback container, in case the unlinked item has none of its
        // own any more.
        vwNotifyViews(AsObject(e.page), AsObject(e.item));
        engine::notices().vwChangeNotice(nullptr, AsObject(e.page), AsObject(e.item), kNoticeRemoved);
        objNotifyChange(e.page->presentation, e.page, 10);
      }
    }
    // One object serves undo and redo: each completed call reverses the direction of the next.
    detached_ = !detached_;
    return 1;
  }

  BOOL RefersTo(const qxMediaResource* picture) const override {
    for (const InsertEntry& e : entries_) {
      if (e.item->style != nullptr && e.item->style->picture == picture) return TRUE;
    }
    return FALSE;
  }

 protected:
  void CollectHeld(std::vector<const void*>& out) const override {
    for (const InsertEntry& e : entries_) {
      out.insert(out.end(), {e.item, e.group, e.page, e.masterItem, e.linkedItem, e.prev});
    }
    for (const InteractionRef& r : refs_) out.push_back(r.interaction);
  }

 private:
  // Walks the whole page, group contents included, for interactions aimed at the item. An
  // interaction that targets it in both slots yields two references.
  void CollectRefs(InsertEntry& e) {
    if (e.page == nullptr) return;
    for (qxItem* other = e.page->firstItem; other != nullptr; other = NextInTree(other)) {
      qxInteraction* interaction = other->interaction;
      if (interaction == nullptr) continue;
      for (BYTE slot = 0; slot < 2; ++slot) {
        if (interaction->itemTargets[slot] != e.item) continue;
        refs_.push_back({interaction, interaction->secondFlags, interaction->controlCommand, slot});
        ++e.refCount;
      }
    }
  }

  bool detached_;
  std::vector<InsertEntry> entries_;
  std::vector<InteractionRef> refs_;
};

// The saved order of a presentation's slides or of a page's (group's) items.
class OrderAction : public qxUndoAction {
 public:
  // A null container, one of another type, or an item without group contents leaves both lists
  // null, so order_ stays empty and Apply returns 0.
  OrderAction(qxUndoManager* manager, qxObject* container) : qxUndoAction(manager), container_(container) {
    if (container == nullptr) return;
    const DWORD type = TypeOf(container);
    if (type == type_code::kPresentation) {
      presentation_ = reinterpret_cast<qxPresentation*>(container);
    } else if (IsPageType(type)) {
      list_ = reinterpret_cast<qxPage*>(container);
    } else if (IsItemType(type)) {
      list_ = reinterpret_cast<qxItem*>(container)->groupContents;
    }
    order_ = Members();
  }

  LONG Apply() override {
    if (order_.empty()) return 0;
    // Taken before the first move, because it becomes the saved order at the end and lets the next
    // Apply reverse this one.
    std::vector<qxObject*> now = Members();
    for (size_t i = 0; i < order_.size(); ++i) {
      qxObject* want = order_[i];
      // Places are settled from the front, so order_[i - 1] is already right when place i is
      // checked. With A, B, C saved and C, A, B present, A moves to the front (A, C, B), B moves
      // after A (A, B, C), and C is found in place and sends no notice.
      if (Current(i) == want) continue;
      if (presentation_ != nullptr) {
        auto* page = reinterpret_cast<qxPage*>(want);
        objUnlinkPage(presentation_, page, FALSE);
        objLinkPage(presentation_, page, i == 0 ? kInsertFirst : kInsertAfter,
                    i == 0 ? nullptr : reinterpret_cast<qxPage*>(order_[i - 1]));
      } else {
        auto* item = reinterpret_cast<qxItem*>(want);
        // Kept across the unlink and written back, so a move within the list does not cost the
        // item its page or group.
        qxItem* parent = item->parent;
        qxPage* page = item->page;
        objUnlinkItem(item, FALSE);
        item->parent = parent;
        item->page = page;
        objLinkItem(list_, item, i == 0 ? kInsertFirst : kInsertAfter,
                    i == 0 ? nullptr : reinterpret_cast<qxItem*>(order_[i - 1]));
      }
      engine::notices().vwChangeNotice(nullptr, container_, want, kNoticeMoved);
    }
    order_ = std::move(now);
    return 1;
  }

 protected:
  void CollectHeld(std::vector<const void*>& out) const override {
    out.push_back(container_);
    out.push_back(list_);
    out.insert(out.end(), order_.begin(), order_.end());
  }

 private:
  std::vector<qxObject*> Members() const {
    std::vector<qxObject*> out;
    if (presentation_ != nullptr) {
      for (qxPage* p = presentation_->firstSlide; p != nullptr; p = p->next) out.push_back(AsObject(p));
    } else if (list_ != nullptr) {
      for (qxItem* i = list_->firstItem; i != nullptr; i = i->next) out.push_back(AsObject(i));
    }
    return out;
  }
  // The member now at the place where the saved order puts its i-th member.
  qxObject* Current(size_t i) const {
    if (presentation_ != nullptr) {
      return AsObject(i == 0 ? presentation_->firstSlide : reinterpret_cast<qxPage*>(order_[i - 1])->next);
    }
    return AsObject(i == 0 ? list_->firstItem : reinterpret_cast<qxItem*>(order_[i - 1])->next);
  }

  qxObject* container_;
  qxPresentation* presentation_ = nullptr;
  qxPage* list_ = nullptr;
  std::vector<qxObject*> order_;
};

}  // namespace

std::unique_ptr<qxUndoAction> undoNewInsertDelete(qxUndoManager* manager, qxObject* target, bool insert) {
  return std::make_unique<InsertDeleteAction>(manager, target, insert);
}

std::unique_ptr<qxUndoAction> undoNewOrder(qxUndoManager* manager, qxObject* container) {
  return std::make_unique<OrderAction>(manager, container);
}
