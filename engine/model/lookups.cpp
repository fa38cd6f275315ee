/*
 * Answers questions about a presentation's records by walking its linked lists and the page, item
 * and group trees below them. The tests for slides, masters and print masters rest on real list
 * membership, not just on a page's type word. Sound lookups follow a page's master chain from the
 * outermost master inwards, and objNextSoundItem resumes where objFindFirstSoundItem stopped.
 * objWalkPresentation feeds its pages to objWalkSlide, which hands items to WalkItem, and a
 * non-zero callback result passes straight up through all three. objRecordInUse is built on that
 * walk.
 */
#include "model/lookups.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/model.h"
#include "render/item_tree.h"

namespace {

qxObject* AsObject(void* record) { return static_cast<qxObject*>(record); }

bool InList(const qxPage* page, DWORD listType) {
  qxPresentation* p = objPageInPresentation(page);
  return p != nullptr && TypeOf(page) == listType;
}

// A null or empty name means a search for another page with this page's own name. The page itself
// is skipped, so a result is a real second holder of the name. The comparison is case-sensitive.
qxPage* FindByName(const qxPage* page, const CHAR* name, qxPage* first) {
  const CHAR* wanted = (name == nullptr || name[0] == '\0') ? page->name : name;
  for (qxPage* other = first; other != nullptr; other = other->next) {
    if (other != page && std::strcmp(other->name, wanted) == 0) return other;
  }
  return nullptr;
}

// The kind is in the low byte of the type word; the higher bits are masked off and do not affect
// the test.
bool IsSoundItem(const qxItem* item) { return (item->type & 0xFF) == item_kind::kSound; }

qxItem* FirstSoundFrom(qxItem* item) {
  for (; item != nullptr; item = item->next) {
    if (IsSoundItem(item)) return item;
  }
  return nullptr;
}

// The page's master chain, outermost master first and the page last.
std::vector<qxPage*> Chain(qxPage* page) {
  std::vector<qxPage*> chain;
  // Depths 0 to 64 admit at most 65 pages, so a master chain that loops back on itself still ends.
  // The page is pushed first and its masters after it, hence the reversal: page P with master M
  // gives M, P.
  for (int depth = 0; page != nullptr && depth <= 64; page = page->master, ++depth) chain.push_back(page);
  std::reverse(chain.begin(), chain.end());
  return chain;
}

// Depth-first, with a group reported before its members. The group's contents and the member links
// are read after the callback returns, so a callback must not free or unlink the item it is given.
LONG WalkItem(qxItem* item, WalkCallback callback, void* data) {
  if (LONG result = callback(AsObject(item), data)) return result;
  if (item->groupContents != nullptr) {
    for (qxItem* member = item->groupContents->firstItem; member != nullptr; member = member->next) {
      if (LONG result = WalkItem(member, callback, data)) return result;
    }
  }
  return 0;
}

}  // namespace

qxPresentation* objPageInPresentation(const qxPage* page) {
  if (page == nullptr || page->presentation == nullptr) return nullptr;
  // A page can name a presentation without being in one of its lists: objLinkPage sets that field
  // on a slide's notes page too. The field alone therefore proves nothing.
  return objPageInList(page->presentation, page) ? page->presentation : nullptr;
}

BOOL objIsNormalSlide(const qxPage* page) { return InList(page, type_code::kSlide); }
BOOL objIsMasterSlide(const qxPage* page) { return InList(page, type_code::kMaster); }
BOOL objIsNotesSlide(const qxPage* page) { return InList(page, type_code::kPrintMaster); }

qxPage* objSlideContainsItem(const qxItem* item, qxPage* page) {
  if (item == nullptr) return nullptr;
  if (page == nullptr) page = item->page;
  if (page == nullptr) return nullptr;
  for (qxItem* at = page->firstItem; at != nullptr; at = objNextItemInTree(at)) {
    if (at == item) return page;
  }
  return nullptr;
}

// The count gives the item's ordinal among its like. With kindSwitch -1 and placeholderSwitch 0,
// an item that is the third on the page with its placeholder kind yields 3. The item matches
// itself, so the result is at least 1 when it lies on the page; when it does not, the walk runs to
// the end and counts all matches.
LONG objCountMatchingItems(qxPage* page, const qxItem* item, LONG kindSwitch, LONG placeholderSwitch) {
  if (page == nullptr || item == nullptr) return 0;
  LONG count = 0;
  for (qxItem* at = page->firstItem; at != nullptr; at = objNextItemInTree(at)) {
    const bool kind = kindSwitch == -1 || at->type == item->type;
    const bool placeholder = placeholderSwitch == -1 || at->placeholderKind == item->placeholderKind;
    if (kind && placeholder) ++count;
    if (at == item) break;
  }
  return count;
}

BOOL objMasterInUse(const qxPage* master) {
  if (master == nullptr || master->presentation == nullptr) return FALSE;
  // Use by slides is what counts here; a notes page or another master that names this master does
  // not make it used.
  for (const qxPage* slide = master->presentation->firstSlide; slide != nullptr; slide = slide->next) {
    if (slide->master == master) return TRUE;
  }
  return FALSE;
}

qxPage* objFindMasterByName(const qxPage* page, const CHAR* name) {
  if (page == nullptr || page->presentation == nullptr) return nullptr;
  return FindByName(page, name, page->presentation->firstMaster);
}

qxPage* objFindPrintMasterByName(const qxPage* page, const CHAR* name) {
  if (page == nullptr || page->presentation == nullptr) return nullptr;
  return FindByName(page, name, page->presentation->firstPrintMaster);
}

qxItem* objFindFirstSoundItem(qxPage* page) {
  for (qxPage* at : Chain(page)) {
    if (qxItem* sound = FirstSoundFrom(at->firstItem)) return sound;
  }
  return nullptr;
}

qxItem* objNextSoundItem(qxPage* page, qxItem* item) {
  // Members of groups are refused because the search follows top-level lists, the same ones
  // objFindFirstSoundItem looks through.
  if (item == nullptr || item->parent != nullptr) return nullptr;
  const std::vector<qxPage*> chain = Chain(page);
  // The chain is rebuilt on each call, so pass the same page as for the first sound. An item whose
  // page is outside that chain ends the search with null.
  auto at = std::find(chain.begin(), chain.end(), item->page);
  if (at == chain.end()) return nullptr;
  if (qxItem* sound = FirstSoundFrom(item->next)) return sound;
  // The rest of the item's own page came first; now the pages further in follow, down to the page
  // itself.
  for (++at; at != chain.end(); ++at) {
    if (qxItem* sound = FirstSoundFrom((*at)->firstItem)) return sound;
  }
  return nullptr;
}

BOOL objRecordInUse(const qxItem* item) {
  if (item == nullptr || item->page == nullptr || item->page->presentation == nullptr) return FALSE;
  struct Search {
    const qxItem* item;
  } search{item};
  // A lambda without captures converts to the plain function pointer WalkCallback needs, so the
  // wanted item travels through the data pointer.
  auto refers = [](qxObject* object, void* data) -> LONG {
    if (!IsItemType(TypeOf(object))) return 0;
    const auto* other = reinterpret_cast<qxItem*>(object);
    const qxItem* wanted = static_cast<Search*>(data)->item;
    if (other->masterItem == wanted || other->linkedItem == wanted) return 1;
    const qxInteraction* interaction = other->interaction;
    return interaction != nullptr && (interaction->itemTargets[0] == wanted || interaction->itemTargets[1] == wanted);
  };
  // Flags 0 leave nothing out: notes pages, backgrounds, group members and pictograph pages are
  // searched too. Pages themselves are not reported without kWalkSelf.
  return objWalkPresentation(item->page->presentation, refers, &search, 0) != 0;
}

qxMediaResource* objFindSameResource(qxMediaResource* resource) {
  qxPresentation* p = resource != nullptr ? resource->presentation : nullptr;
  if (p == nullptr) return nullptr;
  for (qxMediaResource* other = *objResourceListHead(p, TypeOf(resource)); other != nullptr; other = other->next) {
    if (other != resource && objResourceDuplicates(resource, other)) return other;
  }
  return nullptr;
}

LONG objWalkSlide(qxPage* page, WalkCallback callback, void* data, DWORD flags) {
  if (page == nullptr) return 0;
  if (flags & kWalkSelf) {
    if (LONG result = callback(AsObject(page), data)) return result;
  }
  if (!(flags & kWalkNoNotes) && page->notes != nullptr) {
    // The notes page is walked with the same flags, so kWalkSelf reports it as well. Its contents
    // come before the background and items of the page that owns it.
    if (LONG result = objWalkSlide(page->notes, callback, data, flags)) return result;
  }
  if (!(flags & kWalkNoBackground) && page->background != nullptr) {
    if (LONG result = callback(AsObject(page->background), data)) return result;
  }
  if (!(flags & kWalkNoItems)) {
    for (qxItem* item = page->firstItem; item != nullptr; item = item->next) {
      if (LONG result = WalkItem(item, callback, data)) return result;
    }
  }
  return 0;
}

LONG objWalkPresentation(qxPresentation* presentation, WalkCallback callback, void* data, DWORD flags) {
  if (presentation == nullptr) return 0;
  for (qxPage* head : {presentation->firstSlide, presentation->firstMaster, presentation->firstPrintMaster}) {
    for (qxPage* page = head; page != nullptr; page = page->next) {
      if (LONG result = objWalkSlide(page, callback, data, flags)) return result;
    }
  }
  if (!(flags & kWalkNoPictographs)) {
    for (qxPictograph* g = presentation->firstPictograph; g != nullptr; g = g->next) {
      for (qxPage* page : g->pages) {
        if (LONG result = objWalkSlide(page, callback, data, flags)) return result;
      }
    }
  }
  return 0;
}
