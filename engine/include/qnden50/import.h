// The import plug-in boundary: a plug-in is a shared library exporting
// ordinals 3 (impSetServices), 4 (impImportFile) and 5 (impFreeResult); the
// engine hands it this table of services through which it builds slides,
// masters and items in the target presentation. Records that cross the
// boundary are packed; pointers are native width.
#pragma once

#include <platform/types.h>
#include <qnden50/objects.h>

#pragma pack(push, 1)

// Slots 2 and 3.
struct qxImportDocInfo {
  LONG pageRect[4];
  CHAR name[31];
  CHAR path[255];
  LONG windowColor;
};

// Slot 16: the scheme's name and eight colour words.
struct qxImportScheme {
  CHAR name[32];
  DWORD colors[8];
};

struct qxImportPicture;

// The style record of an item or a page background.
struct qxImportStyle {
  DWORD colors[6];  // fill, line and shadow foreground and background colour words
  LONG penWidth;    // 16.16 inches
  LONG penHeight;
  LONG shadowX;
  LONG shadowY;
  LONG lineSize;
  LONG arrowLength;
  LONG arrowWidth;
  LONG arrowNotch;
  BYTE arrowKind;
  BYTE fillPattern;
  BYTE linePattern;
  BYTE shadowPattern;
  WORD showState;
  BYTE flipOptions;
  LONG gradient;             // non-zero: the fields below give a gradient
  SHORT gradientKind;
  LONG colorCount;           // at least 1 for a gradient
  LONG multiColor;
  const DWORD* gradientColors;
  const WORD* positions;     // 0 to 0x8000, one a colour, or null
  LONG focusGiven;
  LONG focus[4];             // left, top, right, bottom in thousandths
  LONG shade;                // of a one-colour gradient
  qxImportPicture* picture;         // a picture fill's record, or null
  LONG pictureFill;                 // non-zero: the fill picture is tiled
  SHORT rotation;            // degrees, counter-clockwise
};

// A picture record: of a picture item (kind 9), a picture fill or an OLE
// object's presentation picture.
struct qxImportPicture {
  DWORD flags;     // 1 a DIB, 4 a Windows metafile, 8 an imported picture, 0x8000 a file name
  HGLOBAL dib;
  HGLOBAL metafile;
  LONG id;         // the plug-in's number of an imported picture (flag 8)
  CHAR fileName[128];
  WORD recolorCounts[2];
  void* recolorTable;
};

// A button item's record (kind 16): its style value and label.
struct qxImportButton {
  LONG style;
  LPCSTR label;  // may be null
};

// An OLE object item's record (kind 61).
struct qxImportOle {
  CHAR reserved[260];
  CHAR sourceName[260];   // taken when the next one is empty
  CHAR sourceName2[260];
  CHAR compoundFile[260]; // empty: the presentation's file
  CHAR storage[260];      // the object's storage in that file
  qxImportPicture* picture;  // the object's presentation picture, or null
};

// A colour record of the text slots: red, green, blue and a colour-scheme link.
struct qxImportColor {
  BYTE red;
  BYTE green;
  BYTE blue;
  BYTE link;  // bits 0-4 the scheme entry (0 none), bits 5-6 its shade
};

// Slot 47: a tab stop.
struct qxImportTab {
  LONG kind;      // 1, 2 or 3; any other value is the default kind
  LONG position;  // points
};

// Slots 15 and 21: an item's build effect. Parameters of 16 bits stand in
// 32-bit fields.
struct qxImportEffect {
  LONG kind;             // non-zero: the item has a build effect
  LONG params[3];        // packed into the transition's parameter words with params2
  LONG reserved;
  LONG param4;
  SHORT code;            // the effect code when kind is 0
  LONG values[2];
  LONG interactionOnStep;
  LONG switch4;          // item effect flag 4
  LONG switch2;          // item effect flag 2
  LONG params2[2];
  LONG motionPath;
  LONG pathKind;         // the transition the path starts from; 9 none
  LONG switch8;          // item effect flag 8
  LONG itemSwitch;
  LONG stepTime;         // milliseconds; 0 the default
  LONG delay;
  LONG soundDelay;
  LONG buildOrder;       // 0 the next free one
  LONG soundId;
  LONG chartBuildMode;   // 0 none, 2 to 5, other
};

// Slots 21 and 61: what clicking the item (or a text range) does.
struct qxImportInteraction {
  LONG action;  // low byte 1 to 13; flags 0x100 sound, 0x200 play the item, 0x400, 0x800
  LONG target;
  LONG second;
  LONG soundId;
  LONG reserved;
  LPCSTR text;  // a file, address or command line
};

// Slot 4: a medium the plug-in adds; its identifier is the plug-in's number for it.
struct qxImportMedia {
  LONG kind;  // 1 sound, 2 PNG picture, 3 metafile picture, 4 the same deflated, 5 movie file
  LONG stream;
  LONG position;
  LONG length;
  LONG width;
  LONG height;
  LONG id;
  CHAR name[31];
};


// Slot 80 and the chart case of slot 18: a chart bound to a datasheet of
// slot 81. Each field feeds the chart attribute named beside it.
struct qxImportChartFont {
  DWORD color;
  BYTE style;  // bit 0, bit 1, bit 2: attributes 128, 127, 126
  CHAR face[33];
  SHORT size;
};

// One chart element's style; lengths in 16.16 inches.
struct qxImportChartStyle {
  DWORD colors[6];  // fill, line and shadow foreground and background colour words
  LONG shadowX;
  LONG shadowY;
  LONG lineWidth;
  BYTE fillPattern;
  BYTE linePattern;
  BYTE shadowPattern;
  BYTE flags;  // bit 0 shown, bits 1 and 2 show-state bits 2 and 4
};

struct qxImportChartScale {
  SHORT values[4];  // attributes 7, 9, 8, 15
  BYTE flags;       // bits 0 to 4: 17 to 21; bits 5 and 6: 10 and 11
  BYTE value[8];    // attribute 22
  CHAR decimalPoint[2];
  CHAR thousands[2];
  CHAR currency[2];
  BYTE reserved[6];
};

struct qxImportChartAxis {
  qxImportChartFont labelFont;  // target 0x200 << axis
  qxImportChartFont titleFont;  // target 0x10 << axis
  qxImportChartStyle styles[3];
  CHAR title[50];
  WORD switches;
  SHORT value30;
  SHORT value31;
  BYTE value41[8];
  BYTE value42[8];
  BYTE value37[8];
  BYTE value38[8];
  qxImportChartScale scale;
};

struct qxImportChartSeries {
  qxImportChartStyle style;
  BYTE reserved[3];
  BYTE value60;
  BYTE value122;
};

struct qxImportChart {
  WORD type;  // attribute 1
  LONG value78;
  BYTE value51;
  BYTE value132;
  BYTE value50;
  BYTE values52[6];  // attributes 52 to 57
  SHORT value58;
  BYTE value59;
  BYTE value61;
  BYTE value62;
  DWORD switchesA;
  DWORD switchesB;
  LONG values72[3];  // attributes 72 to 74
  SHORT angles[3];   // with switch A bit 9 the first two bytes are two signed angles
  signed char perspective;
  SHORT value77;
  SHORT value111;
  SHORT value112;
  SHORT value138;
  LONG value133;
  BYTE value134[8];
  LONG value135;
  BYTE value136[8];
  BYTE kindIndex;  // attribute 48 through the list 10, 0, 2, 1, 9, 5, 6, 4, 8
  SHORT value49;
  qxImportChartFont legendFont;   // target 8
  qxImportChartStyle chartStyle;  // element style 1
  qxImportChartFont titleFonts[3];  // targets 1, 2, 4
  CHAR titles[3][50];
  qxImportChartAxis axes[4];
  qxImportChartStyle styles2[3];  // element styles 2 to 4
  qxImportChartScale scale;       // scale target 256
  qxImportChartFont fonts[3];     // targets 0x2000, 0x4000, 0x100
  qxImportChartStyle styles5[5];  // element styles 5, 8, 9, 6, 7
  LONG value108;
  LONG value109;
  qxImportChartSeries series[32];
  DWORD datasheet;
  SHORT range[4];
  BYTE reserved[12];
};

#pragma pack(pop)

static_assert(sizeof(qxImportChartFont) == 40 && sizeof(qxImportChartStyle) == 40);
static_assert(sizeof(qxImportChartScale) == 29 && sizeof(qxImportChartAxis) == 317);
static_assert(sizeof(qxImportChartSeries) == 45 && sizeof(qxImportChart) == 3641);
static_assert(sizeof(qxImportEffect) == 94 && sizeof(qxImportColor) == 4);

struct qxShapeOutline;

// The plug-in's ordinals.
typedef LONG (*impSetServicesProc)(struct qxImportServices* services);
typedef LONG (*impImportFileProc)(LONG reserved, LPCSTR fileName, LONG reserved2, LONG_PTR* result,
                                  qxObject** presentation, LONG* scratch);
typedef void (*impFreeResultProc)(LONG_PTR result);

// 84 slots in slot order; reserved slots and those this engine does not
// offer are null.
struct qxImportServices {
  qxObject* (*impNewPresentation)();                                                        // 0
  LONG (*impFreePresentation)(qxObject* presentation);                                      // 1
  void (*impSetDocumentInfo)(const qxImportDocInfo* info);                                  // 2
  void (*impGetDocumentInfo)(qxImportDocInfo* info);                                        // 3
  LONG (*impAddMedia)(qxImportMedia* media);                                                // 4
  qxObject* (*impNewMaster)(LPCSTR name, qxObject* subPage, const qxImportStyle* style);    // 5
  qxObject* (*impNewSlide)(LPCSTR name, qxObject* master, qxObject* subPage, const qxImportStyle* style);  // 6
  LONG (*impFreePage)(qxObject* page);                                                      // 7
  qxObject* (*impCopyPage)(qxObject* page);                                                 // 8
  LONG (*impSetPageMaster)(qxObject* page, qxObject* master);                               // 9
  LONG (*impAttachSubPage)(qxObject* page, qxObject* subPage);                              // 10
  LONG (*impSetPageTiming)(qxObject* page, LONG milliseconds, LONG automatic);              // 11
  LONG (*impSetPageName)(qxObject* page, LPCSTR name);                                      // 12
  LONG (*impSetPageBackground)(qxObject* page, const qxImportStyle* style);                 // 13
  void (*impSetPageTransition)(LONG effect, LONG value1, LONG value2, LONG value3, LONG sound);  // 14
  void (*impSetNextItemEffect)(const qxImportEffect* effect);                              // 15
  LONG (*impSetPageColorScheme)(qxObject* page, const qxImportScheme* scheme);              // 16
  DWORD (*impSchemeColor)(LONG index);                                                      // 17
  qxObject* (*impAddItem)(const LONG* bounds, LONG kind, LONG placeholder, const qxImportStyle* style,
                          void* kindData, LONG reserved);                                   // 18
  void* reserved19;                                                                         // 19
  LONG (*impSetItemBounds)(qxObject* item, const LONG* bounds);                             // 20
  LONG (*impSetItemEffect)(qxObject* item, const qxImportEffect* effect, LONG exit,
                           const qxImportInteraction* interaction);                         // 21
  qxObject* (*impBeginGroup)(LONG reserved);                                                // 22
  LONG (*impEndGroup)();                                                                    // 23
  LONG (*impSetItemMasterItem)(qxObject* item, qxObject* masterItem);                       // 24
  void (*impTextNop)(LONG a, LONG b);                                                       // 25
  void (*impFreeText)(qxObject* instance);                                                  // 26
  qxObject* (*impNewText)(LONG reserved, LONG reserved2, LONG copyStyles);                  // 27
  qxObject* (*impSetTextWrap)(qxObject* instance, LONG on);                                 // 28
  qxObject* (*impNewTextWith)(LPCSTR text, LONG reserved, LONG reserved2, LONG copyStyles); // 29
  LONG (*impSelectText)(qxObject* instance, LONG first, LONG last);                         // 30
  LONG (*impSetTextFont)(qxObject* instance, LPCSTR face, LONG reserved, LONG charSet, LONG pitchAndFamily);  // 31
  void (*impSetTextSize)(qxObject* instance, LONG size);                                    // 32
  void (*impSetTextStyleBits)(qxObject* instance, LONG bits);                               // 33
  void (*impSetTextColor)(qxObject* instance, const qxImportColor* color);                  // 34
  LONG (*impSetTextLineSpacing)(qxObject* instance, LONG value);                            // 35
  void* reserved36;                                                                         // 36
  LONG (*impSetTextAlignment)(qxObject* instance, LONG flags);                              // 37
  LONG (*impSetTextIndent)(qxObject* instance, LONG reserved, LONG reserved2, LONG which, LONG value);  // 38
  LONG (*impSetTextCharSpacing)(qxObject* instance, LONG value);                            // 39
  void* reserved40[2];                                                                      // 40, 41
  void (*impClearText)(qxObject* instance);                                                 // 42
  LONG (*impSetText)(qxObject* instance, CHAR* text, LONG reserved);                        // 43
  void (*impFinishText)(qxObject* instance);                                                // 44
  void* reserved45[2];                                                                      // 45, 46
  void (*impSetTextTabs)(qxObject* instance, const qxImportTab* tabs, LONG count);          // 47
  LONG (*impTextLength)(qxObject* instance);                                                // 48
  void (*impSetStyleFont)(qxObject* instance, LONG target, LONG bullet, LPCSTR face, LONG charSet,
                          LONG pitchAndFamily);                                             // 49
  void (*impSetStyleSize)(qxObject* instance, LONG target, LONG bullet, LONG size);         // 50
  void (*impSetStyleColor)(qxObject* instance, LONG target, LONG bullet, const qxImportColor* color);  // 51
  void (*impSetStyleAlignment)(qxObject* instance, LONG target, LONG value);                // 52
  void (*impSetStyleBits)(qxObject* instance, LONG target, LONG bits, LONG bullet);         // 53
  void (*impSetStyleBullet)(qxObject* instance, LONG target, LONG character);               // 54
  void (*impSetStyleLineSpacing)(qxObject* instance, LONG target, LONG value);              // 55
  void (*impSetStyleParaSpacing)(qxObject* instance, LONG target, LONG value);              // 56
  void (*impSetStyleCharSpacing)(qxObject* instance, LONG target, LONG value);              // 57
  LONG (*impSetStyleIndent)(qxObject* instance, LONG target, LONG which, LONG value);       // 58
  void (*impApplyTextStyle)(qxObject* instance, LONG target);                               // 59
  LONG (*impGetTextOutlineLevel)(qxObject* instance);                                       // 60
  void (*impSetTextInteraction)(qxObject* instance, const qxImportInteraction* interaction);  // 61
  qxObject* (*impSetTextAnchorFlags)(qxObject* instance, LONG on);                          // 62
  qxObject* (*impCloneText)(qxObject* instance);                                            // 63
  void (*impAddDocumentFont)(const void* data, LONG size, LPCSTR face);                     // 64
  LONG (*impOpenFile)(LPCSTR name, LONG reserved);                                          // 65
  LONG (*impOpenStorageStream)(LPCSTR file, LPCSTR stream);                                 // 66
  LONG (*impClose)(LONG handle);                                                            // 67
  LONG (*impRead)(LONG handle, void* buffer, LONG count);                                   // 68
  LONG (*impSeek)(LONG handle, LONG position, LONG origin);                                 // 69
  qxShapeOutline* (*impNewOutline)(LONG count);                                             // 70
  void (*impFreeOutline)(qxShapeOutline* outline);                                          // 71
  LONG (*impRotateOutline)(qxShapeOutline* outline, LONG tenths);                           // 72
  void* reserved73;                                                                         // 73
  void (*impAddOutlinePoint)(qxShapeOutline* outline, const LONG* point);                   // 74
  void (*impMirrorOutlineX)(qxShapeOutline* outline);                                       // 75
  void (*impMirrorOutlineY)(qxShapeOutline* outline);                                       // 76
  LONG (*impProgressBegin)(LONG total, HMODULE module, UINT stringId);                      // 77
  LONG (*impProgressUpdate)(LONG value);                                                    // 78
  LONG (*impProgressEnd)();                                                                 // 79
  void (*impInitChartRecord)(qxImportChart* record);                                        // 80
  DWORD (*impNewDatasheet)();                                                               // 81
  void (*impSetCellValue)(DWORD sheet, LONG a, LONG b, const double* value);                // 82
  void (*impSetCellText)(DWORD sheet, LONG a, LONG b, LPCSTR text);                         // 83
};
static_assert(sizeof(qxImportServices) == 84 * sizeof(void*));
