// The slide show engine: start and end, stepping and scheduling, the slide
// timeline with its pauses and navigation, the tick, and item states.
#pragma once

#include "model/show_link.h"
#include "show/show_record.h"

// Kinds of shwApplyPalette: a new slide, back to the base palette.
constexpr LONG kShowPaletteSlide = 1;
constexpr LONG kShowPaletteReset = 4;
// On 256-colour displays: the engine palette for the show's slide, realised
// into its off-screen DCs (and its own DC except for a new slide).
void shwApplyPalette(LONG kind, shwShowRecord* show);

// Start and end.
LONG shwPlay(qxPage* first, const LONG params[25]);
LONG shwStartShow(qxPage* first, const LONG params[25]);
LONG shwEndShow(shwShowRecord* show);
void shwRescale(shwShowRecord* show, const qxScaleRecord* scale, LONG mode);
// The calls the records and the media loader reach a linked show through;
// each start registers them.
const ShowLinkCalls& shwLinkCalls();
// Creates or reuses the buffers for the current slide; 0 or 2100.
LONG shwMakeBuffers(shwShowRecord* show);

// Stepping, hold bits and scheduling.
LONG shwService(shwShowRecord* show);
LONG shwPlayerStep(shwShowRecord* show);
LONG shwHold(shwShowRecord* show, WORD code);
void shwSchedule(shwShowRecord* show, LONG reason);
void shwAddMediaKind(shwShowRecord* show, LONG kind, BOOL keep);

// The slide timeline.
LONG shwSlideDuration(const shwShowRecord* show);
void shwRunClock(shwShowRecord* show);
LONG shwSetPause(shwShowRecord* show, LONG kind, BOOL mediaPlay);
void shwSeek(shwShowRecord* show, LONG position, qxItem* item);
void shwCheckMarkers(shwShowRecord* show);
void shwGoToSlide(shwShowRecord* show, qxPage* slide, BOOL setTarget);
void shwNextSlide(shwShowRecord* show);
void shwPrevSlide(shwShowRecord* show);
void shwRefreshSlide(shwShowRecord* show);
BOOL shwGoToSlideIndex(shwShowRecord* show, LONG index);
LONG shwSlideIndex(const shwShowRecord* show, const qxPage* slide);
// Whether the show counts the slides each medium is used on (full-screen shows do).
BOOL shwCountsMediaUse(const shwShowRecord* show);
// Whether the show has gone past the item: its slide lies behind, or its exit is over.
BOOL shwItemPassed(const shwShowRecord* show, const qxItem* item);
qxPage* shwSlideAtIndex(const shwShowRecord* show, LONG index);
LONG shwAdvance(shwShowRecord* show, BOOL fromKey);
void shwToggleBlank(shwShowRecord* show);
void shwQuit(shwShowRecord* show);
qxPage* shwHistoryStep(shwShowRecord* show, LONG direction);
void shwRecordHistory(shwShowRecord* show);
qxPage* shwChooseNextSlide(shwShowRecord* show);
qxPage* shwNextVisible(const qxPage* slide);
qxPage* shwPrevVisible(const qxPage* slide);
LONG shwSpeedLevel(LONG speed);
LONG shwVolumeLevel(LONG volume);
void shwSetSpeedLevel(shwShowRecord* show, LONG level);
void shwSetVolumeLevel(shwShowRecord* show, LONG level);
LRESULT shwNotifyPanel(shwShowRecord* show, UINT message, WPARAM wparam, LPARAM lparam);

// The tick.
LONG shwPlayerTick(shwShowRecord* show);
void shwStartSlide(shwShowRecord* show);
void shwEnterSlide(shwShowRecord* show);

// Item states and drawing.
BOOL shwItemStateAt(shwShowRecord* show, const qxItem* item);
shwItemRun& shwRunOf(shwShowRecord* show, const qxItem* item);
void shwClassifyStaticItems(shwShowRecord* show, qxPage* page);
void shwPrepareSlideItems(shwShowRecord* show);
void shwItemPass(shwShowRecord* show, BOOL timed);
void shwDrawPass(shwShowRecord* show);
void shwDrawSlideItems(shwShowRecord* show, HDC dc);
// Draws the whole slide again (pen strokes go) and repaints the window from it.
void shwRedrawSlide(shwShowRecord* show);
// The rectangle an item is drawn in at its current step.
RECT shwItemDrawRect(shwShowRecord* show, const qxItem* item);
// The same for any item of a slide on show, through the build of its
// outermost group of kind 10; the frame (clipped by its groups when asked)
// when nothing builds.
void shwItemBuildRect(const qxItem* item, RECT* out, BOOL clipped);

// The show window's procedure.
LRESULT CALLBACK shwSlideShowWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
shwShowRecord* shwShowOf(const qxPresentation* presentation);
shwShowRecord* shwShowOfWindow(HWND window);

// Commands of the show window and its pop-up menu; 500 + n goes to the
// n-th visible slide.
constexpr UINT kShowPanelCommand = 496;
constexpr UINT kShowPauseCommand = 497;
constexpr UINT kShowContinueCommand = 498;
constexpr UINT kShowQuitCommand = 499;
constexpr UINT kShowMoreCommand = 1001;

// Keys, mouse and the pop-up menu.
BOOL shwOnKey(HWND window, UINT message, WPARAM key);
BOOL shwOnMouse(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
BOOL shwPopupMenu(shwShowRecord* show, BOOL suppress);
qxPage* shwMoreDialog(HWND window, shwShowRecord* show);
// Fills a 138-byte line; FALSE when there are no more.
using uiListFill = BOOL (*)(CHAR* line, void* data);
// Runs "IDDLG_MORE": the index of the chosen line, or -1.
LONG uiListDialog(HWND owner, const CHAR* caption, uiListFill fill, CHAR* text, void* data);

// Cursor, hot spots, tips and pen.
void shwUpdateCursor(shwShowRecord* show);
qxInteraction* shwFindInteraction(shwShowRecord* show, const qxItem* item, LONG lookup);
void shwTrackHotSpot(shwShowRecord* show, qxItem* item);
void shwHitTestItem(shwShowRecord* show, qxItem* item);
void shwSetHotSpotItem(shwShowRecord* show, qxItem* item);
// Marks the item for redraw when its interaction highlights it.
void shwMarkHighlightRedraw(shwShowRecord* show, const qxItem* item);
void shwShowTip(shwShowRecord* show, const CHAR* text);
void shwUpdateTip(shwShowRecord* show);
BOOL shwPenStroke(shwShowRecord* show, LONG x, LONG y, LONG phase);
