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
  void* picture;             // a picture fill's record; not taken by this engine
  LONG pictureFill;
  SHORT rotation;            // degrees, counter-clockwise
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

#pragma pack(pop)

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
  void* impSetNextItemEffect;                                                               // 15
  LONG (*impSetPageColorScheme)(qxObject* page, const qxImportScheme* scheme);              // 16
  DWORD (*impSchemeColor)(LONG index);                                                      // 17
  qxObject* (*impAddItem)(const LONG* bounds, LONG kind, LONG placeholder, const qxImportStyle* style,
                          void* kindData, LONG reserved);                                   // 18
  void* reserved19;                                                                         // 19
  LONG (*impSetItemBounds)(qxObject* item, const LONG* bounds);                             // 20
  void* impSetItemEffect;                                                                   // 21
  qxObject* (*impBeginGroup)(LONG reserved);                                                // 22
  LONG (*impEndGroup)();                                                                    // 23
  LONG (*impSetItemMasterItem)(qxObject* item, qxObject* masterItem);                       // 24
  void (*impTextNop)(LONG a, LONG b);                                                       // 25
  void (*impFreeText)(qxObject* instance);                                                  // 26
  qxObject* (*impNewText)(LONG reserved, LONG reserved2, LONG copyStyles);                  // 27
  void* impSetTextWrap;                                                                     // 28
  qxObject* (*impNewTextWith)(LPCSTR text, LONG reserved, LONG reserved2, LONG copyStyles); // 29
  LONG (*impSelectText)(qxObject* instance, LONG first, LONG last);                         // 30
  void* impSetTextFont;                                                                     // 31
  void (*impSetTextSize)(qxObject* instance, LONG size);                                    // 32
  void* textAttributes[9];                                                                  // 33 to 41
  void (*impClearText)(qxObject* instance);                                                 // 42
  LONG (*impSetText)(qxObject* instance, CHAR* text, LONG reserved);                        // 43
  void* textLayout[4];                                                                      // 44 to 47
  LONG (*impTextLength)(qxObject* instance);                                                // 48
  void* textStyles[14];                                                                     // 49 to 62
  qxObject* (*impCloneText)(qxObject* instance);                                            // 63
  void* impAddDocumentFont;                                                                 // 64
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
  void* charts[4];                                                                          // 80 to 83
};
static_assert(sizeof(qxImportServices) == 84 * sizeof(void*));
