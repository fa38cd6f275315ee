// The raw data of single media, written by the save entry for operations
// 5001 to 5004 and by the clipboard: a movie's or picture's file, a
// picture's media as its own file kind, an actor's record, a sound's data.
#pragma once

#include <platform/types.h>

#include "model/records.h"

extern "C" {

// 0 or an engine message identifier: 2203 a movie without a file, 2001 a
// resource of another type.
LONG spWriteResourceData(LONG stream, qxMediaResource* resource);
// The picture's media: PICT and CGM data, a placeable metafile, drawing data
// or a DIB file; 0 or an engine message identifier.
LONG spWritePictureData(LONG stream, qxPicture* picture);
// The sound's data: the bytes of its file, or of the presentation file
// where it is embedded; 0 or an engine message identifier.
LONG sndSaveSoundData(LONG stream, const qxSound* sound);

}  // extern "C"
