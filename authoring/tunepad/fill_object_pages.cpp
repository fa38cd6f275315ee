/*
 * Settles who disposes of the fill objects the pages read, and when a selection already has the
 * page's fill.
 */
#include "tunepad/fill_object_pages.h"

#include "objects/walk_helpers.h"

#include <vector>

void DisposeCollected(qxObject* list) {
  if (list == nullptr) return;
  // The walk needs a live list, so the members are gathered first, then the list goes, then they
  // do.
  std::vector<qxObject*> members;
  bxCIterator walk;
  qxObject* member = nullptr;
  for (LONG s = qxGetFirst(list, &walk, &member); s == qxOK && member != nullptr; s = qxGetNext(&walk, &member))
    members.push_back(member);
  qxDisposeObject(list);
  for (qxObject* object : members) qxDisposeObject(object);
}

bxOwnedObject UnownedReadFill(const qxStyleAttrs& request) {
  // Wrapping an object its record already owns would dispose it twice.
  if (request.fillData == nullptr || HoldsOwnedFillObject(&request)) return {};
  return bxOwnedObject(static_cast<qxObject*>(request.fillData));
}

bool HasPageFill(const bxCTunepadStylePage& page, const qxStyleAttrs& request, const qxStyleAttrs& changes) {
  return !IsGiven(changes.fillKindState) &&
         (page.m_nKind != bxStyleKindBackground || request.fillData != nullptr);
}
