// The media loader's readers of picture, pixmap, texture, mask and actor-frame
// records in the presentation file, and the writer of a device bitmap. They
// read the file layer's current stream; errors are engine message
// identifiers recorded with this unit's module number.
#pragma once

#include <platform/types.h>

#include "model/records.h"

namespace media_flag {
constexpr LONG kLoaded = 0x0002;
constexpr LONG kReloadable = 0x0004;
constexpr LONG kKeep = 0x0008;
constexpr LONG kLoadAtOnce = 0x0010;
constexpr LONG kCopyOnSave = 0x0080;
constexpr LONG kJpegPixmap = 0x0100;
constexpr LONG kPictData = 0x0400;
constexpr LONG kMarkedForRelease = 0x0800;
constexpr LONG kConverted16 = 0x2000;  // the DIB was turned to 16 bits for a display
constexpr LONG kConverted = 0x3000;    // all bits: to a palette device's colours
constexpr LONG kPlainDib = 0x4000;
}  // namespace media_flag

namespace media_kind {
constexpr LONG kPixmap = 1;
constexpr LONG kTagged = 2;
constexpr LONG kPict = 3;
constexpr LONG kActorFrame = 4;
constexpr LONG kDib = 5;
constexpr LONG kCgm = 6;
constexpr LONG kBitmapMask = 15;
constexpr LONG kMetafile = 16;
constexpr LONG kDrawing = 17;
constexpr LONG kPresentation = 42;  // a presentation's own media: the file it was read from
}  // namespace media_kind

// Data lies elsewhere: the reader moved to it; not an error.
constexpr LONG kFlbDataElsewhere = 2345;

// Pass 0 reads a record's header (creating the picture when the slot is
// empty); passes 1 and 2 read its data from the recorded position.
constexpr LONG kHeaderPass = 0;
constexpr LONG kDataPass = 1;

// Whether the file subsystem goes on after a picture could not be read; the
// picture is dropped either way.
using flbErrorChoice = BOOL (*)(LONG message);
void flbSetErrorChoice(flbErrorChoice choice);

LONG flbReadPictureMedia(qxPicture** slot, LONG pass);
LONG flbReadPictureData(qxPicture** slot, WORD firstWord, LONG pass);
LONG flbReadPixmap(LONG stream, qxPicture* picture, LONG pass);
// A DIB payload: a packed DIB in any form the utility DIB writer gives, or
// JFIF data. *dib gets the DIB's global block.
LONG flbReadDib(LONG stream, HGLOBAL* dib);
// A bitmap mask record; with `wanted` a record without bits gives 2100.
LONG flbReadBitmapMask(LONG stream, HBITMAP* mask, BOOL wanted);
LONG flbReadActorFrame(LONG stream, qxMediaInstance* frame, LONG pass, HPALETTE palette);
LONG flbReadTextureFill(LONG stream, qxPicture* picture, LONG pass, BOOL* hadPixmap);
LONG flbReadTextureDesc(LONG stream, qxPicture* picture);
LONG flbReadDrawingData(LONG stream, qxPicture* picture);
LONG flbWriteBitmap(LONG stream, HBITMAP bitmap);
// Writes a drawing picture's data (its block without the size header) to
// the file being saved, loading it first and releasing it after; 2101 when
// it cannot be loaded, 0 for an empty block.
LONG flbWriteDataBlock(qxPicture* picture);

// Finds a media file by its stored path: there, beside the presentation
// file, in `directory` (may be null) under shortened names and the usual
// extensions of the kind (11 pictures, 26 sounds, 14 actors, 22 movies).
// 1 with the path in `out` (MAX_PATH characters), else 0.
LONG flbLocateMediaFile(LPCSTR path, LPSTR out, LPCSTR directory, LONG kind);

// Records where a medium's data lies: with stream -1 the file `path`, else
// a position in the stream (its current one when `position` is negative).
// 1 when an alias was recorded.
LONG flbSetMediaLocation(qxMediaState* state, qxPresentation* presentation, LPCSTR path, LONG kind, LONG stream,
                         LONG position, BOOL loaded);
