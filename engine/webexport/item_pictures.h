// Item pictures of the player pages: items drawn in their normal, pressed
// and pointed-at looks and written as picture files, and the test that two
// items would give the same picture, so that a picture is written once.
#pragma once

#include <qndul50/dib.h>

#include <platform/types.h>

#include <string>

struct qxItem;

// Picture states.
enum expPictureState : int { expPictureNormalState = 0, expPictureDownState = 1, expPictureOverState = 2 };

// Status of a picture state with nothing to draw.
inline constexpr LONG expNothingToDraw = 2200;

// TRUE when `a` drawn in picture state `modeA` gives the same picture as
// `b` in `modeB` (states 0 normal, 1 down, 2 over).
BOOL expItemsLookAlike(qxItem* a, int modeA, qxItem* b, int modeB);

// A picture item shown whole at its natural size in `area`, without frame,
// shadow or mask, paints every pixel of its area: one painting needs no mask.
bool expPaintsWholeArea(qxItem* item, const RECT& area);

// The item in picture state `state` (0 normal, 1 down, 2 over) as a new
// DIB; null when the state has nothing to draw: the item's interaction
// gives it the normal look there, or it has no interaction. An opaque
// picture (a page background) is painted once, on white, in 24 bits.
bxPackedDib expRenderItemState(qxItem* item, int state, bool opaque = false);

// Writes `dib` (or, without one, the item drawn in `state`) to `path` as the
// picture kind of `format`, encoded in memory and written in one piece; the
// path's extension is made to match the kind written. 0, 2200 when there is
// nothing to draw, 2006 when the file cannot be made, or a writer status
// (the file is then deleted). `bytes`, when given, gets the file's bytes.
LONG expSaveItemPicture(qxItem* item, std::string& path, DWORD format, int state, bxPackedDib dib = nullptr,
                        std::string* bytes = nullptr);
// The same for a page background: opaque, of the format's own kind.
LONG expSaveBackgroundPicture(qxItem* item, std::string& path, DWORD format, std::string* bytes = nullptr);
