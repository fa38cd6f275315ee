// Drawing engine objects into the host's device contexts and printing pages.
#pragma once

#include <platform/gdi/devmode.h>
#include <platform/types.h>
#include <qnden50/objects.h>

struct qxShapeOutline;

// An engine context (export 45): its window and the device context that
// drawing goes into (0 without a window).
struct qxContext {
  DWORD type;  // 0xFF01
  HWND window;
  HDC dc;
};

constexpr DWORD kDrawCheckOnly = 0x1;

struct qxDrawRequest {
  qxObject* viewPort;  // whose selected items are highlighted
  qxContext* context;
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
  HPALETTE* palette;  // receives a copy of the engine palette (the caller's to free)
  DWORD flags;
  LONG actorFrame;  // counted from 0
  LONG live;        // a page item by item instead of from its preview
  LONG highlight;
};

// The framework device-context object of the printer: its handle is used.
struct qxPrinterDC {
  void* vtable;
  HDC dc;
};

struct qxPrintRequest {
  qxPrinterDC* printer;
  RECT clip;
  LONG clipSwitch;
  LONG options[3];
  LONG switches[2];
  LONG printValue;
  LONG unused;
  qxObject* slides;  // list of slides for the printed-slide and speaker-notes placeholders
};

// What #63 needs of the host's printer information: its device context and device mode.
struct qxPrinterInfo {
  HDC dc;
  const DEVMODEA* devMode;
};

struct qxShapePreviewFill {
  LONG kind;  // 0 none, 1 solid, 2 with the mode byte, 3 the gradient object
  SHORT values[2];
  DWORD colors[2];  // engine colours: red, green, blue and the link byte
  BYTE mode;
  qxObject* object;  // kind 3: a gradient (0xFF04)
};

struct qxShapePreviewLine {
  LONG kind;  // 0 none, 1 plain, 2 mode byte, 3 pattern data pair, 4 picture
  DWORD colors[2];  // engine colours: red, green, blue and the link byte
  BYTE mode;
  qxObject* patternOrPicture;
};

struct qxShapePreviewShadow {
  LONG kind;  // 0 none, 1 plain, 2 with the mode byte
  LONG dx;
  LONG dy;
  DWORD colors[2];  // engine colours: red, green, blue and the link byte
  BYTE mode;
};

struct qxShapePreviewStyle {
  qxShapePreviewFill fill;
  qxShapePreviewLine line;
  qxShapePreviewShadow shadow;
  LONG noShadow;
  qxShapeOutline* outline;  // the freehand kinds' outline
  LONG pointCount;          // regular polygons and stars
};

struct qxShapePreviewTarget {
  qxPrinterDC* dc;
  RECT rect;
  HPALETTE* palette;
};

extern "C" {

// Draws a page, item or medium into the request's DC and rectangle; with the check flag only tells whether it
// could. 4 for an object that does not draw, 23 when its media data cannot be had.
QNDEN_API LONG qxDrawObject(qxObject* object, const qxDrawRequest* request);
// Draws a shape of an item kind with the given fill, line and shadow into the target, as the style pickers show
// it. 2 without a DC, 19 out of memory.
QNDEN_API LONG qxDrawShapePreview(LONG kind, const qxShapePreviewTarget* target, const qxShapePreviewStyle* style);
// Prints a slide, notes page or handout page onto the request's printer DC. 4 for an object that is no page, 1
// when nothing was printed.
QNDEN_API LONG qxPrintPage(qxObject* page, const qxPrintRequest* request);
// Starts (`on` set) or ends printing of a presentation on the printer: views only fill while it lasts. 4 for an
// object that is no presentation.
QNDEN_API LONG qxSetPrintMode(qxObject* presentation, const qxPrinterInfo* printer, LONG on);
// Stretches the engine's 24 x 24 bitmap resource into the rectangle.
QNDEN_API BOOL gfxDrawBitmapResource(HDC dc, LONG left, LONG top, LONG right, LONG bottom, LONG id);

}  // extern "C"
