// Linking objects into containers and taking them out.
#include "objects/containers.h"

#include <cstring>

#include <qndul50/memory.h>

#include "library/module_table.h"
#include "model/alloc.h"
#include "model/model.h"
#include "model/upcalls.h"
#include "objects/object_list.h"
#include "objects/walk.h"
#include "services/services.h"
#include "views/notice_sink.h"

namespace {

// Keeps both directions of containment in step: objGetContainer reads an object's container from
// its back pointer, and the insert, remove and move entries change lists and back pointers
// together. These entries take engEntryStatus first, check their arguments and then branch on the
// types of container and object. Insertion demands an object without a container, while moving
// needs one and stays inside it, so a change of container is a removal followed by an insertion.
// Object lists are the exception, as they merely refer to members that may be contained elsewhere.
// Views and the notice sink hear of a change after it is made.
qxObject* AsObject(void* record) { return static_cast<qxObject*>(record); }

// Appends a media marker to its resource's array (copied in, renumbered).
LONG AppendMediaMarker(qxMediaResource* resource, qxMediaMarker* marker) {
  qxMediaMarker** slot = objMediaMarkerSlot(resource);
  const LONG n = objMediaMarkerCount(*slot);
  // Room for the old elements, the new one and a closing element of 0xFF bytes. With two markers
  // present that is four: 0 and 1 are copied, 2 is the new one and 3 ends the array.
  auto* array = static_cast<qxMediaMarker*>(bxNewPtrN(static_cast<LONG>(sizeof(qxMediaMarker)) * (n + 2)));
  if (array == nullptr) return qxOutOfMemory;
  for (LONG i = 0; i < n; ++i) array[i] = (*slot)[i];
  array[n] = *marker;
  array[n].owner = resource;
  std::memset(&array[n + 1], 0xFF, sizeof(qxMediaMarker));
  for (LONG i = 0; i <= n; ++i) array[i].index = static_cast<WORD>(i);
  qxMediaMarker* old = *slot;
  *slot = array;
  // A detached marker is an element inside a block of its own, and `index` still tells its place
  // there: with index 2 the block starts two elements earlier. The block goes after its contents
  // are copied, so the caller's marker pointer is dead once this succeeds.
  objFreeRecord(reinterpret_cast<BYTE*>(marker) - marker->index * sizeof(qxMediaMarker));
  // Holders of the old elements now hold nothing: the elements moved.
  objFreeMediaMarkerArray(old);
  return qxOK;
}

LONG RemoveMediaMarker(qxMediaResource* resource, qxMediaMarker* marker) {
  qxMediaMarker** slot = objMediaMarkerSlot(resource);
  qxMediaMarker* old = *slot;
  const LONG n = objMediaMarkerCount(old);
  const LONG at = static_cast<LONG>(marker - old);
  // Refuses a marker that is not an element of this resource's current array.
  if (old == nullptr || at < 0 || at >= n || &old[at] != marker) return qxNotFound;
  // One element fewer plus the terminator makes `n` again. Removing the last marker leaves an
  // array that holds just the terminator.
  auto* array = static_cast<qxMediaMarker*>(bxNewPtrN(static_cast<LONG>(sizeof(qxMediaMarker)) * n));
  if (array == nullptr) return qxOutOfMemory;
  LONG j = 0;
  for (LONG i = 0; i < n; ++i) {
    if (i != at) array[j++] = old[i];
  }
  std::memset(&array[j], 0xFF, sizeof(qxMediaMarker));
  // Numbers the new array only. The removed marker keeps its old `index`, from which
  // AppendMediaMarker later finds the start of its block.
  for (LONG i = 0; i < j; ++i) array[i].index = static_cast<WORD>(i);
  *slot = array;
  // The removed element keeps the old block as its own storage.
  marker->owner = nullptr;
  // The remaining markers now live at new addresses, so holders of the old ones are told that
  // those are gone. The removed marker is skipped because it lives on where it was.
  for (LONG i = 0; i < n; ++i) {
    if (i != at) objNotifyDisposed(&old[i]);
  }
  return qxOK;
}

}  // namespace

qxObject* objGetContainer(qxObject* object) {
  const DWORD type = TypeOf(object);
  if (IsItemType(type)) {
    auto* item = reinterpret_cast<qxItem*>(object);
    // The page pointer alone does not count: an item that names a page but is not linked into it
    // has no container, and so may be inserted. Pages are checked against the presentation's list
    // in the same way.
    return objItemOnPage(item, item->page) ? AsObject(item->page) : nullptr;
  }
  if (IsPageType(type)) {
    auto* page = reinterpret_cast<qxPage*>(object);
    return (page->presentation != nullptr && objPageInList(page->presentation, page)) ? AsObject(page->presentation)
                                                                                      : nullptr;
  }
  if (IsViewPortType(type)) return reinterpret_cast<qxViewPortHead*>(object)->owner;
  if (IsResourceType(type)) return AsObject(reinterpret_cast<qxMediaResource*>(object)->presentation);
  switch (type) {
    case type_code::kMediaMarker: return AsObject(reinterpret_cast<qxMediaMarker*>(object)->owner);
    case type_code::kPictograph: return AsObject(reinterpret_cast<qxPictograph*>(object)->presentation);
    case type_code::kMarker: return AsObject(reinterpret_cast<qxMarker*>(object)->page);
    case type_code::kChart: return AsObject(reinterpret_cast<qxChartHead*>(object)->presentation);
    case type_code::kObjectList: {
      auto* list = reinterpret_cast<qxObjectList*>(object);
      // A list without a container of its own answers with that of its first member, and an empty
      // one with null.
      if (list->container != nullptr) return list->container;
      qxObject* first = objListFirst(list);
      return first != nullptr ? objGetContainer(first) : nullptr;
    }
    default: return nullptr;
  }
}

// Unlike objGetContainer, gives an item's page pointer without checking that the item is linked
// there.
qxPage* objGetPage(qxObject* object) {
  if (object == nullptr) return nullptr;
  if (IsItemType(TypeOf(object))) return reinterpret_cast<qxItem*>(object)->page;
  if (IsPageType(TypeOf(object))) return reinterpret_cast<qxPage*>(object);
  return nullptr;
}

qxPresentation* objFindPresentation(qxObject* object) {
  // Climbs from container to container; the limit ends a chain that runs in a circle.
  for (int depth = 0; object != nullptr && depth < 64; ++depth) {
    if (TypeOf(object) == type_code::kPresentation) return reinterpret_cast<qxPresentation*>(object);
    // A page's presentation pointer is enough here, even for a page that is not in the
    // presentation's list and for which objGetContainer would give null.
    if (IsPageType(TypeOf(object)) && reinterpret_cast<qxPage*>(object)->presentation != nullptr) {
      return reinterpret_cast<qxPage*>(object)->presentation;
    }
    object = objGetContainer(object);
  }
  return nullptr;
}

// Turns a caller's placement into a link mode and an anchor. Without a placement, or with kind 0,
// the object goes last.
LONG objPlacementToMode(qxObject* container, const qxPlacement* placement, DWORD expected, bool classOnly,
                        LONG* mode, qxObject** anchor) {
  const LONG kind = (placement == nullptr || placement->kind == 0) ? qxPlaceLast : placement->kind;
  qxObject* given = placement != nullptr ? placement->anchor : nullptr;
  if ((kind == qxPlaceAtAnchor || kind == qxPlaceAfterAnchor) && given != nullptr) {
    const DWORD type = TypeOf(given);
    // Pages need an anchor of exactly their own type, so a slide cannot be placed by a master.
    // Items accept an anchor of any type in their class.
    const bool typeFits = classOnly ? ClassOf(type) == ClassOf(expected) : type == expected;
    if (objGetContainer(given) != container || !typeFits) return qxWrongType;
  }
  switch (kind) {
    case qxPlaceFirst: *mode = kInsertFirst; *anchor = nullptr; break;
    case qxPlaceLast: *mode = kInsertLast; *anchor = nullptr; break;
    case qxPlaceAtAnchor: *mode = given != nullptr ? kInsertAfter : kInsertFirst; *anchor = given; break;
    case qxPlaceAfterAnchor: *mode = given != nullptr ? kInsertAfter : kInsertLast; *anchor = given; break;
    // An unknown kind leaves `mode` and `anchor` untouched, so callers must preset them; those
    // here start with kInsertLast and null.
    default: break;
  }
  return qxOK;
}

namespace {

LONG InsertIntoPresentation(qxPresentation* p, qxObject* object, const qxPlacement* placement) {
  const DWORD type = TypeOf(object);
  if (type == type_code::kSlide || type == type_code::kMaster || type == type_code::kPrintMaster) {
    LONG mode = kInsertLast;
    qxObject* anchor = nullptr;
    // Checked before the page is changed, so that a wrong anchor leaves its name and links alone.
    if (LONG status = objPlacementToMode(AsObject(p), placement, type, false, &mode, &anchor)) return status;
    auto* page = reinterpret_cast<qxPage*>(object);
    if (placement != nullptr && placement->name != nullptr && placement->name[0] != '\0') {
      std::strncpy(page->name, placement->name, sizeof page->name - 1);
    }
    // Runs after the placement's name is copied in and before linking, so that a failure leaves
    // the page outside the presentation.
    if (!objNamePage(p, page, type)) return qxOutOfMemory;
    objLinkPage(p, page, mode, reinterpret_cast<qxPage*>(anchor));
    objNotifyChange(nullptr, page, 2);
  } else if (IsResourceType(type)) {
    objAddResource(p, reinterpret_cast<qxMediaResource*>(object));
  } else if (type == type_code::kPictograph) {
    objAddSlidePair(p, reinterpret_cast<qxPictograph*>(object));
  } else if (IsViewPortType(type)) {
    // A view port is tied to the presentation by its owner pointer alone and returns before the
    // change notice below.
    reinterpret_cast<qxViewPortHead*>(object)->owner = AsObject(p);
    return qxOK;
  } else {
    return qxKindMismatch;
  }
  objNotifyChange(p, nullptr, 8);
  return qxOK;
}

LONG InsertIntoPage(qxPage* page, qxObject* object, const qxPlacement* placement) {
  const DWORD type = TypeOf(object);
  if (type == type_code::kMarker) {
    auto* marker = reinterpret_cast<qxMarker*>(object);
    // Follows the addresses of the links, so that an empty chain and a filled one both end with
    // the same store. `last` stays null for the first marker, which thus gets no `prev`.
    qxMarker** at = &page->firstMarker;
    qxMarker* last = nullptr;
    while (*at != nullptr) {
      last = *at;
      at = &(*at)->next;
    }
    *at = marker;
    marker->prev = last;
    marker->page = page;
    if (marker->name[0] == '\0') objMakeMarkerName(page, marker->name);
  } else if (IsItemType(type)) {
    LONG mode = kInsertLast;
    qxObject* anchor = nullptr;
    if (LONG status = objPlacementToMode(AsObject(page), placement, type_code::kItemClass, true, &mode, &anchor)) {
      return status;
    }
    auto* item = reinterpret_cast<qxItem*>(object);
    auto* anchorItem = reinterpret_cast<qxItem*>(anchor);
    // An anchor inside a group draws the new item into that group: it joins the anchor's list and
    // takes over its parent, while its page remains the one given.
    qxPage* list = anchorItem != nullptr ? objItemList(anchorItem) : page;
    item->parent = anchorItem != nullptr ? anchorItem->parent : nullptr;
    item->page = page;
    objLinkItem(list, item, mode, anchorItem);
    qxPresentation* p = page->presentation;
    // The chart head has its own presentation pointer, which objGetContainer reads for charts, so
    // it must follow the item.
    if (item->chart != nullptr) reinterpret_cast<qxChartHead*>(item->chart)->presentation = p;
    const BYTE kind = item->type & 0xFF;
    if (kind == item_kind::kSound || kind == item_kind::kMCI) objLayoutSoundIcons(page);
    objNotifyChange(p, page, 10);
  } else {
    return qxKindMismatch;
  }
  return qxOK;
}

LONG InsertIntoList(qxObjectList* list, qxObject* object, const qxPlacement* placement) {
  LONG kind = placement == nullptr ? qxPlaceLast : placement->kind;
  qxObject* anchor = placement != nullptr ? placement->anchor : nullptr;
  // Without an anchor, "at" means the head of the list and "after" its tail.
  if (kind == qxPlaceAtAnchor && anchor == nullptr) kind = qxPlaceFirst;
  if (kind == qxPlaceAfterAnchor && anchor == nullptr) kind = qxPlaceLast;
  switch (kind) {
    case qxPlaceFirst: return objListAddHead(list, object);
    case qxPlaceAtAnchor: return objListInsertBefore(list, objListFind(list, anchor), object);
    case qxPlaceAfterAnchor: {
      const LONG place = objListFind(list, anchor);
      // objListFind gives 0 for a missing anchor, which is kept apart from real places. Behind an
      // anchor at place 3 means before place 4.
      return objListInsertBefore(list, place == 0 ? -1 : place + 1, object);
    }
    default: return objListAddTail(list, object);
  }
}

void Notice(qxObject* container, qxObject* object, LONG kind) {
  engine::notices().vwChangeNotice(nullptr, container, object, kind);
}

}  // namespace

extern "C" LONG qxGetParent(qxObject* object, qxObject** out) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr) return qxBadArgument;
  qxObject* container = objGetContainer(object);
  // Stored even when it is null, together with qxNoContainer. A null `out` asks for the status
  // alone.
  if (out != nullptr) *out = container;
  return container != nullptr ? qxOK : qxNoContainer;
}

extern "C" LONG qxInsertObject(qxObject* container, qxObject* object, const qxPlacement* placement) {
  if (LONG status = engEntryStatus()) return status;
  if (container == nullptr || object == nullptr) return qxBadArgument;
  const DWORD containerType = TypeOf(container);
  // Handled before the test for an existing container, because a list may hold objects that are
  // linked elsewhere.
  if (containerType == type_code::kObjectList) {
    return InsertIntoList(reinterpret_cast<qxObjectList*>(container), object, placement);
  }
  if (object == container || objGetContainer(object) != nullptr) return qxStillAttached;
  LONG status;
  if (containerType == type_code::kPresentation) {
    status = InsertIntoPresentation(reinterpret_cast<qxPresentation*>(container), object, placement);
    // No notice for view ports, whether or not the insertion worked.
    if (IsViewPortType(TypeOf(object))) return status;
  } else if (containerType == type_code::kSlide || containerType == type_code::kMaster ||
             containerType == type_code::kNotes || containerType == type_code::kPrintMaster) {
    status = InsertIntoPage(reinterpret_cast<qxPage*>(container), object, placement);
  } else if ((containerType == type_code::kMovie || containerType == type_code::kSound) &&
             TypeOf(object) == type_code::kMediaMarker) {
    // Returns without a notice: on success the marker's old block is freed, so `object` must not
    // be passed on.
    return AppendMediaMarker(reinterpret_cast<qxMediaResource*>(container), reinterpret_cast<qxMediaMarker*>(object));
  } else {
    return qxKindMismatch;
  }
  if (status != qxOK) return status;
  Notice(container, object, kNoticeAdded);
  return qxOK;
}

namespace {

LONG RemoveFromPage(qxPage* page, qxItem* item) {
  if (item->masterItem != nullptr) Notice(nullptr, AsObject(item->masterItem), kNoticeChanged);
  // Read before unlinking, since the group is still needed afterwards.
  qxItem* group = item->parent;
  objUnlinkItem(item, TRUE);
  // A group emptied by the removal goes too. The call repeats for the group's own parent, so
  // nested groups vanish up to the first one that still has contents.
  if (group != nullptr && group->groupContents->firstItem == nullptr) RemoveFromPage(page, group);
  return qxOK;
}

LONG RemoveOne(qxObject* container, qxObject* object) {
  const DWORD type = TypeOf(object);
  // Ends the membership in the list alone; the object stays in its real container.
  if (container != nullptr && TypeOf(container) == type_code::kObjectList) {
    return objListRemove(reinterpret_cast<qxObjectList*>(container), object);
  }
  qxObject* own = objGetContainer(object);
  if (own == nullptr) return qxNoContainer;
  // A null container stands for the object's own; any other must be exactly that one.
  if (container != nullptr && container != own) return qxKindMismatch;
  container = own;
  const DWORD containerType = TypeOf(container);
  if (IsItemType(type) || IsPageType(type) || IsResourceType(type)) {
    // Comes while the object is still linked. If a view refuses, the removal stops with nothing
    // unlinked.
    if (LONG status = objViews().deselectEverywhere(object, container)) return status;
  }
  if (containerType == type_code::kPresentation) {
    auto* p = reinterpret_cast<qxPresentation*>(container);
    if (IsViewPortType(type)) {
      reinterpret_cast<qxViewPortHead*>(object)->owner = nullptr;
      objViews().portDetached(object);
      return qxOK;
    }
    if (IsPageType(type)) {
      auto* page = reinterpret_cast<qxPage*>(object);
      if (!objUnlinkPage(p, page, TRUE)) return qxOK;
    } else if (IsResourceType(type)) {
      objUnlinkResource(reinterpret_cast<qxMediaResource*>(object));
    } else if (type == type_code::kChart) {
      objDetachClient(reinterpret_cast<qxChart*>(object), p);
      return qxOK;
    } else if (type == type_code::kPictograph) {
      auto* pictograph = reinterpret_cast<qxPictograph*>(object);
      (pictograph->prev != nullptr ? pictograph->prev->next : p->firstPictograph) = pictograph->next;
      if (pictograph->next != nullptr) pictograph->next->prev = pictograph->prev;
      // Cleared after the neighbours are joined, so that the pictograph can be inserted again
      // without stale links.
      pictograph->prev = pictograph->next = nullptr;
      pictograph->presentation = nullptr;
      return qxOK;
    } else {
      objNotifyChange(p, nullptr, 8);
      return qxWrongType;
    }
  } else if (IsPageType(containerType)) {
    auto* page = reinterpret_cast<qxPage*>(container);
    if (IsItemType(type)) {
      RemoveFromPage(page, reinterpret_cast<qxItem*>(object));
    } else if (type == type_code::kMarker) {
      objUnlinkMarker(reinterpret_cast<qxMarker*>(object));
      return qxOK;
    } else {
      objNotifyChange(page->presentation, page, 10);
      return qxWrongType;
    }
  } else if (type == type_code::kMediaMarker) {
    // A media marker's own container is the resource that owns it, which is what makes this cast
    // valid.
    return RemoveMediaMarker(reinterpret_cast<qxMediaResource*>(container), reinterpret_cast<qxMediaMarker*>(object));
  } else {
    return qxKindMismatch;
  }
  // Pages, resources and items get this far; the other kinds have returned above without these
  // notices.
  objViews().notifyViews(container, object);
  Notice(container, object, kNoticeRemoved);
  return qxOK;
}

}  // namespace

extern "C" LONG qxRemoveObject(qxObject* container, qxObject* object) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr) return qxBadArgument;
  if (TypeOf(object) == type_code::kObjectList) {
    // Works on a copy, because removing a member may change the list that is being walked.
    qxObjectList* snapshot = objListCopy(reinterpret_cast<qxObjectList*>(object), true);
    if (snapshot == nullptr) return qxOutOfMemory;
    LONG status = qxOK;
    for (qxObject* member : snapshot->pointers) {
      status = RemoveOne(container, member);
      // Stops at the first failure; members removed before it stay removed.
      if (status != qxOK) break;
    }
    objListDestroy(snapshot);
    return status;
  }
  return RemoveOne(container, object);
}

extern "C" LONG qxMoveObject(qxObject* object, const qxPlacement* placement) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr) return qxBadArgument;
  qxObject* container = objGetContainer(object);
  if (container == nullptr) return qxNoContainer;
  const DWORD containerType = TypeOf(container);
  const DWORD type = TypeOf(object);
  if (containerType == type_code::kPresentation) {
    // Other objects of a presentation have no order to change here, so the call succeeds without
    // doing anything.
    if (type != type_code::kSlide && type != type_code::kMaster) return qxOK;
    auto* p = reinterpret_cast<qxPresentation*>(container);
    LONG mode = kInsertLast;
    qxObject* anchor = nullptr;
    if (LONG status = objPlacementToMode(container, placement, type, false, &mode, &anchor)) return status;
    // Already in place. Going on would unlink the page and then link it next to itself.
    if (anchor == object) return qxOK;
    auto* page = reinterpret_cast<qxPage*>(object);
    const BYTE setupKind = page->pageSetupKind;
    qxPageSetup* setup = page->pageSetup;
    objUnlinkPage(p, page, FALSE);
    // Unlinking can leave the page with a setup block of its own (kind 2) where it had none (kind
    // 0). As the page goes back into the same presentation, that block is disposed of and the
    // former pointer and kind return.
    if (setupKind == 0 && page->pageSetupKind == 2) {
      bxDisposPtr(page->pageSetup);
      page->pageSetup = setup;
      page->pageSetupKind = 0;
    }
    objLinkPage(p, page, mode, reinterpret_cast<qxPage*>(anchor));
    objNotifyChange(p, nullptr, 8);
  } else if (containerType == type_code::kSlide || containerType == type_code::kMaster ||
             containerType == type_code::kPrintMaster) {
    if (placement == nullptr) return qxBadArgument;
    // Items move only relative to an anchor: 3 puts the item before it and 4 after it.
    if (placement->kind != 3 && placement->kind != 4) return qxNotFound;
    if (placement->anchor == nullptr) return qxBadArgument;
    auto* item = reinterpret_cast<qxItem*>(object);
    auto* anchor = reinterpret_cast<qxItem*>(placement->anchor);
    // The anchor must share both parent and page, so a move cannot carry an item into or out of a
    // group.
    if (!IsItemType(TypeOf(anchor)) || anchor->parent != item->parent || anchor->page != item->page) {
      return qxKindMismatch;
    }
    qxPage* list = objItemList(item);
    if (list == nullptr) return qxNoContainer;
    if (anchor == item) return qxOK;
    // Parent and page are saved before unlinking and written back before linking, so that the item
    // returns to the same group and page whatever objUnlinkItem does to these fields.
    qxItem* parent = item->parent;
    qxPage* page = item->page;
    objUnlinkItem(item, FALSE);
    item->parent = parent;
    item->page = page;
    objLinkItem(list, item, placement->kind == 3 ? kInsertBefore : kInsertAfter, anchor);
    objNotifyChange(page->presentation, page, 10);
  } else {
    return qxKindMismatch;
  }
  Notice(container, object, kNoticeMoved);
  return qxOK;
}
