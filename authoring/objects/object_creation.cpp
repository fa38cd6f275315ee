#include "objects/object_creation.h"

#include <qnden50/editing.h>

namespace {

constexpr DWORD kTextItem = 0x0108;
constexpr DWORD kRelationTextContext = 1032;
constexpr DWORD kNotesPage = 0x0302;
constexpr DWORD kSharedRecord = 0x0501;
constexpr LONG kHitPointLimit = 0x7FFFFFFF;

qxPlacement request(LONG placement, qxObject* reference = nullptr, LPCSTR name = nullptr) {
  return qxPlacement{placement, reference, 0, 0, name};
}

}  // namespace

LONG AddNewObject(qxObject* container, DWORD type, qxObject** out) {
  const qxPlacement placement = request(0);
  return qxAddNewObject(container, &placement, type, out);
}

LONG AddNewObjectAt(qxObject* container, DWORD type, LONG placement, qxObject* reference, qxObject** out) {
  const qxPlacement where = request(placement, reference);
  return qxAddNewObject(container, &where, type, out);
}

LONG AddNewObjectPlacement(qxObject* container, DWORD type, LONG placement, qxObject** out) {
  const qxPlacement where = request(placement);
  return qxAddNewObject(container, &where, type, out);
}

LONG AddNewPage(qxObject* presentation, LONG pageKind, LONG placement, qxObject* reference, qxObject** out,
                LPCSTR name) {
  DWORD type = 0;
  switch (pageKind) {
    case kPageKindSlide: type = qxTypeSlide; break;
    case kPageKindMaster: type = qxTypeMaster; break;
    case kPageKindPrintMaster: type = qxTypePrintMaster; break;
    default: return qxNotFound;
  }
  const qxPlacement where = request(placement, reference, name);
  return qxAddNewObject(presentation, &where, type, out);
}

LONG AddNewRelatedObject(qxObject* container, DWORD type, LONG placement, qxObject* reference, qxObject** out) {
  qxObject* target = container;
  if (type == kTextItem) {
    if (LONG status = qxGetLinkedObject(container, kRelationTextContext, &target)) return status;
  }
  const qxPlacement where = request(placement, reference);
  return qxAddNewObject(target, &where, type, out);
}

LONG AddNotesPage(qxObject* page) {
  qxObject* notes = nullptr;
  const qxPlacement placement = request(0);
  return qxAddNewObject(page, &placement, kNotesPage, &notes);
}

LONG AddSharedRecord(qxObject* container, qxObject** out) {
  const qxPlacement placement = request(0);
  return qxAddNewObject(container, &placement, kSharedRecord, out);
}

LONG CreatePictograph(qxObject* container, qxObject** out, qxObject* source) {
  if (LONG status = qxCreateObject(qxTypePictograph, out, source)) return status;
  return InsertObjectMode0(container, *out);
}

LONG InsertObjectMode0(qxObject* container, qxObject* object) {
  const qxPlacement placement = request(0);
  return qxInsertObject(container, object, &placement);
}

LONG InsertObjectMode2(qxObject* container, qxObject* object) { return InsertObjectAt(container, object, 2, nullptr); }

LONG InsertObjectAt(qxObject* container, qxObject* object, LONG placement, qxObject* reference) {
  const qxPlacement where = request(placement, reference);
  return qxInsertObject(container, object, &where);
}

LONG MoveObjectAt(qxObject* object, LONG placement, qxObject* reference) {
  const qxPlacement where = request(placement, reference);
  return qxMoveObject(object, &where);
}

LONG MoveObjectPlacement(qxObject* object, LONG placement, qxObject* reference) {
  return MoveObjectAt(object, placement, reference);
}

LONG DuplicateInto(qxObject* container, qxObject* object, qxObject** out) {
  const qxPlacement name = request(0, nullptr, "");
  return qxDuplicateObject(container, object, out, &name);
}

LONG HitTestItemsAt(qxObject* page, qxObject* viewPort, const RECT& pageRect, const RECT& area, LONG modeA,
                    qxObject** out) {
  qxHitRequest hit{};
  hit.pageRect = pageRect;
  hit.page = page;
  hit.masters = modeA;
  return qxHitTest(viewPort, &area, &hit, out);
}

LONG HitTestItems(qxObject* page, qxObject* viewPort, const RECT& pageRect, LONG x, LONG y, LONG modeA, LONG modeB,
                  qxObject** out, LONG modeC) {
  qxHitRequest hit{};
  hit.pageRect = pageRect;
  hit.page = page;
  hit.masters = modeA;
  hit.innerItems = modeC;
  hit.mastersOnly = modeB;
  const RECT point{x, y, kHitPointLimit, kHitPointLimit};
  return qxHitTest(viewPort, &point, &hit, out);
}

DWORD QueryCapabilities(qxObject* object, LONG query, DWORD mask) {
  return qxQueryCapabilities(object, query, &mask) == qxOK ? mask : 0;
}

BOOL SupportsAll(qxObject* object, LONG query, DWORD mask) { return QueryCapabilities(object, query, mask) == mask; }
