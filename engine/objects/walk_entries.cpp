// The walk, list and class entry points.
#include "library/module_table.h"
#include "model/model.h"
#include "model/upcalls.h"
#include "objects/containers.h"
#include "objects/object_list.h"
#include "objects/walk.h"

extern "C" LONG qxGetObjectClass(qxObject* object, DWORD* objectClass) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr || objectClass == nullptr) return qxBadArgument;
  const DWORD type = TypeOf(object) == type_code::kObjectList ? reinterpret_cast<qxObjectList*>(object)->memberType
                                                              : TypeOf(object);
  *objectClass = ClassOf(type);
  return qxOK;
}

extern "C" LONG qxGetFirst(qxObject* container, qxIterator* walk, qxObject** object) {
  if (LONG status = engEntryStatus()) return status;
  if (walk == nullptr || object == nullptr) return qxBadArgument;
  return objWalkStart(container, walk, true, object);
}

extern "C" LONG qxGetLast(qxObject* container, qxIterator* walk, qxObject** object) {
  if (LONG status = engEntryStatus()) return status;
  if (walk == nullptr || object == nullptr) return qxBadArgument;
  return objWalkStart(container, walk, false, object);
}

extern "C" LONG qxGetNext(qxIterator* walk, qxObject** object) {
  if (LONG status = engEntryStatus()) return status;
  if (walk == nullptr || object == nullptr) return qxBadArgument;
  if (*object == nullptr) return qxNotFound;
  *object = objWalkStep(walk, *object, true);
  return qxOK;
}

extern "C" LONG qxGetPrev(qxIterator* walk, qxObject** object) {
  if (LONG status = engEntryStatus()) return status;
  if (walk == nullptr || object == nullptr) return qxBadArgument;
  if (*object == nullptr) return qxNotFound;
  *object = objWalkStep(walk, *object, false);
  return qxOK;
}

extern "C" LONG qxGetNth(qxObject* container, qxIterator* walk, LONG index, qxObject** object) {
  if (LONG status = engEntryStatus()) return status;
  if (walk == nullptr || object == nullptr) return qxBadArgument;
  if (LONG status = objWalkStart(container, walk, true, object)) return status;
  for (LONG i = 0; i < index && *object != nullptr; ++i) *object = objWalkStep(walk, *object, true);
  return qxOK;
}

extern "C" LONG qxCountObjects(qxObject* container, qxIterator* walk, LONG* count) {
  if (LONG status = engEntryStatus()) return status;
  if (walk == nullptr || count == nullptr) return qxBadArgument;
  *count = 0;
  qxObject* object = nullptr;
  if (LONG status = objWalkStart(container, walk, true, &object)) return status;
  for (; object != nullptr; object = objWalkStep(walk, object, true)) ++*count;
  return qxOK;
}

extern "C" LONG qxCreateList(qxObject* container, const qxIterator* walk, qxObject** out) {
  if (LONG status = engEntryStatus()) return status;
  if (container == nullptr || walk == nullptr || out == nullptr) return qxBadArgument;
  *out = nullptr;
  qxObjectList* list = objListNew();
  if (list == nullptr) return qxOutOfMemory;
  const DWORD type = TypeOf(container);
  LONG status = qxOK;
  if (walk->useSelection) {
    LONG kind = -1;
    qxObject* key = nullptr;
    if (type == type_code::kPresentation && walk->kind >= qxWalkSlides && walk->kind <= qxWalkPrintMasters) {
      kind = walk->kind - qxWalkSlides + 1;
      list->memberType = type_code::kSlide;
    } else if (objIsPageContainer(type) && (walk->kind == qxWalkAllItems || walk->kind == qxWalkEveryItem)) {
      kind = 0;
      key = container;
      list->memberType = type_code::kItemClass;
    }
    if (kind < 0) {
      status = qxKindMismatch;
    } else {
      list->selection = objViews().selectionOf(walk->viewPort, key, kind);
      list->kind = kListSelection;
      if (list->selection == nullptr) status = qxOutOfMemory;
    }
  } else {
    switch (walk->kind) {
      case qxWalkAllItems:
      case qxWalkEveryItem:
      case qxWalkTopItems: list->memberType = type_code::kItemClass; break;
      case qxWalkSlides: list->memberType = type_code::kSlide; break;
      case qxWalkMasters: list->memberType = type_code::kMaster; break;
      case qxWalkPrintMasters: list->memberType = type_code::kPrintMaster; break;
      default: status = qxNotApplicable; break;
    }
    if (status == qxOK) objListSetWalk(list, container, *walk);
  }
  if (status != qxOK) {
    objListDestroy(list);
    return status;
  }
  *out = reinterpret_cast<qxObject*>(list);
  return qxOK;
}
