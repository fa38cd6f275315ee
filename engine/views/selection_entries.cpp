// The selection entry points: a view port's selection of a presentation's
// pages and media or of a page's items.
#include "library/module_table.h"
#include "model/model.h"
#include "objects/object_list.h"
#include "objects/walk.h"
#include "views/view_ports.h"

namespace {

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
  if (objIsPageContainer(containerType) && (type == 0 || IsItemType(type))) {
    *kind = 0;
    *key = container;
    return qxOK;
  }
  return qxKindMismatch;
}

}  // namespace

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
