// Rectangle rules behind the layout entry points: how two item areas relate
// and how one is trimmed off another.
#pragma once

#include <platform/types.h>

// 0 apart (touching edges overlap), 1 `a` contains `b`, 2 `a` lies within
// `b`, 3 a partial overlap.
int expItemsRelation(const RECT& a, const RECT& b);

// Moves one edge of `trimmed` onto `other` (left to other's right, right to
// other's left, top to other's bottom, bottom to other's top), keeping the
// largest area; ties go to the earlier candidate. FALSE when no candidate
// keeps any area, and `trimmed` is left as it was.
BOOL expTrimRect(RECT& trimmed, const RECT& other);
