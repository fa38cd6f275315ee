// Outline text: the text objects of items (#40), the paragraphs of a page in
// outline order (#150), the outline view's editing commands (#151), text
// selections (#152, #153) and slides built from plain text (#154).
#include <qnden50/editing.h>
#include <qnden50/text.h>

#include <algorithm>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "library/strings.h"
#include "model/engine_state.h"
#include "model/item_text.h"
#include "model/model.h"
#include "model/upcalls.h"
#include "objects/containers.h"
#include "objects/item_frames.h"
#include "views/notice_sink.h"
#include "text/txobject.h"

// Edits a presentation as an outline: slides are titles, their text items hold the paragraphs, and
// a numbered command changes either. An edit session starts with command 0, which creates this
// list; later commands record in it the pages they change, and command 1 lays those pages out and
// frees it. Text import runs through the same session, from grouped lines to slides to the final
// layout. Title and body items come from the slide, a copy of its master's placeholder or a blank
// default, and a flag in the item's style tells the layout pass which ones it may resize.
struct qxOutlineEditList {
  // Borrowed pointers: freeing the list leaves the pages alone, so a page must be taken out with
  // Untouch before it is deleted, or the commit would visit freed memory.
  CPtrArray pages;
  // Empty means that the default master name applies.
  std::string masterName;
};

namespace {

constexpr DWORD kPageChanged = 10;
constexpr LONG kNoticeOrder = 3;
// Bit in an item's style flags. CommitPage passes over items without it, so an item that lacks it
// keeps the frame it has.
constexpr WORD kOutlineMade = 0x20;
constexpr WORD kTitleKind = 2;
constexpr WORD kBodyKind = 3;
constexpr WORD kSubtitleKind = 4;
constexpr UINT kDefaultMasterName = 2870;
constexpr LONG kEditListBlock = 10;
constexpr LONG kTextEnd = 0x7FFFFFFE;
// Indexed by paragraph style, giving the outline level: style 5 is level 2, style 6 level 3 and
// style 10 level 7. LevelOf answers 1 for styles outside 0 to 11.
constexpr LONG kLevels[12] = {2, 1, 2, 3, 4, 2, 3, 4, 5, 6, 7, 8};
// Stored in a command's object pointer in place of an address, so it has to be compared before the
// pointer is read as an object.
constexpr LONG_PTR kToTheEnd = -1;

// The cast goes through void* and leaves the address as it is, so it suits only records whose
// start can be read as a qxObject.
qxObject* AsObject(void* record) { return static_cast<qxObject*>(record); }
bool IsTextItemType(DWORD type) { return type == (type_code::kItemClass | item_kind::kText); }
LONG LevelOf(LONG style) { return style >= 0 && style < 12 ? kLevels[style] : 1; }

// The name comes from the string resources; the literal stands in when the resource yields
// nothing, so a lookup by master name never runs with an empty one.
std::string DefaultMasterName() {
  std::string name = engLoadString(kDefaultMasterName);
  return name.empty() ? "1 Column" : name;
}

// Runs from the end so that RemoveAt shifts only entries already examined. A null list starts the
// index at -1 and the loop does nothing.
void Untouch(qxOutlineEditList* list, const qxPage* page) {
  for (INT_PTR i = list != nullptr ? list->pages.GetSize() - 1 : -1; i >= 0; --i)
    if (list->pages[i] == page) list->pages.RemoveAt(i);
}

// Pages the command touched, once each.
void Touch(qxOutlineEditList* list, qxPage* page) {
  // Commands may run without an edit list, so a null one is accepted here and the change is simply
  // not recorded.
  if (list == nullptr || page == nullptr) return;
  for (INT_PTR i = 0; i < list->pages.GetSize(); ++i)
    if (list->pages[i] == page) return;
  list->pages.Add(page);
}

// The next body item of the page after `after` (the first with none).
qxItem* NextBody(qxPage* page, qxItem* after) { return after != nullptr ? txFirstTitleItem(nullptr, after) : txFirstTitleItem(page, nullptr); }

// The item's placeholder kind, its master item's when it follows one.
WORD KindOf(const qxItem* item) { return item->masterItem != nullptr ? item->masterItem->placeholderKind : item->placeholderKind; }

// Asking for body or subtitle gives the same answer, since either kind satisfies both requests;
// only the title is told apart. Items without a text record never match, whatever their kind.
bool Matches(const qxItem* item, WORD kind) {
  if (item->text == nullptr) return false;
  if (kind == kTitleKind) return KindOf(item) == kTitleKind;
  return KindOf(item) == kBodyKind || KindOf(item) == kSubtitleKind;
}

// A null page gives null, which lets callers pass page->master without testing it first.
qxItem* FindKind(qxPage* page, WORD kind) {
  for (qxItem* item = page != nullptr ? page->firstItem : nullptr; item != nullptr; item = item->next)
    if (Matches(item, kind)) return item;
  return nullptr;
}

qxPage* FindMaster(qxPresentation* p, const std::string& name) {
  for (qxPage* master = p->firstMaster; master != nullptr; master = master->next)
    if (name == master->name) return master;
  return nullptr;
}

// MulDiv keeps a 64-bit product and rounds to nearest, so 10 percent of 1055 is 106, not 105.
LONG Percent(LONG percent, LONG extent) { return MulDiv(percent, extent, 100); }

// A new text placeholder of the kind at its slot of the page.
qxItem* NewPlaceholder(qxPage* page, WORD kind, LONG style, const RECT& percent) {
  // The kind travels in the placement, so the item is created as a placeholder of that kind and is
  // not marked afterwards.
  const qxPlacement placement{0, nullptr, kind, 0, nullptr};
  qxObject* object = nullptr;
  if (qxAddNewObject(AsObject(page), &placement, type_code::kItemClass | item_kind::kText, &object) != qxOK)
    return nullptr;
  auto* item = static_cast<qxItem*>(static_cast<void*>(object));
  // Only the width and height of the extent are used. With 1000 by 750, the percentages {20, 40,
  // 80, 80} become the frame {200, 300, 800, 600}.
  const RECT extent = objPageExtentInches(page);
  const LONG w = extent.right - extent.left, h = extent.bottom - extent.top;
  const RECT frame{Percent(percent.left, w), Percent(percent.top, h), Percent(percent.right, w), Percent(percent.bottom, h)};
  objPlaceItemInches(item, frame, item->page);
  qxObject* instance = objItemTextEngine(item);
  // The style applies to the selection, so the whole text is selected first.
  txSelectAll(instance);
  txApplyStyle(instance, style, 0);
  return item;
}

// The master of the name, made with a title and a body placeholder when missing.
qxPage* MasterNamed(qxPresentation* p, const std::string& name) {
  if (qxPage* master = FindMaster(p, name)) return master;
  const qxPlacement placement{0, nullptr, 0, 0, name.c_str()};
  qxObject* object = nullptr;
  if (qxAddNewObject(AsObject(p), &placement, type_code::kMaster, &object) != qxOK) return nullptr;
  auto* master = static_cast<qxPage*>(static_cast<void*>(object));
  // Both placeholders must exist before the master is handed out. If either fails the master is
  // deleted again, as FindMaster would otherwise return the half-built one on the next call.
  if (NewPlaceholder(master, kBodyKind, 5, {20, 40, 80, 80}) == nullptr ||
      NewPlaceholder(master, kTitleKind, 4, {15, 10, 85, 30}) == nullptr) {
    qxDeleteObject(AsObject(p), object);
    return nullptr;
  }
  return master;
}

// True as soon as one item is bound to a master item, even if the page itself names no master.
bool FollowsMaster(const qxPage* page) {
  for (const qxItem* item = page->firstItem; item != nullptr; item = item->next)
    if (item->masterItem != nullptr) return true;
  return false;
}

// Finds or makes the page's title (kind 2) or body (kind 3 or 4) text item,
// or with `fresh` always makes one; `style` gets its paragraph style.
qxItem* FindOrMakeTextItem(qxPage* page, WORD kind, const std::string& masterName, LONG* style, bool fresh = false) {
  qxPresentation* p = page->presentation;
  // Four sources are tried in turn: the page's own item, a master adopted for the page, a copy of
  // that master's placeholder, and last a blank placeholder.
  qxItem* item = fresh ? nullptr : FindKind(page, kind);
  // Only a request for a title gives the page a master, and only if neither the page nor one of
  // its items follows one already. A body request on such a page goes on to the blank placeholder.
  if (item == nullptr && kind == kTitleKind && page->master == nullptr && !FollowsMaster(page) && p != nullptr) {
    if (qxPage* master = MasterNamed(p, masterName)) {
      page->master = master;
      objViews().notifyViews(AsObject(page), AsObject(page));
    }
  }
  if (item == nullptr) {
    if (qxItem* onMaster = FindKind(page->master, kind)) {
      qxObject* copy = nullptr;
      const qxPlacement last{0, nullptr, 0, 0, nullptr};
      if (qxDuplicateObject(AsObject(page), AsObject(onMaster), &copy, &last) != qxOK) return nullptr;
      item = static_cast<qxItem*>(static_cast<void*>(copy));
      // The copy is no placeholder itself: KindOf now reads its kind through masterItem, and the
      // zero lets CommitPage lay it out, which skips items with a kind of their own.
      item->placeholderKind = 0;
      item->masterItem = onMaster;
      // A duplicate may arrive without a text record; it then gets one around a clone of the
      // master's text engine. Until the record exists the clone belongs to this function, which
      // destroys it on failure along with the copied item.
      if (item->text == nullptr) {
        qxObject* clone = txObject(txClone(objItemTextEngine(onMaster)));
        item->text = clone != nullptr ? objNewTextRecord(clone) : nullptr;
        if (item->text == nullptr) {
          txDestroy(clone);
          qxDeleteObject(AsObject(page), copy);
          return nullptr;
        }
      }
      // The master's own text came along with the copy and is removed, so that the new item starts
      // empty.
      if (qxObject* instance = objItemTextEngine(item)) {
        txSelectAll(instance);
        txDeleteSelection(instance, FALSE);
      }
    }
  }
  // Reached when the master offers no matching item. A subtitle request ends up as a body
  // placeholder here. Such an item keeps a nonzero kind, so CommitPage leaves it in the frame
  // given by these percentages.
  if (item == nullptr) {
    const bool title = kind == kTitleKind;
    item = NewPlaceholder(page, title ? kTitleKind : kBodyKind, title ? 4 : 5, title ? RECT{10, 10, 90, 20} : RECT{10, 30, 90, 80});
    if (item == nullptr) return nullptr;
  }
  qxObject* instance = objItemTextEngine(item);
  if (instance == nullptr) return nullptr;
  // The style is read from the selection, so everything stays selected for the query below; a
  // failed query reports style 0.
  txSelectAll(instance);
  if (kind == kSubtitleKind) txApplyStyle(instance, 3, 0);
  txSelectionFormat format{};
  *style = txGetSelectionFormat(instance, &format) ? format.style : 0;
  // Also marks an item that was on the page before, so an existing item found here is laid out at
  // commit too, provided it has no placeholder kind of its own.
  if (item->style != nullptr) item->style->flags |= kOutlineMade;
  return item;
}

// The frame a text item of the role takes on the page: its master's placeholder's, else the default one.
RECT RoleFrame(const qxPage* page, LONG role) {
  const RECT extent = objPageExtentInches(page);
  const LONG w = extent.right - extent.left, h = extent.bottom - extent.top;
  const WORD kind = role == kRoleTitle ? kTitleKind : kBodyKind;
  // The master's frame is returned at its full height; CommitPage then fits the bottom to the
  // text.
  if (const qxItem* placeholder = FindKind(page->master, kind)) return placeholder->frame.reference;
  // Works in whole ninths of the page. For 900 by 900 the title gets {100, 100, 800, 200} and the
  // body {100, 300, 800, 700}. Subtracting w / 9 from w keeps both margins equal even when the
  // width does not divide by nine.
  if (role == kRoleTitle) return {w / 9, h / 9, w - w / 9, 2 * (h / 9)};
  return {w / 9, 3 * (h / 9), w - w / 9, h - 2 * (h / 9)};
}

// Lays out every outline-made text item of the page that has no
// placeholder kind of its own: the frame of its role, as high as its text
// plus a quarter inch, body items one below the other.
void CommitPage(qxPage* page, qxObject* notifyPort) {
  qxPresentation* p = page->presentation;
  if (p != nullptr) objNotifyChange(p, page, kPageChanged);
  const LONG quarterInch = engState().referenceScale.resolutionY / 4;
  // Negative until a body item has been placed; the first one therefore keeps the top of its role
  // frame.
  LONG nextBodyTop = -1;
  for (qxItem* item = page->firstItem; item != nullptr; item = item->next) {
    // Skips items the outline did not mark and those that are placeholders themselves, whose
    // frames others may follow through masterItem.
    if (item->style == nullptr || (item->style->flags & kOutlineMade) == 0 || item->placeholderKind != 0) continue;
    qxObject* instance = objItemTextEngine(item);
    const LONG role = txTextRole(item);
    if (instance == nullptr || role == kRoleNone) continue;
    engine::notices().vwChangeNotice(notifyPort, AsObject(page), AsObject(item), kNoticeChanged);
    RECT frame = RoleFrame(page, role);
    const bool body = role != kRoleTitle;
    // Moves the frame down without changing its sides. If the first body starts at 300 with text
    // 120 high and a quarter inch of 25, it ends at 445 and the second body starts there. Titles
    // neither use nor advance this position.
    if (body && nextBodyTop >= 0) OffsetRect(&frame, 0, nextBodyTop - frame.top);
    // Scale first, then lines, then bounds: the height must be measured on lines broken at the
    // presentation's scale.
    if (p != nullptr) txSetScale(instance, p->scale.scaleX, p->scale.scaleY);
    txRebuildLines(instance);
    RECT bounds{};
    // Without bounds the item keeps the height of its role frame.
    if (txGetTextBounds(instance, &bounds, 0)) frame.bottom = frame.top + (bounds.bottom - bounds.top) + quarterInch;
    objPlaceItemInches(item, frame, item->page);
    if (body) nextBodyTop = frame.bottom;
  }
  engine::notices().vwChangeNotice(notifyPort, p != nullptr ? AsObject(p) : nullptr, AsObject(page), kNoticeChanged);
}

// Ends the list's life: the pages are laid out in the order they were first touched, then the list
// is deleted, so the caller must drop its pointer.
void Commit(qxOutlineEditList* list, qxObject* notifyPort) {
  for (INT_PTR i = 0; i < list->pages.GetSize(); ++i) CommitPage(static_cast<qxPage*>(list->pages[i]), notifyPort);
  delete list;
}

// A placement before the record: after its predecessor, or first.
template <typename Record>
qxPlacement Before(Record* record) {
  // Worked out from the record's present predecessor, so it is good for one insertion; a caller
  // placing several records asks again for each.
  return record->prev != nullptr ? qxPlacement{4, AsObject(record->prev), 0, 0, nullptr} : qxPlacement{1, nullptr, 0, 0, nullptr};
}

// Moves an item within its page's list and tells the views the order changed.
void MoveWithin(qxItem* item, LONG mode, qxItem* anchor) {
  qxPage* list = objItemList(item);
  // An item cannot be its own anchor, because it is out of the list by the time the anchor is
  // used.
  if (list == nullptr || anchor == item) return;
  // Kept across the unlink and put back before linking, so the item returns with the same parent
  // and page whatever objUnlinkItem does to those fields.
  qxItem* parent = item->parent;
  qxPage* page = item->page;
  objUnlinkItem(item, FALSE);
  item->parent = parent;
  item->page = page;
  objLinkItem(list, item, mode, anchor);
  if (page->presentation != nullptr) objNotifyChange(page->presentation, page, kPageChanged);
  engine::notices().vwChangeNotice(nullptr, AsObject(item->page), AsObject(item), kNoticeOrder);
}

// Null for a null object or one that is no item. It reads the object's type, so kToTheEnd must be
// ruled out before the call.
qxItem* AsItem(qxObject* object) {
  return object != nullptr && IsItemType(TypeOf(object)) ? static_cast<qxItem*>(static_cast<void*>(object)) : nullptr;
}

// Lets commands take an item wherever a slide is meant: an item gives its page, a page gives
// itself. Null, kToTheEnd and other types give null.
qxPage* SlideOf(qxObject* object) {
  if (object == nullptr || reinterpret_cast<LONG_PTR>(object) == kToTheEnd) return nullptr;
  const DWORD type = TypeOf(object);
  if (IsItemType(type)) return static_cast<qxItem*>(static_cast<void*>(object))->page;
  return IsPageType(type) ? static_cast<qxPage*>(static_cast<void*>(object)) : nullptr;
}

LONG MoveSlides(qxOutlineCommandRec* r) {
  qxPage* first = SlideOf(r->a);
  qxPage* last = SlideOf(r->b);
  if (first == nullptr || last == nullptr) return qxWrongType;
  const bool toEnd = reinterpret_cast<LONG_PTR>(r->c) == kToTheEnd;
  qxPage* before = toEnd ? nullptr : SlideOf(r->c);
  if (!toEnd && before == nullptr) return qxWrongType;
  // Collected before anything moves, since each move changes the next links this walk follows. If
  // the last slide does not come after the first, the range runs to the end of the list.
  std::vector<qxPage*> moving;
  for (qxPage* page = first; page != nullptr; page = page->next) {
    moving.push_back(page);
    if (page == last) break;
  }
  for (qxPage* page : moving) {
    if (page == before) continue;
    // Computed anew for each slide to keep their order. Moving A and B before D in A B C D first
    // puts A after C; D's predecessor is then A, so B goes after A, giving C A B D.
    const qxPlacement placement = toEnd ? qxPlacement{0, nullptr, 0, 0, nullptr} : Before(before);
    if (LONG status = qxMoveObject(AsObject(page), &placement)) return status;
  }
  return qxOK;
}

// Moves the items into the page, after `after` or last.
LONG MoveItemsTo(const std::vector<qxItem*>& items, qxPage* target, qxItem* before) {
  // With `before` given, each item goes directly in front of it and the items keep their order;
  // with null they are appended. A failure stops the loop, and items moved earlier stay on the
  // target page.
  for (qxItem* item : items) {
    qxPage* from = item->page;
    if (LONG status = qxRemoveObject(AsObject(from), AsObject(item))) return status;
    const qxPlacement placement = before != nullptr ? Before(before) : qxPlacement{0, nullptr, 0, 0, nullptr};
    if (LONG status = qxInsertObject(AsObject(target), AsObject(item), &placement)) return status;
  }
  return qxOK;
}

// The command may name a slide or an item on it. Either way all the slide's items go to the
// previous one; only a named item is then restyled as body text there.
LONG MergeIntoPrevious(qxPresentation* p, qxOutlineCommandRec* r) {
  qxPage* slide = SlideOf(r->a);
  if (slide == nullptr) return qxWrongType;
  qxPage* previous = slide->prev;
  // The first slide has nothing to merge into.
  if (previous == nullptr) return qxNotFound;
  qxItem* moved = AsItem(r->a);
  std::vector<qxItem*> items;
  // A snapshot, because moving an item to the other page changes its next link.
  for (qxItem* item = slide->firstItem; item != nullptr; item = item->next) items.push_back(item);
  if (LONG status = MoveItemsTo(items, previous, nullptr)) return status;
  Touch(r->editList, previous);
  // Has to precede the deletion, so that the commit does not reach the deleted slide.
  Untouch(r->editList, slide);
  if (qxDeleteObject(AsObject(p), AsObject(slide)) != qxOK) return qxNotFound;
  if (moved == nullptr) return qxOK;
  qxItem* placeholder = FindKind(previous, kBodyKind);
  if (placeholder == nullptr) placeholder = FindKind(previous->master, kBodyKind);
  // The moved item now sits on the previous slide, so the search may have found the item itself,
  // which must not become its own master item.
  if (placeholder != nullptr && placeholder != moved) {
    moved->masterItem = placeholder;
    if (moved->style != nullptr && placeholder->style != nullptr) {
      const WORD flags = moved->style->flags;
      std::copy(std::begin(placeholder->style->colors), std::end(placeholder->style->colors), moved->style->colors);
      // Takes over the placeholder's flags except kOutlineMade, which stays as the item had it.
      // Placeholder flags 0x21 and an unmarked item give 0x01; a marked item gives 0x21.
      moved->style->flags = static_cast<WORD>((placeholder->style->flags & ~kOutlineMade) | (flags & kOutlineMade));
    }
  }
  if (qxObject* instance = objItemTextEngine(moved)) {
    txSelectAll(instance);
    txApplyStyle(instance, placeholder != nullptr && placeholder->placeholderKind == kSubtitleKind ? 3 : 5, 0);
  }
  return qxOK;
}

// Command 19: the items from A to B go after the last item of C's page's
// predecessor (or the presentation's last slide), or before item C.
LONG MoveItemRange(qxPresentation* p, qxOutlineCommandRec* r) {
  qxItem* first = AsItem(r->a);
  qxItem* last = AsItem(r->b);
  if (first == nullptr || last == nullptr || first->page != last->page) return qxNotFound;
  // The range follows the page's item order and runs to the page's last item if B stands before A.
  std::vector<qxItem*> items;
  for (qxItem* item = first; item != nullptr; item = item->next) {
    items.push_back(item);
    if (item == last) break;
  }
  qxPage* target = nullptr;
  qxItem* before = nullptr;
  // Tested before AsItem, which would otherwise read the marker value as an address.
  if (reinterpret_cast<LONG_PTR>(r->c) == kToTheEnd) {
    target = p->lastSlide;
  } else if (qxItem* anchor = AsItem(r->c)) {
    // A title stands for the start of its slide, so dropping in front of it means the end of the
    // slide before. A slide given as C is treated the same way below.
    if (txTextRole(anchor) == kRoleTitle) {
      target = anchor->page != nullptr ? anchor->page->prev : nullptr;
    } else {
      target = anchor->page;
      before = anchor;
    }
  } else if (qxPage* page = SlideOf(r->c)) {
    target = page->prev;
  }
  // Nothing lies before the first slide, so dropping in front of its title is refused before any
  // item moves.
  if (target == nullptr) return qxNotFound;
  // Done while the first item still names the page it leaves; after the move that page could no
  // longer be reached through it.
  Touch(r->editList, first->page);
  Touch(r->editList, target);
  return MoveItemsTo(items, target, before);
}

// The flag decides what an item means: false deletes just that item and records its page for
// layout, true deletes the whole page it stands on. A page given directly is deleted in both
// cases.
LONG DeleteObject(qxPresentation* p, qxOutlineCommandRec* r, bool itemStandsForPage) {
  qxItem* item = AsItem(r->a);
  if (item != nullptr && !itemStandsForPage) {
    qxPage* page = item->page;
    Touch(r->editList, page);
    return qxDeleteObject(AsObject(page), r->a);
  }
  qxPage* page = SlideOf(r->a);
  if (page == nullptr) return qxWrongType;
  // The page leaves the edit list first because its pointer is about to become invalid.
  Untouch(r->editList, page);
  return qxDeleteObject(AsObject(p), AsObject(page));
}

// Handles commands 2 to 8 and 10 on an item with a text engine. Setting the selection returns at
// once; the others, when they succeed, record the page and send a change notice. An operation that
// reports failure returns before either happens.
LONG TextCommand(qxOutlineCommandRec* r, qxItem* item, qxObject* instance) {
  switch (r->command) {
    case 2:
      return txSelectRange(instance, r->selection[0], r->selection[1], r->selection[2], r->selection[3]) ? qxOK
                                                                                                             : qxNothingDone;
    case 3:
      if (!txApplyStyle(instance, r->style, 0)) return qxNothingDone;
      break;
    case 4:
      // Only the sign of the style counts here: -1 applies style 21, while 0 and 1 apply style 20.
      if (!txApplyStyle(instance, r->style < 0 ? 21 : 20, 0)) return qxNothingDone;
      break;
    case 5: txDeleteSelection(instance, FALSE); break;
    case 6:
      if (!txCut(instance)) return qxNothingDone;
      break;
    case 7:
      if (!txCopy(instance)) return qxNothingDone;
      break;
    case 8:
      if (!txPaste(instance)) return qxNothingDone;
      break;
    // Command 10 arrives here; Command sends no other number that lacks a case above.
    default: txReplaceSelection(instance, r->text); break;
  }
  Touch(r->editList, item->page);
  engine::notices().vwChangeNotice(r->notifyPort, AsObject(item->page), AsObject(item), kNoticeChanged);
  return qxOK;
}

LONG Command(qxPresentation* p, qxOutlineCommandRec* r) {
  const LONG c = r->command;
  // These commands need an item and an open edit list. The item is A, except for command 14, which
  // works on B.
  if ((c >= 2 && c <= 8) || c == 10 || c == 14 || c == 16) {
    qxItem* subject = AsItem(c == 14 ? r->b : r->a);
    if (subject == nullptr || r->editList == nullptr) return qxNotFound;
    // Text commands end here; 14 and 16 also passed the item check but continue to the switch
    // below.
    if (c <= 10) {
      qxObject* instance = objItemTextEngine(subject);
      if (instance == nullptr) return qxNotFound;
      return TextCommand(r, subject, instance);
    }
  }
  // Checked up front because these commands use the list or the objects without further tests.
  // Commands 11, 12, 13 and 15 are missing here: they can run without a list, as Touch and Untouch
  // accept null.
  if ((c == 9 || c == 17 || c == 18 || c == 19) && (r->a == nullptr || r->editList == nullptr)) return qxBadArgument;
  if (c == 9 && (r->b == nullptr || r->c == nullptr)) return qxBadArgument;
  if (c == 19 && (r->b == nullptr || r->c == nullptr)) return qxBadArgument;
  const std::string masterName = r->editList != nullptr && !r->editList->masterName.empty() ? r->editList->masterName
                                                                                           : DefaultMasterName();
  switch (c) {
    case 0: {
      auto* list = new (std::nothrow) qxOutlineEditList;
      if (list == nullptr) return qxOutOfMemory;
      // Starts empty and grows ten entries at a time.
      list->pages.SetSize(0, kEditListBlock);
      // For command 0 the text field carries the master name to use for the session.
      if (!r->text.IsEmpty()) list->masterName = static_cast<const CHAR*>(r->text);
      r->editList = list;
      return qxOK;
    }
    case 1:
      if (r->editList == nullptr) return qxNotFound;
      Commit(r->editList, r->notifyPort);
      // Commit has deleted the list, so the record must not keep pointing at it.
      r->editList = nullptr;
      return qxOK;
    case 9: return MoveSlides(r);
    case 11:
    case 12: {
      qxPage* page = SlideOf(r->b);
      if (page == nullptr) return qxWrongType;
      LONG style = 0;
      // A body item is a new one beside any the slide has.
      qxItem* item = FindOrMakeTextItem(page, c == 11 ? kTitleKind : kBodyKind, masterName, &style, c == 12);
      if (item == nullptr) return qxOutOfMemory;
      // For a body, an item given as B places the new one right after it, while a slide given as B
      // places it last. A title always goes first on its page.
      qxItem* after = c == 12 ? AsItem(r->b) : nullptr;
      if (c == 11) {
        MoveWithin(item, kInsertFirst, nullptr);
      } else if (after != nullptr && after->page == page) {
        MoveWithin(item, kInsertAfter, after);
      } else {
        MoveWithin(item, kInsertLast, nullptr);
      }
      Touch(r->editList, page);
      // The record also carries the results: the new item in C and its paragraph style.
      r->c = AsObject(item);
      r->style = style;
      return qxOK;
    }
    case 13: {
      qxPage* page = SlideOf(r->b);
      // The new slide follows B's slide; without one it is added with the default placement.
      const qxPlacement placement = page != nullptr ? qxPlacement{4, AsObject(page), 0, 0, nullptr}
                                                    : qxPlacement{0, nullptr, 0, 0, nullptr};
      qxObject* object = nullptr;
      if (LONG status = qxAddNewObject(AsObject(p), &placement, type_code::kSlide, &object)) return status;
      auto* slide = static_cast<qxPage*>(static_cast<void*>(object));
      slide->master = MasterNamed(p, masterName);
      // No title item is made yet. The reported style is the one the master's title has, or 4 if
      // there is no such title or its format cannot be read.
      LONG style = 4;
      if (const qxItem* title = FindKind(slide->master, kTitleKind)) {
        txSelectionFormat format{};
        if (qxObject* instance = objItemTextEngine(title); instance != nullptr) {
          txSelectAll(instance);
          if (txGetSelectionFormat(instance, &format)) style = format.style;
        }
      }
      Touch(r->editList, slide);
      r->c = object;
      r->style = style;
      return qxOK;
    }
    case 14: {
      qxItem* b = AsItem(r->b);
      qxObject* copy = nullptr;
      // Places the copy directly after the item it was made from.
      const qxPlacement placement{4, r->b, 0, 0, nullptr};
      if (LONG status = qxDuplicateObject(AsObject(b->page), r->b, &copy, &placement)) return status;
      if (auto* item = AsItem(copy); item != nullptr) {
        if (item->style != nullptr) item->style->flags |= kOutlineMade;
        // The copy keeps the placeholder it follows, so that the outline walk still reads it as body text.
        if (item->masterItem == nullptr && item->placeholderKind == 0) item->masterItem = b->masterItem;
      }
      Touch(r->editList, b->page);
      r->c = copy;
      return qxOK;
    }
    case 15: return MergeIntoPrevious(p, r);
    case 16: {
      qxItem* a = AsItem(r->a);
      qxPage* next = a->page != nullptr ? a->page->next : nullptr;
      if (next == nullptr) return qxNotFound;
      std::vector<qxItem*> items;
      // Splits the slide: A and everything after it go to the end of the next slide. The items are
      // gathered first because moving them breaks the chain being walked.
      for (qxItem* item = a; item != nullptr; item = item->next) items.push_back(item);
      Touch(r->editList, a->page);
      Touch(r->editList, next);
      return MoveItemsTo(items, next, nullptr);
    }
    case 17: return DeleteObject(p, r, false);
    case 18: return DeleteObject(p, r, true);
    case 19: return MoveItemRange(p, r);
    default: return qxNotFound;
  }
}

// Splits text into lines at CR LF, CR or LF.
std::vector<std::string_view> Lines(std::string_view text) {
  // The views point into the given text, which must outlive them.
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // Steps over the LF of a CR LF pair, so the pair counts as one break and yields no empty line
    // in between.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // A final break adds no empty line, but breaks in the middle do: "A\n\nB" gives "A", "" and "B",
  // while "A\n" gives just "A".
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// The first character alone decides whether an imported line is body text. Lines marked with the
// character 1 are dropped by the import unless separate bodies are asked for.
bool IsBodyMark(char c) { return c == ' ' || c == '\t' || c == 1; }

// One slide's worth of imported lines. All views refer to the caller's text, so a group is valid
// only during the import call.
struct Group {
  std::string_view title;
  // Needed beside the title because an empty title line is still a title and makes a slide.
  bool hasTitle = false;
  std::vector<std::string_view> body;
};

// Writes the lines into the item as paragraphs: the body mark goes, and n
// further blanks give paragraph style 6 + n (at most 10), none the item's
// own. Each paragraph takes its style once the whole text stands: a line
// written after an empty paragraph would otherwise carry that one's style
// away with it.
void WriteLines(qxObject* instance, const std::vector<std::string_view>& lines, bool body) {
  txSelectAll(instance);
  txDeleteSelection(instance, FALSE);
  LONG own = 0;
  // Read once the item is empty and before new text goes in, so it is the style the item itself
  // brings.
  txGetParagraphText(instance, 0, nullptr, &own);
  std::string all;
  std::vector<LONG> styles;
  for (std::string_view line : lines) {
    if (body && !line.empty()) line.remove_prefix(1);
    size_t blanks = 0;
    while (body && blanks < line.size() && (line[blanks] == ' ' || line[blanks] == '\t')) ++blanks;
    // The separator depends on the number of lines so far, not on the text, so an empty first line
    // still gets its own paragraph. Lines "\tA" and "\t\tB" give "A\nB" with the item's own style
    // and style 7; five extra blanks would give 11 and are held at 10.
    all += (styles.empty() ? "" : "\n") + std::string(line.substr(blanks));
    styles.push_back(blanks > 0 ? std::min<LONG>(6 + static_cast<LONG>(blanks), 10) : own);
  }
  txSetSelection(instance, kTextEnd, kTextEnd, 0);
  txReplaceSelection(instance, all.c_str());
  for (size_t i = 0; i < styles.size(); ++i) {
    const LONG paragraph = static_cast<LONG>(i);
    // An empty range at the paragraph's start is enough to aim the style at that paragraph; a
    // paragraph that cannot be selected keeps the style it has.
    if (txSelectRange(instance, paragraph, 0, paragraph, 0)) txApplyStyle(instance, styles[i], 0);
  }
}

}  // namespace

extern "C" {

// qxOK tells that the object's type can carry text, not that there is any: the result may still be
// null and callers have to test it.
LONG qxGetTextObject(qxObject* object, qxObject** out) {
  if (object == nullptr || out == nullptr) return qxBadArgument;
  *out = nullptr;
  const DWORD type = TypeOf(object);
  if (type == (type_code::kItemClass | item_kind::kText) || type == (type_code::kItemClass | item_kind::kButton)) {
    *out = objItemTextEngine(static_cast<qxItem*>(static_cast<void*>(object)));
    return qxOK;
  }
  if (type == type_code::kPresentation) {
    *out = static_cast<qxPresentation*>(static_cast<void*>(object))->defaultText;
    return qxOK;
  }
  return qxNotFound;
}

// Works as a cursor. The caller starts with a null item and passes the same record back; each call
// moves on by one paragraph. The end is reported as qxOK with a null item, not as an error. A text
// item as object limits the walk to its own paragraphs.
LONG qxGetOutlineParagraph(qxObject* object, qxOutlineParagraph* paragraph) {
  if (object == nullptr || paragraph == nullptr) return qxBadArgument;
  const DWORD type = TypeOf(object);
  qxPage* page = nullptr;
  qxItem* only = nullptr;
  if (IsTextItemType(type)) {
    only = static_cast<qxItem*>(static_cast<void*>(object));
  } else if (IsPageType(type)) {
    page = static_cast<qxPage*>(static_cast<void*>(object));
  } else {
    return qxWrongType;
  }
  auto* item = static_cast<qxItem*>(static_cast<void*>(paragraph->item));
  LONG index = 0;
  if (item == nullptr) {
    item = only != nullptr ? only : txFirstBodyItem(page);
    if (item == nullptr) item = NextBody(page, nullptr);
  } else {
    // Tries the paragraph after the last one returned; if the item has no more, the loop goes on
    // to the next item at index 0.
    index = paragraph->index + 1;
  }
  while (item != nullptr) {
    const bool title = only == nullptr && txTextRole(item) == kRoleTitle;
    std::string content;
    LONG style = 0;
    qxObject* instance = objItemTextEngine(item);
    // A title yields its first paragraph only. When a single item is walked, `title` stays false,
    // so all its paragraphs are returned even if its role is title.
    if ((!title || index == 0) && instance != nullptr && txGetParagraphText(instance, index, &content, &style)) {
      while (!content.empty() && (content.back() == '\n' || content.back() == '\r')) content.pop_back();
      paragraph->item = AsObject(item);
      paragraph->index = index;
      paragraph->text = content.c_str();
      paragraph->title = title ? 1 : 0;
      paragraph->style = style;
      paragraph->level = LevelOf(style);
      return qxOK;
    }
    // After a title the body items start from the page's first; after a body item the walk
    // continues behind it.
    item = only != nullptr ? nullptr : NextBody(page, title ? nullptr : item);
    index = 0;
  }
  paragraph->item = nullptr;
  paragraph->index = 0;
  paragraph->text.Empty();
  return qxOK;
}

// Checks the presentation's type and the command range 0 to 19; what each command needs from the
// record is checked further in.
LONG qxOutlineCommand(qxObject* presentation, qxOutlineCommandRec* command) {
  if (presentation == nullptr || command == nullptr) return qxBadArgument;
  if (TypeOf(presentation) != type_code::kPresentation) return qxWrongType;
  if (command->command < 0 || command->command > 19) return qxNotFound;
  return Command(static_cast<qxPresentation*>(static_cast<void*>(presentation)), command);
}

LONG qxGetTextSelection(qxObject* object, qxTextSelection* selection) {
  if (object == nullptr || selection == nullptr) return qxBadArgument;
  qxObject* instance = nullptr;
  if (LONG status = qxGetLinkedObject(object, type_code::kTextInstance, &instance)) return status;
  if (instance == nullptr) return qxWrongType;
  // Without a selection hasRange is 0. The kept-selection mark is read only for an item that has a
  // text record and a range; for other objects keep stays 0.
  LONG start = 0, end = 0;
  selection->hasRange = txGetSelection(instance, &start, &end) ? 1 : 0;
  selection->start = start;
  selection->end = end;
  selection->keep = 0;
  if (qxItem* item = AsItem(object); item != nullptr && item->text != nullptr && selection->hasRange)
    selection->keep = item->text->keptSelection != 0 ? 1 : 0;
  return qxOK;
}

LONG qxSetTextSelection(qxObject* object, qxTextSelection* selection) {
  if (object == nullptr || selection == nullptr) return qxBadArgument;
  qxObject* instance = nullptr;
  if (LONG status = qxGetLinkedObject(object, type_code::kTextInstance, &instance)) return status;
  if (instance == nullptr) return qxWrongType;
  // A refused selection returns here, leaving the item's kept-selection mark as it was.
  if (!txSetSelection(instance, selection->start, selection->end, selection->hasRange != 0 ? 1 : 0))
    return qxWrongType;
  // A nonzero keep is stored as 3, and qxGetTextSelection tests just for nonzero, so callers see 1
  // or 0.
  if (qxItem* item = AsItem(object); item != nullptr && item->text != nullptr)
    item->text->keptSelection = selection->keep != 0 ? 3 : 0;
  return qxOK;
}

// Lines without a body mark start a new slide and marked lines join the current one. An empty line
// has no mark, so it starts a slide with an empty title.
LONG qxImportOutlineText(qxObject* presentation, const CHAR* text, LONG separateBodies, const CHAR* masterName) {
  if (presentation == nullptr || text == nullptr || *text == '\0') return qxBadArgument;
  if (TypeOf(presentation) != type_code::kPresentation) return qxWrongType;
  auto* p = static_cast<qxPresentation*>(static_cast<void*>(presentation));
  std::vector<Group> groups;
  for (std::string_view line : Lines(text)) {
    const bool body = !line.empty() && IsBodyMark(line.front());
    if (body && line.front() == 1 && separateBodies == 0) continue;
    // Body lines ahead of the first title open a group of their own, without a title.
    if (!body || groups.empty()) groups.emplace_back();
    if (body) {
      groups.back().body.push_back(line);
    } else {
      groups.back().title = line;
      groups.back().hasTitle = true;
    }
  }
  // Zero-initialised, so its command is 0 and it opens an edit list.
  qxOutlineCommandRec begin{};
  if (Command(p, &begin) != qxOK) return qxOutOfMemory;
  qxOutlineEditList* list = begin.editList;
  // A given name counts only if such a master exists; otherwise the default is used, so the import
  // creates no master under a mistyped name.
  list->masterName = masterName != nullptr && *masterName != '\0' && FindMaster(p, masterName) != nullptr
                         ? masterName
                         : DefaultMasterName();
  for (const Group& group : groups) {
    // With separateBodies 0, the text "\tx\nA\n\tb" gives one slide, titled A with body b; the
    // leading x is dropped. A nonzero value turns x into a slide of its own.
    if (!group.hasTitle && (group.body.empty() || separateBodies == 0)) continue;
    qxObject* object = nullptr;
    if (qxAddNewObject(presentation, nullptr, type_code::kSlide, &object) != qxOK) {
      // Slides finished so far stay in the presentation and are still laid out, and the commit
      // frees the list on this path too.
      Commit(list, nullptr);
      return qxOutOfMemory;
    }
    auto* slide = static_cast<qxPage*>(static_cast<void*>(object));
    slide->master = MasterNamed(p, list->masterName);
    LONG style = 0;
    // A title item is made even for a group without a title; it is then left empty.
    qxItem* title = FindOrMakeTextItem(slide, kTitleKind, list->masterName, &style);
    qxItem* body = group.body.empty() ? nullptr : FindOrMakeTextItem(slide, kBodyKind, list->masterName, &style);
    if (title == nullptr || (!group.body.empty() && body == nullptr)) {
      // The unfinished slide is not in the list yet, as it is added only after its text is
      // written, so it can be deleted without Untouch.
      qxDeleteObject(presentation, object);
      Commit(list, nullptr);
      return qxOutOfMemory;
    }
    if (group.hasTitle) WriteLines(objItemTextEngine(title), {group.title}, false);
    if (body != nullptr) WriteLines(objItemTextEngine(body), group.body, true);
    Touch(list, slide);
  }
  Commit(list, nullptr);
  return qxOK;
}

}  // extern "C"
