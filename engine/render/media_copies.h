// Deep copies of media data and the engine's heap strings.
#pragma once

#include "model/records.h"

// Replaces the handle by a new shareable copy of its block: 0, or 2100 when
// the block is empty or memory runs out (the handle is then kept).
LONG objDupGlobal(HGLOBAL* block);
// The same, clearing the handle when the copy fails.
LONG objDupGlobalOrClear(HGLOBAL* block);
// A copy of a bitmap's image; 0 for none or on failure.
HBITMAP gfxCopyBitmap(HBITMAP bitmap);
qxPictureExtra* objCopyPictureExtra(const qxPictureExtra* extra);
// A frame's record without links or media reference; with data its DIB and
// bitmaps too (loaded first when the frame holds none). Null on failure.
qxMediaInstance* objCopyMediaInstance(qxMediaInstance* frame, BOOL withData);
// An actor with copies of its palette and frames, named as a picture copy is
// but against other actors of the same source file only.
qxMediaResource* objCopyActor(const qxMediaResource* actor);
struct qxOleRecord;
// The item's new OLE record with the source's settings and a copy of its
// stored object; null when the source has none or memory runs out.
qxOleRecord* objCopyOleRecord(const qxItem* source, qxItem* item);
// A new script of the same owner and name with copies of its four command chains.
qxMediaResource* objCopyMCIScript(const qxMediaResource* script);
// Replaces the heap string in the slot by a copy of the text (null empties
// it); FALSE when out of memory, the slot unchanged.
BOOL engSetString(CHAR** slot, const CHAR* text);
