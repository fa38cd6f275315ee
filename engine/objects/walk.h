// Walks over containers by walk kind.
#pragma once

#include "model/records.h"
#include "render/item_tree.h"

// Slides, masters and print masters: the pages whose items a walk or a
// selection may take.
inline bool objIsPageContainer(DWORD type) {
  return type == type_code::kSlide || type == type_code::kMaster || type == type_code::kPrintMaster;
}

// 0 when the walk kind suits the container, else the status.
LONG objWalkCheckContainer(qxObject* container, const qxIterator* walk);
// Checks the container, stores it in the iterator and takes the first (or
// last) accepted object.
LONG objWalkStart(qxObject* container, qxIterator* walk, bool forward, qxObject** out);
// The accepted object after (or before) `current` in the iterator's
// container; the first (last) for null; null at the end.
qxObject* objWalkStep(const qxIterator* walk, qxObject* current, bool forward);
// The depth-first predecessor of an item on its page.
qxItem* objPrevItemInTree(qxItem* item);
qxItem* objLastItemInTree(qxPage* page);
