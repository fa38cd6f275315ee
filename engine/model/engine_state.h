// Process-wide state of the engine that the object model reads: screen
// resolution, the default page, the reference scale and the switches that
// start-up and the loader set.
#pragma once

#include "model/records.h"

// The preferences block: the targets of the preferences table.
struct EngPreferences {
  LONG optionA = 4;  // set to 4, 0 and 5 before every read; with the word
  LONG purgeUnusedBeforeSave = 0;  // after them, copied into new presentations
  LONG optionB = 5;
  LONG optionC = 0;
  LONG saveOnExit = 1;
  LONG useQuadTree = 1;
  LONG timedSave = 0;
  LONG timedSaveMinutes = 10;
  LONG saveCompressed = 1;
  LONG backupBeforeSave = 0;
  LONG savePreviews = 1;
  LONG savePreviewsOneOnly = 1;
  LONG promptFilePropsBeforeSave = 0;
  LONG fontClipOverride = 0;
  LONG fontClipValue = 0;
  LONG selectInRect = 0;
  LONG badRectangles = 0;
  LONG soundBufferSize = 44100;
  LONG clipboardEmbedFonts = 0;
};

struct EngState {
  LONG screenDpiX = 96;
  LONG screenDpiY = 96;
  LONG defaultPageWidth = 0x6AAAB;  // 16.16 inches: 640 pixels at 96 dpi
  LONG defaultPageHeight = 0x50000;
  qxPageSetup defaultPageSetup{};
  qxScaleRecord referenceScale{0, 0, 0x10000, 0x10000, 72, 72};
  EngPreferences preferences;
  HPALETTE enginePalette = 0;  // the palette clrToColorRef matches against
  HDC currentDC = 0;
  qxColor lastTextColor{};
  // Set by start-up.
  bool started = false;
  CHAR untitled[50] = {};
  CHAR memoryMessage[50] = {};
  DWORD lastMemoryWarning = 0;
  HCURSOR waitCursor = 0;
  HCURSOR arrowCursor = 0;
  HCURSOR currentCursor = 0;
  HCURSOR engineCursors[5] = {};
  HBITMAP scratchBitmap = 0;
  LONG presentationValue = 1;
  LONG sharedShowOption = 0;  // the show option all presentations share (#88, #89)
  bool suppressChanges = false;
  bool suppressNotices = false;
  qxPresentation* fileContext = nullptr;  // set while a presentation loads or saves
  qxPage* currentPage = nullptr;          // set by the loader and while drawing
};

EngState& engState();
// The engine's default colour scheme "Default".
const qxColorScheme& engDefaultScheme();
// The reference scale at the screen's resolution: what items are shown at.
qxScaleRecord engScreenScale();
// Recomputes the default page rectangle for the screen resolution.
void engRecomputeDefaultPage();
