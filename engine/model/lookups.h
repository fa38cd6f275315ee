// Finding records in a presentation's lists and walking its pages.
#pragma once

#include "model/records.h"

// The presentation whose slide, master or print-master list holds the page.
qxPresentation* objPageInPresentation(const qxPage* page);
BOOL objIsNormalSlide(const qxPage* page);
BOOL objIsMasterSlide(const qxPage* page);
BOOL objIsNotesSlide(const qxPage* page);  // in the print-master list
// The page (or the item's own) when the item lies among its items, groups included.
qxPage* objSlideContainsItem(const qxItem* item, qxPage* page);
// Items up to and including `item` in depth-first order with its type word
// (unless kindSwitch is -1) and placeholder kind (unless placeholderSwitch is -1).
LONG objCountMatchingItems(qxPage* page, const qxItem* item, LONG kindSwitch, LONG placeholderSwitch);
BOOL objMasterInUse(const qxPage* master);
// Another master (print master) of the page's presentation named `name`, or
// the page's own name when `name` is empty; null when none.
qxPage* objFindMasterByName(const qxPage* page, const CHAR* name);
qxPage* objFindPrintMasterByName(const qxPage* page, const CHAR* name);
// Top-level sound items of the page's masters (outermost first), then of the page.
qxItem* objFindFirstSoundItem(qxPage* page);
qxItem* objNextSoundItem(qxPage* page, qxItem* item);
// Some item of the presentation names the item as its master item, second
// link or interaction target.
BOOL objRecordInUse(const qxItem* item);
// Another resource of the presentation that duplicates this one.
qxMediaResource* objFindSameResource(qxMediaResource* resource);

// Walks stop at the first non-zero result, which they return.
using WalkCallback = LONG (*)(qxObject* object, void* data);
constexpr DWORD kWalkSelf = 0x1;
constexpr DWORD kWalkNoItems = 0x2;
constexpr DWORD kWalkNoBackground = 0x4;
constexpr DWORD kWalkNoNotes = 0x8;
constexpr DWORD kWalkNoPictographs = 0x10;
LONG objWalkSlide(qxPage* page, WalkCallback callback, void* data, DWORD flags);
LONG objWalkPresentation(qxPresentation* presentation, WalkCallback callback, void* data, DWORD flags);
