// The walk, list, class and selection entry points.
#include "library/module_table.h"
#include "model/model.h"
#include "objects/containers.h"
#include "objects/object_list.h"
#include "objects/walk.h"
#include "views/view_ports.h"

namespace {

bool IsPageContainer(DWORD type) {
  return type == type_code::kSlide || type == type_code::kMaster || type == type_code::kPrintMaster;
}

// The selection kind and key for an object of `type` in a container; 7 when they do not go together.
LONG SelectionKey(qxObject* container, DWORD type, LONG* kind, qxObject** key) {
  const DWORD containerType = TypeOf(container);
  if (containerType == type_code::kPresentation) {
    *key = nullptr;
    if (type == 0 || type == type_code::kSlide) *kind = 1;
    else if (type == type_code::kMaster) *kind = 2;
    else if (type == type_code::kPrintMaster || IsResourceType(type)) *kind = 3;
    else return qxKindMismatch;
    return qxOK;
  }
  // Without an object (clear, select all) a page's selection is of its items.
  if (IsPageContainer(containerType) && (type == 0 || IsItemType(type))) {
    *kind = 0;
    *key = container;
    return qxOK;
  }
  return qxKindMismatch;
}

}  // namespace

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
    } else if (IsPageContainer(type) && (walk->kind == qxWalkAllItems || walk->kind == qxWalkEveryItem)) {
      kind = 0;
      key = container;
      list->memberType = type_code::kItemClass;
    }
    if (kind < 0) {
      status = qxKindMismatch;
    } else {
      list->selection = vwGetSelectionList(walk->viewPort, key, kind);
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

extern "C" LONG qxSelect(qxObject* viewPort, qxObject* container, qxObject* object, LONG mode) {
  if (LONG status = engEntryStatus()) return status;
  if (viewPort == nullptr || container == nullptr) return qxBadArgument;
  if (object == nullptr && mode != 3 && mode != 5) return qxBadArgument;
  const bool isList = object != nullptr && TypeOf(object) == type_code::kObjectList;
  const DWORD type = object == nullptr ? 0
                     : isList          ? reinterpret_cast<qxObjectList*>(object)->memberType
                                       : TypeOf(object);
  LONG kind = 0;
  qxObject* key = nullptr;
  if (LONG status = SelectionKey(container, type, &kind, &key)) return status;
  qxSelectionList* selection = vwGetSelectionList(viewPort, key, kind);
  if (selection == nullptr) return qxOutOfMemory;
  // A list is applied whole: a toggle decides once, and one notice tells of it.
  return vwApplySelection(selection, object, mode, type) ? qxOK : qxOutOfMemory;
}

extern "C" LONG qxIsSelected(qxObject* viewPort, qxObject* container, qxObject* object) {
  if (LONG status = engEntryStatus()) return status;
  if (viewPort == nullptr || container == nullptr || object == nullptr) return qxBadArgument;
  const DWORD type = TypeOf(object);
  if ((type == 0x0507 && TypeOf(container) == type_code::kPresentation) ||
      (type == 0x0508 && IsItemType(TypeOf(container)))) {
    return qxNo;
  }
  LONG kind = 0;
  qxObject* key = nullptr;
  if (LONG status = SelectionKey(container, type, &kind, &key)) return status;
  const qxSelectionList* selection = vwGetSelectionList(viewPort, key, kind);
  if (selection == nullptr) return qxOutOfMemory;
  return vwIsInSelection(selection, object) ? qxOK : qxNo;
}
