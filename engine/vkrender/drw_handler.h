// The media handler of kind 13: the renderer's five operations as the
// engine reaches them, and the table that holds them.
#pragma once

#include <platform/gdi.h>
#include <qnden50/export.h>

// Kind-13 handler table: size 144 and kind 13 first, then the font list
// handle (a "GSFL" block) and the operation slots.
struct drwHandlerTable {
  DWORD size;
  DWORD kind;
  HGLOBAL fontList;
  LONG (*draw)(HDC dc, const RECT* clip, const RECT* dest, LONG stream, BOOL outline, LONG outputType);
  LONG (*loadFontList)(HGLOBAL block);
  void (*unloadFontList)();
  LONG (*buildFontList)(LONG ignored, HGLOBAL* out);
  LONG (*measure)(LONG stream, LONG* left, LONG* top, LONG* right, LONG* bottom);
};

extern "C" {

// 0 done (also when the drawing is too small to map), 1 the file cannot be
// read, -1 no clip rectangle or no stream position. The stream is left
// where it was found.
QNDEN_API LONG drwDrawDrawing(HDC dc, const RECT* clip, const RECT* dest, LONG stream, BOOL outline, LONG outputType);
// The extent of the first page in drawing units; results as above.
QNDEN_API LONG drwGetDrawingBounds(LONG stream, LONG* left, LONG* top, LONG* right, LONG* bottom);
QNDEN_API LONG drwLoadFontListOp(HGLOBAL block);
QNDEN_API void drwUnloadFontListOp();
QNDEN_API LONG drwBuildFontListOp(LONG ignored, HGLOBAL* out);

}  // extern "C"

// The table with its operations filled and the font list handle clear; the
// engine's binder builds and loads the font list into it.
drwHandlerTable drwGetHandlerTable();
