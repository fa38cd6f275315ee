// Texts kept as pictures in a save: the line starts and character
// rectangles of a laid-out text, its characters, and the picture of the text
// that the packaged player shows instead of laying the text out itself.
#pragma once

#include <platform/types.h>

#include "model/records.h"

extern "C" {

// A private picture of the item's laid-out text at the item's size: black on
// white in one bit when the text has one colour; otherwise 8 bits on the
// text's reduced colours plus a transparent colour that fills the rest,
// which the picture keeps and `transparent` (when given) receives. Null when
// it cannot be made.
qxPicture* spTextToPicture(qxItem* item, qxColor* transparent);

}  // extern "C"

// What follows "TETE" in an item record: "HALN" and "HACR" when the text
// keeps them or text as bitmaps applies, then "HATX" and the picture of the
// text; or, when the save asks for it, the text's cached picture released.
// 0 or the first failure.
LONG spWriteTextTables(qxItem* item);

// The picture of a text: "PMTX" with its DIB as a picture record, else
// "BMTX" with its media data; then "CLBI", the colour it leaves clear.
LONG spWriteTextPicture(qxPicture* picture);
