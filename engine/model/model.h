// Allocators, free routines and list links of the presentation records.
#pragma once

#include "model/records.h"

// Insertion modes of the page and item lists.
constexpr LONG kInsertBefore = 0;
constexpr LONG kInsertAfter = 1;
constexpr LONG kInsertFirst = 2;
constexpr LONG kInsertLast = 3;

qxPresentation* objNewPresentation();
void objFreePresentation(qxPresentation* presentation);
void objDisposePresentation(qxPresentation* presentation);
// The switches and values the presentation file keeps under their tags.
LONG objFileTagValue(const qxPresentation* presentation, DWORD tag, LONG fallback = 0);
void objSetFileTagValue(qxPresentation* presentation, DWORD tag, LONG value);
// The width in pixels the presentation's pen `index` (0..3) draws with:
// its size byte, 1 for a size of 0.
LONG objPenWidth(const qxPresentation* presentation, LONG index);

qxPage* objNewSlide();
void objFreeSlide(qxPage* page);
// A private copy of the page setup the page links to; FALSE without memory.
BOOL objMakePrivatePageSetup(qxPage* page, BYTE kind);

qxItem* objNewItem(qxPage* page);
void objFreeItem(qxItem* item);
qxItemStyle* objNewItemStyle();
void objFreeItemStyle(qxItemStyle* style);
void objFreeTextRecord(qxTextRecord* record);
// A button bevel that paints: its face and one raised band 8 wide around
// a rectangle.
qxBevel* objNewBevel();
// A new button's bevel: a copy of the presentation's default one when it has one.
qxBevel* objNewButtonBevel(const qxPresentation* presentation);
qxTextRecord* objNewTextRecord(qxObject* instance);

qxMediaResource* objNewResource(DWORD type);
void objFreeResource(qxMediaResource* resource);
// A texture record with its point list and colour stops.
void objFreePictureExtra(qxPictureExtra* extra);
// A picture's loaded media: metafile, bitmap, mask and DIB.
void objFreePictureMedia(qxPicture* picture);
// An actor frame with its bitmaps and DIB.
void objFreeMediaInstance(qxMediaInstance* frame);
// A new zeroed media instance (actor frame); null without memory.
qxMediaInstance* objNewMediaInstance();
// Appends the instance to the actor's instances.
void objAddMediaInstance(qxMediaResource* actor, qxMediaInstance* frame);
// Appends a node holding a copy of `text` to the chain (the slot when the
// chain is empty); the node, or null without memory.
qxStringNode* objAppendString(qxMediaResource* owner, qxStringNode* chain, qxStringNode** slot, LPCSTR text);
void objFreeStringList(qxStringNode* chain);
qxMarker* objNewMarker();
void objFreeMarker(qxMarker* marker);
// Takes the marker out of its page and clears the targets naming it.
void objUnlinkMarker(qxMarker* marker);
// The description record of a chart of an earlier version at its defaults.
qxChartInfo* chtNewChartInfo();
void objFreeChartInfo(qxChartInfo* info);
// Frees the chart record and what it owns, except its chart instance.
void chtFreeChartRecord(qxChart* chart);
qx3DText* objNew3DText();
void objFree3DText(qx3DText* record);
// A copy with copies of both embedded files; null when memory runs out.
qx3DText* objCopy3DText(const qx3DText* record);
// Frees an entry or exit transition's owned parts and clears it.
void objFreeFillParts(qxFillRecord* fill);
// Links a chart holder into the presentation's client list; FALSE when it is already linked.
BOOL objAttachClient(qxChart* client, qxPresentation* presentation);
// Takes a chart record out of the chart list of `presentation`, or of the
// presentation it names (a record being loaded may name none yet).
void objDetachClient(qxChart* client, qxPresentation* presentation = nullptr);
qxPictograph* objNewSlidePair();
void objFreeSlidePair(qxPictograph* pictograph);
qxColorScheme* objNewAuxRecord();
// A shape outline with room for `capacity` points and none used.
qxDataPair* objNewDataPair();
void objFreeDataPair(qxDataPair* pair);
// A copy with its two buffers; null when memory runs out.
qxDataPair* objCopyDataPair(const qxDataPair* pair);
// The same record, or the same kind, reference, value, rectangle and `kind` values.
bool objDataPairsEqual(const qxDataPair* a, const qxDataPair* b);
// Adds a copy of the pair to the presentation's data links unless an equal
// one is there; FALSE when memory runs out.
BOOL objAddDataLink(qxPresentation* presentation, const qxDataPair* pair);
// Appends a presentation link.
void objAddPresentationLink(qxDataLink* link, qxPresentation* presentation);
// A new data link holding a copy of the pair (none without a pair); null without memory.
qxDataLink* objNewDataLink(const qxDataPair* pair);
// Frees a data link that is in no list, with its pair.
void objFreeDataLink(qxDataLink* link);
// The presentation link whose pair equals `pair`; null when none.
qxDataLink* objFindDataLink(const qxDataPair* pair, qxPresentation* presentation);
// A zeroed parameter table of n entries; null when memory runs out.
qxEntryTable* objNewEntryTable(LONG n);
void objFreeEntryTable(qxEntryTable* table);
// A copy with every text duplicated; null when memory runs out.
qxEntryTable* objCopyEntryTable(const qxEntryTable* table);
// The 1-based position of the presentation link holding a pair equal to
// `pair`, appending a link with a copy of it when none does; 0 on failure.
LONG objDataLinkIndex(const qxDataPair* pair, qxPresentation* presentation);
qxInteraction* objNewInteraction();
void objFreeInteraction(qxInteraction* interaction);
// Frees a media marker array and tells the holders of its elements.
void objFreeMediaMarkerArray(qxMediaMarker* array);
LONG objMediaMarkerCount(const qxMediaMarker* array);
qxMediaMarker** objMediaMarkerSlot(qxMediaResource* resource);

// What the file reader adds to a presentation and its pages.
void objAddSlidePair(qxPresentation* presentation, qxPictograph* pictograph);
void objAddMarker(qxPage* page, qxMarker* marker);
// Gives the page its own copy of its page rectangle; FALSE without memory.
BOOL objOwnPageRect(qxPage* page);
// Appends the item at the end of the page's item list.
void objInsertItem(qxPage* page, qxItem* item);
// Resizes the page's items from a page of size `from` to one of size `to` (16.16 inches).
void objResizePage(qxPresentation* presentation, qxPage* page, const SIZE& to, const SIZE& from);

// Page and item lists.
qxPage** objPageListHead(qxPresentation* presentation, DWORD pageType);
void objLinkPage(qxPresentation* presentation, qxPage* page, LONG mode, qxPage* anchor);
// With dropRefs the links to the page, its notes page, items and markers are
// cleared first (a removal); a move keeps them.
BOOL objUnlinkPage(qxPresentation* presentation, qxPage* page, BOOL dropRefs);
bool objPageInList(qxPresentation* presentation, const qxPage* page);
// The page record whose item list holds the item: its group's contents or its page.
qxPage* objItemList(const qxItem* item);
void objLinkItem(qxPage* list, qxItem* item, LONG mode, qxItem* anchor);
// With dropRefs the links to the item and its group members are cleared first.
void objUnlinkItem(qxItem* item, BOOL dropRefs);
bool objItemOnPage(const qxItem* item, const qxPage* page);

// Resource lists with unique names.
qxMediaResource** objResourceListHead(qxPresentation* presentation, DWORD type);
void objAddResource(qxPresentation* presentation, qxMediaResource* resource);
// Takes the resource out of its list and clears the item slots holding it.
void objUnlinkResource(qxMediaResource* resource);
bool objResourceInList(qxPresentation* presentation, const qxMediaResource* resource);

// Whether `other` duplicates `resource`: pictures by name and path or data
// identifier, movies by name and path, actors by name and file name, sounds
// by source file (any case) or name, MCI scripts by name.
bool objResourceDuplicates(qxMediaResource* resource, qxMediaResource* other);
// "%s %d" of the base cut to 26 characters without its trailing digits and blanks.
void objMakeNumberedName(CHAR* out, const CHAR* base, LONG n);
void objNameResource(qxPresentation* presentation, qxMediaResource* resource);
// Numbers a page that is about to join the list of `listType` when its name is
// empty, "Slide" or taken there; FALSE when memory runs out.
BOOL objNamePage(qxPresentation* presentation, qxPage* page, DWORD listType);
void objMakeMarkerName(const qxPage* page, CHAR* out);

// Unlinks and frees every unused member of the kinds whose switches are set
// (0x20 masters, 0x02 MCI scripts, 0x10 sounds, 0x01 actors, 0x08 pictures,
// 0x04 movies, 0x80 chart data, 0x40 pictographs), reporting progress.
void objPurgeUnusedResources(qxPresentation* presentation, DWORD switches);

// Places the page's sound and MCI items (those of its master that the page
// does not refer to first) as icons in columns left of the page.
void objLayoutSoundIcons(qxPage* page);

// Records a change: flags as the change-recording bits; returns a stamp.
LONG objNotifyChange(qxPresentation* presentation, qxPage* page, DWORD flags);
