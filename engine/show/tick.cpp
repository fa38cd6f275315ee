// The show tick: starting the next slide, ending the current one, or moving
// the current slide along its timeline and drawing what changed.
#include <platform/clock.h>
#include <platform/core.h>
#include <qndul50/dcutil.h>

#include "render/draw_state.h"
#include "show/catalogues.h"
#include "show/show.h"
#include "show/interactions.h"
#include "show/show_services.h"

namespace {

constexpr DWORD kEscapeGrace = 1000;
constexpr DWORD kMenuPress = 500;

bool InteractionsAllowed(const shwShowRecord* show) {
  return !show->windowed() && show->narration == 0 && !show->stopPassed;
}

// Paints the parts of the window outside a centred slide black.
void PaintMargins(shwShowRecord* show) {
  RECT client{};
  GetClientRect(show->window, &client);
  POINT origin{};
  GetWindowOrgEx(show->windowDC, &origin);
  // Moves the client rectangle into the window DC's logical coordinates, which slideRect uses. A
  // client 800 wide with its origin at -100 spans -100 to 700, so a slide from 0 to 600 leaves a
  // strip of 100 on each side.
  OffsetRect(&client, origin.x, origin.y);
  HRGN outside = CreateRectRgnIndirect(&client);
  HRGN slide = CreateRectRgnIndirect(&show->slideRect);
  CombineRgn(outside, outside, slide, RGN_DIFF);
  FillRgn(show->windowDC, outside, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  DeleteObject(slide);
  DeleteObject(outside);
}

void CopyBackBuffer(shwShowRecord* show, RECT r) {
  // Items moving in from outside reach beyond the slide: copy only what it holds.
  if (show->backDC == 0 || !IntersectRect(&r, &r, &show->slideRect)) return;
  BitBlt(show->windowDC, r.left, r.top, r.right - r.left, r.bottom - r.top, show->backDC, r.left, r.top, SRCCOPY);
}

// Click bits and end-of-slide bits by the slide's advance mode.
void AdvanceBits(shwShowRecord* show) {
  const BYTE defaults = static_cast<BYTE>(show->param(show_param::kDefaultAdvance));
  const bool waitAtEnd = show->param(show_param::kWaitAtSlideEnd) != 0;
  // Bit 0 of clickBits lets a click leave the slide early; any bit in endBits makes the slide
  // pause at its end. Mode 1 takes both from the show's default, the end pause only if the show
  // waits at slide ends. An unknown mode gives neither, so the slide runs through by itself.
  switch (show->currentSlide->advanceMode) {
    case 1:
      show->clickBits = defaults;
      show->endBits = waitAtEnd ? defaults : 0;
      break;
    case 2: show->clickBits = 0; show->endBits = 3; break;
    case 3: show->clickBits = 3; show->endBits = 0; break;
    case 4: show->clickBits = 3; show->endBits = 3; break;
    default: show->clickBits = 0; show->endBits = 0; break;
  }
}

// The slide's transition record; "as the master" takes the master's, and a
// master that is as the master too gives none.
void SlideTransition(const qxPage* slide, LONG record[5], bool paletteDisplay) {
  const qxPage* source = slide;
  if (slide->code == transition_kind::kAsMaster) source = slide->master;
  if (source == nullptr || source->code == transition_kind::kAsMaster) {
    record[0] = record[1] = record[2] = record[3] = record[4] = 0;
    return;
  }
  record[0] = source->code;
  for (int i = 0; i < 4; ++i) record[i + 1] = source->values[i];
  // The palette-animated kind needs a 256-colour palette display; elsewhere
  // it dissolves.
  if (record[0] == 3 && !paletteDisplay) {
    record[0] = transition_kind::kDissolve;
    // The first two values belong to the replaced kind and are cleared; the last two stay as the
    // slide has them.
    record[1] = record[2] = 0;
  }
}

void EndOfSlide(shwShowRecord* show) {
  engine::ShowServices& services = engine::showServices();
  shwShowTip(show, nullptr);
  services.shwResetSlideItems(show, show->currentSlide);
  // Kept because currentSlide may change below, while the slide-sound call at the end needs the
  // slide being left.
  qxPage* old = show->currentSlide;
  if (show->endAfterSlide) {
    show->quit = TRUE;
  } else if (!show->quit) {
    if (show->targetSlide != nullptr) shwSchedule(show, 4);
    show->previousSlide = show->currentSlide;
    // The choice is made while targetSlide is still set; clearing it first would lose a requested
    // jump. No next slide ends the show, and currentSlide then stays on the last one.
    qxPage* next = shwChooseNextSlide(show);
    show->targetSlide = nullptr;
    if (next != nullptr && !show->quit) {
      show->currentSlide = next;
      if (show->markerStart != 0) {
        show->startPosition = show->markerStart;
        show->markerStart = 0;
      }
    } else if (next == nullptr) {
      show->quit = TRUE;
    }
  }
  shwFreeScrollers(show, show->quit ? nullptr : show->currentSlide);
  // Hands over to shwService, which waits for idle media before it sets slideStartPending. The
  // slide itself starts in a later tick.
  show->endWait = TRUE;
  show->slideStartPending = FALSE;
  if (!show->quit) {
    qxPage* master = show->currentSlide->master;
    // The master's media come first, and the slide's own are loaded here only when that call gave
    // 0. shwStartSlide asks for both again.
    if (master == nullptr || services.flbLoadMedia(master) == 0) services.flbLoadMedia(show->currentSlide);
  }
  services.shwSlideSounds(show, old, show->currentSlide, 1);
}

}  // namespace

LONG shwPlayerTick(shwShowRecord* show) {
  engine::ShowServices& services = engine::showServices();
  gfxSetCurrentDC(show->windowDC);
  // The start of a slide takes a whole tick and returns before the timed part. It is also where a
  // show that has quit really ends, after its last slide has been wound up and the media have
  // become idle.
  if (show->slideStartPending) {
    show->timeRanOut = FALSE;
    if (show->quit) {
      shwEndShow(show);
      return 2304;
    }
    services.flbReleaseSlideMedia(show->previousSlide, show->currentSlide);
    show->slideStartPending = FALSE;
    show->repaintPending = FALSE;
    shwStartSlide(show);
    return 0;
  }
  // A repaint tick goes straight to drawing, so it can't end the slide or restart its clock.
  if (show->repaintPending) {
    PaintMargins(show);
  } else if (show->deferEndCheck) {
    show->deferEndCheck = FALSE;
  } else {
    if (show->quit) show->position = kEndOfSlide;
    if (show->clockRestart) {
      // shwEnterSlide asks for this restart, so time spent between entering the slide and its
      // first ordinary tick isn't taken from the slide's duration.
      shwHold(show, hold::kClearAll);
      show->clockBase = timeGetTime();
      show->clockRestart = FALSE;
    }
    // At the end position endCounter goes to 1 in one tick and to 2 in the next, and the third
    // tick ends the slide. The picture at kEndOfSlide is thus drawn before the slide is left, even
    // after a quit. A pause holds the slide whatever the counter says.
    const bool goesOn = show->pauseKind != 0 || show->endCounter < 2 || (show->position < kEndOfSlide && !show->quit);
    if (!goesOn) {
      EndOfSlide(show);
      return 0;
    }
  }

  // The timed part.
  gfxSetCurrentDC(show->backDC != 0 ? show->backDC : show->windowDC);
  show->drawMode = show->backgroundDC != 0 ? 3 : 5;
  if (InteractionsAllowed(show)) shwCheckMarkers(show);
  show->hasHotSpots = FALSE;
  for (int i = 0; i < kMediaSlots; ++i) {
    // Kinds without keep are gathered afresh by the items in each tick, so shwSchedule sees what
    // is in use now and not what played earlier in the slide.
    if (!show->mediaKeep[i]) show->mediaKinds[i] = 0;
  }
  show->seekApplied = FALSE;
  // A seek already waiting replaces the item pass. One that the item pass itself asks for is
  // applied at once as well, so the draw pass below shows the new position in the same tick.
  if (show->seekPending) {
    show->position = show->seekTarget;
    show->seekPending = FALSE;
    show->seekApplied = TRUE;
  } else {
    shwItemPass(show, FALSE);
    if (show->seekPending) {
      show->position = show->seekTarget;
      show->seekPending = FALSE;
      show->seekApplied = TRUE;
    }
  }
  // Where interactions aren't allowed nobody could end a pause, so it is dropped; otherwise the
  // hold is set again in each paused tick.
  if (!InteractionsAllowed(show)) show->pauseKind = 0;
  else if (show->pauseKind != 0) shwHold(show, hold::kPaused | hold::kSet);
  shwDrawPass(show);
  show->drawMode = 0;
  shwServiceWebAddress(show);
  const bool repainted = show->repaintPending != FALSE;
  if (show->repaintPending) {
    if (show->blanked) {
      FillRect(show->windowDC, &show->slideRect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    } else {
      CopyBackBuffer(show, show->slideRect);
    }
  } else if (show->activatedItem != nullptr) {
    shwApplyInteraction(show, shwFindInteraction(show, show->activatedItem, 1));
  }
  if (!repainted && !show->blanked) {
    RECT box = show->slideRect;
    // With an update region only its bounding box is copied, and nothing when the region is empty.
    // Without a region the whole slide is copied.
    if (show->updateRegion != 0 && GetRgnBox(show->updateRegion, &box) == NULLREGION) SetRectEmpty(&box);
    if (!IsRectEmpty(&box)) CopyBackBuffer(show, box);
  }
  // A chosen target slide cancels the pause, which would otherwise keep the current slide from
  // ending.
  if (!InteractionsAllowed(show) || show->targetSlide != nullptr) show->pauseKind = 0;

  if (show->position > kEndOfSlide - 1 && show->pauseKind == 0) {
    const LONG counter = show->endCounter++;
    // Only the first tick at the end may pause, and only if the stop position wasn't moved
    // forward. Bit 0 gives pause kind 2, which a click ends below; other bits give kind 1.
    // Clearing endBits keeps the pause from coming back.
    if (counter == 0 && show->stopPosition == kEndOfSlide && show->endBits != 0) {
      shwSetPause(show, (show->endBits & 1) != 0 ? 2 : 1, (show->endBits & 1) == 0);
      show->endBits = 0;
    }
    show->position = kEndOfSlide;
  } else if (shwHold(show, 0) != 0 && show->pauseKind == 0) {
    shwRunClock(show);
  }
  // A web address still being handled keeps the counter at 1, below the 2 that the end test needs,
  // so the slide stays until it is done. A counter of 0 is left alone so that the end pause can
  // still happen.
  if ((!show->pendingAddress.empty() || show->addressCountdown != 0) && show->endCounter != 0) show->endCounter = 1;
  if (show->pauseKind != 0 &&
      ((show->autoResume != 0 && static_cast<LONG>(timeGetTime() - show->autoResume) >= 0) ||
       (show->pauseKind == 2 && show->mouseEvent && (show->eventMask & 1) != 0))) {
    shwSetPause(show, 0, FALSE);
  }
  if (!show->quit) shwNavigateInteraction(show);
  if (!show->drawing) {
    if (show->mouseEvent && (show->eventMask & 1) != 0 && show->targetSlide == nullptr && show->pauseKind == 0 &&
        (show->clickBits & 1) != 0 && show->param(show_param::kWaitAtSlideEnd) == 0) {
      shwNextSlide(show);
    } else if (!show->deferEndCheck && show->position > show->stopPosition) {
      show->stopPassed = TRUE;
      show->position = kEndOfSlide;
    }
    // A right button held down opens the menu instead of clicking.
    if (show->rightPressTime != 0 && timeGetTime() - show->rightPressTime > kMenuPress) {
      show->rightPressTime = 0;
      shwPopupMenu(show, FALSE);
    }
    // Input counts for one tick. While drawing is set this block is passed over, so the input
    // waits for a later tick.
    show->eventMask = 0;
    show->activatedItem = nullptr;
    show->mouseEvent = FALSE;
    show->keyCode = 0;
    if (show->previousHotSpot != nullptr && show->previousHotSpot != show->hotSpotItem) {
      shwMarkHighlightRedraw(show, show->previousHotSpot);
    }
    show->previousHotSpot = show->hotSpotItem;
  }
  // Escape ends the show only when pressed after the show began: while it
  // is up the deadline keeps moving on.
  const bool escape = (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0 || (GetAsyncKeyState(VK_CANCEL) & 0x8000) != 0;
  const DWORD now = GetTickCount();
  if (escape) {
    // If the key was last seen up at 5000, the deadline is 6000: a press seen at 5040 quits, one
    // first seen at 6100 doesn't until the key has been up again.
    if (static_cast<LONG>(show->escapeDeadline - now) > 0) shwQuit(show);
  } else {
    show->escapeDeadline = now + kEscapeGrace;
  }
  return 0;
}

void shwStartSlide(shwShowRecord* show) {
  engine::ShowServices& services = engine::showServices();
  // The hold stops the clock and, if it pauses media, the media too, while the slide is loaded and
  // built.
  shwHold(show, hold::kSlideWork | hold::kSet);
  shwSchedule(show, 6);
  shwMakeBuffers(show);
  // Here the kinds kept by the previous slide go as well; the clearing in each tick passes them
  // over.
  show->mediaKinds.fill(0);
  show->mediaKeep.fill(FALSE);
  show->stepCounter = show->skipLimit = 0;
  show->sleepTime = 0;
  show->timeRanOut = FALSE;
  show->pauseKind = 0;
  show->mouseEvent = FALSE;
  show->eventMask = 0;
  show->keyCode = 0;
  show->hotSpotItem = show->previousHotSpot = show->activatedItem = nullptr;
  show->hotSpotCursor = FALSE;
  show->moviePalette = 0;
  shwRecordHistory(show);
  qxPage* master = show->currentSlide->master;
  if (master != nullptr) services.flbLoadMedia(master);
  services.flbLoadMedia(show->currentSlide);
  shwPrepareSlideItems(show);
  services.shwSlideSounds(show, show->previousSlide, show->currentSlide, 0);
  gfxSetCurrentDC(show->backDC != 0 ? show->backDC : show->windowDC);
  shwUpdateCursor(show);
  // The notice is a local variable, so the pointer given to the panel is good only until this
  // method returns.
  const qxShowSlideNotice notice{reinterpret_cast<qxObject*>(show->currentSlide),
                                 shwPrevVisible(show->currentSlide) == nullptr,
                                 shwNextVisible(show->currentSlide) == nullptr, show->currentSlide->name};
  shwNotifyPanel(show, 1130, 0, reinterpret_cast<LPARAM>(&notice));
  show->slideJustStarted = TRUE;
  shwEnterSlide(show);
  show->slideJustStarted = TRUE;
  shwHold(show, hold::kSlideWork | hold::kRelease);
}

void shwEnterSlide(shwShowRecord* show) {
  engine::ShowServices& services = engine::showServices();
  show->narrationToggle = FALSE;
  AdvanceBits(show);
  if (show->updateRegion != 0) DeleteObject(show->updateRegion);
  // Both fields may hold the same region, which must be deleted only once.
  if (show->previousRegion != 0 && show->previousRegion != show->updateRegion) DeleteObject(show->previousRegion);
  show->updateRegion = show->previousRegion = 0;
  show->stopPassed = FALSE;
  for (qxPage* page : {show->currentSlide, show->currentSlide->master}) {
    if (page == nullptr) continue;
    // Markers fire once per visit. Clearing them on the slide and its master lets them fire again
    // when the slide is shown again.
    for (qxMarker* m = page->firstMarker; m != nullptr; m = m->next) m->fired = 0;
  }
  services.flbPreloadSlideMedia(show, show->currentSlide);

  // The first picture is drawn at the start position. Further down position goes back to 0 and
  // shwSeek moves the timeline there.
  show->position = show->startPosition;
  if (show->backDC != 0) {
    show->drawMode = show->backgroundDC != 0 ? 1 : 4;
    shwDrawSlideItems(show, show->backDC);
    show->drawMode = 0;
    PaintMargins(show);
    LONG record[5] = {};
    // A slide entered partway appears at once: the record stays zero, which means a plain copy
    // from the back buffer.
    if (show->startPosition == 0) SlideTransition(show->currentSlide, record, bxIs256PaletteDC(show->windowDC) != FALSE);
    if (IsWindowVisible(show->window)) {
      if (record[0] == 0) CopyBackBuffer(show, show->slideRect);
      else services.trnRunTransition(show, record, show->backDC, show->windowDC, show->slideRect);
    }
  } else {
    // Without a back buffer the items go straight to the window, and there is no transition.
    shwDrawSlideItems(show, show->windowDC);
  }

  show->pauseKind = 0;
  show->targetSlide = nullptr;
  show->narration = static_cast<BYTE>(show->param(show_param::kRecordNarration) != 0 ? 1 : 0);
  MSG msg;
  // Keys and mouse messages that piled up during loading and the transition are thrown away, so an
  // impatient click doesn't skip the new slide.
  while (PeekMessageA(&msg, show->window, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
  }
  while (PeekMessageA(&msg, show->window, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
  }
  // This also drops the kSlideWork hold set by shwStartSlide. Its release afterwards finds nothing
  // held and leaves the clock base set below as it is.
  shwHold(show, hold::kClearAll);
  show->duration = shwSlideDuration(show);
  show->position = 0;
  show->stopPosition = kEndOfSlide;
  show->waitSound = nullptr;
  show->stopPoint = kNever;
  show->clockBase = timeGetTime();
  show->endCounter = 0;
  show->pendingAddress.clear();
  show->addressCountdown = 0;
  show->deferEndCheck = FALSE;
  show->clockRestart = TRUE;
  if (show->startPosition != 0) {
    shwSeek(show, show->startPosition, nullptr);
    // Used once; if it stayed set, the next slide would start partway too.
    show->startPosition = 0;
  }
  if (show->param(show_param::kPanelAtStart) != 0) {
    if (shwNotifyPanel(show, 1124, 1, 0) != 0) {
      // Cleared only when the panel answers with nonzero, so a panel that didn't come up is asked
      // for again on the next slide.
      show->params[show_param::kPanelAtStart] = 0;
      show->panelShown = TRUE;
    }
  } else {
    shwNotifyPanel(show, 1124, 0, 0);
  }
}
