// The table of host callbacks through which the chart engine reads files,
// makes datasheets, draws and emits, and the data-to-device mapping that the
// default drawing callbacks use.
#pragma once

#include <platform/types.h>

#include <cstdint>

struct chtDocument;
struct chtChart;

// One drawing record for every element kind; Draw and Emit fill it and hand
// it to the kind's slot.
struct chtPrimitive {
  int32_t oblique;
  int32_t viewQuadrant;
  int32_t x0, y0, z0, x1, y1, z1;
  int32_t style;
  const void* textAttrs;
  int32_t shade;
  uint32_t id;
  int32_t interval[4];
  const POINT* points;
  const int32_t* points3D;  // (x, y, depth) triples
  const int32_t* reference;
  int32_t count;
  int32_t outline;
  int32_t pictureScale;
  int32_t stacked;
  int32_t cropOrOpen;
  uint32_t picture;
  int32_t anchorX, anchorY;
  int32_t alignment;
  const char* text;
  int32_t angle;
  int32_t useBounds;
};

typedef LONG (*chtDrawProc)(chtDocument* document, HDC hdc, chtPrimitive* primitive);
typedef LONG (*chtEmitProc)(chtDocument* document, chtPrimitive* primitive);

// The 46 slots in table order.
struct chtOperations {
  void* slot0;
  LONG (*slot1)();
  LONG (*openFile)(HFILE* out, LPCSTR path, LONG mode);
  LONG (*closeFile)(HFILE file);
  LONG (*seekFile)(HFILE file, LONG offset, LONG origin, LONG* position);
  LONG (*readFile)(HFILE file, void* buffer, LONG count, LONG* read);
  LONG (*writeFile)(HFILE file, const void* buffer, LONG count);
  void* slot7;
  LONG (*newDatasheet)(chtDocument* document, uint32_t* sheet);
  WORD (*slot9)();
  LONG (*acquireStyle)(chtDocument* document, LONG styleId);
  void (*releaseStyle)(LONG style);
  LONG (*slot12)(LONG value);
  void* slot13;
  void* slot14;
  LONG (*setDeviceRect)(chtDocument* document, const RECT* rect);
  LONG (*selectPattern)(HDC hdc, LONG fill, LONG shade);
  LONG (*endPrimitive)(HDC hdc);
  chtDrawProc drawRect;
  chtDrawProc drawRoundRect;
  chtDrawProc drawPolyline;
  chtDrawProc drawPolygon;
  chtDrawProc drawEllipse;
  chtDrawProc drawPrism;
  chtDrawProc drawFace;
  chtDrawProc drawText;
  chtDrawProc drawEdge;
  chtDrawProc drawPicture;
  chtEmitProc emitRect;
  chtEmitProc emitRoundRect;
  chtEmitProc emitPolygon;
  chtEmitProc emitEllipse;
  chtEmitProc emitPrism;
  chtEmitProc emitFace;
  chtEmitProc emitText;
  chtEmitProc emitPolyline;
  chtEmitProc emitEdge;
  chtEmitProc emitPicture;
  LONG (*beginGroup)(LONG tag, LONG id);
  LONG (*endGroup)();
  void (*replot)(chtChart* chart);
  LONG (*checkPictograph)(LONG combination, uint32_t* pictograph);
  void (*pictographExtents)(chtDocument* document, uint32_t pictograph, int16_t* top, int16_t* scale);
  void* storage;
  LONG (*elementState)(chtChart* chart, uint32_t userData, uint32_t hostId);
  LONG (*extraMargins)(chtChart* chart, uint32_t id, LONG* dx, LONG* dy);
};
static_assert(sizeof(chtOperations) == 46 * sizeof(void*));

extern "C" {

LONG chtInitOperations(chtOperations* table);
chtOperations* chtDocumentOperations(chtDocument* document);

// Data mapping: chart units to device pixels, one mapping for the process.
void chtSetDataRect(LONG left, LONG top, LONG right, LONG bottom);
LONG chtSetDeviceRect(chtDocument* document, const RECT* rect);
LONG chtMapPoints(void* ignored, const POINT* in, POINT* out, LONG count);
LONG chtMapBoxPoints(void* ignored, const int32_t* in, POINT* out, LONG count);
LONG chtUnitSizeInInches(void* ignored, HDC hdc, SIZE* out);

// The defaults of the table.
LONG chtFileOpen(HFILE* out, LPCSTR path, LONG mode);
LONG chtFileClose(HFILE file);
LONG chtFileSeek(HFILE file, LONG offset, LONG origin, LONG* position);
LONG chtFileRead(HFILE file, void* buffer, LONG count, LONG* read);
LONG chtFileWrite(HFILE file, const void* buffer, LONG count);
LONG chtSelectPattern(HDC hdc, LONG fill, LONG shade);
LONG chtDrawRect(chtDocument* document, HDC hdc, chtPrimitive* primitive);
LONG chtDrawRoundRect(chtDocument* document, HDC hdc, chtPrimitive* primitive);
LONG chtDrawPolyline(chtDocument* document, HDC hdc, chtPrimitive* primitive);
LONG chtDrawPolygon(chtDocument* document, HDC hdc, chtPrimitive* primitive);
LONG chtDrawEllipse(chtDocument* document, HDC hdc, chtPrimitive* primitive);
LONG chtDrawPrism(chtDocument* document, HDC hdc, chtPrimitive* primitive);
LONG chtDrawFace(chtDocument* document, HDC hdc, chtPrimitive* primitive);
LONG chtDrawEdge(chtDocument* document, HDC hdc, chtPrimitive* primitive);
LONG chtForwardDraw(chtDocument* document, HDC hdc, chtPrimitive* primitive);
LONG chtEmitPrism(chtDocument* document, chtPrimitive* primitive);
// Whether a face with projected normal points a and b faces the viewer.
BOOL chtFaceVisible(const int32_t* a, const int32_t* b, LONG cull, LONG quadrant);

}  // extern "C"
