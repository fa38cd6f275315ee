/*
 * Builds the entry lists of two kinds of combo box and puts them into the control. Both builders
 * walk the engine's objects with an iterator and stop at the first status other than qxOK, so a
 * walk that fails midway yields the entries found so far. AppendComboEntries then stores each
 * object pointer beside its text, so a selection leads back to the object without parsing the
 * text.
 */
#include "objdlg/interaction_lists.h"

#include "objects/walk_helpers.h"

#include <platform/user.h>
#include <qnden50/editing.h>
#include <qnden50/properties.h>

#include <map>
#include <string>

namespace {

constexpr DWORD kMediaResourceLink = 0x0400;

BOOL HasMediaResource(DWORD type) {
  return type == qxItemType(qxKindPicture) || type == qxItemType(qxKindMovie) || type == qxItemType(qxKindActor) ||
         type == 0x0143;
}

}  // namespace

std::vector<bxComboEntry> ObjectComboEntries(qxObject* page) {
  std::vector<bxComboEntry> entries;
  std::map<std::string, int> counts;
  bxCIterator walk;
  walk.kind = qxWalkTopItems;
  qxObject* item = nullptr;
  for (LONG s = qxGetFirst(page, &walk, &item); s == qxOK && item != nullptr; s = qxGetNext(&walk, &item)) {
    const DWORD type = TypeCodeOf(item);
    // Sounds leave before their name is read, so they never use up a running number.
    if (type == qxItemType(qxKindSound)) continue;
    qxNameAttrs name{};
    name.nameState = name.kindState = qxStateValid;
    if (qxGetObjectName(item, &name) != qxOK) continue;
    CString text;
    if ((name.nameState & kNameDefault) == 0) {
      text.Format("%s (%s)", static_cast<LPCSTR>(name.name), static_cast<LPCSTR>(name.kindName));
    } else if (HasMediaResource(type)) {
      qxObject* resource = nullptr;
      if (qxGetLinkedObject(item, kMediaResourceLink, &resource) != qxOK || resource == nullptr) continue;
      const CString resourceName = ObjectNameOf(resource);
      if (resourceName.IsEmpty()) continue;
      text.Format("%s (%s)", static_cast<LPCSTR>(resourceName), static_cast<LPCSTR>(name.name));
    } else {
      // The number counts only items listed under their default name: two unnamed items called
      // "Box" become "Box 1" and "Box 2", and a named one between them takes no number.
      const int count = ++counts[std::string(static_cast<LPCSTR>(name.name))];
      text.Format("%s %d", static_cast<LPCSTR>(name.name), count);
    }
    entries.push_back({text, item});
  }
  return entries;
}

std::vector<bxComboEntry> SlideOrMarkerEntries(qxObject* presentation, BOOL slides) {
  std::vector<bxComboEntry> entries;
  bxCIterator walk;
  walk.kind = qxWalkSlides;
  qxObject* slide = nullptr;
  int number = 0;
  for (LONG s = qxGetFirst(presentation, &walk, &slide); s == qxOK && slide != nullptr; s = qxGetNext(&walk, &slide)) {
    ++number;
    if (slides) {
      CString text;
      text.Format("%d.  %s", number, static_cast<LPCSTR>(ObjectNameOf(slide)));
      entries.push_back({text, slide});
      continue;
    }
    bxCIterator markers;
    markers.kind = qxWalkMarkers;
    qxObject* marker = nullptr;
    for (LONG m = qxGetFirst(slide, &markers, &marker); m == qxOK && marker != nullptr; m = qxGetNext(&markers, &marker))
      entries.push_back({ObjectNameOf(marker), marker});
  }
  return entries;
}

BOOL AppendComboEntries(CWnd* combo, const std::vector<bxComboEntry>& entries) {
  if (combo == nullptr) return FALSE;
  for (const bxComboEntry& entry : entries) {
    const auto at = combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(entry.text)));
    // A negative answer is the combo's error code. Entries added before it stay in the list. The
    // returned index is used for the item data because a sorted combo may insert elsewhere than at
    // the end.
    if (at < 0) return FALSE;
    combo->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(entry.object));
  }
  return TRUE;
}
