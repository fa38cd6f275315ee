// Interactions in the show: applying the activated item's interaction to
// its targets (start, stop, toggle, movie control, exits), its sound and
// command, and the navigation that follows.
#include <platform/clock.h>
#include <platform/core.h>

#include <algorithm>

#include "render/draw_state.h"
#include "render/item_tree.h"
#include "show/interactions.h"
#include "show/item_media.h"
#include "show/show.h"
#include "show/show_services.h"
#include "show/slide_sounds.h"

namespace {

// Carries out what an activated item asks for, in two steps. shwApplyInteraction shifts the
// timeline windows of the targets and the sound so that they start, exit or stop at the current
// position; shwNavigateInteraction then picks the next slide or a new stop position. The first
// leaves targetExitEnd and targetSound in the show record and the second reads them to decide how
// long the slide plays on, so applying has to come before navigating. Both work on activatedItem.
constexpr DWORD kHighlightTime = 500;
constexpr LONG kActionStart = 0;
constexpr LONG kActionStop = 0x100;
constexpr LONG kActionToggle = 0x200;
constexpr LONG kActionMovie = 0x300;
constexpr LONG kActionExit = 0x400;
constexpr LONG kShowHidden = 7;
constexpr LONG kRunProgram = 8;
constexpr LONG kOpenAddress = 9;
constexpr LONG kNoProgram = 10;

BYTE KindOf(const qxItem* item) { return static_cast<BYTE>(item->type & 0xFF); }

// One pass over items that all take the decision of its first item.
void ApplyPass(shwShowRecord* show, const std::vector<qxItem*>& items, bool firstPass,
               LONG action, LONG command) {
  if (items.empty()) return;
  qxItem* first = items.front();
  const WORD firstState = first->interaction != nullptr ? first->interaction->state : 0;
  bool start = true;
  // Exit and stop give up unless the first item is on, and toggle stops the items if it is on and
  // starts them otherwise. On means that kStateShownByDesign is set and the position lies between
  // the start of its entry and the end of its exit.
  if (firstPass && action != kActionStart && command != kShowHidden) {
    const bool within = first->entry.start <= show->position && show->position <= first->exit.end;
    const bool shown = (firstState & kStateShownByDesign) != 0;
    switch (action) {
      case kActionStop:
      case kActionExit:
        if (!shown || !within) return;
        start = action == kActionExit;
        break;
      case kActionToggle: start = !(shown && within); break;
      case kActionMovie: start = false; break;
      default: break;
    }
  }
  const shwWindows designed = shwDesignedWindows(show, first);
  const SHORT anchor = firstPass && action == kActionExit ? designed.values[2] : designed.values[0];
  // One offset moves all the items, which keeps their relative timing. With entry 100 to 110 and
  // exit 200 to 210 at position 300, a start shifts by 200 to 300, 310, 400, 410; an exit shifts
  // by 100, so that the exit begins at 300.
  const LONG offset = show->position - anchor;
  for (qxItem* item : items) {
    qxInteraction* state = item->interaction;
    shwItemRun& run = shwRunOf(show, item);
    if (start) {
      if (state != nullptr) {
        state->state = static_cast<WORD>((state->state | 0x44) & ~(kStateHiddenUntil | kStateStopped | kStatePrepared));
      }
      const shwWindows own = shwDesignedWindows(show, item);
      shwWindows moved{};
      for (int i = 0; i < 4; ++i) moved.values[i] = shwClampPosition(own.values[i] + offset);
      shwSetWindows(item, moved);
      if (firstPass) {
        if (action != kActionMovie) run.runFlags |= action == kActionExit ? 9 : 0x19;
        run.runFlags &= ~kRunSoundPlayed;
        // Overwritten by each item, so the last target's exit end is what navigation sees.
        show->targetExitEnd = moved.values[3];
      } else if (KindOf(item) == item_kind::kSound) {
        run.runFlags |= 0x19;
        // A sound whose exit has no length is given the end of the slide as its exit, and
        // navigation waits for the sound itself rather than for a position.
        if (moved.values[2] == moved.values[3]) {
          show->targetSound = item;
          item->exit.start = item->exit.end = kEndOfSlide;
        }
      }
    } else {
      if (state != nullptr) state->state = static_cast<WORD>((state->state | kStateStopped) & ~0x44);
      // All-zero windows put the item's exit end behind any position above 0.
      shwSetWindows(item, shwWindows{});
    }
  }
}

}  // namespace

// Commands 2 to 7 form pairs, the second of each adding 0x1000 to the option: 4 gives command 3
// with option 1, 5 gives command 3 with option 0x1001. On FALSE the option is 0 and the command
// keeps its value.
BOOL shwMovieControl(LONG movieCommand, LONG* command, LONG* option) {
  *option = 0;
  switch (movieCommand) {
    case 1: *command = 0; break;
    case 2: *command = 3; *option = 3; break;
    case 3: *command = 3; *option = 3 | 0x1000; break;
    case 4: *command = 3; *option = 1; break;
    case 5: *command = 3; *option = 1 | 0x1000; break;
    case 6: *command = 3; *option = 2; break;
    case 7: *command = 3; *option = 2 | 0x1000; break;
    case 8: *command = 4; break;
    case 9: *command = 5; break;
    case 10: *command = 6; break;
    case 11: *command = 7; break;
    case 12: *command = 2; break;
    default: return FALSE;
  }
  return TRUE;
}

void shwApplyInteraction(shwShowRecord* show, qxInteraction* it) {
  qxItem* item = show->activatedItem;
  if (it == nullptr || item == nullptr) return;
  engine::ShowServices& services = engine::showServices();
  shwHold(show, hold::kInteraction | hold::kSet);
  show->eventConsumed = TRUE;
  shwRunOf(show, item).runFlags |= 0x41;
  it->valueC = static_cast<LONG>(timeGetTime() + kHighlightTime);
  gfxResetDrawMode();
  if (it->soundCode != 0) MessageBeep(MB_ICONASTERISK);

  const LONG action = TargetActionOf(it);
  const LONG command = CommandOf(it);
  qxItem* target = it->itemTargets[0];
  LONG movieCommand = 0;
  LONG movieOption = 0;
  if (target != nullptr && KindOf(target) == item_kind::kMovie && action == kActionMovie &&
      shwMovieControl(it->movieCommand, &movieCommand, &movieOption)) {
    // Restart is TRUE so that a movie already started goes on to the play call instead of
    // returning early as still running; the control operation follows.
    shwStartMovieItem(target, show, TRUE);
    services.shwMovieControl(show, target, movieCommand, movieOption);
  }
  if (qxItem* sound = it->soundItem; sound != nullptr) {
    shwStopItemMedia(show, sound, 0);
    shwStopSlideSounds(show, show->currentSlide, sound);
    shwRunOf(show, sound).runFlags &= ~kRunSoundPlayed;
  }
  bool targetsTakePart = true;
  if (command == kShowHidden) {
    // Starting a target clears kStateHiddenUntil, so a second activation finds it clear and leaves
    // the targets alone.
    targetsTakePart = target != nullptr && target->interaction != nullptr &&
                      (target->interaction->state & kStateHiddenUntil) != 0;
  } else if (command == kRunProgram || command == kNoProgram) {
    if (command == kRunProgram) shwLaunchProgram(show, it);
  } else if (command == kOpenAddress) {
    show->pendingAddress = WebAddressOf(it) != nullptr ? WebAddressOf(it) : "";
    show->addressCountdown = 2;
    show->addressShift = (show->modifiers & 1) != 0;
    show->addressItem = item;
  } else if (target != nullptr && action == kActionStart) {
    shwStopItemMedia(show, target, 0);
    shwRunOf(show, target).runFlags &= ~kRunSoundPlayed;
  }

  // Cleared first because a pass may return without setting them; -1 tells navigation that there
  // is no exit to wait for.
  show->targetExitEnd = -1;
  show->targetSound = nullptr;
  if (targetsTakePart) {
    std::vector<qxItem*> first;
    LONG counter = 0;
    for (qxItem* t = objIterateItems(show->currentSlide, it, &counter); t != nullptr;
         t = objIterateItems(show->currentSlide, it, &counter)) {
      first.push_back(t);
    }
    ApplyPass(show, first, true, action, command);
  }
  // The sound starts even when the first pass gave up, since only that pass weighs the action.
  if (it->soundItem != nullptr) ApplyPass(show, {it->soundItem}, false, action, command);
  shwHold(show, hold::kInteraction | hold::kRelease);
}

void shwNavigateInteraction(shwShowRecord* show) {
  qxItem* item = show->activatedItem;
  if (show->quit || item == nullptr || item->interaction == nullptr) return;
  qxInteraction* it = shwFindInteraction(show, item, 1);
  if (it == nullptr) return;
  shwSetPause(show, 0, FALSE);
  const LONG action = NavigationOf(it);
  const bool finish = FinishFirst(it);
  if (action != 0 && !finish && CommandOf(it) == 0) {
    shwRunOf(show, item).runFlags |= 0x41;
    show->deferEndCheck = TRUE;
  }
  qxPage* current = show->currentSlide;
  bool navigated = true;
  switch (action) {
    case 1: {
      qxPage* next = shwNextVisible(current);
      show->targetSlide = next != nullptr ? next : shwSlideAtIndex(show, 0);
      break;
    }
    case 2: {
      qxPage* previous = shwPrevVisible(current);
      show->targetSlide = previous != nullptr ? previous : show->lastSlide;
      break;
    }
    case 3: show->targetSlide = shwSlideAtIndex(show, 0); break;
    case 4: show->targetSlide = show->lastSlide; break;
    case 5: show->endAfterSlide = TRUE; break;
    case 6:
      if (it->pageTargets[0] != nullptr) show->targetSlide = it->pageTargets[0];
      else navigated = false;
      break;
    case 7: show->targetSlide = current; break;
    case 8:
      if (qxPage* back = shwHistoryStep(show, 1); back != nullptr) show->targetSlide = back;
      else navigated = false;
      break;
    case 9: {
      auto* marker = static_cast<qxMarker*>(it->markerTarget);
      if (marker == nullptr || marker->page == nullptr) {
        navigated = false;
      } else if (marker->page == current && marker->position > show->position && !finish) {
        shwSeek(show, marker->position, nullptr);
        navigated = false;
      } else {
        show->markerStart = static_cast<SHORT>(marker->position);
        show->targetSlide = marker->page;
      }
      break;
    }
    case 25:
      if (it->pageTargets[0] != nullptr) {
        show->returnSlide = it->pageTargets[1];
        show->savedTarget = current;
        show->targetSlide = it->pageTargets[0];
      } else {
        navigated = false;
      }
      break;
    case 26:
      if (finish) {
        show->endBits = 3;
      } else {
        show->stopPosition = show->targetExitEnd >= 0 ? show->targetExitEnd : show->position;
      }
      navigated = false;
      break;
    case 27:
      if (qxPage* forward = shwHistoryStep(show, 2); forward != nullptr) show->targetSlide = forward;
      else show->timeRanOut = TRUE;
      break;
    default: navigated = false; break;
  }
  if (navigated) {
    // Any other navigation cancels an end requested earlier by action 5.
    if (action != 5) {
      show->endAfterSlide = FALSE;
      show->waitSound = nullptr;
    }
    if (!finish) {
      // The slide plays on until the targets of the interaction are done.
      show->endCounter = 2;
      // The sound takes precedence because its exit was moved to the end of the slide. With
      // nothing to wait for, position 500 gives the stop position 499, which has already been
      // passed; position 0 stays 0.
      if (show->targetSound != nullptr) show->waitSound = show->targetSound;
      else if (show->targetExitEnd >= 0) show->stopPosition = static_cast<SHORT>(std::min<LONG>(show->targetExitEnd, kEndOfSlide));
      else show->stopPosition = static_cast<SHORT>(show->position > 0 ? show->position - 1 : 0);
    }
  }
  // From here on the hit test uses the last pointer position in place of the click point.
  show->mouseEvent = FALSE;
}
