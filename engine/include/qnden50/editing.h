// Editing entry points over items, pages and resources: related objects and
// placeholders, reference replacement, grouping, rotation, capabilities and
// masters.
#pragma once

#include <qnden50/objects.h>

// Pseudo handles of qxSetLinkedObject.
inline qxObject* const kLinkClear = reinterpret_cast<qxObject*>(0x7FFFFFFE);
inline qxObject* const kLinkNone = reinterpret_cast<qxObject*>(0x7FFFFFFF);

extern "C" {

QNDEN_API LONG qxCompareColorSchemes(qxObject* first, qxObject* second);
QNDEN_API LONG qxAssignResource(qxObject* replaced, qxObject* replacement);
QNDEN_API LONG qxRefreshObject(qxObject* item);
QNDEN_API LONG qxGetLinkedObject(qxObject* object, DWORD kind, qxObject** out);
QNDEN_API LONG qxSetLinkedObject(qxObject* object, qxObject* related, qxObject* viewPort);
QNDEN_API LONG qxGetPlaceholderKind(qxObject* object, LONG* kind);
QNDEN_API LONG qxSetPlaceholderKind(qxObject* object, LONG kind);
QNDEN_API LONG qxCanRotate(qxObject* object);
QNDEN_API LONG qxGroupObjects(qxObject* object, qxObject** group);
QNDEN_API LONG qxUngroupObjects(qxObject* object, qxObject** members);
// Image maps: a group of a base picture and hot-spot shapes with interactions.
// With `test` set only the checks run and no message is shown.
QNDEN_API LONG qxCreateImageMap(qxObject* list, qxObject** group, LONG test);
QNDEN_API LONG qxRemoveImageMap(qxObject* group, qxObject** members, LONG test);
QNDEN_API LONG qxIsImageMapObject(qxObject* item);
QNDEN_API LONG qxGetImageMapBase(qxObject* group, qxObject** base);
QNDEN_API LONG qxRotateObjects(qxObject* object, LONG angle);
QNDEN_API LONG qxQueryCapabilities(qxObject* object, LONG query, DWORD* mask);
QNDEN_API LONG qxMakeMaster(qxObject* object, DWORD type);
QNDEN_API LONG qxReapplyMaster(qxObject* object);

// The optimizer's record: its size (92), the switches of words 2 to 21
// (switches[n - 2] for word n), the animation style (0 none, 1 to 18) and
// its option bits.
struct qxOptimizeRecord {
  LONG size;
  LONG switches[20];
  LONG animationStyle;
  LONG animationFlags;
};
static_assert(sizeof(qxOptimizeRecord) == 92);

// The target is a presentation, a slide or a list of slides.
QNDEN_API LONG qxAnalyzeOptimization(qxObject* target, qxOptimizeRecord* record);
QNDEN_API LONG qxApplyOptimization(qxObject* target, qxOptimizeRecord* record);
// Turns the item (or each item of a list, the last first) into a picture item.
QNDEN_API LONG qxConvertToImage(qxObject* object, LONG mode, LONG value);

}  // extern "C"
