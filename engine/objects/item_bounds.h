// An item's frame and display rectangle set together, with its outline,
// flips and, for groups, every member following proportionally.
#pragma once

#include "model/records.h"

LONG objSetItemBounds(qxItem* item, const RECT* rect, LONG flips, BOOL updateParents);
void objGroupFrame(const qxItem* item, RECT* out);
void objGroupDisplayFrame(const qxItem* item, RECT* out);
void objUpdateGroupFrames(qxItem* item);
void objOutlineFrame(const qxItem* item, const RECT* rect, LONG flips, RECT* out);
BOOL objResizeDataItem(qxItem* item, const RECT* rect);
qxDataPair* objReplaceDataPair(qxDataPair** slot, qxDataPair* record);
