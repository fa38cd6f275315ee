// What the gradient and texture pages share: the selection's fill objects
// (the selector collects copies of them, which go with their list), read
// into and written from a property block, and the fill object a read hands
// out that its record does not own.
#pragma once

#include "fills/owned_object.h"
#include "objdlg/style_attrs.h"
#include "tunepad/tunepad_page.h"

#include <qnden50/properties.h>

// A field's state says its value is given.
inline bool IsGiven(WORD state) { return (state & 0xFF) == qxStateValid; }

// Disposes the list and the copies it holds.
void DisposeCollected(qxObject* list);
// The fill object the engine read into `request` when the record does not
// own it as its kind's; empty otherwise.
bxOwnedObject UnownedReadFill(const qxStyleAttrs& request);
// The selection has the page's fill already: the change leaves the kind
// alone (and a background's request holds its fill object).
bool HasPageFill(const bxCTunepadStylePage& page, const qxStyleAttrs& request, const qxStyleAttrs& changes);

// The selection's fill objects read into `props`.
template <class Props>
LONG ReadCollectedFills(bxCTunepadStylePage& page, Props& props) {
  qxObject* list = page.CollectSubObjects();
  const LONG status = list != nullptr ? qxGetObjectProperties(list, &props) : qxOutOfMemory;
  DisposeCollected(list);
  return status;
}

// `props` written into the selection's fill objects, or into the new one
// the change holds; then the change applied.
template <class Props>
LONG WriteFillObjects(bxCTunepadStylePage& page, bxCStyleAttrs& changes, Props& props) {
  if (changes.fillDataState != qxStateValid || changes.fillData == nullptr) {
    qxObject* list = page.CollectSubObjects();
    if (list == nullptr) return qxOutOfMemory;
    LONG status = qxSetObjectProperties(list, &props);
    if (status == qxOK) status = page.ApplySubObjects(list);
    DisposeCollected(list);
    if (status != qxOK) return status;
  } else if (const LONG status = qxSetObjectProperties(static_cast<qxObject*>(changes.fillData), &props)) {
    return status;
  }
  return page.ApplyParentAttrs(&changes);
}
