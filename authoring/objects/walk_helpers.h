// Walks over containers and object lists through the engine's walk record,
// as every view, dialog and command of the program makes them.
#pragma once

#include <platform/afx/string.h>
#include <qnden50/objects.h>

// The engine's walk record as this program starts it: kind 11 (the
// members of a list), everything else cleared. It can carry a filter of one
// type code of its own, so it is not copied.
struct bxCIterator : qxIterator {
  bxCIterator() { Reset(); }
  bxCIterator(const bxCIterator&) = delete;
  bxCIterator& operator=(const bxCIterator&) = delete;
  void Reset() { *static_cast<qxIterator*>(this) = qxIterator{qxWalkList, nullptr, 0, nullptr, nullptr, 0, 0}; }
  // Makes the walk yield objects of this one type code only.
  void FilterOneType(DWORD type) {
    m_filterType = type;
    m_typeFilter = {0, &m_filterType, 1};
    filter = &m_typeFilter;
  }

 private:
  qxTypeFilter m_typeFilter{};
  DWORD m_filterType = 0;
};

// The type code of an engine object (the low 16 bits of its first word); 0 for none.
DWORD TypeCodeOf(const qxObject* object);
// The name the engine reads for the object; empty when it has none.
CString ObjectNameOf(qxObject* object);
// A type code with its low byte cleared.
constexpr DWORD ClassOfType(DWORD type) { return type & 0xFF00; }

// Members of an object list (walk kind 11). A null list is empty for the
// tests below, but counts as one object.
BOOL HasNoMembers(qxObject* list);
BOOL HasSeveralMembers(qxObject* list);
// 0 when the engine fails.
LONG CountMembers(qxObject* list);
LONG FindFirstMember(qxObject* list, qxIterator* walk, qxObject** out);
LONG FindLastMember(qxObject* list, qxIterator* walk, qxObject** out);
// One step of a walk begun with a FindFirst...: `out` takes the object,
// then the member after it; 0 while there is one.
LONG FindNextMemberFrom(qxObject* object, qxIterator* walk, qxObject** out);
// The type code all members share; their class when only the class is
// shared; 0 when the classes differ or there are no members. `first`, when
// given, receives the first member (null without one) from the same walk.
DWORD IsSameKindMembers(qxObject* list, qxObject** first = nullptr);
BOOL IsMember(qxObject* list, qxObject* object);
// TRUE once `needed` matches are counted over every member and every entry
// of the table: an entry matches a member of its type code, or, when its
// class switch is set, a member of that class.
BOOL CountKindMatches(qxObject* list, const DWORD* types, const BOOL* classSwitches, int count, int needed);
// TRUE when the list has members and every one has a text instance
// (relation 1031): a text format then goes to them, not to the document.
BOOL HasFormatOverride(qxObject* list);
// The lock bits of an object's drawing style (4 horizontal, 8 vertical, 16
// width, 32 height, 64 editing), ORed over a list's members; 0 when the
// engine fails.
LONG GetLockFlags(qxObject* object);

// Walks of a given kind over a container.
LONG FindFirstObject(qxObject* container, LONG kind, qxIterator* walk, qxObject** out);
LONG CreateWalkList(qxObject* container, LONG kind, qxIterator* walk, qxObject** out);
LONG CountWalkObjects(qxObject* container, LONG kind, qxIterator* walk, LONG* count);
LONG FindFirstMode0Object(qxObject* container, qxIterator* walk, qxObject** out);
LONG FindFirstMode3Object(qxObject* container, qxIterator* walk, qxObject** out);
LONG FindFirstMode4Object(qxObject* container, qxIterator* walk, qxObject** out);
// Kind 1, unless the walk already holds kind 2 (top-level items only).
LONG FindFirstMode1Object(qxObject* container, qxIterator* walk, qxObject** out);
LONG FindLastMode1Object(qxObject* container, qxIterator* walk, qxObject** out);
LONG CreateMode1List(qxObject* container, qxIterator* walk, qxObject** out);
LONG GetNthMode4Object(qxObject* container, LONG index, qxIterator* walk, qxObject** out);
// Kind 0 filtered to one type code; the filter stays with the walk for the
// steps that follow.
LONG FindFirstOfType(qxObject* container, bxCIterator* walk, DWORD type, qxObject** out);
BOOL HasAtLeastObjects(qxObject* container, LONG kind, LONG count);
