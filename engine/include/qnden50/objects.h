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

// Type codes: the first word of every engine record. The high byte is the
// class (qxGetObjectClass); an item's code is its class with its kind in the
// low byte (qxItemType).
enum qxTypeCode : DWORD {
  qxClassItem = 0x0100,
  qxTypePresentation = 0x0200,
  qxTypeSlide = 0x0300,
  qxTypeMaster = 0x0301,
  qxTypeNotes = 0x0302,
  qxTypePrintMaster = 0x0303,
  qxClassResource = 0x0400,
  qxTypeMovie = 0x0401,
  qxTypeActor = 0x0402,
  qxTypePicture = 0x0403,
  qxTypeSound = 0x0404,
  qxTypeMCIScript = 0x0406,
  qxTypeTextInstance = 0x0407,
  qxTypeTextContext = 0x0408,
  qxTypeMarker = 0x0501,
  qxTypeMediaMarker = 0x0502,
  qxTypeColorScheme = 0x0503,
  qxTypeChart = 0x0504,
  qxTypeGroupContents = 0x0505,  // a link kind only
  qxTypePictograph = 0x0506,
  qxTypeText3D = 0x050A,
  qxTypeViewPort = 0xFE00,  // also 0xFE02 to 0xFE07
  qxTypeContext = 0xFF01,
  qxTypeObjectList = 0xFF02,
  qxTypeShapeOutline = 0xFF03,
  qxTypeDataPair = 0xFF04,
  qxTypePictureExtra = 0xFF05,
  qxTypeItemStyle = 0xFF06,
  qxTypeOleRecord = 0xFF08,
  qxTypeSecondOutline = 0xFF09,  // a link kind only
  qxTypeMediaRef = 0xFF0A,
  qxTypeInteraction = 0xFF0B,
};

// Item kinds: the low byte of an item's type code.
enum qxItemKind : BYTE {
  qxKindRectangle = 1,
  qxKindEllipse = 2,
  qxKindLine = 3,
  qxKindRoundedRectangle = 4,
  qxKindPolygon = 5,
  qxKindFreehand = 6,
  qxKindOldChart = 7,  // read from older files; handled as qxKindChart
  qxKindText = 8,
  qxKindPicture = 9,
  qxKindGroup = 10,
  qxKindRegularPolygon = 11,
  qxKindArc = 12,
  qxKindStar = 13,
  qxKindMovie = 14,
  qxKindActor = 15,
  qxKindButton = 16,
  qxKindGroup2 = 17,  // the group kind image maps are made of
  qxKindMacObject = 18,
  qxKindMacObject2 = 19,
  qxKindImage = 20,
  qxKindHorizontalArrow = 21,
  qxKindVerticalArrow = 22,
  qxKindCornerArrow = 23,
  qxKindAngledArrow = 24,
  qxKindArrowhead = 25,
  qxKindRightTriangle = 26,
  qxKindParallelogram = 27,
  qxKindCurvedArrow = 28,
  qxKindCurvedArrow2 = 29,
  qxKindSpeechBalloon = 30,
  qxKindOblong = 31,
  qxKindTable = 32,
  qxKindPolyline = 33,
  qxKindChart = 34,  // owns a qxTypeChart record
  qxKindCloud = 35,
  qxKindSign1 = 36,
  qxKindExplosion1 = 37,
  qxKindPaper1 = 38,
  qxKindHeart = 39,
  qxKindSign2 = 40,
  qxKindSign3 = 41,
  qxKindPaper2 = 42,
  qxKindExplosion2 = 43,
  qxKindDiamond = 44,
  qxKindArrowBox = 45,
  qxKindTrapezoid = 46,
  qxKindTriangle = 47,
  qxKindBezier = 60,
  qxKindOle = 61,
  qxKindCube3D = 62,
  qxKindFace3D = 63,
  qxKindSound = 64,
  qxKindPrintedSlide = 65,
  qxKindHandoutRules = 66,
  qxKindMCI = 67,
  qxKindSpeakerNotes = 68,
  qxKindInternetComponent = 69,
  qxKindText3D = 72,
};

constexpr DWORD qxItemType(qxItemKind kind) { return DWORD{qxClassItem} | kind; }

// What a walk yields (qxIterator::kind); next and previous keep its order.
enum qxWalkKind : LONG {
  qxWalkResources = 0,   // presentation: pictures, actors, sounds, movies, MCI scripts
  qxWalkAllItems = 1,    // page: every item depth first, group members included
  qxWalkTopItems = 2,    // page: the top-level items in stacking order
  qxWalkTextures = 3,    // the engine's textures (no container)
  qxWalkMarkers = 4,     // page markers, or a movie's or sound's media markers
  qxWalkPictographs = 5,
  qxWalkCharts = 6,      // forwards only
  qxWalkSlides = 7,      // in show order
  qxWalkMasters = 8,
  qxWalkPrintMasters = 9,
  qxWalkNothing = 10,
  qxWalkList = 11,       // an object list's members
  qxWalkEveryItem = 12,  // page: every item depth first, the hidden ones too
};

// Where an inserted object goes (qxPlacement::kind); a null placement is last.
enum qxPlacementKind : LONG {
  qxPlaceFirst = 1,
  qxPlaceLast = 2,
  qxPlaceAtAnchor = 3,     // pages and items: right after the anchor; lists: before it
  qxPlaceAfterAnchor = 4,
  qxPlaceMakeOnly = 5,     // qxAddNewObject: made with its defaults, not inserted
};

// The low byte of every field state of an attribute record.
enum qxAttrState : WORD {
  qxStateUnset = 0,
  qxStateValid = 1,  // get: the value is valid; set: apply it
  qxStateMixed = 2,  // get over a list: the members differ
  qxStateNotApplicable = 3,
};

// The high byte of the geometry record's path state: the clip outline is a
// Bezier chain (a start point and three points a segment), flattened when
// it is painted.
constexpr WORD qxPathBezier = 0x0100;

// Units of qxMeasure.
enum qxMeasureUnit : LONG {
  qxUnitInches = 1,  // 16.16 fixed point
  qxUnitTwips = 2,
  qxUnitScreen = 3,  // value over a base
};

// Type filter of a walk: only objects whose full type code is listed.
struct qxTypeFilter {
  DWORD reserved;
  const DWORD* types;
  LONG count;
};

// The walk record, owned by the caller; the position is the caller's object.
struct qxIterator {
  LONG kind;  // qxWalkKind
  const qxTypeFilter* filter;
  LONG useSelection;
  qxObject* viewPort;
  qxObject* container;
  LONG pictographFilter;
  LONG pictographStart;
};

// Where an inserted object goes.
struct qxPlacement {
  LONG kind;  // qxPlacementKind
  qxObject* anchor;
  LONG placeholderKind;
  DWORD reserved;
  const CHAR* name;
};

// A length with its unit (qxMeasureUnit).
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
// width and height measures in unit 1, the item's clip outline (a picture's
// matte), the item's flip byte (0x1 horizontal, 0x2 vertical) and natural
// size, and for pages the host's page value.
struct qxGeometryAttrs {
  LONG all;
  LONG relative;   // a list moves and sizes as one block
  LONG keepPaths;  // set only: motion paths stay where they are
  qxObject* announce;
  WORD frameStates[4];
  WORD boundsStates[4];
  WORD pathState;  // with qxPathBezier when the clip outline holds Bezier control points
  WORD flipState;
  WORD naturalStates[2];
  WORD pageValueState;
  WORD keepItemsState;
  qxShapeOutline* path;  // the clip outline, null for none; not owned by the record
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

// What a show tells its host's panel as each slide starts (panel message
// 1130, in lParam): the slide, whether no visible slide comes before it or
// after it, and its name.
struct qxShowSlideNotice {
  qxObject* slide;
  LONG first;
  LONG last;
  const CHAR* name;
};

extern "C" {

// Makes a detached object of a type code (a presentation comes with one empty slide). 2 for a null out, 4 for a
// code it cannot create, 3 when a pictograph's source is not an object list, 19 out of memory.
QNDEN_API LONG qxCreateObject(DWORD type, qxObject** out, qxObject* source);
// Frees a detached object and what it owns; a list frees itself, never its members. 5 while the object is still
// in a container, 4 for a type it cannot free.
QNDEN_API LONG qxDisposeObject(qxObject* object);
// A detached deep copy. 4 for movies, sounds, presentations, chart records and pictographs; 19 when the copy
// cannot be made.
QNDEN_API LONG qxCopyObject(qxObject* object, qxObject** out);
// Makes an object with the defaults of its kind (placeholder frames, texts) and inserts it by the placement
// (null: last). On failure the object is disposed and out is null; the status is that of the failing step.
QNDEN_API LONG qxAddNewObject(qxObject* container, const qxPlacement* placement, DWORD type, qxObject** out);
// Removes an object (or each member of a list) from its container and disposes it; the list handle itself stays
// valid.
QNDEN_API LONG qxDeleteObject(qxObject* container, qxObject* object);
// Copies an object and inserts the copy right after its source (at the end when the source is elsewhere);
// without any container the detached copy comes back with 0.
QNDEN_API LONG qxDuplicateObject(qxObject* container, qxObject* object, qxObject** out, const qxPlacement* name);

// Links a detached object into a container by the placement. 5 when it already has a container, 7 for a pair
// the container does not take, 1 when the list refused it.
QNDEN_API LONG qxInsertObject(qxObject* container, qxObject* object, const qxPlacement* placement);
// Unlinks an object (or a list's members); it stays valid and detached. 6 without a container, 7 when the given
// container is not its own, 8 when not a member of the given list.
QNDEN_API LONG qxRemoveObject(qxObject* container, qxObject* object);
// The object's container. 6 when it has none.
QNDEN_API LONG qxGetParent(qxObject* object, qxObject** out);
// Starts a walk of the iterator's kind over the container: the first object, or null when there is none (still
// 0). 2, 4 or 22 when the walk kind does not suit the container.
QNDEN_API LONG qxGetFirst(qxObject* container, qxIterator* walk, qxObject** object);
// The object after the given one in the iterator's walk, null at the end. 3 when the given object is null.
QNDEN_API LONG qxGetNext(qxIterator* walk, qxObject** object);
// Starts a walk from its end: the last object, or null. The statuses are those of qxGetFirst.
QNDEN_API LONG qxGetLast(qxObject* container, qxIterator* walk, qxObject** object);
// The object before the given one, null at the start. 3 when the given object is null.
QNDEN_API LONG qxGetPrev(qxIterator* walk, qxObject** object);
// Changes a view port's selection: mode 0 only this, 1 add, 2 remove, 3 clear, 4 toggle, 5 every top-level item
// of the page; linked view ports follow. 7 for a container and object that do not go together, 19 when the
// change fails.
QNDEN_API LONG qxSelect(qxObject* viewPort, qxObject* container, qxObject* object, LONG mode);
// 0 when the object is in the view port's selection, 24 when not; 19 for a view port that is not registered.
QNDEN_API LONG qxIsSelected(qxObject* viewPort, qxObject* container, qxObject* object);
// The object at a zero-based index of the walk; null with 0 when the walk is shorter.
QNDEN_API LONG qxGetNth(qxObject* container, qxIterator* walk, LONG index, qxObject** object);
// The number of objects the walk yields (hidden items are not counted).
QNDEN_API LONG qxCountObjects(qxObject* container, qxIterator* walk, LONG* count);
// Moves a slide or master within its presentation, or an item before or after a sibling. 2 without a placement
// or anchor for items, 3 for another placement kind, 7 when the anchor is no sibling.
QNDEN_API LONG qxMoveObject(qxObject* object, const qxPlacement* placement);
// The object's type code with the low byte cleared; for a list, the class of its member type.
QNDEN_API LONG qxGetObjectClass(qxObject* object, DWORD* objectClass);
// A live object list over a walk, or over a view port's selection when the iterator says so. 22 for a walk kind
// a list cannot follow, 7 for a selection of another pair.
QNDEN_API LONG qxCreateList(qxObject* container, const qxIterator* walk, qxObject** out);
// Frees the generated texture pictures of a presentation that nothing uses, at most once a second; always 0 for
// a presentation or page, 4 for anything else.
QNDEN_API LONG qxFlushResourceCache(qxObject* object);

// Which kinds of unused resources the presentation has (bits as for the purge).
QNDEN_API LONG qxQueryUnusedResources(qxObject* presentation, DWORD kinds, DWORD* mask);
// Removes and frees the unused members of the kinds: 0x01 actors, 0x02 MCI
// scripts, 0x04 movies, 0x08 pictures, 0x10 sounds, 0x20 masters, 0x40
// pictographs, 0x80 chart data.
QNDEN_API LONG qxPurgeUnusedResources(qxObject* presentation, DWORD kinds);

// Reads the colour scheme of a presentation, page or scheme; the record's colour copy is the caller's to
// free(). 4 for other objects.
QNDEN_API LONG qxGetColorScheme(qxObject* object, qxSchemeAttrs* attrs);
// Applies the fields marked qxStateValid to the object or each member of a list.
QNDEN_API LONG qxSetColorScheme(qxObject* object, qxSchemeAttrs* attrs);
// Reads when items play on their slide and how long slides last; over a list, differing fields are
// qxStateMixed.
QNDEN_API LONG qxGetObjectTiming(qxObject* object, qxTimingAttrs* attrs);
// Writes the timing fields marked qxStateValid and tells the views of the change.
QNDEN_API LONG qxSetObjectTiming(qxObject* object, qxTimingAttrs* attrs);
// Reads frame, bounds, flips and natural size as measures; over a list, differing fields are qxStateMixed.
QNDEN_API LONG qxGetObjectGeometry(qxObject* object, qxGeometryAttrs* attrs);
// Moves and sizes objects by the fields marked qxStateValid; a relative list moves as one block.
QNDEN_API LONG qxSetObjectGeometry(qxObject* object, qxGeometryAttrs* attrs);
// Reads an item's motion path; the points array is the caller's to free(). 4 for objects without a path.
QNDEN_API LONG qxGetObjectPoints(qxObject* object, qxPointsAttrs* attrs);
// Gives an item its motion path from points or an outline, and where it rests on it.
QNDEN_API LONG qxSetObjectPoints(qxObject* object, qxPointsAttrs* attrs);
// Inserts (insert non-zero) or removes `amount` milliseconds at a point of a
// page's timeline (1/32000 of its duration), for a page or a list of pages.
QNDEN_API LONG qxInsertPageTime(qxObject* object, SHORT point, LONG amount, LONG insert);

// Starts a presentation's slide show (or plays one object as a preview); the host then steps it with
// qxIsPlaying. 1 when no visible slide can start it, 2 for a start page that is no page.
QNDEN_API LONG qxPlay(qxObject* object, const qxPlayRecord* play);
// Steps a running show once from the host's loop: 0 while it goes on, 18 once it has ended.
QNDEN_API LONG qxIsPlaying(qxObject* object);
// Ends a running show or preview. 18 (1 for a preview) when nothing was playing.
QNDEN_API LONG qxStop(qxObject* object);
// Sends a command to the running show (pause, previous, next, speed, go to a slide, ...). 18 with no show, 22
// for an unknown command, 24 as the negative answer of the two test commands.
QNDEN_API LONG qxShowCommand(qxObject* presentation, qxShowCommandRecord* command);

// The media catalogue's entry: code 0 describe on a background colour (value),
// 1 step and 2 stop what a description started, 3 start and 4 stop the
// engine, any other code a window to describe and play in.
QNDEN_API LONG qxFilePropertiesHook(LONG stream, bxFileProperties* record, LONG value, LONG code);

// Adds the second measure, converted, to the first; answers the result's unit (its base for screen units), 0
// for a null argument.
QNDEN_API LONG qxAddMeasure(const qxMeasure* first, const qxMeasure* second, qxMeasure* out);
// The first measure minus the second in the first one's unit: negative, 0 or positive (0 also when either is
// null).
QNDEN_API LONG qxCompareMeasure(const qxMeasure* first, const qxMeasure* second);
// The measure in another unit (a base for screen units); answers as qxAddMeasure.
QNDEN_API LONG qxConvertMeasure(const qxMeasure* measure, LONG unit, LONG base, qxMeasure* out);
// The measure times numerator over denominator; a zero or unconvertible denominator leaves the value unchanged.
QNDEN_API LONG qxScaleMeasure(const qxMeasure* measure, const qxMeasure* numerator, const qxMeasure* denominator,
                              qxMeasure* out);

}  // extern "C"
