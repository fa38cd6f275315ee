// The in-memory records of a presentation: fields in the system's order,
// fixed-width integers, native pointers. Records live in zero-filled
// utility memory blocks whose first word is the type code.
#pragma once

#include <qnden50/objects.h>

struct qxShapeOutline;

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The public codes under the names the engine's units use.
namespace type_code {
constexpr DWORD kItemClass = qxClassItem;
constexpr DWORD kPresentation = qxTypePresentation;
constexpr DWORD kSlide = qxTypeSlide;
constexpr DWORD kMaster = qxTypeMaster;
constexpr DWORD kNotes = qxTypeNotes;
constexpr DWORD kPrintMaster = qxTypePrintMaster;
constexpr DWORD kResourceClass = qxClassResource;
constexpr DWORD kMovie = qxTypeMovie;
constexpr DWORD kActor = qxTypeActor;
constexpr DWORD kPicture = qxTypePicture;
constexpr DWORD kSound = qxTypeSound;
constexpr DWORD kMCIScript = qxTypeMCIScript;
constexpr DWORD kTextInstance = qxTypeTextInstance;
constexpr DWORD kTextContext = qxTypeTextContext;
constexpr DWORD kMarker = qxTypeMarker;
constexpr DWORD kMediaMarker = qxTypeMediaMarker;
constexpr DWORD kColorScheme = qxTypeColorScheme;
constexpr DWORD kChart = qxTypeChart;
constexpr DWORD kPictograph = qxTypePictograph;
constexpr DWORD kSharedRecord = qxTypeText3D;
constexpr DWORD kViewPortClass = qxTypeViewPort;
constexpr DWORD kContext = qxTypeContext;
constexpr DWORD kObjectList = qxTypeObjectList;
constexpr DWORD kShapeOutline = qxTypeShapeOutline;
constexpr DWORD kDataPair = qxTypeDataPair;
constexpr DWORD kPictureExtra = qxTypePictureExtra;
constexpr DWORD kItemStyle = qxTypeItemStyle;
constexpr DWORD kOleRecord = qxTypeOleRecord;
constexpr DWORD kMediaRef = qxTypeMediaRef;
constexpr DWORD kInteraction = qxTypeInteraction;
}  // namespace type_code

namespace item_kind {
constexpr BYTE kRectangle = qxKindRectangle;
constexpr BYTE kOldChart = qxKindOldChart;
constexpr BYTE kText = qxKindText;
constexpr BYTE kPicture = qxKindPicture;
constexpr BYTE kGroup = qxKindGroup;
constexpr BYTE kMovie = qxKindMovie;
constexpr BYTE kActor = qxKindActor;
constexpr BYTE kButton = qxKindButton;
constexpr BYTE kGroup2 = qxKindGroup2;
constexpr BYTE kChart = qxKindChart;
constexpr BYTE kOle = qxKindOle;
constexpr BYTE kSound = qxKindSound;
constexpr BYTE kPrintedSlide = qxKindPrintedSlide;
constexpr BYTE kHandoutRules = qxKindHandoutRules;
constexpr BYTE kMCI = qxKindMCI;
constexpr BYTE kSpeakerNotes = qxKindSpeakerNotes;
}  // namespace item_kind

inline DWORD TypeOf(const void* object) { return static_cast<const qxObject*>(object)->type & 0xFFFF; }
inline DWORD ClassOf(DWORD type) { return type & 0xFF00; }
inline bool IsPageType(DWORD type) { return ClassOf(type) == type_code::kSlide; }
inline bool IsItemType(DWORD type) { return ClassOf(type) == type_code::kItemClass; }
inline bool IsViewPortType(DWORD type) { return type == qxTypeViewPort || (type >= 0xFE02 && type <= 0xFE07); }
inline bool IsResourceType(DWORD type) {
  return (type >= type_code::kMovie && type <= type_code::kSound) || type == type_code::kMCIScript;
}

struct qxPage;
struct qxItem;
class PageNames;
class qxLinkTable;
struct qxStyleFormats;
struct qxPresentation;
struct qxMediaResource;
struct qx3DText;

struct qxColor {
  BYTE red;
  BYTE green;
  BYTE blue;
  BYTE link;  // bits 0-4 scheme slot 1-24, bits 5-6 shade
};

struct qxColorScheme {
  DWORD type;
  CHAR name[32];
  LONG count;
  qxColor colors[24];
};

// A rectangle at the unscaled scale, its converted cache (-32000: not
// computed) and the rectangle at the reference scale.
struct qxScaledRect {
  RECT unscaled;
  RECT cached;
  RECT reference;
};
using qxPageSetup = qxScaledRect;
static_assert(sizeof(qxPageSetup) == 48);

struct qxScaleRecord {
  LONG originX;
  LONG originY;
  LONG scaleX;  // 16.16
  LONG scaleY;
  LONG resolutionX;
  LONG resolutionY;
};

struct qxMediaState {
  LONG kind;
  LONG flags;
  LONG filePosition;
  LONG namePosition;  // the record that names the data
  LONG size;
  LONG compression;
  LONG fileAlias;
  LONG useFlags;
  DWORD lastUse;
  DWORD loadTime;
};

struct qxMediaRef {
  DWORD type;
  void* owner;
  void* data;
  LONG loader[4];
};

// A gradient data record: `kind` colours (four-byte colour records) in
// `values`, the stop positions (an array record) in `first`, the gradient
// type in `reference` and its subtype in `value`, the focus rectangle in
// thousandths, then the further values the file stores with it.
struct qxDataPair {
  DWORD type;
  LONG kind;
  void* first;
  LONG* values;
  LONG reference;
  LONG value;
  RECT rect;
  qxColor color;  // "CLEC"
  BYTE mc;        // "BLMC"
  BYTE ed;        // "BYED"
  BYTE et;        // "BYET"
  SHORT es;       // "SHES"
};

struct qxDataLink {
  qxPresentation* presentation;
  qxDataLink* prev;
  qxDataLink* next;
  qxDataPair* pair;
  LONG position;  // 1-based, set when the link is added by objDataLinkIndex
  LONG saveId;    // "SHGI"
};

struct qxStyleGroup {
  SHORT value;
  SHORT unset;  // -32000 until set
  LONG length;
};

struct qxItemStyle {
  DWORD type;
  qxDataPair* dataPair;
  qxMediaResource* picture;
  qxColor colors[6];
  qxStyleGroup groups[5];
  SHORT beforeSixth;
  qxStyleGroup lateGroups[3];  // arrowhead length, width and notch
  BYTE arrowKind;                // 0 none, 1 at the end, 2 at the start, 3 both
  BYTE fillPattern;              // drawing mode bytes of the fill, the line and the shadow
  BYTE linePattern;
  BYTE shadowPattern;
  WORD mode;   // display word: 3 at creation, 1 for background items; "SHIK" in files
  WORD flags;  // drawing flags, the files' flag word ("SHSW"); kStyleHidden hides the item
  // The presentation file's ids of the style's fill data and picture, and
  // values only files carry (the second flag word "SHS2", "BYSO").
  LONG dataLinkId;
  LONG pictureId;
  SHORT secondFlagWord;
  BYTE fileByte;
};
constexpr WORD kStyleHidden = 0x0100;

// What the presentation file keeps of an interaction beside the object
// model's fields: the save ids of its targets (until the fix-up) and the
// values no object-model field holds.
struct qxInteractionFile {
  LONG values[3];  // "LOSC", "LOF2"; the SB switch
  LONG targetItemId;
  LONG soundItemId;
  LONG pictureId;
  LONG pageId;
  LONG markerId;
  LONG page2Id;
  BYTE tk;
  BYTE sq;
  BYTE hs;
  LONG layer;
};

struct qxInteraction {
  DWORD type;
  void* markerTarget;
  qxPage* pageTargets[2];
  BYTE targetFlags;
  qxItem* itemTargets[2];
  CHAR* text;
  SHORT one;
  BYTE secondFlags;
  BYTE oneByte;
  qxMediaRef media;
  CHAR* texts[3];
  qxItem* ownerItem;  // the item whose own interaction this is, or none
  LONG objectSet;     // the object set whose items it targets; 0 targets the group of itemTargets[0]
  qxInteractionFile file;
  // What the interaction attributes keep besides: `one` is the trigger word,
  // `targetFlags` the flow byte, `secondFlags` the action word's low byte,
  // `text` the three program texts, the media reference's data the web address.
  WORD keyCode;
  WORD keyModifiers;
  LONG scanCode;
  BYTE pauseByte;
  BYTE controlCommand;  // the action word's high byte
  BYTE lookWord;        // bits 0-1 the stored trigger look, 2-4 the rollover look
  BYTE optionByte;
  WORD movieCommand;
  LONG valueC;
  LONG soundCode;
  qxItem* soundItem;  // a sound item on the page; not owned
  qxObject* alternateImage;
  LONG rangeLink;
  // Show-time state bits: 0x01 made by the show, 0x02 hidden until the
  // interaction, 0x04 and 0x40 shown, 0x08 stopped, 0x10 prepared target, 0x20 fired.
  WORD state;
};

struct qxFillRecord {
  DWORD flags;
  WORD start;
  WORD end;
  void* pattern;
  void* outlines[2];
  void* extra;
};

// The stretch of the motion path an effect covers, in percent as 16.16;
// absent means the whole path.
struct qxFillExtra {
  LONG pathStart;
  LONG pathEnd;
};

struct qxTextRecord {
  qxObject* instance;
  void* buffers[2];  // a text kept as a picture: its per-character rectangles and its break positions
  qxMediaResource* picture;
  void* ranges;  // arrArray of interactions, owned by the text engine
  LONG scaleX;   // 16.16: the scale the text was last laid out for
  LONG scaleY;
  // A text build's piece: the item whose text it shows, the piece flag, the
  // range's first and last position and the range's rectangle.
  qxItem* source;
  BYTE piece;
  LONG first;
  LONG last;
  RECT pieceRect;
  // A scrolling text box in the show: whether it crawls by itself, its
  // speed in steps per second (0: the default) and its flags (2: upwards).
  BYTE autoScroll;
  WORD scrollSpeed;
  WORD scrollFlags;
  BYTE keptSelection;  // 3 while the item keeps its text selection (#153)
};

// A parameter of an internet component item: its name, description, prompt
// and value texts and its five values.
struct qxEntry {
  CHAR* name;
  CHAR* texts[3];
  LONG values[4];
  LONG lastValue;
};

// The parameter table of an internet component item: its head and `count` entries.
struct qxEntryTable {
  LONG kind;
  CHAR* strings[5];
  LONG alternativeCount;
  CHAR** alternatives;
  LONG count;
  qxEntry* entries;
};

// What the presentation file keeps of an item: its save id and the ids of
// the records it refers to (until the fix-up), and values only files carry.
struct qxItemFile {
  LONG saveId;
  LONG itemRefIds[2];  // "LOMI", "LODI"
  LONG movieId;
  LONG actorId;
  LONG mciScriptId;
  LONG soundId;
  LONG chartId;
  LONG values[2];  // "LOCI", "LOFP"
  LONG lpSwitch;   // "BLLP", "BLLS"
  BYTE bytes[2];   // "BYDR", "BYCP"
  LONG pointCount;  // "SHis"; -1 until counted
  LONG layer;       // set-name index; 0 none
  LONG volume;      // 16.16, 1.0 full
  BYTE soundSwitches[3];  // BS, TR, RP
  LONG soundValue;
};

struct qxItem {
  DWORD type;
  qxPage* page;
  qxPage* groupContents;
  qxItem* parent;
  qxItem* next;
  qxItem* prev;
  qxItem* masterItem;
  qxScaledRect frame;
  qxScaledRect bounds;
  LONG drawing[4];  // [0]: the element value a chart gives the member it drew
  qxInteraction* interaction;
  qxItem* linkedItem;
  qxItemStyle* style;
  qxTextRecord* text;
  void* outlines[2];
  qxMediaResource* movie;
  qxMediaResource* actor;
  LONG zero;
  void* button;
  void* outline3;
  LONG minusOne[2];
  LONG inUse;  // -1: the next free only clears the mark
  WORD placeholderKind;
  BYTE boundsFlags;
  qxObject* oleRecord;
  qxObject* chart;
  qxFillRecord entry;
  qxFillRecord exit;
  LONG minusOne2;
  LONG playOption;  // 0x8000 at creation
  qxMediaResource* mciScript;
  qxMediaResource* sound;
  void* buffer;
  qxEntryTable* entryTable;
  qx3DText* text3D;  // a 3D text item's record
  LONG objectSet;  // the object set interactions can target the item by; 0 none
  BYTE showFlags;  // kItemVerbRan: an OLE item's verb ran in this show
  qxItemFile file;
  LONG voice;  // a sound item's voice while a show plays it; 0 none
  WORD showState;  // show-state flags: 0x0040 and 0x0800 together show a button pressed
  LONG speed;         // an actor or text item's speed; negative takes the actor's
  BYTE transparent;   // a movie item's transparent switch
  // The optimizer's notice batch (kBatchUnchanged while untouched); apart
  // from the in-use mark, which the undo history holds.
  LONG batchMark;
  // A text item shows the filled shape behind it as its own background (objTextOverFilledShape).
  BYTE takesShapeFill;
  // The build an import gives the item, turned into timeline positions after
  // the import: its build order number (0 none), effect flags (0x01 built,
  // 0x02 leaves after its build, 0x04, 0x08 its media advance the timeline,
  // 0x10 built element by element, 0x40 delayed), the step time of one
  // element and the delay, both in milliseconds.
  LONG buildOrder;
  WORD effectFlags;
  WORD stepTime;
  WORD buildDelay;
};

struct qxMarker {
  DWORD type;
  CHAR name[32];
  qxPage* page;
  qxMarker* prev;
  qxMarker* next;
  LONG position;  // kMarkerNotPlaced until placed
  LONG one;
  DWORD pauseTime;  // ms; kMarkerNoPause: no pause, 0x7FFFFFFF: until resumed
  LONG pauseKind;   // non-zero: resumed by a click, else by the user
  BYTE fired;       // run time: the show paused at it on this pass
  LONG saveId;      // the presentation file's number, until the fix-up
  BYTE fileSwitch;  // "BLBR"
  BYTE locks;       // 0x1 the name, 0x2 the time and position, 0x4 the wait and value
};
constexpr LONG kMarkerNotPlaced = 0x7FFFFFFE;
constexpr DWORD kMarkerNoPause = 0x7FFFFFFE;

// What the presentation file keeps of a page: save ids (live between
// numbering or a load and the fix-up), the media reference of its contents
// read on demand, and values that only the file carries.
struct qxPageFile {
  LONG saveId;
  LONG masterId;
  LONG continuationId;
  LONG mark;
  WORD mediaKind;
  WORD mediaFlags;  // 0x20 contents deferred, 0x40 header read
  LONG mediaPosition;
  BYTE holdSwitch;   // "BLHP"
};
constexpr WORD kPageContentsDeferred = 0x20;
constexpr WORD kPageHeaderRead = 0x40;

struct qxPage {
  DWORD type;
  qxPresentation* presentation;
  qxPage* next;
  qxPage* prev;
  qxPage* master;
  qxPage* notes;
  LONG targetIsMarker;
  void* target;
  LONG one;
  qxItem* firstItem;
  qxItem* lastItem;
  qxItem* background;
  qxMarker* firstMarker;
  LONG duration;
  LONG code;
  LONG values[4];
  CHAR name[32];  // indexed by the presentation while listed: change it while the page is out of its list
  qxColorScheme* scheme;
  qxPageSetup* pageSetup;
  BYTE pageSetupKind;  // 0 shared, 1 private, 2 private since detached
  void* buffers[3];
  LONG changeStamp;
  void* lastBuffer;
  WORD advanceMode;  // 0-4: what a click and the end of the timeline do (the file's "BYWT")
  qxPageFile file;
  void* preview;  // the page's slide preview (render/preview_cache), or none
  LONG batchMark;  // the optimizer's notice batch, as an item's
  BYTE named;      // the name was given, not numbered
};

// An element of a movie's or sound's cue array; the array ends with an
// element of all 0xFF bytes. Packed to 4 so elements lie 64 bytes apart.
#pragma pack(push, 4)
struct qxMediaMarker {
  DWORD type;
  WORD index;
  BYTE markerByte;
  BYTE flags;
  qxMediaResource* owner;
  LONG positions[2];     // a sound's cue in its own units; -1, -1 for a movie
  LONG milliseconds[2];  // the same cue in milliseconds
  CHAR name[32];
};
#pragma pack(pop)
static_assert(sizeof(qxMediaMarker) == 64);

struct qxMediaResource {
  DWORD type;
  qxPresentation* presentation;
  qxMediaResource* prev;
  qxMediaResource* next;
};

// One colour entry of a picture: two values with their set flags, two
// colours and the colour that replaces them.
struct qxColorEntry {
  LONG first;
  BYTE firstSet;
  qxColor firstColor;
  LONG second;
  BYTE secondSet;
  qxColor secondColor;
  qxColor replacement;
};

// A point of a texture: its code and a 16.16 position.
struct qxTexturePoint {
  WORD code;
  LONG x;
  LONG y;
};

// A colour stop of a texture: its position and colour.
struct qxTextureStop {
  WORD position;
  qxColor color;
};

constexpr LONG kTextureDescription = 1;
constexpr LONG kTextureFill = 2;

// A picture's texture record (0xFF05): a texture description ("TTTX") or a
// texture fill ("TXTT"); it owns its point list and colour stops.
struct qxPictureExtra {
  DWORD type;
  LONG kind;
  WORD id;
  CHAR name[32];
  CHAR secondName[32];
  qxTexturePoint* points;
  LONG pointCount;  // points stored
  WORD declaredPoints;
  WORD scaleX;
  WORD scaleY;
  WORD mode;
  qxTextureStop* stops[2];
  LONG stopCounts[2];
  BYTE flag;
};

struct qxPicture {
  qxMediaResource head;
  RECT frame;  // left -32000 until known
  RECT frameCopy;
  LONG originalBounds[4];
  HENHMETAFILE metafile;
  HBITMAP bitmap;
  HBITMAP mask;
  qxObject* texture;  // qxPictureExtra
  HGLOBAL drawingData;
  LONG dataSize;
  CHAR path[256];
  CHAR name[32];
  BYTE nameKept;
  LONG format;
  WORD bitCount;
  WORD dataIndex;
  BYTE embedded;
  HGLOBAL dib;
  LONG loadOption;
  qxMediaState state;
  BYTE dataId[6];
  WORD colorCount;
  void* colorEntries;
  qxMediaRef media;
  CHAR* linkAddress;
  HPALETTE palette;  // of the DIB, made on first use and dropped with the media
  // The device image composed through the mask for drawing, with the palette
  // generation, DIB and mask it was made from; owned, dropped with the media.
  HBITMAP composed;
  LONG composedGeneration;
  HGLOBAL composedDib;
  HBITMAP composedMask;
  // The colour a picture of text leaves clear around its characters; black
  // (all 0) for none.
  qxColor transparent;
  // The DIB the media loader read from the picture's stored record (or made
  // of it for a device), with that record's size and checksum: while `dib` is
  // still this one and the record is still there, a save copies it unchanged.
  HGLOBAL storedDib;
  LONG storedRecordSize;
  DWORD storedRecordSum;
};

// An actor frame (media instance).
struct qxMediaInstance {
  qxMediaResource* actor;
  qxMediaInstance* prev;
  qxMediaInstance* next;
  HBITMAP bitmap;
  HBITMAP mask;
  SHORT offsets[4];  // "SHOX", "SHRX", "SHOY", "SHRY"
  LONG kind;  // "NCKD": 0 a picture, 1 a text frame (drawn without transparency)
  qxColor transparent;
  HGLOBAL dib;
  RECT rect;
  LONG secondValue;
  LONG delay;
  qxMediaState state;
  LONG composedGeneration;  // the palette generation `bitmap` was composed for
};

// A movie's player record: the settings stored with the movie and what the
// movie player made of them.
struct qxMoviePlayer {
  CHAR device[64];           // "STVD"
  CHAR fileName[MAX_PATH];   // the file the player opens
  BYTE useFile;              // "BLUF"
  BYTE useFileGiven;
  BYTE ceFlag;               // "BLCE"
  BYTE vs;                   // "BLVS"
  LONG ce;                   // "LOCE"
  WORD ks;                   // "SHKS"
  LONG kk;                   // "LOKK"
  WORD dt;                   // "SHDT"
  WORD openState;            // "SHVT": 0 not yet opened
  POINT ex;                  // "PTEX"
  HGLOBAL poster;            // "DBPV": a DIB
  HPALETTE palette;          // made by the player, taken over by the movie
  void* instance;            // the player library's own record
};

struct qxMovie {
  qxMediaResource head;
  CHAR name[32];
  CHAR copyPath[MAX_PATH];  // the source path it had before a temporary copy was made
  void* buffer;
  BYTE nameKept;
  qxMoviePlayer* player;  // the player's stored settings, made by the reader
  LONG playOption;
  qxMediaMarker* markers;
  CHAR path[MAX_PATH];
  LONG width;
  LONG height;
  LONG saveId;              // between a save's numbering or a load and the fix-up
  HPALETTE palette;
  LONG embeddedSize;        // bytes of the movie file the presentation file held
  BYTE ownsTempCopy;        // path names a temporary copy, deleted with the movie
  LONG playerKind;          // 2 AVI, 3 overlay, 5 video, 6 QuickTime, 9 the engine's own, 10 animator files
  BYTE unavailable[2];      // the two marks of a movie that cannot play
  LONG duration;            // milliseconds; 0 unknown
  LONG loop;
  LONG volume;              // 16.16, 1.0 full
  BYTE transparent;
  qxColor transparentColor;
};

struct qxActor {
  qxMediaResource head;
  CHAR name[32];
  BYTE nameKept;
  LONG values[2];  // 1, 10
  qxMediaInstance* firstFrame;
  HPALETTE palette;
  qxMediaState state;
  CHAR fileName[MAX_PATH];
  RECT rect;
  void* finalLink;  // set by playback; the resource walk skips such actors
  LONG saveId;
  SHORT kd;         // "SHKD"
  WORD bn;          // "SHBN": not 0 writes the record as "AHBL"
  WORD lo;          // "SHLO"
  BYTE framesInFile;
  LONG recordLength;  // the length of the record it was read from
  DWORD stampTime;    // identity stamp ("TMAC")
  WORD stampSequence;
  BYTE available;     // the availability flag
  LONG loop;
  LONG speed;
};

struct qxSound {
  qxMediaResource head;
  void* port;
  LONG deleteTemp;  // "LOTO": 1 when the file is a temporary copy
  CHAR tempPath[MAX_PATH];
  void* buffer;
  CHAR name[32];
  BYTE nameKept;
  LONG playOption;
  LONG zero;
  qxMediaRef media;
  qxMediaMarker* markers;
  CHAR sourceFile[MAX_PATH];
  LONG saveId;
  WORD deviceKind;     // 516 CD track, 522 wave, 523 MIDI, 4176 streamed, 4177 other
  BYTE na;             // "BLNA"
  BYTE embedded;       // the data lies in the presentation file at dataPosition
  LONG dataPosition;   // "LOFR"
  LONG embeddedSize;
  LONG dataAlias;      // the file alias the embedded data lies in; 0: sourceFile
  BYTE cdTrack[28];
  CHAR* streamAddress;  // "STUR"
  DWORD stampTime;      // identity stamp ("TMSD")
  WORD stampSequence;
  LONG trackStart;
  LONG trackEnd;
  BYTE noSourceFile;    // set when the sound has no file of its own
  BYTE recorded;        // made by narration
  LONG loop;
  LONG volume;          // 16.16, 1.0 full
  LONG length;          // milliseconds, asked of the port once
  BYTE described;       // length holds the port's answer
};

struct qxStringNode {
  qxStringNode* next;
  CHAR* text;
};

struct qxMCIScript {
  qxMediaResource head;
  qxStringNode* commands[4];
  CHAR name[32];
  BYTE nameKept;
  BYTE repeatFlags;
  LONG saveId;
  WORD loop;
};

struct qxPictograph {
  DWORD type;
  qxPresentation* presentation;
  qxPictograph* prev;
  qxPictograph* next;
  qxPage* pages[2];
  CHAR name[34];
  SHORT zero;
  SHORT scale;  // 1024
  LONG filterWord;
  LONG startWord;
  LONG saveId;  // the presentation file's number, until the fix-up
  DWORD number;  // how chart series name it (objPictographNumber); 0 until first asked
};


// The head of a chart record; the chart subsystem owns the rest.
struct qxChartHead {
  DWORD type;
  qxChartHead* next;
  qxPresentation* presentation;
};

// The description record that a chart of an earlier version keeps instead
// of element styles and an engine instance: sizes and limits, unset values
// and the blocks it owns.
struct qxChartInfo {
  double extents[2];  // 10000.0 at creation
  SHORT sizes[4];     // 12
  SHORT limits[3];    // 201
  SHORT levels[2];    // 6 and 3
  SHORT ones[2];
  LONG unset[6];      // -32000
  void* buffers[4];
  void* blocks[2];
};

struct qxChartLayout;

// A chart description of an earlier version ("GRPC", "GRAF" or "TBLE"),
// kept in its chart record until the chart engine converts it.
struct qxOlderChart {
  virtual ~qxOlderChart() = default;
};
namespace older_chart {
constexpr int kGrpc = 0;
constexpr int kGraf = 1;
constexpr int kTable = 2;
}  // namespace older_chart

// Element styles of a chart record in slot order.
constexpr int kChartSeriesStyles = 32;
constexpr int kChartAxisStyles = 12;  // four axes, three parts each
constexpr int kChartPlotStyle = kChartSeriesStyles + kChartAxisStyles;
constexpr int kChartTextStyles = kChartPlotStyle + 1;     // three texts
constexpr int kChartLegendStyles = kChartTextStyles + 3;  // five legend and frame elements
constexpr int kChartStyleCount = kChartLegendStyles + 5;

// A chart record (type 0x0504): the chart engine instance that draws it,
// its element styles, its two shared data blocks, and the description and
// layout records of a chart of an earlier version.
struct qxChart {
  qxChartHead head;
  void* instance;  // the chart engine's chart, or none
  qxChartInfo* info;
  qxItemStyle* styles[kChartStyleCount];
  void* blocks[2];
  qxChartLayout* layout;
  qxItem* item;  // the item the instance draws for; the engine's user word is 32 bits wide
  CHAR name[32];
  SHORT id;
  qxFillRecord transitions[2];  // entry and exit
  qxOlderChart* older[3];       // owned; by older_chart slot
  void* buildState;             // the running show's build state of the chart, while it builds
};

// A button's bevel (held in the item's bevel block): its kind, what it
// paints, and three band widths, outermost first, each stored with its
// shadow and unscaled copy; a negative width is a sunken band.
struct qxBevel {
  BYTE kind;   // 1 rounded rectangle, 2 capsule, 3 ellipse, else a rectangle
  BYTE flags;  // 0x01 face, 0x02 bands, 0x04 painted in shadow mode too
  BYTE solid;  // bands painted solid whatever the fill pattern
  BYTE reserved;
  qxStyleGroup widths[3];
};

// The layout record a chart record holds: a rectangle, a pair of x and y
// values and one more of each, all scaled with the page, and its pictographs.
struct qxChartLayout {
  qxScaledRect rect;
  qxStyleGroup pair[2];
  qxStyleGroup x;
  qxStyleGroup y;
  qxPictograph* pictograph;
};

// The head of a view port; the view subsystem owns the rest.
struct qxViewPortHead {
  DWORD type;
  qxObject* owner;
};

// Bare records whose contents belong to other subsystems.
// The leading fields of the text engine's instance record.
struct qxTextObject {
  DWORD type;
  DWORD signature;
  qxObject* context;
  qxObject* next;
  HWND editWindow;
  DWORD displayFlags;
};
// A 3D text item's record (type 0x050A): its name, the main file's path and
// two embedded files, each a name and an owned block of contents.
struct qx3DTextFile {
  CHAR name[260];
  void* data;
  LONG size;
};
struct qx3DText {
  DWORD type;
  CHAR name[32];
  CHAR mainFile[260];
  qx3DTextFile files[2];
};
struct qxLayoutRecord {
  LONG values[16];
};
// Bevel blocks are allocated as layout records.
static_assert(sizeof(qxBevel) <= sizeof(qxLayoutRecord));

// A page setup of the presentation's table ("PSPS").
struct qxPageSetupEntry {
  std::string header;
  std::string footer;
  BOOL showHeader = 0;
  BOOL showFooter = 0;
  LONG value = 0;
  POINT paper{};
  RECT margins{};
  BOOL flag = 0;
};

// What the presentation file keeps of a presentation beside its model
// fields: the scales it was read and last drawn at, the resolution of the
// file's stored values, page setups, and the switches and values stored
// under their tags.
struct qxPresentationFile {
  std::string path;         // the file it was loaded from
  std::string description;
  qxScaleRecord readScale{};
  qxScaleRecord drawnScale{};
  LONG fileResolution[2] = {96, 96};
  qxMediaState media{};  // where the presentation's own media lie
  BOOL keepStoredResolution = 0;
  LONG switches = 0;    // "SHSP" bits 0-2
  BOOL pagesOnDemand = 0;
  BOOL onDemandPaging = 0;
  std::vector<std::pair<DWORD, LONG>> tagValues;  // by tag, last value kept
  std::vector<qxPageSetupEntry> pageSetups;
  // The save settings kept with the presentation, and the two questions of a
  // save about embedding already asked.
  LONG embedResources = 0;
  LONG embedFonts = 0;
  LONG textAsBitmaps = 0;
  LONG textureBitmaps = 0;
  BOOL embeddingAsked = 0;
  BOOL sizeWarningGiven = 0;
  // The file it was loaded from has an earlier version's format.
  BOOL olderFormatRead = 0;
};

struct qxPresentation {
  DWORD type;
  void* show;
  qxPage* firstSlide;
  qxPage* lastSlide;
  qxPage* firstMaster;
  qxPage* firstPrintMaster;
  qxDataLink* firstPresentationLink;
  qxMediaResource* firstPicture;
  qxMediaResource* firstMovie;
  qxMediaResource* firstActor;
  qxMediaResource* firstSound;
  qxMediaResource* firstMCIScript;
  qxPictograph* firstPictograph;
  qxItemStyle* defaultStyle;
  qxLayoutRecord* layout;
  qxObject* textContext;
  qxObject* defaultText;
  qxObject* secondTextContext;
  LONG fileFields[4];  // the first is -32000 at creation
  CHAR name[30];
  LONG engineValue;
  qxPageSetup pageSetup;
  qxColor colors[4];  // the show's four pens: their colours ("CLC1" to "CLC4")
  SHORT options16[2];
  BYTE optionBytes[4];  // and their widths in pixels ("BYS1" to "BYS4")
  BYTE optionByte;
  LONG optionZero;
  LONG options32[3];
  LONG preferences[4];
  qxScaleRecord scale;
  qxColorScheme* scheme;
  qxDataLink* firstDataLink;
  void* chartEngine;
  qxChartHead* firstChart;
  LONG webZeros[3];
  LONG webSizes[2];
  LONG webOne;
  qxColor webColor;
  LONG webOnes[2];
  void* buffers[9];
  void* undoManager;
  qxItem* currentItem;
  LONG changeStamp;
  void* hostDocument;
  // Show options read by qxPlay; set through the options exports.
  LONG showOptions[4];
  LONG playContinuously;
  LONG fitToScreen;
  LONG displayControlPanel;
  LONG hidePens;
  LONG waitForInput;
  LONG advanceSwitches;  // 0x1 a left click advances, 0x2 Enter does (the file's "BLCN", "BLAE")
  signed char cursorMode;
  // The names in the page lists, built when a page is first named; constructed in place by objAlloc.
  std::unique_ptr<PageNames> pageNames;
  // The web addresses of the last link check, made on first use.
  std::unique_ptr<qxLinkTable> linkTable;
  // The text styles' formats as last read, made on first use.
  std::unique_ptr<qxStyleFormats> styleFormats;
  qxPresentationFile file;
  // Document information: its five values and whether any was given; its
  // eight texts are buffers 1 to 8.
  LONG documentValues[5];
  LONG hasDocumentInfo;
  // Show option words beside the named ones above (#88, #89).
  BYTE optionGroupC[4];
  LONG option8;
  SHORT option8Value;
  LONG option11;
  LONG option13;
  qxPage* pendingPreview;  // the page whose preview is built in idle time
  void* fontUseStep;        // the next record of the font-use count under way, none when done
};

// A handle standing for several objects of one member type.
struct qxObjectList {
  DWORD type;
  LONG kind;  // 0 selection view, 1 live walk, 2 pointer list, 3 internal selection view
  DWORD memberType;
  LONG classOnly;
  void* selection;
  std::vector<qxObject*> pointers;  // constructed in place by objAlloc
  qxIterator walk;
  qxObject* container;
};

constexpr LONG kListSelection = 0;
constexpr LONG kListWalk = 1;
constexpr LONG kListPointers = 2;
constexpr LONG kListInternalSelection = 3;
