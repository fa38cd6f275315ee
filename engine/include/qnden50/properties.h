// Attribute records and entry points of the object kinds' own properties,
// item styles, interactions, presentation options, resource usage,
// references and page setups. Switches, states and values are packed on
// 2-byte boundaries; the framework strings and arrays that follow them
// (owned by the caller) sit at their own alignment, in a record derived
// from the packed part, since their members cannot run from a 2-byte
// boundary.
#pragma once

#include <platform/afx.h>
#include <qnden50/objects.h>

#pragma pack(push, 2)

// One of a presentation's page setups (#112, #113): setups 0 slides,
// 1 handouts, 2 outlines and 3; measures in unit 1 on a get.
struct qxPageSetupFields {
  LONG setup;
  LONG all;
  WORD leftState;
  WORD rightState;
  WORD topState;
  WORD bottomState;
  WORD headerOnState;
  WORD headerState;
  WORD footerOnState;
  WORD footerState;
  WORD sizeCodeState;
  WORD landscapeState;
  WORD widthState;
  WORD heightState;
  LONG headerOn;
  LONG footerOn;
  LONG sizeCode;
  LONG landscape;
  LONG reserved;
  qxMeasure left;
  qxMeasure right;
  qxMeasure top;
  qxMeasure bottom;
};

// The presentation's own properties (type 0x0200).
struct qxPresentationFields {
  LONG all;
  WORD ownerState;
  WORD showGridState;
  WORD snapState;
  WORD autoGridState;
  WORD gridXState;
  WORD gridYState;
  WORD linkOptionState;
  WORD underlineState;
  WORD linkColorOnState;
  WORD linkColorState;
  WORD modifiedState;
  WORD documentState;
  WORD currentItemState;
  void* owner;
  LONG showGrid;
  LONG snapToGrid;
  LONG autoGrid;
  qxMeasure gridX;
  qxMeasure gridY;
  LONG linkOption;
  LONG linksUnderlined;
  LONG linkColorOn;
  DWORD linkColor;  // a qxColor: red, green, blue, link byte
  LONG modified;
  qxObject* currentItem;
  LONG documentValue1;
  LONG documentValues[4];
  LONG reserved;
};

// A page's own properties (types 0x0300, 0x0301, 0x0303).
struct qxPageFields {
  LONG all;
  WORD soundState;
  WORD volumeState;
  WORD loopState;
  WORD nextSlideState;
  WORD nextMarkerState;
  WORD hiddenState;
  WORD printLayoutState;
  WORD contentsState;
  WORD topHtmlState;
  WORD bottomHtmlState;
  WORD extensionState;
  qxObject* sound;
  LONG volume;  // percent
  LONG loop;
  LONG_PTR nextSlide;  // 0 the following slide, -1 none, else a slide
  LONG_PTR nextMarker;
  LONG hidden;
  LONG printLayout;
  LONG contents;
  LONG reserved;
};

// A button's edge (type 0x0110).
struct qxButtonProps {
  LONG useDefaults;  // the presentation's default button edge
  LONG all;
  WORD shapeState;
  WORD insideState;
  WORD outsideState;
  WORD depthState;
  LONG shape;
  LONG inside;
  LONG outside;
  LONG depth;
};

// An internet component's parameters and texts (type 0x0145).
struct qxComponentFields {
  LONG all;
  WORD valueState;
  WORD reservedState;
  WORD textBState;
  WORD textAState;
  WORD textCState;
  WORD textDState;
  WORD textEState;
  WORD parametersState;
  WORD textListState;
  LONG value;
  LONG reserved;
};

// A marker's timing (0x0501), or a media timeline record's (0x0502), read only.
struct qxMarkerFields {
  LONG all;
  WORD nameState;
  WORD timeState;
  WORD positionState;
  WORD waitState;
  WORD hasWaitState;
  WORD valueState;
  LONG time;       // milliseconds
  SHORT position;  // 1/32000 of the slide's duration
  LONG forever;
  LONG wait;  // milliseconds
  LONG hasWait;
  LONG value;
  LONG reserved;
};

// An OLE item's record (0xFF08).
struct qxOleProps {
  LONG all;
  WORD objectState;
  WORD valueState;
  WORD verbState;
  void* object;
  LONG value;
  LONG showVerb;  // -1 none
};

// A gradient record's stops and kind (0xFF04).
struct qxGradientFields {
  LONG all;
  WORD multiColorState;
  WORD baseColorState;
  WORD intensityState;
  WORD stopsState;
  WORD kindState;
  WORD variantState;
  WORD kindValuesState;
  LONG multiColor;
  LONG intensity;  // 0 to 65535
  LONG kind;       // 0 to 5
  LONG variant;
  LONG kindValues[4];
  LONG reserved;
  DWORD baseColor;  // the engine colour's four bytes
};

// A shape outline's points (0xFF03).
struct qxOutlineFields {
  LONG all;
  WORD pointsState;
  BYTE reserved[4];
};

// A procedural texture record (0xFF05): its catalogue entry's parameters
// and colour tables.
struct qxTextureFields {
  LONG all;
  LONG randomise;  // set only
  WORD textureNameState;
  WORD nameState;
  WORD switch2State;
  WORD switch1State;
  WORD parameterNamesState;
  WORD parameterLimitsState;
  WORD parametersState;
  WORD hasSecondTableState;
  WORD firstTableState;
  WORD secondTableState;
  WORD numberState;
  WORD canRandomiseState;
  LONG switch2;
  LONG switch1;
  LONG hasSecondTable;
  SHORT number;
  LONG canRandomise;
  LONG reserved;
};

// A sound resource's port (0x0404): its kind, a CD track's range and its source.
// Names (#80, #81): the name state's high byte carries 0x01 (the kind fixes
// the name) and 0x02 (no name of its own: the text is a default).
struct qxNameFields {
  LONG all;
  WORD nameState;
  WORD kindState;
  qxObject* announce;  // set: the object whose presentation hears of a changed media reference
  LONG unused;
};
constexpr WORD kNameFixed = 0x0100;
constexpr WORD kNameDefault = 0x0200;

// An actor resource (0x0402): a rebuild of its frames with a new count,
// rotation and scaling; with the preview state a new detached actor instead.
struct qxActorProps {
  LONG all;
  void* notifyPort;
  WORD previewState;
  WORD states[8];  // frame count, cycle, start angle, end angle, direction, open end, start scale, end scale
  qxObject* newActor;
  SHORT frameCount;
  LONG cycleFrames;
  SHORT startAngle;
  SHORT endAngle;
  LONG direction;
  LONG openEnd;
  LONG startScale[2];  // percent
  LONG endScale[2];
};

// A text object's ruler (0x0407): indents and tab stops of the current paragraph.
struct qxRulerFields {
  LONG all;
  WORD state;
  BYTE reserved[4];
};

struct qxSoundFields {
  LONG all;
  LONG kind;  // 1 wave, 2 MIDI, 3 CD track, 4 stream, 5 other; read and written whatever the states
  WORD rangeState;
  WORD reservedState;
  WORD startState;
  WORD endState;
  WORD sourceState;
  BYTE cdRange[28];
  LONG hasRange;
  LONG start;  // track, minutes, seconds, frames from the low byte up
  LONG end;
  LONG reserved;
};

// An MCI script resource (0x0406): its value, name and four command sections.
struct qxMciFields {
  LONG all;
  WORD valueState;
  WORD nameState;
  WORD sectionStates[4];  // beginning, entry, exit, ending
  LONG value;
  LONG reserved;
};

// A 3D text record (0x050A): its name, its two embedded files and its main file.
struct qx3DTextFields {
  LONG all;
  WORD nameState;
  WORD firstFileState;
  WORD secondFileState;
  WORD mainFileState;
  SHORT reservedShort;
  LONG reserved;
};

// An item's interaction (#92, #93).
struct qxActionFields {
  LONG all;
  WORD noneState;
  WORD triggerState;
  WORD keyState;
  WORD finishState;
  WORD pauseState;
  WORD soundState;
  WORD volumeState;
  WORD actionState;
  WORD controlledState;
  WORD hideState;
  WORD commandState;
  WORD movieCommandState;
  WORD text1State;
  WORD text2State;
  WORD text3State;
  WORD flowState;
  WORD valueAState;
  WORD valueBState;
  WORD markerState;
  WORD webAddressState;
  WORD text4State;
  WORD text5State;
  WORD optionState;
  WORD fingerState;
  WORD text6State;
  WORD triggerLookState;
  WORD rolloverLookState;
  WORD alternateState;
  WORD pauseVariantState;
  WORD rangeLinkState;
  WORD valueCState;
  LONG none;     // 1: the object has no interaction; a set removes it
  LONG trigger;  // 1 click, 2 double click, 4 right click, 8 right double click, 0x10 the key
  LONG keyCode;
  LONG keyModifiers;  // 1 Shift, 2 Ctrl, 4 Alt
  LONG scanCode;
  LONG finishSlide;
  LONG pauseMode;  // 0 none, 1 until an interactive object fires, 2 until any input
  LONG soundCode;  // 0 the sound, 1 the system beep
  qxObject* sound;
  LONG reserved1;
  LONG volume;
  LONG action;
  qxObject* controlled;
  LONG hideUntilTriggered;
  LONG command;
  LONG movieCommand;
  LONG flow;
  LONG_PTR valueA;  // slides of flow codes 6 and 25
  LONG_PTR valueB;
  qxObject* marker;
  LONG option;
  LONG pointingFinger;
  LONG triggerLook;   // 0 normal, 1 depressed, 2 shaded, 3 highlighted
  LONG rolloverLook;  // the same, or 4 the alternate image
  qxObject* alternateImage;
  LONG pauseVariant;
  LONG rangeLink;
  LONG valueC;
  LONG reserved2;
};

// Fill kinds of qxStyleAttrs.
enum qxFillKind : LONG {
  qxFillNone = 0,
  qxFillSpecial = 1,
  qxFillColors = 2,    // fillColor1, and fillColor2 for gradients
  qxFillModeByte = 3,  // fillData carries the mode byte
  qxFillPattern = 4,   // fillData: a data pair of pattern bits
  qxFillTexture = 5,   // fillData: a texture description
  qxFillPicture = 6,   // fillData: a picture resource
};

// The drawing style of items, page backgrounds and item styles (#86, #87):
// fill, line, shadow and display switches; measures in twips.
struct qxStyleAttrs {
  qxObject* announce;  // set only: the view port named in the notices
  LONG unused1;
  LONG all;
  WORD fillKindState;
  WORD fillDataState;
  WORD fillColor1State;
  WORD fillColor2State;
  WORD fillSwitchState;
  WORD fillValueState;
  WORD lineKindState;
  WORD lineModeState;
  WORD lineColor1State;
  WORD lineColor2State;
  WORD lineMeasureStates[3];
  WORD styleSwitch1State;
  WORD styleSwitch2State;
  WORD styleMeasureStates[3];
  WORD shadowKindState;
  WORD shadowModeState;
  WORD shadowColor1State;
  WORD shadowColor2State;
  WORD shadowOffsetXState;
  WORD shadowOffsetYState;
  WORD display10State;
  WORD flipHState;
  WORD flipVState;
  WORD display6State;
  WORD display7State;
  WORD transparencyState;
  WORD hasMediaState;
  WORD display8State;
  WORD pointCountState;
  WORD display12State;
  WORD hiddenState;
  WORD layerState;
  LONG fillKind;  // qxFillKind
  void* fillData;  // the mode byte, a copy of the pattern data pair, the texture description or the picture
  LONG fillSwitch;
  LONG fillValue;
  LONG lineKind;  // 0 none, 1 line, 2 line with a mode byte
  LONG lineMode;
  LONG styleSwitch1;
  LONG styleSwitch2;
  LONG shadowKind;
  LONG shadowMode;
  LONG display10;
  LONG flipH;
  LONG flipV;
  LONG display6;
  LONG display7;
  LONG transparency;
  LONG hasMedia;
  LONG display8;
  LONG pointCount;
  LONG display12;
  LONG hidden;
  LONG layer;
  LONG unused2;
  DWORD fillColor1;  // qxColor records
  DWORD fillColor2;
  DWORD lineColor1;
  DWORD lineColor2;
  qxMeasure lineMeasures[3];
  qxMeasure styleMeasures[3];
  DWORD shadowColor1;
  DWORD shadowColor2;
  qxMeasure shadowOffsetX;
  qxMeasure shadowOffsetY;
};

// The presentation's show options (#88, #89).
struct qxOptionsAttrs {
  LONG all;
  WORD reserved1;
  WORD optionStates[7];  // options 1 to 7
  WORD groupAStates[4];
  WORD groupBStates[4];
  WORD groupCStates[4];
  WORD laterStates[9];  // options 8 to 16
  WORD reserved2[2];
  LONG options[7];  // options 1 to 7
  LONG groupC[4];
  LONG option8;       // inverted word
  LONG option8Value;  // x 1000
  LONG laterOptions[8];  // options 9 to 16
  LONG reserved3;
  LONG groupA[4];
  qxMeasure groupB[4];  // unit 3, base 100
};

// Whether and by which items a resource is used (#139).
struct qxUsageAttrs {
  WORD all;
  WORD inUseState;
  WORD usersState;
  WORD refusedState;  // always refused
  WORD countState;
  LONG inUse;
  qxObject* users;  // an object list the caller disposes, or null
  LONG count;
};

// State numbers of the transition record, one a field in the order the
// engine reports them; the state of number n is states[n - 1]. A codeN
// field holds a value of the effect of code N alone.
enum qxTransitionState : int {
  qxTsTimed = 1,          // timed: the effect has a speed of its own
  qxTsDelay,              // delay: its speed
  qxTsGroupMode,          // groupMode
  qxTsCode,               // code: the effect
  qxTsCode6Value0,        // code6Value0: the tile shape
  qxTsCode6Value2,        // code6Value2: vertical tiles
  qxTsCode6Value3,        // code6Value3: horizontal tiles
  qxTsDirection,          // direction
  qxTsCode5Value,         // code5Value: the pattern
  qxTsCode2Value1,        // code2Value1: the block width
  qxTsCode2Value2,        // code2Value2: the block height
  qxTsCode2Flags,         // code2Flags: the randomness
  qxTsCode10Flags,        // code10Flags: the slider effect
  qxTsCode4Switch1,       // code4Switch1: cover
  qxTsCode4Switch2,       // code4Switch2: uncover
  qxTsCode4Mode,          // code4Mode: the orientation
  qxTsCode4Amount,        // code4Amount: the blinds' count
  qxTsCode3Value,         // code3Value: the fade colour
  qxTsCode6Flag,          // code6Flag: the tiles fade
  qxTsCode6Value2Second,  // code6Value2Second: the blinks' count
  qxTsCode11Value2,       // code11Value2: the centre of rotation
  qxTsCode11Switches,     // code11Switches[0], then [1] and [2]: the axes
  qxTsCode11Values6 = qxTsCode11Switches + 3,    // code11Values6[0 to 2]
  qxTsCode11Value1High = qxTsCode11Values6 + 3,  // code11Value1High: the rotation effect
  qxTsCode11Values3,                             // code11Values3[0 to 2]: the angles
  qxTsOrigin = qxTsCode11Values3 + 3,            // origin: text-build option B
  qxTsSeparation,                                // option A
  qxTsEnding,                                    // option C
  qxTsPause,                                     // option D
  qxTsDim,                                       // option E
  qxTsHighlight,                                 // option F
  qxTsColour,                                    // option G
  qxTsSound,                                     // qxTransitionAttrs::sound, the last
};
static_assert(qxTsSound == 39, "the transition record holds 39 state words");

// The transition effect of an item or a page (#102, #103).
struct qxTransitionFields {
  LONG all;
  LONG exit;  // items: non-zero addresses the exit effect
  WORD states[qxTsSound];
  LONG timed;
  LONG delay;
  LONG groupMode;
  LONG code;
  LONG code6Value0;
  LONG code6Value2;
  LONG code6Value3;
  LONG direction;
  LONG code5Value;
  LONG code2Value1;
  LONG code2Value2;
  LONG code2Flags;
  LONG code10Flags;
  LONG code4Switch1;
  LONG code4Switch2;
  LONG code4Mode;
  LONG code4Amount;
  LONG code11Value2;
  LONG code3Value;
  LONG code6Flag;
  LONG code6Value2Second;
  LONG code11Switches[3];
  LONG code11Values6[3];
  LONG code11Value1High;
  LONG code11Values3[3];
  LONG origin;      // option B
  LONG separation;  // option A
  LONG ending;      // option C
  LONG pause;       // option D
  LONG dim;         // option E
  LONG highlight;   // option F
  LONG colour;      // option G
};

// State words of the media record, in order.
enum qxMediaField {
  qxMfFormat,
  qxMfAvailability,
  qxMfSource,
  qxMfAddress,
  qxMfLoop,
  qxMfDuration,
  qxMfVolume,
  qxMfWaveFormat,
  qxMfFrameCount,
  qxMfSpeed,
  qxMfColourDepth,
  qxMfTransparent,
  qxMfTransparentColour,
  qxMfCanBeTransparent,
  qxMfBitmap,
  qxMfFileSize,
  qxMfFieldCount
};
static_assert(qxMfFieldCount == 16, "the media record holds sixteen state words");

// What the host shows about a media item or resource (#100, #101).
struct qxMediaFields {
  LONG all;
  WORD states[qxMfFieldCount];
  LONG format;
  LONG availability;
  LONG loop;
  LONG duration;  // milliseconds
  LONG volume;    // percent
  LONG waveFormat[3];  // stereo flag, bits per sample, sample rate
  LONG frameCount;
  LONG speed;
  LONG colourDepth;
  LONG transparent;
  LONG canBeTransparent;
  HGLOBAL bitmap;
  LONG fileSize;
  LONG reserved;
};

#pragma pack(pop)

// Program, arguments and working directory hold at most 259 characters each.
constexpr int kActionTextMax = 259;

struct qxActionProps : qxActionFields {
  CString text1;
  CString text2;
  CString text3;
  CString webAddress;
  CString text5;
  CString text6;
  CString text4;
};

struct qxPresentationProps : qxPresentationFields {
  CString texts[8];
};

struct qxPageProps : qxPageFields {
  CString topHtml;
  CString bottomHtml;
  CString extension;  // without its dot
};

struct qxComponentProps : qxComponentFields {
  CString textA;
  CString textB;
  CString textC;
  CString textD;
  CString textE;
  CPtrArray parameters;  // of qxComponentParameter, which the caller deletes
  CStringArray textList;
};

// One parameter of an internet component as a get hands it to the caller.
struct qxComponentParameter {
  CString texts[4];
  LONG values[4];
  SHORT last;
};

struct qxGradientProps : qxGradientFields {
  CDWordArray stopColors;
  CWordArray stopPositions;  // 0 to 0x8000
};

// One point of an outline: x and y.
struct qxOutlinePoint {
  qxMeasure x;
  qxMeasure y;
};

struct qxOutlineProps : qxOutlineFields {
  CArray<qxOutlinePoint, const qxOutlinePoint&> points;
};

using qxFloatArray = CArray<float, float>;

struct qxTextureProps : qxTextureFields {
  CString textureName;
  CString name;  // at most 30 characters on a set
  CStringArray parameterNames;
  qxFloatArray parameterMinimum;
  qxFloatArray parameterMaximum;
  qxFloatArray parameterThird;
  qxFloatArray parameterFourth;
  CWordArray parameterKinds;
  CWordArray parameterStates;
  qxFloatArray parameterValues;
  CDWordArray firstTableColors;
  CWordArray firstTablePositions;
  CDWordArray secondTableColors;
  CWordArray secondTablePositions;
};

struct qxNameAttrs : qxNameFields {
  CString name;
  CString kindName;
};

// Ruler entry kinds beside the tab stops' own (7 bits).
constexpr LONG kRulerLeftIndent = 5;
constexpr LONG kRulerFirstIndent = 6;
constexpr LONG kRulerRightIndent = 7;

// One entry of a ruler, made by the get and destroyed by the caller.
struct qxRulerEntry {
  qxMeasure position;
  LONG kind;
  LONG reserved;
  CString leader;  // its first character is the leader
};

struct qxRulerProps : qxRulerFields {
  CPtrList entries;  // of qxRulerEntry*
};

struct qxSoundProps : qxSoundFields {
  CString source;  // at most 253 characters on a set
};

struct qxMciProps : qxMciFields {
  CString name;  // at most 30 characters on a set
  CStringArray sections[4];  // one command a string
};

struct qx3DTextProps : qx3DTextFields {
  CString name;  // at most 30 characters on a set
  CString firstFile;
  CString secondFile;
  CString mainFile;
};

struct qxMarkerProps : qxMarkerFields {
  CString name;
};

struct qxPageSetupAttrs : qxPageSetupFields {
  CString header;
  CString footer;
  qxMeasure width;
  qxMeasure height;
};

extern "C" {

struct qxTransitionAttrs : qxTransitionFields {
  qxObject* sound;  // the effect's sound item
};

struct qxMediaProps : qxMediaFields {
  CString address;
  CString source;
  DWORD transparentColour;  // a qxColor
};

// Reads what the host shows about a media item or resource: its source, address, sizes, state and transparent
// colour.
QNDEN_API LONG qxGetMediaProperties(qxObject* object, qxMediaProps* attrs);
// Writes the media fields marked qxStateValid.
QNDEN_API LONG qxSetMediaProperties(qxObject* object, qxMediaProps* attrs);
// Of two sound items, 1 when the web export should prefer the first, else 0.
QNDEN_API LONG mediaPrefersFirst(qxObject* first, qxObject* second);
// Reads the entry and exit transitions of items or the transition of pages.
QNDEN_API LONG qxGetTransition(qxObject* object, qxTransitionAttrs* attrs);
// Writes the transition fields marked qxStateValid.
QNDEN_API LONG qxSetTransition(qxObject* object, qxTransitionAttrs* attrs);
// Reads the name of an object of any kind that has one.
QNDEN_API LONG qxGetObjectName(qxObject* object, qxNameAttrs* attrs);
// Renames the object; names of pages and resources stay unique in their presentation.
QNDEN_API LONG qxSetObjectName(qxObject* object, qxNameAttrs* attrs);
// The properties of the object's (or the list's member) type: 4 for a type without them.
QNDEN_API LONG qxGetObjectProperties(qxObject* object, void* record);
// Writes the properties record of the object's type.
QNDEN_API LONG qxSetObjectProperties(qxObject* object, void* record);

// Reads an item's interaction: what fires it, what it does and how the item answers the pointer.
QNDEN_API LONG qxGetInteraction(qxObject* object, qxActionProps* attrs);
// Writes the interaction fields marked qxStateValid.
QNDEN_API LONG qxSetInteraction(qxObject* object, qxActionProps* attrs);
// Reads the fill, line, shadow and display switches of items, page backgrounds and item styles; over a list,
// differing fields are qxStateMixed.
QNDEN_API LONG qxGetObjectStyle(qxObject* object, qxStyleAttrs* attrs);
// Writes the style fields marked qxStateValid (a fill kind with its data and colours). 2 for a pattern or
// texture fill without data, 19 out of memory.
QNDEN_API LONG qxSetObjectStyle(qxObject* object, qxStyleAttrs* attrs);
// Reads the presentation's show options.
QNDEN_API LONG qxGetPresentationOptions(qxObject* presentation, qxOptionsAttrs* attrs);
// Writes the show options marked qxStateValid.
QNDEN_API LONG qxSetPresentationOptions(qxObject* presentation, qxOptionsAttrs* attrs);
// Reads which slides and items use a resource, and how often.
QNDEN_API LONG qxGetResourceUsage(qxObject* object, qxUsageAttrs* attrs);
// Calls back (user value, object, kind) for each slide a presentation or page
// leads to (kind 0x0300) and each media reference (0xFF0A) until the callback answers 0.
using qxReferenceCallback = LONG (*)(LONG_PTR user, qxObject* object, DWORD kind);
// Walks the references of a presentation or page through the callback.
QNDEN_API LONG qxEnumReferences(qxObject* object, qxReferenceCallback callback, LONG_PTR user);
// Reads the page setups of a presentation's slides, handouts and notes.
QNDEN_API LONG qxGetPageSetup(qxObject* presentation, qxPageSetupAttrs* attrs);
// Writes the page setup fields marked qxStateValid.
QNDEN_API LONG qxSetPageSetup(qxObject* presentation, qxPageSetupAttrs* attrs);

}  // extern "C"
