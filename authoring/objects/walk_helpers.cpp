/*
 * Sets up walks over a container's or a list's objects for the engine and reduces what they yield
 * to simple answers such as a count, a shared type or a yes or no. A walk's kind and container go
 * into its record, and the same record must then be passed to each step that follows. The tests on
 * list members run through one loop that stops as soon as its callback has its answer. The other
 * helpers take a kind from the caller or fix one, and hand the engine's status back.
 */
#include "objects/walk_helpers.h"

#include <qnden50/editing.h>
#include <qnden50/properties.h>


namespace {

constexpr DWORD kRelationTextInstance = 1031;

// Overwrites only the kind and the container. A filter already placed in the record stays in
// force, which FindFirstOfType relies on.
LONG startWalk(qxObject* container, LONG kind, qxIterator* walk, bool first, qxObject** out) {
  walk->kind = kind;
  walk->container = container;
  return first ? qxGetFirst(container, walk, out) : qxGetLast(container, walk, out);
}

// Calls `visit` for each member of the list until it answers false.
template <typename Visit>
void forEachMember(qxObject* list, Visit visit) {
  bxCIterator walk;
  qxObject* member = nullptr;
  // When the walk cannot start, `visit` never runs, so callers must set their result for an empty
  // list beforehand: IsMember keeps FALSE, IsSameKindMembers keeps 0.
  if (FindFirstMember(list, &walk, &member) != qxOK) return;
  while (member) {
    if (!visit(member)) return;
    // A failed step ends the walk like a normal end; the caller keeps what it gathered so far and
    // is not told.
    if (qxGetNext(&walk, &member) != qxOK) return;
  }
}

// Must be read before startWalk stores a new kind. A fresh bxCIterator holds qxWalkList and so
// becomes qxWalkAllItems; only qxWalkTopItems is kept.
LONG mode1Kind(const qxIterator* walk) { return walk->kind == qxWalkTopItems ? qxWalkTopItems : qxWalkAllItems; }

}  // namespace

DWORD TypeCodeOf(const qxObject* object) { return object ? object->type & 0xFFFF : 0; }

CString ObjectNameOf(qxObject* object) {
  qxNameAttrs name{};
  // The state goes in as 1, and its low byte must still be 1 after the call for the name to count.
  name.nameState = 1;
  if (object == nullptr || qxGetObjectName(object, &name) != qxOK || (name.nameState & 0xFF) != 1) return {};
  return name.name;
}

BOOL HasNoMembers(qxObject* list) {
  if (!list) return TRUE;
  bxCIterator walk;
  qxObject* member = nullptr;
  // A walk that cannot start is taken as empty, just like one that starts without an object.
  return FindFirstMember(list, &walk, &member) != qxOK || !member;
}

BOOL HasSeveralMembers(qxObject* list) {
  if (!list) return FALSE;
  int seen = 0;
  // The second member makes `seen` 2 and ends the walk, so a long list costs no more than a short
  // one.
  forEachMember(list, [&](qxObject*) { return ++seen < 2; });
  return seen >= 2;
}

LONG CountMembers(qxObject* list) {
  if (!list) return 1;
  bxCIterator walk;
  // The constructor has already set the kind to qxWalkList; only the container is left to fill in.
  walk.container = list;
  LONG count = 0;
  return qxCountObjects(list, &walk, &count) == qxOK ? count : 0;
}

LONG FindFirstMember(qxObject* list, qxIterator* walk, qxObject** out) {
  return startWalk(list, qxWalkList, walk, true, out);
}

LONG FindLastMember(qxObject* list, qxIterator* walk, qxObject** out) {
  return startWalk(list, qxWalkList, walk, false, out);
}

// `out` works both ways: it tells the engine where to step from and receives the next object. An
// end reported as success with a null object becomes qxNotFound, so a caller can loop on the
// status alone.
LONG FindNextMemberFrom(qxObject* object, qxIterator* walk, qxObject** out) {
  *out = object;
  const LONG status = qxGetNext(walk, out);
  return status == qxOK && *out == nullptr ? qxNotFound : status;
}

DWORD IsSameKindMembers(qxObject* list, qxObject** first) {
  DWORD shared = 0;
  bool any = false;
  if (first) *first = nullptr;
  forEachMember(list, [&](qxObject* member) {
    const DWORD type = TypeCodeOf(member);
    if (!any) {
      shared = type;
      any = true;
      if (first) *first = member;
    } else if (type != shared) {
      // Types 0x0102 and 0x0103 leave 0x0100. A later 0x0104 differs from that but has the same
      // class, so 0x0100 stays; a 0x0205 gives 0.
      shared = ClassOfType(type) == ClassOfType(shared) ? ClassOfType(type) : 0;
    }
    // Once the result is 0 no later member can restore it, so the walk stops.
    return shared != 0;
  });
  return shared;
}

BOOL IsMember(qxObject* list, qxObject* object) {
  BOOL found = FALSE;
  forEachMember(list, [&](qxObject* member) { return !(found = member == object); });
  return found;
}

// One member can count more than once. With the types 0x0102 and 0x0100, the second with its class
// switch set, a single member of type 0x0102 matches both entries and meets a `needed` of 2.
BOOL CountKindMatches(qxObject* list, const DWORD* types, const BOOL* classSwitches, int count, int needed) {
  if (needed <= 0) return TRUE;
  int matches = 0;
  forEachMember(list, [&](qxObject* member) {
    const DWORD type = TypeCodeOf(member);
    for (int i = 0; i < count && matches < needed; ++i)
      if (types[i] == type || (classSwitches && classSwitches[i] && types[i] == ClassOfType(type))) ++matches;
    return matches < needed;
  });
  return matches >= needed;
}

BOOL HasFormatOverride(qxObject* list) {
  // `all` starts true and would stay so for an empty list; `any` is what turns that case into
  // FALSE.
  bool any = false, all = true;
  forEachMember(list, [&](qxObject* member) {
    any = true;
    qxObject* text = nullptr;
    all = qxGetLinkedObject(member, kRelationTextInstance, &text) == qxOK && text;
    return all;
  });
  return any && all;
}

LONG GetLockFlags(qxObject* object) {
  if (!object) return 0;
  if (TypeCodeOf(object) == qxTypeObjectList) {
    LONG flags = 0;
    // A member that is itself a list is followed down by the recursion. The callback answers true
    // throughout, because a later member can still add bits.
    forEachMember(object, [&](qxObject* member) {
      flags |= GetLockFlags(member);
      return true;
    });
    return flags;
  }
  // The engine keeps an item's lock bits in the style's transparency entry.
  qxStyleAttrs style{};
  style.transparencyState = qxStateValid;
  if (qxGetObjectStyle(object, &style) != qxOK) return 0;
  return style.transparency;
}

LONG FindFirstObject(qxObject* container, LONG kind, qxIterator* walk, qxObject** out) {
  return startWalk(container, kind, walk, true, out);
}

LONG CreateWalkList(qxObject* container, LONG kind, qxIterator* walk, qxObject** out) {
  walk->kind = kind;
  walk->container = container;
  return qxCreateList(container, walk, out);
}

LONG CountWalkObjects(qxObject* container, LONG kind, qxIterator* walk, LONG* count) {
  walk->kind = kind;
  walk->container = container;
  return qxCountObjects(container, walk, count);
}

LONG FindFirstMode0Object(qxObject* container, qxIterator* walk, qxObject** out) {
  return startWalk(container, 0, walk, true, out);
}

LONG FindFirstMode3Object(qxObject* container, qxIterator* walk, qxObject** out) {
  return startWalk(container, 3, walk, true, out);
}

LONG FindFirstMode4Object(qxObject* container, qxIterator* walk, qxObject** out) {
  return startWalk(container, 4, walk, true, out);
}

LONG FindFirstMode1Object(qxObject* container, qxIterator* walk, qxObject** out) {
  return startWalk(container, mode1Kind(walk), walk, true, out);
}

LONG FindLastMode1Object(qxObject* container, qxIterator* walk, qxObject** out) {
  return startWalk(container, mode1Kind(walk), walk, false, out);
}

LONG CreateMode1List(qxObject* container, qxIterator* walk, qxObject** out) {
  return CreateWalkList(container, mode1Kind(walk), walk, out);
}

LONG GetNthMode4Object(qxObject* container, LONG index, qxIterator* walk, qxObject** out) {
  walk->kind = 4;
  walk->container = container;
  return qxGetNth(container, walk, index, out);
}

LONG FindFirstOfType(qxObject* container, bxCIterator* walk, DWORD type, qxObject** out) {
  // Set before the walk starts, so that the first object is filtered too.
  walk->FilterOneType(type);
  return startWalk(container, 0, walk, true, out);
}

BOOL HasAtLeastObjects(qxObject* container, LONG kind, LONG count) {
  if (!container) return FALSE;
  bxCIterator walk;
  qxObject* object = nullptr;
  LONG seen = 0;
  // A walk that cannot start has zero objects, which satisfies only a `count` of zero or less. A
  // null container has already answered FALSE, whatever the count.
  if (FindFirstObject(container, kind, &walk, &object) != qxOK) return count <= 0;
  while (object && seen < count) {
    ++seen;
    if (qxGetNext(&walk, &object) != qxOK) break;
  }
  return seen >= count;
}
