// Image maps: a kind 17 group whose contents hold the base picture first
// and hot-spot shapes, each with an interaction of its own, after it.
#include <platform/user.h>
#include <qnden50/editing.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "errors/message_box.h"
#include "library/module_table.h"
#include "model/model.h"
#include "objects/grouping.h"
#include "objects/object_list.h"
#include "render/media_copies.h"
#include "resources/engine_ids.h"

namespace {

constexpr LONG kNoPicture = 1950;
constexpr LONG kNotAHotSpot = 1951;
constexpr LONG kNoInteraction = 1952;
constexpr WORD kImageMapDisplay = 0x1000;
constexpr WORD kPlainDisplay = 515;
constexpr DWORD kPageChanged = 10;

// The kind is only the low byte of type, so a type of 0x0111 gives 0x11, which is kind 17.
BYTE KindOf(const qxItem* item) { return static_cast<BYTE>(item->type & 0xFF); }
qxObject* AsObject(void* record) { return static_cast<qxObject*>(record); }

bool IsVectorShape(BYTE kind) {
  // The gaps matter: 33 passes, while 32, 34 and 7 to 10 are refused as hot-spots.
  return (kind >= 1 && kind <= 6) || (kind >= 11 && kind <= 13) || (kind >= 21 && kind <= 31) || kind == 33 ||
         (kind >= 35 && kind <= 47) || kind == 60;
}

// Stays silent for a test call and for empty text, so the result of NotAHotSpot can be passed on
// unchecked.
void Show(const std::string& text, bool test) {
  if (!test && !text.empty()) engMessageBox(0, text.c_str(), nullptr, MB_OK | MB_ICONHAND);
}

// The message that refuses an item as a hot-spot, naming it; none for an unnamed item.
std::string NotAHotSpot(const qxItem* item) {
  const auto* name = static_cast<const CHAR*>(item->buffer);
  if (name == nullptr || name[0] == '\0') return {};
  const std::string format = engString(kNotAHotSpot);
  // Format length plus name length plus the terminator leaves room for the name once; snprintf
  // cuts whatever goes beyond.
  std::vector<char> text(format.size() + std::char_traits<char>::length(name) + 1);
  std::snprintf(text.data(), text.size(), format.c_str(), name);
  return text.data();
}

// Returns null unless the object is an item, passes objIsImageMap and has contents, so callers
// read groupContents without a check. Its firstItem can still be null.
qxItem* ImageMapGroup(qxObject* object) {
  if (object == nullptr || !IsItemType(TypeOf(object))) return nullptr;
  auto* item = reinterpret_cast<qxItem*>(object);
  return objIsImageMap(item) && item->groupContents != nullptr ? item : nullptr;
}

}  // namespace

// Checks the whole list before changing anything, then groups it, brings the base to the front and
// marks the group's style. Once the status check has passed, *group stays null unless the call
// gets to its end.
extern "C" LONG qxCreateImageMap(qxObject* list, qxObject** group, LONG test) {
  if (LONG status = engEntryStatus()) return status;
  if (group != nullptr) *group = nullptr;
  if (list == nullptr || TypeOf(list) != type_code::kObjectList) return qxWrongType;
  std::vector<qxItem*> items;
  for (qxObject* member : objListMembers(list)) {
    if (!IsItemType(TypeOf(member))) return qxWrongType;
    items.push_back(reinterpret_cast<qxItem*>(member));
  }
  if (items.empty()) return qxWrongType;
  qxItem* base = nullptr;
  for (qxItem* item : items) {
    // Only the first picture becomes the base, and it needs no interaction. A later picture has to
    // pass the shape test like the other items.
    if (base == nullptr && KindOf(item) == item_kind::kPicture) {
      base = item;
    } else if (!IsVectorShape(KindOf(item))) {
      Show(NotAHotSpot(item), test != 0);
      return qxNo;
    } else if (item->interaction == nullptr) {
      Show(engString(kNoInteraction), test != 0);
      return qxNo;
    }
  }
  if (base == nullptr) {
    Show(engString(kNoPicture), test != 0);
    return qxNo;
  }
  if (test != 0) return qxOK;
  qxObject* made = nullptr;
  if (objGroupItems(list, &made, FALSE) != qxOK || made == nullptr) return qxOutOfMemory;
  auto* map = reinterpret_cast<qxItem*>(made);
  qxPage* contents = map->groupContents;
  if (contents == nullptr || contents->firstItem == nullptr) return qxOutOfMemory;
  if (!engSetString(reinterpret_cast<CHAR**>(&map->buffer), engString(ENG_IDS_IMAGE_MAP).c_str())) return qxOutOfMemory;
  // qxGetImageMapBase and qxRemoveImageMap take the first item as the base, so a picture that was
  // third in the list has to move. Its page is read before the unlink and set again, with the
  // parent, before the link.
  if (contents->firstItem != base) {
    qxPage* page = base->page;
    objUnlinkItem(base, FALSE);
    base->page = page;
    base->parent = map;
    objLinkItem(contents, base, kInsertFirst, nullptr);
  }
  if (map->style != nullptr) map->style->mode |= kImageMapDisplay;
  // The base is first by now, so starting at its next item reaches the hot-spots and leaves the
  // base's own style alone.
  for (qxItem* spot = base->next; spot != nullptr; spot = spot->next) {
    if (spot->style != nullptr) spot->style->mode = 0;
  }
  if (group != nullptr) *group = made;
  return qxOK;
}

extern "C" LONG qxRemoveImageMap(qxObject* group, qxObject** members, LONG test) {
  if (LONG status = engEntryStatus()) return status;
  qxItem* map = ImageMapGroup(group);
  if (map == nullptr) return qxNotFound;
  if (test != 0) return qxOK;
  map->style->mode = 0;
  const qxItem* base = map->groupContents->firstItem;
  for (qxItem* spot = base != nullptr ? base->next : nullptr; spot != nullptr; spot = spot->next) {
    qxItemStyle* style = spot->style;
    if (style == nullptr) continue;
    // Creation zeroed the hot-spots' display word, so each one gets fixed patterns, colors and
    // display word here, not the look it had before.
    style->fillPattern = 0;
    style->linePattern = 0;
    style->mode = kPlainDisplay;
    style->colors[0] = style->colors[1] = qxColor{0x80, 0x80, 0x80, 0};
    style->colors[2] = style->colors[3] = qxColor{0, 0, 0, 0};
  }
  if (map->page != nullptr) objNotifyChange(map->page->presentation, map->page, kPageChanged);
  return qxUngroupObjects(group, members);
}

// A plain picture answers yes too, not only a finished map.
extern "C" LONG qxIsImageMapObject(qxObject* item) {
  if (item == nullptr || !IsItemType(TypeOf(item))) return qxNo;
  const auto* it = reinterpret_cast<const qxItem*>(item);
  return KindOf(it) == item_kind::kPicture || objIsImageMap(it) ? qxOK : qxNo;
}

extern "C" LONG qxGetImageMapBase(qxObject* group, qxObject** base) {
  if (LONG status = engEntryStatus()) return status;
  qxItem* map = ImageMapGroup(group);
  if (map == nullptr) return qxNotFound;
  if (base != nullptr) *base = AsObject(map->groupContents->firstItem);
  return qxOK;
}
