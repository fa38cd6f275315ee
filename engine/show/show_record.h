// The running slide show: its parameters, its record and the run-time state
// it keeps for the items of the slide on screen.
#pragma once

#include <platform/gdi.h>
#include <platform/user.h>
#include <qndul50/crt_rand.h>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/records.h"
#include "show/effects.h"
#include "show/scrolling.h"
#include "show/voices.h"

// Indexes of the 25 parameter words a show starts from.
namespace show_param {
constexpr int kNoSound = 0;
constexpr int kPlayMovies = 1;
constexpr int kExtraBuffers = 2;
constexpr int kLoop = 3;
constexpr int kWindowed = 4;
constexpr int kFullScreen = 5;
constexpr int kFitToWindow = 6;
constexpr int kWindowRect = 7;
constexpr int kPanelAtStart = 12;
constexpr int kKioskInput = 13;
constexpr int kWaitAtSlideEnd = 14;
constexpr int kRecordNarration = 15;
constexpr int kNarrationFormat = 16;
constexpr int kDefaultAdvance = 17;
constexpr int kCursorMode = 18;
constexpr int kSingleSlide = 19;
constexpr int kHostPanel = 20;
constexpr int kParentWindow = 21;
constexpr int kStarted = 22;
constexpr int kMuteWhenInactive = 24;
constexpr int kCount = 25;
}  // namespace show_param

// Hold bits: while any is set the slide clock stands still.
namespace hold {
constexpr WORD kSet = 1;
constexpr WORD kRelease = 2;
constexpr WORD kRebase = 3;
constexpr WORD kClearAll = 0xFFFF;
constexpr WORD kInactive = 0x10;
constexpr WORD kPen = 0x20;
constexpr WORD kPaused = 0x40;
constexpr WORD kMenu = 0x80;
constexpr WORD kSlideWork = 0x100;
constexpr WORD kInteraction = 0x200;
constexpr WORD kMovieStart = 0x400;
constexpr WORD kMediaPause = 0x800;
constexpr WORD kPausesMedia = 0x890;
}  // namespace hold

constexpr SHORT kEndOfSlide = 32000;
constexpr SHORT kNever = 32001;
constexpr LONG kNormalSpeed = 0x10000;
constexpr LONG kInitialVolume = 0x4000;
constexpr DWORD kNoPause = 0x7FFFFFFE;
constexpr DWORD kPauseForever = 0x7FFFFFFF;
constexpr int kMediaSlots = 10;

// Build states of items.
namespace build_state {
constexpr BYTE kHidden = 0;
constexpr BYTE kEntering = 1;
constexpr BYTE kShown = 2;
constexpr BYTE kLeaving = 3;
constexpr BYTE kStatic = 4;
}  // namespace build_state

struct trnInstance;

// What the show keeps for one item while its slide plays.
struct shwItemRun {
  BYTE state = build_state::kHidden;
  SHORT numerator = 0;
  SHORT denominator = 1;
  WORD runFlags = 0;
  shwMotionRecord entry{};
  shwMotionRecord exit{};
  LONG entryCode = 0;
  LONG exitCode = 0;
  BOOL drawn = FALSE;
  RECT drawnRect{};
  void* player = nullptr;  // a movie item's player for this slide
  // An actor item's current frame and when it became current (timeGetTime).
  qxMediaInstance* frame = nullptr;
  DWORD frameStart = 0;
  DWORD highlightEnd = 0;  // when the highlight of a click ends
  // The running item transitions of its entry and exit, owned here.
  trnInstance* entryTransition = nullptr;
  trnInstance* exitTransition = nullptr;
};

// Item run flags.
namespace run_flag {
constexpr WORD kRedraw = 1;
constexpr WORD kFinished = 0x10;
constexpr WORD kSeen = 0x20;
constexpr WORD kJustShown = 0x80;
constexpr WORD kAnimating = 0x200;
}  // namespace run_flag

struct shwChartRegistry;

struct shwShowRecord {
  qxPresentation* presentation = nullptr;
  qxPage* firstSlide = nullptr;
  qxPage* lastSlide = nullptr;
  qxPage* currentSlide = nullptr;
  qxPage* targetSlide = nullptr;
  qxPage* previousSlide = nullptr;
  HRGN updateRegion = 0;
  HRGN previousRegion = 0;
  HWND window = 0;
  HDC windowDC = 0;
  HDC backDC = 0;
  HDC backgroundDC = 0;
  HDC effectDC = 0;
  HDC maskDC = 0;
  HPALETTE palette = 0;      // the slide's own palette
  BOOL enginePalette = TRUE;  // the show draws through the engine palette
  BOOL ownPalette = FALSE;    // the show keeps a palette of its own
  BYTE pauseKind = 0;
  DWORD autoResume = 0;
  DWORD clockBase = 0;
  LONG duration = 1;
  SHORT position = 0;
  shwChartRegistry* charts = nullptr;  // the slide's building charts
  LONG speed = kNormalSpeed;
  BOOL seekPending = FALSE;
  SHORT seekTarget = 0;
  BOOL seekApplied = FALSE;
  BYTE narration = 0;
  BOOL quit = FALSE;
  qxScaleRecord savedScale{};
  BOOL ordinarySlides = FALSE;
  BOOL endWait = FALSE;
  BOOL slideStartPending = FALSE;
  BOOL held = FALSE;
  WORD holdBits = 0;
  BOOL hasHotSpots = FALSE;
  BOOL slideJustStarted = FALSE;
  BOOL narrationToggle = FALSE;
  BOOL programLaunched = FALSE;
  BOOL drawing = FALSE;
  BOOL menuOpen = FALSE;
  SHORT stopPosition = kEndOfSlide;
  SHORT stopPoint = kNever;
  qxItem* waitSound = nullptr;  // the sound item the end of the slide waits for
  qxPage* returnSlide = nullptr;
  qxPage* savedTarget = nullptr;
  BOOL returnToSelf = FALSE;
  BOOL endAfterSlide = FALSE;
  LONG endCounter = 0;
  BOOL stepGuard = FALSE;
  BOOL stopPassed = FALSE;
  BOOL panelShown = FALSE;
  BOOL blanked = FALSE;
  BOOL blackOutPending = FALSE;
  HWND panelParent = 0;
  SHORT startPosition = 0;
  SHORT markerStart = 0;
  LONG drawMode = 0;
  DWORD startDeadline = 0;
  BOOL active = TRUE;
  BYTE endBits = 0;
  BYTE clickBits = 0;
  BOOL clockRestart = FALSE;
  BOOL repaintPending = FALSE;
  LONG lastPriority = 0x7FFFFFFF;
  LONG volume = kInitialVolume;
  BOOL muted = FALSE;
  RECT slideRect{};
  RECT showRect{};
  std::array<LONG, show_param::kCount> params{};
  BOOL mouseEvent = FALSE;
  DWORD eventMask = 0;
  POINT clickPoint{};
  BOOL eventConsumed = FALSE;
  std::array<LONG, kMediaSlots> mediaKinds{};
  std::array<BOOL, kMediaSlots> mediaKeep{};
  LONG stepCounter = 0;
  LONG skipLimit = 0;
  DWORD sleepTime = 0;
  BOOL timeRanOut = FALSE;
  DWORD escapeDeadline = 0;
  size_t historyIndex = 0;
  size_t historyTarget = 0;
  std::vector<qxPage*> history;
  // The generator of the random motion families and transitions.
  qnd::dib::CrtRand rand;
  std::unordered_map<const qxItem*, shwItemRun> items;
  // The item and rectangle the effect buffer holds drawn, for the item
  // transitions' new picture.
  const qxItem* effectItem = nullptr;
  RECT effectRect{};
  std::unique_ptr<shwVoiceTable> voices;  // none while the show plays no sound
  // Input: modifier bits (1 Shift, 2 Ctrl), the key of a key event, the
  // left button held since its press, the time of a right press (0 none).
  BYTE modifiers = 0;
  WORD keyCode = 0;
  BOOL leftDown = FALSE;
  DWORD rightPressTime = 0;
  LONG penIndex = 0;  // -1: the pen is off
  // Hot spots: the item under the pointer, the one before, the one whose
  // interaction the next tick applies.
  qxItem* hotSpotItem = nullptr;
  qxItem* previousHotSpot = nullptr;
  qxItem* activatedItem = nullptr;
  BOOL hotSpotCursor = FALSE;
  POINT lastPointer{-1, -1};
  DWORD lastMoveTime = 0;
  BOOL tipShown = FALSE;
  HWND tipWindow = 0;
  // A web address waiting for its countdown, the Shift state of its click
  // and the item whose sound it waits for.
  std::string pendingAddress;
  LONG addressCountdown = 0;
  BOOL addressShift = FALSE;
  qxItem* addressItem = nullptr;
  // The exit end and sound item the targets of the last interaction gave.
  SHORT targetExitEnd = -1;
  qxItem* targetSound = nullptr;
  BOOL deferEndCheck = FALSE;
  // The items' timeline windows as designed (entry start and end, exit
  // start and end), kept while the show moves them.
  std::unordered_map<const qxItem*, std::array<SHORT, 4>> designed;
  std::unique_ptr<shwScrollRecord> scrollers;  // the scrolling text boxes
  HPALETTE moviePalette = 0;  // the first palette movie of the slide's; not owned

  LONG param(int index) const { return params[index]; }
  bool windowed() const { return params[show_param::kWindowed] != 0; }
  bool extraBuffers() const { return params[show_param::kExtraBuffers] != 0; }
};
