// Metafile storage: metafiles read from the presentation file and from
// separate files, the "MF" record and placeable files written, metafile
// pictures made of bitmap strips turned into DIBs, and the "DB" payload.
// Errors are engine message identifiers recorded with this unit's number.
#pragma once

#include <platform/gdi.h>
#include <platform/types.h>
#include <qndul50/colorreduce.h>
#include <qndul50/dib.h>

#include "model/records.h"

namespace engine_module {
constexpr DWORD kMetafile = 16;
}  // namespace engine_module

// Classes of enhanced-metafile records by type.
namespace emf_class {
constexpr LONG kOther = 0;
constexpr LONG kSetup = 1;
constexpr LONG kDrawing = 2;
constexpr LONG kSelection = 3;
constexpr LONG kCreation = 4;
}  // namespace emf_class

extern "C" {

// A metafile from the stream: `size` bytes (0: the rest of the stream), a
// placeable, enhanced or plain Windows metafile. `name`, when given,
// receives at most 25 characters of the description (26 bytes); `frame`,
// when given, maps a Windows metafile. 0, 2000, 2100 or 2202.
LONG mfReadMetafile(LONG stream, HENHMETAFILE* metafile, LONG size, LPSTR name, const METAFILEPICT* frame);
// The picture's metafile at the current position of the presentation file.
LONG mfReadMetafileRecord(qxPicture* picture);
// The "MF" payload of the picture's metafile; 0, 2100 or 2101.
LONG mfWriteMetafileRecord(qxPicture* picture);
// The picture as a placeable Windows metafile file; 0, 2001, 2100 or 2101.
LONG mfWritePlaceable(qxPicture* picture, LONG stream);
// PICT and CGM pictures as metafiles.
LONG mfImportPicture(qxPicture* picture);
// Hands the media loader its readers of drawn pictures (loader/picture_hooks.h).
void mfInstallPictureHooks();
// Brings the picture's media into memory; a metafile that is only bitmap
// strips becomes a DIB picture.
LONG flbLoadMetafileMedia(qxPicture* picture);

LONG emfRecordClass(DWORD type);
// Without assemble: nonzero when the metafile is nothing but bitmap strips
// of one width and depth (`header` gets their joined header). With
// assemble: the DIB made of the strips, or null.
bxPackedDib emfSingleBitmap(HENHMETAFILE metafile, BITMAPINFOHEADER* header, BOOL assemble);

// Plays the picture's metafile into the rectangle with the picture's colour
// substitutions; nothing when it has no metafile or the rectangle is hidden.
void emfPlayPicture(HDC dc, const RECT* rect, const qxPicture* picture);

// Adds the colours of the picture's metafile to the histogram: its bitmaps'
// pixels and the pen and brush colour of each drawing; nothing without one.
void emfCollectColors(const qxPicture* picture, bxColorReduce* context);

// The "DB" payload: the DIB as a DIB file, 8-bit DIBs widened to 256
// colours (and RLE expanded) for the player and the previous version.
LONG spWriteDib(LONG stream, bxPackedDib dib);
// 0 when the DIB marks entry 0 transparent (important colours 1, used
// colours above 1), else -1.
LONG gfxDibMarkCheck(bxPackedDib dib);

}  // extern "C"
