// The attribute record convention: a walk that applies a per-object callback
// to an object or every member of a list, and the merges by which a get over
// a list reports differing values as mixed.
#pragma once

#include <platform/afx.h>

#include "model/records.h"

// Low byte of a state word, under the names the attribute units use.
constexpr WORD kStateUnset = qxStateUnset;
constexpr WORD kStateValid = qxStateValid;
constexpr WORD kStateMixed = qxStateMixed;
constexpr WORD kStateNotApplicable = qxStateNotApplicable;

inline WORD attrState(WORD state) { return state & 0xFF; }
// Whether a get asks for the field: its state is 1 or the all-fields switch is set.
inline bool attrWanted(LONG all, WORD state) { return all != 0 || attrState(state) == kStateValid; }
// State 1 keeps the caller's high byte; states 2 and 3 are written whole.
inline void attrSetValid(WORD* state) { *state = static_cast<WORD>((*state & 0xFF00) | kStateValid); }

using AttrCallback = LONG (*)(LONG index, qxObject* object, void* record);

// Calls back for the object, or each member of a list in order, until a
// non-zero result; 2 for a null object or record, 4 for a type that differs
// from the required one (0 accepts every type).
LONG attrApply(qxObject* object, void* record, AttrCallback callback, DWORD requiredType, bool byClass);

void attrMergeInt(LONG index, WORD* state, LONG* slot, LONG value);
void attrMergeShort(LONG index, WORD* state, SHORT* slot, SHORT value);
void attrMergeBytes(LONG index, WORD* state, void* slot, const void* source, size_t length);
// A null source empties the text and reports 3; 2 when text or state is missing.
LONG attrMergeText(LONG index, WORD* state, CString* text, const CHAR* source);

// An item's frame and bounds in 16.16 inches, as #84 reads them.
void attrItemRects(const qxItem* item, RECT* frame, RECT* bounds);
