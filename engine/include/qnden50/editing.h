// Editing entry points over items, pages and resources: related objects and
// placeholders, reference replacement, grouping, rotation, capabilities and
// masters.
#pragma once

#include <qnden50/objects.h>

// Pseudo handles of qxSetLinkedObject.
inline qxObject* const kLinkClear = reinterpret_cast<qxObject*>(0x7FFFFFFE);
inline qxObject* const kLinkNone = reinterpret_cast<qxObject*>(0x7FFFFFFF);

extern "C" {

// 0 when the two colour schemes hold the same colours, 24 when they differ.
QNDEN_API LONG qxCompareColorSchemes(qxObject* first, qxObject* second);
// Makes every item that uses the replaced resource use the replacement instead, or an item take another's
// place. 4 for objects of different types.
QNDEN_API LONG qxAssignResource(qxObject* replaced, qxObject* replacement);
// Rebuilds a chart item from its chart, or an OLE item from its object. 3 for other objects.
QNDEN_API LONG qxRefreshObject(qxObject* item);
// The object related to the given one by a link kind (its resource, text, group contents, outline, OLE
// record...); null when none.
QNDEN_API LONG qxGetLinkedObject(qxObject* object, DWORD kind, qxObject** out);
// Relates an object to another (kLinkClear and kLinkNone clear the link) and tells the views through the view
// port.
QNDEN_API LONG qxSetLinkedObject(qxObject* object, qxObject* related, qxObject* viewPort);
// The placeholder kind of an item (0 for none).
QNDEN_API LONG qxGetPlaceholderKind(qxObject* object, LONG* kind);
// Gives an item a placeholder kind. 4 for an object that is no item.
QNDEN_API LONG qxSetPlaceholderKind(qxObject* object, LONG kind);
// 0 when every object given can be turned, 24 when one cannot.
QNDEN_API LONG qxCanRotate(qxObject* object);
// Makes a group item of the items of a list; when one cannot be grouped the engine says so and nothing
// changes.
QNDEN_API LONG qxGroupObjects(qxObject* object, qxObject** group);
// Dissolves a group: its members take its place and come back as a list. 4 for an object that is no group, 19
// out of memory.
QNDEN_API LONG qxUngroupObjects(qxObject* object, qxObject** members);
// Image maps: a group of a base picture and hot-spot shapes with interactions.
// With `test` set only the checks run and no message is shown.
QNDEN_API LONG qxCreateImageMap(qxObject* list, qxObject** group, LONG test);
// Turns an image map back into its base picture and shapes. 3 for a group that is no image map.
QNDEN_API LONG qxRemoveImageMap(qxObject* group, qxObject** members, LONG test);
// 0 when the item is an image map or a member of one, 24 otherwise.
QNDEN_API LONG qxIsImageMapObject(qxObject* item);
// The base picture of an image map. 3 for a group that is no image map.
QNDEN_API LONG qxGetImageMapBase(qxObject* group, qxObject** base);
// Turns the items given as one block by the angle in degrees (any value, taken modulo 360). 4 when no item
// is given.
QNDEN_API LONG qxRotateObjects(qxObject* object, LONG angle);
// Narrows the caller's mask to what every item given can do for a query (1 to 4); other queries and
// non-items give 0.
QNDEN_API LONG qxQueryCapabilities(qxObject* object, LONG query, DWORD* mask);
// Makes a master slide named after each slide given (type must be qxTypeMaster) and sets it as the slide's
// master. 4 for another type or no slide, 6 for a slide of no presentation.
QNDEN_API LONG qxMakeMaster(qxObject* object, DWORD type);
// Puts the slide's placeholder items back where its master's placeholders are. 4 for an object that is no
// slide.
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
// Applies the optimizations the record's switches choose to a presentation, slide or list of slides.
QNDEN_API LONG qxApplyOptimization(qxObject* target, qxOptimizeRecord* record);
// Turns the item (or each item of a list, the last first) into a picture item.
QNDEN_API LONG qxConvertToImage(qxObject* object, LONG mode, LONG value);

}  // extern "C"
