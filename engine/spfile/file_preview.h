// The engine's describer of media files for the file-kind service.
#pragma once

#include <platform/types.h>
#include <qndul50/filekinds.h>

extern "C" {

// Fills the record through the file-kind service, then for what only the
// engine reads: with the preview flag (0x20) page and item files and vector
// pictures are drawn into a preview DIB on the background (0x1000) and
// fitted to the target (0x200); with the picture flag (0x80) movies and
// sounds are described in the kind information (width, height, length; or
// channels, bits, rate, length), a movie's first frame is the preview when
// asked, and with 0x80000 a sound starts playing, kept in the record for
// the catalogue. 0 when the kind is unknown or what was asked could not be
// made; 1 when nothing was asked; else the file-kind service's answer for
// the kinds it previews itself.
LONG spRenderFilePreview(LONG stream, bxFileProperties* record);

}  // extern "C"
