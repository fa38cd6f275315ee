// Related objects of items and pages (#25, #26), placeholder kinds (#27,
// #28), reference replacement (#23) and refreshing (#24).
#include <qnden50/editing.h>

#include <utility>

#include "library/module_table.h"
#include "model/lookups.h"
#include "model/model.h"
#include "model/refs.h"
#include "model/upcalls.h"
#include "objects/apply_master.h"
#include "objects/object_list.h"
#include "render/media_copies.h"
#include "render/outline.h"
#include "render/scale.h"
#include "render/shapes.h"
#include "services/services.h"
#include "chart/chart_service.h"
#include "render/rescale.h"
#include "views/notice_sink.h"

namespace {

// Reads and changes the links between objects: master items, media resources, outlines, texts and
// the masters of pages. Reading goes through Related and ItemRelated, which pick the field that
// answers the requested type; setting goes through LinkOne and LinkItem, which store the link and
// then send the change notices. The linking and placeholder calls take one object or a list, while
// replacing and refreshing work on single objects. Outlines, 3D texts and picture descriptions
// have one owner each, so the first member of a list takes the object passed in and later ones get
// copies; media resources are shared by pointer.
constexpr DWORD kPageChanged = 10;
constexpr LONG kUpdateLinks = 256;
constexpr DWORD kNoTarget = 0x0507;

qxObject* AsObject(void* record) { return static_cast<qxObject*>(record); }
// Old charts count as charts here, so the code below tests one kind; the stored type is not
// changed.
BYTE KindOf(const qxItem* item) {
  const BYTE kind = static_cast<BYTE>(item->type & 0xFF);
  return kind == item_kind::kOldChart ? item_kind::kChart : kind;
}

bool IsOutlineKind(BYTE kind) {
  return kind == 1 || kind == 2 || (kind >= 4 && kind <= 6) || (kind >= 11 && kind <= 13) ||
         (kind >= 21 && kind <= 31) || (kind >= 35 && kind <= 47) || kind == 60;
}

// An item that is on no page, or whose page has no presentation, is measured at the screen scale.
const qxScaleRecord* ScaleOf(const qxItem* item) {
  if (item->page != nullptr && item->page->presentation != nullptr) return &item->page->presentation->scale;
  return gfxScreenScale();
}

// Ellipses, rounded rectangles, arcs and oblongs have a second outline, traced when asked.
bool HasSecondOutline(BYTE kind) { return kind == 2 || kind == 4 || kind == 12 || kind == 31; }

// The item's outline in the slot, traced from its shape into its frame when missing.
void* Outline(qxItem* item, int slot) {
  const BYTE kind = KindOf(item);
  if (!IsOutlineKind(kind)) return nullptr;
  // What the slot already holds is returned as it is. Slot 1 is traced only for the four kinds
  // with a second outline; for other kinds an empty slot stays null.
  if (item->outlines[slot] != nullptr || (slot == 1 && !HasSecondOutline(kind))) return item->outlines[slot];
  qxShapeOutline* outline = gfxShapeOutline(item->frame.unscaled, kind, nullptr, item->boundsFlags & 0x3);
  if (outline == nullptr) return nullptr;
  // Slot 0 passes the item's scale and the screen scale; slot 1 passes the screen scale on both
  // sides.
  objRescaleOutline(outline, slot == 0 ? ScaleOf(item) : gfxScreenScale(), gfxScreenScale(), FALSE);
  // Kept on the item, so asking again returns the same outline. The item owns it, and the caller
  // must not free it.
  item->outlines[slot] = outline;
  return outline;
}

qxMediaResource* StylePicture(const qxItem* item) { return item->style != nullptr ? item->style->picture : nullptr; }

// Works in two stages: types whose field does not depend on the item's kind are answered first,
// then the kind decides which resource fits. kResourceClass asks for whatever resource the item
// carries. A type that does not fit the kind gives null, not an error.
void* ItemRelated(qxItem* item, DWORD kind) {
  const BYTE itemKind = KindOf(item);
  const bool any = kind == type_code::kResourceClass;
  switch (kind) {
    case type_code::kItemClass: return item->masterItem;
    case 0x0505: return item->groupContents;
    case type_code::kShapeOutline: return Outline(item, 0);
    case 0xFF09: return Outline(item, 1);
    case type_code::kOleRecord: return itemKind == item_kind::kOle ? item->oleRecord : nullptr;
    default: break;
  }
  switch (itemKind) {
    case item_kind::kText:
    case item_kind::kButton:
      return (any || kind == type_code::kTextInstance) && item->text != nullptr ? item->text->instance : nullptr;
    case item_kind::kPicture: return any || kind == type_code::kPicture ? StylePicture(item) : nullptr;
    // Unlike a picture item, an OLE item gives its picture only when a picture is asked for by
    // type; the general resource request gets null.
    case item_kind::kOle: return kind == type_code::kPicture ? StylePicture(item) : nullptr;
    case item_kind::kMovie: return any || kind == type_code::kMovie ? item->movie : nullptr;
    case item_kind::kActor: return any || kind == type_code::kActor ? item->actor : nullptr;
    case item_kind::kSound: return any || kind == type_code::kSound ? item->sound : nullptr;
    case item_kind::kMCI: return any || kind == type_code::kMCIScript ? item->mciScript : nullptr;
    // This kind can hold several resources at once, so the general request takes the first one
    // present: actor, then movie, then the style's picture.
    case 72:
      switch (kind) {
        case type_code::kResourceClass:
          if (item->actor != nullptr) return item->actor;
          if (item->movie != nullptr) return item->movie;
          return StylePicture(item);
        case type_code::kPicture: return StylePicture(item);
        case type_code::kMovie: return item->movie;
        case type_code::kActor: return item->actor;
        case type_code::kSharedRecord: return item->text3D;
        default: return nullptr;
      }
    default: return nullptr;
  }
}

// Returns the linked object itself, not a copy. Asking an item for an outline can also trace and
// store one, so a read may change the item.
void* Related(qxObject* object, DWORD kind) {
  const DWORD type = TypeOf(object);
  if (IsItemType(type)) return ItemRelated(reinterpret_cast<qxItem*>(object), kind);
  if (IsPageType(type)) {
    auto* page = reinterpret_cast<qxPage*>(object);
    if (kind == type_code::kMaster) return page->master;
    if (kind == type_code::kNotes) return page->notes;
    // Only a notes page answers this type; other pages get null.
    if (kind == 0x0108 && type == type_code::kNotes) return page->firstItem;
    return nullptr;
  }
  if (type == type_code::kPresentation) {
    auto* p = reinterpret_cast<qxPresentation*>(object);
    if (kind == type_code::kTextInstance) return p->defaultText;
    if (kind == type_code::kTextContext) return p->textContext;
    return nullptr;
  }
  if (type == type_code::kPicture && kind == type_code::kPictureExtra) {
    return reinterpret_cast<qxPicture*>(object)->texture;
  }
  // A text instance answers for itself, so a caller may hold either a text item or the bare text.
  if (type == type_code::kTextInstance && (kind == type_code::kTextInstance || kind == type_code::kResourceClass)) {
    return object;
  }
  return nullptr;
}

// Items may lie on no page; this lets the notices below be sent without testing for it each time.
qxPresentation* PresentationOf(qxPage* page) { return page != nullptr ? page->presentation : nullptr; }

void Updated(qxObject* viewPort, qxItem* item) {
  engine::notices().vwUpdateNotice(viewPort, AsObject(item), kUpdateLinks);
}

void TellChanged(qxObject* viewPort, qxPage* page, void* object) {
  engine::notices().vwChangeNotice(viewPort, AsObject(page), AsObject(object), kNoticeChanged);
}

// One item takes the related object; `first` is false for later members of a list.
LONG LinkItem(qxItem* item, qxObject* related, DWORD relatedType, qxObject* viewPort, bool clear, bool first) {
  qxPage* page = item->page;
  const BYTE kind = KindOf(item);
  // Set by the branches that replace the master item, a media slot or the 3D text. A new outline
  // or text instance sends only the presentation's change notice.
  bool slotChanged = false;
  // LinkOne gives a clear request the target's own type, so clearing an item lands here and drops
  // its master link. A related item of another kind fails this test and leaves the item as it was,
  // with qxOK.
  if (IsItemType(relatedType) && (clear || (related != nullptr && KindOf(reinterpret_cast<qxItem*>(related)) == kind))) {
    // The old master is announced while the link to it still exists, the new one once it is set.
    if (item->masterItem != nullptr) TellChanged(viewPort, page, item->masterItem);
    item->masterItem = clear ? nullptr : reinterpret_cast<qxItem*>(related);
    if (item->masterItem != nullptr) TellChanged(viewPort, page, item->masterItem);
    // While a master is followed, PlaceholderOf reads the master's kind. Resetting the item's own
    // kind makes it report 0 once the link is cleared, not a stale value.
    item->placeholderKind = 0;
    slotChanged = true;
  } else if (relatedType == type_code::kShapeOutline && related != nullptr) {
    auto* outline = reinterpret_cast<qxShapeOutline*>(related);
    // Each item frees the outline in its slot, so two items must not hold the same one.
    qxShapeOutline* own = first ? outline : gfxCopyOutline(outline);
    if (own == nullptr) return qxOutOfMemory;
    // Kind 60 keeps its outline in slot 1, the others in slot 0; objRotateItem reads the slots the
    // same way.
    void*& slot = item->outlines[kind == 60 ? 1 : 0];
    // Setting the outline that the slot already holds must not free it, since it is stored again
    // just below.
    if (slot != outline) gfxFreeOutline(static_cast<qxShapeOutline*>(slot));
    slot = own;
  } else if (kind == 72 && relatedType == type_code::kSharedRecord) {
    auto* record = reinterpret_cast<qx3DText*>(related);
    qx3DText* own = first ? record : objCopy3DText(record);
    if (own == nullptr) return qxOutOfMemory;
    // The new record is in place before the old one is freed, and passing the record already held
    // frees nothing.
    if (item->text3D != own) objFree3DText(std::exchange(item->text3D, own));
    TellChanged(viewPort, page, item);
    slotChanged = true;
  } else {
    qxMediaResource* resource = reinterpret_cast<qxMediaResource*>(related);
    qxMediaResource** slot = nullptr;
    if ((kind == item_kind::kText || kind == item_kind::kButton) && relatedType == type_code::kTextInstance) {
      // Without a text record there is nowhere to put the instance; this counts as nothing to do.
      if (item->text == nullptr) return qxOK;
      item->text->instance = related;
    } else if ((kind == item_kind::kPicture || kind == item_kind::kOle) && relatedType == type_code::kPicture &&
               item->style != nullptr) {
      // An OLE item's picture is the one it draws while no server renders it.
      slot = &item->style->picture;
    } else if (kind == item_kind::kMovie && relatedType == type_code::kMovie) {
      slot = &item->movie;
    } else if (kind == item_kind::kActor && relatedType == type_code::kActor) {
      slot = &item->actor;
    } else if (kind == item_kind::kSound && relatedType == type_code::kSound) {
      slot = &item->sound;
    } else if (kind == item_kind::kMCI && relatedType == type_code::kMCIScript) {
      slot = &item->mciScript;
    } else {
      // A resource that does not fit the item's kind is skipped with success, so a mixed list is
      // still processed to its end.
      return qxOK;
    }
    // All members of a list get the same resource pointer, and the replaced resource is not freed
    // here.
    if (slot != nullptr) {
      *slot = clear ? nullptr : resource;
      slotChanged = true;
    }
  }
  objNotifyChange(PresentationOf(page), page, kPageChanged);
  if (slotChanged) Updated(viewPort, item);
  return qxOK;
}

// Sorts out the two marker values before anything treats `related` as a record: kLinkClear and
// kLinkNone are compared by address and must not reach TypeOf. Both are passed on as a null
// object, told apart by `clear` and by the type.
LONG LinkOne(qxObject* target, qxObject* related, qxObject* viewPort, bool first) {
  const bool clear = related == kLinkClear;
  const DWORD targetType = TypeOf(target);
  DWORD relatedType = clear ? targetType : (related == kLinkNone ? kNoTarget : TypeOf(related));
  // Item types are folded into their class, so LinkItem needs one test for items and compares the
  // exact kinds itself.
  if (ClassOf(relatedType) == type_code::kItemClass) relatedType = type_code::kItemClass;
  const qxObject* object = clear || related == kLinkNone ? nullptr : related;
  if (IsItemType(targetType)) {
    return LinkItem(reinterpret_cast<qxItem*>(target), const_cast<qxObject*>(object), relatedType, viewPort, clear, first);
  }
  if (targetType == type_code::kPicture && relatedType == type_code::kPictureExtra && object != nullptr) {
    auto* picture = reinterpret_cast<qxPicture*>(target);
    auto* description = reinterpret_cast<const qxPictureExtra*>(object);
    // Each later picture gets a copy of its own, so each description is freed once.
    qxPictureExtra* own = first ? const_cast<qxPictureExtra*>(description) : objCopyPictureExtra(description);
    if (own == nullptr) return qxOutOfMemory;
    // The old description is freed unless it is the very one being set, which the next line stores
    // again.
    if (picture->texture != AsObject(own)) objFreePictureExtra(reinterpret_cast<qxPictureExtra*>(picture->texture));
    picture->texture = AsObject(own);
    return qxOK;
  }
  // Clearing passes a null master to objApplyMaster. Views are told about the page and the
  // presentation is notified, as for items.
  if (IsPageType(targetType) && (relatedType == type_code::kMaster || clear)) {
    auto* page = reinterpret_cast<qxPage*>(target);
    objApplyMaster(page, clear ? nullptr : reinterpret_cast<qxPage*>(const_cast<qxObject*>(object)));
    TellChanged(viewPort, page, page);
    objNotifyChange(PresentationOf(page), page, kPageChanged);
  }
  // Pairs that no branch handles change nothing and still succeed.
  return qxOK;
}

// The kind an item reports: its master item's when it follows one.
WORD PlaceholderOf(const qxItem* item) {
  return item->masterItem != nullptr ? item->masterItem->placeholderKind : item->placeholderKind;
}

}  // namespace

extern "C" LONG qxGetLinkedObject(qxObject* object, DWORD kind, qxObject** out) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr || out == nullptr) return qxBadArgument;
  *out = nullptr;
  // An object alone is asked without making a list of it.
  if (TypeOf(object) != type_code::kObjectList) {
    *out = AsObject(Related(object, kind));
    return qxOK;
  }
  struct Common {
    DWORD kind;
    void* related = nullptr;
    bool differ = false;
  } common{kind};
  // The lambda captures nothing, so its state travels through the user pointer. The first member
  // sets the value to match and a later different one sets `differ`: links A, A, B leave *out
  // null.
  objListForEach(reinterpret_cast<qxObjectList*>(object), [](LONG index, qxObject* member, void* user) {
    auto* c = static_cast<Common*>(user);
    void* related = Related(member, c->kind);
    if (index == 0) c->related = related;
    else if (related != c->related) c->differ = true;
    return LONG{c->differ ? 1 : 0};
  }, &common);
  // A null result with qxOK can mean an empty list, no link, or members that disagree.
  if (!common.differ) *out = AsObject(common.related);
  return qxOK;
}

extern "C" LONG qxSetLinkedObject(qxObject* object, qxObject* related, qxObject* viewPort) {
  if (LONG status = engEntryStatus()) return status;
  // Null is refused as a way to clear a link; the caller passes kLinkClear for that.
  if (object == nullptr || related == nullptr) return qxBadArgument;
  bool first = true;
  for (qxObject* member : objListMembers(object)) {
    // A failure ends the loop without undoing anything: earlier members keep their new links, and
    // the first may already own the object passed in.
    if (LONG status = LinkOne(member, related, viewPort, first)) return status;
    first = false;
  }
  return qxOK;
}

extern "C" LONG qxGetPlaceholderKind(qxObject* object, LONG* kind) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr || kind == nullptr) return qxBadArgument;
  bool seen = false;
  // Objects that are not items are skipped, and *kind is not written when there is no item. Kinds
  // 2, 2 and 3 give -1, for mixed.
  for (qxObject* member : objListMembers(object)) {
    if (!IsItemType(TypeOf(member))) continue;
    const LONG value = PlaceholderOf(reinterpret_cast<qxItem*>(member));
    if (!seen) {
      *kind = value;
      seen = true;
    } else if (*kind != value) {
      *kind = -1;
      break;
    }
  }
  return qxOK;
}

extern "C" LONG qxSetPlaceholderKind(qxObject* object, LONG kind) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr) return qxBadArgument;
  const bool list = TypeOf(object) == type_code::kObjectList;
  for (qxObject* member : objListMembers(object)) {
    const DWORD type = TypeOf(member);
    // Pages inside a list are passed over, but a page given alone is a wrong type. Another
    // non-item in a list stops the loop after earlier members have been changed.
    if (list && IsPageType(type)) continue;
    if (!IsItemType(type)) return qxWrongType;
    auto* item = reinterpret_cast<qxItem*>(member);
    // An item that follows a master reports the master's kind, so the value is written there; it
    // then shows on all items following that master, and the notice names the master's page.
    qxItem* owner = item->masterItem != nullptr ? item->masterItem : item;
    owner->placeholderKind = static_cast<WORD>(kind);
    objNotifyChange(PresentationOf(owner->page), owner->page, kPageChanged);
  }
  return qxOK;
}

extern "C" LONG qxAssignResource(qxObject* replaced, qxObject* replacement) {
  if (LONG status = engEntryStatus()) return status;
  if (replaced == nullptr || replacement == nullptr) return qxBadArgument;
  const DWORD type = TypeOf(replaced);
  // The full types must match, not just their class, so an item is replaced only by one of the
  // same kind.
  if (type != TypeOf(replacement)) return qxWrongType;
  if (IsResourceType(type)) {
    auto* from = reinterpret_cast<qxMediaResource*>(replaced);
    auto* to = reinterpret_cast<qxMediaResource*>(replacement);
    objMergeResourceRefs(from, to);
    return qxOK;
  }
  if (!IsItemType(type)) return qxWrongType;
  auto* from = reinterpret_cast<qxItem*>(replaced);
  auto* to = reinterpret_cast<qxItem*>(replacement);
  qxPresentation* presentation = PresentationOf(from->page);
  if (presentation != nullptr) {
    struct Swap {
      qxItem* from;
      qxItem* to;
    } swap{from, to};
    // Every item visited that names the replaced item as its master, linked item or interaction
    // target is pointed at the replacement.
    objWalkPresentation(presentation, [](qxObject* object, void* data) -> LONG {
      if (!IsItemType(TypeOf(object))) return 0;
      const auto* s = static_cast<Swap*>(data);
      auto* item = reinterpret_cast<qxItem*>(object);
      if (item->masterItem == s->from) item->masterItem = s->to;
      if (item->linkedItem == s->from) item->linkedItem = s->to;
      if (qxInteraction* interaction = item->interaction) {
        // The loop variable is a reference to the pointer, so the assignment changes the stored
        // target.
        for (qxItem*& target : interaction->itemTargets)
          if (target == s->from) target = s->to;
      }
      return 0;
    }, &swap, 0);
  }
  // Copied after the walk: if `to` was linked to `from`, the walk can have made it point at
  // itself, and these lines put the replaced item's own links there instead.
  to->masterItem = from->masterItem;
  to->linkedItem = from->linkedItem;
  return qxOK;
}

extern "C" LONG qxRefreshObject(qxObject* object) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr) return qxBadArgument;
  if (!IsItemType(TypeOf(object))) return qxNotFound;
  auto* item = reinterpret_cast<qxItem*>(object);
  const BYTE kind = KindOf(item);
  // Old charts come this way too, since KindOf reports them as charts.
  if (kind == item_kind::kChart) return engine::chart().chtRebuildChartItem(item, 0);
  if (kind != item_kind::kOle) return qxNotFound;
  if (item->style != nullptr && item->style->picture != nullptr) {
    // The style lets go of the picture before it may be freed. A picture with no presentation is
    // the item's alone and is released; otherwise it is left to its presentation. An OLE item
    // without a picture has nothing to drop and succeeds.
    qxMediaResource* picture = std::exchange(item->style->picture, nullptr);
    if (picture->presentation == nullptr) objFreeResource(picture);
  }
  return qxOK;
}
