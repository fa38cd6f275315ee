// What a drop on the slide editor brings, read before anything is made of
// it: the item kind a dragged media resource becomes (the pane's drag
// record is in `objects/`), which of a drop's formats is taken, and the
// stamp a "Netscape Image Format" block gets before the engine reads it.
#pragma once

#include <platform/afx/ole_data.h>
#include <platform/types.h>

#include "objects/app_info_record.h"

// The item type a dragged media resource becomes (Movie, Actor, Picture,
// Sound and, on a drop, MCI); 0 for any other resource type. An MCI script
// is never highlighted while dragging: `dropping` FALSE gives 0 for it.
DWORD bxDropItemType(DWORD resourceType, BOOL dropping);

// The clipboard formats of the slide editor, registered once per process.
struct bxEditorFormats {
  UINT item;        // "Quendar 4.0 Item"
  UINT text;        // "Quendar 4.0 Text"
  UINT dataObject;  // "DataObject"
  UINT descriptor;  // "Object Descriptor"
  UINT rtf;         // "Rich Text Format"
  UINT netscape;    // "Netscape Image Format"
  UINT fileName;    // "FileName"
  UINT appInfo;     // "Quendar 4.0 Application Info"
};
const bxEditorFormats& bxGetEditorFormats();

// The first of CF_HDROP, "Rich Text Format", "Netscape Image Format" and
// CF_TEXT the data offers; 0 for none.
CLIPFORMAT bxChooseDropFormat(COleDataObject* data);
// TRUE when the data offers something a drag over the editor may drop.
BOOL bxIsDroppableData(COleDataObject* data);

// The bytes the stamp of a "Netscape Image Format" block writes.
constexpr SIZE_T kNetscapeStampSize = 44;
// Blanks the block's first 42 bytes, writes "Netscape" with its zero at the
// start and clears byte 43. FALSE, the block untouched, when it is shorter
// than the stamp.
BOOL bxStampNetscapeImage(HGLOBAL block);
