// The engine's object interface as its callers see it: opaque object
// handles, the caller-owned walk, placement, measure and play records,
// status codes and the numbered entry points of the object model.
#pragma once

#include <platform/types.h>
#include <qnden50/export.h>

struct bxFileProperties;

// Every engine record starts with its 32-bit type word (low 16 bits count).
struct qxObject {
  DWORD type;
};

// Status codes of every numbered entry point.
enum qxStatus : LONG {
  qxOK = 0,
  qxNothingDone = 1,
  qxBadArgument = 2,
  qxNotFound = 3,
  qxWrongType = 4,
  qxStillAttached = 5,
  qxNoContainer = 6,
  qxKindMismatch = 7,
  qxNotMember = 8,
  qxFileMissing = 9,
  qxBadFormat = 10,
  qxFileError = 11,
  qxReadOnlyDirectory = 12,
  qxBadMode = 13,
  qxUnknownRequest = 14,
  qxViewPortNotRegistered = 15,
  qxAlreadyLinked = 16,
  qxNotLinked = 17,
  qxNoShow = 18,
  qxOutOfMemory = 19,
  qxNoDC = 20,
  qxNotApplicable = 22,
  qxNoMedia = 23,
  qxNo = 24,
  qxCannotReplace = 25,
};

// Type filter of a walk: only objects whose full type code is listed.
struct qxTypeFilter {
  DWORD reserved;
  const DWORD* types;
  LONG count;
};

// The walk record, owned by the caller; the position is the caller's object.
struct qxIterator {
  LONG kind;
  const qxTypeFilter* filter;
  LONG useSelection;
  qxObject* viewPort;
  qxObject* container;
  LONG pictographFilter;
  LONG pictographStart;
};

// Where an inserted object goes.
struct qxPlacement {
  LONG kind;  // 0/2 last, 1 first, 3 at the anchor, 4 after the anchor, 5 make only
  qxObject* anchor;
  LONG placeholderKind;
  DWORD reserved;
  const CHAR* name;
};

// A length with its unit: 1 inches in 16.16, 2 twips, 3 screen numerator/base.
struct qxMeasure {
  LONG unit;
  LONG value;
};

// The caller's request to play an object.
struct qxPlayRecord {
  LONG mode;  // 1 full screen, 0 child of the owner window
  RECT rect;
  HWND owner;
  HWND adopted;
  qxObject* startPage;
  LONG singleSlide;
  LONG rehearse;
  LONG hostValue;
  LONG loopOverride;
  BYTE extension[16];
};

// The colour scheme attribute record: 16-bit states (low byte 1 wanted or
// valid, 2 mixed, 3 not applicable), the scheme object and a copy of its 24
// colour entries that the caller frees with free().
#pragma pack(push, 2)
struct qxSchemeAttrs {
  LONG all;
  WORD schemeState;
  WORD colorsState;
  qxObject* scheme;
  DWORD* colors;
};
#pragma pack(pop)

// The timing attribute record (#82, #83): states of the duration, entry
// start, exit end, entry end, exit start and the two element counts; the
// slide's duration in milliseconds and the item's positions on the 0 to
// 32000 scale of its slide's time.
struct qxTimingAttrs {
  LONG all;
  qxObject* announce;  // set only: the view port named in the update notices
  WORD durationState;
  WORD entryStartState;
  WORD exitEndState;
  WORD entryEndState;
  WORD exitStartState;
  WORD entryCountState;
  WORD exitCountState;
  LONG duration;
  SHORT entryStart;
  SHORT exitEnd;
  SHORT entryEnd;
  SHORT exitStart;
  LONG entryCount;
  LONG exitCount;
};

struct qxShapeOutline;

// The geometry attribute record (#84, #85): frame and bounds as left, top,
// width and height measures in unit 1, the item's flip byte (0x1 horizontal,
// 0x2 vertical) and natural size, and for pages the host's page value.
struct qxGeometryAttrs {
  LONG all;
  LONG relative;   // a list moves and sizes as one block
  LONG keepPaths;  // set only: motion paths stay where they are
  qxObject* announce;
  WORD frameStates[4];
  WORD boundsStates[4];
  WORD pathState;
  WORD flipState;
  WORD naturalStates[2];
  WORD pageValueState;
  WORD keepItemsState;
  qxShapeOutline* path;  // not owned by the record
  BYTE flip;
  LONG pageValue;
  LONG keepItems;
  qxMeasure frame[4];
  qxMeasure bounds[4];
  qxMeasure natural[2];
};

// The motion path record (#90, #91): the path's points in the item's own
// coordinates (a get's array is the caller's to free()), whether it is
// closed, and where along it the item rests, in percent as 16.16.
struct qxPointsAttrs {
  LONG all;
  LONG referenceLeft;  // set only: the rectangle the given points lie in
  LONG referenceTop;
  LONG referenceRight;
  LONG referenceBottom;
  LONG reserved;
  LONG smooth;  // set only: smooth a given outline as a freehand stroke first
  WORD hasPathState;
  WORD pointsState;
  WORD restState;
  LONG hasPath;
  POINT* points;
  LONG closed;
  qxShapeOutline* outline;  // set only: take the points from this outline
  LONG count;
  LONG rest;
};

// A command to a running show.
struct qxShowCommandRecord {
  LONG command;
  LONG value;
  CHAR* text;
};

extern "C" {

QNDEN_API LONG qxCreateObject(DWORD type, qxObject** out, qxObject* source);
QNDEN_API LONG qxDisposeObject(qxObject* object);
QNDEN_API LONG qxCopyObject(qxObject* object, qxObject** out);
QNDEN_API LONG qxAddNewObject(qxObject* container, const qxPlacement* placement, DWORD type, qxObject** out);
QNDEN_API LONG qxDeleteObject(qxObject* container, qxObject* object);
QNDEN_API LONG qxDuplicateObject(qxObject* container, qxObject* object, qxObject** out, const qxPlacement* name);

QNDEN_API LONG qxInsertObject(qxObject* container, qxObject* object, const qxPlacement* placement);
QNDEN_API LONG qxRemoveObject(qxObject* container, qxObject* object);
QNDEN_API LONG qxGetParent(qxObject* object, qxObject** out);
QNDEN_API LONG qxGetFirst(qxObject* container, qxIterator* walk, qxObject** object);
QNDEN_API LONG qxGetNext(qxIterator* walk, qxObject** object);
QNDEN_API LONG qxGetLast(qxObject* container, qxIterator* walk, qxObject** object);
QNDEN_API LONG qxGetPrev(qxIterator* walk, qxObject** object);
QNDEN_API LONG qxSelect(qxObject* viewPort, qxObject* container, qxObject* object, LONG mode);
QNDEN_API LONG qxIsSelected(qxObject* viewPort, qxObject* container, qxObject* object);
QNDEN_API LONG qxGetNth(qxObject* container, qxIterator* walk, LONG index, qxObject** object);
QNDEN_API LONG qxCountObjects(qxObject* container, qxIterator* walk, LONG* count);
QNDEN_API LONG qxMoveObject(qxObject* object, const qxPlacement* placement);
QNDEN_API LONG qxGetObjectClass(qxObject* object, DWORD* objectClass);
QNDEN_API LONG qxCreateList(qxObject* container, const qxIterator* walk, qxObject** out);
QNDEN_API LONG qxFlushResourceCache(qxObject* object);

// Which kinds of unused resources the presentation has (bits as for the purge).
QNDEN_API LONG qxQueryUnusedResources(qxObject* presentation, DWORD kinds, DWORD* mask);
// Removes and frees the unused members of the kinds: 0x01 actors, 0x02 MCI
// scripts, 0x04 movies, 0x08 pictures, 0x10 sounds, 0x20 masters, 0x40
// pictographs, 0x80 chart data.
QNDEN_API LONG qxPurgeUnusedResources(qxObject* presentation, DWORD kinds);

QNDEN_API LONG qxGetColorScheme(qxObject* object, qxSchemeAttrs* attrs);
QNDEN_API LONG qxSetColorScheme(qxObject* object, qxSchemeAttrs* attrs);
QNDEN_API LONG qxGetObjectTiming(qxObject* object, qxTimingAttrs* attrs);
QNDEN_API LONG qxSetObjectTiming(qxObject* object, qxTimingAttrs* attrs);
QNDEN_API LONG qxGetObjectGeometry(qxObject* object, qxGeometryAttrs* attrs);
QNDEN_API LONG qxSetObjectGeometry(qxObject* object, qxGeometryAttrs* attrs);
QNDEN_API LONG qxGetObjectPoints(qxObject* object, qxPointsAttrs* attrs);
QNDEN_API LONG qxSetObjectPoints(qxObject* object, qxPointsAttrs* attrs);
// Inserts (insert non-zero) or removes `amount` milliseconds at a point of a
// page's timeline (1/32000 of its duration), for a page or a list of pages.
QNDEN_API LONG qxInsertPageTime(qxObject* object, SHORT point, LONG amount, LONG insert);

QNDEN_API LONG qxPlay(qxObject* object, const qxPlayRecord* play);
QNDEN_API LONG qxIsPlaying(qxObject* object);
QNDEN_API LONG qxStop(qxObject* object);
QNDEN_API LONG qxShowCommand(qxObject* presentation, qxShowCommandRecord* command);

// The media catalogue's entry: code 0 describe on a background colour (value),
// 1 step and 2 stop what a description started, 3 start and 4 stop the
// engine, any other code a window to describe and play in.
QNDEN_API LONG qxFilePropertiesHook(LONG stream, bxFileProperties* record, LONG value, LONG code);

QNDEN_API LONG qxAddMeasure(const qxMeasure* first, const qxMeasure* second, qxMeasure* out);
QNDEN_API LONG qxCompareMeasure(const qxMeasure* first, const qxMeasure* second);
QNDEN_API LONG qxConvertMeasure(const qxMeasure* measure, LONG unit, LONG base, qxMeasure* out);
QNDEN_API LONG qxScaleMeasure(const qxMeasure* measure, const qxMeasure* numerator, const qxMeasure* denominator,
                              qxMeasure* out);

}  // extern "C"
