/*
 * Gives three kinds of object list one set of calls: a pointer list keeps its members in a vector,
 * a walk list finds them by running a stored iterator over a container, and a selection list asks
 * the views each time. Only pointer lists can be edited here; the other kinds are refused with
 * qxWrongType. ListReferences maps members and walk containers back to the lists that name them,
 * and its observer of freed records clears those lists. Whatever changes a pointer list's vector
 * must therefore add or remove the matching entry there too, one per occurrence.
 */
#include "objects/object_list.h"

#include <algorithm>
#include <unordered_map>

#include "model/alloc.h"
#include "model/upcalls.h"
#include "objects/walk.h"

namespace {

// Which lists hold a record as a member or walk it as their container, so
// that a record being freed leaves no list pointing at it.
class ListReferences {
 public:
  static ListReferences& get() {
    static ListReferences references;
    return references;
  }
  void add(const void* record, qxObjectList* list) { holders_.emplace(record, list); }
  // Erases one entry, not all: a member that stands in a list twice has two entries, and taking
  // out one occurrence must leave the other covered.
  void remove(const void* record, qxObjectList* list) {
    auto [first, last] = holders_.equal_range(record);
    for (auto it = first; it != last; ++it) {
      if (it->second == list) {
        holders_.erase(it);
        return;
      }
    }
  }
  // Reads the list's pointers and container, so it has to run before either is cleared.
  void forgetList(qxObjectList* list) {
    for (qxObject* member : list->pointers) remove(member, list);
    if (list->kind == kListWalk && list->container != nullptr) remove(list->container, list);
  }
  void dropRecord(const void* record) {
    if (holders_.empty()) return;
    auto [first, last] = holders_.equal_range(record);
    for (auto it = first; it != last; ++it) {
      qxObjectList* list = it->second;
      if (list->container == record) list->container = nullptr;
      // Takes out all occurrences at once; a second entry for the same list then finds nothing
      // left to erase.
      std::erase(list->pointers, static_cast<const qxObject*>(record));
    }
    // Done after the loop, since erasing entries inside it would invalidate its iterators. The
    // record serves only as a key and is not read.
    holders_.erase(record);
  }

 private:
  ListReferences() { objAddDisposeObserver([](const void* record) { get().dropRecord(record); }); }
  std::unordered_multimap<const void*, qxObjectList*> holders_;
};

bool IsPointerList(const qxObjectList* list) { return list->kind == kListPointers; }

void TakeTypeOfFirst(qxObjectList* list, qxObject* member) {
  // Only the first member sets the type; later ones are taken whatever theirs is. A list that has
  // been emptied takes the type of the next member added.
  if (list->pointers.empty()) {
    list->memberType = TypeOf(member);
    list->classOnly = 0;
  }
}

LONG InsertAt(qxObjectList* list, size_t index, qxObject* member) {
  if (!IsPointerList(list)) return qxWrongType;
  TakeTypeOfFirst(list, member);
  try {
    list->pointers.insert(list->pointers.begin() + static_cast<ptrdiff_t>(index), member);
    ListReferences::get().add(member, list);
  } catch (const std::bad_alloc&) {
    return qxOutOfMemory;
  }
  return qxOK;
}

}  // namespace

qxObjectList* objListNew() {
  // Puts the dispose observer in place before any list can hold a member.
  ListReferences::get();
  auto* list = static_cast<qxObjectList*>(objAlloc(type_code::kObjectList));
  if (list != nullptr) list->kind = kListPointers;
  return list;
}

void objListDestroy(qxObjectList* list) {
  if (list == nullptr) return;
  ListReferences::get().forgetList(list);
  list->pointers.clear();
  objFreeRecord(list);
}

void objListSetWalk(qxObjectList* list, qxObject* container, const qxIterator& walk) {
  list->kind = kListWalk;
  list->walk = walk;
  list->container = container;
  // Registered like a member, so that freeing the container sets list->container to null.
  if (container != nullptr) ListReferences::get().add(container, list);
}

qxObject* objListFirst(qxObjectList* list) {
  switch (list->kind) {
    case kListPointers: return list->pointers.empty() ? nullptr : list->pointers.front();
    case kListWalk: {
      qxObject* object = nullptr;
      qxIterator walk = list->walk;
      return objWalkStart(list->container, &walk, true, &object) == qxOK ? object : nullptr;
    }
    case kListSelection: return objViews().selectionEnd(static_cast<qxSelectionList*>(list->selection), true);
    default: return nullptr;
  }
}

qxObject* objListLast(qxObjectList* list) {
  switch (list->kind) {
    case kListPointers: return list->pointers.empty() ? nullptr : list->pointers.back();
    case kListWalk: {
      qxObject* object = nullptr;
      qxIterator walk = list->walk;
      return objWalkStart(list->container, &walk, false, &object) == qxOK ? object : nullptr;
    }
    case kListSelection: return objViews().selectionEnd(static_cast<qxSelectionList*>(list->selection), false);
    default: return nullptr;
  }
}

qxObject* objListNext(qxObjectList* list, qxObject* member) {
  switch (list->kind) {
    case kListPointers: {
      // Searches from the front on each call, so stepping through a long list this way takes
      // quadratic time, which objListForEach avoids. A member that is not in the list gives null.
      auto it = std::find(list->pointers.begin(), list->pointers.end(), member);
      return (it == list->pointers.end() || ++it == list->pointers.end()) ? nullptr : *it;
    }
    case kListWalk: {
      qxIterator walk = list->walk;
      // The list's own container is put in, because dropRecord clears that one and leaves the
      // stored iterator as it was.
      walk.container = list->container;
      return objWalkStep(&walk, member, true);
    }
    case kListSelection: return objViews().selectionStep(static_cast<qxSelectionList*>(list->selection), member, true);
    default: return nullptr;
  }
}

qxObject* objListPrev(qxObjectList* list, qxObject* member) {
  switch (list->kind) {
    case kListPointers: {
      auto it = std::find(list->pointers.begin(), list->pointers.end(), member);
      return (it == list->pointers.end() || it == list->pointers.begin()) ? nullptr : *(it - 1);
    }
    case kListWalk: {
      qxIterator walk = list->walk;
      walk.container = list->container;
      return objWalkStep(&walk, member, false);
    }
    case kListSelection: return objViews().selectionStep(static_cast<qxSelectionList*>(list->selection), member, false);
    default: return nullptr;
  }
}

LONG objListFind(qxObjectList* list, qxObject* member) {
  if (IsPointerList(list)) {
    auto it = std::find(list->pointers.begin(), list->pointers.end(), member);
    return it == list->pointers.end() ? 0 : static_cast<LONG>(it - list->pointers.begin()) + 1;
  }
  LONG place = 1;
  for (qxObject* m = objListFirst(list); m != nullptr; m = objListNext(list, m), ++place) {
    if (m == member) return place;
  }
  return 0;
}

LONG objListAddHead(qxObjectList* list, qxObject* member) { return InsertAt(list, 0, member); }
LONG objListAddTail(qxObjectList* list, qxObject* member) { return InsertAt(list, list->pointers.size(), member); }

LONG objListInsertBefore(qxObjectList* list, LONG place, qxObject* member) {
  // With three members, place 2 gives index 1, places 4 and -1 append, and 0 or a negative place
  // other than -1 goes to the front.
  if (place == -1 || place > static_cast<LONG>(list->pointers.size())) return objListAddTail(list, member);
  return InsertAt(list, place <= 0 ? 0 : static_cast<size_t>(place - 1), member);
}

LONG objListRemove(qxObjectList* list, qxObject* member) {
  if (!IsPointerList(list)) return qxWrongType;
  auto it = std::find(list->pointers.begin(), list->pointers.end(), member);
  if (it == list->pointers.end()) return qxNotMember;
  list->pointers.erase(it);
  ListReferences::get().remove(member, list);
  return qxOK;
}

qxObjectList* objListCopy(qxObjectList* source, bool snapshot) {
  qxObjectList* copy = objListNew();
  if (copy == nullptr) return nullptr;
  if (!snapshot) {
    copy->kind = source->kind;
    copy->selection = source->selection;
    // Going through objListSetWalk registers the copy for the container as well, so both lists are
    // cleared when it is freed.
    if (source->kind == kListWalk) objListSetWalk(copy, source->container, source->walk);
  }
  if (snapshot || IsPointerList(source)) {
    const LONG kind = copy->kind;
    copy->kind = kListPointers;
    for (qxObject* m = objListFirst(source); m != nullptr; m = objListNext(source, m)) {
      if (objListAddTail(copy, m) != qxOK) {
        objListDestroy(copy);
        return nullptr;
      }
    }
    copy->kind = kind;
  }
  // Set last, because adding the first member made TakeTypeOfFirst overwrite both fields.
  copy->memberType = source->memberType;
  copy->classOnly = source->classOnly;
  return copy;
}

LONG objListForEach(qxObjectList* list, ListCallback callback, void* user) {
  LONG index = 0;
  if (IsPointerList(list)) {
    // The members are taken first so the callback may remove some.
    const std::vector<qxObject*> members = list->pointers;
    // Where the next member stands while callbacks leave the list alone (or
    // just removed the current one), so a walk stays linear.
    size_t at = 0;
    for (qxObject* member : members) {
      const std::vector<qxObject*>& live = list->pointers;
      // With A B C, at is 2 after B's turn. If the callback removed B, C now stands at index 1,
      // which is at - 1, so the second test finds it without a search. Larger changes fall through
      // to objListFind, whose 1-based place is already the index after the member.
      if (at < live.size() && live[at] == member) {
        ++at;
      } else if (at > 0 && at - 1 < live.size() && live[at - 1] == member) {
        // at already stands after it
      } else if (const LONG place = objListFind(list, member); place != 0) {
        at = static_cast<size_t>(place);
      } else {
        // The member was removed before its turn: it is skipped and uses up no index.
        continue;
      }
      if (LONG result = callback(index++, member, user)) return result;
    }
    return qxOK;
  }
  // The step to the next member starts from m after the callback returns, so for these kinds the
  // callback must leave m itself in place.
  for (qxObject* m = objListFirst(list); m != nullptr; m = objListNext(list, m)) {
    if (LONG result = callback(index++, m, user)) return result;
  }
  return qxOK;
}

LONG objListForEachOfType(qxObjectList* list, ListCallback callback, DWORD type, bool byClass, void* user) {
  if (type != 0) {
    const bool classes = byClass || list->classOnly;
    if (classes ? ClassOf(list->memberType) != ClassOf(type) : list->memberType != type) return qxWrongType;
  }
  return objListForEach(list, callback, user);
}

std::vector<qxObject*> objListMembers(qxObject* target) {
  std::vector<qxObject*> out;
  if (target == nullptr) return out;
  if (TypeOf(target) != type_code::kObjectList) {
    out.push_back(target);
    return out;
  }
  auto* list = reinterpret_cast<qxObjectList*>(target);
  // Returned by value, so the caller may change the list while going through the result.
  if (list->kind == kListPointers) return list->pointers;
  objListForEach(list, [](LONG, qxObject* member, void* user) {
    static_cast<std::vector<qxObject*>*>(user)->push_back(member);
    return LONG{0};
  }, &out);
  return out;
}
