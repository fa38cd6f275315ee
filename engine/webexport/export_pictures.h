// Picture files of the static export: the picture format word, the key
// colour of transparent 8-bit pictures, DIBs written through the utility
// library's picture writer, and the names of numbered picture files.
#pragma once

#include <qndul50/dib.h>

#include <platform/types.h>

#include <optional>
#include <span>
#include <string>

// Bits of the picture format word.
enum : DWORD {
  expKindMask = 0xFF,
  expKindBitmap = 0,
  expKindGif = 2,
  expKindJpeg = 7,
  expKindPng = 8,
  expKindMetafile = 41,
  expWantKeyColour = 0x100,
  expJpegBandMask = 0x7000,
  expAllowPng = 0x8000,
};

// The format word of the settings' JPEG quality 0 to 3: 0x1007 to 0x4007.
// Any other value is taken as 2, so a ".jpg" file always holds JPEG.
DWORD expPictureFormatWord(LONG jpegQuality);

// "gif", "png" or "jpg" for the kind of `format`.
const char* expPictureExtension(DWORD format);
// `file` with its extension replaced to match `format`.
std::string expWithPictureExtension(const std::string& file, DWORD format);

// A key colour (green 0) that no colour of `table` comes near: starting at
// red 128 and blue 128, a candidate is refused when an entry has green below
// 32 and red and blue each within 32 of it; blue grows by 16, then red.
std::optional<COLORREF> expChooseKeyColour(std::span<const RGBQUAD> table);

// For an 8-bit DIB that marks entry 0 transparent: puts a key colour into
// entry 0 and index 0 into the top-left pixel. FALSE when nothing was changed.
BOOL expApplyKeyColour(bxPackedDib dib);

// Writes `dib` to the stream as the kind of `format`; 0, 2100, 2002, 2012 or 2201.
LONG expWriteDibPicture(LONG stream, bxPackedDib dib, DWORD format);
// Writes `dib` as the kind of `format` to the file `path` (made anew), encoded
// in memory and written in one piece: 0, a writer status, 2006 when the file
// cannot be made, or 2201 when it cannot be written whole (it is then
// deleted). `bytes`, when given, gets the file's bytes.
LONG expWritePictureFile(const std::string& path, bxPackedDib dib, DWORD format, std::string* bytes = nullptr);

// One frame of an animated actor.
struct expActorFrame {
  bxPackedDib dib = nullptr;
  DWORD duration = 0;      // milliseconds
  bool hasMask = false;    // without a mask, keyColour is transparent
  COLORREF keyColour = 0;
  POINT offset{};          // from the actor's rectangle
};

// Writes the frames (at least 2, else 2200) as one animated GIF; `frameRate`
// above 0 gives every frame 1000 / frameRate ms instead of its own duration.
LONG expSaveAnimatedGif(LONG stream, std::span<const expActorFrame> frames, bool loop, LONG frameRate);

// "name%03d.ext" of picture `index` of a numbered series.
std::string expNumberedPictureName(const std::string& file, int index);
