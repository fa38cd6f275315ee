// Editing commands over a selection: grouping (#35, #36), rotation (#37,
// #29), capabilities (#38), masters (#39, #122) and colour schemes (#22).
#include <qnden50/editing.h>

#include <platform/core.h>
#include <platform/user.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "library/module_table.h"
#include "library/strings.h"
#include "model/lookups.h"
#include "model/model.h"
#include "model/upcalls.h"
#include "objects/grouping.h"
#include "objects/object_list.h"
#include "objects/style_capabilities.h"
#include "render/item_tree.h"
#include "render/scale.h"
#include "resources/engine_ids.h"
#include "services/services.h"
#include "objects/item_rotation.h"
#include "render/rescale.h"
#include "views/notice_sink.h"

namespace {

constexpr DWORD kPageChanged = 10;
constexpr DWORD kPresentationChanged = 8;
constexpr LONG kCannotGroupMessage = 57;
constexpr WORD kImageMapDisplay = 0x1000;
constexpr BYTE kInternetComponent = 69;
constexpr size_t kMasterNameLength = 30;

qxObject* AsObject(void* record) { return static_cast<qxObject*>(record); }
BYTE KindOf(const qxItem* item) { return static_cast<BYTE>(item->type & 0xFF); }
bool IsGroup(BYTE kind) { return kind == item_kind::kGroup || kind == item_kind::kGroup2; }
// An image map is stored as a group of the second kind and told apart by a bit in its style's
// mode. It must be tested apart from IsGroup, which is true for it as well.
bool IsImageMap(const qxItem* item) {
  return KindOf(item) == item_kind::kGroup2 && item->style != nullptr && (item->style->mode & kImageMapDisplay) != 0;
}

void Notice(qxPage* page, void* object, LONG kind) {
  engine::notices().vwChangeNotice(nullptr, AsObject(page), AsObject(object), kind);
}

// Type codes drawn as vector shapes. Capabilities and CanRotate both rely on this list, so a new
// shape kind missing here gets neither its editing bits nor rotation.
bool IsVectorShape(BYTE kind) {
  return (kind >= 1 && kind <= 6) || (kind >= 11 && kind <= 13) || (kind >= 21 && kind <= 31) || kind == 33 ||
         (kind >= 35 && kind <= 47) || kind == 60;
}

bool HoldsDib(const qxItem* item) {
  if (KindOf(item) != item_kind::kPicture || item->style == nullptr || item->style->picture == nullptr) return false;
  return reinterpret_cast<const qxPicture*>(item->style->picture)->dib != 0;
}

bool HasText(const qxItem* item) {
  const BYTE kind = KindOf(item);
  return (kind == item_kind::kText || kind == item_kind::kButton) && item->text != nullptr;
}

bool TextBeingEdited(const qxItem* item) {
  if (item->text == nullptr || item->text->instance == nullptr) return false;
  return reinterpret_cast<const qxTextObject*>(item->text->instance)->editWindow != 0;
}

// Turns list members into items, all or nothing: one member that is not an item empties the
// result. Callers therefore read an empty vector as a wrong selection as well as an empty one.
std::vector<qxItem*> Items(const std::vector<qxObject*>& members) {
  std::vector<qxItem*> items;
  for (qxObject* member : members) {
    if (!IsItemType(TypeOf(member))) return {};
    items.push_back(reinterpret_cast<qxItem*>(member));
  }
  return items;
}

// Placeholders, items that follow a master item and items already inside a group cannot be
// grouped, nor can the kinds listed below. A true grouping adds two conditions: the item has no
// interaction and its record is not in use.
bool Groupable(const qxItem* item, bool grouping) {
  const BYTE kind = KindOf(item);
  if (item->placeholderKind != 0 || item->masterItem != nullptr || item->parent != nullptr) return false;
  if (kind == item_kind::kOldChart || kind == item_kind::kChart || kind == item_kind::kActor ||
      kind == item_kind::kSound || kind == item_kind::kMCI || kind == kInternetComponent || IsImageMap(item)) {
    return false;
  }
  return !grouping || (item->interaction == nullptr && !objRecordInUse(item));
}

// Widens both the unscaled and the reference rectangle, so the two scales stay in step; cached
// then follows unscaled. {10, 10, 50, 40} joined with {30, 5, 80, 20} gives {10, 5, 80, 40}. The
// first rectangle is copied, as into holds nothing useful yet.
void Union(qxScaledRect& into, const qxScaledRect& r, bool first) {
  for (auto [to, from] : {std::pair{&into.unscaled, &r.unscaled}, std::pair{&into.reference, &r.reference}}) {
    if (first) {
      *to = *from;
      continue;
    }
    to->left = std::min(to->left, from->left);
    to->top = std::min(to->top, from->top);
    to->right = std::max(to->right, from->right);
    to->bottom = std::max(to->bottom, from->bottom);
  }
  into.cached = into.unscaled;
}

// The group, unlinked and freed again when its contents cannot be made.
LONG GroupItems(qxObject* object, qxObject** out, bool grouping) {
  const std::vector<qxObject*> members = objListMembers(object);
  if (members.empty()) return qxBadArgument;
  const std::vector<qxItem*> items = Items(members);
  const bool groupable = !items.empty() && std::all_of(items.begin(), items.end(), [&](const qxItem* item) {
    return Groupable(item, grouping);
  });
  // The whole selection is judged before anything is created or moved, so a refusal leaves the
  // page as it was. The user is told in a message box.
  if (!groupable) {
    engine::host().engMessageBoxId(kCannotGroupMessage, MB_OK | MB_ICONHAND);
    return qxWrongType;
  }
  // The group goes on the first item's page, and the loop below gathers members from that page's
  // item list.
  qxPage* page = items.front()->page;
  if (page == nullptr) return qxNoContainer;
  qxItem* group = objNewItem(page);
  if (group == nullptr) return qxOutOfMemory;
  objFreeDataPair(std::exchange(group->style->dataPair, nullptr));
  group->type = type_code::kItemClass | (grouping ? item_kind::kGroup : item_kind::kGroup2);
  group->page = page;
  objLinkItem(page, group, kInsertLast, nullptr);
  group->groupContents = objNewSlide();
  if (group->groupContents == nullptr) {
    objUnlinkItem(group, FALSE);
    objFreeItem(group);
    return qxOutOfMemory;
  }
  // Opposite extremes make the minimum and maximum work from the first item on. Entries of 100 to
  // 200 and 50 to 150 end as 50 to 200. A start above 32000 would not be taken up.
  group->entry.start = group->exit.start = 32000;
  group->entry.end = group->exit.end = 0;
  bool first = true;
  for (const qxItem* item : items) {
    Union(group->frame, item->frame, first);
    Union(group->bounds, item->bounds, first);
    first = false;
    group->entry.start = std::min(group->entry.start, item->entry.start);
    group->entry.end = std::max(group->entry.end, item->entry.end);
    group->exit.start = std::min(group->exit.start, item->exit.start);
    group->exit.end = std::max(group->exit.end, item->exit.end);
  }
  objRescaleItemTo(group, gfxScreenScale(), gfxScreenScale(), FALSE, FALSE);
  // Walking the page instead of the selection keeps the members in page order, whatever order they
  // were selected in. The group was linked last, so reaching it ends the walk. next is read first,
  // because moving an item into the group changes its links.
  for (qxItem* item = page->firstItem; item != nullptr && item != group;) {
    qxItem* next = item->next;
    if (std::find(items.begin(), items.end(), item) != items.end()) {
      // The removal is announced while the item is still linked in the page.
      Notice(page, item, kNoticeRemoved);
      objUnlinkItem(item, FALSE);
      item->page = page;
      item->parent = group;
      objLinkItem(group->groupContents, item, kInsertLast, nullptr);
    }
    item = next;
  }
  // The members' page and parent were set one by one above; this runs once the group's contents
  // are complete.
  objReparentGroup(group);
  Notice(page, group, kNoticeAdded);
  objNotifyChange(page->presentation, page, kPageChanged);
  *out = AsObject(group);
  return qxOK;
}

// Dissolves one group into its place; its members join the out list.
void Ungroup(qxItem* group, qxObjectList* out) {
  qxPage* page = group->page;
  // The list the group itself lies in, which for a nested group differs from the page's top level.
  // Members go there and take over the group's own parent.
  qxPage* list = objItemList(group);
  qxItem* anchor = group;
  while (qxItem* member = group->groupContents->firstItem) {
    objUnlinkItem(member, FALSE);
    member->page = page;
    member->parent = group->parent;
    objLinkItem(list, member, kInsertAfter, anchor);
    // Moving the anchor along keeps the members' order. With X, G, Y in the list and A, B inside
    // G, the list becomes X, G, A, B, Y, and X, A, B, Y once G is unlinked.
    anchor = member;
    objListAddTail(out, AsObject(member));
  }
  Notice(page, group, kNoticeRemoved);
  objUnlinkItem(group, FALSE);
  // The group can be freed only now, when its contents are empty; members still inside would be
  // lost with it.
  objFreeItem(group);
}

// The angle brought into 0 to 359.
LONG NormalAngle(LONG angle) {
  // The remainder of a negative number is negative in C++, so the angle is mirrored first: -90
  // gives 359 - (449 % 360) = 270, and -360 gives 0. The wider type keeps the subtraction from
  // overflowing for the lowest angles.
  if (angle < 0) angle = 359 - ((359 - static_cast<long long>(angle)) % 360);
  return angle % 360;
}

// Turns a rectangle about a centre by a quarter, half or three quarters, choosing source edges so
// that left and top stay the smaller ones. {0, 0, 40, 20} turned by 90 about 20, 10 gives {10,
// -10, 30, 30}: the right edge becomes the top. Other angles return it unchanged.
RECT Turned(const RECT& r, LONG angle, LONG cx, LONG cy) {
  switch (angle) {
    case 90: return {cx - cy + r.top, cx + cy - r.right, cx - cy + r.bottom, cx + cy - r.left};
    case 180: return {2 * cx - r.right, 2 * cy - r.bottom, 2 * cx - r.left, 2 * cy - r.top};
    case 270: return {cx + cy - r.bottom, cy - cx + r.left, cx + cy - r.top, cy - cx + r.right};
    default: return r;
  }
}

const qxScaleRecord* ScaleOf(const qxItem* item) {
  if (item->page != nullptr && item->page->presentation != nullptr) return &item->page->presentation->scale;
  return gfxScreenScale();
}

// Turns an item and, for a group, its members first, all about the same centre so that the group
// keeps its arrangement. The centre must be in the units of the reference rectangles, since it is
// applied to them directly.
void RotateItem(qxItem* item, LONG angle, LONG cx, LONG cy) {
  if (item->groupContents != nullptr) {
    for (qxItem* member = item->groupContents->firstItem; member != nullptr; member = member->next) {
      RotateItem(member, angle, cx, cy);
    }
  }
  objRotateItem(item, angle, nullptr);
  // Only multiples of 90 map a frame onto another upright frame. For other angles the rectangles
  // are not turned here, and objRotateItem alone takes up the angle.
  if (angle % 90 == 0) {
    item->frame.reference = Turned(item->frame.reference, angle, cx, cy);
    item->bounds.reference = Turned(item->bounds.reference, angle, cx, cy);
    item->frame.cached = item->frame.unscaled;
    item->bounds.cached = item->bounds.unscaled;
  }
  // The turned reference rectangles are the starting point for the item's scaled ones, so this has
  // to follow the turning above.
  objRescaleItemTo(item, gfxReferenceScale(), ScaleOf(item), FALSE, FALSE);
  if (item->page != nullptr) objNotifyChange(item->page->presentation, item->page, kPageChanged);
}

bool CanRotate(const qxItem* item) {
  const BYTE kind = KindOf(item);
  return HoldsDib(item) || IsGroup(kind) || (kind == item_kind::kActor && item->actor != nullptr) || HasText(item) ||
         IsVectorShape(kind);
}

// The mask bits the item keeps for the query.
DWORD Capabilities(const qxItem* item, LONG query) {
  const BYTE kind = KindOf(item);
  const bool vector = IsVectorShape(kind);
  const bool media = kind == item_kind::kSound || kind == item_kind::kMCI;
  DWORD bits = 0;
  auto keep = [&](DWORD bit, bool kept) {
    if (kept) bits |= bit;
  };
  switch (query) {
    case 1:
      keep(0x01, vector);
      keep(0x02, item->text != nullptr);
      keep(0x04, item->chart != nullptr);
      keep(0x08, item->placeholderKind == 0);
      break;
    case 2: {
      const BYTE style = objStyleCapabilities(item);
      const bool a = (style & 0x01) != 0;
      keep(0x01, a);
      keep(0x02, (style & 0x02) != 0);
      keep(0x04, (style & 0x04) != 0);
      keep(0x08, (style & 0x08) != 0);
      // Three of the bits share the first style capability but differ by kind. With that
      // capability a text item keeps 0x01 and 0x10, a button only 0x01, and other kinds 0x01, 0x10
      // and 0x60.
      keep(0x10, a && kind != item_kind::kButton);
      keep(0x60, a && kind != item_kind::kText && kind != item_kind::kButton);
      keep(0x80, (style & 0x10) != 0);
      keep(0x100, !TextBeingEdited(item));
      break;
    }
    case 3:
      keep(0x01, vector || HoldsDib(item) || HasText(item) || IsGroup(kind));
      keep(0x02, vector || HoldsDib(item));
      keep(0x1C, !media);
      break;
    case 4: {
      const auto* movie = reinterpret_cast<const qxMovie*>(item->movie);
      keep(0x05, !media && kind != kInternetComponent);
      keep(0x02, vector);
      keep(0x08, kind != item_kind::kChart && item->chart == nullptr);
      keep(0x10, kind == item_kind::kMovie && movie != nullptr && movie->player == nullptr);
      keep(0x20, !TextBeingEdited(item));
      keep(0x40, !media);
      break;
    }
    default: break;
  }
  return bits;
}

// Copies the master's background and the master items no item follows into the page, in the master's order.
LONG BakeMaster(qxPage* page, qxPage* master, bool clearPlaceholders) {
  if (page->background == nullptr && master->background != nullptr) {
    page->background = objCopyItemTo(master->background, 0, 0);
    if (page->background == nullptr) return qxOutOfMemory;
    page->background->page = page;
  }
  // Going backwards and inserting at the front restores the master's order and puts its items
  // before the page's own. Master A, B and page X gives B, X and then A, B, X.
  for (qxItem* m = master->lastItem; m != nullptr; m = m->prev) {
    bool followed = false;
    for (qxItem* item = page->firstItem; item != nullptr && !followed; item = objNextItemInTree(item)) {
      followed = item->masterItem == m;
    }
    if (followed) continue;
    qxItem* copy = objCopyItemTo(m, 0, 0);
    if (copy == nullptr) return qxOutOfMemory;
    if (clearPlaceholders) copy->placeholderKind = 0;
    copy->page = page;
    copy->parent = nullptr;
    objLinkItem(page, copy, kInsertFirst, nullptr);
    objReparentGroup(copy);
  }
  // The links to master items are cleared only after the loop, which needs them to tell which
  // items are followed.
  for (qxItem* item = page->firstItem; item != nullptr; item = objNextItemInTree(item)) item->masterItem = nullptr;
  page->master = nullptr;
  return qxOK;
}

// Turns a slide's content into a new master and leaves the slide empty, following it. The work is
// done on a copy, so until that copy is linked a failure only has to free it and the slide keeps
// its items.
LONG MakeMaster(qxPage* slide) {
  qxPresentation* presentation = slide->presentation;
  if (presentation == nullptr) return qxNoContainer;
  CHAR name[sizeof slide->name] = {};
  const std::string format = engLoadString(ENG_IDS_MASTER_NAME);
  // The name is cut at 30 characters, with one more place for the terminator. The built-in format
  // uses 7 for its prefix, leaving 23 for the slide's name.
  std::snprintf(name, kMasterNameLength + 1, format.empty() ? "Master:%s" : format.c_str(), slide->name);
  objNotifyChange(presentation, nullptr, kPresentationChanged);
  qxPage* copy = objCopySlide(slide);
  if (copy == nullptr) return qxOutOfMemory;
  objFreeSlide(std::exchange(copy->notes, nullptr));
  copy->presentation = presentation;
  if (slide->master != nullptr) {
    // The slide may itself follow a master. Those inherited items are baked in with placeholders
    // kept, because the new master takes the old one's place and has to show them itself.
    if (LONG status = BakeMaster(copy, slide->master, false)) {
      objFreeSlide(copy);
      return status;
    }
  }
  copy->master = nullptr;
  // The type is changed before linking, so the copy enters the presentation as a master and not as
  // another slide.
  copy->type = type_code::kMaster;
  std::memcpy(copy->name, name, sizeof copy->name);
  objLinkPage(presentation, copy, kInsertLast, nullptr);
  objPreviews().pageChanged(copy, 1);
  Notice(nullptr, copy, kNoticeAdded);
  slide->master = copy;
  slide->code = 14;
  // The slide's items now live on the master, so they are removed here; keeping them would show
  // each one twice. The background is dropped below for the same reason.
  while (qxItem* item = slide->firstItem) {
    Notice(slide, item, kNoticeRemoved);
    objUnlinkItem(item, TRUE);
    objFreeItem(item);
  }
  objFreeItem(std::exchange(slide->background, nullptr));
  objPreviews().pageChanged(slide, 1);
  Notice(slide, slide, kNoticeChanged);
  return qxOK;
}

// Copies the master's items into the slide as ordinary ones, with placeholder marks cleared, and
// ends the link to the master. A slide without a master succeeds with nothing done.
LONG ReapplyMaster(qxPage* slide) {
  qxPage* master = slide->master;
  if (TypeOf(slide) != type_code::kSlide || master == nullptr) return qxOK;
  objPreviews().pageChanged(slide, 1);
  if (LONG status = BakeMaster(slide, master, true)) return status;
  Notice(slide, slide, kNoticeChanged);
  objNotifyChange(slide->presentation, slide, kPageChanged);
  return qxOK;
}

// Every member a page of exactly this type; empty when one is not.
std::vector<qxPage*> Pages(qxObject* object, DWORD type) {
  std::vector<qxPage*> pages;
  for (qxObject* member : objListMembers(object)) {
    if (TypeOf(member) != type) return {};
    pages.push_back(reinterpret_cast<qxPage*>(member));
  }
  return pages;
}

}  // namespace

LONG objGroupItems(qxObject* list, qxObject** group, BOOL grouping) { return GroupItems(list, group, grouping != FALSE); }

bool objIsImageMap(const qxItem* item) { return IsImageMap(item); }

extern "C" LONG qxGroupObjects(qxObject* object, qxObject** group) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr || group == nullptr) return qxBadArgument;
  *group = nullptr;
  return GroupItems(object, group, true);
}

// Dissolves the groups in a selection by one level; groups nested inside them remain groups.
// Charts, image maps and items that are not groups are skipped. The list in members belongs to the
// caller even when nothing was dissolved, in which case it is empty and the status is qxWrongType.
extern "C" LONG qxUngroupObjects(qxObject* object, qxObject** members) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr || members == nullptr) return qxBadArgument;
  qxObjectList* out = objListNew();
  if (out == nullptr) return qxOutOfMemory;
  out->memberType = type_code::kItemClass;
  out->classOnly = 1;
  *members = AsObject(out);
  const std::vector<qxItem*> items = Items(objListMembers(object));
  bool dissolved = false;
  qxPage* page = nullptr;
  for (qxItem* item : items) {
    if (!IsGroup(KindOf(item)) || item->groupContents == nullptr || item->chart != nullptr || IsImageMap(item)) continue;
    page = item->page;
    Ungroup(item, out);
    dissolved = true;
  }
  if (!dissolved) return qxWrongType;
  Notice(page, out, kNoticeAdded);
  if (page != nullptr) objNotifyChange(page->presentation, page, kPageChanged);
  return qxOK;
}

// Rotates a selection about the centre of its common box, so the items turn as one and not each
// about itself. The angle is reduced first, and a full turn such as 360 returns without touching
// anything.
extern "C" LONG qxRotateObjects(qxObject* object, LONG angle) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr) return qxBadArgument;
  const std::vector<qxItem*> items = Items(objListMembers(object));
  if (items.empty()) return qxWrongType;
  angle = NormalAngle(angle);
  if (angle == 0) return qxOK;
  qxGeometryAttrs box{};
  box.all = 1;
  box.relative = 1;
  if (LONG status = qxGetObjectGeometry(object, &box)) return status;
  LONG edges[4];
  for (int i = 0; i < 4; ++i) {
    qxMeasure m = box.frame[i];
    if (m.unit != 1) qxConvertMeasure(&box.frame[i], 1, 0, &m);
    edges[i] = m.value;
  }
  // The last two values of the box are a width and a height, so they are added to the origin. An
  // origin of 100, 200 with a size of 50 by 30 gives the centre 125, 215.
  const LONG right = edges[0] + edges[2];
  const LONG bottom = edges[1] + edges[3];
  const LONG cx = edges[0] + (right - edges[0]) / 2;
  const LONG cy = edges[1] + (bottom - edges[1]) / 2;
  for (qxItem* item : items) {
    Notice(item->page, item, kNoticeChanged);
    RotateItem(item, angle, cx, cy);
    Notice(item->page, item, kNoticeChanged);
  }
  return qxOK;
}

extern "C" LONG qxCanRotate(qxObject* object) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr) return qxNo;
  const std::vector<qxItem*> items = Items(objListMembers(object));
  if (items.empty()) return qxNo;
  return std::all_of(items.begin(), items.end(), CanRotate) ? qxOK : qxNo;
}

// The mask is both input and output: the caller passes the bits of interest and each member can
// only clear some. With query 1 and 0x0F, a plain vector shape without text, chart or placeholder
// leaves 0x09, and a text item after it leaves 0x08. A member that is not an item clears
// everything.
extern "C" LONG qxQueryCapabilities(qxObject* object, LONG query, DWORD* mask) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr || mask == nullptr) return qxBadArgument;
  if (query < 1 || query > 4) {
    *mask = 0;
    return qxOK;
  }
  // Each member narrows the mask in turn, walked in place: a selection is
  // asked on every change of it.
  struct Narrowing {
    LONG query;
    DWORD* mask;
  } narrowing{query, mask};
  // The callback captures nothing; its state travels through the user pointer. It returns nonzero
  // once the mask is empty, as further members could not bring a bit back.
  const ListCallback narrow = [](LONG, qxObject* member, void* user) {
    const auto* n = static_cast<Narrowing*>(user);
    *n->mask = IsItemType(TypeOf(member)) ? *n->mask & Capabilities(reinterpret_cast<qxItem*>(member), n->query) : 0;
    return LONG{*n->mask == 0};
  };
  if (*mask == 0) return qxOK;
  if (TypeOf(object) == type_code::kObjectList) objListForEach(reinterpret_cast<qxObjectList*>(object), narrow, &narrowing);
  else narrow(0, object, &narrowing);
  return qxOK;
}

extern "C" LONG qxMakeMaster(qxObject* object, DWORD type) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr) return qxBadArgument;
  if (type != type_code::kMaster) return qxWrongType;
  const std::vector<qxPage*> slides = Pages(object, type_code::kSlide);
  if (slides.empty()) return qxWrongType;
  // The types of all members were checked beforehand, so a mixed selection changes nothing. A
  // failure in this loop stops it, and slides handled earlier stay converted.
  for (qxPage* slide : slides) {
    if (LONG status = MakeMaster(slide)) return status;
  }
  return qxOK;
}

extern "C" LONG qxReapplyMaster(qxObject* object) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr) return qxBadArgument;
  const std::vector<qxObject*> members = objListMembers(object);
  // An empty list is a bad argument, while a list with something other than slides is a wrong
  // type. Pages returns an empty vector for both, hence the separate check.
  if (members.empty()) return qxBadArgument;
  const std::vector<qxPage*> slides = Pages(object, type_code::kSlide);
  if (slides.empty()) return qxWrongType;
  for (qxPage* slide : slides) {
    if (LONG status = ReapplyMaster(slide)) return status;
  }
  return qxOK;
}

extern "C" LONG qxCompareColorSchemes(qxObject* first, qxObject* second) {
  if (LONG status = engEntryStatus()) return status;
  // One and the same object equals itself, whatever its type; only then are null and other types
  // turned away.
  if (first != nullptr && first == second) return qxOK;
  if (first == nullptr || second == nullptr || TypeOf(first) != type_code::kColorScheme ||
      TypeOf(second) != type_code::kColorScheme) {
    return qxNo;
  }
  const auto* a = reinterpret_cast<const qxColorScheme*>(first);
  const auto* b = reinterpret_cast<const qxColorScheme*>(second);
  // The extra zero byte ends the text even when a name fills its whole field. The names are
  // compared without regard to case, the colours byte for byte.
  CHAR nameA[sizeof a->name + 1] = {};
  CHAR nameB[sizeof b->name + 1] = {};
  std::memcpy(nameA, a->name, sizeof a->name);
  std::memcpy(nameB, b->name, sizeof b->name);
  if (lstrcmpiA(nameA, nameB) != 0) return qxNo;
  return std::memcmp(a->colors, b->colors, sizeof a->colors) == 0 ? qxOK : qxNo;
}
