// The slide timeline: the clock, pauses, seeking, markers, navigation, the
// choice of the next slide, the history and the speed and volume levels.
#include <platform/clock.h>
#include <platform/core.h>

#include <algorithm>

#include "render/item_tree.h"
#include "show/show.h"
#include "show/show_services.h"

namespace {

constexpr size_t kHistoryLimit = 100;
constexpr size_t kHistoryDrop = 10;

// A null page counts as hidden, so an empty slide chain falls through to shwNextVisible, which
// accepts null as well.
bool Visible(const qxPage* slide) { return slide != nullptr && slide->one != 0; }

bool InteractionsAllowed(const shwShowRecord* show) {
  return !show->windowed() && show->narration == 0 && !show->stopPassed;
}

// The first marker of a list that has not fired, pauses and lies at or
// before the position.
qxMarker* DueMarker(qxPage* page, LONG position) {
  if (page == nullptr) return nullptr;
  for (qxMarker* m = page->firstMarker; m != nullptr; m = m->next) {
    // Takes the first match in list order, not the lowest position. The fired flag, set by
    // shwCheckMarkers, keeps a marker from pausing the show again on the next check.
    if (!m->fired && m->pauseTime != kMarkerNoPause && m->position <= position) return m;
  }
  return nullptr;
}

void DropPendingInput(shwShowRecord* show) {
  // With a null window PeekMessageA would remove input meant for any window of the thread.
  if (show->window == 0) return;
  MSG msg;
  // The empty loops discard keys and mouse input queued before the pause, so they are not taken as
  // input given during it.
  while (PeekMessageA(&msg, show->window, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
  }
  while (PeekMessageA(&msg, show->window, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
  }
}

}  // namespace

LONG shwSlideDuration(const shwShowRecord* show) {
  const LONG timing = objSlideTiming(show->currentSlide);
  // The result is at least 1, so it can be used as a divisor.
  return timing <= 0 ? 1 : timing;
}

void shwRunClock(shwShowRecord* show) {
  // After an applied seek the old clock base no longer fits the position, so this tick asks for a
  // rebase and leaves the position alone.
  if (show->seekApplied) {
    shwHold(show, hold::kRebase);
    return;
  }
  const DWORD now = timeGetTime();
  // The unsigned subtraction stays right when timeGetTime wraps past zero.
  LONG elapsed = static_cast<LONG>(now - show->clockBase);
  // The lag is the real time passed since the moment that matches the current position.
  const LONG lag = static_cast<LONG>(now - (show->clockBase + MulDiv(show->position, show->duration, kEndOfSlide)));
  if (lag > 0) {
    // Speed is a 16.16 factor, and the 64-bit product keeps it from overflowing. At 0x8000 a lag
    // of 40 ms counts as 20: the base moves 20 ms later and elapsed drops by 20, so later ticks
    // start from the slowed time.
    const LONG scaled = static_cast<LONG>((static_cast<int64_t>(lag) * show->speed) >> 16);
    show->clockBase += lag - scaled;
    elapsed += scaled - lag;
  }
  const LONG position = MulDiv(elapsed, kEndOfSlide, show->duration);
  // MulDiv returns -1 for a zero duration or an overflow, so the negative test ends the slide in
  // those cases too.
  if (position > kEndOfSlide - 1 || position < 0) {
    show->timeRanOut = TRUE;
    show->position = kEndOfSlide;
  } else {
    show->position = static_cast<SHORT>(position);
  }
}

// Kind 0 ends a pause and another kind starts one. A pause in force is not replaced: the call
// returns its kind and changes nothing but eventConsumed. The other paths return 0.
LONG shwSetPause(shwShowRecord* show, LONG kind, BOOL mediaPlay) {
  if (show->windowed() || show->narration != 0) return 0;
  WORD bits = hold::kPaused;
  // A release carries kMediaPause whatever mediaPlay says, because its kind is 0. A start with
  // mediaPlay set leaves the bit out.
  if (!(mediaPlay && kind != 0)) bits |= hold::kMediaPause;
  if (show->pauseKind != 0) {
    show->eventConsumed = TRUE;
    if (kind != 0) return show->pauseKind;
    if (show->blanked) {
      show->blanked = FALSE;
      if (show->window != 0) InvalidateRect(show->window, nullptr, FALSE);
    }
    shwShowScrollBars(show, TRUE);
    show->mouseEvent = FALSE;
    show->pauseKind = 0;
    shwSchedule(show, 1);
    shwHold(show, static_cast<WORD>(bits | hold::kRelease));
    shwNotifyPanel(show, 1129, 0, 0);
    return 0;
  }
  if (kind == 0) return 0;
  // Drops the resume time of an earlier pause. A caller that wants a timed pause must therefore
  // set autoResume after this call, as shwCheckMarkers does.
  show->autoResume = 0;
  show->pauseKind = static_cast<BYTE>(kind);
  DropPendingInput(show);
  shwHold(show, static_cast<WORD>(bits | hold::kSet));
  shwNotifyPanel(show, 1128, show->blanked, 0);
  shwSchedule(show, 2);
  return 0;
}

// Notes the wish in seekPending and seekTarget; the position itself does not change here. A seek
// that comes from an item also pauses the show first.
void shwSeek(shwShowRecord* show, LONG position, qxItem* item) {
  if (item != nullptr && InteractionsAllowed(show)) shwSetPause(show, 2, TRUE);
  // Keeps a seek off kEndOfSlide, the value shwRunClock stores when the slide's time has run out.
  if (position > kEndOfSlide - 2) position = kEndOfSlide - 1;
  if (position == show->position) return;
  // The earliest request of a tick wins.
  if (show->seekPending && show->seekTarget < position) return;
  // Earliest means the lowest position, not the first call: with 300 pending, 500 is dropped and
  // 200 replaces it.
  show->seekPending = TRUE;
  show->seekTarget = static_cast<SHORT>(position);
}

void shwCheckMarkers(shwShowRecord* show) {
  qxPage* slide = show->currentSlide;
  qxMarker* own = DueMarker(slide, show->position);
  qxMarker* master = DueMarker(slide != nullptr ? slide->master : nullptr, show->position);
  qxMarker* marker = own;
  // When both lists have a due marker the shorter pause wins, and the slide's own wins a tie. The
  // loser is not marked as fired, so a later check can still find it.
  if (master != nullptr && (own == nullptr || master->pauseTime < own->pauseTime)) marker = master;
  if (marker != nullptr) {
    // The clock may have run past the marker, say to 510 for a marker at 500, so the show goes
    // back to it. The null item keeps shwSeek from setting its own pause, which would block the
    // marker's.
    shwSeek(show, marker->position, nullptr);
    marker->fired = 1;
    show->autoResume = 0;
    shwSetPause(show, marker->pauseKind != 0 ? 2 : 3, TRUE);
    if (marker->pauseTime < kPauseForever) show->autoResume = timeGetTime() + marker->pauseTime;
  }
  if (show->position >= show->stopPoint) {
    shwSeek(show, show->stopPoint, nullptr);
    // The stop point works once. If a marker has just paused the show, that pause stands and the
    // one asked for below is turned down.
    show->stopPoint = kNever;
    shwSetPause(show, 2, TRUE);
  }
}

// Leaves the slide by putting the position at its end and releasing any pause. The slide to show
// is passed on through targetSlide, which shwChooseNextSlide reads; without setTarget an earlier
// target stays.
void shwGoToSlide(shwShowRecord* show, qxPage* slide, BOOL setTarget) {
  show->position = kEndOfSlide;
  show->endCounter = 2;
  if (setTarget) show->targetSlide = slide;
  shwSetPause(show, 0, FALSE);
}

void shwNextSlide(shwShowRecord* show) { shwGoToSlide(show, nullptr, FALSE); }

qxPage* shwNextVisible(const qxPage* slide) {
  for (qxPage* s = slide != nullptr ? slide->next : nullptr; s != nullptr; s = s->next) {
    if (Visible(s)) return s;
  }
  return nullptr;
}

qxPage* shwPrevVisible(const qxPage* slide) {
  for (qxPage* s = slide != nullptr ? slide->prev : nullptr; s != nullptr; s = s->prev) {
    if (Visible(s)) return s;
  }
  return nullptr;
}

void shwPrevSlide(shwShowRecord* show) {
  qxPage* previous = shwPrevVisible(show->currentSlide);
  shwGoToSlide(show, previous != nullptr ? previous : show->lastSlide, TRUE);
}

void shwRefreshSlide(shwShowRecord* show) { shwGoToSlide(show, show->currentSlide, TRUE); }

// The index counts visible slides from 0: with A, a hidden B and C, index 1 is C. An index past
// the last visible slide gives null.
qxPage* shwSlideAtIndex(const shwShowRecord* show, LONG index) {
  if (index < 0) return nullptr;
  qxPage* s = Visible(show->firstSlide) ? show->firstSlide : shwNextVisible(show->firstSlide);
  for (; s != nullptr && index > 0; --index) s = shwNextVisible(s);
  return s;
}

BOOL shwGoToSlideIndex(shwShowRecord* show, LONG index) {
  qxPage* slide = shwSlideAtIndex(show, index);
  if (slide == nullptr) return FALSE;
  shwGoToSlide(show, slide, TRUE);
  return TRUE;
}

// Returns 0 for the first visible slide and also for a slide that is hidden or not in the chain,
// so a caller that must tell them apart has to check.
LONG shwSlideIndex(const shwShowRecord* show, const qxPage* slide) {
  LONG index = 0;
  for (qxPage* s = shwSlideAtIndex(show, 0); s != nullptr; s = shwNextVisible(s), ++index) {
    if (s == slide) return index;
  }
  return 0;
}

BOOL shwCountsMediaUse(const shwShowRecord* show) { return !show->windowed(); }

BOOL shwItemPassed(const shwShowRecord* show, const qxItem* item) {
  while (item->parent != nullptr) item = item->parent;
  const qxPage* page = item->page;
  if (show->currentSlide == nullptr || page == nullptr) return FALSE;
  if (page == show->currentSlide || page == show->currentSlide->master) return show->position >= item->exit.end;
  // Slides of the show's chain before the current one are behind it.
  const LONG index = shwSlideIndex(show, page);
  // The lookup back from the index rejects a page outside the visible chain, for which
  // shwSlideIndex gave 0.
  return shwSlideAtIndex(show, index) == page && index < shwSlideIndex(show, show->currentSlide);
}

// Returns 1 when it asked for a pause and 0 otherwise. While narration is recorded the request
// turns into narrationToggle and the pause state is left alone.
LONG shwAdvance(shwShowRecord* show, BOOL fromKey) {
  if (show->param(show_param::kRecordNarration) != 0) {
    show->narrationToggle = TRUE;
    return 0;
  }
  switch (show->pauseKind) {
    case 0: {
      shwSetPause(show, 2, FALSE);
      // The kind is tested again because shwSetPause can refuse to pause, and then there is
      // nothing to raise to 3.
      if (fromKey && show->pauseKind == 2) show->pauseKind = 3;
      return 1;
    }
    case 2:
    case 3: shwSetPause(show, 0, FALSE); return 0;
    default: return 0;
  }
}

void shwToggleBlank(shwShowRecord* show) {
  show->blanked = !show->blanked;
  if (show->window != 0) InvalidateRect(show->window, nullptr, FALSE);
  if (show->blanked) shwShowScrollBars(show, FALSE);
  // The blank flag must be set before this call, since the start of a pause sends it to the host
  // panel.
  shwAdvance(show, FALSE);
}

void shwQuit(shwShowRecord* show) {
  shwNextSlide(show);
  show->quit = TRUE;
}

// Entry 0 is not a slide to go back to, hence the lower limit of 2. The step only notes
// historyTarget; shwRecordHistory moves the index once that slide is the current one.
qxPage* shwHistoryStep(shwShowRecord* show, LONG direction) {
  if (direction == 1 && show->historyIndex >= 2) {
    show->historyTarget = show->historyIndex - 1;
    return show->history[show->historyTarget];
  }
  if (direction == 2 && show->historyIndex + 1 < show->history.size()) {
    show->historyTarget = show->historyIndex + 1;
    return show->history[show->historyTarget];
  }
  return nullptr;
}

void shwRecordHistory(shwShowRecord* show) {
  auto& h = show->history;
  if (show->historyTarget != 0 && show->historyTarget < h.size() && h[show->historyTarget] == show->currentSlide) {
    show->historyIndex = show->historyTarget;
  } else {
    // A new slide cuts off the entries ahead of the index: with A, B, C and the index on A,
    // showing D leaves A, D.
    h.resize(std::min(h.size(), show->historyIndex + 1));
    // Erasing starts at entry 1 to keep entry 0. Dropping ten at a time means the list is not
    // shifted for each new slide.
    if (h.size() > kHistoryLimit) h.erase(h.begin() + 1, h.begin() + 1 + kHistoryDrop);
    try {
      h.push_back(show->currentSlide);
    } catch (const std::bad_alloc&) {
      h.resize(1);
    }
    show->historyIndex = h.size() - 1;
  }
  show->historyTarget = 0;
}

// The order of the tests is the priority: quitting, the end of a detour to returnSlide, an
// explicit target, the slide's own target, single-slide mode, then the next visible slide.
qxPage* shwChooseNextSlide(shwShowRecord* show) {
  qxPage* current = show->currentSlide;
  if (show->quit) return current;
  if (current == show->returnSlide && current != nullptr) {
    // With returnToSelf set, the first arrival at the return slide clears that flag alone; the
    // saved target comes back on the next one.
    if (show->returnToSelf) {
      show->returnToSelf = FALSE;
    } else {
      show->targetSlide = show->savedTarget;
      show->returnSlide = nullptr;
      show->savedTarget = nullptr;
    }
  }
  if (show->targetSlide != nullptr) return show->targetSlide;
  if (current != nullptr && current->target != nullptr) {
    if (current->targetIsMarker != 0) {
      auto* marker = static_cast<qxMarker*>(current->target);
      show->markerStart = static_cast<SHORT>(std::clamp<LONG>(marker->position, 1, kEndOfSlide));
      return marker->page;
    }
    // The value -1 is a mark for ending the show, not an address, so it must be caught before the
    // cast to a page.
    if (current->target == reinterpret_cast<void*>(static_cast<intptr_t>(-1))) {
      show->quit = TRUE;
      return current;
    }
    return static_cast<qxPage*>(current->target);
  }
  if (show->param(show_param::kSingleSlide) != 0) {
    if (show->param(show_param::kLoop) != 0) return current;
    show->quit = TRUE;
    return nullptr;
  }
  qxPage* next = shwNextVisible(current);
  // A pending return slide wraps to the start like a loop does, so that it can still be reached.
  if (next == nullptr && (show->param(show_param::kLoop) != 0 || show->returnSlide != nullptr)) {
    next = Visible(show->firstSlide) ? show->firstSlide : shwNextVisible(show->firstSlide);
  }
  if (next == nullptr) show->quit = TRUE;
  return next;
}

// Maps speed to a level with normal speed at 32. Below it, 0x2000 is level 0 and 0x9000 is 16; a
// speed of 0x70000 above normal is 64.
LONG shwSpeedLevel(LONG speed) {
  if (speed < kNormalSpeed) return (speed - 0x2000) * 32 / 0xE000;
  return 32 + static_cast<LONG>(static_cast<int64_t>(speed - kNormalSpeed) * 32 / 0x70000);
}

// Level 0 is kept for silence: volume 1 already gives level 1, and 0x4000 gives 64.
LONG shwVolumeLevel(LONG volume) { return volume == 0 ? 0 : MulDiv(volume, 63, 0x4000) + 1; }

void shwSetSpeedLevel(shwShowRecord* show, LONG level) {
  // Level 16 gives 0x9000 and level 32 gives 0x10000, the factor at which shwRunClock leaves the
  // elapsed time unscaled.
  show->speed = level > 32 ? MulDiv(0x70000, level - 32, 32) + kNormalSpeed : MulDiv(0xE000, level, 32) + 0x2000;
}

void shwSetVolumeLevel(shwShowRecord* show, LONG level) {
  show->volume = level == 0 ? 0 : MulDiv(level, 0x4000, 64) - 1;
}

LRESULT shwNotifyPanel(shwShowRecord* show, UINT message, WPARAM wparam, LPARAM lparam) {
  const auto panel = static_cast<HWND>(show->param(show_param::kHostPanel));
  if (panel == 0) return 0;
  return SendMessageA(panel, message, wparam, lparam);
}
