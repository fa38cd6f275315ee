// The engine meets its hosts' views: engine contexts, view ports and their
// links, change notices as window messages, page painting and hit testing,
// and the slide editor's tracking record.
#pragma once

#include <platform/types.h>
#include <qnden50/drawing.h>
#include <qnden50/objects.h>

class bxCSettings;

// The host's nine callbacks, copied by the engine at the first open.
struct qxHostCallbacks {
  LONG(CALLBACK* createContainerItem)(void* document, qxObject* item, void** out);
  LONG(CALLBACK* bindObject)(void* hostItem, void* unknown, LONG value);
  LONG(CALLBACK* cloneContainerItem)(void* source, qxObject* item, void** out);
  LONG(CALLBACK* activateItem)(void* hostItem, HWND window, LONG verb, const RECT* rect);
  LONG(CALLBACK* closeItem)(void* hostItem);
  LONG(CALLBACK* releaseItem)(void* hostItem);
  LONG(CALLBACK* readSummary)(void* storage, void* document);
  LONG(CALLBACK* writeSummary)(void* storage, void* document);
  LONG(CALLBACK* readTitle)(void* storage, void* title, void* description);
};

// The layer-visibility function: an array of words by layer number (non-zero
// hides), or null.
using qxLayerCallback = const LONG*(CALLBACK*)(LONG_PTR client, qxObject* page);

struct qxContextSetup {
  bxCSettings* settingsA;
  bxCSettings* settingsB;
  HWND window;
  const qxHostCallbacks* callbacks;
  qxLayerCallback layerCallback;
  LONG_PTR layerClient;
};

// Window messages the engine sends to the client windows of view ports.
constexpr UINT kMsgObjectsChanged = 1224;
constexpr UINT kMsgSelectionChanged = 1225;
constexpr UINT kMsgObjectUpdated = 1226;

// The record of message 1224.
struct qxChangeNotice {
  qxObject* sourcePort;
  qxObject* target;
  qxObject* container;
  LONG argument1;
  LONG argument2;
  LONG argument1Again;
  LONG added;
  LONG removed;
  LONG moved;
};

// The record of message 1225.
struct qxSelectionNotice {
  qxObject* sourcePort;
  qxObject* container;
  DWORD type;
};

// The record of message 1226; the flag words follow the bits 0, 1, 2, 3, 8,
// 9, 4, 6, 7, 5, 10 of the sender's flag value.
struct qxUpdateNotice {
  qxObject* sourcePort;
  qxObject* owner;
  qxObject* object;
  LONG flags[11];
};

// The host's DC wrapper: its DC handle is the second word.
struct qxDCObject {
  void* vtable;
  HDC dc;
};

using qxInvalidateCallback = void(CALLBACK*)(void* hostWindow, const RECT* rect, LONG erase);

struct qxPaintRequest {
  LONG mode;  // 0 draw, else hand rectangles to the callback
  void* hostWindow;
  qxInvalidateCallback invalidate;
  qxDCObject* dcObject;
  RECT pageRect;
  LONG clip;
  RECT updateRect;
  LONG marksPass;
  LONG noBackground;
  DWORD backgroundColor;  // an engine colour: red, green, blue and the link byte
  LONG marks;
  LONG hostFlag;
  qxObject* highlight;
  LONG prepared;
  LONG zoomX;  // 16.16
  LONG zoomY;
  RECT pageUnits;
  RECT updateUnits;
  qxObject* page;
  void* selection;
  RECT pageArea;
  RECT updateArea;
};

// A point is a rectangle whose right is kHitPoint.
constexpr LONG kHitPoint = 0x7FFFFFFF;

struct qxHitRequest {
  RECT pageRect;
  qxObject* page;
  LONG masters;
  LONG innerItems;
  LONG mastersOnly;
  LONG touching;
  LONG prepared;
  LONG zoomX;
  LONG zoomY;
  RECT pageUnits;
  qxObject* preparedPage;
  qxObject* lastHit;
};

struct qxShapeOutline;
struct vwTrackEntry;

// Operation codes of the tracking record.
enum qxTrackOperation : LONG {
  qxTrackStart = 0,
  qxTrackEnd = 1,
  qxTrackPress = 2,
  qxTrackMove = 3,
  qxTrackRedraw = 4,
  qxTrackRelease = 5,
  qxTrackNewPolyline = 6,
  qxTrackClosePolyline = 7,
  qxTrackHandleRects = 8,
  qxTrackPointHandles = 9,
  qxTrackCurrentCurvePoint = 10,
  qxTrackSetPathEditMode = 11,
  qxTrackInsertPoint = 12,
  qxTrackDeletePoint = 13,
  qxTrackOffsetPolyline = 14,
};

// Tracking kinds.
enum qxTrackKind : LONG {
  qxTrackMoving = 0,
  qxTrackSizing = 1,
  qxTrackDragOut = 2,
  qxTrackPolyline = 3,
  qxTrackVertex = 5,
  qxTrackPathPosition = 6,
};

// The host's record of one gesture (export 76); the engine owns only the entries.
struct qxTrackRecord {
  LONG operation;
  RECT pageRect;  // the page in the view's window; its corner is the feedback's origin
  qxObject* page;
  qxInvalidateCallback invalidate;
  void* hostValue1;
  void* hostValue2;
  qxObject* objects;  // 0 while a new item is dragged out
  DWORD type;
  qxMeasure placement[4];  // left, top, width, height
  qxMeasure bounds[4];
  qxDCObject* dcObject;
  LONG kind;
  LONG keys;    // 1 shift, 2 control, 4 alt
  RECT delta;   // in: the pointer's offset (left, top); out at release: the result
  LONG_PTR handle;  // handle or point index; the handle array of operation 8; the flag of operation 7
  LONG countValue;
  qxObject* dropTarget;
  qxShapeOutline* polyline;
  LONG constraint;  // 4 axis, square or 45 degrees; 8 from the centre
  RECT rubber;
  LONG active;
  vwTrackEntry* entries;
  LONG entryCount;
  LONG index;
  RECT boundsRect;
  POINT pressDelta;
  LONG previousCount;
  LONG viewWidth;
  LONG viewHeight;
  LONG pageWidth;
  LONG pageHeight;
  POINT startPoint;
  POINT neighbours[2];
  qxShapeOutline* outlineCopy;
  LONG neighbourFlags;
  POINT lastDelta;
  LONG pathEditMode;
  LONG closingIndex;
  RECT repaintRect;
  LONG lastFlags;
  qxObject* highlighted;
  POINT offset;
};

extern "C" {

// Opens an engine context for a host window; the first one starts the engine with the host's settings and
// callbacks. 2 for a missing setting or callback table, 20 without a window DC, 19 when the engine cannot
// start.
QNDEN_API LONG qxOpenContext(const qxContextSetup* setup, qxContext** out);
// Closes a context; the last one stops the engine. 4 for an object that is no context.
QNDEN_API LONG qxCloseContext(qxContext* context);
// Moves a context to another window. 1 when the window has no DC.
QNDEN_API LONG qxSetContextWindow(qxContext* context, HWND window);
// Tells every view port showing the object (but the source port) that it changed.
QNDEN_API LONG qxNotifyObjectChanged(qxObject* sourcePort, qxObject* object);
// Paints a view port's page, or one object of it, into the request's DC.
QNDEN_API LONG qxPaintView(qxObject* viewPort, qxObject* object, qxPaintRequest* request);
// The object of the view port's page under a point or inside a rectangle, by the request's rules; null when
// none.
QNDEN_API LONG qxHitTest(qxObject* viewPort, const RECT* area, qxHitRequest* request, qxObject** out);
// Links two view ports so selections follow each other. 15 for a port not registered, 16 when already linked.
QNDEN_API LONG qxLinkViewPort(qxObject* port, qxObject* linked);
// Unlinks two view ports. 15 for a port not registered, 17 when they were not linked.
QNDEN_API LONG qxUnlinkViewPort(qxObject* port, qxObject* linked);
// `value` points at the host's window object (a framework window).
QNDEN_API LONG qxSetClientData(qxObject* port, void* const* value);
// One step of the slide editor's gestures (move, size, drag out, polyline, point editing) on the view port, as
// the record's operation says.
QNDEN_API LONG qxTrackObjects(qxObject* viewPort, qxTrackRecord* record);

}  // extern "C"
