/*
 * Runs a callback over one object or a list's members and folds the values they report into one
 * record. Index 0 stores its value and marks the field valid; later indexes only compare. The
 * first difference marks the field mixed and clears it, after which further members leave it
 * alone: 5, 5, 7, 5 ends as mixed with 0. The merges therefore rely on index 0 coming first.
 */
#include "attributes/attr_apply.h"

#include <cstring>

#include "objects/object_list.h"

namespace {

struct Walk {
  AttrCallback callback;
  void* record;
};

LONG CallMember(LONG index, qxObject* member, void* user) {
  const auto* walk = static_cast<const Walk*>(user);
  return walk->callback(index, member, walk->record);
}

void WriteMixed(WORD* state) { *state = kStateMixed; }

}  // namespace

LONG attrApply(qxObject* object, void* record, AttrCallback callback, DWORD requiredType, bool byClass) {
  if (object == nullptr || record == nullptr) return qxBadArgument;
  const DWORD type = TypeOf(object);
  if (type == type_code::kObjectList) {
    Walk walk{callback, record};
    return objListForEachOfType(reinterpret_cast<qxObjectList*>(object), CallMember, requiredType, byClass, &walk);
  }
  // By class, two different types of one class match; otherwise the types must be equal.
  if (requiredType != 0 && (byClass ? ClassOf(type) != ClassOf(requiredType) : type != requiredType)) return qxWrongType;
  return callback(0, object, record);
}

void attrMergeInt(LONG index, WORD* state, LONG* slot, LONG value) {
  if (index == 0) {
    *slot = value;
    attrSetValid(state);
  } else if (attrState(*state) == kStateValid && *slot != value) {
    WriteMixed(state);
    *slot = 0;
  }
}

void attrMergeShort(LONG index, WORD* state, SHORT* slot, SHORT value) {
  if (index == 0) {
    *slot = value;
    attrSetValid(state);
  } else if (attrState(*state) == kStateValid && *slot != value) {
    WriteMixed(state);
    *slot = 0;
  }
}

void attrMergeBytes(LONG index, WORD* state, void* slot, const void* source, size_t length) {
  if (index == 0) {
    std::memcpy(slot, source, length);
    attrSetValid(state);
  } else if (attrState(*state) == kStateValid && std::memcmp(slot, source, length) != 0) {
    WriteMixed(state);
    std::memset(slot, 0, length);
  }
}

LONG attrMergeText(LONG index, WORD* state, CString* text, const CHAR* source) {
  if (text == nullptr || state == nullptr) return qxBadArgument;
  if (source == nullptr) {
    // This holds at any index, and as the state is then no longer valid, later texts do not bring
    // the field back.
    text->Empty();
    *state = kStateNotApplicable;
  } else if (index == 0) {
    *text = source;
    attrSetValid(state);
  } else if (attrState(*state) == kStateValid && text->Compare(source) != 0) {
    WriteMixed(state);
    text->Empty();
  }
  return qxOK;
}
